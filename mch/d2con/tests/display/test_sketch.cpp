// Sketching one position without a display: the screen coordinate
// conversion, the order of the elements under the cursor, the reference
// lines and their acquisition, the snapping on lines and circles, and the
// construction a click makes on a small model.

#include "../core/pick_fixture.h"

#include "d2con_display/s_sk1pos.h"
#include "d2con_display/s_sk2pos.h"
#include "d2con_display/s_sketch_controls.h"
#include "d2con_display/s_sketch_icons.h"
#include "d2con_display/s_sketch_pointer.h"
#include "d2con_display/s_sketch_show.h"
#include "d2con_display/s_sketch_viewports.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_sketch.h"
#include "d2con_core/s_settings.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_show_find.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_schema/d2con_nodes_events.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_core/o_prop.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d23bs_core/s_create.h"
#include "runtime/fut.h"
#include "runtime/zor_pick_coord.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_events.h"
#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "dbm/zor_value.h"
#include "dialog/dia_delete.h"
#include "dialog/dia_events.h"
#include "frame/zor_viewport_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(SketchScreenCoordinate, ClampsToTheShortRangeAndRoundsHalfAwayFromZero)
{
    struct Case {
        double value;
        int16_t stored;
        bool in_range;
    };
    const Case cases[] = {
        {-30001.0, -30001, true}, {-30001.4, -30001, false}, {30000.0, 30000, true}, {30000.4, 30000, false},
        {29999.6, 30000, true},   {2.5, 3, true},            {-2.5, -3, true},      {0.49, 0, true},
        {-0.49, 0, true},         {1e9, 30000, false},       {-1e9, -30001, false},
    };
    for (const Case& c : cases) {
        int16_t out = 1234;
        EXPECT_EQ(sketch_to_short_coord(c.value, &out), c.in_range) << c.value;
        EXPECT_EQ(out, c.stored) << c.value;
    }
    int16_t out = 0;
    EXPECT_FALSE(sketch_to_short_coord(std::nan(""), &out));
}

TEST(SketchCursorIcons, TheConstructionStandsAboveTheCursorWithKeepParameterAndTooManyBesideIt)
{
    zor_node_rec* const keep = &n_d2con_d2_multi_purpose_ske_keep;
    zor_node_rec* const too_many = &n_d2con_d2_multi_purpose_ske_max_obj;
    zor_node_rec* const samex = &n_d2con_point_samex;
    zor_node_rec* const dy = &n_d2con_point_samex_deltay;
    struct Case {
        const char* name;
        ske_icon_request request;
        std::vector<std::pair<const zor_node_rec*, std::pair<int, int>>> icons;
    };
    // The cursor at 100, 200; icons 30 wide and 20 high.
    const Case cases[] = {
        {"nothing proposed", {nullptr, dy, true, false, true, true}, {}},
        {"the construction alone", {samex, nullptr, false, false, false, false}, {{samex, {100, 180}}}},
        {"a parameter without keep", {samex, dy, false, false, false, false}, {{samex, {100, 180}}}},
        {"kept", {samex, dy, true, false, true, false}, {{samex, {100, 180}}, {keep, {100, 200}}, {dy, {130, 180}}}},
        {"kept without parameter", {samex, nullptr, true, false, true, false}, {{samex, {100, 180}}, {keep, {100, 200}}}},
        {"shifted", {samex, dy, true, true, true, false}, {{samex, {130, 180}}, {keep, {130, 200}}, {dy, {160, 180}}}},
        {"too many objects", {samex, dy, false, true, false, true}, {{samex, {130, 180}}, {too_many, {70, 200}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ske_placed_icon> placed = ske_cursor_icons(c.request, 100, 200, 30, 20);
        ASSERT_EQ(placed.size(), c.icons.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].node, c.icons[i].first) << i;
            EXPECT_EQ(placed[i].x, c.icons[i].second.first) << i;
            EXPECT_EQ(placed[i].y, c.icons[i].second.second) << i;
        }
    }
}

TEST(SketchKeyState, SkipsOnlyErasingPassesWhileCountsRemain)
{
    ske_key_state k;
    k.skip_count = 1;
    k.skipping = true;
    EXPECT_FALSE(k.skip(true));
    EXPECT_TRUE(k.skip(false));
    EXPECT_EQ(k.skip_count, 0);
    EXPECT_FALSE(k.skip(false));
    EXPECT_FALSE(k.skipping);

    ske_key_state other;
    k.held = true;
    other.held = true;
    k.update(&other);
    EXPECT_FALSE(k.held);
    EXPECT_FALSE(other.held);
    k.held = true;
    k.keep = true;
    other.held = true;
    other.request_any = true;
    k.update(&other);
    EXPECT_TRUE(k.held);
    EXPECT_TRUE(other.held);
}

// The motion calls of a point sketch the popup held, as drawing (D) and
// erasing (E) passes: held (h), skipped (s) or shown (.), and where the
// held position's mark is drawn (M). A drawing pass while held drew
// nothing, so the erasing pass that takes its place later is skipped.
TEST(SketchKeyState, AHeldMotionHoldsTwoCallsMarksThemAndSkipsTheErasesOfWhatItDidNotDraw)
{
    struct Case {
        const char* name;
        bool keep;
        const char* passes;
        const char* kinds;
        const char* marks;
        int end_after = 0;  // the hold ended from outside after that many calls
        int click_after = 0;  // a click taken after that many calls
    };
    const Case cases[] = {
        {"drawn at the new place, then erased at the old", false, "DDEDEDE", "hhs.s..", "MM....."},
        {"erased first", false, "EDED", "hh..", "MM.."},
        {"kept", true, "DEDED", "hhhhh", "MM..."},
        {"ended after one call", false, "DEDE", "hs..", "MM..", 1},
        // The click is taken after the release's own motion calls: the
        // erase of the held drawing call still comes after it.
        {"a click after the hold ended", false, "DDEDEDE", "hhs.s..", "MM.....", 0, 3},
        {"a click after one call", false, "DDEDE", "h.s..", "MM...", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ske_key_state k;
        k.held = true;
        k.keep = c.keep;
        std::string kinds, marks;
        for (int i = 0; c.passes[i] != '\0'; ++i) {
            if (c.end_after != 0 && i == c.end_after) {
                k.keep = false;
                k.update();
            }
            if (c.click_after != 0 && i == c.click_after)
                k.clear_after_click();
            const ske_key_state::motion_pass pass = k.begin_motion(c.passes[i] == 'D', 100 + i, 50 - i);
            kinds += pass == ske_key_state::motion_pass::held ? 'h' : pass == ske_key_state::motion_pass::skipped ? 's' : '.';
            marks += k.hold_mark_due() ? 'M' : '.';
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(k.held_x, 100.0) << "the held position is the first held call's";
        EXPECT_EQ(k.held_y, 50.0);
        EXPECT_FALSE(k.skipping);
    }
}

class SketchModel : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        D2conPickSelectors::SetUp();
        ASSERT_TRUE(pick_fresh_model());
        settings.references_from_all = true;
    }
    void collect()
    {
        pickables.collect(dbm_get_active_basket(), settings, false);
        data.start(radius);
    }
    void move_to(double x, double y)
    {
        data.set_position(x, y);
        data.query_round();
    }
    // Collected; with acquired references only, `objects` are acquired.
    // The lists as collected, points and lines.
    std::pair<std::vector<Zor_object*>, std::vector<Zor_object*>> collect_acquiring(
        bool from_all, std::initializer_list<Zor_object*> objects)
    {
        collect();
        if (!from_all)
            for (Zor_object* o : objects) {
                pickables.acquire_a(o);
                pickables.acquire_b(o);
            }
        return {pickables.list(0), pickables.list(1)};
    }
    // Narrowed to the one point `only` with references from all objects,
    // else the lists as collected.
    void expect_narrowed(bool from_all, Zor_object* only,
                         const std::pair<std::vector<Zor_object*>, std::vector<Zor_object*>>& before)
    {
        if (from_all) {
            EXPECT_EQ(pickables.list(0), std::vector<Zor_object*>{only});
            EXPECT_TRUE(pickables.list(1).empty());
            EXPECT_TRUE(pickables.list(2).empty());
        } else {
            EXPECT_EQ(pickables.list(0), before.first);
            EXPECT_EQ(pickables.list(1), before.second);
        }
    }
    static std::string at(Zor_object* o)
    {
        const D2con_point_rec* p = zor_record_of<D2con_point>(o);
        return p != nullptr ? rounded(p->x, p->y) : "none";
    }
    static zor_node_rec* made_by(Zor_object* o)
    {
        return o != nullptr && o->get_is_created_by() != nullptr ? o->get_is_created_by()->get_node() : nullptr;
    }
    // A point at (1 1) collected, and a line sketch action whose own result
    // is dashed, with that result.
    Zor_action* dashed_line_sketch(D2con_line_rec** own)
    {
        point_at(1, 1);
        collect();
        Zor_action* action = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
        *own = action != nullptr ? zor_record_of<D2con_line>(action->select_result()) : nullptr;
        if (*own != nullptr)
            (*own)->style.set_style(D23bs_styletype_rec::style_dashed);
        return *own != nullptr ? action : nullptr;
    }

    const double radius = 0.5;
    ske_sketch_settings settings;
    ske_view_pickables pickables;
    ske_1pos_client_data data{&pickables};
};

TEST_F(SketchModel, ACollectionStopsOncePastTheMaximumAndListsEachObjectOnce)
{
    for (int i = 0; i < 6; ++i)
        point_at(i, 50);
    Zor_object* line = line_of(0, 60, 10, 60);
    settings.max_objects = 3;
    pickables.collect(dbm_get_active_basket(), settings, false);
    // The count may end one above the maximum; nothing more is taken.
    EXPECT_EQ(pickables.count(), 4);
    EXPECT_FALSE(pickables.append(line, true));

    settings.max_objects = 200;
    pickables.collect(nullptr, settings, false);
    EXPECT_TRUE(pickables.add(line, true));
    EXPECT_TRUE(pickables.add(line, true));
    EXPECT_EQ(pickables.count(), 1);
    EXPECT_EQ(pickables.list(1).size(), 1u);
    // A length is none of the four types.
    EXPECT_FALSE(pickables.add(obj_length(2.0), true));
    // After a reset nothing is acquired, whatever it carried.
    pickables.acquire_a(line);
    pickables.acquire_b(line);
    pickables.reset();
    EXPECT_FALSE(pickables.is_acquired_a(line));
    EXPECT_FALSE(pickables.is_acquired_b(line));
}

TEST_F(SketchModel, InRangeOrderKeepsTheFirstOfNearTiesAndPutsLowerPriorityFirst)
{
    Zor_object* c1 = circle_of(0, 0, 1);
    Zor_object* c2 = circle_of(5, 0, 1);
    Zor_object* c3 = circle_of(9, 0, 1);
    Zor_object* p = point_at(20, 0);
    collect();
    data.add_in_range(c1, 2.0, 1, 0, 0.0, false);
    data.add_in_range(c2, 2.00005, 1, 0, 0.0, false);
    ASSERT_EQ(data.in_range().size(), 2u);
    EXPECT_EQ(data.in_range()[0].object, c1);
    // Nearer by more than the tie goes in front.
    data.add_in_range(c3, 1.9998, 1, 0, 0.0, false);
    EXPECT_EQ(data.in_range()[0].object, c3);
    // A smaller priority comes first whatever its distance.
    data.add_in_range(p, 7.0, 0, 0, 0.0, false);
    EXPECT_EQ(data.in_range()[0].object, p);
    EXPECT_EQ(data.in_range()[3].object, c2);
    // Kept state takes no new candidate.
    data.keys().keep = true;
    data.add_in_range(c2, 0.0, 0, 0, 0.0, false);
    EXPECT_EQ(data.in_range().size(), 4u);
}

TEST_F(SketchModel, AnInRangeRecordCopiesWhole)
{
    ske_1pos_obj_in_range_rec r;
    r.x = 1.5;
    r.distance = 0.25;
    r.priority = 3;
    r.kind = 2;
    r.fraction = 0.875;
    r.snapped = true;
    r.fresh = false;
    const ske_1pos_obj_in_range_rec copy = r;
    EXPECT_EQ(copy.fraction, 0.875);
    EXPECT_TRUE(copy.snapped);
    EXPECT_FALSE(copy.fresh);
    EXPECT_EQ(copy.kind, 2);
}

TEST_F(SketchModel, APointUnderTheCursorComesFirstAndTheLineThroughItCarriesIt)
{
    Zor_object* line = line_of(1, 1, 11, 1);
    collect();
    // Beyond the start the point and the segment are equally near: the
    // point, asked first, stays first.
    move_to(0.97, 1.0);
    ASSERT_GE(data.in_range().size(), 2u);
    EXPECT_TRUE(data.in_range()[0].object->is_of_type(&n_d2con_point));
    EXPECT_EQ(data.in_range()[0].carrier, line);
    EXPECT_EQ(data.in_range()[1].object, line);
}

TEST_F(SketchModel, ALineSnapsToItsEndsQuartersAndMiddleAndTheLastFractionWins)
{
    Zor_object* line = line_of(0, 0, 10, 0);
    // Only the line: its end points do not come first.
    pickables.set_settings(settings);
    pickables.append(line, true);
    data.start(radius);
    struct Case {
        double x;
        bool snapped;
        double fraction;
        const char* where;
    };
    const Case cases[] = {
        {0.1, true, 0.0, "0.000 0.000"},    {5.2, true, 0.5, "5.000 0.000"},  {9.7, true, 1.0, "10.000 0.000"},
        {2.3, true, 0.25, "2.500 0.000"},   {3.3, false, 0.0, "3.300 0.000"},
    };
    for (const Case& c : cases) {
        move_to(c.x, 0.1);
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double x = 0, y = 0;
        ske_proposal proposal;
        ASSERT_TRUE(data.snap_on_object(&e1, &e2, &x, &y, &proposal)) << c.x;
        EXPECT_EQ(e1, line);
        EXPECT_EQ(proposal.action, &n_d2con_point_pointoneleme);
        EXPECT_EQ(proposal.parameter, &n_d2con_point_pointoneleme_by_el_pr);
        EXPECT_EQ(data.in_range()[0].snapped, c.snapped) << c.x;
        if (c.snapped) {
            EXPECT_DOUBLE_EQ(data.in_range()[0].fraction, c.fraction) << c.x;
        }
        EXPECT_EQ(rounded(x, y), c.where) << c.x;
    }
}

TEST_F(SketchModel, AFullCircleOffersEightSnapPointsAnArcOnlyItsEndsAndMiddle)
{
    Zor_object* c = circle_of(0, 0, 4);
    collect();
    // At 45 degrees (fraction 0.125) and halfway to the next (not snapped).
    move_to(4 * std::cos(0.7854), 4 * std::sin(0.7854) + 0.05);
    Zor_object *e1 = nullptr, *e2 = nullptr;
    double x = 0, y = 0;
    ske_proposal proposal;
    ASSERT_TRUE(data.snap_on_object(&e1, &e2, &x, &y, &proposal));
    EXPECT_EQ(e1, c);
    EXPECT_TRUE(data.in_range()[0].snapped);
    EXPECT_DOUBLE_EQ(data.in_range()[0].fraction, 0.125);
    move_to(4 * std::cos(1.178), 4 * std::sin(1.178));
    ASSERT_TRUE(data.snap_on_object(&e1, &e2, &x, &y, &proposal));
    EXPECT_FALSE(data.in_range()[0].snapped);
}

TEST_F(SketchModel, ReferenceLineReplacementTable)
{
    Zor_object* p = point_at(2, 3);
    Zor_object* q = point_at(2.0005, 5);
    Zor_object* r = point_at(1.998, 6);
    collect();
    data.set_position(2.1, 7.0);
    data.offer_reference_point(p, zor_record_of<D2con_point>(p)->world, 2, 3, 0, 0.0, &n_d2con_point);
    EXPECT_EQ(data.reference_a().object, p);
    // 0.0005 farther in x but nearer in y: replaces.
    data.set_position(2.1005 - 0.001, 7.0);
    data.clear_references();
    data.offer_reference_point(p, zor_record_of<D2con_point>(p)->world, 2, 3, 0, 0.0, &n_d2con_point);
    data.offer_reference_point(q, zor_record_of<D2con_point>(q)->world, 2.0005, 5, 0, 0.0, &n_d2con_point);
    EXPECT_EQ(data.reference_a().object, q);
    // 0.002 farther in x although nearer in y: does not.
    data.offer_reference_point(r, zor_record_of<D2con_point>(r)->world, 1.998, 6, 0, 0.0, &n_d2con_point);
    EXPECT_EQ(data.reference_a().object, q);
    EXPECT_FALSE(data.reference_b().valid);
}

TEST_F(SketchModel, OnlyAcquiredObjectsGiveReferenceLinesAndAResetForgetsThem)
{
    settings.references_from_all = false;
    Zor_object* p = point_at(2, 3);
    collect();
    move_to(2.1, 7.0);
    EXPECT_FALSE(data.reference_a().valid);
    // The cursor comes near in a drawing pass: the point is acquired.
    move_to(2.1, 3.1);
    EXPECT_TRUE(pickables.is_acquired_a(p));
    move_to(2.1, 7.0);
    ASSERT_TRUE(data.reference_a().valid);
    EXPECT_EQ(data.reference_a().object, p);
    // An erasing pass asks for the second mark, which it has not got yet.
    data.set_draw_pass(false);
    move_to(2.1, 7.0);
    EXPECT_FALSE(data.reference_a().valid);
    pickables.reset();
    data.set_draw_pass(true);
    move_to(2.1, 7.0);
    EXPECT_FALSE(data.reference_a().valid);
}

TEST_F(SketchModel, ClicksMakeConstructionsThatKeepTheShownRelation)
{
    Zor_object* p = point_at(2, 3);
    Zor_object* q = point_at(6, 8);
    Zor_object* line = line_of(0, -4, 10, -4);
    struct Case {
        double x, y;
        zor_node_rec* action;
        const char* where;
    };
    const Case cases[] = {
        {2.1, 6.0, &n_d2con_point_samex, "2.000 6.000"},
        {4.0, 8.1, &n_d2con_point_samey, "4.000 8.000"},
        {2.1, 7.9, &n_d2con_point_relativex1y2, "2.000 8.000"},
        {2.4, 3.4, &n_d2con_point_relative, "2.400 3.400"},
        {5.05, -3.9, &n_d2con_point_pointoneleme, "5.000 -4.000"},
        {3.3, -3.9, &n_d2con_point_pointoneleme, "3.300 -4.000"},
        {14.0, 14.0, &n_d2con_point_relative, "14.000 14.000"},
    };
    for (const Case& c : cases) {
        collect();
        move_to(c.x, c.y);
        EXPECT_EQ(data.inform().action, c.action) << c.x << " " << c.y;
        bool ok = false;
        Zor_object* made = data.create(ok);
        ASSERT_TRUE(ok) << c.x << " " << c.y;
        EXPECT_EQ(made_by(made), c.action) << c.x << " " << c.y;
        EXPECT_EQ(at(made), c.where) << c.x << " " << c.y;
        EXPECT_TRUE(data.has_result());
        EXPECT_EQ(data.in_range().front().object, made);
        // The next case sees the model as it was.
        data.discard_result();
        made->set_deleted();
    }
    // The same-x point follows its reference.
    collect();
    move_to(2.1, 6.0);
    bool ok = false;
    Zor_object* samex = data.create(ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(samex->get_is_created_by()->select_obj_par(&n_d2con_point_samex_p1), p);
    (void)q;
    (void)line;
}

TEST_F(SketchModel, ACircleGivesReferencesToItsEighthsAndItsCentre)
{
    Zor_object* c = circle_of(20, 20, 4);
    struct Case {
        double x, y;
        zor_node_rec* reference_made_by;
        const char* where;
    };
    // Above the top (fraction 0.25, the nearest in y of the three at
    // x 20) and right of the right end (fraction 0).
    const Case cases[] = {
        {20.1, 30.0, &n_d2con_point_pointoneleme, "20.000 30.000"},
        {30.0, 20.1, &n_d2con_point_pointoneleme, "30.000 20.000"},
    };
    for (const Case& k : cases) {
        collect();
        move_to(k.x, k.y);
        bool ok = false;
        Zor_object* made = data.create(ok);
        ASSERT_TRUE(ok) << k.x << " " << k.y;
        EXPECT_EQ(at(made), k.where);
        Zor_action* action = made->get_is_created_by();
        ASSERT_NE(action, nullptr);
        Zor_object* reference = action->select_obj_par(action->get_node() == &n_d2con_point_samex
                                                           ? &n_d2con_point_samex_p1
                                                           : &n_d2con_point_samey_p1);
        EXPECT_EQ(made_by(reference), k.reference_made_by);
        EXPECT_EQ(reference->get_is_created_by()->select_obj_par(&n_d2con_point_pointoneleme_on_el_ci), c);
        data.discard_result();
        made->set_deleted();
    }
    // Only the circle listed (not its centre's point object): inside it,
    // near the centre, both references go to the centre, and the click
    // makes the centre point to measure from.
    pickables.reset();
    pickables.collect(nullptr, settings, false);
    pickables.append(c, true);
    data.start(radius);
    move_to(20.3, 20.4);
    EXPECT_EQ(data.reference_a().kind, 2);
    EXPECT_TRUE(data.references_identical());
    bool ok = false;
    Zor_object* made = data.create(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(made_by(made), &n_d2con_point_relative);
    Zor_object* centre = made->get_is_created_by()->select_obj_par(&n_d2con_point_relative_p);
    EXPECT_EQ(made_by(centre), &n_d2con_point_centrecircle);
    EXPECT_EQ(at(centre), "20.000 20.000");
    EXPECT_EQ(at(made), "20.300 20.400");
}

TEST_F(SketchModel, AClickOnTheMiddleOfALineStoresTheFractionAndOnAnEndReusesThePoint)
{
    Zor_object* line = line_of(0, 0, 10, 0);
    pickables.set_settings(settings);
    pickables.append(line, true);
    data.start(radius);
    move_to(5.1, 0.1);
    bool ok = false;
    Zor_object* mid = data.create(ok);
    ASSERT_TRUE(ok);
    Zor_action* action = mid->get_is_created_by();
    ASSERT_EQ(action->get_node(), &n_d2con_point_pointoneleme);
    const D23bs_prop_rec* fraction =
        zor_record_of<D23bs_prop>(action->select_obj_par(&n_d2con_point_pointoneleme_by_el_pr));
    ASSERT_NE(fraction, nullptr);
    EXPECT_DOUBLE_EQ(fraction->get_prop(), 0.5);

    data.start(radius);
    move_to(9.8, 0.05);
    Zor_object* end = data.create(ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(end, line->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p2));
}

// Pixels are ten to a view unit in these sketches.
int32_t px(double v) { return static_cast<int32_t>(std::lround(v * 10)); }

// The objects of the type the active model holds, deleted ones left out.
int live(zor_node_rec* type)
{
    int n = 0;
    dbm_get_active_basket()->traverse_by_type(
        type, nullptr, false, false, false, false, [](Zor_object*, void* d) { ++*static_cast<int*>(d); }, &n);
    return n;
}

int live_points() { return live(&n_d2con_point); }

TEST_F(SketchModel, LineSketchesJoinPointsOrRunParallel)
{
    Zor_object* p = point_at(1, 1);
    Zor_object* q = point_at(6, 4);
    Zor_object* line = line_of(0, -5, 10, -5);
    struct Case {
        double x1, y1, x2, y2;
        zor_node_rec* action;
        const char* end;
    };
    const Case cases[] = {
        {1.05, 1.0, 6.0, 4.1, &n_d2con_line_pointpoint, "6.000 4.000"},
        {1.05, 1.0, 8.0, 12.0, &n_d2con_line_pointpoint, "8.000 12.000"},
        {1.05, 1.0, 5.3, -4.9, &n_d2con_line_parallel, "10.000 1.000"},
    };
    for (const Case& c : cases) {
        collect();
        ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(c.x1, c.y1, px(c.x1), px(c.y1)));
        EXPECT_EQ(sketch.first_element(), p);
        sketch.move_to(c.x2, c.y2, px(c.x2), px(c.y2));
        EXPECT_EQ(sketch.proposal().action, c.action) << c.x2 << " " << c.y2;
        bool ok = false;
        Zor_object* made = sketch.click_second(c.x2, c.y2, px(c.x2), px(c.y2), ok);
        ASSERT_TRUE(ok) << c.x2 << " " << c.y2;
        EXPECT_EQ(made_by(made), c.action);
        const D2con_line_rec* l = zor_record_of<D2con_line>(made);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(rounded(l->end_point().x, l->end_point().y), c.end) << c.x2 << " " << c.y2;
        if (c.action == &n_d2con_line_pointpoint) {
            EXPECT_EQ(made->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p1), p);
        }
        made->set_deleted();
    }
    (void)q;
    (void)line;
}

TEST_F(SketchModel, ALineSketchedFromALineToAParallelOneMirrorsIt)
{
    Zor_object* first = line_of(0, 0, 10, 0);
    line_of(0, 5, 10, 5);
    line_of(0, 20, 10, 30);
    collect();
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    // Away from its ends, quarters and middle: the line itself.
    ASSERT_TRUE(sketch.click_first(3.3, 0.1, 33, 1));
    EXPECT_EQ(sketch.first_element(), first);
    // A line at an angle makes no mirror but a chamfer.
    sketch.move_to(6.3, 26.35, 63, 263);
    EXPECT_EQ(sketch.proposal().action, &n_d2con_fase_fase);
    bool ok = false;
    Zor_object* made = sketch.click_second(6.3, 5.1, 63, 51, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(made_by(made), &n_d2con_line_mirrorline);
    const D2con_line_rec* l = zor_record_of<D2con_line>(made);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(rounded(l->start_point().x, l->start_point().y), "0.000 10.000");
}

TEST_F(SketchModel, CircleSketchesFromACentreToAPointOrARadius)
{
    point_at(1, 1);
    point_at(4, 5);
    collect();
    ske_2pos_client_data sketch(&n_d2con_circle_sketch, &pickables, radius);
    ASSERT_TRUE(sketch.click_first(1.0, 1.05, 10, 11));
    bool ok = false;
    Zor_object* by_point = sketch.click_second(4.0, 5.1, 40, 51, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(made_by(by_point), &n_d2con_circle_centrepoint);
    EXPECT_NEAR(zor_record_of<D2con_circle>(by_point)->radius, 5.0, 1e-9);

    collect();
    ske_2pos_client_data again(&n_d2con_circle_sketch, &pickables, radius);
    ASSERT_TRUE(again.click_first(1.0, 1.05, 10, 11));
    Zor_object* by_radius = again.click_second(1.0 + 3.0, 1.0 - 8.0, 40, -70, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(made_by(by_radius), &n_d2con_circle_centerradiu);
    EXPECT_NEAR(zor_record_of<D2con_circle>(by_radius)->radius, std::hypot(3.0, 8.0), 1e-9);
}

TEST_F(SketchModel, ARefusedSecondClickOrAnEscapeLeavesNoHalfMadeConstruction)
{
    point_at(1, 1);
    collect();
    const int before = live_points();
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    // The first position in empty space makes a point for the sketch.
    ASSERT_TRUE(sketch.click_first(7.0, 9.0, 70, 90));
    EXPECT_EQ(live_points(), before + 1);
    bool ok = true;
    EXPECT_EQ(sketch.click_second(7.05, 9.05, 71, 89, ok), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(sketch.position(), 1);
    EXPECT_EQ(live_points(), before);

    ASSERT_TRUE(sketch.click_first(7.0, 9.0, 70, 90));
    EXPECT_EQ(live_points(), before + 1);
    sketch.finish();
    EXPECT_EQ(live_points(), before);
    EXPECT_EQ(sketch.first_element(), nullptr);
}

// Closes the journal at `path` and counts the deletions it holds.
int journalled_deletions(const std::string& path)
{
    dbm_close_protocol();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string journal = text.str();
    int n = 0;
    for (std::size_t at = journal.find("delete ("); at != std::string::npos; at = journal.find("delete (", at + 1))
        ++n;
    return n;
}

// The point the first position made, deleted by the user while the state
// was saved: the restore that gives the second position up deletes it
// not again (the journal holds one deletion).
TEST_F(SketchModel, APointTheFirstPositionMadeAndTheUserDeletedIsNotDeletedAgain)
{
    collect();
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    ASSERT_TRUE(sketch.click_first(7.0, 9.0, 70, 90));
    Zor_object* made = sketch.first_element();
    ASSERT_NE(made, nullptr);
    sketch.save_backup();
    const std::string path = "first_point.journal";
    ASSERT_TRUE(dbm_open_protocol(path.c_str()));
    dia_delete_object(made);
    ASSERT_TRUE(made->deleted_on());
    EXPECT_TRUE(sketch.restore_backup());
    EXPECT_EQ(sketch.position(), 1);
    EXPECT_EQ(journalled_deletions(path), 1);
}

// The first position's point taken by a reference line goes once when the
// sketch ends without result.
TEST_F(SketchModel, TheFirstPositionsReferencedPointIsDeletedOnceAtTheSketchsEnd)
{
    point_at(1, 1);
    collect();
    const std::string path = "referenced_point.journal";
    ASSERT_TRUE(dbm_open_protocol(path.c_str()));
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    ASSERT_TRUE(sketch.click_first(1.02, 7.0, 10, 70));
    Zor_object* made = sketch.first_element();
    ASSERT_EQ(made_by(made), &n_d2con_point_samex);
    sketch.finish();
    EXPECT_TRUE(made->deleted_on());
    EXPECT_EQ(journalled_deletions(path), 1);
}

// A made line by its two ends (in order) or a circle by centre and radius,
// x taken back by the offset of the case's region.
std::string shape(const D2con_line_rec* l, const D2con_cir_rec* c, double ox)
{
    if (l != nullptr) {
        GDGVector a = l->start_point(), b = l->end_point();
        if (b.x < a.x - 1e-9 || (std::fabs(b.x - a.x) <= 1e-9 && b.y < a.y))
            std::swap(a, b);
        return rounded(a.x - ox, a.y) + " | " + rounded(b.x - ox, b.y);
    }
    if (c != nullptr) {
        char r[32];
        std::snprintf(r, sizeof r, "%.3f", c->radius);
        return "c " + rounded(c->center.x - ox, c->center.y) + " r " + r;
    }
    return "none";
}

// The line or circle record of a made object or a preview.
using Shown_records = std::pair<const D2con_line_rec*, const D2con_cir_rec*>;

Shown_records records_of(Zor_object* o)
{
    return {zor_record_of<D2con_line>(o), zor_record_of<D2con_circle>(o)};
}

Shown_records records_of(const ske_2pos_preview_records& preview)
{
    return {preview.kind == ske_2pos_preview_records::a_line ? preview.line.get() : nullptr,
            preview.kind == ske_2pos_preview_records::a_circle ? preview.circle.get() : nullptr};
}

template <class Shown>
std::string shape(const Shown& shown, double ox)
{
    const auto [l, c] = records_of(shown);
    return shape(l, c, ox);
}

std::size_t objects_in_model()
{
    std::size_t n = 0;
    dbm_get_active_basket()->traverse_by_type(
        nullptr, nullptr, false, false, true, true, [](Zor_object*, void* data) { ++*static_cast<std::size_t*>(data); },
        &n);
    return n;
}

// A vector moving by the offset between two points.
void shift_of(double x1, double y1, double x2, double y2)
{
    d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1, point_at(x1, y1),
                           &n_d2con_vector_pointpoint_p2, point_at(x2, y2), false, false, true);
}

TEST_F(SketchModel, TwoPositionsOnLinesAndCirclesMakeTangentsParallelsChamfersFilletsCopiesMirrorsAndArcs)
{
    // Each case in a region of its own, 100 units apart.
    struct Case {
        zor_node_rec* sketch;
        void (*build)(double ox);
        double x1, y1, x2, y2;
        zor_node_rec* action;
        const char* shape;
    };
    auto corner = [](double ox) {
        line_of(ox, 0, ox + 10, 0);
        line_of(ox, 0, ox, 10);
    };
    const Case cases[] = {
        // From a point to a circle: the tangent touching it on the side clicked.
        {&n_d2con_line_sketch, [](double ox) { point_at(ox, 5); circle_of(ox, 0, 2); }, 0, 5, 1.848, 0.765,
         &n_d2con_line_pointtgcircle, "0.000 5.000 | 1.833 0.800"},
        // Between two circles: the tangent over both tops.
        {&n_d2con_line_sketch, [](double ox) { circle_of(ox, 0, 2); circle_of(ox + 10, 0, 2); }, -0.765, 1.848,
         10.765, 1.848, &n_d2con_line_tgcirclecircl, "0.000 2.000 | 10.000 2.000"},
        // From a line to nowhere: its parallel through the second position.
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); }, 3.3, -5.05, 3.3, -2,
         &n_d2con_line_parallellengt, "0.000 -2.000 | 10.000 -2.000"},
        // From a point onto a line at its foot: the perpendicular.
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 1, 1); line_of(ox, -5, ox + 10, -5); }, 1, 1, 1.05,
         -5.05, &n_d2con_line_perpendic, "1.000 -5.000 | 1.000 1.000"},
        // From a line to a line at an angle: a chamfer of equal legs to the
        // second position's foot.
        {&n_d2con_line_sketch, corner, 6.3, 0.05, 0.05, 3.3, &n_d2con_fase_fase, "0.000 3.300 | 3.300 0.000"},
        // From a line to a circle: a line of its direction and length
        // touching the circle in its middle, on the side clicked.
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); circle_of(ox + 30, 0, 2); }, 3.3,
         -5.05, 29.235, 1.848, &n_d2con_line_alfatgcircle, "25.000 2.000 | 35.000 2.000"},
        // A line copied by a vector (from (0, 20) to (5, 25)).
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); shift_of(ox, 20, ox + 5, 25); }, 3.3,
         -5.05, 2.5, 22.5, &n_d2con_line_copyline, "5.000 0.000 | 15.000 0.000"},
        // The fillet of the corner touching the second line at the foot.
        {&n_d2con_circle_sketch, corner, 6.3, 0.05, 0.05, 3.3, &n_d2con_fase_round, "c 3.300 3.300 r 3.300"},
        // A circle copied by a vector.
        {&n_d2con_circle_sketch, [](double ox) { circle_of(ox + 20, 20, 2); shift_of(ox + 30, 0, ox + 35, 10); },
         21.848, 20.765, 32.5, 5, &n_d2con_circle_copycircle, "c 25.000 30.000 r 2.000"},
        // A circle mirrored in a line.
        {&n_d2con_circle_sketch, [](double ox) { circle_of(ox + 20, 20, 2); line_of(ox + 30, 0, ox + 30, 40); },
         21.848, 20.765, 30.05, 13.3, &n_d2con_circle_mirrorcircl, "c 40.000 20.000 r 2.000"},
        // The arc continuing a line from its nearer end to the second position.
        // (Level with nothing that gives a reference line.)
        {&n_d2con_circle_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); }, 8.7, -5.05, 14, -2.8,
         &n_d2con_circle_tangent, "c 10.000 -0.264 r 4.736"},
    };
    double ox = 0;
    for (const Case& c : cases) {
        ox += 100;
        c.build(ox);
        pickables.collect(dbm_get_active_basket(), settings, true);
        data.start(radius);
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        const std::string where = std::string(c.action->name);
        ASSERT_TRUE(sketch.click_first(ox + c.x1, c.y1, px(ox + c.x1), px(c.y1))) << where;
        sketch.move_to(ox + c.x2, c.y2, px(ox + c.x2), px(c.y2));
        EXPECT_EQ(sketch.proposal().action, c.action) << where;
        bool ok = false;
        Zor_object* made = sketch.click_second(ox + c.x2, c.y2, px(ox + c.x2), px(c.y2), ok);
        ASSERT_TRUE(ok) << where;
        EXPECT_EQ(made_by(made), c.action) << where;
        EXPECT_EQ(shape(made, ox), c.shape) << where;

    }
}

