// The show routines of the parallel and the rounded contour: the offset
// distance as a mark from the offset's first piece to the element it comes
// from, the rounding radii as labels at the derived contour.

#include "d2con_dispatch/s_value_shows.h"

#include "d2con_display/s_show_display.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_massprops_show.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"

#include "d23bs_core/o_length.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_show.h"
#include "runtime/mes.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&d2con_contour_parallel_le_show), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_contour_radius_show), dia_show_control_par_fn>);

namespace {

// The drawing context a dialog's reason stands for; a reason that is no
// reserved mode is never read as a template.
const void* context_of(const Dbm_reason* reason)
{
    show_info_rec r;
    r.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    return r.context;
}

// The element of the contour that comes from the same source element.
const contourelement_rec* element_from(const contour_rec& contour, const Zor_object* source)
{
    for (const contourpart_rec* p = contour.first_part; p != nullptr; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            if (e->original == source)
                return e;
    return nullptr;
}

}  // namespace

void d2con_contour_parallel_le_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    (void)par;
    if (action == nullptr)
        return;
    Zor_object* result = action->select_result();
    Zor_object* k = action->select_obj_par(&n_d2con_contour_parallel_k);
    if (result == nullptr || k == nullptr || !result->eval() || !k->eval())
        return;
    const D2con_contour_rec* offset = zor_record_of<D2con_contour>(result);
    const D2con_contour_rec* source = zor_record_of<D2con_contour>(k);
    const contourpart_rec* part = offset != nullptr ? offset->first_part_of() : nullptr;
    const contourelement_rec* first = part != nullptr ? part->first_element : nullptr;
    if (first == nullptr || source == nullptr)
        return;
    const contourelement_rec* from = element_from(*source, first->original);
    if (from == nullptr)
        return;
    // The middle of a straight piece, else where the piece begins.
    const D2con_line_rec* line = zor_record_of<D2con_line>(first->el);
    const GDGVector a = line != nullptr ? line->point_at(0.5) : first->beginpoint();
    const GDGVector b = from->project_point(a);
    d2con_show_parallel_offset(remove, viewport, context_of(reason), a, b, result);
}

void d2con_contour_radius_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                               const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    Zor_object* result = action->select_result();
    Zor_object* length = par->get_object();
    const D23bs_len_rec* value = zor_record_of<D23bs_length>(length);
    if (result == nullptr || value == nullptr || !result->eval() || !length->eval())
        return;
    show_info_rec helper;
    helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    helper.set_text(par->get_node(), nullptr);
    helper.set_values(remove ? 1 : 0, viewport, 25, value->get_value(), result, nullptr);
    helper.show_in_d2_viewport();
    if (remove || !d2con_show_status_allowed(reason))
        return;
    // The rounded copy's radius takes the length's own label.
    const bool rounding_radius = par->get_node() != &n_d2con_contour_rounded_l;
    value->show_value(true, rounding_radius ? mes_get_catalog_text(d2con_application(), 10, 3, "r = ") : nullptr);
}
