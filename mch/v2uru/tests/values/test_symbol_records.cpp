// The symbol record: its deep copies, transformations and taper, its
// script lists and model-file payloads of every kind (with the older record
// versions and damaged payloads), its attributes and the balloon layout.

#include "v2r_fixture.h"

#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_world_2d_rec.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "gdglib/gdg_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The tests build symbol records by hand and send them through copying, transforming, script
// lists, file payloads, attributes, balloon layout and copy events. Two helpers fill the linked
// lists that a weld or a section owns, and several tests share them, so a change to a helper
// reaches all its users. The payload tests also cut and patch bytes at fixed offsets; these depend
// on the order and size of the stored fields and have to follow a change of the file form.
constexpr double degree = M_PI / 180.0;

// Takes radians; a caller that thinks in degrees multiplies by the constant above, so 270 becomes
// about 4.712.
Zor_object* angle_object(double radians)
{
    v2r_register();
    return d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, radians, false, true);
}

Zor_object* prop_object(double value)
{
    v2r_register();
    return d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, value, false, true);
}

// A world whose view scale (paper units a model unit) is s.
Zor_object* scaled_world(double s)
{
    Zor_object* world = dbm_create_object(dbm_get_active_basket(), &n_d2con_world);
    world_2d_rec* w = d2con_world_record_of(world);
    w->scale = s;
    // Called after the scale has been stored straight into the field, so that the update works
    // with the new value.
    w->update();
    return world;
}

// Turns the record into a weld with two points, one text line and one fork text. The three codes
// are different from each other, so a reader that mixed them up would show.
void add_weld(V2uru_symbol_rec& s)
{
    s.kind = symbol_rec::kind_weld;
    s.weld_type = 3;
    s.weld_side = 2;
    s.weld_fork = 1;
    // The first point is built through the record, which then holds it at the head of its list;
    // the second is chained behind the first. The caller must not delete either.
    weld_pts_rec* p = weld_pts_rec::construct_first(s);
    p->point.set(1, 2, 0);
    weld_pts_rec::construct_after(p)->point.set(3, 4, 0);
    // The appender is bound to the record's own list, so the line it returns already belongs to
    // the record and is filled in place.
    v2uru_list_appender<weld_lin_rec> lines(s.weld_lines);
    weld_lin_rec* l = lines.append();
    l->position = weld_lin_rec::lower_line;
    l->texts[0] = "a3";
    l->texts[1] = "V";
    v2uru_list_appender<weld_forkstr_rec> texts(s.weld_fork_texts);
    texts.append()->text = "111";
}

// Builds a doubly linked chain with one entry for each label. The points lie at x = 0, 10, 20 and
// so on with y = 1, and each entry has the label offset (1, 2) and the text offset (3, 4).
void add_section(V2uru_symbol_rec& s, int kind, std::initializer_list<const char*> labels)
{
    s.kind = kind;
    // Entries from an earlier call are freed first, because the head of the list is overwritten
    // below.
    s.free_section_points();
    symbol_point_entry* last = nullptr;
    double x = 0;
    for (const char* label : labels) {
        // The constructor sets the link back to last. The forward link is made next: the first
        // entry becomes the head of the list, a later one the next of its predecessor.
        auto* e = new symbol_point_entry(last);
        (last == nullptr ? s.section_points : last->next) = e;
        e->point.set_point({x, 1.0, 0.0});
        // A null label leaves the entry without a text, which is not the same as an empty one.
        if (label != nullptr)
            e->set_text(label);
        e->label_offset.set(1, 2, 0);
        e->text_offset.set(3, 4, 0);
        x += 10;
        last = e;
    }
}

}  // namespace