namespace {

// A quarter arc about (ox, 0) of radius 4 from angle 0 to a right angle.
void quarter_arc_at(double ox)
{
    GDGArc quarter;
    quarter.set(GDGVector(ox, 0, 0), 4.0, 0.0, 0.0, M_PI / 2.0);
    const D2con_point_rec* any = zor_record_of<D2con_point>(point_at(ox - 50, -50));
    ASSERT_NE(any, nullptr);
    Zor_object* arc = d2con_create_circle_of_arc(quarter, any->world, nullptr, nullptr, nullptr);
    ASSERT_NE(arc, nullptr);
    ASSERT_TRUE(zor_record_of<D2con_circle>(arc)->is_arc());
}

}  // namespace

// Where a construction has a computation of its own, the pointer at the
// second position shows its preview: the shape the click then makes, and
// nothing new in the model before the click.
// An element in a world turned a quarter about (ox + 20, 0): world (u, v)
// lies at (ox + 20 - v, u) on the drawing.
Zor_object* turned_world_at(double ox)
{
    return d2con_create_with_pars(
        &n_d2con_world_rota_scale, nullptr, 0,
        {{&n_d2con_world_rota_scale_p, point_at(ox + 20, 0)},
         {&n_d2con_world_rota_scale_r, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, GDG_PI / 2, false, true)},
         {&n_d2con_world_rota_scale_sx, obj_length(1)},
         {&n_d2con_world_rota_scale_sy, obj_length(1)}},
        false, false, true);
}

Zor_object* point_in(Zor_object* world, double u, double v)
{
    return d2con_create_point_relative(d2con_get_world_origin(world), u, v, false);
}

// A circle of radius 2 round world (u, v) of the turned world.
void circle_in_turned_world(double ox, double u, double v)
{
    d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                           {{&n_d2con_circle_centerradiu_p, point_in(turned_world_at(ox), u, v)},
                            {&n_d2con_circle_centerradiu_r, obj_length(2)}},
                           false, false, true);
}

// The upper half of the circle of radius 2 round world (0, 10) of the
// turned world (the drawing's (ox + 10, 0)).
void arc_in_turned_world(double ox)
{
    Zor_object* w = turned_world_at(ox);
    const D2con_point_rec* centre = zor_record_of<D2con_point>(point_in(w, 0, 10));
    ASSERT_NE(centre, nullptr);
    GDGArc half;
    half.set(centre->get_point(), 2.0, 0.0, 0.0, M_PI);
    Zor_object* arc = d2con_create_circle_of_arc(half, w, nullptr, nullptr, nullptr);
    ASSERT_NE(arc, nullptr);
    ASSERT_TRUE(zor_record_of<D2con_circle>(arc)->is_arc());
}

// A world at (ox + 20, 0) whose y axis is scaled twice its x axis: world
// (u, v) lies at (ox + 20 + u, 2 v) on the drawing.
Zor_object* stretched_world_at(double ox)
{
    return d2con_create_with_pars(
        &n_d2con_world_rota_scale, nullptr, 0,
        {{&n_d2con_world_rota_scale_p, point_at(ox + 20, 0)},
         {&n_d2con_world_rota_scale_r, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true)},
         {&n_d2con_world_rota_scale_sx, obj_length(1)},
         {&n_d2con_world_rota_scale_sy, obj_length(2)}},
        false, false, true);
}

