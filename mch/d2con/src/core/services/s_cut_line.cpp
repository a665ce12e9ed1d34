// A line whose construction is cut: rebuilt as a line through two points
// relative to the origin of the cut world, or through the points that the
// element before it in a contour already made.

#include "d2con_core/s_cut_line.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

namespace {

// A point at the place p, relative to the point `base` in the cut world.
Zor_object* point_relative_to(Zor_object* base, const GDGVector& p)
{
    // A base that is no point, or cannot be evaluated, gives null, and the caller then makes no
    // line.
    auto* b = dynamic_cast<D2con_point*>(base);
    if (b == nullptr || !b->eval())
        return nullptr;
    // The new point is defined by its offset from the base. For a base at (10, 5) and p at (13, 9)
    // the offset is (3, 4), used unchanged when the base has no world record.
    const GDGVector at = p - b->record()->get_point();
    double dx = at.x, dy = at.y;
    // With a world, the offset is freed of that world's scale and rotation before it becomes the
    // parameters of the relative point.
    if (const world_2d_rec* w = d2con_world_record_of(b->record()->world))
        w->unscale_rotate_vector(at.x, at.y, &dx, &dy);
    return d2con_create_point_relative(base, dx, dy, false);
}

void trace(const char* when, bool reverse, const GDGVector& s, const GDGVector& f)
{
    mes_printf("%s, (reverse = %d):\n", when, reverse ? 1 : 0);
    mes_printf("\tstart:  x = %f, y = %f;\n", s.x, s.y);
    mes_printf("\tend:    x = %f, y = %f\n", f.x, f.y);
    mes_printf("\tvector: x = %f, y = %f\n", f.x - s.x, f.y - s.y);
}

// Builds two points and a line through them from the saved record. Points given by the request are
// used as they are; missing ones are made. A failure at any step leads to the old line being
// entered as the result.
void simple_line(D2con_line* line, cut_request* request)
{
    const auto* saved = dynamic_cast<const D2con_line_rec*>(request->get_value());
    // The request's own world takes precedence over the one the line was saved in.
    Zor_object* world = request->get_world() != nullptr ? request->get_world()
                        : saved != nullptr                ? saved->world
                                                          : nullptr;
    Zor_object* origin = world != nullptr ? d2con_get_world_origin(world) : nullptr;
    Zor_object* result = nullptr;
    if (saved != nullptr && origin != nullptr) {
        // The record holds a start and a vector. Start (1, 2) with vector (3, 0) ends at (4, 2);
        // reversed, s is (4, 2) and f is (1, 2).
        GDGVector s = saved->start, f = saved->start + saved->s_vec;
        if (request->reverse)
            std::swap(s, f);
        if (redef_debug_level() != 0) {
            mes_printf("\n ---- in d2con_line_simple_creact:");
            trace("vor correct_xy", request->reverse, s, f);
        }
        Zor_object* first = request->given_start;
        if (first == nullptr) {
            // Only points made here go to the collecting group; a given point is already known to
            // whoever supplied it.
            first = point_relative_to(origin, s);
            if (first != nullptr && request->collect != nullptr)
                request->collect->store_object(first, false);
        }
        Zor_object* second = request->given_end;
        if (second == nullptr && first != nullptr) {
            // The end hangs on the first point, not on the origin. Its offset is measured from
            // where that point really lies, so it still lands on f when a given start differs from
            // s.
            second = point_relative_to(first, f);
            if (second != nullptr && request->collect != nullptr)
                request->collect->store_object(second, false);
        }
        if (redef_debug_level() != 0)
            trace("nach correct_xy", request->reverse, s, f);
        if (first != nullptr && second != nullptr) {
            Zor_object* z = saved->z_object;
            result = d2con_create_line_pointpoint(first, second, line->get_basket(), world, z,
                                                  const_cast<D23bs_styletype_rec*>(saved->get_style()), nullptr);
        }
        if (result != nullptr) {
            result->copy_props(line);
            // This group receives both points, given or made, in start and end order, and only
            // when the line succeeded.
            if (request->first_group != nullptr) {
                request->first_group->store_object(first, false);
                request->first_group->store_object(second, false);
            }
        }
    }
    // Without a new construction the line keeps its own.
    cut_set_request_result(request, result != nullptr ? result : line);
}

}  // namespace

// With a null line or request nothing is done and no result is entered.
void d2con_line_simple_creact(D2con_line* line, cut_request* request)
{
    if (line != nullptr && request != nullptr)
        simple_line(line, request);
}
