// Every record kind written in the current (0.42) and the old (0.23)
// format, its lines counted, read back and written again to the same
// bytes; the records of new elements line by line; the fields each format
// version holds.

#include "t32_fixture.h"
#include "t32_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The element written alone.
std::vector<std::string> written(T32_Base* element, bool old)
{
    // A head is written by itself. The helper used below puts a head before the element, so there
    // would be two.
    if (auto* head = dynamic_cast<T32_Head*>(element)) {
        t32_write_file("w.t32", [&](T32_File& file) { old ? head->write_old(file) : head->write(file); });
        return t32_lines("w.t32");
    }
    t32_write_with_head("w.t32", element, old);
    // Leaves w.t32 behind with its head, which the callers use to read the element back. The next
    // call overwrites it.
    std::vector<std::string> lines = t32_lines("w.t32");
    // The head before it: six lines without creator and description.
    lines.erase(lines.begin(), lines.begin() + 6);
    return lines;
}

}  // namespace

TEST(T32_records, EveryKindReadsBackToTheSameRecordInBothFormats)
{
    for (const T32_kind& kind : t32_kinds()) {
        for (bool old : {false, true}) {
            // A count of 0 marks a kind that has no old format, so there is nothing to write.
            if (old && kind.old_lines == 0)
                continue;
            SCOPED_TRACE(std::string(kind.name) + (old ? " (0.23)" : " (0.42)"));
            std::unique_ptr<T32_Base> element = kind.make();
            const std::vector<std::string> first = written(element.get(), old);
            ASSERT_FALSE(first.empty());
            EXPECT_EQ(first[0], "##" + std::to_string(kind.record) + "#");
            // The count includes the tag line. It catches a field that is both not written and not
            // read, which a comparison of two writings alone would miss.
            EXPECT_EQ(first.size(), old ? kind.old_lines : kind.lines);

            std::unique_ptr<T32_Base> back = t32_new_element(kind.record);
            ASSERT_TRUE(back);
            // Reads the file that written() has just left, so no other call of it may come
            // between.
            ASSERT_TRUE(t32_read_first("w.t32", back.get()));
            // The version comes from the head in the file, not from the writer: 0.23 gives 23 and
            // 0.42 gives 42.
            EXPECT_EQ(t32_format_version, old ? 23 : 42);
            // Writes the element read in the same format as before. A field that was lost, shifted
            // or swapped on reading shows up as a different line.
            EXPECT_EQ(written(back.get(), old), first);
        }
    }
}

// A copy of an old file is written in the current format, its head too:
// a head that kept "0.23" would have the records after it read in the old
// layout, every field from the first one the layouts differ in shifted.
TEST(T32_records, AnOldFileWrittenAgainIsACurrentFileThatReadsBackTheSame)
{
    for (const T32_kind& kind : t32_kinds()) {
        if (kind.old_lines == 0)
            continue;
        SCOPED_TRACE(kind.name);
        std::unique_ptr<T32_Base> element = kind.make();
        t32_write_with_head("old.t32", element.get(), true);
        // Clears what earlier reads left, so that the right layout can only be chosen by the head
        // of the file.
        t32_format_version = 0;
        const T32_read_result read = t32_read_file("old.t32");
        ASSERT_TRUE(read.complete);
        ASSERT_EQ(read.elements.size(), 2u);
        // The head element keeps the version it was read with, so writing it again must not simply
        // copy this text.
        EXPECT_STREQ(static_cast<const T32_Head*>(read.elements[0].second.get())->get_version(), "0.23");

        const std::string copy = t32_write_elements("copy.t32", read);
        const T32_read_result back = t32_read_file("copy.t32");
        ASSERT_TRUE(back.complete);
        ASSERT_EQ(back.elements.size(), 2u);
        EXPECT_EQ(t32_format_version, 42);
        // A none text is written as a dash but reads back empty, and is then written as an empty
        // line. Both sides are brought to one form, so that only real differences count.
        EXPECT_EQ(t32_none_as_empty(t32_write_elements("again.t32", back)), t32_none_as_empty(copy));
    }
}