// The drawing's x axis from ox to ox + 10 in the first world, its y axis
// up to 10 in the turned one.
void corner_of_two_worlds(double ox)
{
    Zor_object* w = turned_world_at(ox);
    line_of(ox, 0, ox + 10, 0);
    d2con_create_line_pointpoint(point_in(w, 0, 20), point_in(w, 10, 20), nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(SketchModel, TheSecondPositionPreviewsTheConstructionWithoutMakingAnything)
{
    struct Case {
        zor_node_rec* sketch;
        void (*build)(double ox);
        double x1, y1, x2, y2;
        zor_node_rec* action;
    };
    const Case cases[] = {
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 1, 1); point_at(ox + 6, 4); }, 1.05, 1, 6, 4.1,
         &n_d2con_line_pointpoint},
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 1, 1); }, 1.05, 1, 8, 12, &n_d2con_line_pointpoint},
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 1, 1); line_of(ox, -5, ox + 10, -5); }, 1.05, 1, 5.3,
         -4.9, &n_d2con_line_parallel},
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, 0, ox + 10, 0); line_of(ox, 5, ox + 10, 5); }, 3.3, 0.1,
         6.3, 5.1, &n_d2con_line_mirrorline},
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); }, 3.3, -5.05, 3.3, -2,
         &n_d2con_line_parallellengt},
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); shift_of(ox, 20, ox + 5, 25); }, 3.3,
         -5.05, 2.5, 22.5, &n_d2con_line_copyline},
        // The perpendicular from a point above or below the line, and from
        // a point onto a line running the other way.
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 1, 1); line_of(ox, -5, ox + 10, -5); }, 1, 1, 1.05,
         -5.05, &n_d2con_line_perpendic},
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 2, -9); line_of(ox, -5, ox + 10, -5); }, 2, -9, 2.05,
         -4.95, &n_d2con_line_perpendic},
        {&n_d2con_line_sketch, [](double ox) { point_at(ox + 3, 4); line_of(ox + 10, -5, ox, -5); }, 3, 4, 3.05,
         -5.05, &n_d2con_line_perpendic},
        // From a point to a circle: the tangent touching it on the side
        // of the second position, on either side.
        {&n_d2con_line_sketch, [](double ox) { point_at(ox, 5); circle_of(ox, 0, 2); }, 0, 5, 1.848, 0.765,
         &n_d2con_line_pointtgcircle},
        {&n_d2con_line_sketch, [](double ox) { point_at(ox, 5); circle_of(ox, 0, 2); }, 0, 5, -1.848, 0.765,
         &n_d2con_line_pointtgcircle},
        // From a circle to a point or into empty space: the tangent from
        // there touching the circle on the side first caught.
        {&n_d2con_line_sketch, [](double ox) { circle_of(ox, 0, 2); }, 1.848, -0.765, 3.3, 6.1,
         &n_d2con_line_pointtgcircle},
        {&n_d2con_line_sketch, [](double ox) { circle_of(ox, 0, 2); point_at(ox + 3.3, 6.1); }, -1.848, 0.765, 3.3,
         6.1, &n_d2con_line_pointtgcircle},
        // Between two circles: over their tops, under their bottoms and
        // across between them.
        {&n_d2con_line_sketch, [](double ox) { circle_of(ox, 0, 2); circle_of(ox + 10, 0, 2); }, -0.765, 1.848,
         10.765, 1.848, &n_d2con_line_tgcirclecircl},
        {&n_d2con_line_sketch, [](double ox) { circle_of(ox, 60, 2); circle_of(ox + 10, 60, 3); }, 0.765, 58.152,
         10.5, 57.042, &n_d2con_line_tgcirclecircl},
        {&n_d2con_line_sketch, [](double ox) { circle_of(ox, 0, 2); circle_of(ox + 10, 0, 2); }, 0.8, 1.833,
         9.2, -1.833, &n_d2con_line_tgcirclecircl},
        // A line's direction and length touching a circle in its middle,
        // above or below.
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); circle_of(ox + 30, 0, 2); }, 3.3,
         -5.05, 29.235, 1.848, &n_d2con_line_alfatgcircle},
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); circle_of(ox + 30, 0, 2); }, 3.3,
         -5.05, 30.765, -1.848, &n_d2con_line_alfatgcircle},
        // The chamfer and the fillet of a corner, to the second
        // position's foot.
        {&n_d2con_line_sketch, [](double ox) { line_of(ox, 0, ox + 10, 0); line_of(ox, 0, ox, 10); }, 6.3, 0.05, 0.05,
         3.3, &n_d2con_fase_fase},
        {&n_d2con_circle_sketch, [](double ox) { line_of(ox, 0, ox + 10, 0); line_of(ox, 0, ox, 10); }, 6.3, 0.05,
         0.05, 3.3, &n_d2con_fase_round},
        {&n_d2con_circle_sketch, [](double ox) { line_of(ox, 80, ox + 10, 80); line_of(ox + 5, 70, ox + 5, 90); }, 1.3,
         80.05, 5.05, 83.2, &n_d2con_fase_round},
        // The arc continuing a line from its nearer end, at its end or at
        // its start backwards.
        {&n_d2con_circle_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); }, 8.7, -5.05, 14, -2.8,
         &n_d2con_circle_tangent},
        {&n_d2con_circle_sketch, [](double ox) { line_of(ox, -5, ox + 10, -5); }, 1.3, -5.05, -3, -9,
         &n_d2con_circle_tangent},
        // The arc continuing a quarter arc from its nearer end: from its
        // end on, and backwards from its start.
        {&n_d2con_circle_sketch, [](double ox) { quarter_arc_at(ox); }, 4 * std::cos(1.25), 4 * std::sin(1.25), -5, 1,
         &n_d2con_circle_tangent},
        {&n_d2con_circle_sketch, [](double ox) { quarter_arc_at(ox); }, 4 * std::cos(0.3), 4 * std::sin(0.3), 6.5, -17.7,
         &n_d2con_circle_tangent},
        {&n_d2con_circle_sketch, [](double ox) { point_at(ox + 1, 1); point_at(ox + 4, 5); }, 1, 1.05, 4, 5.1,
         &n_d2con_circle_centrepoint},
        {&n_d2con_circle_sketch, [](double ox) { point_at(ox + 1, 1); }, 1, 1.05, 4, -7, &n_d2con_circle_centerradiu},
        {&n_d2con_circle_sketch, [](double ox) { circle_of(ox + 20, 20, 2); shift_of(ox + 30, 0, ox + 35, 10); },
         21.848, 20.765, 32.5, 5, &n_d2con_circle_copycircle},
        {&n_d2con_circle_sketch, [](double ox) { circle_of(ox + 20, 20, 2); line_of(ox + 30, 0, ox + 30, 40); },
         21.848, 20.765, 30.05, 13.3, &n_d2con_circle_mirrorcircl},
        // The second element in a world turned a quarter (world (u, v) at
        // (ox + 20 - v, u)): the chamfer and the fillet of a corner, a
        // line's direction, taken in its world, touching a circle, and the
        // tangent over two circles.
        {&n_d2con_line_sketch, corner_of_two_worlds, 6.3, 0.05, 0.05, 3.3, &n_d2con_fase_fase},
        {&n_d2con_circle_sketch, corner_of_two_worlds, 6.3, 0.05, 0.05, 3.3, &n_d2con_fase_round},
        {&n_d2con_line_sketch,
         [](double ox) {
             line_of(ox, -5, ox + 10, -5);
             circle_in_turned_world(ox, 0, -10);
         },
         3.3, -5.05, 29.235, 1.848, &n_d2con_line_alfatgcircle},
        {&n_d2con_line_sketch,
         [](double ox) {
             circle_of(ox, 0, 2);
             circle_in_turned_world(ox, 0, 10);
         },
         -0.765, 1.848, 10.765, 1.848, &n_d2con_line_tgcirclecircl},
        // The second circle an arc of the turned world: the tangent
        // touches its whole circle.
        {&n_d2con_line_sketch,
         [](double ox) {
             circle_of(ox, 0, 2);
             arc_in_turned_world(ox);
         },
         -0.765, 1.848, 10.765, 1.848, &n_d2con_line_tgcirclecircl},
    };
    double ox = 0;
    for (const Case& c : cases) {
        ox += 100;
        c.build(ox);
        pickables.collect(dbm_get_active_basket(), settings, true);
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        const std::string where = std::string(c.action->name);
        ASSERT_TRUE(sketch.click_first(ox + c.x1, c.y1, px(ox + c.x1), px(c.y1))) << where;
        sketch.move_to(ox + c.x2, c.y2, px(ox + c.x2), px(c.y2));
        const std::size_t before = objects_in_model();
        EXPECT_EQ(sketch.proposal().action, c.action) << where;
        EXPECT_EQ(objects_in_model(), before) << where;
        const std::string shown = shape(sketch.preview(), ox);
        EXPECT_NE(shown, "none") << where;
        bool ok = false;
        Zor_object* made = sketch.click_second(ox + c.x2, c.y2, px(ox + c.x2), px(c.y2), ok);
        ASSERT_TRUE(ok) << where;
        EXPECT_EQ(made_by(made), c.action) << where;
        EXPECT_EQ(shape(made, ox), shown) << where;
        // An arc runs where the made one does.
        if (const D2con_cir_rec* arc = zor_record_of<D2con_circle>(made)) {
            const GDGVector a = arc->pm(), b = sketch.preview().circle->pm();
            EXPECT_EQ(rounded(a.x, a.y), rounded(b.x, b.y)) << where;
        }
    }
}

namespace {

// A world showing the model 30 to the right on the drawing, and one
// showing it twice as large about (ox + 20, 0).
Zor_object* shifted_world()
{
    const D2con_point_rec* any = zor_record_of<D2con_point>(point_at(-500, -500));
    return d2con_create_with_pars(&n_d2con_world_samey, nullptr, 0,
                                  {{&n_d2con_world_samey_w, any->world},
                                   {&n_d2con_world_samey_pos, obj_length(30)},
                                   {&n_d2con_world_samey_deltax, obj_length(0)}},
                                  false, false, true);
}

Zor_object* scaled_world_at(double ox)
{
    Basic_dreal scale;
    scale.data = 2.0;
    return d2con_create_with_2par(&n_d2con_world_onpoint, nullptr, 0, &n_d2con_world_onpoint_p, point_at(ox + 20, 0),
                                  &n_d2con_world_onpoint_s, &scale, false, false, true);
}

// A point of a world at the model position (x, y).
Zor_object* model_point(Zor_object* world, double x, double y)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? point_in(world, x - w->origin.x, y - w->origin.y) : nullptr;
}

Zor_object* model_line(Zor_object* world, double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(model_point(world, x1, y1), model_point(world, x2, y2), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

Zor_object* model_circle(Zor_object* world, double x, double y, double r)
{
    return d2con_create_with_pars(
        &n_d2con_circle_centerradiu, nullptr, 0,
        {{&n_d2con_circle_centerradiu_p, model_point(world, x, y)}, {&n_d2con_circle_centerradiu_r, obj_length(r)}},
        false, false, true);
}

// Where a model position of a world shows on the drawing.
GDGVector shown_at(Zor_object* world, double x, double y)
{
    double vx = 0, vy = 0;
    EXPECT_TRUE(ske_world_to_view(world, x, y, &vx, &vy));
    return GDGVector(vx, vy, 0);
}

// The two positions of a sketch on the drawing.
struct Positions {
    GDGVector first, second;
};

// The model's x axis from ox to ox + 10 in the first world, its y axis up
// to 10 in the world w; the positions on them where they show.
Positions corner_across(Zor_object* w, double ox)
{
    const D2con_line_rec* l1 = zor_record_of<D2con_line>(line_of(ox, 0, ox + 10, 0));
    model_line(w, ox, 0, ox, 10);
    return Positions{shown_at(l1->world, ox + 6.3, 0.05), shown_at(w, ox + 0.05, 3.3)};
}

// Where an element shows on the drawing: a point itself, a line at the
// fraction f of its length, a circle at the fraction f of its way round, a
// vector in the middle of its arrow.
GDGVector shown_on(Zor_object* element, double f = 0.0)
{
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(element))
        return shown_at(p->world, p->x, p->y);
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        const GDGVector q = l->point_at(f);
        return shown_at(l->world, q.x, q.y);
    }
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        const GDGVector q = c->point_at(f);
        return shown_at(c->world, q.x, q.y);
    }
    if (const D2con_copy_rec* v = zor_record_of<D2con_vector>(element)) {
        const GDGVector a = shown_at(v->world, v->p1.x, v->p1.y);
        const GDGVector b = shown_at(v->world2 != nullptr ? v->world2 : v->world, v->p2.x, v->p2.y);
        return GDGVector((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    }
    ADD_FAILURE() << "no element to show";
    return GDGVector(0, 0, 0);
}

// From a point of the first world at (ox + 1, 1) to one shown twice as
// large, at the model position (x, y).
Positions to_scaled_point(double ox, double x, double y)
{
    Zor_object* to = model_point(scaled_world_at(ox), x, y);
    return Positions{shown_on(point_at(ox + 1, 1)), shown_on(to)};
}

// A vector of a world between two of its model positions.
Zor_object* model_shift(Zor_object* world, double x1, double y1, double x2, double y2)
{
    return d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                  model_point(world, x1, y1), &n_d2con_vector_pointpoint_p2,
                                  model_point(world, x2, y2), false, false, true);
}

// A line or circle as it shows on the drawing: a line's ends (in order),
// a circle's centre, start and end, each through the record's world.
template <class Shown>
std::string on_drawing(const Shown& shown, double ox)
{
    const auto [l, c] = records_of(shown);
    const auto at = [ox](Zor_object* world, const GDGVector& p) {
        const GDGVector v = shown_at(world, p.x, p.y);
        return rounded(v.x - ox, v.y);
    };
    if (l != nullptr) {
        std::string a = at(l->world, l->start_point()), b = at(l->world, l->end_point());
        return a < b ? a + " | " + b : b + " | " + a;
    }
    if (c != nullptr)
        return "c " + at(c->world, c->center) + " s " + at(c->world, c->start_point()) + " e " +
               at(c->world, c->end_point());
    return "none";
}

}  // namespace

// Elements of worlds placed elsewhere or larger on the drawing: the
// constructions take each element's model coordinates, and the preview is
// what the click makes.
TEST_F(SketchModel, APreviewAcrossWorldsPlacedOrScaledApartIsWhatTheClickMakes)
{
    struct Case {
        const char* what;
        zor_node_rec* sketch;
        Positions (*build)(double ox);
        zor_node_rec* action;
    };
    const Case cases[] = {
        {"chamfer, the second line shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) { return corner_across(shifted_world(), ox); },
         &n_d2con_fase_fase},
        {"fillet, the second line shown 30 to the right", &n_d2con_circle_sketch,
         [](double ox) { return corner_across(shifted_world(), ox); },
         &n_d2con_fase_round},
        {"fillet, the second line shown twice as large", &n_d2con_circle_sketch,
         [](double ox) { return corner_across(scaled_world_at(ox), ox); },
         &n_d2con_fase_round},
        {"tangent over two circles, the second shown twice as large", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = scaled_world_at(ox);
             circle_of(ox, 0, 2);
             model_circle(w, ox + 10, 0, 2);
             return Positions{GDGVector(ox - 0.765, 1.848, 0), shown_at(w, ox + 10.765, 1.848)};
         },
         &n_d2con_line_tgcirclecircl},
        {"line direction touching a circle shown twice as large", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = scaled_world_at(ox);
             line_of(ox, -5, ox + 10, -5);
             model_circle(w, ox + 30, 0, 2);
             return Positions{GDGVector(ox + 3.3, -5.05, 0), shown_at(w, ox + 29.235, 1.848)};
         },
         &n_d2con_line_alfatgcircle},
        {"arc continuing a line to a point shown 30 to the right", &n_d2con_circle_sketch,
         [](double ox) {
             Zor_object* w = shifted_world();
             line_of(ox, -5, ox + 10, -5);
             model_point(w, ox + 14, -2.8);
             return Positions{GDGVector(ox + 8.7, -5.05, 0), shown_at(w, ox + 14, -2.8)};
         },
         &n_d2con_circle_tangent},
        {"tangent from a point shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = shifted_world();
             model_point(w, ox, 5);
             circle_of(ox, 0, 2);
             return Positions{shown_at(w, ox, 5), GDGVector(ox + 1.848, 0.765, 0)};
         },
         &n_d2con_line_pointtgcircle},
        {"tangent to a point shown twice as large, from the circle", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = scaled_world_at(ox);
             model_point(w, ox + 3.3, 6.1);
             circle_of(ox, 0, 2);
             return Positions{GDGVector(ox - 1.848, 0.765, 0), shown_at(w, ox + 3.3, 6.1)};
         },
         &n_d2con_line_pointtgcircle},
        {"perpendicular from a point shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = shifted_world();
             model_point(w, ox + 1, 1);
             line_of(ox, -5, ox + 10, -5);
             return Positions{shown_at(w, ox + 1, 1), GDGVector(ox + 1.05, -5.05, 0)};
         },
         &n_d2con_line_perpendic},
        // The previews that are their constructions' own computation.
        {"parallel through a point shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* p = model_point(shifted_world(), ox + 1, 1);
             return Positions{shown_on(p), shown_on(line_of(ox, -5, ox + 10, -5), 0.63)};
         },
         &n_d2con_line_parallel},
        {"parallel to a line shown twice as large", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* l = model_line(scaled_world_at(ox), ox, -5, ox + 10, -5);
             return Positions{shown_on(l, 0.63), shown_on(point_at(ox + 1, 1))};
         },
         &n_d2con_line_parallel},
        {"parallel to a line of the turned world", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = turned_world_at(ox);
             Zor_object* l = d2con_create_line_pointpoint(point_in(w, 0, 20), point_in(w, 10, 20), nullptr, nullptr,
                                                          nullptr, nullptr, nullptr);
             return Positions{shown_on(point_at(ox + 7, 3)), shown_on(l, 0.63)};
         },
         &n_d2con_line_parallel},
        {"line to a point shown twice as large", &n_d2con_line_sketch,
         [](double ox) { return to_scaled_point(ox, ox + 6, 4); }, &n_d2con_line_pointpoint},
        {"line to a point of the turned world", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* p2 = point_in(turned_world_at(ox), 3, 7);
             return Positions{shown_on(point_at(ox + 1, 1)), shown_on(p2)};
         },
         &n_d2con_line_pointpoint},
        // At an empty second position the click makes its point in the
        // world of the point it is placed from, not the first element's:
        // relative to the nearest point, or level with a point.
        {"line from a point shown 30 to the right into empty space beside a point of the first world",
         &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* p1 = model_point(shifted_world(), ox + 1, 41);
             point_at(ox + 36, 44);
             return Positions{shown_on(p1), GDGVector(ox + 38.37, 47.37, 0)};
         },
         &n_d2con_line_pointpoint},
        {"line from a point shown 30 to the right to level with a point shown twice as large", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* p1 = model_point(shifted_world(), ox + 1, 51);
             const GDGVector level = shown_on(model_point(scaled_world_at(ox), ox + 5, 27.5));
             return Positions{shown_on(p1), GDGVector(ox + 38.37, level.y + 0.1, 0)};
         },
         &n_d2con_line_pointpoint},
        {"line from a point to level with a point of the turned world", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* p1 = point_at(ox + 1, 81);
             const GDGVector level = shown_on(point_in(turned_world_at(ox), 85.5, 10));
             return Positions{shown_on(p1), GDGVector(ox + 7.37, level.y + 0.1, 0)};
         },
         &n_d2con_line_pointpoint},
        {"tangent from a circle shown 30 to the right into empty space beside a point of the first world",
         &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* c = model_circle(shifted_world(), ox, 61, 2);
             point_at(ox + 36, 64.5);
             return Positions{shown_on(c, 0.0625), GDGVector(ox + 38.37, 67.37, 0)};
         },
         &n_d2con_line_pointtgcircle},
        {"arc continuing a line shown 30 to the right into empty space beside a point of the first world",
         &n_d2con_circle_sketch,
         [](double ox) {
             Zor_object* l = model_line(shifted_world(), ox, 71, ox + 10, 71);
             point_at(ox + 46, 76.1);
             return Positions{shown_on(l, 0.87), GDGVector(ox + 44.37, 73.57, 0)};
         },
         &n_d2con_circle_tangent},
        {"circle round a centre through a point shown twice as large", &n_d2con_circle_sketch,
         [](double ox) { return to_scaled_point(ox, ox + 4, 5); }, &n_d2con_circle_centrepoint},
        {"circle round a centre shown twice as large to empty space", &n_d2con_circle_sketch,
         [](double ox) {
             Zor_object* m = model_point(scaled_world_at(ox), ox + 1, 1);
             const GDGVector at = shown_on(m);
             return Positions{at, GDGVector(at.x + 5.3, at.y + 6.7, 0)};
         },
         &n_d2con_circle_centerradiu},
        {"line mirrored in a line shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* l = line_of(ox, 0, ox + 10, 0);
             Zor_object* mirror = model_line(shifted_world(), ox, 5, ox + 10, 5);
             return Positions{shown_on(l, 0.37), shown_on(mirror, 0.63)};
         },
         &n_d2con_line_mirrorline},
        {"circle mirrored in a line shown twice as large", &n_d2con_circle_sketch,
         [](double ox) {
             Zor_object* c = circle_of(ox + 20, 20, 2);
             Zor_object* mirror = model_line(scaled_world_at(ox), ox + 30, 0, ox + 30, 40);
             return Positions{shown_on(c, 0.0625), shown_on(mirror, 0.37)};
         },
         &n_d2con_circle_mirrorcircl},
        {"circle mirrored in a line of the turned world", &n_d2con_circle_sketch,
         [](double ox) {
             Zor_object* c = circle_of(ox - 20, 20, 2);
             Zor_object* w = turned_world_at(ox);
             Zor_object* mirror = d2con_create_line_pointpoint(point_in(w, 0, 30), point_in(w, 40, 30), nullptr,
                                                               nullptr, nullptr, nullptr, nullptr);
             return Positions{shown_on(c, 0.0625), shown_on(mirror, 0.37)};
         },
         &n_d2con_circle_mirrorcircl},
        {"line copied by a vector shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* l = line_of(ox, -5, ox + 10, -5);
             Zor_object* v = model_shift(shifted_world(), ox, 20, ox + 5, 25);
             return Positions{shown_on(l, 0.33), shown_on(v)};
         },
         &n_d2con_line_copyline},
        {"line copied by a vector of the turned world", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* l = line_of(ox, -5, ox + 10, -5);
             Zor_object* w = turned_world_at(ox);
             Zor_object* v = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0,
                                                    &n_d2con_vector_pointpoint_p1, point_in(w, 20, 10),
                                                    &n_d2con_vector_pointpoint_p2, point_in(w, 25, 15), false, false,
                                                    true);
             return Positions{shown_on(l, 0.33), shown_on(v)};
         },
         &n_d2con_line_copyline},
        {"circle shown twice as large copied by a vector of the first world", &n_d2con_circle_sketch,
         [](double ox) {
             Zor_object* c = model_circle(scaled_world_at(ox), ox + 20, 20, 2);
             shift_of(ox + 30, 0, ox + 35, 10);
             return Positions{shown_on(c, 0.0625), GDGVector(ox + 32.5, 5, 0)};
         },
         &n_d2con_circle_copycircle},
    };
    double ox = 0;
    for (const Case& c : cases) {
        ox += 100;
        const Positions at = c.build(ox);
        pickables.collect(dbm_get_active_basket(), settings, true);
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        const GDGVector a = at.first, b = at.second;
        ASSERT_TRUE(sketch.click_first(a.x, a.y, px(a.x), px(a.y))) << c.what;
        sketch.move_to(b.x, b.y, px(b.x), px(b.y));
        EXPECT_EQ(sketch.proposal().action, c.action) << c.what;
        const std::string shown = shape(sketch.preview(), ox);
        const std::string shown_on_drawing = on_drawing(sketch.preview(), ox);
        EXPECT_NE(shown, "none") << c.what;
        bool ok = false;
        Zor_object* made = sketch.click_second(b.x, b.y, px(b.x), px(b.y), ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(made_by(made), c.action) << c.what;
        EXPECT_EQ(shape(made, ox), shown) << c.what;
        // And it shows where the made one does.
        EXPECT_EQ(on_drawing(made, ox), shown_on_drawing) << c.what;
        if (const D2con_cir_rec* arc = zor_record_of<D2con_circle>(made)) {
            const GDGVector m = arc->pm(), p = sketch.preview().circle->pm();
            EXPECT_EQ(rounded(m.x, m.y), rounded(p.x, p.y)) << c.what;
        }
    }
}

