// The visualisation method "structure" of user objects: in a structure
// window a user object is no drawing but an element of the tree; the
// display side turns each event into changes of the window's tree.

#include "lavis_core/lavis_classes_vis.h"

#include "lavis_core/s_display.h"

#include "dbm/zor_object.h"

void Lavis_user_structure::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                       Zor_viewport_window* viewport, void** data)
{
    lavis_display().draw(object, highlight, erase, viewport, data);
}

void Lavis_user_structure::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean, Zor_viewport_window*, void**)
{
    if (object != nullptr)
        (void)object->is_evaluated_stable();
}

double Lavis_user_structure::DISTANCE(Zor_object* object, const zor_pick_coord& at, double, void** data)
{
    return lavis_display().distance(object, at, data);
}

zor_boolean Lavis_user_structure::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                                  const zor_pick_coord& second, void** data)
{
    return lavis_display().in_rectangle(object, first, second, data);
}
