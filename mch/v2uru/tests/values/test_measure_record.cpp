// The dimension record: its drawable file form, copies and comparisons,
// its script list both ways, its node events.

#include "v2r_fixture.h"

#include "v2uru_values/v_measure_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {
// Records keep angles in radians, the tests and the lists give them in degrees.
constexpr double degree = M_PI / 180.0;

void distance(V2uru_measure_rec& m, Zor_object* world, double a_degrees)
{
    m.world = world;
    // The kind is kept twice, in the record and in its control data. Several tests below change
    // the record's kind alone afterwards.
    m.kind = m.control.kind = measure_kind::plc1plc2;
    m.a = a_degrees * degree;
    m.p1 = {1, 2, 0};
    m.p2 = {11, 2, 0};
    m.p4 = {1, 7, 0};
    m.p5 = {11, 7, 0};
    m.line_dist = 5.0;
    m.norm = 10.0;
    m.trans = {0.5, 0.25, 0};
    m.witness1.set_points(m.p1, m.p4);
    m.witness2.set_points(m.p2, m.p5);
}

// The record's list read into a new record (through the services), and
// that record's list.
std::string relisted(V2uru_measure_rec& m, V2uru_measure_rec* into)
{
    Kex_symbol_rec list;
    m.WRITE_TO_SYMBOL(&list, nullptr);
    // Reading needs a V2r_services object alive in the calling test. EXPECT is used because ASSERT
    // cannot leave a function that returns a string; after a failed read the list of whatever was
    // read still comes back.
    EXPECT_TRUE(into->READ_FROM_SYMBOL(&list, nullptr)) << v2r_text(list);
    return v2r_list_of(into);
}

std::string attribute(V2uru_measure_rec& m, const char* name)
{
    return v2r_get(&m, "V2uru_measure_rec", name);
}
}  // namespace

TEST(V2uru_measure_record, ADerivedDimensionKeepsOnlyItsDrawableHeader)
{
    v2r_register();
    V2uru_measure_rec m;
    distance(m, nullptr, 0);
    const std::string header = v2r_write(&m, {false, true});
    // These are 9 bytes, against 14 for the drawable part of a full record, and neither make-up
    // nor data follow.
    EXPECT_EQ(v2r_hex(header), "00 00 00 00 01 00 00 00 00");
    V2uru_measure_rec back;
    // The target gets another direction and font than the source, so values reset or overwritten
    // by the read would be noticed.
    distance(back, nullptr, 30);
    back.set_font("Times");
    // The options do not say that the record is a derived one. The reader learns from the header
    // that nothing follows it and still succeeds.
    ASSERT_TRUE(v2r_read(&back, header, {false, false, 5}));
    EXPECT_STREQ(back.get_font(), "Times") << "make-up and data keep their values";
    EXPECT_NEAR(back.a, 30 * degree, 1e-12);
}

TEST(V2uru_measure_record, AFullDimensionReadsBackEqualInBothByteOrders)
{
    v2r_register();
    for (bool lsb : {false, true}) {
        V2uru_measure_rec m;
    distance(m, nullptr, 0);
        m.set_font("Courier");
        // A gap takes no part in the comparison, so it is the equal bytes at the end of the loop
        // that prove it was stored.
        m.witness2.add_clip(1.0, 2.0);
        const std::string bytes = v2r_write(&m, {lsb});
        V2uru_measure_rec back;
        ASSERT_TRUE(v2r_read(&back, bytes, {lsb, false, 5}));
        EXPECT_TRUE(back.operator==(m));
        EXPECT_STREQ(back.get_font(), "Courier");
        EXPECT_EQ(v2r_write(&back, {lsb}), bytes);
    }
}