TEST(V2uru_symbol_record, CopiesOwnTheirListsAndGiveBackWhatTheTargetHeld)
{
    v2r_register();
    // On the heap, so that it can be destroyed before the copy is examined; a list shared by both
    // would then be gone.
    auto source = std::make_unique<V2uru_symbol_rec>();
    add_weld(*source);
    source->cone_control = std::make_unique<control_rec>();
    source->raw_data = std::make_unique<rawsymbol_data>();
    V2uru_symbol_rec copy;
    // The target starts with section entries and a cone part of its own, which the weld does not
    // have. COPY has to drop them, not just add the weld lists.
    add_section(copy, symbol_rec::kind_section, {"A", "B"});
    copy.cone_post = std::make_unique<posttext_rec>();
    copy.COPY(source.get(), 0);
    EXPECT_NE(copy.weld_points, source->weld_points);
    EXPECT_NE(copy.cone_control.get(), source->cone_control.get());
    EXPECT_EQ(copy.section_points, nullptr) << "the target's entries were given back, not kept or shared";
    EXPECT_EQ(copy.cone_post, nullptr);
    source.reset();
    ASSERT_EQ(copy.weld_point_count(), 2);
    EXPECT_DOUBLE_EQ(copy.weld_points->next->point.y, 4);
    EXPECT_STREQ(copy.weld_lines->texts[1], "V");
    EXPECT_STREQ(copy.weld_fork_texts->text, "111");
    V2uru_symbol_rec again;
    again = copy;
    // Self-assignment: freeing the old lists before copying them would lose the contents that the
    // comparison below expects.
    again = again;
    EXPECT_TRUE(again.operator==(copy));
}

TEST(V2uru_symbol_record, TheContentsCopyOfASectionLeavesTheTargetsPoints)
{
    V2uru_symbol_rec section, target;
    add_section(section, symbol_rec::kind_sectionline, {"A", nullptr});
    target.point1.set(7, 7, 0);
    target.arrow = symbol_rec::arrow_roof;
    // Takes over the kind and the section entries, while point1 and the arrow keep what the target
    // had, unlike the full COPY.
    target.copy_contents(section);
    EXPECT_EQ(target.kind, symbol_rec::kind_sectionline);
    ASSERT_EQ(target.section_point_count(), 2);
    EXPECT_STREQ(target.section_points->get_text(), "A");
    EXPECT_EQ(target.section_points->next->get_text(), nullptr) << "a missing label stays missing";
    // The back link has to lead to the target's first entry, not to the entry in the source that
    // it was copied from.
    EXPECT_EQ(target.section_points->next->prev, target.section_points);
    EXPECT_DOUBLE_EQ(target.point1.x, 7);
    EXPECT_EQ(target.arrow, symbol_rec::arrow_roof);
}

TEST(V2uru_symbol_record, TransformationsFollowTheKind)
{
    // A quarter turn takes (x, y) to (-y, x): point1 goes from (2, 0) to (0, 2), and the first
    // weld point from (1, 2) to (-2, 1).
    const GDGMatrix turn = GDGMatrixRotationZ(M_PI / 2.0);
    V2uru_symbol_rec weld;
    add_weld(weld);
    weld.point1.set(2, 0, 0);
    weld.point5.set(1, 0, 0);
    weld.angle = 0;
    // The record is both source and target, so no value may be needed again after it has been
    // overwritten.
    weld.transform(weld, turn);
    EXPECT_NEAR(weld.point1.x, 0, 1e-12);
    EXPECT_NEAR(weld.point1.y, 2, 1e-12) << "a direction is turned, not moved";
    EXPECT_NEAR(weld.point5.y, 1, 1e-12);
    EXPECT_NEAR(weld.angle, M_PI / 2.0, 1e-12);
    EXPECT_NEAR(weld.weld_points->point.x, -2, 1e-12);

    V2uru_symbol_rec cone;
    cone.kind = symbol_rec::kind_cone;
    cone.point1.set(1, 0, 0);
    cone.point2.set(5, 5, 0);
    cone.point4.set(3, 0, 0);
    // A pure shift separates positions from offsets: point1 moves from 1 to 11, while point2 and
    // point4 keep their values.
    cone.transform(cone, GDGMatrixTranslation({10, 0, 0}));
    EXPECT_DOUBLE_EQ(cone.point1.x, 11);
    EXPECT_DOUBLE_EQ(cone.point2.x, 5) << "the text offset is relative";
    EXPECT_DOUBLE_EQ(cone.point4.x, 3) << "the second line stays";
}

