// The edit-mode and delete-mode dialogs: object group, object type (or
// sub-object type), then picks of objects that are edited one at a time or
// deleted as a group.

#include "dialog/dia_mode_dialogs.h"

#include "dialog/dia_delete.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_events.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_windows.h"
#include "dialog/dia_create_hooks.h"
#include "select/dia_sel_events.h"
#include "modes/dia_mode_scopes.h"
#include "modes/dia_type_walk.h"
#include "select/dia_sel_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/bro_group_popups.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Null never counts as contained, so an event that carries no type is treated like one naming an
// unknown node.
bool contains(const std::vector<zor_node_rec*>& list, const zor_node_rec* node)
{
    return node != nullptr && std::find(list.begin(), list.end(), node) != list.end();
}

// Passing null as the remembered node is the way to ask for the first entry; an empty list gives
// null.
zor_node_rec* remembered_or_first(const std::vector<zor_node_rec*>& list, zor_node_rec* remembered)
{
    if (contains(list, remembered))
        return remembered;
    return list.empty() ? nullptr : list.front();
}

zor_node_rec* named(Zor_event* event) { return dia_select_interface().carried_type(event); }

void warn(int number, const char* text) { mes_report_error(nullptr, number, MES_WARNING, text); }

// Title window 1 shows the object group; a click on it sends objgr_event
// with the next object group.
void show_group_title(zor_node_rec* group, bool delete_mode)
{
    dia_show_title_icon(1, group, dia_event_node("objgr_event"),
                        delete_mode ? dui_create_del_objgr_popup : dui_create_edi_objgr_popup, dui_send_objgr_event);
}
void warn_no_types() { warn(31, "No objecttypes were defined in current object group"); }
void warn_group_not_found() { warn(29, "The object group was not found in the application"); }

} // namespace

// ---- the schema's groups and types ----------------------------------------------------------

std::vector<zor_node_rec*> dia_explicit_object_groups()
{
    std::vector<zor_node_rec*> out;
    // Null entries and implicit groups are dropped and the order is kept, so the front is a valid
    // default.
    for (zor_node_rec* g : cdl_configuration_list(7))
        if (g != nullptr && !dbm_node_has_attribute(g, att_objectgroup_implicit))
            out.push_back(g);
    return out;
}

std::vector<zor_node_rec*> dia_object_types_of_group(zor_node_rec* group)
{
    std::vector<zor_node_rec*> out;
    // The list entries only refer to the types, which hang at their down pointer. Entries without
    // one are skipped, so callers get no null types; a null group gives an empty list.
    for (zor_node_rec* e = group != nullptr ? dbm_get_or_load_ref_objects_of_objectgroup(group) : nullptr;
         e != nullptr; e = e->right)
        if (e->down != nullptr)
            out.push_back(e->down);
    return out;
}

std::vector<zor_node_rec*> dia_sub_object_types(zor_node_rec* type)
{
    std::vector<zor_node_rec*> out;
    // Built like dia_object_types_of_group: a null type or one without sub types gives an empty
    // list, which callers use to skip the sub level.
    for (zor_node_rec* e = type != nullptr ? cdl_get_has_subclasses_of_object(type) : nullptr; e != nullptr;
         e = e->right)
        if (e->down != nullptr)
            out.push_back(e->down);
    return out;
}

Dia_mode_windows_interface& dia_mode_windows() { return zor_interface_slot<Dia_mode_windows_interface>().get(); }
Dia_mode_windows_interface* dia_install_mode_windows(Dia_mode_windows_interface* windows, const char* owner)
{
    return zor_interface_slot<Dia_mode_windows_interface>().install(windows, owner);
}

void dia_show_del_obj_types(const zor_node_list_rec* types)
{
    // A null list is passed on as an empty one, so callers need not check whether a type has been
    // added yet.
    std::vector<zor_node_rec*> list;
    for (const zor_node_list_rec* e = types; e != nullptr; e = e->next)
        list.push_back(e->ref);
    dia_mode_windows().mark_types(list);
}

// ---- the group level both modes share -----------------------------------------------------------