TEST(V2uru_measure_record, ADamagedMakeupStillLetsTheDataBeRead)
{
    v2r_register();
    V2uru_measure_rec m;
    distance(m, nullptr, 0);
    std::string bytes = v2r_write(&m);
    // The drawable part's 14 bytes (version, colour, payload flag, flags, no
    // world), then the make-up: form, font, italic presence, mode presence.
    const std::size_t mode_presence = 14 + 4 + 32 + 1;
    // This guards the offset: if the layout in front of it changes, the test stops here instead of
    // damaging some other byte.
    ASSERT_EQ(bytes[mode_presence], 0);
    bytes[mode_presence] = 2;
    V2uru_measure_rec back;
    EXPECT_FALSE(v2r_read(&back, bytes, {false, false, 5}));
    // A new record has no kind, so this value comes from the file. The read reports the failure
    // but goes on, and since the bad byte is still one byte long the data begins at the right
    // place.
    EXPECT_EQ(back.kind, measure_kind::plc1plc2) << "the data is read all the same";
    EXPECT_DOUBLE_EQ(back.p2.x, 11.0);
}

TEST(V2uru_measure_record, CopiesTakeEveryPartComparisonsTheDataOnly)
{
    v2r_register();
    V2uru_measure_rec a;
    distance(a, v2r_first_world(), 10);
    a.set_font("Courier");
    a.pre = v2r_string_object("R");
    ClipWit::append(a.manipulators, std::make_unique<ClipWit>(1, 1, 1));
    V2uru_measure_rec b;
    b.COPY(&a, 0);
    EXPECT_EQ(b.world, a.world);
    EXPECT_STREQ(b.get_font(), "Courier");
    EXPECT_EQ(b.pre, a.pre);
    EXPECT_EQ(ClipWit::count(b.manipulators), 1);
    EXPECT_TRUE(b.operator==(a));
    b.set_font("Times");
    EXPECT_TRUE(b.operator==(a)) << "the font takes no part";
    // A copy onto itself must keep the chain: clearing the target first would leave 0 elements,
    // appending to it would leave 2.
    a.COPY(&a, 0);
    EXPECT_EQ(ClipWit::count(a.manipulators), 1);
    V2r_capture printed;
    // A value of another class is not an error that stops the program: the comparison prints a
    // message and answers false.
    V2uru_posball_rec other;
    EXPECT_FALSE(a.operator==(other));
    EXPECT_TRUE(printed.has("illegal argument for operator == of value V2uru_measure_rec"));
}

TEST(V2uru_measure_record, ListsOfEveryKindHoldTheirItems)
{
    v2r_register();
    Zor_object* w = v2r_first_world();
    struct Case {
        measure_kind kind;
        const char* list;
    };
    // The geometry is the same in all rows, so the kind alone decides which fields are listed and
    // in what order. 5 is the line distance, 10 the direction in degrees, and {{3, 4}, 2} the
    // circle of p3 and radius. The radius row shows a positive 10 because the line distance 5 lies
    // outside its radius 2.
    const Case cases[] = {
        {measure_kind::plc1plc2,
         "{object, \"plc1plc2\", 10, {0.5, 0.25}, {1, 2}, {11, 2}, 5}"},
        {measure_kind::radiusofsect, "{object, \"radiusofsect\", {0.5, 0.25}, \"long\", {{3, 4}, 2}, 10}"},
        {measure_kind::diamofcircle, "{object, \"diamofcircle\", 10, {0.5, 0.25}, {{3, 4}, 2}, 5}"},
        {measure_kind::angle3points, "{object, \"angle3points\", {0.5, 0.25}, \"long\", {3, 4}, {1, 2}, {11, 2}, 5}"},
        {measure_kind::angle2lines, "{object, \"angle2lines\", {0.5, 0.25}, \"long\", {{1, 2}, {1, 7}}, "
                                    "{{11, 2}, {11, 7}}, {true, true}, 5}"},
        {measure_kind::chain, "{object, \"chain\", 5}"},
        {measure_kind::cotab, "{object, \"cotab\", {1, 2}, {11, 2}}"},
        {measure_kind::nokind, "{object, \"\", 5}"},
    };
    for (const Case& c : cases) {
        V2uru_measure_rec m;
    distance(m, w, 10);
        m.kind = c.kind;
        m.p3 = {3, 4, 0};
        m.radius = 2.0;
        EXPECT_EQ(v2r_list_of(&m), c.list) << static_cast<int>(c.kind);
    }
    // p1 lies 2 from the centre at 0 degrees, p2 at -90 degrees. The list gives the end angle as
    // 270, so it is counted upwards from 0.
    V2uru_measure_rec arc;
    distance(arc, w, 0);
    arc.kind = measure_kind::anglesector;
    arc.p3 = {0, 0, 0};
    arc.p1 = {2, 0, 0};
    arc.p2 = {0, -2, 0};
    EXPECT_EQ(v2r_list_of(&arc), "{object, \"anglesector\", {0.5, 0.25}, \"long\", {{0, 0}, 2, 0, 270}, 5}");
}

