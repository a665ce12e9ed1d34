// The show routines of a chamfer's sizes and of the angles of a circle cut
// on angles or of an arc made on a circle by angles, called as the dialog
// calls them (through their nodes' show controls) in a 2D viewport on the
// test X servers: each helper is drawn where the construction puts it, the
// value goes to the status line, and drawn again by exclusive-or the helper
// leaves the window as it was.

#include "show_control_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_values/v_choice_records.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"

#include "gdglib/gdg_constants.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

class CornerShowsX : public Helper_shows_x_fixture {
protected:
    // The action of the pairs and branches, run once; none when it made
    // no result (or, for a cut, no end point).
    static Zor_action* run(zor_node_rec* node, std::initializer_list<d2con_par_pair> pairs,
                           std::initializer_list<std::pair<zor_node_rec*, std::pair<zor_node_rec*, Zor_object*>>>
                               branches)
    {
        Zor_action* a = d2con_create_action_with_branches(node, pairs, branches);
        if (a == nullptr)
            return nullptr;
        Zor_object* result = d2con_execute_and_get_result(a, false, false);
        if (result == nullptr)
            result = a->find_effect_v(false, 3, 0, nullptr);
        return result != nullptr && result->eval() ? a : nullptr;
    }
};

TEST_P(CornerShowsX, AChamfersLegsRunFromTheCornerOfItsLinesAndItsAngleAlongIt)
{
    // Two lines that stop short of their corner (20 20); both kept towards
    // their ends.
    D2con_doubleboolean ends;
    ends.flag1 = ends.flag2 = true;
    const auto fase = [&](zor_node_rec* branch, Zor_object* second) {
        return run(&n_d2con_line_fase,
                   {{&n_d2con_line_fase_l1, line(30, 20, 90, 20)}, {&n_d2con_line_fase_l2, line(20, 30, 20, 90)},
                    {&n_d2con_line_fase_le, obj_length(20)}, {&n_d2con_line_fase_pos, &ends}},
                   {{&n_d2con_line_fase_p2, {branch, second}}});
    };
    // The chamfers (40 20)-(20 50), (40 20)-(20 50) and (40 20)-(20 40).
    Zor_action* by_length = fase(&n_d2con_line_fase_p2_l, obj_length(30));
    Zor_action* by_share = fase(&n_d2con_line_fase_p2_p, value(&n_d23bs_prop, 1.5));
    Zor_action* by_angle = fase(&n_d2con_line_fase_p2_a, value(&n_d23bs_angle, GDG_PI / 4));
    // line_chamfer trims its lines back to the chamfer; its corner is still
    // where the lines would meet.
    Zor_action* trimmed = run(&n_d2con_line_chamfer,
                              {{&n_d2con_line_chamfer_l1, line(30, 20, 90, 20)},
                               {&n_d2con_line_chamfer_l2, line(20, 30, 20, 90)},
                               {&n_d2con_line_chamfer_r, obj_length(20)},
                               {&n_d2con_line_chamfer_which, &ends}},
                              {{&n_d2con_line_chamfer_p2, {&n_d2con_line_chamfer_p2_l, obj_length(30)}}});
    Zor_action* hidden = run(&n_d2con_fase_fase,
                             {{&n_d2con_fase_fase_l1, line(30, 20, 90, 20)},
                              {&n_d2con_fase_fase_l2, line(20, 30, 20, 90)},
                              {&n_d2con_fase_fase_r, obj_length(20)},
                              {&n_d2con_fase_fase_which, &ends}},
                             {{&n_d2con_fase_fase_p2, {&n_d2con_fase_fase_p2_p, value(&n_d23bs_prop, 1.5)}}});
    for (const Drawn& c : {
             Drawn{"the first leg", by_length, &n_d2con_line_fase_le, {{25, 20}, {33, 20}}, {{20, 30}, {30, 35}},
                   "l = 20"},
             Drawn{"the second leg", by_length, &n_d2con_line_fase_p2_l, {{20, 25}, {20, 40}},
                   {{30, 20}, {30, 35}}, "l = 30"},
             Drawn{"the second leg by its share", by_share, &n_d2con_line_fase_p2_p, {{20, 25}, {20, 40}},
                   {{30, 20}, {30, 35}}, "p = 1.5"},
             Drawn{"the angle along the chamfer", by_angle, &n_d2con_line_fase_p2_a, {{30, 30}, {35, 25}},
                   {{30, 20}, {20, 30}}, "a = 45"},
             Drawn{"a trimming chamfer's first leg", trimmed, &n_d2con_line_chamfer_r, {{25, 20}, {33, 20}},
                   {{20, 30}}, "l = 20"},
             Drawn{"a trimming chamfer's second leg", trimmed, &n_d2con_line_chamfer_p2_l, {{20, 25}, {20, 40}},
                   {{30, 20}}, "l = 30"},
             Drawn{"a chamfer with copies: the first leg", hidden, &n_d2con_fase_fase_r, {{25, 20}, {33, 20}},
                   {{20, 30}}, "l = 20"},
             Drawn{"a chamfer with copies: the share", hidden, &n_d2con_fase_fase_p2_p, {{20, 25}, {20, 40}},
                   {{30, 20}}, "p = 1.5"},
         })
        expect_drawn(c);
}