// A second position kept where nothing lies lets the result point follow
// the pointer: placed from a point of another world than the first
// element's, it lies in that world, and the preview ends where the click
// puts it.
TEST_F(SketchModel, AKeptSecondPositionAcrossWorldsPreviewsWhatTheClickMakes)
{
    struct Case {
        const char* what;
        zor_node_rec* sketch;
        GDGVector (*build)(double ox);  // where the first element is caught
        zor_node_rec* action;
    };
    const Case cases[] = {
        {"line from a point shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) { return shown_on(model_point(shifted_world(), ox + 1, 1)); }, &n_d2con_line_pointpoint},
        {"tangent from a circle shown 30 to the right", &n_d2con_line_sketch,
         [](double ox) { return shown_on(model_circle(shifted_world(), ox, 0, 2), 0.0625); },
         &n_d2con_line_pointtgcircle},
        {"arc continuing a line shown 30 to the right", &n_d2con_circle_sketch,
         [](double ox) { return shown_on(model_line(shifted_world(), ox, -5, ox + 10, -5), 0.87); },
         &n_d2con_circle_tangent},
    };
    double ox = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ox += 100;
        const GDGVector a = c.build(ox);
        // The point the result point is placed from, nearest the pointer.
        point_at(ox + 46, 16.1);
        pickables.collect(dbm_get_active_basket(), settings, true);
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(a.x, a.y, px(a.x), px(a.y)));
        sketch.move_to(ox + 41.3, 12.7, px(ox + 41.3), px(12.7));
        ASSERT_EQ(sketch.proposal().action, c.action);
        sketch.second_record().keys().keep = true;
        sketch.keep_second_position();
        ASSERT_TRUE(sketch.result_point_active());
        sketch.move_to(ox + 44.37, 13.57, px(ox + 44.37), px(13.57));
        EXPECT_EQ(sketch.proposal().action, c.action);
        // The result point's own point shows at the pointer.
        EXPECT_EQ(rounded(shown_on(sketch.result_point_record().temp_point()).x - ox,
                          shown_on(sketch.result_point_record().temp_point()).y),
                  "44.370 13.570");
        const std::string shown = shape(sketch.preview(), ox);
        const std::string shown_on_drawing = on_drawing(sketch.preview(), ox);
        EXPECT_NE(shown, "none");
        bool ok = false;
        Zor_object* made = sketch.click_second(ox + 44.37, 13.57, px(ox + 44.37), px(13.57), ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(made_by(made), c.action);
        EXPECT_EQ(shape(made, ox), shown);
        EXPECT_EQ(on_drawing(made, ox), shown_on_drawing);
    }
}

// A circle sketch started on a full circle continues it where its ends
// meet (its start, at angle 0): a first position up to half-way round from
// there leaves it backwards, one beyond leaves it forwards.
TEST_F(SketchModel, ACircleSketchFromAFullCircleContinuesItWhereItsEndsMeet)
{
    struct Case {
        double x1, y1;
        zor_node_rec* direction;
        const char* shape;
    };
    // The circle of radius 2 round (ox, 0); the arc to (ox + 5.3, -3.7)
    // leaves (ox + 2, 0) upright, its centre on the x axis.
    const Case cases[] = {
        {1.848, 0.765, &n_d2con_tgdir_inverse, "c 5.724 0.000 r 3.724"},
        {0.765, 1.848, &n_d2con_tgdir_inverse, "c 5.724 0.000 r 3.724"},
        {-1.848, -0.765, &n_d2con_tgdir_normal, "c 5.724 0.000 r 3.724"},
        {1.848, -0.765, &n_d2con_tgdir_normal, "c 5.724 0.000 r 3.724"},
    };
    double ox = 0;
    for (const Case& c : cases) {
        ox += 100;
        circle_of(ox, 0, 2);
        pickables.collect(dbm_get_active_basket(), settings, true);
        ske_2pos_client_data sketch(&n_d2con_circle_sketch, &pickables, radius);
        const std::string where = std::to_string(c.x1) + " " + std::to_string(c.y1);
        ASSERT_TRUE(sketch.click_first(ox + c.x1, c.y1, px(ox + c.x1), px(c.y1))) << where;
        sketch.move_to(ox + 5.3, -3.7, px(ox + 5.3), px(-3.7));
        EXPECT_EQ(sketch.proposal().action, &n_d2con_circle_tangent) << where;
        const std::string shown = shape(sketch.preview(), ox);
        const GDGVector shown_middle = sketch.preview().circle->pm();
        bool ok = false;
        Zor_object* made = sketch.click_second(ox + 5.3, -3.7, px(ox + 5.3), px(-3.7), ok);
        ASSERT_TRUE(ok) << where;
        ASSERT_EQ(made_by(made), &n_d2con_circle_tangent) << where;
        EXPECT_EQ(made->get_is_created_by()->select_enum_par(&n_d2con_circle_tangent_tgdir), c.direction) << where;
        EXPECT_EQ(shape(made, ox), c.shape) << where;
        // The preview showed that arc.
        EXPECT_EQ(shown, c.shape) << where;
        EXPECT_EQ(rounded(zor_record_of<D2con_circle>(made)->pm().x, zor_record_of<D2con_circle>(made)->pm().y),
                  rounded(shown_middle.x, shown_middle.y))
            << where;
        // One end of the arc where the circle's ends meet, the other at the
        // second position.
        const D2con_cir_rec* arc = zor_record_of<D2con_circle>(made);
        ASSERT_NE(arc, nullptr);
        const std::string ends = rounded(arc->start_point().x - ox, arc->start_point().y) + " " +
                                 rounded(arc->end_point().x - ox, arc->end_point().y);
        EXPECT_TRUE(ends == "2.000 0.000 5.300 -3.700" || ends == "5.300 -3.700 2.000 0.000") << where << ": " << ends;
    }
}

// An element in a world whose axes are scaled unlike: where the
// construction refuses such a world (the circle a line's direction
// touches, the point a perpendicular starts from, the line a parallel
// runs at a distance from, a chamfer's first line, the points of a
// continuing arc) there
// is no preview and the click gets the construction's message; where it
// takes the world (the tangent over two circles) the preview is what the
// click makes.
TEST_F(SketchModel, AWorldOfUnlikeAxisScalesGivesAPreviewOnlyWhereItsConstructionTakesIt)
{
    struct Case {
        const char* what;
        zor_node_rec* sketch;
        void (*build)(double ox);
        double x1, y1, x2, y2;
        zor_node_rec* action;
        const char* shape;  // none: refused
    };
    const Case cases[] = {
        {"a line's direction touching a circle of that world", &n_d2con_line_sketch,
         [](double ox) {
             line_of(ox, -5, ox + 10, -5);
             d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                    {{&n_d2con_circle_centerradiu_p, point_in(stretched_world_at(ox), 10, 0)},
                                     {&n_d2con_circle_centerradiu_r, obj_length(2)}},
                                    false, false, true);
         },
         3.3, -5.05, 29.235, 1.848, &n_d2con_line_alfatgcircle, nullptr},
        {"a perpendicular from a point of that world", &n_d2con_line_sketch,
         [](double ox) {
             point_in(stretched_world_at(ox), -19, 0.5);
             line_of(ox, -5, ox + 10, -5);
         },
         1, 1, 1.05, -5.05, &n_d2con_line_perpendic, nullptr},
        {"a parallel at a distance from a line of that world", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = stretched_world_at(ox);
             d2con_create_line_pointpoint(point_in(w, -20, -2.5), point_in(w, -10, -2.5), nullptr, nullptr, nullptr,
                                          nullptr, nullptr);
         },
         3.3, -5.05, 3.3, -2, &n_d2con_line_parallellengt, nullptr},
        {"a chamfer from a line of that world", &n_d2con_line_sketch,
         [](double ox) {
             Zor_object* w = stretched_world_at(ox);
             d2con_create_line_pointpoint(point_in(w, -20, 0), point_in(w, -10, 0), nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
             line_of(ox, 0, ox, 10);
         },
         6.3, 0.05, 0.05, 3.3, &n_d2con_fase_fase, nullptr},
        {"an arc continuing a line to a point of that world", &n_d2con_circle_sketch,
         [](double ox) {
             line_of(ox, -5, ox + 10, -5);
             point_in(stretched_world_at(ox), -6, -1.4);
         },
         8.7, -5.05, 14, -2.8, &n_d2con_circle_tangent, nullptr},
        {"the tangent over a circle of that world", &n_d2con_line_sketch,
         [](double ox) {
             circle_of(ox, 0, 2);
             d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                    {{&n_d2con_circle_centerradiu_p, point_in(stretched_world_at(ox), -10, 0)},
                                     {&n_d2con_circle_centerradiu_r, obj_length(2)}},
                                    false, false, true);
         },
         -0.765, 1.848, 10.765, 1.848, &n_d2con_line_tgcirclecircl, "0.000 2.000 | 10.000 2.000"},
    };
    const std::string refusal = "Not allowed because scalingfactors are different on x- and y-axis";
    double ox = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ox += 100;
        c.build(ox);
        pickables.collect(dbm_get_active_basket(), settings, true);
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(ox + c.x1, c.y1, px(ox + c.x1), px(c.y1)));
        sketch.move_to(ox + c.x2, c.y2, px(ox + c.x2), px(c.y2));
        std::string printed = obj_printed([&] { EXPECT_EQ(sketch.proposal().action, c.action); });
        EXPECT_EQ(printed, "") << "the preview is silent";
        EXPECT_EQ(shape(sketch.preview(), ox), c.shape != nullptr ? c.shape : "none");
        bool ok = false;
        Zor_object* made = nullptr;
        printed = obj_printed([&] { made = sketch.click_second(ox + c.x2, c.y2, px(ox + c.x2), px(c.y2), ok); });
        if (c.shape == nullptr) {
            EXPECT_FALSE(ok);
            EXPECT_NE(printed.find(refusal), std::string::npos) << printed;
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(made_by(made), c.action);
            EXPECT_EQ(shape(made, ox), c.shape);
        }
    }
}

TEST_F(SketchModel, OnlyLineAndCircleSketchesHaveTwoPositions)
{
    const std::string printed = obj_printed([&] {
        ske_2pos_client_data sketch(&n_d2con_point_sketch, &pickables, radius);
        EXPECT_FALSE(sketch.usable());
        EXPECT_FALSE(sketch.click_first(1, 1, 10, 10));
    });
    EXPECT_NE(printed.find("sk2pos init: wrong result object"), std::string::npos) << printed;
}

// A point sketch's click redefines the sketch's own point; with no
// replacement it makes a point of its own beside it.
TEST_F(SketchModel, WithNoReplacementAClickMakesANewPointBesideTheSketchsOwn)
{
    point_at(1, 1);
    for (const bool no_replacement : {false, true}) {
        SCOPED_TRACE(no_replacement ? "no replacement" : "replacing");
        Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
        ASSERT_NE(sketch, nullptr);
        Zor_object* own = sketch->select_result();
        ASSERT_NE(own, nullptr);
        collect();
        data.set_result_owner(sketch);
        data.set_no_replacement(no_replacement);
        move_to(1.02, 7.0);
        bool ok = false;
        Zor_object* made = data.create(ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(made_by(made), &n_d2con_point_samex);
        EXPECT_EQ(made == own, !no_replacement);
        EXPECT_EQ(own->get_is_created_by() == sketch, no_replacement);
        // A start clears it.
        data.start(radius);
        EXPECT_FALSE(data.no_replacement());
        data.set_result_owner(nullptr);
        made->set_deleted();
    }
}

// The state saved when the cursor routine is left comes back once, with
// the keys and auxiliary objects of the moment.
TEST_F(SketchModel, ASavedPositionComesBackOnceWithTheKeysAndAuxiliaryObjectsOfTheMoment)
{
    Zor_object* p = point_at(1, 1);
    Zor_object* q = point_at(6, 4);
    collect();
    EXPECT_FALSE(data.restore_backup()) << "nothing was saved";
    move_to(1.1, 1.0);
    ASSERT_FALSE(data.in_range().empty());
    ASSERT_EQ(data.in_range().front().object, p);
    data.save_backup();
    move_to(6.0, 4.1);
    ASSERT_FALSE(data.in_range().empty());
    ASSERT_EQ(data.in_range().front().object, q);
    data.keys().keep = true;
    data.keep_auxiliary(q);

    ASSERT_TRUE(data.restore_backup());
    ASSERT_EQ(data.in_range().size(), 1u);
    EXPECT_EQ(data.in_range().front().object, p);
    EXPECT_DOUBLE_EQ(data.x(), 1.1);
    EXPECT_DOUBLE_EQ(data.y(), 1.0);
    EXPECT_TRUE(data.keys().keep) << "the saved keys came back";
    EXPECT_EQ(data.aux().objects(), std::vector<Zor_object*>{q});
    EXPECT_EQ(data.pickables(), &pickables);
    // Back once: the next leave saves anew; a click forgets what was saved.
    EXPECT_FALSE(data.restore_backup());
    data.save_backup();
    data.forget_backup();
    EXPECT_FALSE(data.restore_backup());
}

TEST_F(SketchModel, ALineSketchsSavedSecondPositionComesBackUntilAClickOrTheSketchsEnd)
{
    Zor_object* p = point_at(1, 1);
    Zor_object* q = point_at(6, 4);
    collect();
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    ASSERT_TRUE(sketch.click_first(1.05, 1.0, px(1.05), px(1.0)));
    sketch.move_to(6.0, 4.1, px(6.0), px(4.1));
    ASSERT_FALSE(sketch.second_record().in_range().empty());
    sketch.save_backup();
    sketch.move_to(8.0, 12.0, px(8.0), px(12.0));
    ASSERT_TRUE(sketch.second_record().in_range().empty());
    sketch.second_record().keys().keep = true;

    ASSERT_TRUE(sketch.restore_backup());
    EXPECT_EQ(sketch.position(), 2);
    EXPECT_EQ(sketch.first_element(), p);
    ASSERT_EQ(sketch.second_record().in_range().size(), 1u);
    EXPECT_EQ(sketch.second_record().in_range().front().object, q);
    EXPECT_TRUE(sketch.second_record().keys().keep);
    EXPECT_EQ(sketch.proposal().action, &n_d2con_line_pointpoint);

    // The click made the line: no position to go back to.
    sketch.save_backup();
    bool ok = false;
    Zor_object* made = sketch.click_second(6.0, 4.1, px(6.0), px(4.1), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(made->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p2), q);
    EXPECT_FALSE(sketch.restore_backup());
    made->set_deleted();

    // Nor after an end without result.
    ske_2pos_client_data again(&n_d2con_line_sketch, &pickables, radius);
    ASSERT_TRUE(again.click_first(1.05, 1.0, px(1.05), px(1.0)));
    again.save_backup();
    again.finish();
    EXPECT_FALSE(again.restore_backup());
    EXPECT_EQ(again.position(), 1);
    EXPECT_EQ(again.first_element(), nullptr);
}

// A keep at the second position of a construction that takes a point
// there lets that point follow the pointer by the rules of one position:
// it makes its own construction, as a plain new point, and the kept
// construction stays.
TEST_F(SketchModel, AKeptSecondPositionThatTakesAPointLetsThePointFollowThePointer)
{
    Zor_object* p = point_at(1, 1);
    Zor_object* q = point_at(6, 4);
    Zor_object* line = line_of(0, -5, 10, -5);
    struct Case {
        const char* name;
        zor_node_rec* sketch;
        double kx, ky;  // where the keep is chosen
        bool follows;
        zor_node_rec* action;   // what the click at (6.02, 20) makes
        zor_node_rec* second;   // the parameter holding the second position's element
        zor_node_rec* point_by; // the construction of that element, when made
    };
    const Case cases[] = {
        {"nothing kept", &n_d2con_line_sketch, 8.0, 12.0, true, &n_d2con_line_pointpoint, &n_d2con_line_pointpoint_p2,
         &n_d2con_point_samex},
        {"a point kept", &n_d2con_line_sketch, 6.0, 4.1, true, &n_d2con_line_pointpoint, &n_d2con_line_pointpoint_p2,
         &n_d2con_point_samex},
        {"a circle's point kept", &n_d2con_circle_sketch, 6.0, 4.1, true, &n_d2con_circle_centrepoint,
         &n_d2con_circle_centrepoint_p, &n_d2con_point_samex},
        {"a line kept", &n_d2con_line_sketch, 5.3, -4.9, false, &n_d2con_line_parallel, &n_d2con_line_parallel_l,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        collect();
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(1.05, 1.0, px(1.05), px(1.0)));
        sketch.move_to(c.kx, c.ky, px(c.kx), px(c.ky));
        sketch.keep_second_position();
        EXPECT_FALSE(sketch.result_point_active()) << "nothing is kept yet";
        sketch.second_record().keys().keep = true;
        sketch.keep_second_position();
        ASSERT_EQ(sketch.result_point_active(), c.follows);
        EXPECT_EQ(sketch.result_point_record().no_replacement(), c.follows);
        // Level with q, far from anything: the point takes q's x.
        sketch.move_to(6.02, 20.0, px(6.02), px(20.0));
        sketch.proposal();
        EXPECT_EQ(sketch.result_point_proposal().action, c.follows ? &n_d2con_point_samex : nullptr);
        // The preview ends where that point will be.
        const ske_2pos_preview_records& preview = sketch.preview();
        if (c.follows && c.sketch == &n_d2con_line_sketch) {
            ASSERT_EQ(preview.kind, ske_2pos_preview_records::a_line);
            EXPECT_EQ(rounded(preview.line->end_point().x, preview.line->end_point().y), "6.000 20.000");
        } else if (c.follows) {
            ASSERT_EQ(preview.kind, ske_2pos_preview_records::a_circle);
            EXPECT_NEAR(preview.circle->radius, std::hypot(5.0, 19.0), 1e-9);
        }
        bool ok = false;
        Zor_object* made = sketch.click_second(6.02, 20.0, px(6.02), px(20.0), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(made_by(made), c.action);
        Zor_object* second = made->get_is_created_by()->select_obj_par(c.second);
        if (c.point_by != nullptr) {
            EXPECT_EQ(made_by(second), c.point_by);
            EXPECT_EQ(second->get_is_created_by()->select_obj_par(&n_d2con_point_samex_p1), q);
            EXPECT_EQ(at(second), "6.000 20.000");
            second->set_deleted();
        } else {
            EXPECT_EQ(second, line);
        }
        EXPECT_FALSE(sketch.result_point_active()) << "the click ends it";
        made->set_deleted();
    }

    // The sketch's end ends it too.
    collect();
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    ASSERT_TRUE(sketch.click_first(1.05, 1.0, px(1.05), px(1.0)));
    sketch.move_to(8.0, 12.0, px(8.0), px(12.0));
    sketch.second_record().keys().keep = true;
    sketch.keep_second_position();
    ASSERT_TRUE(sketch.result_point_active());
    sketch.finish();
    EXPECT_FALSE(sketch.result_point_active());
    EXPECT_FALSE(sketch.result_point_record().no_replacement());
    (void)p;
}

// The result point of a kept second position that takes a point (a line
// through two points, a tangent from a point to the circle caught first,
// an arc continuing the line caught first): a temporary point of its own
// stands where its click makes the point and carries the preview there,
// the second position offers only the kept construction, and a second
// keep holds the point's own references while the pointer moves on.
TEST_F(SketchModel, AResultPointHasItsOwnPointKeepAndOnlyTheKeptConstruction)
{
    struct Case {
        const char* name;
        zor_node_rec* sketch;
        Zor_object* (*build)(double ox);  // the first element
        double x1, y1;
        zor_node_rec* action;
        zor_node_rec* point_par;  // the construction's parameter holding the new point
    };
    const Case cases[] = {
        {"a line from a point", &n_d2con_line_sketch, [](double ox) { return point_at(ox + 1, 1); }, 1.05, 1.0,
         &n_d2con_line_pointpoint, &n_d2con_line_pointpoint_p2},
        {"a tangent from a point to the circle", &n_d2con_line_sketch,
         [](double ox) { return circle_of(ox, 0, 2); }, 1.848, -0.765, &n_d2con_line_pointtgcircle,
         &n_d2con_line_pointtgcircle_p},
        {"an arc continuing the line", &n_d2con_circle_sketch,
         [](double ox) { return line_of(ox, -5, ox + 10, -5); }, 8.7, -5.05, &n_d2con_circle_tangent,
         &n_d2con_circle_tangent_p2},
    };
    double ox = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ox += 100;
        Zor_object* first = c.build(ox);
        // Whose x the result point takes.
        Zor_object* q = point_at(ox + 6, 4);
        collect();
        const int before = live_points();
        ske_2pos_client_data sketch(c.sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(ox + c.x1, c.y1, px(ox + c.x1), px(c.y1)));
        EXPECT_EQ(sketch.first_element(), first);
        // Kept where nothing lies.
        sketch.move_to(ox + 8.8, 12.3, px(ox + 8.8), px(12.3));
        ASSERT_EQ(sketch.proposal().action, c.action);
        sketch.second_record().keys().keep = true;
        sketch.keep_second_position();
        ASSERT_TRUE(sketch.result_point_active());
        EXPECT_EQ(sketch.kept_proposal().action, c.action);
        EXPECT_EQ(sketch.second_record().allowed(), std::vector<zor_node_rec*>{c.action});
        sketch.second_record().allow_proposal(&n_d2con_line_parallel);
        EXPECT_EQ(sketch.second_record().allowed(), std::vector<zor_node_rec*>{c.action}) << "the list is fixed";

        // The point of its own: temporary, not in the model, where the
        // click makes its point, and the preview ends there.
        Zor_object* temp = sketch.result_point_record().temp_point();
        ASSERT_NE(temp, nullptr);
        EXPECT_TRUE(temp->deleted_on());
        EXPECT_TRUE(temp->get_flag(flag_temporary));
        EXPECT_EQ(live_points(), before);
        sketch.move_to(ox + 6.02, 20.0, px(ox + 6.02), px(20.0));
        EXPECT_EQ(sketch.proposal().action, c.action);
        EXPECT_EQ(sketch.result_point_proposal().action, &n_d2con_point_samex);
        const D2con_point_rec* shown = zor_record_of<D2con_point>(temp);
        EXPECT_EQ(rounded(shown->x - ox, shown->y), "6.000 20.000");
        const std::string previewed = shape(sketch.preview(), ox);
        EXPECT_NE(previewed, "none");

        // Kept again: the point keeps q's x wherever the pointer goes.
        sketch.keep_second_position();
        EXPECT_TRUE(sketch.result_point_active());
        EXPECT_TRUE(sketch.result_point_record().keys().keep);
        sketch.move_to(ox + 9.3, 25.7, px(ox + 9.3), px(25.7));
        EXPECT_EQ(sketch.proposal().action, c.action);
        EXPECT_EQ(sketch.result_point_proposal().action, &n_d2con_point_samex);
        EXPECT_EQ(rounded(shown->x - ox, shown->y), "6.000 25.700");
        const std::string moved = shape(sketch.preview(), ox);
        EXPECT_NE(moved, previewed);

        bool ok = false;
        Zor_object* made = sketch.click_second(ox + 9.3, 25.7, px(ox + 9.3), px(25.7), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(made_by(made), c.action);
        EXPECT_EQ(shape(made, ox), moved);
        Zor_object* point = made->get_is_created_by()->select_obj_par(c.point_par);
        ASSERT_NE(point, nullptr);
        EXPECT_NE(point, temp);
        EXPECT_EQ(made_by(point), &n_d2con_point_samex);
        EXPECT_EQ(point->get_is_created_by()->select_obj_par(&n_d2con_point_samex_p1), q);
        EXPECT_EQ(rounded(zor_record_of<D2con_point>(point)->x - ox, zor_record_of<D2con_point>(point)->y),
                  "6.000 25.700");
        // The click ends the result point and frees its point.
        EXPECT_FALSE(sketch.result_point_active());
        EXPECT_EQ(sketch.result_point_record().temp_point(), nullptr);
        made->set_deleted();
        point->set_deleted();
    }
    // The sketch's end frees the point too.
    Zor_object* p = point_at(1001, 1);
    collect();
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    ASSERT_TRUE(sketch.click_first(1001.05, 1.0, px(1001.05), px(1.0)));
    ASSERT_NE(sketch.result_point_record().temp_point(), nullptr);
    sketch.finish();
    EXPECT_EQ(sketch.result_point_record().temp_point(), nullptr);
    (void)p;
}

// The result point kept again with references from all objects: only the
// objects of its reference lines and those in range stay pickable, and the
// click still makes the kept construction with them; without references
// from all objects the lists stay as collected.
TEST_F(SketchModel, TheResultPointsSecondKeepLeavesOnlyItsReferencesAndObjectsInRangePickable)
{
    for (const bool from_all : {true, false}) {
        SCOPED_TRACE(from_all ? "references from all objects" : "acquired references only");
        const double ox = from_all ? 3000 : 4000;
        settings.references_from_all = from_all;
        Zor_object* first = point_at(ox + 1, 1);
        Zor_object* q = point_at(ox + 6, 4);
        Zor_object* far = point_at(ox + 40, 40);
        Zor_object* line = line_of(ox + 30, -10, ox + 30, 10);
        const auto before = collect_acquiring(from_all, {first, q, far, line});
        ASSERT_GT(before.first.size(), 3u);
        ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(ox + 1.05, 1.0, px(ox + 1.05), px(1.0)));
        sketch.move_to(ox + 8.8, 12.3, px(ox + 8.8), px(12.3));
        ASSERT_EQ(sketch.proposal().action, &n_d2con_line_pointpoint);
        sketch.second_record().keys().keep = true;
        sketch.keep_second_position();
        ASSERT_TRUE(sketch.result_point_active());
        sketch.move_to(ox + 6.02, 20.0, px(ox + 6.02), px(20.0));
        sketch.proposal();
        ASSERT_TRUE(sketch.result_point_record().reference_a().valid);
        ASSERT_EQ(sketch.result_point_record().reference_a().object, q);
        sketch.keep_second_position();
        ASSERT_TRUE(sketch.result_point_record().keys().keep);
        expect_narrowed(from_all, q, before);
        sketch.move_to(ox + 9.3, 25.7, px(ox + 9.3), px(25.7));
        EXPECT_EQ(sketch.proposal().action, &n_d2con_line_pointpoint);
        bool ok = false;
        Zor_object* made = sketch.click_second(ox + 9.3, 25.7, px(ox + 9.3), px(25.7), ok);
        ASSERT_TRUE(ok);
        Zor_object* point = made->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p2);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(made_by(point), &n_d2con_point_samex);
        EXPECT_EQ(point->get_is_created_by()->select_obj_par(&n_d2con_point_samex_p1), q);
    }
}