TEST(V2uru_measure_record, ListsReadBackToTheSameDimension)
{
    v2r_register();
    // While this object lives, the builders that a list needs are there, and it notes each call as
    // text. It has to exist before the first read.
    V2r_services services;
    Zor_object* w = v2r_first_world();
    struct Case {
        measure_kind kind;
        const char* build;
    };
    const Case cases[] = {{measure_kind::plc1plc2, "plc1plc2"},     {measure_kind::radiusofsect, "radius"},
                          {measure_kind::diamofcircle, "diameter"}, {measure_kind::angle3points, "angle3points"},
                          {measure_kind::angle2lines, "angle2lines 11"}, {measure_kind::anglesector, "arc"},
                          {measure_kind::arclength, "arc"}};
    for (const Case& c : cases) {
        V2uru_measure_rec m;
    distance(m, w, 10);
        m.kind = c.kind;
        m.p3 = {3, 4, 0};
        m.radius = 2.0;
        V2uru_measure_rec first, second;
        // The list kept here is that of the record already read once, not of m. m is set by hand
        // and its fields need not agree with each other for each kind; after one reading the list
        // must no longer change.
        const std::string once = relisted(m, &first);
        // Cleared so that calls[0] below belongs to the second reading.
        services.calls.clear();
        const std::string twice = relisted(first, &second);
        EXPECT_EQ(once, twice) << c.build;
        EXPECT_EQ(second.kind, c.kind);
        // The control kind of m was still plc1plc2, so the reader must have set both kinds from
        // the keyword.
        EXPECT_EQ(second.control.kind, c.kind);
        EXPECT_EQ(second.world, w);
        ASSERT_FALSE(services.calls.empty());
        EXPECT_EQ(services.calls[0], c.build);
    }
}

TEST(V2uru_measure_record, TheDirectionReadsBackInTheFrameItWasWrittenIn)
{
    v2r_register();
    V2r_services services;
    // The list gives directions relative to the world: 75 - 30 = 45. Reading adds the 30 again, so
    // the record keeps 75 in the end.
    Zor_object* turned = v2r_turned_world(30);
    for (measure_kind kind : {measure_kind::plc1plc2, measure_kind::diamofcircle}) {
        V2uru_measure_rec m;
    distance(m, turned, 75);
        m.kind = kind;
        m.radius = 2.0;
        Kex_symbol_rec list;
        m.WRITE_TO_SYMBOL(&list, nullptr);
        // The search text holds the keyword's closing quote and the comma after the 45, so a 45
        // elsewhere in the list, or a longer number, does not match.
        EXPECT_NE(v2r_text(list).find(std::string(v2uru_measure_kind_keyword(kind)) + "\", 45,"), std::string::npos)
            << "relative to the world: " << v2r_text(list);
        V2uru_measure_rec back;
        ASSERT_TRUE(back.READ_FROM_SYMBOL(&list, nullptr));
        EXPECT_NEAR(back.a, 75 * degree, 1e-9) << static_cast<int>(kind);
    }
    // A radius dimension inside its circle writes its direction negated.
    V2uru_measure_rec r;
    distance(r, turned, 75);
    r.kind = measure_kind::radiusofsect;
    // The line distance is 5, so a radius of 8 puts the dimension inside its circle. A radius list
    // holds no line distance; the minus sign is what tells the reader on which side it was.
    r.radius = 8.0;
    EXPECT_NE(v2r_list_of(&r).find("-45"), std::string::npos) << v2r_list_of(&r);
    V2uru_measure_rec back;
    relisted(r, &back);
    EXPECT_NEAR(back.a, 75 * degree, 1e-9);
    // The sign has been turned back into the position: the line distance is again smaller than the
    // radius, though its exact value is not checked.
    EXPECT_LT(back.line_dist, back.radius);
}