TEST_P(CornerShowsX, TheAnglesOfACutCircleAndOfAnArcOnACircleRunFromItsAxisToTheArcsEnds)
{
    const auto circle = [this] {
        return d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                      {{&n_d2con_circle_centerradiu_p, point(50, 45)},
                                       {&n_d2con_circle_centerradiu_r, obj_length(20)}},
                                      false, false, true);
    };
    // From 30 to 120 degrees either way round: clockwise the arc is kept
    // as the one from 120 degrees on, its start at the sector's angle.
    struct On_angles {
        zor_node_rec *action, *counter, *c, *start, *sector;
    };
    const On_angles cuts{&n_d2con_circle_cutonangles, &n_d2con_circle_cutonangles_counter,
                         &n_d2con_circle_cutonangles_c, &n_d2con_circle_cutonangles_start,
                         &n_d2con_circle_cutonangles_sector};
    const On_angles arcs{&n_d2con_circle_arconcirang, &n_d2con_circle_arconcirang_counter,
                         &n_d2con_circle_arconcirang_c, &n_d2con_circle_arconcirang_start,
                         &n_d2con_circle_arconcirang_sector};
    const auto made = [&](const On_angles& on, zor_node_rec* sense) {
        Zor_object* c = circle();
        return c == nullptr ? nullptr
                            : run(on.action,
                                  {{on.counter, sense},
                                   {on.c, c},
                                   {on.start, value(&n_d23bs_angle, GDG_PI / 6)},
                                   {on.sector, value(&n_d23bs_angle, 2 * GDG_PI / 3)}},
                                  {});
    };
    Zor_action* cut = made(cuts, &n_d2con_counter_counterclock);
    Zor_action* arc = made(arcs, &n_d2con_counter_counterclock);
    Zor_action* cut_back = made(cuts, &n_d2con_counter_clockwise);
    Zor_action* arc_back = made(arcs, &n_d2con_counter_clockwise);
    ASSERT_TRUE(cut != nullptr && arc != nullptr && cut_back != nullptr && arc_back != nullptr);
    const auto at = [](double radius, double degrees) {
        const double a = degrees * GDG_PI / 180;
        return std::pair{50 + radius * std::cos(a), 45 + radius * std::sin(a)};
    };
    // The ray along the circle's axis, the line from the centre to the
    // arc's start (30 degrees) or end (120 degrees), the arc between them at
    // 0.7 of the radius.
    using Points = std::vector<std::pair<double, double>>;
    const Points start_on{at(17, 0), at(17, 30), at(14, 15)};
    const Points start_off{at(17, 120), at(14, 60), at(17, 180)};
    const Points sector_on{at(17, 0), at(17, 120), at(14, 60)};
    const Points sector_off{at(10, 30), at(14, 150), at(17, 180)};
    for (const Drawn& c : {
             Drawn{"the cut's start", cut, &n_d2con_circle_cutonangles_start, start_on, start_off, "a = 30"},
             Drawn{"the cut's sector", cut, &n_d2con_circle_cutonangles_sector, sector_on, sector_off, "a = 120"},
             Drawn{"the arc's start", arc, &n_d2con_circle_arconcirang_start, start_on, start_off, "a = 30"},
             Drawn{"the arc's sector", arc, &n_d2con_circle_arconcirang_sector, sector_on, sector_off, "a = 120"},
             Drawn{"a clockwise cut's start", cut_back, &n_d2con_circle_cutonangles_start, start_on, start_off,
                   "a = 30"},
             Drawn{"a clockwise cut's sector", cut_back, &n_d2con_circle_cutonangles_sector, sector_on, sector_off,
                   "a = 120"},
             Drawn{"a clockwise arc's start", arc_back, &n_d2con_circle_arconcirang_start, start_on, start_off,
                   "a = 30"},
             Drawn{"a clockwise arc's sector", arc_back, &n_d2con_circle_arconcirang_sector, sector_on, sector_off,
                   "a = 120"},
         })
        expect_drawn(c);
}

INSTANTIATE_TEST_SUITE_P(Depths, CornerShowsX, ::testing::Values(8, 24));

}  // namespace
