// The limiting elements of a cut found from the pick on the element to cut:
// the element met nearest before the pick along it and the one met nearest
// after it, round the seam of a circle; the cut then runs between them.

#include "pick_fixture.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "basic_records/v_int.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The object the alternative holds in whichever branch.
Zor_object* held(Zor_action* a, std::initializer_list<zor_node_rec*> branches)
{
    for (zor_node_rec* b : branches)
        if (Zor_par* p = a->find_par(b); p != nullptr && p->is_set())
            return p->get_object();
    return nullptr;
}

Zor_object* el2_of(Zor_action* a)
{
    return held(a, {&n_d2con_trim_cutelement_el2_li, &n_d2con_trim_cutelement_el2_ci, &n_d2con_trim_cutelement_el2_el,
                    &n_d2con_trim_cutelement_el2_co});
}

Zor_object* el3_of(Zor_action* a)
{
    return held(a, {&n_d2con_trim_cutelement_el3_li, &n_d2con_trim_cutelement_el3_ci, &n_d2con_trim_cutelement_el3_el,
                    &n_d2con_trim_cutelement_el3_co});
}

int sel_of(Zor_action* a)
{
    zor_boolean found = false;
    const auto* v = dynamic_cast<const Basic_int*>(a->select_value_par(&n_d2con_trim_cutelement_sel, found));
    return v != nullptr ? static_cast<int>(v->data) : -999;
}

std::string point_text(Zor_object* p)
{
    const D2con_point_rec* r = zor_record_of<D2con_point>(p);
    if (r == nullptr)
        return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", r->x + 0.0, r->y + 0.0);
    return text;
}

// A new cut of el1 (keeping the piece between the limits), picked at (x, y)
// in the dialog's first execution, its el1 set by the dialog: the limits
// found, and the cut points of the trim run with them.
struct Found {
    Zor_object* el2;
    Zor_object* el3;
    int sel;
    std::string a;
    std::string b;
};

Found cut_picked_at(zor_node_rec* branch, Zor_object* el1, double x, double y, zor_node_rec* input)
{
    Basic_int sel;
    Zor_action* a = action_of(&n_d2con_trim_cutelement,
                              {{&n_d2con_trim_cutelement_cutorkeep, &n_d2con_cut_or_keep_keep},
                               {&n_d2con_trim_cutelement_inputparam, input},
                               {&n_d2con_trim_cutelement_sel, &sel}},
                              {{&n_d2con_trim_cutelement_el1, {branch, el1}}}, false);
    if (a == nullptr)
        return {nullptr, nullptr, -999, "no action", ""};
    a->set_flag(flag_first_exec, true);
    pick(a, branch, x, y);
    // The dialog runs the post-action of the alternative once a branch took the element.
    dbm_call_node_post_action(&n_d2con_trim_cutelement_el1, a->find_par(branch), a, &dbm_pre_or_post_for_dialog);
    Found f{el2_of(a), el3_of(a), sel_of(a), "not run", ""};
    if (f.el2 != nullptr && f.el3 != nullptr) {
        zor_boolean ok = true;
        a->EXECUTE(ok);
        f.a = ok ? point_text(a->find_effect(false, 1, 0)) : "failed";
        f.b = ok ? point_text(a->find_effect(false, 2, 0)) : "failed";
    }
    return f;
}

}  // namespace

TEST_F(D2conPickSelectors, TheLimitsOfACutAreTheElementsMetNearestBeforeAndAfterThePick)
{
    ASSERT_TRUE(pick_fresh_model());
    Zor_object* line = line_of(0, 0, 10, 0);
    Zor_object* at2 = line_of(2, -1, 2, 1);
    Zor_object* at5 = line_of(5, -1, 5, 1);
    Zor_object* at8 = line_of(8, -1, 8, 1);
    ASSERT_NE(at8, nullptr);
    struct Case {
        double x;
        Zor_object* el2;
        Zor_object* el3;
        const char* a;
        const char* b;
    };
    // Past the last one (or before the first) a line takes the one element
    // found for both sides, and the cut finds no second point.
    for (const Case& c : std::vector<Case>{{6, at5, at8, "5.000 0.000", "8.000 0.000"},
                                           {3.5, at2, at5, "2.000 0.000", "5.000 0.000"},
                                           {9, at8, at8, "failed", "failed"},
                                           {1, at2, at2, "failed", "failed"}}) {
        const Found f = cut_picked_at(&n_d2con_trim_cutelement_el1_li, line, c.x, 0, &n_d2con_input_param_off);
        EXPECT_EQ(f.el2, c.el2) << c.x;
        EXPECT_EQ(f.el3, c.el3) << c.x;
        EXPECT_EQ(f.sel, 1) << c.x;
        EXPECT_EQ(f.a, c.a) << c.x;
        EXPECT_EQ(f.b, c.b) << c.x;
    }
    // Asked for ("on"), the limits are left to the user.
    const Found asked = cut_picked_at(&n_d2con_trim_cutelement_el1_li, line, 6, 0, &n_d2con_input_param_on);
    EXPECT_EQ(asked.el2, nullptr);
    EXPECT_EQ(asked.el3, nullptr);
}