TEST(V2uru_measure_record, ChainsTablesAndUnknownKeywordsCannotBeReadBack)
{
    v2r_register();
    V2r_services services;
    Zor_object* w = v2r_first_world();
    // Some of these keywords, such as "chain", "cotab" and the empty one, are written by
    // WRITE_TO_SYMBOL, so being listed does not mean that a record can be made from the list.
    for (const char* keyword : {"chain", "cotab", "relative0", "angleofline", "", "nonsense"}) {
        V2uru_measure_rec m;
        EXPECT_FALSE(v2r_read_list(&m, v2r_list({v2r_object(w), v2r_string(keyword), v2r_real(5)}))) << keyword;
    }
    V2uru_measure_rec m;
    EXPECT_FALSE(v2r_read_list(&m, v2r_list({v2r_object(nullptr), v2r_string("plc1plc2")}))) << "no world";
    EXPECT_FALSE(v2r_read_list(&m, v2r_list({v2r_object(v2r_string_object("w")), v2r_string("plc1plc2")})))
        << "an object that is no world";
    EXPECT_FALSE(v2r_read_list(&m, v2r_string("plc1plc2")));
    // All of these lists were refused before a builder was called.
    EXPECT_TRUE(services.calls.empty());
}

TEST(V2uru_measure_record, AnArcOfCentreAndRadiusIsAFullCircle)
{
    v2r_register();
    V2r_services services;
    V2uru_measure_rec m;
    // The arc has its centre and radius but no start and end angle, unlike the {{0, 0}, 2, 0, 270}
    // that a record writes.
    const Kex_symbol_rec list =
        v2r_list({v2r_object(v2r_first_world()), v2r_string("anglesector"), v2r_list({v2r_real(0), v2r_real(0)}),
                  v2r_string("short"), v2r_list({v2r_list({v2r_real(1), v2r_real(1)}), v2r_real(3)}), v2r_real(2)});
    ASSERT_TRUE(v2r_read_list(&m, list));
    // The measured value of an angle is kept in radians, so a full circle is 2 pi and not 360.
    EXPECT_NEAR(m.norm, 2.0 * M_PI, 1e-12);
    EXPECT_DOUBLE_EQ(m.radius, 3.0);
}