TEST(V2uru_symbol_record, TheTaperFromTwoLines)
{
    v2r_register();
    struct Case {
        GDGVector a, b, g, h;
        const char* text;
        const char* message;
    };
    // In the first case the second line rises from 1 to 11 above the first over a length of 10.
    // Counted on both sides of an axis that is 20 over 10, hence 1:0.5. The second case swaps the
    // ends of the first line; the last two have a second line at a right angle and one in
    // parallel.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 11, 0}, "1:0.5", nullptr},
        {{10, 0, 0}, {0, 0, 0}, {0, 1, 0}, {10, 11, 0}, "1:0.5", nullptr},
        {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {0, 5, 0}, nullptr, "The lines are perpendicular"},
        {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {4, 1, 0}, nullptr, "These lines are parallel"},
    };
    // Zero stands for "not recorded yet": the first good case stores its side here and the next
    // one is compared with it.
    double first_side = 0;
    for (const Case& c : cases) {
        V2uru_symbol_rec s;
        V2r_capture printed;
        // Starts true, so a failing case has to clear it.
        bool ok = true;
        s.set_cone_from_lines(c.a, c.b, nullptr, c.g, c.h, {2, 3, 0}, nullptr, ok);
        EXPECT_EQ(ok, c.message == nullptr);
        EXPECT_DOUBLE_EQ(s.point2.y, 3) << "the text point is kept in every case";
        if (c.message != nullptr) {
            EXPECT_TRUE(printed.has(c.message)) << printed.text;
            // A refused pair of lines gives no taper text, so the checks below are for the good
            // cases.
            continue;
        }
        EXPECT_STREQ(s.text, c.text);
        EXPECT_STREQ(s.text2, c.text);
        if (first_side == 0)
            first_side = s.point3.y;
        EXPECT_DOUBLE_EQ(s.point3.y, first_side) << "either way round the same side";
    }
    V2uru_symbol_rec s;
    bool ok = true;
    // The first line runs from the origin to (-1, -1), a direction of 225 degrees. The angle comes
    // out as 45 degrees, the same line seen the other way round.
    s.set_cone_from_lines({0, 0, 0}, {-1, -1, 0}, nullptr, {0, 1, 0}, {1, 3, 0}, {}, nullptr, ok);
    EXPECT_NEAR(s.angle, M_PI / 4.0, 1e-12);
}

TEST(V2uru_symbol_record, EveryKindsListReadsBackAsItWasWritten)
{
    v2r_register();
    Zor_object* world = v2r_first_world();
    // Gives each kind the same texts, angle and distinct points, then adds what the kind needs. As
    // the points differ, two of them exchanged on the way would be noticed.
    auto fill = [&](V2uru_symbol_rec& s, int kind) {
        s.world = world;
        s.kind = kind;
        s.text = "T1";
        s.text2 = "A@@B";
        // An angle that comes back from degrees unchanged.
        s.angle = M_PI;
        s.point1.set(1, 2, 0);
        s.point2.set(3, 4, 0);
        s.point3.set(5, 6, 0);
        s.point4.set(7, 8, 0);
        switch (kind) {
        case symbol_rec::kind_raw:
            s.raw_data = std::make_unique<rawsymbol_data>();
            s.raw_data->a1 = "Ra 3";
            s.raw_data->c1 = "c";
            s.raw_data->c2 = "c2";
            s.raw_data->direction = 4;
            s.raw_data->rawsymbol = 5;
            break;
        case symbol_rec::kind_section:
        case symbol_rec::kind_sectionline: add_section(s, kind, {"A", "B", "C"}); break;
        case symbol_rec::kind_cone: {
            bool ok = true;
            // This runs after the common values have been set and replaces texts among them: text
            // and text2 become the computed taper. The parts it does not compute are filled in
            // below.
            s.set_cone_from_lines({0, 0, 0}, {10, 0, 0}, nullptr, {0, 1, 0}, {10, 11, 0}, {1, 2, 0}, nullptr, ok);
            s.cone_control = std::make_unique<control_rec>();
            s.cone_control->digits = 3;
            s.cone_post = std::make_unique<posttext_rec>();
            s.cone_post->kind = posttext_rec::pfit;
            s.cone_post->text1 = "H7";
            s.cone_pre = "pre";
            s.cone_text_offset.set(9, 1, 0);
            break;
        }
        case symbol_rec::kind_balloon:
            s.position_text = "12";
            s.identification_text = "X-1";
            s.display.form = V2uru_balloondisp_rec::invis;
            // Replaces the common (5, 6) by the value of point2, so both ends of this balloon
            // coincide.
            s.point3 = s.point2;
            break;
        default: break;
        }
    };
    for (int kind = 0; kind < symbol_rec::kind_count; ++kind) {
        V2uru_symbol_rec s;
        fill(s, kind);
        s.world1 = s.world2 = world;
        const std::string list = v2r_list_of(&s);
        V2uru_symbol_rec back;
        // The reader is given the cell that the writer filled, not the printed text; the text
        // serves for comparison and as the failure message.
        ASSERT_TRUE(v2r_read_list(&back, [&] {
            Kex_symbol_rec c;
            s.WRITE_TO_SYMBOL(&c, nullptr);
            return c;
        }())) << list;
        EXPECT_EQ(v2r_list_of(&back), list);
        // Welds are compared by their lists alone; for the other kinds the whole record has to be
        // equal too.
        if (kind != symbol_rec::kind_weld) {
            EXPECT_TRUE(back.operator==(s)) << kind << " " << list;
        }
    }
}

