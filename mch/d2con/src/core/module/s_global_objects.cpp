// The global objects of a model: found by their fixed numbers, made when
// missing.

#include "d2con_core/s_globals.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_world_origin.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_optional.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_optional.h"
#include "kex/kex_program.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"

namespace {

// The active basket need not be the model itself, so its model is asked for. Null when nothing is
// active.
Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// Takes the small number n from d2con_global, not the object number made from it.
Zor_object* find_global(Zor_basket_rec* model, int32_t n)
{
    return model != nullptr ? model->find_object_by_id(d2con_global_object_number(n)) : nullptr;
}

Zor_object* value_object(int32_t n, zor_node_rec* type, double value, bool hidden, const char* name)
{
    return d2con_module_global_value(d2con_application(), n, type, value, hidden, name);
}

Zor_object* action_result(int32_t n, zor_node_rec* action_node, bool hidden, const char* name)
{
    return d2con_module_global_result(d2con_application(), n, action_node, hidden, name);
}

Zor_object* plain_object(int32_t n, zor_node_rec* type, bool hidden, const char* name)
{
    // The look-up in the active model comes first, so an existing object keeps its hidden state
    // and name; both arguments count only when the object is made.
    if (Zor_object* found = find_global(active_model(), n))
        return found;
    return d23bs_find_or_create_object(d2con_application(), n, type, hidden, name);
}

// Makes the world from a position, an angle of 0 and a scale of 1, then an origin point on that
// world. Null means that there is no world; a failure at the origin alone still returns the world.
Zor_object* make_first_world(Zor_basket_rec* model)
{
    Zor_object* position = nullptr;
    if (!(position = find_global(model, d2con_global::world_origin_coord)))
        position = d23bs_find_or_create_coord_object(d2con_application(), d2con_global::world_origin_coord,
                                                     &n_d23bs_wcoord, false, nullptr, 0.0, 0.0, 0.0);
    Zor_object* angle = value_object(d2con_global::world_angle_zero, &n_d23bs_angle, 0.0, false, nullptr);
    Zor_object* scale = value_object(d2con_global::world_scale_one, &n_d23bs_number, 1.0, false, nullptr);
    // The action carries the fixed number of the first world, and d2con_get_first_world() later
    // finds the world through this action.
    const auto number = d2con_global_object_number(d2con_global::first_world);
    Zor_action* action = dbm_prepare_action(model, &n_d2con_world_firstrota, number, true, nullptr, false);
    if (action == nullptr)
        return nullptr;
    action->set_flag(flag_programmed, true);
    // All three parameters are stored before the action is closed; the result is asked for only
    // after that.
    action->store_object_par(position, &n_d2con_world_firstrota_pos);
    action->store_object_par(angle, &n_d2con_world_firstrota_an);
    action->store_object_par(scale, &n_d2con_world_firstrota_s);
    if (!action->close(true, true))
        return nullptr;
    Zor_object* world = action->select_result();
    if (world == nullptr)
        return nullptr;
    world->set_name("first_world");
    // An origin that the world's creation made already gives way to the
    // model's own one.
    if (Zor_object* old_origin = d2con_find_world_origin(world))
        old_origin->set_deleted();
    // The origin takes the world as its parameter, so it can be made only now that the world
    // exists.
    const auto origin_number = d2con_global_object_number(d2con_global::origin);
    Zor_action* origin = dbm_prepare_action(model, &n_d2con_point_origin, origin_number, true, nullptr, false);
    if (origin != nullptr) {
        origin->set_flag(flag_programmed, true);
        origin->store_object_par(world, &n_d2con_point_origin_o);
        origin->close(true, true);
        // The result of the closing is not asked for; whether there is a point to name decides.
        if (Zor_object* point = origin->select_result())
            point->set_name("origin");
    }
    return world;
}

// The global objects are the module's, made again in every model: a journal
// finds them by their fixed numbers and never makes them.
void leave_to_the_module(Zor_basket_rec* model)
{
    if (model == nullptr)
        return;
    // Accepts null, because many numbers have no object and an action may have no result.
    auto release = [](Zor_object* object) {
        if (object != nullptr) {
            object->set_flag(flag_must_be_protocolled, false);
            object->set_flag(flag_already_protocolled, false);
        }
    };
    // Walks the numbers from zero_length to std_bitmap_z, both included. A new global object has
    // to get a number inside this range, or its flags stay as they were.
    for (int32_t n = d2con_global::zero_length; n <= d2con_global::std_bitmap_z; ++n) {
        const uint32_t number = d2con_global_object_number(n);
        release(model->find_object_by_id(number));
        // The same number is asked for as an object and as an action, since some globals are plain
        // values and others are results. For an action both it and its result are released.
        if (Zor_action* action = model->find_action_by_id(number)) {
            action->set_flag(flag_must_be_protocolled, false);
            action->set_flag(flag_already_protocolled, false);
            release(action->select_result());
        }
    }
}

}  // namespace

