// The object-type level of the edit and browse dialogs.

#include "modes/dia_type_walk.h"

#include "dialog/dia_events.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "modes/dia_mode_scopes.h"
#include "select/dia_sel_events.h"
#include "select/dia_sel_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <algorithm>

namespace {

// Tests for the eight events that begin a selection. The event is only looked at, not accepted, so
// it stays for dia_sel_select_one to work from.
bool is_pick_event(const Sel_events& ev, Zor_event* e)
{
    const Sel_ev picks[] = {Sel_ev::select,  Sel_ev::toggle,    Sel_ev::name,     Sel_ev::attr,
                            Sel_ev::in_user, Sel_ev::group_rec, Sel_ev::by_group, Sel_ev::indirect};
    return std::any_of(std::begin(picks), std::end(picks), [&](Sel_ev p) { return ev.is(e, p); });
}

// Column 1 is saved and put back here because dia_walk_sub_types fills it with its own list
// through show_types and leaves it that way. Whoever enters the sub-object level through this
// helper gets its column back.
void run_sub_level(Dia_type_walk_fn sub, zor_node_rec* type, Zor_object* object)
{
    void* column = dia_mode_windows().save_type_column();
    sub(type, object);
    dia_mode_windows().restore_type_column(column);
}

} // namespace

// Each pass takes one object, either the one handed in or a fresh pick, and sends it to `one` or
// `sub`. An event still pending at the end of a pass ends the walk and is left for the caller. The
// body runs before that test, so a given object is handled even when an event is already waiting.
void dia_walk_objects_of_type(zor_node_rec* type, Zor_object* object, Dia_type_walk_fn one, Dia_type_walk_fn sub)
{
    if (type == nullptr)
        return;
    const Sel_events ev;
    zor_pick_coord where;
    Dia_mask_saver mask;
    // Must come after the mask saver, which takes sub_obj out of the input mask again on return.
    ev.add(Sel_ev::sub_obj);
    const std::vector<zor_node_rec*> subs = dia_sub_object_types(type);
    Zor_object* given = object;
    do {
        if (given == nullptr) {
            // Preselection and cursor icons as the type's node asks (bit 1).
            const zor_boolean icons = dbm_node_has_attribute(type, 0x2);
            dia_sel_mode_rec record;
            dia_sel_begin_select(true, &record, 0, icons ? type : nullptr, nullptr, icons, type, nullptr);
            Zor_event* e = dia_get_next_event();
            dia_sel_end_select(record);
            // Any other event leaves `given` null, so the pass skips the object part and the event
            // is judged further down.
            if (is_pick_event(ev, e))
                given = dia_sel_select_one(type, nullptr, &where, nullptr, nullptr, true);
        }
        if (given != nullptr) {
            zor_node_rec* main = given->get_main_type();
            const bool below_a_sub_type = std::any_of(subs.begin(), subs.end(), [&](zor_node_rec* s) {
                return dbm_is_node_x_subclass_of_y(main, s);
            });
            // An exact match of the main type wins over the sub-type test. With sub-object types
            // {B}, an object whose main type is the walked type goes to `one`, an object of a
            // subclass of B goes to `sub`, and an object below none of the sub types goes to `one`
            // as well.
            if (main == type || !below_a_sub_type) {
                // The object has to be noted before `one` runs, since afterwards the pointer
                // itself can no longer tell whether the object still exists.
                Sel_held_objects held;
                held.note_object(given);
                dia_show_object_before_change(given, &dbm_no_reason);
                one(type, given);
                // What ran may have closed the object's model.
                if (held.alive(given))
                    dia_show_object_after_change(given, &dbm_no_reason);
                dia_mode_windows().clear_lower_windows();
                dia_clear_lower_window_contents();
            } else {
                run_sub_level(sub, type, given);
            }
        }
        // The pending event may come from the pick above or from the callback that just ran.
        // Choosing the walked type again is accepted, so the loop goes on with a new pick;
        // choosing a different type stays pending, which ends the loop and lets the caller switch.
        if (dia_has_event()) {
            Zor_event* e = dia_get_next_event();
            if (ev.is(e, Sel_ev::object) && dia_select_interface().carried_type(e) == type) {
                dia_accept_event();
            } else if (ev.is(e, Sel_ev::sub_obj)) {
                // Accepted before the sub level starts, so that the level below does not find this
                // event still pending and take it for its own.
                dia_accept_event();
                if (!subs.empty())
                    run_sub_level(sub, type, nullptr);
                else
                    mes_report_error(nullptr, 38, MES_WARNING, "No 'sub_object' types available for this object type");
            }
        }
        // The object handed in serves one pass; later passes have to pick.
        given = nullptr;
    } while (!dia_has_event());
}