TEST(V2uru_symbol_record, TheTextsOfAToleranceFrameKeepTheirCells)
{
    v2r_register();
    struct Case {
        const char* text2;
        const char* list_part;
        const char* read_back;
    };
    // "@" separates cells, and a single one at the start is skipped. So "@A" is the one cell A and
    // comes back as "A", while "@@B" has an empty first cell: the first mark is skipped and the
    // second ends the empty cell. "A@" keeps its empty last cell.
    for (const Case& c : {Case{"A@@B", "{\"A\", \"\", \"B\"}", "A@@B"}, Case{"A@", "{\"A\", \"\"}", "A@"},
                          Case{"@A", "{\"A\"}", "A"}, Case{"", "{}", ""}, Case{"@@B", "{\"\", \"B\"}", "@@B"}}) {
        V2uru_symbol_rec s;
        s.world = v2r_first_world();
        s.kind = symbol_rec::kind_formplace;
        s.text2 = c.text2;
        Kex_symbol_rec cell;
        s.WRITE_TO_SYMBOL(&cell, nullptr);
        EXPECT_NE(v2r_text(cell).find(c.list_part), std::string::npos) << v2r_text(cell);
        V2uru_symbol_rec back;
        ASSERT_TRUE(back.READ_FROM_SYMBOL(&cell, nullptr)) << c.text2;
        EXPECT_STREQ(back.text2, c.read_back);
        // Compares the cells instead of the strings, since "@A" and "A" are spelled differently
        // but split alike.
        EXPECT_EQ(v2uru_split_at_marks(back.text2), v2uru_split_at_marks(c.text2));
    }
}

TEST(V2uru_symbol_record, ABalloonsOffsetReadsBackInPaperUnits)
{
    v2r_register();
    V2uru_symbol_rec s;
    s.world = scaled_world(2.0);
    s.kind = symbol_rec::kind_balloon;
    s.display.form = V2uru_balloondisp_rec::invis;
    s.point1.set(10, 10, 0);
    s.point2.set(12, 13, 0);
    Kex_symbol_rec cell;
    // The offset is point2 minus point1, (2, 3) in model units; times the scale of 2 it is written
    // as {4, 6}.
    s.WRITE_TO_SYMBOL(&cell, nullptr);
    EXPECT_NE(v2r_text(cell).find("{4, 6}"), std::string::npos) << v2r_text(cell);
    V2uru_symbol_rec back;
    // The new record was given no world here, so the scale has to come from the world named in the
    // list. Reading divides by it again: 10 + 4/2 = 12 and 10 + 6/2 = 13.
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&cell, nullptr));
    EXPECT_DOUBLE_EQ(back.point2.x, 12);
    EXPECT_DOUBLE_EQ(back.point2.y, 13);
}

