/*
 * Finds the transformation that governs an object, and lets an action replace the active
 * transformation for a while. A transformation governs itself, a world names one in its record, a
 * user object is resolved through its position or its contents, and other objects follow the world
 * of their drawable. Push and restore share a static map in which an action leaves the unique
 * number of the transformation it replaced, so a restore has an effect only after a push by the
 * same action.
 */
#include "d2con_core/s_object_transformation.h"

#include "d2con_core/o_data_objects.h"
#include "d2con_core/s_active_transformation.h"
#include "d2con_core/s_d23_position.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <map>
#include <utility>

namespace {

bool is_transformation(Zor_object* object) { return dynamic_cast<D2con_transformation*>(object) != nullptr; }

// The transformation a world's record names, when it names one.
Zor_object* transformation_of_world(Zor_object* world)
{
    const world_2d_rec* record = d2con_world_record_of(world);
    return record != nullptr && is_transformation(record->ske_position_in_3d) ? record->ske_position_in_3d : nullptr;
}

// Goes from the object to its drawable, then to the drawable's world, then to the transformation
// named there; a gap at any step gives null.
Zor_object* transformation_of_drawable(Zor_object* object)
{
    const g2d_drawable* drawable = d2con_object_query_drawable(object);
    return drawable != nullptr ? transformation_of_world(drawable->world) : nullptr;
}

bool is_user(Zor_object* object) { return object != nullptr && object->get_flag(flag_user_type); }

bool is_coordinate(const Zor_object* object)
{
    const zor_node_rec* type = object->get_main_type();
    return type == &n_d23bs_coord || type == &n_d23bs_wcoord;
}

// With by_coordinate, only a coordinate made by an on-point action counts, and the answer comes
// from the object that action was given as its point, not from the coordinate itself. Without it,
// a world answers from its own record and other objects from the world they are drawn in.
Zor_object* transformation_named_by(Zor_object* object, bool by_coordinate)
{
    if (by_coordinate) {
        Zor_action* made_by = object->get_is_created_by();
        if (!is_coordinate(object) || made_by == nullptr || made_by->get_node() != &n_d2con_coord_onpoint)
            return nullptr;
        return transformation_of_drawable(made_by->select_obj_par(&n_d2con_coord_onpoint_p));
    }
    if (object->get_main_type() == &n_d2con_world)
        return transformation_of_world(object);
    return transformation_of_drawable(object);
}

// The slots of the actions, by the action and its unique number (an action
// made later at the same place has another number): the unique number of
// the transformation each replaced.
std::map<std::pair<const Zor_action*, uint32_t>, uint32_t>& slots()
{
    static std::map<std::pair<const Zor_action*, uint32_t>, uint32_t> kept;
    return kept;
}

}  // namespace

Zor_object* globals_d2con_get_object_transformation(Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    if (is_transformation(object))
        return object;
    // A world is asked before the drawable path, because its own record names the transformation.
    if (object->get_main_type() == &n_d2con_world)
        return transformation_of_world(object);
    if (is_user(object))
        return globals_d2con_ske_position_in_3d_of_user(object);
    return transformation_of_drawable(object);
}

// Tries the user object's 3D position first, then the first transformation its contents name, then
// the identity. Only an object that is not a user object gives null without a search.
Zor_object* globals_d2con_ske_position_in_3d_of_user(Zor_object* user)
{
    if (!is_user(user)) {
        mes_printf("ERROR: wrong usage of globals_d2con_ske_position_in_3d_of_user\n");
        return nullptr;
    }
    if (Zor_object* position = globals_d2con_get_d23_position(user))
        return position;
    if (Zor_object* found = globals_d2con_find_user_object_transformation(user, false))
        return found;
    return globals_d2con_get_identity_transformation();
}

Zor_object* globals_d2con_find_user_object_transformation(Zor_object* user, bool by_coordinate)
{
    if (!is_user(user))
        return nullptr;
    Zor_basket_rec* contents = user->get_user_rec();
    if (contents == nullptr)
        return nullptr;
    // The first object in basket order that names a transformation decides; later ones that name
    // another are not compared.
    for (Zor_object* o = contents->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (Zor_object* t = transformation_named_by(o, by_coordinate))
            return t;
    return nullptr;
}

// Looks at coordinates only and falls back to the active transformation. The found flag lets the
// caller tell a result from the contents from that fallback, even when both are the same object.
Zor_object* globals_d2con_user_object_transformation(Zor_object* user, bool* found)
{
    Zor_object* t = globals_d2con_find_user_object_transformation(user, true);
    if (found != nullptr)
        *found = t != nullptr;
    return t != nullptr ? t : globals_d2con_get_active_transformation();
}

// Asks without by_coordinate, so its answer can differ from the found flag of
// globals_d2con_user_object_transformation for the same object.
bool globals_d2con_user_object_has_transformation(Zor_object* user)
{
    return globals_d2con_find_user_object_transformation(user, false) != nullptr;
}

void globals_d2con_push_active_transformation(Zor_action* action, Zor_object* transformation)
{
    if (action == nullptr)
        return;
    Zor_object* active = globals_d2con_get_active_transformation();
    // No slot is written when nothing would change, so the matching restore then returns false and
    // leaves the active transformation alone.
    if (transformation == active || active == nullptr)
        return;
    // The number is kept instead of the pointer, so a transformation deleted in the meantime is
    // noticed at restore by a failed lookup. It must be stored before the next call changes the
    // active one.
    slots()[{action, action->get_unique_nr()}] = active->get_unique_nr();
    globals_d2con_set_active_transformation(transformation);
}

bool globals_d2con_restore_active_transformation(Zor_action* action)
{
    if (action == nullptr)
        return false;
    const auto slot = slots().find({action, action->get_unique_nr()});
    if (slot == slots().end())
        return false;
    const uint32_t kept = slot->second;
    // The slot is used up even when the lookup below fails, so one push allows one restore; a
    // second call returns false.
    slots().erase(slot);
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    Zor_object* transformation = model != nullptr ? model->find_object_by_id(kept, true) : nullptr;
    if (!is_transformation(transformation))
        return false;
    globals_d2con_set_active_transformation(transformation);
    return true;
}