TEST(V2uru_measure_record, BendsAndClipsSurviveTheListAndCopiesInTheirOrder)
{
    v2r_register();
    V2r_services services;
    Zor_object* w = v2r_first_world();
    V2uru_measure_rec m;
    // The first seven elements are the distance itself: world, keyword, direction, text offset,
    // two points and line distance. What follows are the manipulations, each a list with its
    // keyword and the number of its witness line first. In a bend the angle stands between the two
    // lengths.
    const Kex_symbol_rec list = v2r_list(
        {v2r_object(w), v2r_string("plc1plc2"), v2r_real(0), v2r_list({v2r_real(0), v2r_real(0)}),
         v2r_list({v2r_real(0), v2r_real(0)}), v2r_list({v2r_real(10), v2r_real(0)}), v2r_real(6),
         v2r_list({v2r_string("bend"), v2r_integer(1), v2r_real(2), v2r_real(30), v2r_real(1)}),
         v2r_list({v2r_string("clip"), v2r_integer(2), v2r_real(1), v2r_real(0.5)}),
         v2r_list({v2r_string("clip"), v2r_integer(2), v2r_real(3), v2r_real(1)})});
    ASSERT_TRUE(v2r_read_list(&m, list));
    // One call builds the dimension, then comes one for each of the three manipulations in list
    // order. ASSERT keeps the indexes below inside the vector.
    ASSERT_EQ(services.calls.size(), 4u);
    EXPECT_EQ(services.calls[1], "bend 1 2 0.523599 1") << "the bend angle reaches the witness line in radians";
    EXPECT_EQ(services.calls[3], "clip 2 3 1");
    // The angle is in degrees again. The second closing brace ends the whole list, so nothing may
    // follow the manipulations.
    const char* manipulations = "{\"bend\", 1, 2, 30, 1}, {\"clip\", 2, 1, 0.5}, {\"clip\", 2, 3, 1}}";
    EXPECT_NE(v2r_list_of(&m).find(manipulations), std::string::npos) << v2r_list_of(&m);
    V2uru_measure_rec copy;
    copy.COPY(&m, 0);
    ASSERT_EQ(ClipWit::count(copy.manipulators), 3);
    EXPECT_STREQ(ClipWit::element(copy.manipulators, 1)->keyword(), "bend");
    // Elements are numbered from 1; the third is the clip that starts at 3. The two clips are on
    // the same witness line, so their order shows only in such values.
    EXPECT_EQ(ClipWit::element(copy.manipulators, 3)->len1, 3.0);
    EXPECT_NE(v2r_list_of(&copy).find(manipulations), std::string::npos);
    // A second reading replaces the manipulations.
    ASSERT_TRUE(v2r_read_list(&m, list));
    EXPECT_EQ(ClipWit::count(m.manipulators), 3);

    // The dimension can still be built, but its clips are turned down. One manipulation that fails
    // makes the whole read fail.
    services.refuse_clips = true;
    V2uru_measure_rec refused;
    EXPECT_FALSE(v2r_read_list(&refused, list)) << "a manipulation that cannot be applied";
    // This list asks for no clip, so the flag set above has no part in it: the string at the end
    // is the reason for the refusal.
    EXPECT_FALSE(v2r_read_list(&refused, v2r_list({v2r_object(w), v2r_string("plc1plc2"), v2r_real(0),
                                                   v2r_list({v2r_real(0), v2r_real(0)}),
                                                   v2r_list({v2r_real(0), v2r_real(0)}),
                                                   v2r_list({v2r_real(10), v2r_real(0)}), v2r_real(6),
                                                   v2r_string("extra")})))
        << "an element left over that is no manipulation";
}

TEST(V2uru_measure_record, WithoutTheDimensionGeometryAListIsRefusedWithAMessage)
{
    v2r_register();
    // There is deliberately no V2r_services object in this test; with one the same list would be
    // read. Writing the list works without it.
    V2uru_measure_rec m;
    distance(m, v2r_first_world(), 0);
    V2r_capture printed;
    V2uru_measure_rec back;
    Kex_symbol_rec list;
    m.WRITE_TO_SYMBOL(&list, nullptr);
    EXPECT_FALSE(back.READ_FROM_SYMBOL(&list, nullptr));
    EXPECT_TRUE(printed.has("ERROR: V2uru_measure_rec - the builders of dimensions are not available")) << printed.text;
}