namespace {

// Runs for the current type of the group (kept in *object_type), after
// column window 1 shows the group's types with it highlighted.
using Dia_mode_type_fn = void (*)(const Sel_events& ev, const std::vector<zor_node_rec*>& types,
                                  zor_node_rec** object_type);

// The entry of a mode dialog: the state block, the input mask and the
// windows as they were are put back on every way out, and the dialog
// starts at the remembered explicit object group (none: nothing to do).
class Mode_entry {
public:
    // groups_ is declared before group_ and therefore already filled when the start group is
    // looked up in it. The savers are declared before both, so they record the state before the
    // lookup runs.
    Mode_entry(zor_node_rec* remembered, zor_node_rec** object_type)
        : groups_(dia_explicit_object_groups()), group_(dia_start_object_group(groups_, remembered, object_type))
    {
    }
    zor_node_rec* group() const { return group_; }
    // The copy that will be put back, open to change for a caller who frees something it points
    // to.
    dia_state_rec& saved_state() { return state_.saved(); }

    // The groups one after the other: title window 1 shows the current
    // one, `per_type` runs for its type, and objgr_event chooses another
    // group; an event of no group is left pending. A group chosen anew
    // starts at its first type in edit mode; delete mode looks the
    // remembered type up there.
    void walk_groups(zor_node_rec** object_group, zor_node_rec** object_type, bool delete_mode,
                     std::initializer_list<Sel_ev> also_taken, Dia_mode_type_fn per_type) const
    {
        if (group_ == nullptr)
            return;
        const Sel_events ev;
        // A second saver besides the entry's, so the events added for the walk are dropped as soon
        // as the walk ends.
        Dia_mask_saver mask;
        ev.add(Sel_ev::objgr);
        for (const Sel_ev e : also_taken)
            ev.add(e);
        zor_node_rec* group = group_;
        for (;;) {
            dia_state().object_group_node = group;
            // No object is current while the group is being chosen anew.
            dia_state().object_node = nullptr;
            *object_group = group;
            const std::vector<zor_node_rec*> types = dia_object_types_of_group(group);
            // A remembered type survives only if this group has it; otherwise the group's first
            // type is taken, or null for a group without types.
            zor_node_rec* type = remembered_or_first(types, *object_type);
            dia_mode_windows().show_object_group(group, delete_mode);
            show_group_title(group, delete_mode);
            if (type != nullptr) {
                dia_mode_windows().show_types(types, type, false, delete_mode);
                *object_type = type;
                per_type(ev, types, object_type);
            } else {
                dia_mode_windows().show_types({}, nullptr, false, delete_mode);
                *object_type = nullptr;
                warn_no_types();
                // Without this wait a group with no types would end the dialog at once, and the
                // user could not move on to another group.
                dia_get_next_event();
            }
            // A pending event is returned again by each call until it is accepted, so this test
            // and the next line see the same one. The chosen group must therefore be read before
            // dia_accept_event.
            if (dia_has_event() && ev.is(dia_get_next_event(), Sel_ev::objgr)) {
                zor_node_rec* chosen = named(dia_get_next_event());
                dia_accept_event();
                if (contains(groups_, chosen)) {
                    group = chosen;
                    // Clearing the type makes remembered_or_first fall back to the first type on
                    // the next pass; delete mode keeps it, so the same type stays current if the
                    // new group has it too.
                    if (!delete_mode)
                        *object_type = nullptr;
                } else {
                    // The group is left as it was, and the next pass shows it again.
                    warn_group_not_found();
                }
                continue;
            }
            break;
        }
    }

private:
    // Members are destroyed in reverse order, so the windows are put back first, then the mask,
    // and the state block last.
    Dia_state_scope state_;
    Dia_mask_saver entry_mask_;
    const Dia_windows_saver windows_{true};
    const std::vector<zor_node_rec*> groups_;
    zor_node_rec* const group_;
};

} // namespace

// ---- edit mode -----------------------------------------------------------------------------------

void dia_edit_mode_dialog(zor_node_rec** object_group, zor_node_rec** object_type)
{
    if (object_group == nullptr || object_type == nullptr)
        return;
    const Mode_entry entry(*object_group, object_type);
    entry.walk_groups(object_group, object_type, false, {},
                      [](const Sel_events&, const std::vector<zor_node_rec*>& types, zor_node_rec** current) {
                          // The walk gets the caller's type pointer, so the type reached last is
                          // what the caller remembers. Each type is opened without an object
                          // chosen beforehand.
                          dia_walk_types_of_group(types, current, [](zor_node_rec* t, Zor_object*) {
                              dia_edit_type_dialog(t, nullptr);
                          });
                      });
}