TEST(V2uru_symbol_record, ListsThatDoNotMatchAreRefused)
{
    v2r_register();
    Zor_object* w = v2r_first_world();
    auto p = [](double x, double y) { return v2r_list({v2r_real(x), v2r_real(y)}); };
    // In order: an unknown kind, an unknown arrow word, a reference with two points, a reference
    // with a number after its three points, a section entry of just a point and a label, a number
    // as a tolerance cell, and a list without the world in front.
    const Kex_symbol_rec bad[] = {
        v2r_list({v2r_object(w), v2r_string("bubble")}),
        v2r_list({v2r_object(w), v2r_string("comment"), v2r_string("spike"), v2r_real(0), v2r_string("t"), p(0, 0),
                  p(0, 0), p(0, 0), p(0, 0)}),
        v2r_list({v2r_object(w), v2r_string("reference"), v2r_string("t"), p(0, 0), p(0, 0)}),
        v2r_list({v2r_object(w), v2r_string("reference"), v2r_string("t"), p(0, 0), p(0, 0), p(0, 0), v2r_real(1)}),
        v2r_list({v2r_object(w), v2r_string("section"), v2r_string("filled"),
                  v2r_list({v2r_list({p(0, 0), v2r_string("A")})})}),
        v2r_list({v2r_object(w), v2r_string("formplace"), v2r_string("round"), v2r_string("t"),
                  v2r_list({v2r_real(1)}), p(0, 0), p(0, 0), p(0, 0)}),
        v2r_list({v2r_string("weld")}),
    };
    for (const Kex_symbol_rec& list : bad) {
        V2uru_symbol_rec s;
        EXPECT_FALSE(v2r_read_list(&s, list)) << v2r_text(list);
    }
    V2uru_symbol_rec s;
    // The counterpart that is accepted: its entry has a point, a label and one offset.
    ASSERT_TRUE(v2r_read_list(&s, v2r_list({v2r_object(w), v2r_string("sectionline"), v2r_string("dotted"),
                                           v2r_list({v2r_list({p(0, 0), v2r_string("A"), p(1, 1)})})})));
    EXPECT_EQ(s.section_style, symbol_rec::section_dotted);
    EXPECT_EQ(s.section_points->point.world, w) << "the entries take the record's world";
    EXPECT_DOUBLE_EQ(s.section_points->text_offset.x, 0) << "three elements leave the text offset";
}

TEST(V2uru_symbol_record, EveryKindsPayloadReadsBackInBothByteOrders)
{
    v2r_register();
    for (bool lsb : {false, true})
        for (int kind = 0; kind < symbol_rec::kind_count; ++kind) {
            V2uru_symbol_rec s;
            s.kind = kind;
            s.text = "T";
            // Stored behind the variable-length parts, so it comes back wrong if one of them was
            // read with the wrong length.
            s.point6.set(6, 6, 6);
            if (kind == symbol_rec::kind_reference)
                s.arrow = symbol_rec::arrow_roof;
            if (kind == symbol_rec::kind_weld)
                add_weld(s);
            if (kind == symbol_rec::kind_section || kind == symbol_rec::kind_sectionline)
                add_section(s, kind, {"A", ""});
            if (kind == symbol_rec::kind_raw) {
                s.raw_data = std::make_unique<rawsymbol_data>();
                s.raw_data->rawsymbol = 2;
                s.raw_data->f = "f";
            }
            if (kind == symbol_rec::kind_cone) {
                s.cone_control = std::make_unique<control_rec>();
                s.cone_post = std::make_unique<posttext_rec>();
                s.cone_comment = "c";
            }
            const std::string bytes = v2r_write(&s, {lsb});
            V2uru_symbol_rec back;
            ASSERT_TRUE(v2r_read(&back, bytes, {lsb, false, 3})) << kind;
            EXPECT_TRUE(back.operator==(s)) << kind;
            // Writing the record again has to give the same bytes, which also covers stored fields
            // that the comparison might not look at.
            EXPECT_EQ(v2r_write(&back, {lsb}), bytes) << kind;
        }
}

