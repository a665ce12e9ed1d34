// Fillets and tangent circles evaluated again, step after step, after the
// point their lines hang on moved and their radius changed: the circle
// follows the moved lines, its contact points stay the same effect objects
// while the construction exists, a radius it cannot take leaves it invalid
// with its message, and with a radius it can take it comes back with those
// same effects where the new circle touches the lines.

#include "point_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Two lines through `at` hanging on `base` by relative points: the first
// along x, the second at 60 degrees, each 10 long.
struct Corner {
    Zor_object* dx;
    Zor_object* radius;
    Zor_object* l1;
    Zor_object* l2;
};

Zor_object* line_hanging_on(Zor_object* base, double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(d2con_create_point_relative(base, x1, y1, false),
                                        d2con_create_point_relative(base, x2, y2, false), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

Corner corner(double radius)
{
    Corner c{obj_length(0.0), obj_length(radius), nullptr, nullptr};
    Zor_object* base = d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p,
                                              obj_origin(), &n_d2con_point_relative_dx, c.dx,
                                              &n_d2con_point_relative_dy, obj_length(0.0), false, false, true);
    const double h = 5.0 * std::sqrt(3.0);
    c.l1 = line_hanging_on(base, -5, 0, 5, 0);
    c.l2 = line_hanging_on(base, -2.5, -h / 2, 2.5, h / 2);
    return c;
}

GDGVector centre_of(Zor_object* circle) { return zor_record_of<D2con_circle>(circle)->center; }

const D2con_line_rec& line_of(Zor_object* line) { return *zor_record_of<D2con_line>(line); }

double distance(const GDGVector& a, const GDGVector& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The circle of radius r in the corner between the positive halves of the
// two lines crossing at (x, 0): on the bisector of the 60 degree corner.
GDGVector centre_in_corner(double x, double r) { return GDGVector(x + r * std::sqrt(3.0), r, 0); }

struct Step {
    double dx, radius;
    bool exists;
};

// Runs the steps on the construction: after each, the circle is valid or
// not as the step says, and a circle that exists lies in the corner at the
// moved crossing with its effects the same objects, each on one line.
void follow_steps(Zor_object* circle, const Corner& c, const std::vector<Step>& steps, const char* refusal,
                  std::size_t contacts)
{
    Zor_action* action = circle->get_is_created_by();
    ASSERT_NE(action, nullptr);
    const std::vector<Zor_object*> effects = action->get_effects();
    ASSERT_EQ(effects.size(), contacts);
    for (const Step& s : steps) {
        SCOPED_TRACE("dx " + std::to_string(s.dx) + " r " + std::to_string(s.radius));
        obj_collect_messages();
        d23bs_set_object_value(c.dx, s.dx);
        d23bs_set_object_value(c.radius, s.radius);
        const bool valid = circle->eval();
        const std::vector<std::string> reported = obj_reported();
        obj_stop_collecting();
        ASSERT_EQ(valid, s.exists);
        EXPECT_EQ(action->get_effects(), effects);
        if (!s.exists) {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_NE(reported[0].find(refusal), std::string::npos) << reported[0];
            continue;
        }
        EXPECT_TRUE(reported.empty());
        const GDGVector m = centre_in_corner(s.dx, s.radius);
        EXPECT_LT(distance(centre_of(circle), m), 1e-9);
        EXPECT_NEAR(zor_record_of<D2con_circle>(circle)->radius, s.radius, 1e-12);
        // Each contact touches the circle and lies on one of the lines.
        std::size_t on_lines = 0;
        for (Zor_object* e : effects) {
            if (zor_cast<D2con_point>(e) == nullptr)
                continue;
            EXPECT_FALSE(e->get_flag(flag_hidden_effect));
            const GDGVector p = obj_point_at(e);
            if (std::fabs(distance(p, m) - s.radius) > 1e-9)
                continue;  // the centre point
            for (Zor_object* line : {c.l1, c.l2})
                if (std::fabs(line_of(line).distance_to_point(p, false)) < 1e-9)
                    ++on_lines;
        }
        EXPECT_EQ(on_lines, 2u);
    }
}

}  // namespace

TEST(D2conCornerEffects, AFilletFollowsItsLinesStopsWhereTheyAreTooShortAndComesBackWithItsEffects)
{
    const Corner c = corner(1.0);
    D2con_doubleboolean forward;
    forward.flag1 = true;
    forward.flag2 = true;
    Zor_object* fillet = d2con_create_with_pars(&n_d2con_circle_fillet, nullptr, 0,
                                                {{&n_d2con_circle_fillet_l1, c.l1},
                                                 {&n_d2con_circle_fillet_l2, c.l2},
                                                 {&n_d2con_circle_fillet_r, c.radius},
                                                 {&n_d2con_circle_fillet_which, &forward}},
                                                false, false, true);
    ASSERT_NE(fillet, nullptr);
    // Both lines end 5 from the crossing: the tangent points lie r * sqrt(3)
    // from it, so a radius of 3 does not fit.
    follow_steps(fillet, c,
                 {{0.5, 1.0, true}, {1.0, 1.0, true}, {1.5, 3.0, false}, {2.0, 3.0, false}, {2.5, 2.0, true},
                  {3.0, 1.0, true}},
                 "Length is too large or too small for distance endpoint-intersection", 2);
    // Trimmed to the tangent points, kept ends beyond them.
    const GDGVector m = centre_in_corner(3.0, 1.0);
    EXPECT_LT(distance(line_of(c.l1).start_point(), GDGVector(m.x, 0, 0)), 1e-9);
    EXPECT_LT(distance(line_of(c.l1).end_point(), GDGVector(8, 0, 0)), 1e-9);
}

TEST(D2conCornerEffects, ATangentCircleFollowsItsLinesStopsAtAZeroRadiusAndComesBackWithItsEffects)
{
    const Corner c = corner(1.0);
    D2con_doubleboolean sides;
    sides.flag1 = true;
    sides.flag2 = false;
    Zor_object* circle = d2con_create_with_pars(&n_d2con_circle_tglineline, nullptr, 0,
                                                {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
                                                 {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                                 {&n_d2con_circle_tglineline_l1, c.l1},
                                                 {&n_d2con_circle_tglineline_l2, c.l2},
                                                 {&n_d2con_circle_tglineline_r, c.radius},
                                                 {&n_d2con_circle_tglineline_pos, &sides}},
                                                false, false, true);
    ASSERT_NE(circle, nullptr);
    // The same corner as the fillet's: the untrimmed lines may be as short.
    follow_steps(circle, c,
                 {{0.5, 1.0, true}, {1.0, 0.0, false}, {1.5, 0.0, false}, {2.0, 4.0, true}, {2.5, 1.5, true}},
                 "Radius would be zero", 3);
}