// Runs per_type for one sub-object type after another, switching on object events. Without
// sub-object types it returns before it touches state, mask or windows.
void dia_walk_sub_types(zor_node_rec* type, Zor_object* object, Dia_type_walk_fn per_type)
{
    const std::vector<zor_node_rec*> subs = dia_sub_object_types(type);
    if (subs.empty())
        return;
    // Copied before the loop overwrites object_node. The inner block ends first, so the input mask
    // is back before the state is restored.
    const dia_state_rec saved = dia_state();
    {
        Dia_mask_saver mask;
        const Sel_events ev;
        zor_node_rec* current = subs.front();
        // Starts at the first listed type the object belongs to: with {B, C} and an object of C
        // only, at C. With no object or no match it stays at the front of the list.
        if (object != nullptr)
            for (zor_node_rec* s : subs)
                if (object->is_of_type(s)) {
                    current = s;
                    break;
                }
        dia_mode_windows().show_types(subs, current, true, false);
        ev.add(Sel_ev::object);
        ev.add(Sel_ev::top_obj);
        ev.add(Sel_ev::base_obj);
        for (bool first = true;; first = false) {
            dia_state().object_node = current;
            dia_mode_windows().highlight_type(current);
            per_type(current, first ? object : nullptr);
            Zor_event* e = dia_get_next_event();
            if (ev.is(e, Sel_ev::object)) {
                zor_node_rec* chosen = dia_select_interface().carried_type(e);
                dia_accept_event();
                // A type outside the list only brings a warning; current is kept and per_type runs
                // for it again, this time without the object.
                if (std::find(subs.begin(), subs.end(), chosen) != subs.end())
                    current = chosen;
                else
                    mes_report_error(nullptr, 37, MES_WARNING, "The selected object was not found as a 'sub_object'");
                continue;
            }
            // base_obj ends this one level and is used up here. top_obj is left pending, so the
            // object walk above ends too and dia_walk_types_of_group finally accepts it.
            if (ev.is(e, Sel_ev::base_obj))
                dia_accept_event();
            break;
        }
    }
    dia_restore_state(&saved);
}

void dia_walk_types_of_group(const std::vector<zor_node_rec*>& types, zor_node_rec** object_type,
                             Dia_type_walk_fn per_type)
{
    if (types.empty() || object_type == nullptr)
        return;
    // The type remembered from last time is kept if the group still has it, otherwise the group's
    // first type is used. With {A, B}, a remembered B starts at B and a remembered X starts at A.
    zor_node_rec* type = std::find(types.begin(), types.end(), *object_type) != types.end() ? *object_type
                                                                                          : types.front();
    const Sel_events ev;
    Dia_mask_saver mask;
    ev.add(Sel_ev::object);
    for (;;) {
        // State and the caller's object_type are set before per_type runs, so on return
        // object_type holds the last type worked on.
        dia_state().object_node = type;
        *object_type = type;
        dia_mode_windows().highlight_type(type);
        per_type(type, nullptr);
        Zor_event* e = dia_get_next_event();
        if (ev.is(e, Sel_ev::object)) {
            zor_node_rec* chosen = dia_select_interface().carried_type(e);
            dia_accept_event();
            if (std::find(types.begin(), types.end(), chosen) != types.end())
                type = chosen;
            else
                mes_report_error(nullptr, 28, MES_WARNING, "The object type was not found in the current object group");
            continue;
        }
        // Both ways up end here and are accepted; any other event stays pending for the caller.
        if (ev.is(e, Sel_ev::base_obj) || ev.is(e, Sel_ev::top_obj))
            dia_accept_event();
        return;
    }
}

// Keeps the remembered group while it is still listed, otherwise takes the first. With no groups
// it clears the caller's object type, warns, fetches an event without accepting it and returns
// null.
zor_node_rec* dia_start_object_group(const std::vector<zor_node_rec*>& groups, zor_node_rec* remembered,
                                     zor_node_rec** object_type)
{
    if (std::find(groups.begin(), groups.end(), remembered) != groups.end() && remembered != nullptr)
        return remembered;
    if (!groups.empty())
        return groups.front();
    if (object_type != nullptr)
        *object_type = nullptr;
    mes_report_error(nullptr, 30, MES_WARNING, "No object groups were defined");
    dia_get_next_event();
    return nullptr;
}