// A circle sketch from a point kept in empty space makes no point follow
// the pointer; with references from all objects only the second position's
// references stay pickable, else the lists stay as collected.
TEST_F(SketchModel, ASecondPositionKeptInEmptySpaceWithoutAPointLeavesOnlyItsReferencesPickable)
{
    for (const bool from_all : {true, false}) {
        SCOPED_TRACE(from_all ? "references from all objects" : "acquired references only");
        const double ox = from_all ? 5000 : 6000;
        settings.references_from_all = from_all;
        Zor_object* first = point_at(ox, 5);
        Zor_object* q = point_at(ox + 26, 4);
        Zor_object* far = point_at(ox + 60, 60);
        Zor_object* line = line_of(ox + 40, -10, ox + 40, 10);
        const auto before = collect_acquiring(from_all, {first, q, far, line});
        ASSERT_GT(before.first.size(), 2u);
        ske_2pos_client_data sketch(&n_d2con_circle_sketch, &pickables, radius);
        ASSERT_TRUE(sketch.click_first(ox + 0.05, 5.0, px(ox + 0.05), px(5.0)));
        sketch.move_to(ox + 26.02, 30.0, px(ox + 26.02), px(30.0));
        const ske_proposal proposed = sketch.proposal();
        ASSERT_NE(proposed.action, nullptr);
        ASSERT_TRUE(sketch.second_record().in_range().empty());
        ASSERT_TRUE(sketch.second_record().reference_a().valid);
        ASSERT_EQ(sketch.second_record().reference_a().object, q);
        sketch.second_record().keys().keep = true;
        sketch.keep_second_position();
        ASSERT_FALSE(sketch.result_point_active());
        expect_narrowed(from_all, q, before);
        sketch.move_to(ox + 30.0, 40.0, px(ox + 30.0), px(40.0));
        EXPECT_EQ(sketch.proposal().action, proposed.action);
        sketch.finish();
    }
}

// The sketch actions clicked in a 2D viewport (without a display): the
// click's pixel position goes through the viewport into the model.
class SketchClicks : public SketchModel {
protected:
    void SetUp() override
    {
        SketchModel::SetUp();
        // As the engine installs them.
        d2con_install_sketch_controls();
        // The viewport shows the model being worked on.
        basic_display_install();
        vp.show(view_of(dbm_get_active_basket()));
        ASSERT_TRUE(dwi_active_model_in_viewport(&vp));
        // The window's size, as a shown viewport has it.
        vp.Zor_window::calculate_size_and_position();
    }
    void TearDown() override
    {
        glob_pointer_viewport = nullptr;
        glob_popup_win = nullptr;
        SketchModel::TearDown();
    }
    zor_viewport_coord pixel_of(double x, double y)
    {
        zor_viewport_coord c;
        vp.world_to_viewport(x, y, 0.0, &c.x, &c.y);
        c.viewport = &vp;
        return c;
    }
    zor_boolean click(Zor_action* action, zor_node_rec* par, double x, double y)
    {
        zor_viewport_coord c = pixel_of(x, y);
        zor_boolean ok = false;
        EXPECT_TRUE(d2con_draft_par_dispatch(action->find_par(par), action, &c, &c, nullptr, &ok));
        return ok;
    }
    // The motion routine and its data that the position hands the viewport.
    std::pair<zor_fref_cursor_routine, void*> motion_of(Zor_action* sketch, zor_node_rec* position,
                                                        Zor_viewport_window* in = nullptr)
    {
        zor_fref_cursor_routine move = nullptr, drag = nullptr;
        void *move_data = nullptr, *drag_data = nullptr;
        ske_sketch_position_cursor(sketch->find_par(position), true, sketch, nullptr, in != nullptr ? in : &vp,
                                   nullptr, &move, &drag, &move_data, &drag_data, true, nullptr);
        return {move, move_data};
    }
    // A point sketch and the motion routine its position hands the
    // viewport; with references from all objects when `from_all` (`was`
    // takes the properties in force before).
    struct Point_sketch {
        Zor_action* action;
        zor_fref_cursor_routine move;
        void* move_data;
    };
    Point_sketch point_sketch(bool from_all, D2con_sketch_props_rec& was)
    {
        if (from_all)
            references_from_all_objects(was);
        Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
        const auto [move, move_data] = motion_of(sketch, &n_d2con_point_sketch_pos);
        return {sketch, move, move_data};
    }
    // The pointer at model position (x, y) through the motion routine, and
    // the first icon request the motion left at the cursor (an empty one
    // when none).
    ske_icon_request move_showing(Zor_action* sketch, zor_fref_cursor_routine move, void* move_data, double x,
                                  double y)
    {
        const zor_viewport_coord at = pixel_of(x, y);
        move(nullptr, 0, nullptr, at.x, at.y, move_data);
        const std::vector<ske_icon_request> icons = ske_sketch_cursor_icon_requests(sketch);
        return icons.empty() ? ske_icon_request{} : icons.front();
    }
    // The pointer near point p at (x, y), then at (x, up), and the click
    // there: the point made, which takes p's x.
    Zor_object* click_taking_x(Zor_action* sketch, zor_fref_cursor_routine move, void* move_data, Zor_object* p,
                               double x, double y, double up)
    {
        const zor_viewport_coord near = pixel_of(x, y);
        const zor_viewport_coord above = pixel_of(x, up);
        move(nullptr, 0, nullptr, near.x, near.y, move_data);
        move(nullptr, 0, nullptr, above.x, above.y, move_data);
        EXPECT_TRUE(click(sketch, &n_d2con_point_sketch_pos, x, up));
        Zor_object* made = ske_sketch_last_result(sketch);
        EXPECT_EQ(made_by(made), &n_d2con_point_samex);
        if (made != nullptr && made_by(made) == &n_d2con_point_samex) {
            EXPECT_EQ(made->get_is_created_by()->select_obj_par(&n_d2con_point_samex_p1), p);
        }
        return made;
    }
    // The sketch properties switched to references from all objects, with
    // at most `most` objects collected; `was` takes those in force before.
    static void references_from_all_objects(D2con_sketch_props_rec& was, int32_t most = -1)
    {
        const D2con_sketch_props_rec& now = d2con_sketch_props();
        D2con_sketch_props_rec from_all;
        for (D2con_sketch_props_rec* r : {&was, &from_all}) {
            r->option1 = now.option1;
            r->option2 = now.option2;
            r->option3 = now.option3;
            r->option4 = now.option4;
            r->number = now.number;
        }
        from_all.option3 = 1;
        if (most >= 0)
            from_all.number = most;
        d2con_set_sketch_props(from_all);
    }
    // The select event the sketch posted for the dialog: where it clicks.
    // None (a failure) when no select waits.
    static const Basic_selection_rec* posted_select()
    {
        if (!dia_has_event()) {
            ADD_FAILURE() << "no event waits";
            return nullptr;
        }
        const Zor_event* clicked = dia_get_next_event();
        EXPECT_EQ(clicked->get_node(), &n_basic_select_event);
        const auto* pick = dynamic_cast<const Basic_selection_rec*>(clicked->get_value());
        EXPECT_NE(pick, nullptr);
        return pick;
    }
    // The cursor routine's end, as when the pointer leaves the viewport or
    // the viewport's popup takes it.
    void leave(Zor_action* sketch, zor_node_rec* position, void* move_data, Zor_viewport_window* from = nullptr)
    {
        zor_fref_cursor_routine move = nullptr, drag = nullptr;
        void* drag_data = move_data;
        ske_sketch_position_cursor(sketch->find_par(position), true, sketch, nullptr, from != nullptr ? from : &vp,
                                   nullptr, &move, &drag, &move_data, &drag_data, false, nullptr);
    }
    // The same with the pointer gone over the viewport `over` (none: over
    // no viewport) at window position x, y, or into the popup of the
    // sketch's viewport.
    enum class Gone { over, popup };
    void leave_to(Zor_action* sketch, zor_node_rec* position, void* move_data, Zor_viewport_window* over, int x,
                  int y, Gone how = Gone::over, Zor_viewport_window* from = nullptr)
    {
        glob_pointer_viewport = over;
        glob_pointer_x = x;
        glob_pointer_y = y;
        glob_popup_win = how == Gone::popup ? &vp : nullptr;
        leave(sketch, position, move_data, from);
        glob_pointer_viewport = nullptr;
        glob_popup_win = nullptr;
    }
    // A 2D viewport without a window that shows a view of a model.
    class Shown_viewport : public D2con_d2_viewport {
    public:
        Shown_viewport()
            : D2con_d2_viewport(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300)
        {
        }
        void show(Basic_view* view) { corresponding_view = view; }
    };
    // A view of the model of `basket`.
    static Basic_view* view_of(Zor_basket_rec* basket)
    {
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        if (view != nullptr)
            basic_view_link_make(view).user = basket->get_owner();
        return view;
    }
    Shown_viewport vp;
};

TEST_F(SketchClicks, APointSketchClickMakesThePointOnTheLineOrAnOffsetFromTheOrigin)
{
    // Ten pixels are a few units at the viewport's first zoom.
    EXPECT_LT(std::fabs(vp.viewport_to_world_length_x(10.0)), 50.0);
    Zor_object* line = line_of(0, 0, 1000, 0);
    Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    ASSERT_NE(sketch, nullptr);
    ASSERT_TRUE(click(sketch, &n_d2con_point_sketch_pos, 500.2, 0.1));
    Zor_object* mid = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(mid), &n_d2con_point_pointoneleme);
    EXPECT_EQ(mid->get_is_created_by()->select_obj_par(&n_d2con_point_pointoneleme_on_el_li), line);
    EXPECT_EQ(at(mid), "500.000 0.000");

    ASSERT_TRUE(click(sketch, &n_d2con_point_sketch_pos, 3000.0, 4000.0));
    Zor_object* free = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(free), &n_d2con_point_relative);
    EXPECT_EQ(at(free), "3000.000 4000.000");
    ske_sketch_end(sketch);
}

// With the 3D link on, the click's viewport decides which points are
// shown: a point of the 2D viewport's shown world is the reference of an
// offset however far the click lies from it.
TEST_F(SketchClicks, ALinkedClickInEmptySpaceMeasuresFromTheNearestPointTheViewportShows)
{
    d2con_3d_link_on() = true;
    Zor_object* shown = point_at(100, 100);
    D2con_sketch_props_rec was;
    Zor_action* sketch = point_sketch(true, was).action;
    ASSERT_NE(sketch, nullptr);
    const bool clicked = click(sketch, &n_d2con_point_sketch_pos, 3000.0, 4000.0);
    d2con_3d_link_on() = false;
    d2con_set_sketch_props(was);
    ASSERT_TRUE(clicked);
    Zor_object* free = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(free), &n_d2con_point_relative);
    EXPECT_EQ(free->get_is_created_by()->select_obj_par(&n_d2con_point_relative_p), shown);
    EXPECT_EQ(at(free), "3000.000 4000.000");
    ske_sketch_end(sketch);
}

// Which viewports a sketch starts in, with the 3D link off and on: a 3D
// viewport only with the link, a viewport the viewport table has no entry
// for (an eleventh) only without it.
TEST_F(SketchClicks, ASketchStartsInA2DViewportAndWithThe3DLinkInACurrent3DOne)
{
    class Three_d_viewport : public Zor_viewport_window {
    public:
        Three_d_viewport()
            : Zor_viewport_window(nullptr, "d3", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false,
                                  300)
        {
        }
        zor_boolean is_a(const char* name) const override
        {
            return std::string(name) == "D3bg_d3bg_3d_viewport" || Zor_viewport_window::is_a(name);
        }
    };
    Three_d_viewport three_d;
    const auto listed = [](const Zor_viewport_window* v) {
        return std::find(std::begin(glob_viewport_arr), std::end(glob_viewport_arr), v) != std::end(glob_viewport_arr);
    };
    // A viewport the table no longer lists (its entry given back for the
    // test's run).
    Shown_viewport obsolete;
    Zor_viewport_window** entry = std::find(std::begin(glob_viewport_arr), std::end(glob_viewport_arr), &obsolete);
    ASSERT_NE(entry, std::end(glob_viewport_arr));
    *entry = nullptr;
    ASSERT_FALSE(listed(&obsolete));
    struct Case {
        const char* what;
        const Zor_viewport_window* viewport;
        bool link;
        bool is_3d, current, sketch;
    };
    const Case cases[] = {
        {"none", nullptr, false, false, true, false},
        {"2D", &vp, false, false, true, true},
        {"3D", &three_d, false, false, true, false},
        {"2D without entry", &obsolete, false, false, true, true},
        {"none, linked", nullptr, true, false, false, false},
        {"2D, linked", &vp, true, false, true, true},
        {"3D, linked", &three_d, true, true, true, true},
        {"2D without entry, linked", &obsolete, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d2con_3d_link_on() = c.link;
        EXPECT_EQ(sketch_is_3d_viewport(c.viewport), c.is_3d);
        EXPECT_EQ(sketch_viewport_is_current(c.viewport), c.current);
        EXPECT_EQ(sketch_is_sketch_viewport(c.viewport), c.sketch);
    }
    // The obsolete viewport is told while diagnostic output is on.
    const zor_boolean diagnostic = fut_diagnostic_output;
    for (const bool on : {false, true}) {
        fut_diagnostic_output = on;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(sketch_viewport_is_current(&obsolete));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), on ? ".... INTERNAL ERROR: obsolete vp ...." : "");
    }
    fut_diagnostic_output = diagnostic;
    d2con_3d_link_on() = false;
    // A linked sketch takes no click in the viewport without entry.
    d2con_3d_link_on() = true;
    point_at(100, 100);
    obsolete.Zor_window::calculate_size_and_position();
    obsolete.show(view_of(dbm_get_active_basket()));
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    zor_viewport_coord at;
    obsolete.world_to_viewport(100.0, 100.0, 0.0, &at.x, &at.y);
    at.viewport = &obsolete;
    zor_boolean ok = true;
    EXPECT_TRUE(d2con_draft_par_dispatch(sketch->find_par(&n_d2con_line_sketch_pos1), sketch, &at, &at, nullptr, &ok));
    EXPECT_FALSE(ok);
    d2con_3d_link_on() = false;
    EXPECT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    ske_sketch_end(sketch);
    *entry = &obsolete;
}

