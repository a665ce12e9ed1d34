// A line whose construction is cut: rebuilt as a line through two points,
// the first relative to the origin of the cut world and the second
// relative to the first, or through the points that the element before it
// in a contour already made.

#include "services/trims/s_cut_line.h"

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_hooks.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <initializer_list>
#include <utility>

namespace {

const D2con_point_rec* point_record(Zor_object* point)
{
    auto* p = dynamic_cast<D2con_point*>(point);
    return p != nullptr && p->eval() ? p->record() : nullptr;
}

// The offset of p from the base point in the axes of the origin's world.
bool offset_in_world(Zor_object* origin, Zor_object* base, const GDGVector& p, double& dx, double& dy)
{
    const D2con_point_rec* b = point_record(base);
    if (b == nullptr)
        return false;
    const GDGVector at = p - b->get_point();
    dx = at.x;
    dy = at.y;
    if (const D2con_point_rec* o = point_record(origin))
        if (const world_2d_rec* w = d2con_world_record_of(o->world))
            w->unscale_rotate_vector(at.x, at.y, &dx, &dy);
    return true;
}

// The plain offset of p from the base point, as a duplication takes it.
bool plain_offset(Zor_object* origin, Zor_object* base, const GDGVector& p, double& dx, double& dy)
{
    if (point_record(base) == nullptr)
        return false;
    dx = p.x;
    dy = p.y;
    duplcut_correct_xy(&dx, &dy, origin, base);
    return true;
}

Zor_object* relative_point(Zor_object* base, double dx, double dy)
{
    return d2con_create_point_relative(base, dx, dy, false);
}

void trace(const char* when, bool reverse, const GDGVector& s, const GDGVector& f)
{
    mes_printf("%s, (reverse = %d):\n", when, reverse ? 1 : 0);
    mes_printf("\tstart:  x = %f, y = %f;\n", s.x, s.y);
    mes_printf("\tend:    x = %f, y = %f\n", f.x, f.y);
    mes_printf("\tvector: x = %f, y = %f\n", f.x - s.x, f.y - s.y);
}

void collect(cut_request* request, Zor_object* point)
{
    if (point != nullptr && request->collect != nullptr)
        request->collect->store_object(point, false);
}

// Points made for a line that could not be made are of no use.
void drop(std::initializer_list<Zor_object*> points)
{
    for (Zor_object* p : points)
        if (p != nullptr) {
            p->set_deleted();
            dbm_display().uneval_object(p);
        }
}

Zor_object* rebuilt_line(D2con_line* line, cut_request* request, const D2con_line_rec& saved)
{
    Zor_object* world = request->get_world() != nullptr ? request->get_world() : saved.world;
    Zor_object* origin = world != nullptr ? d2con_get_world_origin(world) : nullptr;
    const D2con_point_rec* origin_record = point_record(origin);
    if (origin_record == nullptr)
        return nullptr;
    const bool duplication = request->get_node() == static_cast<uint32_t>(n_d2con_multi_duplicate.number);
    GDGVector s = saved.start, f = saved.start + saved.s_vec;
    if (request->reverse)
        std::swap(s, f);
    if (redef_debug_level() != 0) {
        mes_printf("\n ---- in d2con_line_simple_creact:");
        trace("vor correct_xy", request->reverse, s, f);
    }
    double dx = 0.0, dy = 0.0;
    Zor_object* first = request->given_start;
    const bool own_first = first == nullptr;
    if (own_first) {
        const bool placed = duplication ? plain_offset(origin, origin, s, dx, dy)
                                        : offset_in_world(origin, origin, s, dx, dy);
        first = placed ? relative_point(origin, dx, dy) : nullptr;
        collect(request, first);
    }
    Zor_object* second = request->given_end;
    const bool own_second = second == nullptr;
    // A duplication places the end from where the start would be in the
    // cut world; that place is an auxiliary point of its own.
    Zor_object* helper = nullptr;
    if (own_second && first != nullptr) {
        bool placed = false;
        if (duplication) {
            if (offset_in_world(origin, origin, s, dx, dy))
                helper = relative_point(origin, dx, dy);
            if (helper != nullptr) {
                helper->set_deleted();
                placed = plain_offset(origin, helper, f, dx, dy);
            }
        } else {
            placed = offset_in_world(origin, first, f, dx, dy);
        }
        second = placed ? relative_point(first, dx, dy) : nullptr;
        collect(request, second);
    }
    if (redef_debug_level() != 0)
        trace("nach correct_xy", request->reverse, s, f);
    Zor_object* result = nullptr;
    if (first != nullptr && second != nullptr)
        result = d2con_create_line_pointpoint(first, second, line->get_basket(), origin_record->world,
                                              saved.z_object, const_cast<D23bs_styletype_rec*>(saved.get_style()),
                                              nullptr);
    if (result == nullptr) {
        drop({own_first ? first : nullptr, own_second ? second : nullptr, helper});
        return nullptr;
    }
    result->copy_props(line);
    if (request->first_group != nullptr) {
        request->first_group->store_object(first, false);
        request->first_group->store_object(second, false);
    }
    return result;
}

}  // namespace

void d2con_line_simple_creact(D2con_line* line, cut_request* request)
{
    if (line == nullptr || request == nullptr)
        return;
    const auto* saved = dynamic_cast<const D2con_line_rec*>(request->get_value());
    Zor_object* result = saved != nullptr ? rebuilt_line(line, request, *saved) : nullptr;
    // Without a new construction the line keeps its own.
    cut_set_request_result(request, result != nullptr ? result : line);
}

bool d2con_line_cut_event(D2con_line* line, zor_node_rec* node, void* data)
{
    if (node == &n_d2con_multi_duplicate)
        return cut_answer_simple(data);
    if (node != &n_d2con_redefine_cutall)
        return false;
    return cut_answer_request(data, [line](cut_request* request) { d2con_line_simple_creact(line, request); });
}