TEST(T32_records, NewElementsAreWrittenWithTheirInitialValues)
{
    auto lines_of = [](T32_Base& element, bool old = false) { return written(&element, old); };
    // Only the name is set, the rest are initial values: a none text, the changed flag 0, three
    // times -1 and number4 as 4. The old format ends before number4, so it is one line shorter.
    T32_Outcont contour;
    contour.set_name("Outcontour_1");
    EXPECT_EQ(lines_of(contour), (std::vector<std::string>{"##7#", "Outcontour_1", "-", "0", "-1", "-1", "-1", "4"}));
    EXPECT_EQ(lines_of(contour, true), (std::vector<std::string>{"##7#", "Outcontour_1", "-", "0", "-1", "-1", "-1"}));

    const std::string r0 = "   0.000000000000000";
    // The two reals of a view that nobody has set start at -999.999, not at 0. With fifteen
    // decimals this prints with the rounding of the double at its end.
    const std::string rn = "-999.999000000000024";
    T32_View view;
    EXPECT_EQ(lines_of(view), (std::vector<std::string>{"##3#", "-", "-", rn, rn, r0, r0, r0, r0, "0", "0", "0", "0",
                                                        "0", "-1", "0", "-1", "-1", "-1", "-1", "4"}));
    // One of the reals starts at 5. The old record is two lines shorter: one of the three zeros
    // and the closing 4 are missing.
    T32_Hatch hatch;
    const std::string r5 = "   5.000000000000000";
    EXPECT_EQ(lines_of(hatch), (std::vector<std::string>{"##11#", "-", "-", "0", r0, r0, r0, r5, r0, r0, r0, "0",
                                                         "0", "0", "-1", "-1", "-1", "4"}));
    EXPECT_EQ(lines_of(hatch, true), (std::vector<std::string>{"##11#", "-", "-", "0", r0, r0, r0, r5, r0, r0, r0,
                                                               "0", "0", "-1", "-1", "-1"}));
    T32_Colour colour;
    EXPECT_EQ(lines_of(colour), (std::vector<std::string>{"##2#", "-1"}));
    T32_Det_Inf detail;
    EXPECT_EQ(lines_of(detail).size(), 4u);
    T32_Sect_Inf section;
    section.set_name("S");
    EXPECT_EQ(lines_of(section), (std::vector<std::string>{"##13#", "S", "0", "4"}));
    T32_Dimension dimension;
    dimension.set_dim_type(1);
    const std::vector<std::string> d = lines_of(dimension);
    EXPECT_EQ(d.size(), 38u);
    EXPECT_EQ(d[8], "1");
    EXPECT_EQ(d[9], "1");
    // The variant of type 2 adds its vectors, number and nine texts; the
    // older format has neither the two texts nor the number of the newer.
    EXPECT_EQ(lines_of(dimension, true).size(), 35u);
    // Type 2 adds the same 19 lines in both formats: 57 - 38 and 54 - 35. The formats differ by 3
    // lines for either type, the two texts and the number.
    T32_Dimension variant;
    variant.set_dim_type(2);
    EXPECT_EQ(lines_of(variant).size(), 57u);
    EXPECT_EQ(lines_of(variant, true).size(), 54u);

    // A point of the drawing module: a construction line and its segment.
    T32_Conli point;
    // After the three texts come the type 4, the count 1 and the kind 0 of its one geometry. The
    // closing 0 is the number4 set here in place of the initial 4.
    point.set_name("{00000001,00000002,00000003,0004}");
    point.set_type(4);
    point.add_element(0);
    point.set_number4(0);
    EXPECT_EQ(lines_of(point), (std::vector<std::string>{"##10#", "{00000001,00000002,00000003,0004}", "-", "-", "4",
                                                         "1", "0", "-1", "-1", "-1", "0"}));
    // Start and end are the same point. The current record has 11 lines and the old one 7, which
    // lacks the name, the two reals after the coordinates and number4.
    T32_Segment segment;
    segment.set_start({1, 2});
    segment.set_end({1, 2});
    segment.set_number4(0);
    const std::string r1 = "   1.000000000000000";
    const std::string r2 = "   2.000000000000000";
    EXPECT_EQ(lines_of(segment),
              (std::vector<std::string>{"##6#", "-", r1, r2, r1, r2, r0, r0, "0", "0", "0"}));
    EXPECT_EQ(lines_of(segment, true), (std::vector<std::string>{"##6#", r1, r2, r1, r2, "0", "0"}));
}