TEST(V2uru_symbol_record, CodesTheFileCannotHoldReadBackAsTheFormSays)
{
    v2r_register();
    V2uru_symbol_rec raw;
    raw.kind = symbol_rec::kind_raw;
    raw.raw_data = std::make_unique<rawsymbol_data>();
    // Set to 4 so that the change shows: the record holds this code, but the file form has no
    // place for it.
    raw.raw_data->rawsymbol = 4;
    V2uru_symbol_rec back;
    ASSERT_TRUE(v2r_read(&back, v2r_write(&raw), {false, false, 3}));
    EXPECT_EQ(back.raw_data->rawsymbol, 0) << "rlinearound is stored as rnormal";

    V2uru_symbol_rec comment;
    comment.arrow = symbol_rec::arrow_roof;
    ASSERT_TRUE(v2r_read(&back, v2r_write(&comment), {false, false, 3}));
    EXPECT_EQ(back.arrow, symbol_rec::arrow_roof);

    V2uru_symbol_rec balloon;
    balloon.kind = symbol_rec::kind_balloon;
    // Given a value before the read on purpose. If the reader took the balloon's arrow byte, this
    // value would be replaced.
    back.arrow = symbol_rec::arrow_triangle;
    ASSERT_TRUE(v2r_read(&back, v2r_write(&balloon), {false, false, 3}));
    EXPECT_EQ(back.arrow, symbol_rec::arrow_triangle) << "a balloon's arrow byte is not read";
}

TEST(V2uru_symbol_record, OlderVersionsAndLongLabelsAreRead)
{
    v2r_register();
    V2uru_symbol_rec s;
    // One entry, so that its text offset lies at a known distance from the end of the payload,
    // whatever the length of the label.
    add_section(s, symbol_rec::kind_section, {nullptr});
    const std::string label(1000, 'L');
    s.section_points->set_text(label.c_str());
    s.point6.set(1, 2, 3);
    const std::string current = v2r_write(&s);
    V2uru_symbol_rec back;
    ASSERT_TRUE(v2r_read(&back, current, {false, false, 3}));
    EXPECT_EQ(back.section_points->get_text(), label) << "a label of any length";
    EXPECT_DOUBLE_EQ(back.point6.z, 3) << "and the rest of the record is read after it";

    // Version 2: no text offsets; the entry keeps (0, 0, 0).
    const std::string v2 = current.substr(0, current.size() - 7 * 24 - 8) + current.substr(current.size() - 7 * 24 - 8 + 24);
    // The 24 bytes taken out begin 176 bytes before the end and are the three 8-byte numbers of
    // the text offset. The record still held (3, 4, 0) from the read before, so the zero shows
    // that the entry was built anew.
    ASSERT_TRUE(v2r_read(&back, v2, {false, false, 2}));
    EXPECT_DOUBLE_EQ(back.section_points->text_offset.x, 0);
    EXPECT_DOUBLE_EQ(back.point6.y, 2);
}

TEST(V2uru_symbol_record, DamagedPayloadsFailWithoutReadingPastTheirEnd)
{
    v2r_register();
    V2uru_symbol_rec weld;
    add_weld(weld);
    const std::string bytes = v2r_write(&weld);
    // Steps of 7 let the cuts fall inside the 4-byte and 8-byte fields as well as between them.
    // Even the empty payload has to be refused.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        V2uru_symbol_rec back;
        EXPECT_FALSE(v2r_read(&back, bytes.substr(0, cut), {false, false, 3})) << cut;
    }
    // The drawable part's 14 bytes and the make-up's 4 + 32 + 2, then the
    // symbol data: kind, arrow, height presence; the weld codes; the count.
    std::string huge = bytes;
    // Comes to 58, the offset of the 32-bit count of weld points; the kind byte lies at 14 + 38 =
    // 52.
    const std::size_t count = 14 + 38 + 3 + 3;
    // The largest signed 32-bit count, far more points than the remaining bytes can hold; the read
    // has to fail.
    huge.replace(count, 4, std::string("\x7f\xff\xff\xff", 4));
    V2uru_symbol_rec back;
    EXPECT_FALSE(v2r_read(&back, huge, {false, false, 3}));
    std::string negative = bytes;
    // As a signed number these bytes are -2, and a negative count is refused too.
    negative.replace(count, 4, std::string("\xff\xff\xff\xfe", 4));
    EXPECT_FALSE(v2r_read(&back, negative, {false, false, 3}));
    std::string strange = bytes;
    strange[14 + 38] = char(200);
    V2uru_symbol_rec unchanged;
    // A kind different from the weld in the payload, so that it can be told apart from one that
    // was read. The result of the read is dropped because only the kind matters here.
    unchanged.kind = symbol_rec::kind_name;
    (void)v2r_read(&unchanged, strange, {false, false, 3});
    EXPECT_EQ(unchanged.kind, symbol_rec::kind_name) << "a kind code above 9 leaves the kind";
}