// A viewport that shows another model than the one worked on: the sketch
// gives it no motion routine and its clicks make nothing (the objects
// under them are the active model's, not the ones shown there).
TEST_F(SketchClicks, AViewportShowingAnotherModelGetsNoSketch)
{
    Zor_basket_rec* worked_on = dbm_get_active_basket();
    Zor_object* model = dbm_new_model("other", "", true, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(dbm_get_active_basket(), worked_on);
    Shown_viewport other;
    other.Zor_window::calculate_size_and_position();
    other.show(view_of(model->get_user_rec()));
    ASSERT_FALSE(dwi_active_model_in_viewport(&other));
    line_of(0, 0, 1000, 0);
    point_at(100, 100);
    const auto click_in = [](Zor_viewport_window* in, Zor_action* action, zor_node_rec* par, double x, double y) {
        zor_viewport_coord c;
        in->world_to_viewport(x, y, 0.0, &c.x, &c.y);
        c.viewport = in;
        zor_boolean ok = false;
        EXPECT_TRUE(d2con_draft_par_dispatch(action->find_par(par), action, &c, &c, nullptr, &ok));
        return ok;
    };
    struct Case {
        zor_node_rec* sketch;
        zor_node_rec* position;
        double x, y;
    };
    const Case cases[] = {
        {&n_d2con_point_sketch, &n_d2con_point_sketch_pos, 500.2, 0.1},
        {&n_d2con_line_sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0},
        {&n_d2con_circle_sketch, &n_d2con_circle_sketch_pos1, 300.2, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sketch->name);
        Zor_action* sketch = d23bs_create_action(c.sketch, nullptr, 0, false, true);
        ASSERT_NE(sketch, nullptr);
        EXPECT_EQ(motion_of(sketch, c.position, &other).first, nullptr);
        const std::size_t before = objects_in_model();
        EXPECT_FALSE(click_in(&other, sketch, c.position, c.x, c.y));
        EXPECT_EQ(ske_sketch_last_result(sketch), nullptr);
        EXPECT_EQ(objects_in_model(), before);
        // The viewport of the model worked on sketches.
        EXPECT_NE(motion_of(sketch, c.position).first, nullptr);
        EXPECT_TRUE(click_in(&vp, sketch, c.position, c.x, c.y));
        ske_sketch_end(sketch);
    }
}

TEST_F(SketchClicks, ALineSketchJoinsTheTwoClickedPointsAndAClickOnTheFirstIsRefused)
{
    Zor_object* p = point_at(100, 100);
    Zor_object* q = point_at(600, 400);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    EXPECT_FALSE(click(sketch, &n_d2con_line_sketch_pos2, 100.0, 100.0));
    EXPECT_EQ(ske_sketch_last_result(sketch), nullptr);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 600.0, 400.0));
    Zor_object* line = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(line), &n_d2con_line_pointpoint);
    EXPECT_EQ(line->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p1), p);
    EXPECT_EQ(line->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p2), q);
    // A first position in empty space, then the first position again: the
    // point made for the abandoned one goes.
    const int before = live_points();
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 2000.0, 2500.0));
    EXPECT_EQ(live_points(), before + 1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    EXPECT_EQ(live_points(), before);
    ske_sketch_end(sketch);
}

TEST_F(SketchClicks, EndingASketchAtItsSecondPositionLeavesNothingBehind)
{
    point_at(100, 100);
    Zor_action* sketch = d23bs_create_action(&n_d2con_circle_sketch, nullptr, 0, false, true);
    const int before = live_points();
    ASSERT_TRUE(click(sketch, &n_d2con_circle_sketch_pos1, 2000.0, 2500.0));
    EXPECT_EQ(live_points(), before + 1);
    ske_sketch_end(sketch);
    EXPECT_EQ(live_points(), before);
}

TEST_F(SketchClicks, ThePointerPassingNearAPointLetsTheClickTakeItsX)
{
    Zor_object* p = point_at(200, 300);
    Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    const auto [move, move_data] = motion_of(sketch, &n_d2con_point_sketch_pos);
    ASSERT_NE(move, nullptr);
    // Without the pointer having come near, the point gives no reference.
    zor_viewport_coord away = pixel_of(200.5, 700.0);
    move(nullptr, 0, nullptr, away.x, away.y, move_data);
    ASSERT_TRUE(click(sketch, &n_d2con_point_sketch_pos, 200.5, 700.0));
    EXPECT_EQ(made_by(ske_sketch_last_result(sketch)), &n_d2con_point_relative);
    ske_sketch_last_result(sketch)->set_deleted();
    // Near it once, then up: the click takes its x.
    Zor_object* made = click_taking_x(sketch, move, move_data, p, 200.5, 300.5, 700.0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(at(made), "200.000 700.000");
    ske_sketch_end(sketch);
}


// The popup's sketch entries post their events; the dialog hands them to
// the sketch it runs and keeps any other event.
TEST_F(SketchClicks, ThePopupsResetTakesASecondPositionBackWithoutItsPointAndOtherEventsStay)
{
    point_at(100, 100);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    const auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_NE(move, nullptr);
    const int before = live_points();
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 2000.0, 2500.0));
    ASSERT_EQ(live_points(), before + 1);
    const zor_viewport_coord there = pixel_of(600.0, 400.0);
    move(nullptr, 0, nullptr, there.x, there.y, move_data);
    auto offer = [](Zor_action* action, zor_node_rec* node) {
        const std::unique_ptr<Zor_event> event(dbm_new_event(node));
        return ske_sketch_take_event(action, event.get());
    };

    // Edit asks for the construction only at the second position, which
    // is clicked where the pointer is.
    EXPECT_TRUE(offer(sketch, &n_d2con_ske_edit_action));
    EXPECT_TRUE(ske_sketch_edit_requested(sketch));
    const Basic_selection_rec* pick = posted_select();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->press.viewport, there.viewport);
    EXPECT_DOUBLE_EQ(pick->press.x, there.x);
    EXPECT_DOUBLE_EQ(pick->press.y, there.y);
    EXPECT_DOUBLE_EQ(pick->release.y, there.y);
    dia_accept_event();
    // Keep holds what is in range; a select event is the dialog's, and
    // another action gets nothing.
    EXPECT_TRUE(offer(sketch, &n_d2con_ske_keep_action));
    EXPECT_TRUE(ske_sketch_kept(sketch));
    EXPECT_FALSE(offer(sketch, &n_basic_select_event));
    EXPECT_FALSE(offer(nullptr, &n_d2con_ske_reset));
    EXPECT_TRUE(ske_sketch_kept(sketch));
    EXPECT_FALSE(dia_has_event());

    // Reset: the point the first position made goes, nothing is kept and
    // the second position is no longer sought.
    EXPECT_TRUE(offer(sketch, &n_d2con_ske_reset));
    EXPECT_EQ(live_points(), before);
    EXPECT_FALSE(ske_sketch_kept(sketch));
    EXPECT_FALSE(ske_sketch_edit_requested(sketch));
    EXPECT_FALSE(click(sketch, &n_d2con_line_sketch_pos2, 600.0, 400.0));
    EXPECT_EQ(ske_sketch_last_result(sketch), nullptr);
    dia_accept_event();

    // At the first position edit is no request; the sketch goes on.
    EXPECT_TRUE(offer(sketch, &n_d2con_ske_edit_action));
    EXPECT_FALSE(ske_sketch_edit_requested(sketch));
    EXPECT_FALSE(ske_sketch_request(sketch, &n_basic_select_event));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 600.0, 400.0));
    EXPECT_EQ(made_by(ske_sketch_last_result(sketch)), &n_d2con_line_pointpoint);
    ske_sketch_end(sketch);
}

// The popup takes the pointer out of the viewport: its request applies to
// what the user saw there, whatever motions came after; with the state
// kept, coming back goes on from it.
TEST_F(SketchClicks, ThePopupsRequestsApplyToTheStateTheViewportWasLeftIn)
{
    Zor_object* p = point_at(100, 100);
    Zor_object* l = line_of(0, 400, 1000, 400);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
    ASSERT_NE(move, nullptr);
    const zor_viewport_coord there = pixel_of(600.0, 400.0);
    const zor_viewport_coord elsewhere = pixel_of(1500.0, 1800.0);
    auto offer = [&](zor_node_rec* node) {
        const std::unique_ptr<Zor_event> event(dbm_new_event(node));
        return ske_sketch_take_event(sketch, event.get());
    };

    // Keep chosen after a motion elsewhere keeps the line l, which the
    // pointer was at when the popup opened: the click far from it makes
    // the parallel to l through p.
    move(nullptr, 0, nullptr, there.x, there.y, move_data);
    leave(sketch, &n_d2con_line_sketch_pos2, move_data);
    move(nullptr, 0, nullptr, elsewhere.x, elsewhere.y, move_data);
    ASSERT_TRUE(offer(&n_d2con_ske_keep_action));
    EXPECT_TRUE(ske_sketch_kept(sketch));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 1500.0, 1800.0));
    Zor_object* line = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(line), &n_d2con_line_parallel);
    EXPECT_EQ(line->get_is_created_by()->select_obj_par(&n_d2con_line_parallel_p), p);
    EXPECT_EQ(line->get_is_created_by()->select_obj_par(&n_d2con_line_parallel_l), l);

    // The next line from p, kept at l.
    leave(sketch, &n_d2con_line_sketch_pos2, move_data);
    std::tie(move, move_data) = motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    std::tie(move, move_data) = motion_of(sketch, &n_d2con_line_sketch_pos2);
    move(nullptr, 0, nullptr, there.x, there.y, move_data);
    ASSERT_TRUE(offer(&n_d2con_ske_keep_action));
    ASSERT_TRUE(ske_sketch_kept(sketch));
    // Kept, out and back in after a motion elsewhere: edit clicks where
    // the pointer was when it left.
    leave(sketch, &n_d2con_line_sketch_pos2, move_data);
    move(nullptr, 0, nullptr, elsewhere.x, elsewhere.y, move_data);
    std::tie(move, move_data) = motion_of(sketch, &n_d2con_line_sketch_pos2);
    EXPECT_TRUE(ske_sketch_kept(sketch));
    ASSERT_TRUE(offer(&n_d2con_ske_edit_action));
    EXPECT_TRUE(ske_sketch_kept(sketch)) << "the request took the saved keys";
    const Basic_selection_rec* pick = posted_select();
    ASSERT_NE(pick, nullptr);
    EXPECT_DOUBLE_EQ(pick->press.x, there.x);
    EXPECT_DOUBLE_EQ(pick->press.y, there.y);
    dia_accept_event();
    ske_sketch_end(sketch);
}

// Leaving every viewport's inner area after moving in one gives the second
// position up, with the point the first click made, and the dialog asks
// for the first again; the popup of the sketch's viewport holds the state,
// and so does the pointer in another viewport's inner area or still over
// the sketch's window (the event loop takes the cursor off there too).
TEST_F(SketchClicks, LeavingEveryViewportsInnerAreaGivesUpTheSecondPositionButThePopupHoldsIt)
{
    Shown_viewport other;
    other.show(view_of(dbm_get_active_basket()));
    other.Zor_window::calculate_size_and_position();
    // Inside the sketch's inner area.
    const zor_viewport_coord inside = pixel_of(60.0, 60.0);
    ASSERT_TRUE(ske_in_inner_area(&vp, inside.x, inside.y));
    EXPECT_TRUE(ske_in_inner_area(&vp, 10, 290));
    EXPECT_FALSE(ske_in_inner_area(&vp, 9, 150));
    EXPECT_FALSE(ske_in_inner_area(&vp, 200, 291));

    struct Case {
        const char* where;
        Zor_viewport_window* over;
        int x, y;
        Gone how;
        bool given_up;
    };
    const Case cases[] = {
        {"another viewport's inner area", &other, 200, 150, Gone::over, false},
        {"the popup of the sketch's viewport", nullptr, 0, 0, Gone::popup, false},
        {"the sketch's own window, near its edge", &vp, 3, 3, Gone::over, false},
        {"another viewport's border", &other, 5, 150, Gone::over, true},
        {"no viewport", nullptr, 0, 0, Gone::over, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const double far_x = 2000.0 + 500.0 * round++;
        Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
        motion_of(sketch, &n_d2con_line_sketch_pos1);
        const int before = live_points();
        ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, far_x, 2500.0));
        ASSERT_EQ(live_points(), before + 1);
        auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
        move(nullptr, 0, nullptr, inside.x, inside.y, move_data);
        leave_to(sketch, &n_d2con_line_sketch_pos2, move_data, c.over, c.x, c.y, c.how);
        if (c.given_up) {
            EXPECT_EQ(live_points(), before);
            EXPECT_FALSE(click(sketch, &n_d2con_line_sketch_pos2, far_x, 3000.0));
        } else {
            EXPECT_EQ(live_points(), before + 1);
            motion_of(sketch, &n_d2con_line_sketch_pos2);
            ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, far_x, 3000.0));
            EXPECT_EQ(made_by(ske_sketch_last_result(sketch)), &n_d2con_line_pointpoint);
        }
        ske_sketch_end(sketch);
    }

    // Back from the popup the hold is over, in the sketch's viewport or in
    // another one (where the sketch goes on): leaving to no viewport then
    // gives the position up.
    for (Zor_viewport_window* back : {static_cast<Zor_viewport_window*>(&vp), static_cast<Zor_viewport_window*>(&other)}) {
        SCOPED_TRACE(back == &vp ? "back in the sketch's viewport" : "in another viewport");
        Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
        motion_of(sketch, &n_d2con_line_sketch_pos1);
        const int before = live_points();
        ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 5000.0, 2500.0));
        auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
        move(nullptr, 0, nullptr, inside.x, inside.y, move_data);
        leave_to(sketch, &n_d2con_line_sketch_pos2, move_data, nullptr, 0, 0, Gone::popup);
        std::tie(move, move_data) = motion_of(sketch, &n_d2con_line_sketch_pos2, back);
        ASSERT_NE(move, nullptr);
        move(nullptr, 0, nullptr, inside.x, inside.y, move_data);
        EXPECT_EQ(live_points(), before + 1);
        leave_to(sketch, &n_d2con_line_sketch_pos2, move_data, nullptr, 0, 0, Gone::over, back);
        EXPECT_EQ(live_points(), before) << "still held from the popup";
        EXPECT_FALSE(click(sketch, &n_d2con_line_sketch_pos2, 5000.0, 3000.0));
        ske_sketch_end(sketch);
    }
}

// The point a point sketch's click made is the user's: leaving every
// viewport afterwards gives up only what was proposed since.
TEST_F(SketchClicks, APointAClickMadeStaysWhenThePointerLeavesEveryViewport)
{
    Zor_object* p = point_at(20, 30);
    Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    const auto [move, move_data] = motion_of(sketch, &n_d2con_point_sketch_pos);
    const zor_viewport_coord above = pixel_of(20.2, 70.0);
    ASSERT_TRUE(ske_in_inner_area(&vp, above.x, above.y));
    Zor_object* made = click_taking_x(sketch, move, move_data, p, 20.2, 30.2, 70.0);
    ASSERT_NE(made, nullptr);
    move(nullptr, 0, nullptr, above.x, above.y, move_data);
    leave_to(sketch, &n_d2con_point_sketch_pos, move_data, nullptr, 0, 0);
    EXPECT_FALSE(made->deleted_on());
    EXPECT_FALSE(p->deleted_on());
    ske_sketch_end(sketch);
}

// The popup opened over a point sketch holds it: back in the viewport the
// first two motions keep the position they came in at and the proposal
// as it was, the third goes on from the pointer. A request from the popup
// ends the hold at once, and so does a click.
TEST_F(SketchClicks, APointSketchHeldByThePopupKeepsItsProposalForTwoMotionsOrUntilARequestOrAClick)
{
    point_at(20, 30);
    const zor_viewport_coord near = pixel_of(20.2, 30.2), above = pixel_of(20.2, 70.0);
    const zor_viewport_coord far = pixel_of(150.0, 140.0), farther = pixel_of(160.0, 150.0);
    enum class End { motions, keep, click };
    for (const End end : {End::motions, End::keep, End::click}) {
        SCOPED_TRACE(end == End::motions ? "three motions" : end == End::keep ? "a keep" : "a click");
        Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
        auto proposed = [&] {
            const std::vector<ske_icon_request> icons = ske_sketch_cursor_icon_requests(sketch);
            return icons.empty() ? nullptr : icons.front().action;
        };
        auto [move, move_data] = motion_of(sketch, &n_d2con_point_sketch_pos);
        move(nullptr, 0, nullptr, near.x, near.y, move_data);
        move(nullptr, 0, nullptr, above.x, above.y, move_data);
        ASSERT_EQ(proposed(), &n_d2con_point_samex);
        leave_to(sketch, &n_d2con_point_sketch_pos, move_data, nullptr, 0, 0, Gone::popup);
        const ske_key_state* keys = ske_sketch_key_state(sketch);
        ASSERT_NE(keys, nullptr);
        ASSERT_TRUE(keys->held);
        if (end == End::keep) {
            const std::unique_ptr<Zor_event> keep(dbm_new_event(&n_d2con_ske_keep_action));
            ASSERT_TRUE(ske_sketch_take_event(sketch, keep.get()));
            EXPECT_FALSE(keys->held) << "a keep asked for in the popup holds the sketch for good";
            EXPECT_TRUE(keys->keep);
            ske_sketch_end(sketch);
            continue;
        }
        std::tie(move, move_data) = motion_of(sketch, &n_d2con_point_sketch_pos);
        ASSERT_NE(move, nullptr);
        move(nullptr, 0, nullptr, far.x + 0.4, far.y - 0.4, move_data);
        EXPECT_TRUE(keys->held) << "the entry ended the hold";
        EXPECT_EQ(keys->hold_counter, 1);
        EXPECT_EQ(keys->held_x, std::round(far.x + 0.4));
        EXPECT_EQ(keys->held_y, std::round(far.y - 0.4));
        EXPECT_EQ(proposed(), &n_d2con_point_samex) << "a held motion followed the pointer";
        if (end == End::click) {
            EXPECT_TRUE(click(sketch, &n_d2con_point_sketch_pos, 20.2, 70.0));
            EXPECT_FALSE(keys->held);
            move(nullptr, 0, nullptr, far.x, far.y, move_data);
            EXPECT_NE(proposed(), &n_d2con_point_samex) << "still held after the click";
            // The one held call's mark went with the motion after the click.
            EXPECT_EQ(keys->hold_counter, 0);
            ske_sketch_end(sketch);
            continue;
        }
        move(nullptr, 0, nullptr, farther.x, farther.y, move_data);
        EXPECT_TRUE(keys->held);
        EXPECT_EQ(keys->hold_counter, 2);
        EXPECT_EQ(keys->held_x, std::round(far.x + 0.4)) << "the held position moved with the pointer";
        EXPECT_EQ(proposed(), &n_d2con_point_samex);
        // Held, leaving every viewport gives nothing up.
        leave_to(sketch, &n_d2con_point_sketch_pos, move_data, nullptr, 0, 0);
        std::tie(move, move_data) = motion_of(sketch, &n_d2con_point_sketch_pos);
        move(nullptr, 0, nullptr, farther.x, farther.y, move_data);
        EXPECT_FALSE(keys->held);
        EXPECT_EQ(keys->hold_counter, 0);
        EXPECT_NE(proposed(), &n_d2con_point_samex) << "the third motion did not go on from the pointer";
        ske_sketch_end(sketch);
    }
}

// What the popup's request brings back was saved when the pointer left:
// an element deleted meanwhile is not kept, and when it was the one the
// second position was sought from, the sketch begins again at its first.
TEST_F(SketchClicks, AnElementDeletedWhileThePopupIsOpenComesNotBackWithTheSavedState)
{
    Zor_object* p = point_at(100, 100);
    Zor_object* l = line_of(0, 400, 1000, 400);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    auto offer = [&](zor_node_rec* node) {
        const std::unique_ptr<Zor_event> event(dbm_new_event(node));
        return ske_sketch_take_event(sketch, event.get());
    };
    const zor_viewport_coord there = pixel_of(600.0, 400.0);
    motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
    move(nullptr, 0, nullptr, there.x, there.y, move_data);
    leave_to(sketch, &n_d2con_line_sketch_pos2, move_data, nullptr, 0, 0, Gone::popup);
    dia_delete_object(l);
    ASSERT_TRUE(l->deleted_on());
    ASSERT_TRUE(offer(&n_d2con_ske_keep_action));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 1500.0, 1800.0));
    Zor_object* line = ske_sketch_last_result(sketch);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(made_by(line), &n_d2con_line_pointpoint) << "built on the deleted line";
    EXPECT_EQ(line->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p1), p);

    // The first position's point deleted while the popup is open.
    std::tie(move, move_data) = motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    std::tie(move, move_data) = motion_of(sketch, &n_d2con_line_sketch_pos2);
    move(nullptr, 0, nullptr, there.x, there.y, move_data);
    leave_to(sketch, &n_d2con_line_sketch_pos2, move_data, nullptr, 0, 0, Gone::popup);
    dia_delete_object(p);
    ASSERT_TRUE(offer(&n_d2con_ske_keep_action));
    EXPECT_FALSE(click(sketch, &n_d2con_line_sketch_pos2, 1500.0, 1800.0)) << "built on the deleted point";
    ske_sketch_end(sketch);
}