TEST(T32_records, TheHeadCarriesTheVersionTheUserAndTheDateAndSetsTheVersionRead)
{
    // The head takes the user from the environment when it is constructed, so the variable must be
    // set before. The head made after unsetenv has none.
    setenv("LOGNAME", "drafter", 1);
    T32_Head head;
    EXPECT_STREQ(head.get_version(), "0.42");
    EXPECT_STREQ(head.get_user(), "drafter");
    // The struct counts years from 1900, months from 0 and weekdays from Sunday as 0, so 93, 5 and
    // 4 mean 1993, June and Thursday. The day is padded with a blank, which gives the text a fixed
    // length of 24.
    struct tm time {};
    time.tm_year = 93;
    time.tm_mon = 5;
    time.tm_mday = 3;
    time.tm_wday = 4;
    time.tm_hour = 1;
    time.tm_min = 2;
    time.tm_sec = 3;
    EXPECT_EQ(t32_time_text(time), "Thu Jun  3 01:02:03 1993");
    ASSERT_NE(head.get_date(), nullptr);
    EXPECT_EQ(std::string(head.get_date()).size(), 24u);
    unsetenv("LOGNAME");
    T32_Head without;
    EXPECT_EQ(without.get_user(), nullptr);
    // The old writer puts 0.23 into the file although the element itself holds 0.42. The missing
    // user is written as a dash.
    t32_write_with_head("h.t32", &without, true);
    EXPECT_EQ(t32_lines("h.t32")[1], "0.23");
    EXPECT_EQ(t32_lines("h.t32")[4], "-");

    for (const char* version : {"0.23", "1.17", "0. 30"}) {
        // 99 is in none of the files, so a version left from before would be noticed. The number
        // is checked after the loop and so only for the last text: "0. 30" gives 30 in spite of
        // its blank.
        t32_format_version = 99;
        t32_write_content("v.t32", std::string("##0#\n") + version + "\n-\n-\n-\n-\n");
        Mes_print_capture errors(Mes_stream::error);
        T32_Head read;
        EXPECT_TRUE(t32_read_first("v.t32", &read));
        EXPECT_EQ(errors.text(), "");
    }
    EXPECT_EQ(t32_format_version, 30);
    // Four ways to fail: no number, no point, no digits after the point, and digits too large for
    // 32 bits. Each gives the warning and leaves the version at 41.
    for (const char* version : {"version", "0", "0.x", "0.99999999999"}) {
        t32_format_version = 41;
        t32_write_content("v.t32", std::string("##0#\n") + version + "\n-\n-\n-\n-\n");
        Mes_print_capture errors(Mes_stream::error);
        T32_Head read;
        t32_read_first("v.t32", &read, 41);
        EXPECT_EQ(errors.text(), "Warning: can not extract version number\n") << version;
        EXPECT_EQ(t32_format_version, 41);
    }
}