TEST(V2uru_symbol_record, AttributesTellTheSymbol)
{
    v2r_register();
    const char* type = "V2uru_symbol_rec";
    V2uru_symbol_rec s;
    struct Kind {
        int kind;
        const char* tolsort;
        const char* isort;
    };
    // isort is a number of its own and not the kind code: kind 6 gives 0, and kinds 0 and 1 share
    // 3.
    for (const Kind& k : {Kind{6, "\"cone\"", "0"}, Kind{0, "\"comment\"", "3"}, Kind{1, "\"name\"", "3"},
                          Kind{2, "\"formplace\"", "1"}, Kind{9, "\"sectionline\"", "9"}}) {
        s.kind = k.kind;
        EXPECT_EQ(v2r_get(&s, type, "tolsort"), k.tolsort);
        EXPECT_EQ(v2r_get(&s, type, "isort"), k.isort);
    }
    // The cosine of this angle is 6.12323e-17 in double arithmetic, not zero, and the sine of a
    // quarter turn more is 1.22465e-16. The expected texts contain this rounding, so a formula
    // that is equal on paper may still break them.
    s.angle = M_PI / 2.0;
    EXPECT_EQ(v2r_get(&s, type, "xdl"), "6.12323e-17");
    EXPECT_EQ(v2r_get(&s, type, "ydt"), "1.22465e-16");
    EXPECT_FALSE(v2r_set(&s, type, "th", v2r_string("5")));
    EXPECT_TRUE(v2r_set(&s, type, "th", v2r_real(5)));
    EXPECT_EQ(v2r_get(&s, type, "th"), "-") << "read-only, and no height object";
    EXPECT_FALSE(v2r_settable(type, "symbol_Position"));

    s.kind = symbol_rec::kind_balloon;
    struct Number {
        const char* text;
        const char* value;
    };
    // Blanks around the number are ignored and an exponent is understood. Text that is not a
    // number to its end, or is empty, gives -1.
    for (const Number& n : {Number{"12", "12"}, Number{" 12 \t", "12"}, Number{"12a", "-1"}, Number{"abc", "-1"},
                            Number{"", "-1"}, Number{"1e3", "1000"}}) {
        s.position_text = n.text;
        EXPECT_EQ(v2r_get(&s, type, "symbol_Position_r"), n.value) << n.text;
    }
    s.quantity_text = "4";
    EXPECT_EQ(v2r_get(&s, type, "symbol_Quantity"), "\"4\"");
    // The quantity text is still in the record, but the attribute answers for balloons and gives
    // "-" for a comment.
    s.kind = symbol_rec::kind_comment;
    EXPECT_EQ(v2r_get(&s, type, "symbol_Quantity"), "-");

    s.kind = symbol_rec::kind_formplace;
    s.world = v2r_first_world();
    s.height = v2r_length_object(5.0);
    s.point2.set(10, 10, 0);
    // The height is 5, so the frame is 8 long and reaches 4 to either side of (10, 10): y from 6
    // to 14. A quarter turn puts the same ends at x = 14 and x = 6.
    s.angle = 0;
    EXPECT_EQ(v2r_get(&s, type, "form_frame"), "{{10, 6}, {10, 14}}") << "along y at point2, 1.6 h long";
    s.angle = M_PI / 2.0;
    EXPECT_EQ(v2r_get(&s, type, "form_frame"), "{{14, 10}, {6, 10}}");
}

TEST(V2uru_symbol_record, TheSlantAndWidthFactorOfTheMakeup)
{
    v2r_register();
    V2uru_symbol_rec s;
    EXPECT_EQ(s.width_factor(), 1.0);
    // The tangent at 270 degrees is enormous in double arithmetic, so the slant is held at the
    // limit of 32767.
    s.italic = angle_object(270 * degree);
    EXPECT_EQ(s.italic_slant(), 32767.0);
    // The sign is dropped, so -2 widens by 2. A value as close to zero as the next one counts as
    // no factor and gives 1, the same as having no object.
    s.mode = prop_object(-2);
    EXPECT_EQ(s.width_factor(), 2.0);
    s.mode = prop_object(0.000001);
    EXPECT_EQ(s.width_factor(), 1.0);
}