// The same n gives the same object number for this application, which is what lets a later run
// find the object again.
uint32_t d2con_global_object_number(int32_t n)
{
    return static_cast<uint32_t>(glob_id_manager.make_id_for_object(d2con_application(), n));
}

// A value object (length, angle, number): its value is written when it is
// made, never on a later look-up.
Zor_object* d2con_module_global_value(Zor_application* application, int32_t n, zor_node_rec* type, double value,
                                      bool hidden, const char* name)
{
    // With no active model the look-up is skipped and the call goes straight on to the
    // find-or-create function.
    Zor_basket_rec* model = active_model();
    const auto number = static_cast<uint32_t>(glob_id_manager.make_id_for_object(application, n));
    if (Zor_object* found = model != nullptr ? model->find_object_by_id(number) : nullptr)
        return found;
    return d23bs_find_or_create_value_object(application, n, type, value, hidden, name);
}

// The result of an action made under the fixed number and closed at once.
Zor_object* d2con_module_global_result(Zor_application* application, int32_t n, zor_node_rec* action_node,
                                       bool hidden, const char* name)
{
    Zor_basket_rec* model = active_model();
    if (model == nullptr)
        return nullptr;
    const auto number = static_cast<uint32_t>(glob_id_manager.make_id_for_object(application, n));
    // The action carries the number, so the search is for the action and not for its result. An
    // action that is found is not made again, even when it has no result; the caller then gets
    // null.
    if (Zor_action* found = model->find_action_by_id(number))
        return found->select_result();
    Zor_action* action = d23bs_find_or_create_action(application, n, action_node, hidden, name);
    return action != nullptr ? action->select_result() : nullptr;
}

Zor_object* d2con_get_first_world()
{
    Zor_basket_rec* model = active_model();
    if (model == nullptr)
        return nullptr;
    // Finding the world changes nothing, so the journal is turned off only below, when something
    // has to be made.
    if (Zor_action* found = model->find_action_by_id(d2con_global_object_number(d2con_global::first_world)))
        return found->select_result();
    const Dbm_journal_off journal;
    Zor_object* world = make_first_world(model);
    // Done here as well as in globals_d2con_init_model(), because a world may first be asked for
    // long after the model was set up.
    leave_to_the_module(model);
    return world;
}

Zor_object* globals_d2con_get_identity_transformation()
{
    Zor_object* identity = plain_object(d2con_global::identity_transformation, &n_d2con_transformation, true, nullptr);
    if (identity == nullptr)
        return nullptr;
    // The identity may have been deleted in the model; it is brought back under its own number
    // rather than made a second time.
    if (identity->deleted_on())
        identity->set_undeleted();
    // Named only while it has no name, so a name given in the meantime is kept.
    if (identity->get_name() == nullptr)
        identity->set_name("C_ID_IDENTITY_TRANSFORMATION");
    return identity;
}

Zor_object* globals_d2con_get_zero_length_object()
{
    return value_object(d2con_global::zero_length, &n_d23bs_length, 0.0, false, "zero_length");
}