TEST(T32_records, FieldsOfLaterVersionsAreReadOnlyFromTheirVersionOn)
{
    const std::string r1 = "   1.000000000000000";
    // A body of version 19: no changed flag, no number4.
    T32_Body body;
    // The file has no head, so the version is passed to the call. Were the changed flag read here,
    // it would take the 5 and number1 would become 6. Were number4 read, it would meet the tag of
    // the next record.
    t32_write_content("b.t32", "##4#\nname\ntext\n5\n6\n7\n##5#\n");
    EXPECT_TRUE(t32_read_first("b.t32", &body, 19));
    EXPECT_EQ(body.get_changed(), 0);
    EXPECT_EQ(body.get_number1(), 5);
    EXPECT_EQ(body.get_number3(), 7);
    EXPECT_EQ(body.get_number4(), 4);
    // Version 23 reads the changed flag.
    t32_write_content("b.t32", "##4#\nname\ntext\n1\n5\n6\n7\n");
    EXPECT_TRUE(t32_read_first("b.t32", &body, 23));
    EXPECT_EQ(body.get_changed(), 1);
    EXPECT_EQ(body.get_number4(), 4);

    // An edge of version 16: no edge number.
    T32_Edge edge;
    // The -1 in number3 shows that nothing shifted: with an edge number read as well, the six
    // fields would be one line too few.
    t32_write_content("e.t32", "##5#\nedge\n0\n0\n-1\n-1\n-1\n");
    EXPECT_TRUE(t32_read_first("e.t32", &edge, 16));
    EXPECT_EQ(edge.get_edge_number(), 0);
    EXPECT_EQ(edge.get_number3(), -1);

    // A view of 0.23 keeps flag2, flag3 and number4.
    T32_View view;
    // The fields are set to other than their initial values first, so that a read which resets
    // them is noticed. The int2 of the source shows that the record was really read.
    view.set_flag2(1);
    view.set_flag3(1);
    view.set_number4(9);
    T32_View source;
    source.set_int2(3);
    t32_write_with_head("v.t32", &source, true);
    EXPECT_TRUE(t32_read_first("v.t32", &view));
    EXPECT_EQ(view.get_flags()[1], 1);
    EXPECT_EQ(view.get_flags()[2], 1);
    EXPECT_EQ(view.get_number4(), 9);
    EXPECT_EQ(view.get_int2(), 3);

    // A segment of 0.23 keeps its name and reals and reads int2.
    T32_Segment segment;
    // Again set beforehand: the old record holds neither name nor reals, so these must survive the
    // read.
    segment.set_name("kept");
    segment.set_real1(7);
    T32_Segment old;
    old.set_int2(5);
    t32_write_with_head("s.t32", &old, true);
    EXPECT_TRUE(t32_read_first("s.t32", &segment));
    EXPECT_STREQ(segment.get_name(), "kept");
    EXPECT_EQ(segment.get_real1(), 7);
    EXPECT_EQ(segment.get_int2(), 5);

    // A detail definition of version 41 has three reals.
    T32_DefDet_Inf definition;
    // The three reals go to the last places of the five and leave the first two at 0. The 4 behind
    // them is number4, not a fourth real.
    t32_write_content("d.t32", "##15#\nA\n-\n" + r1 + "\n2\n3\n4\n");
    EXPECT_TRUE(t32_read_first("d.t32", &definition, 41));
    EXPECT_EQ(definition.get_reals(), (std::array<double, 5>{0, 0, 1, 2, 3}));
    EXPECT_EQ(definition.get_number4(), 4);

    // A hatch of version 30 keeps its groups and reads number4; of 0.23 it
    // reads neither.
    auto hatch = t32_filled_hatch();
    auto* h = static_cast<T32_Hatch*>(hatch.get());
    T32_Hatch plain;
    t32_write_with_head("h.t32", &plain, true);
    EXPECT_TRUE(t32_read_first("h.t32", h));
    EXPECT_EQ(h->get_group_count(), 2);
    EXPECT_EQ(h->get_number4(), 4);
    // Differs from the 6 at the end of the next record, so the 6 checked below must come from the
    // file.
    h->set_number4(1);
    t32_write_content("h30.t32", "##11#\n-\n-\n0\n0\n0\n0\n5\n0\n0\n0\n0\n0\n-1\n-1\n-1\n6\n");
    EXPECT_TRUE(t32_read_first("h30.t32", h, 30));
    EXPECT_EQ(h->get_group_count(), 2);
    EXPECT_EQ(h->get_number4(), 6);

    // A dimension of 0.23 reads its changed flag, not text3, text4 or
    // number4; a type 2 record after a type 1 one brings its variant.
    T32_Dimension dimension;
    auto type1 = t32_filled_dimension(1);
    t32_write_with_head("m.t32", type1.get(), true);
    EXPECT_TRUE(t32_read_first("m.t32", &dimension));
    EXPECT_EQ(dimension.get_changed(), 1);
    EXPECT_EQ(dimension.get_text3(), nullptr);
    EXPECT_EQ(dimension.get_number4(), 4);
    // A type 1 record must give the plain variant. The second check is needed because the first
    // alone would also pass for a class derived from it.
    EXPECT_NE(dynamic_cast<T32_Dim*>(dimension.get_variant()), nullptr);
    EXPECT_EQ(dynamic_cast<T32_Dim2*>(dimension.get_variant()), nullptr);
    auto type2 = t32_filled_dimension(2);
    t32_write_with_head("m.t32", type2.get(), false);
    // The same object is read into again, so the plain variant of the first record must be
    // replaced and not kept.
    EXPECT_TRUE(t32_read_first("m.t32", &dimension));
    ASSERT_NE(dynamic_cast<T32_Dim2*>(dimension.get_variant()), nullptr);
    EXPECT_EQ(static_cast<T32_Dim2*>(dimension.get_variant())->get_variant_number(), 12);
    EXPECT_STREQ(dimension.get_text4(), "fourth");

    // A key never reaches the file.
    T32_Body keyed;
    // The key lives only in memory: the body read back has the initial -1, not 17.
    keyed.set_key(17);
    T32_Body read_back;
    t32_write_with_head("k.t32", &keyed, false);
    EXPECT_TRUE(t32_read_first("k.t32", &read_back));
    EXPECT_EQ(read_back.get_key(), -1);
}

