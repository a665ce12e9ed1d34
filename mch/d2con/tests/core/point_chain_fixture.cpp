/*
 * Builds the same chain of points in two ways: chain_step makes model objects through the module's
 * constructions, and bare_chain computes plain records with the geometry library. Both use the
 * constants of the header, so their points can be compared step by step. The caller of chain_step
 * passes the crossing on as the next start itself, while bare_chain does so in its loop.
 */
#include "point_chain_fixture.h"

#include "obj_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "actions/points/a_meeting.h"
#include "gdglib/gdg_object.h"

#include <array>
#include <cmath>
#include <span>

Zor_object* chain_relative(Zor_object* base, Zor_object* dx, Zor_object* dy)
{
    return d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p, base,
                                  &n_d2con_point_relative_dx, dx, &n_d2con_point_relative_dy, dy, false, false, true);
}

Zor_object* chain_between(Zor_object* p1, Zor_object* p2, Zor_object* share)
{
    return d2con_create_with_3par(&n_d2con_point_pointbetween, nullptr, 0, &n_d2con_point_pointbetween_p1, p1,
                                  &n_d2con_point_pointbetween_p2, p2, &n_d2con_point_pointbetween_p, share, false,
                                  false, true);
}

Zor_object* chain_line(Zor_object* p1, Zor_object* p2)
{
    return d2con_create_line_pointpoint(p1, p2, nullptr, nullptr, nullptr, nullptr, nullptr);
}

Chain_lengths chain_lengths()
{
    // The order must follow the fields of Chain_lengths. The share is a proportion object, not a
    // length.
    return {obj_length(0.0), obj_length(chain_step_a), obj_length(chain_step_c), obj_length(chain_step_d),
            d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, chain_share, false, true)};
}

Chain_step chain_step(Zor_object* p, const Chain_lengths& len)
{
    // From P = (0, 0): A (0.2, 0), B (0.1, 0), C (0.1, 0.2), D (0.2, 0.2). L1 rises as y = 2x and
    // L2 stands at x = 0.2, so X is (0.2, 0.4). That lies beyond the ends of both lines, so the
    // crossing is made with the test of the elements off.
    Chain_step s{};
    s.a = chain_relative(p, len.a, len.zero);
    s.b = s.a != nullptr ? chain_between(p, s.a, len.share) : nullptr;
    s.c = s.b != nullptr ? chain_relative(s.b, len.zero, len.c) : nullptr;
    s.d = s.c != nullptr ? chain_relative(s.c, len.d, len.zero) : nullptr;
    s.l1 = s.c != nullptr ? chain_line(p, s.c) : nullptr;
    // D exists only when A, B and C do, so checking D covers A as well.
    s.l2 = s.d != nullptr ? chain_line(s.a, s.d) : nullptr;
    s.x = s.l1 != nullptr && s.l2 != nullptr ? obj_crossing(s.l1, s.l2) : nullptr;
    return s;
}

namespace {

// The first crossing, in the room the crossing's execution gives the
// library.
GDGVector bare_crossing(GDGLine& l1, GDGLine& l2)
{
    std::array<GDGVector, d2con_lines_room> points{};
    int count = 0;
    if (!GDGObject::intersect_points(gdg_object_of_line(&l1), gdg_object_of_line(&l2), true, count,
                                     std::span<GDGVector>(points), true) ||
        count < 1)
        return GDGVector(NAN, NAN, 0);
    return points[0];
}

GDGVector bare_between(const GDGVector& p, const GDGVector& q, double t)
{
    // A share of 0 gives p and 1 gives q; 0.5 between (0, 0) and (0.2, 0) gives (0.1, 0).
    return GDGVectorAdd(p, GDGVectorScale(GDGVectorSub(q, p), t));
}

}  // namespace

void bare_chain(GDGVector p, std::vector<Bare_step>& steps)
{
    // The vector's size sets the number of steps, and an empty one does nothing. The entries are
    // overwritten, so the same vector can be used again.
    for (Bare_step& s : steps) {
        s.p = p;
        s.a = p + GDGVector(chain_step_a, 0, 0);
        s.b = bare_between(p, s.a, chain_share);
        s.c = s.b + GDGVector(0, chain_step_c, 0);
        s.d = s.c + GDGVector(chain_step_d, 0, 0);
        s.l1.set_two_points(p, s.c);
        s.l2.set_two_points(s.a, s.d);
        s.x = bare_crossing(s.l1, s.l2);
        // A crossing that is NaN becomes the next start, so the points built from it are NaN too.
        p = s.x;
    }
}
