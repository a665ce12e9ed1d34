#pragma once

// What the drafts share: the evaluated objects of an action's parameters,
// the world a record lies in, the writing of a drafted value into its value
// object, and the result moved by other actions.

#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

namespace d2con_draft {

// The object of the parameter, evaluated; none otherwise.
inline Zor_object* evaluated(Zor_action* action, zor_node_rec* node)
{
    Zor_object* object = action->select_obj_par(node);
    return object != nullptr && object->eval() ? object : nullptr;
}

// The record's world, or the plain one without scale and turn.
inline const world_2d_rec& world_of(const g2d_drawable& drawable)
{
    static const world_2d_rec plain;
    const world_2d_rec* w = d2con_world_record_of(drawable.world);
    return w != nullptr ? *w : plain;
}

// The cursor, given in the viewport's view coordinates, in the internal
// coordinates of the record's world.
inline GDGVector in_world(const g2d_drawable& drawable, const GDGVector& view)
{
    return d2con_view_to_world(view, drawable.world);
}

// The same in the world of the object's drawable part (unchanged without).
inline GDGVector in_world(Zor_object* object, const GDGVector& view)
{
    const g2d_drawable* drawable = d2con_object_query_drawable(object);
    return drawable != nullptr ? in_world(*drawable, view) : view;
}

// Writes the value into a value object of the class; false for another.
template <class Object>
bool store(Zor_object* target, double value)
{
    auto* object = dynamic_cast<Object*>(target);
    if (object == nullptr)
        return false;
    Zor_key key;
    object->access_val(key)->set_value(value);
    object->update_val(key, false);
    return true;
}

// The action's result when other actions move it; none otherwise.
inline Zor_object* manipulated_result(Zor_action* action)
{
    Zor_object* result = action->select_result();
    return result != nullptr && result->is_manipulated() ? result : nullptr;
}

// The reference position and the cursor as they stand at the parameter that
// the reference and the action's manipulated result share; unchanged when
// no other action moves the result.
inline void unmanipulate(Zor_action* action, Zor_object* reference, GDGVector* position, GDGVector* point)
{
    if (Zor_object* result = manipulated_result(action))
        d2con_common_par_of(reference, result, position, point);
}

// The turn that other actions give the result, added to a rotated frame;
// 0 when no other action moves it.
inline double manipulation_turn(Zor_action* action, Zor_object* reference)
{
    Zor_object* result = manipulated_result(action);
    if (result == nullptr)
        return 0.0;
    double angle = 0.0;
    d2con_object_offset_dir(reference, result, &angle);
    return angle;
}

}  // namespace d2con_draft