TEST(T32_records, SettersKeepTheirRules)
{
    Mes_print_capture errors(Mes_stream::error);
    T32_Body body;
    body.set_changed(1);
    // A refused value prints a message and leaves the field as it was, so the 1 stays.
    body.set_changed(2);
    EXPECT_EQ(body.get_changed(), 1);
    EXPECT_EQ(errors.take(), "Wrong value for changed flag, only 1/0 allowed, not changed\n");

    T32_View view;
    // Here wrong values are changed instead of refused: the state 2 becomes -1, and 7 is stored as
    // 1 in flag1. None of this prints, or the next take() would find more than its one line.
    view.set_state(2);
    view.set_flag4(1);
    view.set_flag4(2);
    view.set_flag1(7);
    EXPECT_EQ(view.get_state(), -1);
    EXPECT_EQ(view.get_flags(), (std::array<int32_t, 4>{1, 0, 0, 1}));
    T32_Layout layout;
    layout.set_state(0);
    EXPECT_EQ(layout.get_state(), 0);
    layout.set_state(5);
    EXPECT_EQ(layout.get_state(), -1);

    T32_Conli several;
    several.set_type(2);
    for (int32_t kind : {1, 0, 3})
        several.add_element(kind);
    EXPECT_EQ(several.get_count(), 3);
    // Each call hands out the kind of the next geometry, in the order they were added. After the
    // last it starts again at the first, so a caller must stop by the count.
    EXPECT_EQ(several.next_element_kind(), 1);
    EXPECT_EQ(several.next_element_kind(), 0);
    EXPECT_EQ(several.next_element_kind(), 3);
    EXPECT_EQ(several.next_element_kind(), 1);
    // Type 2 holds at most four geometries: the first of these is the fourth and fits, the second
    // is refused with the message and the count stays.
    several.add_element(2);
    several.add_element(2);
    EXPECT_EQ(several.get_count(), 4);
    EXPECT_EQ(errors.take(), "number of geometric elements not valid for type 2\n");

    T32_Conli single;
    single.set_type(1);
    single.add_element(0);
    single.add_element(1);
    EXPECT_EQ(single.get_count(), 1);
    EXPECT_EQ(errors.take(), "number of geometric elements not valid for type 1\n");

    T32_Edge edge;
    // A kind that does not exist leaves the edge without a geometry, so a caller must check for
    // null after setting it.
    edge.set_geometry_kind(7);
    EXPECT_EQ(edge.get_geometry(), nullptr);
    EXPECT_EQ(errors.take(), "Insufficient Memory\n");

    T32_Det_Inf detail;
    // The list is handed over filled to show that it is emptied even when the element has no
    // points.
    std::vector<T32_point> points{{9, 9}};
    EXPECT_EQ(detail.get_points(&points), 0);
    EXPECT_TRUE(points.empty());

    T32_Dimension dimension;
    std::string text = "caller's";
    T32_point position{1, 1};
    // Unlike the points above, a text2 that is not set leaves the caller's text and position
    // untouched, so they should hold usable values before the call.
    dimension.get_text2(&text, &position);
    EXPECT_EQ(text, "caller's");
    dimension.set_text2("t", {4, 5});
    dimension.get_text2(&text, &position);
    EXPECT_EQ(text, "t");
    EXPECT_EQ(position, (T32_point{4, 5}));
}

TEST(T32_records, SplinesWithoutWeightsReadBackWithoutThem)
{
    T32_Edge edge;
    edge.set_geometry_kind(3);
    const T32_point points[] = {{0, 0}, {1, 1}, {2, 0}};
    // A spline needs as many knots as points plus degree plus one: 3 + 2 + 1 = 6. The empty braces
    // in the call below are the weights.
    const double knots[] = {0, 0, 0, 1, 1, 1};
    static_cast<T32_Spline*>(edge.get_geometry())->set(2, points, {}, knots);
    t32_write_with_head("s.t32", &edge, false);
    const std::vector<std::string> lines = t32_lines("s.t32");
    // tag, name, kinds, number, geometry kind, degree, count, 6 coordinates,
    // weight count 0, knot count, knots.
    EXPECT_EQ(lines[6 + 13], "0");
    T32_Edge back;
    ASSERT_TRUE(t32_read_first("s.t32", &back));
    auto* spline = dynamic_cast<T32_Spline*>(back.get_geometry());
    ASSERT_NE(spline, nullptr);
    // No weights must come back as none, not as a list of ones, or writing the edge again would
    // change the record.
    EXPECT_TRUE(spline->get_weights().empty());
    EXPECT_EQ(spline->get_points().size(), 3u);
    EXPECT_EQ(spline->get_knots().size(), 6u);
    EXPECT_EQ(spline->get_degree(), 2);
}