TEST(V2uru_symbol_record, BalloonsAreLaidOutByTheirForm)
{
    v2r_register();
    V2uru_symbol_rec s;
    s.world = v2r_first_world();
    s.height = v2r_length_object(3.5);
    s.kind = symbol_rec::kind_balloon;
    s.position_text = "1";
    // Not set again between the calls, so it stays true up to the form without a layout, which has
    // to clear it.
    bool ok = true;
    s.display.form = V2uru_balloondisp_rec::bal_circle;
    s.place_balloon({0, 0, 0}, 10, 5, 0, nullptr, ok);
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(s.point2.x, 10);
    EXPECT_TRUE(s.point3 == s.point2) << "a text no wider than 888 makes a round balloon";
    s.position_text = "123456";
    s.place_balloon({0, 0, 0}, -10, 5, 0, nullptr, ok);
    EXPECT_LT(s.point3.x, s.point2.x) << "left of the part point the balloon grows to the left";
    s.display.form = V2uru_balloondisp_rec::box;
    // With id shown the box is 3.6 heights tall, without it 2. Below the part point it grows
    // downwards, -5 - 12.6 = -17.6; above it grows upwards, 5 + 7 = 12.
    s.display.set_id(true);
    s.place_balloon({0, 0, 0}, 10, -5, 0, nullptr, ok);
    EXPECT_DOUBLE_EQ(s.point3.y, -5 - 3.6 * 3.5);
    s.display.set_id(false);
    s.place_balloon({0, 0, 0}, 10, 5, 0, nullptr, ok);
    EXPECT_DOUBLE_EQ(s.point3.y, 5 + 2 * 3.5);
    s.display.form = 7;
    s.place_balloon({0, 0, 0}, 10, 5, 0, nullptr, ok);
    EXPECT_FALSE(ok);
}

TEST(V2uru_symbol_record, EventsCarryTheSymbolIntoItsCopy)
{
    v2r_register();
    V2uru_symbol_rec source;
    source.kind = symbol_rec::kind_comment;
    source.point1.set(1, 1, 0);
    source.point3.set(3, 3, 0);
    Zor_object* target_world = v2r_turned_world(10);
    D2con_copy_request request;
    // The request holds the address of the source, so the source has to live until the event has
    // been handled.
    request.source = &source;
    request.matrix = GDGMatrixTranslation({5, 0, 0});
    request.world = target_world;
    V2uru_symbol_rec copy;
    // Without a node there is no event name to go by, so the call reports the event as not
    // handled.
    EXPECT_FALSE(copy.handle_node_event(nullptr, &request));
    zor_node_rec copy_node;
    copy_node.name = "symbol_copysymbol";
    ASSERT_TRUE(copy.handle_node_event(&copy_node, &request));
    EXPECT_TRUE(request.ok);
    // The shift of 5 in x from the request is applied to the copied points: 1 becomes 6 and 3
    // becomes 8.
    EXPECT_DOUBLE_EQ(copy.point1.x, 6);
    EXPECT_DOUBLE_EQ(copy.point3.x, 8);
    EXPECT_EQ(copy.world, target_world);
    EXPECT_EQ(copy.world1, target_world);
    V2uru_posball_rec other;
    // The return value says that the event was recognised, and ok says whether the copy worked. A
    // source of another record type gives true and false.
    request.source = &other;
    EXPECT_TRUE(copy.handle_node_event(&copy_node, &request));
    EXPECT_FALSE(request.ok);
    zor_node_rec val;
    val.name = "val";
    // This event is accepted with a null request, so its branch must not follow the pointer.
    EXPECT_TRUE(copy.handle_node_event(&val, nullptr));
}

TEST(V2uru_symbol_record, ComparisonsNeverRaiseASevereError)
{
    v2r_register();
    V2uru_symbol_rec a, b;
    // Created before the comparisons, so that the check at the end covers whatever they print, for
    // equal and for different records.
    V2r_capture printed;
    EXPECT_TRUE(a.operator==(b));
    b.text = "other";
    EXPECT_FALSE(a.operator==(b));
    EXPECT_TRUE(printed.text.empty()) << printed.text;
}