// A viewport closed while a sketch runs in it: the sketch no longer
// refers to it (an edit would click into it, the motion would read it)
// and goes on in the next viewport the pointer enters.
TEST_F(SketchClicks, AViewportClosedUnderASketchIsForgotten)
{
    point_at(100, 100);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    auto closing = std::make_unique<Shown_viewport>();
    closing->show(view_of(dbm_get_active_basket()));
    motion_of(sketch, &n_d2con_line_sketch_pos1, closing.get());
    zor_viewport_coord c = pixel_of(100.0, 100.0);
    c.viewport = closing.get();
    zor_boolean ok = false;
    ASSERT_TRUE(d2con_draft_par_dispatch(sketch->find_par(&n_d2con_line_sketch_pos1), sketch, &c, &c, nullptr, &ok));
    ASSERT_TRUE(ok);
    auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2, closing.get());
    move(nullptr, 0, nullptr, c.x + 200.0, c.y, move_data);
    closing.reset();
    // The routine the frame held for the closed window draws nothing.
    move(nullptr, 0, nullptr, c.x + 210.0, c.y, move_data);
    const std::unique_ptr<Zor_event> edit(dbm_new_event(&n_d2con_ske_edit_action));
    EXPECT_TRUE(ske_sketch_take_event(sketch, edit.get()));
    EXPECT_FALSE(dia_has_event()) << "an edit clicked into the closed viewport";
    motion_of(sketch, &n_d2con_line_sketch_pos2);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 1500.0, 1800.0));
    EXPECT_EQ(made_by(ske_sketch_last_result(sketch)), &n_d2con_line_pointpoint);
    ske_sketch_end(sketch);
}

// The icons at the cursor: the line's construction, and once a keep lets
// the second point follow the pointer, that point's construction one icon
// width to the right.
TEST_F(SketchClicks, AKeptSecondPositionShowsThePointsConstructionBesideTheLines)
{
    point_at(100, 100);
    point_at(600, 400);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    const auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
    ASSERT_NE(move, nullptr);
    // The pointer passes near q, which then gives reference lines.
    const zor_viewport_coord near = pixel_of(600.5, 400.5);
    move(nullptr, 0, nullptr, near.x, near.y, move_data);
    const zor_viewport_coord empty = pixel_of(1500.0, 1800.0);
    move(nullptr, 0, nullptr, empty.x, empty.y, move_data);
    std::vector<ske_icon_request> icons = ske_sketch_cursor_icon_requests(sketch);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].action, &n_d2con_line_pointpoint);
    EXPECT_FALSE(icons[0].shifted);

    // The popup's keep, then the pointer on to (x, y): the icons there.
    const std::unique_ptr<Zor_event> keep(dbm_new_event(&n_d2con_ske_keep_action));
    auto keep_and_move_to = [&, move = move, move_data = move_data](double x, double y) {
        EXPECT_TRUE(ske_sketch_take_event(sketch, keep.get()));
        const zor_viewport_coord to = pixel_of(x, y);
        move(nullptr, 0, nullptr, to.x, to.y, move_data);
        return ske_sketch_cursor_icon_requests(sketch);
    };
    icons = keep_and_move_to(601.0, 1800.0);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].action, &n_d2con_line_pointpoint);
    EXPECT_TRUE(icons[0].keep);
    EXPECT_FALSE(icons[0].shifted);
    EXPECT_EQ(icons[1].action, &n_d2con_point_samex);
    EXPECT_TRUE(icons[1].shifted);
    // Placed one icon width right of where the line's would stand.
    const auto line_icons = ske_cursor_icons(icons[0], 50, 50, 30, 20);
    const auto point_icons = ske_cursor_icons(icons[1], 50, 50, 30, 20);
    ASSERT_FALSE(line_icons.empty());
    ASSERT_FALSE(point_icons.empty());
    EXPECT_EQ(point_icons[0].x, line_icons[0].x + 30);
    EXPECT_EQ(point_icons[0].y, line_icons[0].y);

    // The popup's keep once more is the point's own: it keeps q's x
    // wherever the pointer goes, with the keep icon beside its own.
    icons = keep_and_move_to(1500.0, 2500.0);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].action, &n_d2con_line_pointpoint);
    EXPECT_EQ(icons[1].action, &n_d2con_point_samex);
    EXPECT_TRUE(icons[1].keep);

    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 1500.0, 2500.0));
    Zor_object* line = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(line), &n_d2con_line_pointpoint);
    Zor_object* end = line->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p2);
    ASSERT_EQ(made_by(end), &n_d2con_point_samex);
    EXPECT_NEAR(zor_record_of<D2con_point>(end)->x, 600.0, 1e-9);
    ske_sketch_end(sketch);
}

// With references from all objects the point's own keep leaves only its
// reference's objects pickable; the next first position catches the rest
// again before it is clicked.
TEST_F(SketchClicks, WhatTheResultPointsKeepLeftPickableIsNotTheNextFirstPositions)
{
    D2con_sketch_props_rec was;
    references_from_all_objects(was);
    point_at(100, 100);
    point_at(600, 400);
    line_of(1000, 0, 1000, 3000);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    auto move_to = [&](zor_fref_cursor_routine move, void* data, double x, double y) {
        const zor_viewport_coord to = pixel_of(x, y);
        move(nullptr, 0, nullptr, to.x, to.y, data);
    };
    // On the line, the first position would make a point on it.
    auto first_position_on_the_line = [&] {
        const auto [move, data] = motion_of(sketch, &n_d2con_line_sketch_pos1);
        EXPECT_NE(move, nullptr);
        if (move == nullptr)
            return std::vector<ske_icon_request>{};
        move_to(move, data, 1000.2, 1500.0);
        return ske_sketch_cursor_icon_requests(sketch);
    };
    std::vector<ske_icon_request> icons = first_position_on_the_line();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].action, &n_d2con_point_pointoneleme);

    motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    const auto [move, data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
    ASSERT_NE(move, nullptr);
    move_to(move, data, 1500.0, 1800.0);
    const std::unique_ptr<Zor_event> keep(dbm_new_event(&n_d2con_ske_keep_action));
    EXPECT_TRUE(ske_sketch_take_event(sketch, keep.get()));
    move_to(move, data, 601.0, 1800.0);
    EXPECT_TRUE(ske_sketch_take_event(sketch, keep.get()));
    move_to(move, data, 1500.0, 2500.0);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 1500.0, 2500.0));
    ASSERT_EQ(made_by(ske_sketch_last_result(sketch)), &n_d2con_line_pointpoint);

    icons = first_position_on_the_line();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].action, &n_d2con_point_pointoneleme) << "the line is not caught";
    ske_sketch_end(sketch);
    d2con_set_sketch_props(was);
}

// A point sketch's keep with references from all objects leaves only the
// reference's objects pickable, so the count is below the most again.
TEST_F(SketchClicks, APointSketchsKeepLeavesOnlyItsReferencesPickable)
{
    D2con_sketch_props_rec was;
    references_from_all_objects(was, 2);
    for (const auto& [x, y] : {std::pair{600, 400}, {100, 100}, {2000, 2000}, {2500, 100}})
        point_at(x, y);
    Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    const auto [move, data] = motion_of(sketch, &n_d2con_point_sketch_pos);
    ASSERT_NE(move, nullptr);
    const zor_viewport_coord beside = pixel_of(601.0, 1800.0);
    move(nullptr, 0, nullptr, beside.x, beside.y, data);
    std::vector<ske_icon_request> icons = ske_sketch_cursor_icon_requests(sketch);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].action, &n_d2con_point_samex);
    EXPECT_TRUE(icons[0].too_many);

    const std::unique_ptr<Zor_event> keep(dbm_new_event(&n_d2con_ske_keep_action));
    EXPECT_TRUE(ske_sketch_take_event(sketch, keep.get()));
    EXPECT_TRUE(ske_sketch_kept(sketch));
    move(nullptr, 0, nullptr, beside.x, beside.y, data);
    icons = ske_sketch_cursor_icon_requests(sketch);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].action, &n_d2con_point_samex);
    EXPECT_FALSE(icons[0].too_many) << "the lists still hold every point";
    ske_sketch_end(sketch);
    d2con_set_sketch_props(was);
}

// A point sketch kept in the popup: wherever the pointer goes then, the
// click makes the construction the last motion proposed, from the kept
// references or the kept element, with acquired references and with
// references from all objects (which narrows the pickable lists).
TEST_F(SketchClicks, AKeptPointSketchsClickMakesWhatTheLastMotionProposed)
{
    Zor_object* p = point_at(200, 300);
    Zor_object* q = point_at(600, 800);
    Zor_object* l = line_of(0, 1400, 1000, 1400);
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> before_keep;
        std::pair<double, double> click;
        zor_node_rec* made;
        zor_node_rec* from_par;
        Zor_object* from;
        const char* at;
    };
    const Case cases[] = {
        {"the same x as a point", {{200.5, 300.5}, {200.5, 700.0}}, {900.0, 650.0}, &n_d2con_point_samex,
         &n_d2con_point_samex_p1, p, "200.000 650.000"},
        {"x of one point and y of another", {{200.5, 300.5}, {600.5, 800.5}, {200.5, 800.5}}, {900.0, 100.0},
         &n_d2con_point_relativex1y2, &n_d2con_point_relativex1y2_p2, q, "200.000 800.000"},
        {"on a line", {{610.0, 1400.1}}, {700.0, 900.0}, &n_d2con_point_pointoneleme,
         &n_d2con_point_pointoneleme_on_el_li, l, "700.000 1400.000"},
    };
    for (const bool from_all : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (from_all ? ", references from all objects" : ""));
            D2con_sketch_props_rec was;
            auto [sketch, move, move_data] = point_sketch(from_all, was);
            ASSERT_NE(move, nullptr);
            auto move_at = [&](double x, double y) { return move_showing(sketch, move, move_data, x, y).action; };
            const zor_node_rec* proposed = nullptr;
            for (const auto& [x, y] : c.before_keep)
                proposed = move_at(x, y);
            ASSERT_EQ(proposed, c.made);
            leave_to(sketch, &n_d2con_point_sketch_pos, move_data, nullptr, 0, 0, Gone::popup);
            const std::unique_ptr<Zor_event> keep(dbm_new_event(&n_d2con_ske_keep_action));
            ASSERT_TRUE(ske_sketch_take_event(sketch, keep.get()));
            std::tie(move, move_data) = motion_of(sketch, &n_d2con_point_sketch_pos);
            ASSERT_TRUE(ske_sketch_kept(sketch));
            EXPECT_EQ(move_at(c.click.first, c.click.second), c.made) << "the kept state's proposal";
            EXPECT_TRUE(click(sketch, &n_d2con_point_sketch_pos, c.click.first, c.click.second));
            Zor_object* made = ske_sketch_last_result(sketch);
            ASSERT_EQ(made_by(made), c.made);
            EXPECT_EQ(made->get_is_created_by()->select_obj_par(c.from_par), c.from);
            EXPECT_EQ(at(made), c.at);
            ske_sketch_end(sketch);
            made->set_deleted();
            if (from_all)
                d2con_set_sketch_props(was);
        }
}

// The capture radius is ten pixels at the scale of the moment: after a
// zoom the motion catches what the click catches, and the click makes
// what the motion proposed.
TEST_F(SketchClicks, AfterAZoomThePointSketchsMotionAndClickCatchWithinTheSameRadius)
{
    Zor_object* p = point_at(200, 300);
    ASSERT_NE(p, nullptr);
    const double r = std::fabs(vp.viewport_to_world_length_x(10.0));
    Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    const auto [move, move_data] = motion_of(sketch, &n_d2con_point_sketch_pos);
    ASSERT_NE(move, nullptr);
    auto move_at = [&, move = move, move_data = move_data](double x, double y) {
        return move_showing(sketch, move, move_data, x, y).action;
    };
    move_at(200.0 + 0.2 * r, 300.0 + 0.2 * r);
    // Half the old radius off p's x: within it before the zoom, out of
    // the quarter it is after.
    ASSERT_EQ(move_at(200.0 + 0.5 * r, 700.0), &n_d2con_point_samex);
    vp.zoom(4.0);
    const double zoomed = std::fabs(vp.viewport_to_world_length_x(10.0));
    ASSERT_LT(zoomed, 0.5 * r) << "the zoom made the radius smaller";
    EXPECT_EQ(move_at(200.0 + 0.5 * r, 700.0), &n_d2con_point_relative);
    EXPECT_TRUE(click(sketch, &n_d2con_point_sketch_pos, 200.0 + 0.5 * r, 700.0));
    EXPECT_EQ(made_by(ske_sketch_last_result(sketch)), &n_d2con_point_relative);
    ske_sketch_end(sketch);
}

// The line and circle sketches too: after a zoom both positions catch
// within ten pixels at the new scale, in the motion and in the click.
TEST_F(SketchClicks, AfterAZoomTheLineAndCircleSketchsPositionsCatchWithinTheSameRadius)
{
    Zor_object* q = point_at(100, 100);
    point_at(600, 400);
    line_of(1000, 0, 1000, 3000);
    const double r = std::fabs(vp.viewport_to_world_length_x(10.0));
    // Half the radius off an element: in range before the zoom, out of
    // range after it.
    const auto zoom_in = [&] {
        vp.zoom(4.0);
        ASSERT_LT(std::fabs(vp.viewport_to_world_length_x(10.0)), 0.5 * r) << "the zoom made the radius smaller";
    };
    const auto zoom_back = [&] {
        vp.zoom(0.25);
        ASSERT_NEAR(std::fabs(vp.viewport_to_world_length_x(10.0)), r, 1e-9 * r);
    };
    struct Case {
        const char* name;
        zor_node_rec* sketch;
        zor_node_rec* pos1;
        zor_node_rec* pos2;
        double x, y;
        zor_node_rec* in_range;
        zor_node_rec* out_of_range;
    };
    const Case cases[] = {
        {"circle from a centre by a point", &n_d2con_circle_sketch, &n_d2con_circle_sketch_pos1,
         &n_d2con_circle_sketch_pos2, 600.0 + 0.5 * r, 400.0, &n_d2con_circle_centrepoint, &n_d2con_circle_centerradiu},
        {"line from a point parallel to a line", &n_d2con_line_sketch, &n_d2con_line_sketch_pos1,
         &n_d2con_line_sketch_pos2, 1000.0 + 0.5 * r, 1500.0, &n_d2con_line_parallel, &n_d2con_line_pointpoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_action* sketch = d23bs_create_action(c.sketch, nullptr, 0, false, true);
        ASSERT_TRUE(click(sketch, c.pos1, 100.0, 100.0));
        const auto [move, move_data] = motion_of(sketch, c.pos2);
        ASSERT_NE(move, nullptr);
        ASSERT_EQ(move_showing(sketch, move, move_data, c.x, c.y).action, c.in_range);
        ASSERT_NO_FATAL_FAILURE(zoom_in());
        EXPECT_EQ(move_showing(sketch, move, move_data, c.x, c.y).action, c.out_of_range) << "the motion";
        EXPECT_TRUE(click(sketch, c.pos2, c.x, c.y));
        EXPECT_EQ(made_by(ske_sketch_last_result(sketch)), c.out_of_range) << "the click";
        ske_sketch_end(sketch);
        ASSERT_NO_FATAL_FAILURE(zoom_back());
    }
    // The first position (away from the point the last click made): the
    // line near the pointer before the zoom, no longer after it; the click makes a point there, which the line then
    // joins to q (a line caught first would give the parallel through q).
    SCOPED_TRACE("first position");
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    const auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos1);
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move_showing(sketch, move, move_data, 1000.0 + 0.5 * r, 2500.0).action, &n_d2con_point_pointoneleme);
    ASSERT_NO_FATAL_FAILURE(zoom_in());
    EXPECT_NE(move_showing(sketch, move, move_data, 1000.0 + 0.5 * r, 2500.0).action, &n_d2con_point_pointoneleme);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 1000.0 + 0.5 * r, 2500.0));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 100.0, 100.0));
    Zor_object* line = ske_sketch_last_result(sketch);
    ASSERT_EQ(made_by(line), &n_d2con_line_pointpoint);
    EXPECT_EQ(line->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p2), q);
    ske_sketch_end(sketch);
}

// A zoom between two entries of a second position collects the pickables
// anew at the next motion: a line made meanwhile is caught then, which an
// entry at the same scale leaves out while references come from acquired
// objects only.
TEST_F(SketchClicks, AZoomBetweenEntriesCollectsWhatWasMadeMeanwhile)
{
    point_at(100, 100);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    auto [move, data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
    ASSERT_NE(move, nullptr);
    move_showing(sketch, move, data, 700.0, 2500.0);
    line_of(1000, 0, 1000, 3000);
    std::tie(move, data) = motion_of(sketch, &n_d2con_line_sketch_pos2);
    ASSERT_EQ(move_showing(sketch, move, data, 1000.2, 1500.0).action, &n_d2con_line_pointpoint)
        << "caught without a new collection";
    leave(sketch, &n_d2con_line_sketch_pos2, data);
    vp.zoom(2.0);
    std::tie(move, data) = motion_of(sketch, &n_d2con_line_sketch_pos2);
    EXPECT_EQ(move_showing(sketch, move, data, 1000.2, 1500.0).action, &n_d2con_line_parallel);
    ske_sketch_end(sketch);
}

// A keep chosen while both reference lines go to the same point has nothing
// of its own to keep: the sketch goes on unkept, and the next motion's
// reference lines are the pointer's own.
TEST_F(SketchClicks, AKeepOfIdenticalReferencesLeavesThePointSketchUnkept)
{
    Zor_object* p = point_at(200, 300);
    const double r = std::fabs(vp.viewport_to_world_length_x(10.0));
    for (const bool from_all : {false, true}) {
        SCOPED_TRACE(from_all ? "references from all objects" : "acquired references");
        D2con_sketch_props_rec was;
        auto [sketch, move, move_data] = point_sketch(from_all, was);
        ASSERT_NE(move, nullptr);
        auto move_at = [&](double x, double y) { return move_showing(sketch, move, move_data, x, y); };
        // On p, then diagonally off it: out of range, but within the
        // radius of p's x and of its y.
        move_at(200.0 + 0.2 * r, 300.0 + 0.2 * r);
        ASSERT_EQ(move_at(200.0 + 0.8 * r, 300.0 + 0.8 * r).action, &n_d2con_point_relative);
        leave_to(sketch, &n_d2con_point_sketch_pos, move_data, nullptr, 0, 0, Gone::popup);
        const std::unique_ptr<Zor_event> keep(dbm_new_event(&n_d2con_ske_keep_action));
        ASSERT_TRUE(ske_sketch_take_event(sketch, keep.get()));
        EXPECT_FALSE(ske_sketch_kept(sketch));
        const ske_key_state* keys = ske_sketch_key_state(sketch);
        ASSERT_NE(keys, nullptr);
        EXPECT_FALSE(keys->held);
        std::tie(move, move_data) = motion_of(sketch, &n_d2con_point_sketch_pos);
        // Kept identical lines would propose the offset from p here.
        const ske_icon_request shown = move_at(200.0 + 0.5 * r, 700.0);
        EXPECT_EQ(shown.action, &n_d2con_point_samex);
        EXPECT_FALSE(shown.keep);
        EXPECT_TRUE(click(sketch, &n_d2con_point_sketch_pos, 200.0 + 0.5 * r, 700.0));
        Zor_object* made = ske_sketch_last_result(sketch);
        ASSERT_EQ(made_by(made), &n_d2con_point_samex);
        EXPECT_EQ(made->get_is_created_by()->select_obj_par(&n_d2con_point_samex_p1), p);
        ske_sketch_end(sketch);
        made->set_deleted();
        if (from_all)
            d2con_set_sketch_props(was);
    }
}

// A line made while the pointer was away is caught once the pointer is back:
// a point sketch's and a first position's entry collect again, a second
// position's too when every object gives references.
TEST_F(SketchClicks, ALineMadeMeanwhileIsCaughtAfterTheNextEntry)
{
    struct Case {
        const char* name;
        zor_node_rec* sketch;
        zor_node_rec* position;
        bool from_all;
        zor_node_rec* on_the_line;
    };
    const Case cases[] = {
        {"point sketch", &n_d2con_point_sketch, &n_d2con_point_sketch_pos, false, &n_d2con_point_pointoneleme},
        {"first position", &n_d2con_line_sketch, &n_d2con_line_sketch_pos1, false, &n_d2con_point_pointoneleme},
        {"second position, references from all objects", &n_d2con_line_sketch, &n_d2con_line_sketch_pos2, true,
         &n_d2con_line_parallel},
    };
    point_at(100, 100);
    double x = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D2con_sketch_props_rec was;
        if (c.from_all)
            references_from_all_objects(was);
        Zor_action* sketch = d23bs_create_action(c.sketch, nullptr, 0, false, true);
        if (c.position == &n_d2con_line_sketch_pos2) {
            motion_of(sketch, &n_d2con_line_sketch_pos1);
            ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
        }
        auto [move, data] = motion_of(sketch, c.position);
        ASSERT_NE(move, nullptr);
        const zor_viewport_coord away = pixel_of(x - 300, 2500.0), on = pixel_of(x + 0.2, 1500.0);
        move(nullptr, 0, nullptr, away.x, away.y, data);
        line_of(x, 0, x, 3000);
        std::tie(move, data) = motion_of(sketch, c.position);
        ASSERT_NE(move, nullptr);
        move(nullptr, 0, nullptr, on.x, on.y, data);
        const std::vector<ske_icon_request> icons = ske_sketch_cursor_icon_requests(sketch);
        ASSERT_FALSE(icons.empty());
        EXPECT_EQ(icons[0].action, c.on_the_line) << "the line is not caught";
        ske_sketch_end(sketch);
        if (c.from_all)
            d2con_set_sketch_props(was);
        x += 500;
    }
}