// Looks in three places and takes the first hit: the default of a running user program, the
// optional object set for the active model, and the global zero length.
Zor_object* d2con_get_zero_length()
{
    // A user program's own default first.
    if (kex_user_kex_active())
        if (Zor_object* own = dbm_find_optional_object(dbm_optional_level_kex, &n_d2con_optional_z_z))
            return own;
    // A setting can be present without an object; the global zero length is used then too.
    Dbm_optional_found found;
    if (dbm_optional_set_for_model(&n_d2con_optional_z_z, active_model(), &found) && found.object != nullptr)
        return found.object;
    return globals_d2con_get_zero_length_object();
}

Zor_object* globals_d2con_get_std_textheight()
{
    return value_object(d2con_global::std_textheight, &n_d23bs_length, d2con_std_textheight_value, false,
                        "std_textheight");
}

Zor_object* globals_d2con_get_std_bitmap_z()
{
    return value_object(d2con_global::std_bitmap_z, &n_d23bs_length, d2con_std_bitmap_z_value, false,
                        "std_bitmap_z");
}

Zor_object* globals_d2con_get_bessel()
{
    return action_result(d2con_global::bessel, &n_d2con_endcond_bessel, false, "bessel");
}

// Written out because strings have a create function of their own; the text "_d" is given only
// when the object is made.
Zor_object* globals_d2con_get_d_string()
{
    if (Zor_object* found = find_global(active_model(), d2con_global::d_string))
        return found;
    return d23bs_find_or_create_string_object(d2con_application(), d2con_global::d_string, &n_d23bs_string, "_d",
                                              true, nullptr);
}

// Can be called again on the same model: each getter looks for its number first, so existing
// objects keep their values. The angle and scale of the first world are not made here but together
// with that world.
void globals_d2con_create_global_objects()
{
    using namespace d2con_global;
    globals_d2con_get_zero_length_object();
    value_object(snap_angle, &n_d23bs_angle, d2con_snap_angle_value, false, "snap_angle");
    action_result(world_angle, &n_d23bs_angle_horizontalpl, false, "world_angle");
    // 30 degrees in radians, pi / 6.
    value_object(angle_30, &n_d23bs_angle, 0.5235987755982988, false, nullptr);
    action_result(hatch_angle, &n_d23bs_angle_half, false, "hatch_angle");
    value_object(hatch_dist, &n_d23bs_length, 3.5, false, "hatch_dist");
    // From here to hidden_number_one the objects are hidden and have no name, so they can be found
    // by number only.
    value_object(hidden_length_a, &n_d23bs_length, 0.0, true, nullptr);
    value_object(hidden_number_three, &n_d23bs_number, 3.0, true, nullptr);
    value_object(hidden_angle_zero, &n_d23bs_angle, 0.0, true, nullptr);
    value_object(hidden_length_zero, &n_d23bs_length, 0.0, true, nullptr);
    value_object(hidden_number_one, &n_d23bs_number, 1.0, true, nullptr);
    globals_d2con_get_bessel();
    globals_d2con_get_std_textheight();
    globals_d2con_get_d_string();
    globals_d2con_get_std_bitmap_z();
}

// Sets up a model in a fixed order: the identity, the globals object, the other global objects,
// the hook, the first world, and last the release from the journal.
void globals_d2con_init_model(bool with_first_world)
{
    // Every new model makes them again: a journal that a later run replays
    // must not make them twice.
    const Dbm_journal_off journal;
    globals_d2con_get_identity_transformation();
    globals_d2con_get_globals_object(nullptr);
    globals_d2con_create_global_objects();
    // The hook runs when the global objects exist but before this function asks for the first
    // world.
    if (glob_globals_d2con().new_model_hook != nullptr)
        glob_globals_d2con().new_model_hook();
    // The setting can ask for the world even when the caller does not, as when a user-definition
    // file is read.
    if (with_first_world || glob_globals_d2con().create_first_world)
        d2con_get_first_world();
    // Needed even after d2con_get_first_world(), which releases the objects only when it has made
    // the world itself.
    leave_to_the_module(active_model());
}