TEST(V2uru_measure_record, AttributesTellTheDimension)
{
    v2r_register();
    V2uru_measure_rec m;
    distance(m, v2r_first_world(), 90);
    m.control.digits = 1;
    m.control.unitcomment = "mm";
    m.h = v2r_length_object(3.5);
    m.pre = v2r_string_object("M");
    m.post = v2r_posttext_object(posttext_rec::pminandmax, "-0.1", "+0.2");
    struct Case {
        const char* name;
        const char* value;
    };
    // The values are the texts a script would see: strings in quotes, "-" where there is nothing
    // to give. geo is made of p4 and p5, and a is in radians, so 90 degrees shows as 1.5708.
    const Case cases[] = {
        {"x1", "1"},          {"y2", "2"},           {"transx", "0.5"},       {"arrow_left", "true"},
        {"right_half", "false"}, {"half", "false"}, {"parallel", "false"},   {"dist", "\"10\""},
        {"font", "\"Helvetica\""}, {"h", "3.5"},      {"geo", "{1, 7, 11, 7}"}, {"chain", "false"},
        {"a", "1.5708"},      {"translated", "true"}, {"world", "object"},    {"digitstype", "1"},
        {"meastype", "\"distancet\""}, {"measbox", "-"}, {"meassymbol", "-"}, {"measkind", "\"meas_nul\""},
        {"repeat", "1"},      {"real_measure", "0"}, {"mtpos", "\"text_upper\""}, {"faktor", "1"},
        {"angleunit", "\"degreedec\""}, {"unitcomment", "\"mm\""}, {"pretext", "\"M\""},
        {"posttext", "object"}, {"comment", "-"},   {"norm", "10"},          {"warc", "0"},
        {"outside_text", "false"}, {"tl", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attribute(m, c.name), c.value) << c.name;
        // Read-only, yet an assignment from a script is taken (and changes nothing).
        EXPECT_TRUE(v2r_settable("V2uru_measure_rec", c.name)) << c.name;
    }
    // The attributes of the text give nothing for a coordinate table.
    m.kind = measure_kind::cotab;
    for (const char* name : {"arrow_left", "right_half", "half", "outside_text", "dist", "tl", "digitstype", "measbox",
                             "meassymbol", "measkind", "repeat", "real_measure", "mtpos", "faktor", "angleunit",
                             "pretext", "posttext", "comment", "norm", "warc"})
        EXPECT_EQ(attribute(m, name), "-") << name;
    EXPECT_EQ(attribute(m, "meastype"), "\"tablet\"");
    V2uru_measure_rec fresh;
    EXPECT_EQ(attribute(fresh, "meastype"), "\"unknown\"");
    EXPECT_EQ(attribute(fresh, "geo"), "{}");
    fresh.kind = measure_kind::diamofcircle;
    // p1 is at 4, yet x1 answers 0: for a diameter the attribute depends on the witness line and
    // not on the stored point alone.
    fresh.p1 = {4, 4, 0};
    EXPECT_EQ(attribute(fresh, "x1"), "0") << "a diameter without first witness line";
    fresh.control.digits = -1;
    fresh.kind = measure_kind::plc1plc2;
    // -1 read as an unsigned number of 16 bits is 65536 - 1 = 65535.
    EXPECT_EQ(attribute(fresh, "digitstype"), "65535") << "read unsigned";
    // 1e300 is far beyond an int, and converting it directly would be undefined in C++. The answer
    // is held at the largest int.
    fresh.control.repeat = 1e300;
    EXPECT_EQ(attribute(fresh, "repeat"), "2147483647");
}

TEST(V2uru_measure_record, TheItalicSlantIsTheTangentOfTheAngle)
{
    v2r_register();
    V2uru_measure_rec m;
    EXPECT_EQ(m.italic_slant(), 0.0);
    m.italic = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, M_PI / 2.0, false, true);
    // The tangent has no finite value at 90 degrees, and for the nearest double it is about
    // 1.6e16. The slant is held at 32767.
    EXPECT_EQ(m.italic_slant(), 32767.0);
    // 45 degrees less two full turns. The tangent repeats with each half turn, so the slant is 1
    // as for plain 45 degrees.
    m.italic = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, M_PI / 4.0 - 4.0 * M_PI, false, true);
    EXPECT_NEAR(m.italic_slant(), 1.0, 1e-12);
}