namespace {

void edit_one(zor_node_rec* type, Zor_object* object)
{
    // A type the selection widened to is the one edited.
    zor_node_rec* main = object->get_main_type();
    // Both conditions are needed: an object of another main type is edited as that type only if
    // the selection was widened, otherwise as the type the walk was started for.
    dia_edit_object(main != type && dia_sel_type_widened() ? main : type, object);
}

} // namespace

void dia_edit_type_dialog(zor_node_rec* type, Zor_object* object)
{
    // This function and dia_edit_sub_object_dialog hand each other on as callbacks, which lets
    // editing go down through sub types level by level.
    dia_walk_objects_of_type(type, object, edit_one, dia_edit_sub_object_dialog);
    // Reset on the way out, so a widening does not carry over to the next type edited.
    dia_sel_set_type_widened(false);
}

void dia_edit_sub_object_dialog(zor_node_rec* type, Zor_object* object)
{
    dia_walk_sub_types(type, object, dia_edit_type_dialog);
}

// ---- delete mode -----------------------------------------------------------------------------------

void dia_delete_mode_dialog(zor_node_rec** object_group, zor_node_rec** object_type)
{
    if (object_group == nullptr || object_type == nullptr)
        return;
    Mode_entry entry(*object_group, object_type);
    // Returning here leaves the list of types and the anchor node untouched, as the walk would do
    // nothing.
    if (entry.group() == nullptr)
        return;
    entry.walk_groups(object_group, object_type, true, {Sel_ev::add_object, Sel_ev::remove_object},
                      [](const Sel_events& ev, const std::vector<zor_node_rec*>&, zor_node_rec** type) {
                          // dia_delete_loop and the sub type dialog do not accept top_obj, so it
                          // ends the nested levels one by one and arrives here still pending.
                          ev.add(Sel_ev::top_obj);
                          dia_set_anchor_node(*type);
                          // The group's type joins the shared list before the loop starts, because
                          // that list tells the selection which types to offer and the column
                          // which to mark.
                          dbm_append_to_nodelist(dia_get_del_obj_types(), *type, true);
                          dia_show_del_obj_types(*dia_get_del_obj_types());
                          dia_delete_loop(type);
                          // Each top_obj starts the loop over for the group's type; any other
                          // event is left for walk_groups.
                          while (dia_has_event() && ev.is(dia_get_next_event(), Sel_ev::top_obj)) {
                              dia_accept_event();
                              dia_delete_loop(type);
                          }
                      });
    // The list is freed here; the state put back must not refer to it.
    dbm_free_nodelist(dia_get_del_obj_types());
    // Has to happen while entry still exists, since its destruction writes the saved state back.
    entry.saved_state().del_obj_types = nullptr;
    dia_set_anchor_node(nullptr);
}

