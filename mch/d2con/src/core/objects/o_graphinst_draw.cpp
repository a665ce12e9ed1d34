// The drawing method of graphical instances: the members drawn, measured
// and tested at every free position of the pattern under the position's
// instance transformation.

#include "d2con_core/o_graphinst.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_core/s_graphinst_walk.h"

#include "basic_core/s_display.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"


namespace {
D2con_graphinst* stable_instance(Zor_object* object)
{
    D2con_graphinst* instance = dynamic_cast<D2con_graphinst*>(object);
    return instance != nullptr && instance->is_evaluated_stable() ? instance : nullptr;
}

void draw_pattern(D2con_graphinst* instance, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
                  void** data)
{
    D2con_graphinst_rec& r = *instance->record();
    const std::vector<Zor_object*> members = r.member_list();
    D2con_instance_transform_guard guard(true);
    if (r.color != d2con_undefined_color)
        d2con_instance_transform().color = r.color;
    d2con_graphinst_walk(r, d2con_instance_transform().matrix, D2con_gi_visit::free, 0,
                         [&](const D2con_gi_el_id&, const GDGMatrix& m) {
                             for (Zor_object* member : members) {
                                 d2con_instance_transform().matrix = m;
                                 basic_draw_direct(member, highlight, erase, viewport, data);
                             }
                             return true;
                         });
}
}  // namespace

void D2con_graphinst_normal::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                         Zor_viewport_window* viewport, void** data)
{
    if (D2con_graphinst* instance = stable_instance(object))
        draw_pattern(instance, highlight, erase, viewport, data);
}

void D2con_graphinst_normal::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                              void** data)
{
    if (D2con_graphinst* instance = stable_instance(object))
        draw_pattern(instance, true, erase, viewport, data);
}

double D2con_graphinst_normal::DISTANCE(Zor_object* object, const zor_pick_coord& at, double best, void**)
{
    D2con_graphinst* instance = stable_instance(object);
    if (instance == nullptr)
        return 1e300;
    const double distance = d2con_graphinst_pick(instance, at, best).distance;
    if (dupl_debug_level() > 1)
        mes_printf(" <graphinst>: distance = %f \n", distance);
    return distance;
}

// An instance that is not evaluated has no shape to lie inside a
// rectangle: it is never selected by one.
zor_boolean D2con_graphinst_normal::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                                    const zor_pick_coord& second, void** data)
{
    D2con_graphinst* instance = stable_instance(object);
    if (instance == nullptr)
        return false;
    return d2con_graphinst_all_inside(*instance->record(), [&](Zor_object* member) {
        return basic_is_in_rectangle(member, first, second, data);
    });
}