// As the dialog ends a sketch: executed, its end signalled, freed as a
// drop action (with its result only when it failed).
zor_boolean end_as_the_dialog_does(Zor_action* sketch, bool execute)
{
    zor_boolean ok = true;
    if (execute)
        sketch->EXECUTE(ok);
    else
        ok = false;
    sketch->POST_ACTION(nullptr);
    dbm_free_action(sketch, !ok, !ok);
    return ok;
}

TEST_F(SketchClicks, AnExecutedSketchHandsItsOwnResultToTheConstructionAndLeavesNoBareElement)
{
    Zor_object* p = point_at(100, 100);
    point_at(600, 400);
    const int lines = live(&n_d2con_line);
    Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
    Zor_object* own = sketch->select_result();
    ASSERT_NE(own, nullptr);
    sketch->PRE_ACTION(nullptr);
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
    ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 600.0, 400.0));
    // The sketch's own line is the construction's result.
    EXPECT_EQ(ske_sketch_last_result(sketch), own);
    ASSERT_EQ(made_by(own), &n_d2con_line_pointpoint);
    EXPECT_EQ(own->get_is_created_by()->select_obj_par(&n_d2con_line_pointpoint_p1), p);
    EXPECT_TRUE(end_as_the_dialog_does(sketch, true));
    EXPECT_FALSE(ske_sketch_running(sketch));
    // One line more, and it is the construction's.
    EXPECT_EQ(live(&n_d2con_line), lines + 1);
    EXPECT_EQ(made_by(own), &n_d2con_line_pointpoint);
    EXPECT_EQ(rounded(zor_record_of<D2con_line>(own)->end_point().x, zor_record_of<D2con_line>(own)->end_point().y),
              "600.000 400.000");
}

TEST_F(SketchClicks, ASketchWithoutAResultFailsToExecuteAndAnEscapeFreesItsStateAndItsHalfMadePoint)
{
    point_at(100, 100);
    const int points = live_points();
    Zor_action* sketch = d23bs_create_action(&n_d2con_circle_sketch, nullptr, 0, false, true);
    sketch->PRE_ACTION(nullptr);
    EXPECT_TRUE(ske_sketch_running(sketch));
    zor_boolean ok = true;
    sketch->EXECUTE(ok);
    EXPECT_FALSE(ok);
    // The first position in empty space made a point; Escape ends the
    // sketch there.
    ASSERT_TRUE(click(sketch, &n_d2con_circle_sketch_pos1, 2000.0, 2500.0));
    EXPECT_EQ(live_points(), points + 1);
    EXPECT_FALSE(end_as_the_dialog_does(sketch, false));
    EXPECT_FALSE(ske_sketch_running(sketch));
    EXPECT_EQ(live_points(), points);

    // A point sketch whose click took an existing point made nothing: it
    // fails rather than keep its own bare point.
    Zor_action* again = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    again->PRE_ACTION(nullptr);
    EXPECT_FALSE(click(again, &n_d2con_point_sketch_pos, 100.0, 100.0));
    EXPECT_FALSE(end_as_the_dialog_does(again, true));
    EXPECT_EQ(live_points(), points);
}

// Every line object of the active model, deleted and hidden ones too.
int all_lines()
{
    int n = 0;
    dbm_get_active_basket()->traverse_by_type(
        &n_d2con_line, nullptr, false, false, true, true, [](Zor_object*, void* d) { ++*static_cast<int*>(d); }, &n);
    return n;
}

// While the second position is sought, a temporary line of the sketch's
// own style holds the construction it would make; the model does not list
// it, the pickables never catch it, and it goes when the sketch ends or
// the click makes the line.
TEST_F(SketchClicks, TheSecondPositionsProposalIsATemporaryLineThatGoesWithTheSketch)
{
    point_at(100, 100);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "escape" : "click");
        const int before = all_lines();
        const int live_before = live(&n_d2con_line);
        Zor_action* sketch = d23bs_create_action(&n_d2con_line_sketch, nullptr, 0, false, true);
        ASSERT_NE(sketch, nullptr);
        sketch->PRE_ACTION(nullptr);
        const int with_sketch = all_lines();
        ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos1, 100.0, 100.0));
        const auto [move, move_data] = motion_of(sketch, &n_d2con_line_sketch_pos2);
        ASSERT_NE(move, nullptr);
        const zor_viewport_coord to = pixel_of(2000.0, 2500.0);
        move(nullptr, 0, nullptr, to.x, to.y, move_data);
        EXPECT_EQ(all_lines(), with_sketch + 1);
        EXPECT_EQ(live(&n_d2con_line), live_before + (with_sketch - before)) << "the model lists the temporary line";
        ske_view_pickables taken;
        ske_sketch_settings deleted_too;
        deleted_too.take_deleted = true;
        taken.collect(dbm_get_active_basket(), deleted_too, true);
        for (Zor_object* o : taken.list(1))
            EXPECT_FALSE(o->get_flag(flag_temporary));
        if (escape) {
            EXPECT_FALSE(end_as_the_dialog_does(sketch, false));
            EXPECT_EQ(all_lines(), before);
            EXPECT_EQ(live(&n_d2con_line), live_before);
        } else {
            ASSERT_TRUE(click(sketch, &n_d2con_line_sketch_pos2, 2000.0, 2500.0));
            // The construction's line is the sketch's own result taken over.
            EXPECT_EQ(all_lines(), before + 1) << "the temporary line stayed";
            EXPECT_TRUE(end_as_the_dialog_does(sketch, true));
            EXPECT_EQ(all_lines(), before + 1);
            EXPECT_EQ(live(&n_d2con_line), live_before + 1);
        }
    }
}

TEST_F(SketchModel, TheTemporaryResultTakesTheSketchsStyleAndTheProposedGeometryOfALineOrACircle)
{
    D2con_line_rec* own = nullptr;
    Zor_action* action = dashed_line_sketch(&own);
    ASSERT_NE(action, nullptr);
    own->constr_type = line_rec::not_limited;
    const int live_lines = live(&n_d2con_line);
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    sketch.set_sketch_action(action);
    EXPECT_EQ(sketch.result_object(), nullptr);
    ASSERT_TRUE(sketch.click_first(1.0, 1.05, 10, 11));
    Zor_object* result = sketch.result_object();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->get_flag(flag_temporary));
    EXPECT_TRUE(result->deleted_on());
    EXPECT_FALSE(sketch.result_valid());

    sketch.move_to(7.0, 9.0, 70, 90);
    EXPECT_EQ(sketch.proposal().action, &n_d2con_line_pointpoint);
    ASSERT_TRUE(sketch.result_valid());
    const D2con_line_rec* l = zor_record_of<D2con_line>(result);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(rounded(l->start_point().x, l->start_point().y), "1.000 1.000");
    EXPECT_EQ(rounded(l->end_point().x, l->end_point().y), "7.000 9.000");
    EXPECT_EQ(l->style.get_style(), D23bs_styletype_rec::style_dashed);
    EXPECT_EQ(l->constr_type, line_rec::not_limited);
    EXPECT_EQ(live(&n_d2con_line), live_lines);
    // What is drawn is the temporary line.
    std::vector<ske_feedback_segment> drawn;
    ske_2pos_result_segments(
        sketch, [](const void*, double x, double y, double* px, double* py) { *px = x * 10; *py = y * 10; }, nullptr,
        drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x1, 10);
    EXPECT_EQ(drawn[0].y2, 90);

    // A circle sketch's temporary circle keeps the sketch's axes and grows
    // with the pointer.
    Zor_action* circles = d23bs_create_action(&n_d2con_circle_sketch, nullptr, 0, false, true);
    ASSERT_NE(circles, nullptr);
    D2con_cir_rec* own_circle = zor_record_of<D2con_circle>(circles->select_result());
    ASSERT_NE(own_circle, nullptr);
    own_circle->axes = true;
    own_circle->style.set_style(D23bs_styletype_rec::style_dashed);
    ske_2pos_client_data circle(&n_d2con_circle_sketch, &pickables, radius);
    circle.set_sketch_action(circles);
    ASSERT_TRUE(circle.click_first(1.0, 1.05, 10, 11));
    circle.move_to(4.0, -3.0, 40, -30);
    EXPECT_EQ(circle.proposal().action, &n_d2con_circle_centerradiu);
    ASSERT_TRUE(circle.result_valid());
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(circle.result_object());
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 5.0, 1e-9);
    EXPECT_TRUE(c->axes);
    EXPECT_EQ(c->style.get_style(), D23bs_styletype_rec::style_dashed);
    circle.finish();
    EXPECT_EQ(circle.result_object(), nullptr);

    sketch.finish();
    EXPECT_EQ(sketch.result_object(), nullptr);
    drawn.clear();
    ske_2pos_result_segments(
        sketch, [](const void*, double x, double y, double* px, double* py) { *px = x * 10; *py = y * 10; }, nullptr,
        drawn);
    EXPECT_TRUE(drawn.empty());

    // A model closed while the sketch waits for its second position frees
    // the temporary result with the rest of its basket: the sketch ended
    // afterwards frees nothing again.
    ske_2pos_client_data waiting(&n_d2con_line_sketch, &pickables, radius);
    waiting.set_sketch_action(action);
    ASSERT_TRUE(waiting.click_first(1.0, 1.05, 10, 11));
    Zor_object* freed = waiting.result_object();
    ASSERT_NE(freed, nullptr);
    dbm_free_object(freed, 0);
    waiting.finish();
    EXPECT_EQ(waiting.result_object(), nullptr);
}

// A proposal may write display properties into the temporary result: a
// drawing pass keeps what it drew, the erasing pass after it puts back
// what the pass before drew, and the next motion starts from the sketch's
// own properties again.
TEST_F(SketchModel, TheResultsPropertiesArePutBackPerPassFromTwoBuffersAndTheOriginal)
{
    D2con_line_rec* own = nullptr;
    Zor_action* action = dashed_line_sketch(&own);
    ASSERT_NE(action, nullptr);
    ske_2pos_client_data sketch(&n_d2con_line_sketch, &pickables, radius);
    sketch.set_sketch_action(action);
    ASSERT_TRUE(sketch.click_first(1.0, 1.05, 10, 11));
    D2con_line_rec* line = zor_record_of<D2con_line>(sketch.result_object());
    ASSERT_NE(line, nullptr);
    const auto pass = [&](bool drawing, int32_t style, int16_t limit) {
        sketch.move_to(7.0, 9.0, 70, 90);
        sketch.proposal();
        // What a proposal writes into the result.
        line->style.set_style(style);
        line->constr_type = limit;
        sketch.pass_properties(drawing);
    };
    // Both buffers start with the sketch's own properties.
    line->style.set_style(D23bs_styletype_rec::style_solid);
    sketch.props_restore_prev();
    EXPECT_EQ(line->style.get_style(), D23bs_styletype_rec::style_dashed);
    EXPECT_TRUE(sketch.props_restored());
    sketch.proposal();
    EXPECT_FALSE(sketch.props_restored());

    pass(true, D23bs_styletype_rec::style_solid, line_rec::not_limited);
    pass(true, D23bs_styletype_rec::style_broken, line_rec::is_midline);
    pass(false, D23bs_styletype_rec::style_combined, line_rec::is_limited);
    EXPECT_EQ(line->style.get_style(), D23bs_styletype_rec::style_solid);
    EXPECT_EQ(line->constr_type, line_rec::not_limited);
    EXPECT_TRUE(sketch.props_restored());
    // The next motion proposes with the sketch's own properties.
    sketch.move_to(7.0, 9.0, 70, 90);
    sketch.proposal();
    EXPECT_EQ(line->style.get_style(), D23bs_styletype_rec::style_dashed);
    EXPECT_EQ(line->constr_type, own->constr_type);
    EXPECT_FALSE(sketch.props_restored());

    // A circle sketch keeps its axes in buffers of its own: the line
    // sketch's saves leave them as they were.
    Zor_action* circles = d23bs_create_action(&n_d2con_circle_sketch, nullptr, 0, false, true);
    ASSERT_NE(circles, nullptr);
    D2con_cir_rec* own_circle = zor_record_of<D2con_circle>(circles->select_result());
    ASSERT_NE(own_circle, nullptr);
    own_circle->axes = true;
    ske_2pos_client_data circle(&n_d2con_circle_sketch, &pickables, radius);
    circle.set_sketch_action(circles);
    ASSERT_TRUE(circle.click_first(1.0, 1.05, 10, 11));
    D2con_cir_rec* ring = zor_record_of<D2con_circle>(circle.result_object());
    ASSERT_NE(ring, nullptr);
    ring->axes = false;
    circle.props_save();
    pass(true, D23bs_styletype_rec::style_solid, line_rec::not_limited);
    circle.props_restore_prev();
    EXPECT_TRUE(ring->axes);
    ring->axes = false;
    circle.props_restore_original();
    EXPECT_TRUE(ring->axes);
    circle.finish();
    sketch.finish();
}

TEST_F(SketchClicks, AClickOutsideA2DViewportMakesNothing)
{
    point_at(1, 1);
    Zor_action* sketch = d23bs_create_action(&n_d2con_point_sketch, nullptr, 0, false, true);
    const int before = live_points();
    zor_viewport_coord nowhere;
    zor_boolean ok = true;
    ske_sketch_position_draft(sketch->find_par(&n_d2con_point_sketch_pos), sketch, &nowhere, &nowhere, nullptr, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(live_points(), before);
    EXPECT_EQ(ske_sketch_last_result(sketch), nullptr);
}

// Ten pixels a unit, y downwards, the view's origin at pixel (100, 200).
void to_pixel(const void*, double x, double y, double* px, double* py)
{
    *px = 100 + 10 * x;
    *py = 200 - 10 * y;
}

bool has(const std::vector<ske_feedback_segment>& segments, int x1, int y1, int x2, int y2)
{
    for (const ske_feedback_segment& s : segments)
        if ((s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2) ||
            (s.x1 == x2 && s.y1 == y2 && s.x2 == x1 && s.y2 == y1))
            return true;
    return false;
}

// While a sketch runs, the end points the helpers want are made through
// the sketch input: they join its auxiliary objects (a discarded proposal
// takes them away) and, unless hidden, its pickable points.
TEST_F(SketchModel, EndPointsWantedWhileSketchingAreTheInputsOwnAndGoWithAGivenUpProposal)
{
    Zor_object* p = point_at(1, 1);
    auto line_from_p = [&](double length) {
        return d2con_create_with_pars(&n_d2con_line_pointalfaleng, nullptr, 0,
                                      {{&n_d2con_line_pointalfaleng_p, p},
                                       {&n_d2con_line_pointalfaleng_w, d23bs_create_number_object(
                                                                           &n_d23bs_angle, nullptr, 0, 0.0, false, true)},
                                       {&n_d2con_line_pointalfaleng_l, d23bs_create_number_object(
                                                                           &n_d23bs_length, nullptr, 0, length, false, true)},
                                       {&n_d2con_line_pointalfaleng_ref, &n_d2con_bme_enu_beginv}},
                                      false, false, true);
    };
    auto points = [&]() { return pickables.list(ske_view_pickables::type_index(p)); };
    auto listed = [](const std::vector<Zor_object*>& l, Zor_object* o) {
        return std::find(l.begin(), l.end(), o) != l.end();
    };
    Zor_object* line = line_from_p(4);
    ASSERT_NE(line, nullptr);
    collect();
    ske_show_context sketch(data);
    Zor_object *start = nullptr, *end = nullptr;
    ASSERT_TRUE(d2con_show_find_objects(line, &start, &end, false, false, true, true, &sketch));
    // The start is the line's own input; only the end is made.
    EXPECT_EQ(start, p);
    ASSERT_EQ(made_by(end), &n_d2con_point_pointoneleme);
    EXPECT_EQ(at(end), "5.000 1.000");
    EXPECT_FALSE(end->deleted_on());
    ASSERT_EQ(data.aux().objects().size(), 1u);
    EXPECT_EQ(data.aux().objects().front(), end);
    EXPECT_TRUE(listed(points(), end));

    // A hidden end is marked deleted and not offered to the pointer.
    Zor_object* longer = line_from_p(6);
    ASSERT_NE(longer, nullptr);
    Zor_object *start2 = nullptr, *hidden = nullptr;
    ASSERT_TRUE(d2con_show_find_objects(longer, &start2, &hidden, true, true, true, true, &sketch));
    EXPECT_EQ(start2, p);
    ASSERT_EQ(made_by(hidden), &n_d2con_point_pointoneleme);
    EXPECT_EQ(at(hidden), "7.000 1.000");
    EXPECT_TRUE(hidden->deleted_on());
    EXPECT_EQ(data.aux().objects().size(), 2u);
    EXPECT_FALSE(listed(points(), hidden));

    data.discard_result();
    EXPECT_TRUE(data.aux().objects().empty());
    EXPECT_TRUE(end->deleted_on());

    // Without the sketch the point is a construction of its own.
    Zor_object* third = line_from_p(8);
    ASSERT_NE(third, nullptr);
    Zor_object *start3 = nullptr, *own = nullptr;
    ASSERT_TRUE(d2con_show_find_objects(third, &start3, &own, false, false, true, true, nullptr));
    EXPECT_EQ(made_by(own), &n_d2con_point_pointoneleme);
    EXPECT_TRUE(data.aux().objects().empty());
    EXPECT_FALSE(listed(points(), own));
}

TEST_F(SketchModel, TheFeedbackCrossesTheSnappedPointOrDrawsTheReferenceLines)
{
    Zor_object* line = line_of(0, 0, 10, 0);
    point_at(2, 3);
    point_at(6, 8);
    pickables.set_settings(settings);
    pickables.append(line, true);
    data.start(radius);
    // On the middle of the line: a cross and a plus of ten pixels there.
    move_to(5.2, 0.1);
    ske_feedback_figure f = ske_1pos_feedback_figure(data, to_pixel, nullptr);
    EXPECT_TRUE(has(f.solid, 140, 210, 160, 190));
    EXPECT_TRUE(has(f.solid, 160, 210, 140, 190));
    EXPECT_TRUE(has(f.solid, 150, 190, 150, 210));
    EXPECT_TRUE(has(f.solid, 140, 200, 160, 200));
    EXPECT_TRUE(f.dashed.empty());
    // Off its snap points: the cross alone.
    move_to(3.3, 0.1);
    f = ske_1pos_feedback_figure(data, to_pixel, nullptr);
    EXPECT_EQ(f.solid.size(), 2u);

    collect();
    // Same x as (2, 3): dashed from the point to the foot, a vertical tick.
    move_to(2.1, 6.0);
    f = ske_1pos_feedback_figure(data, to_pixel, nullptr);
    ASSERT_EQ(f.dashed.size(), 1u);
    EXPECT_TRUE(has(f.dashed, 120, 170, 120, 140));
    EXPECT_TRUE(has(f.solid, 121, 135, 121, 145));
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.marks[0], std::make_pair(int16_t(120), int16_t(140)));
    // Same x as (2, 3) and same y as (6, 8): the mark where they meet.
    move_to(2.1, 7.9);
    f = ske_1pos_feedback_figure(data, to_pixel, nullptr);
    EXPECT_EQ(f.dashed.size(), 2u);
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.marks[0], std::make_pair(int16_t(120), int16_t(120)));
    // Far from any point: the dashed line from the reference point.
    move_to(30.0, 30.0);
    f = ske_1pos_feedback_figure(data, to_pixel, nullptr);
    ASSERT_EQ(f.dashed.size(), 1u);
    EXPECT_EQ(f.dashed[0].x2, 400);
    EXPECT_EQ(f.dashed[0].y2, -100);
}
}  // namespace