void dia_delete_loop(zor_node_rec** type)
{
    zor_node_rec* unused = nullptr;
    if (type == nullptr)
        type = &unused;
    const Sel_events ev;
    Zor_group_rec picked;
    Dia_mask_saver mask;
    // Kept for the way out, when the list of types may be empty.
    zor_node_rec* incoming = *type;
    ev.add(Sel_ev::sub_obj);
    ev.add(Sel_ev::undo_del_mul_obj_typ);
    for (;;) {
        // Emptied on each pass, so objects deleted on the last one are not handed to
        // dia_delete_group again.
        picked.clear();
        dia_sel_mode_rec record;
        dia_sel_begin_select(true, &record, 0, *type, nullptr, true, nullptr, *dia_get_del_obj_types());
        if (dia_sel_select_single(nullptr, *dia_get_del_obj_types(), &picked, nullptr, false))
            dia_delete_group(&picked);
        // Pairs with dia_sel_begin_select on every pass, whether or not something was picked, and
        // only after the picked group has been deleted.
        dia_sel_end_select(record);
        // No event means the pass ended with the selection alone, so the next one starts.
        if (!dia_has_event())
            continue;
        Zor_event* e = dia_get_next_event();
        if (ev.is(e, Sel_ev::sub_obj)) {
            // The type carried by the event becomes the one whose sub types are opened; without
            // one the current type is used.
            if (zor_node_rec* chosen = named(e))
                *type = chosen;
            dia_accept_event();
            // The nested dialog fills the same column with sub types, so the column is saved
            // before and restored after. The marks are then cleared and set again from the shared
            // list, which may have changed meanwhile.
            void* column = dia_mode_windows().save_type_column();
            dia_delete_sub_object_dialog(type);
            dia_mode_windows().restore_type_column(column);
            dia_mode_windows().mark_types({});
            dia_show_del_obj_types(*dia_get_del_obj_types());
            // An event the nested dialog left pending is looked at on the next pass like any
            // other.
            continue;
        }
        if (ev.is(e, Sel_ev::undo_del_mul_obj_typ)) {
            dia_accept_event();
            dia_undo_delete_group();
            continue;
        }
        // Going into sub types may have moved *type. Entered with A and moved to B, it returns to
        // the head of the list, which is A if A was added first; with an empty list it returns to
        // the incoming type.
        const zor_node_list_rec* list = *dia_get_del_obj_types();
        *type = list != nullptr ? list->ref : incoming;
        break;
    }
    // An undo reaches only the deletions of this loop.
    dia_last_deleted_group().clear();
}

void dia_delete_sub_object_dialog(zor_node_rec** type)
{
    if (type == nullptr)
        return;
    // Without sub types the dialog returns before touching the column, and the loop that called it
    // simply goes on.
    const std::vector<zor_node_rec*> subs = dia_sub_object_types(*type);
    if (subs.empty())
        return;
    Dia_mask_saver mask;
    const Sel_events ev;
    // A local copy, so types chosen at this level do not reach the caller's *type.
    zor_node_rec* current = subs.front();
    dia_mode_windows().show_types(subs, nullptr, true, true);
    dia_show_del_obj_types(*dia_get_del_obj_types());
    ev.add(Sel_ev::top_obj);
    ev.add(Sel_ev::base_obj);
    dia_delete_loop(&current);
    // base_obj goes up exactly one level and is used up here. Anything else, such as top_obj,
    // stays pending and is passed outwards.
    if (dia_has_event() && ev.is(dia_get_next_event(), Sel_ev::base_obj))
        dia_accept_event();
}

// ---- where objects of a node are edited ---------------------------------------------------------

void dia_get_active_obj(zor_node_rec* node, zor_node_rec** object_group, zor_node_rec** object_type)
{
    // Both results are written together and only when a match is found; in all other cases they
    // keep the caller's values.
    if (object_group == nullptr || object_type == nullptr)
        return;
    zor_node_rec* wanted = nullptr;
    // Without a node the last object decides, an action node counts through its result object, and
    // a node of any other kind leaves nothing to look for.
    if (node == nullptr) {
        Zor_object* last = dia_get_last_zor_object();
        wanted = last != nullptr ? last->get_main_type() : nullptr;
    } else if (node->typ == appl_actions_of_application) {
        wanted = cdl_get_result_object_node(node);
    } else if (node->typ == appl_objects_of_application) {
        wanted = node;
    }
    if (wanted == nullptr)
        return;
    const std::vector<zor_node_rec*> groups = dia_explicit_object_groups();
    if (groups.empty())
        return;
    // The search starts at the caller's current group, so a type that belongs to several groups
    // does not switch groups needlessly. If that group is not among the explicit ones, it starts
    // at the first.
    std::size_t start = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i] == *object_group)
            start = i;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        // Wraps around so each group is tried once: with 4 groups and start 2 the order is 2, 3,
        // 0, 1.
        zor_node_rec* group = groups[(start + k) % groups.size()];
        // A type matches if it is the wanted one or a class above it. The group's own type is
        // reported, not the subclass, because the dialogs look up the remembered type in the
        // group's list.
        for (zor_node_rec* t : dia_object_types_of_group(group))
            if (t == wanted || dbm_is_node_x_subclass_of_y(wanted, t)) {
                *object_type = t;
                *object_group = group;
                return;
            }
    }
}