TEST_F(D2conPickSelectors, OnACircleTheLimitsAreFoundRoundItsSeam)
{
    // The circle of radius 2 about the origin meets x = 1 at 60 and 300
    // degrees, y = 1 at 30 and 150 degrees (its seam at 0 degrees).
    ASSERT_TRUE(pick_fresh_model());
    Zor_object* circle = circle_of(0, 0, 2);
    Zor_object* vertical = line_of(1, -3, 1, 3);
    Zor_object* horizontal = line_of(-3, 1, 3, 1);
    ASSERT_NE(horizontal, nullptr);
    const auto at = [](double degrees, double& x, double& y) {
        x = 2 * std::cos(degrees * M_PI / 180);
        y = 2 * std::sin(degrees * M_PI / 180);
    };
    struct Case {
        double degrees;
        Zor_object* el2;
        Zor_object* el3;
        int sel;
        const char* a;
        const char* b;
    };
    for (const Case& c : std::vector<Case>{{45, horizontal, vertical, 1, "1.732 1.000", "1.000 1.732"},
                                           {170, horizontal, vertical, 2, "-1.732 1.000", "1.000 -1.732"},
                                           // Across the seam on both sides.
                                           {350, vertical, horizontal, 2, "1.000 -1.732", "1.732 1.000"},
                                           {10, vertical, horizontal, 2, "1.000 -1.732", "1.732 1.000"}}) {
        double x = 0, y = 0;
        at(c.degrees, x, y);
        const Found f = cut_picked_at(&n_d2con_trim_cutelement_el1_ci, circle, x, y, &n_d2con_input_param_off);
        EXPECT_EQ(f.el2, c.el2) << c.degrees;
        EXPECT_EQ(f.el3, c.el3) << c.degrees;
        EXPECT_EQ(f.sel, c.sel) << c.degrees;
        EXPECT_EQ(f.a, c.a) << c.degrees;
        EXPECT_EQ(f.b, c.b) << c.degrees;
    }
}

TEST_F(D2conPickSelectors, AContourFoundAsALimitGetsASelectorThatNamesTheCrossingBeforeThePick)
{
    // A line along y = 2 crosses the square contour at (0, 2) and (4, 2);
    // picked between them, both limits are the contour and the cut runs from
    // (0, 2) to (4, 2). The selector is stored counted from the end of the
    // line nearer the pick's far side, as a contour partner needs, so that
    // it names the same crossing when the contour changes elsewhere. The
    // square's sides are out of the drawing, so that only the contour meets
    // the line.
    ASSERT_TRUE(pick_fresh_model());
    Zor_object* square = obj_closed_contour({point_at(0, 0), point_at(4, 0), point_at(4, 4), point_at(0, 4)});
    ASSERT_NE(square, nullptr);
    dbm_get_active_basket()->traverse_by_type(&n_d2con_line, [](Zor_object* side, void*) { side->set_deleted(); },
                                              nullptr);
    struct Case {
        double from, to, x;
        int sel;
    };
    for (const Case& c : std::vector<Case>{{-10, 10, 3, 1}, {-2, 20, 1, -2}, {-2, 20, 3, -2}, {-10, 10, 1, 1}}) {
        Zor_object* line = line_of(c.from, 2, c.to, 2);
        const Found f = cut_picked_at(&n_d2con_trim_cutelement_el1_li, line, c.x, 2, &n_d2con_input_param_off);
        EXPECT_EQ(f.el2, square) << c.from << " " << c.x;
        EXPECT_EQ(f.el3, square) << c.from << " " << c.x;
        EXPECT_EQ(f.sel, c.sel) << c.from << " " << c.x;
        EXPECT_EQ(f.a, "0.000 2.000") << c.from << " " << c.x;
        EXPECT_EQ(f.b, "4.000 2.000") << c.from << " " << c.x;
        line->set_deleted();
    }
}