TEST(V2uru_measure_record, CopyMirrorAndTransformationEventsCarryTheGeometry)
{
    v2r_register();
    Zor_object* target_world = v2r_turned_world(15);
    V2uru_measure_rec source;
    distance(source, v2r_first_world(), 0);
    // The request brings the source, the matrix and the world, and takes the outcome back in ok.
    // The record that handles the event becomes the copy.
    D2con_copy_request copy;
    copy.source = &source;
    copy.matrix = GDGMatrixTranslation(GDGVector(0, 10, 0));
    copy.world = target_world;
    zor_node_rec group_copy{"group_copy"};
    V2uru_measure_rec copied;
    EXPECT_TRUE(copied.handle_node_event(&group_copy, &copy));
    EXPECT_TRUE(copy.ok);
    EXPECT_DOUBLE_EQ(copied.p2.y, 12.0);
    EXPECT_EQ(copied.world, target_world);

    D2con_copy_request mirror;
    // No world is set in this request, and the mirrored record takes the one of its source.
    mirror.source = &source;
    mirror.matrix = GDGMatrixScaling(1, -1, 1);
    zor_node_rec mirror_node{"measure_mirrormeasure"};
    V2uru_measure_rec mirrored;
    EXPECT_TRUE(mirrored.handle_node_event(&mirror_node, &mirror));
    EXPECT_DOUBLE_EQ(mirrored.p4.y, -7.0);
    EXPECT_EQ(mirrored.world, source.world) << "a mirror keeps the world";
    V2uru_posball_rec wrong;
    mirror.source = &wrong;
    // The two answers differ: the return value says that the event is one the record knows, ok
    // says whether the work was done. A source of another class is a known event that fails.
    EXPECT_TRUE(mirrored.handle_node_event(&mirror_node, &mirror));
    EXPECT_FALSE(mirror.ok);

    // "apply_tsf": the question answers the measure parameter, the
    // transformation carries the record in place.
    zor_node_rec mea{"mea"};
    mea.number = v2uru_node_number(v2uru_node_index::apply_tsf_mea);
    // The record finds the parameter node through the node table, so the node needs its number and
    // must be entered first. It lives on the stack and has to be taken out again before it goes
    // out of scope.
    nod_insert_node(&mea);
    zor_node_rec apply{"apply_tsf"};
    apply_tsf_type_query query;
    // The same event name comes with two kinds of argument, a query here and a move below, and the
    // record has to tell them apart by the argument itself.
    EXPECT_TRUE(source.handle_node_event(&apply, &query));
    EXPECT_EQ(query.element_node, &mea);
    nod_remove_node(&mea);
    D2con_copy_rec vector;
    vector.matrix = GDGMatrixTranslation(GDGVector(5, 0, 0));
    D2con_copy_event move;
    V2uru_measure_rec moved;
    distance(moved, nullptr, 0);
    // The event is sent to source, but the record that is moved is the target named in the
    // request: its p1.x goes from 1 to 6.
    move.target = &moved;
    move.transformation = &vector;
    EXPECT_TRUE(source.handle_node_event(&apply, &move));
    EXPECT_DOUBLE_EQ(moved.p1.x, 6.0);
    zor_node_rec val{"val"}, other{"other"};
    // "val" is accepted even without an argument, so its handling must not rely on one. A name
    // that is not known gives false.
    EXPECT_TRUE(source.handle_node_event(&val, nullptr));
    EXPECT_FALSE(source.handle_node_event(&other, nullptr));
}

TEST(V2uru_measure_record, AViewPositionBecomesAnOffsetFromTheDimensionLine)
{
    v2r_register();
    V2uru_measure_rec m;
    distance(m, v2r_first_world(), 0);
    // The offset is taken from the middle of the dimension line, which runs from p4 (1, 7) to p5
    // (11, 7): (8, 9) less (6, 7) leaves (2, 2).
    m.trans = {8, 9, 0};
    m.trans_absolute = true;
    EXPECT_TRUE(m.resolve_text_offset());
    EXPECT_FALSE(m.trans_absolute);
    EXPECT_NEAR(m.trans.x, 8 - 6, 1e-12);
    EXPECT_NEAR(m.trans.y, 9 - 7, 1e-12);
    // The first call cleared the flag, so a second one changes nothing and says so. Without the
    // flag the middle would be taken off twice.
    EXPECT_FALSE(m.resolve_text_offset());
}
