#pragma once

// Object selection: button presses in the viewports and the commands of the
// selection popup become a set of chosen model objects.
//
// A select loop runs on the dialog's event input. It widens the input mask
// with the events of a select mode, shows a selection cursor, picks objects
// under the cursor or inside a dragged rectangle, keeps the growing
// selection highlighted and ends when the user accepts, cancels, or sends an
// event of the enclosing dialog (which then stays pending). Every loop puts
// back on every way out what it changed: the input mask, the select mode,
// the cursor kind, the viewports' popups and the current selection.
//
// Select modes: 0 the immediate pick of a first object, 1 and 2 the picks of
// the special selections, 3 the full multiple selection, 4 the one-by-one
// stepping, 6 and 7 the picks whose sons or ancestors are added. Any other
// value is refused.

#include "dbm/dbm_defs.h"
#include "dialog/dia_state.h"
#include "frame/zor_window.h"
#include "pcl/pcl_hooks.h"
#include "runtime/zor_interfaces.h"

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

class Zor_group_rec;
class Zor_window;
class Zor_viewport_window;
class Zor_value;

// What setting a select mode changed, so that it can be put back; a plain
// value the caller keeps.
struct dia_sel_mode_rec {
    zor_boolean mask_set = false;     // select and toggle events were asked for
    zor_boolean cursor_icons = false; // icons of the candidates are shown
    zor_boolean preselect = false;    // objects under the cursor are highlighted
    struct Popup {
        Zor_window::user_callback_t routine = nullptr;
        void* data = nullptr;
    };
    Popup popups[10];
    Zor_window* popup_windows[10] = {}; // whose popup was saved (none: the slot was empty)
    zor_event_mask mask;
    zor_boolean type_record = false; // a type-feedback record was pushed
};

// What a select or toggle event carries: the press (window pixels) with the
// window pressed in, the release with the viewport released in.
struct dia_sel_selection_rec {
    double press_x = 0, press_y = 0;
    Zor_viewport_window* press_window = nullptr;
    double release_x = 0, release_y = 0;
    Zor_viewport_window* release_viewport = nullptr;
};
// The record of the event; false when it carries none or names a viewport
// that no longer exists.
zor_boolean dia_sel_selection_of(Zor_event* event, dia_sel_selection_rec* record);

// The cursor feedback records of a selection, one stack per cursor kind
// (0 type feedback, 7 preselection, 8 icons); the last pushed is on top.
struct dia_sel_feedback_rec {
    Zor_window* window = nullptr;
    zor_node_rec* type = nullptr;
    zor_node_list_rec* types = nullptr;
    zor_node_rec* icon_node = nullptr;
    zor_node_rec* second_icon_node = nullptr;
    zor_boolean skip = true;
};
const std::vector<dia_sel_feedback_rec*>& dia_sel_feedback_stack(int kind);

// ---- process-wide values ---------------------------------------------------
int dia_sel_get_select_mode();
void dia_sel_put_select_mode(int mode);
Zor_group_rec* dia_sel_get_current_selection();
void dia_sel_put_current_selection(Zor_group_rec* group);
Zor_object* dia_sel_get_step_object();
void dia_sel_put_step_object(Zor_object* object);
// The selection cursor kind in force (-1: none).
int dia_sel_get_cursor_kind();
void dia_sel_put_cursor_kind(int kind);
// Set when the selection reached objects through group contents, sons or
// ancestors outside the delete dialog; cleared when a select loop starts.
zor_boolean dia_sel_type_widened();
void dia_sel_set_type_widened(zor_boolean on);
// While set, the select loop leaves a star_ok_event pending for the
// parameter dialog that encloses it.
zor_boolean dia_sel_get_keep_star_ok();
void dia_sel_set_keep_star_ok(zor_boolean on);

// ---- select modes ------------------------------------------------------------------
void dia_sel_set_select_mode(zor_boolean mask_set, dia_sel_mode_rec* record, int mode, zor_boolean cursor_icons,
                             zor_boolean preselect);
zor_boolean dia_sel_restore_select_mode(const dia_sel_mode_rec& record);
void dia_sel_begin_select(zor_boolean mask_set, dia_sel_mode_rec* record, int mode, zor_node_rec* icon_node,
                          zor_node_rec* second_icon_node, zor_boolean preselect, zor_node_rec* type,
                          zor_node_list_rec* types);
void dia_sel_end_select(const dia_sel_mode_rec& record);

// ---- the type filter ------------------------------------------------------------------
// A type counts when it or one of its subclasses (recursively) is
// selectable. The single type stays when selectable; the selectable list
// entries go to *selectable_types (a new list the caller frees). False when
// nothing is selectable.
zor_boolean dia_sel_selectable_types(zor_node_rec* type, const zor_node_list_rec* types,
                                     zor_node_rec** selectable_type, zor_node_list_rec** selectable_types);
// The types the viewport shows ("view" always counts); an invisible type is
// replaced by its visible subclasses. A one-entry list becomes the single
// type. False when none is visible.
zor_boolean dia_sel_visible_types(Zor_viewport_window* viewport, zor_node_rec* type, const zor_node_list_rec* types,
                                  zor_node_rec** visible_type, zor_node_list_rec** visible_types);

// ---- picking and highlighting ----------------------------------------------------------
// One pick from the press and release of a selection record: a click (both
// positions within 5 pixels) or a rectangle.
void dia_sel_pick_at_cursor(const dia_sel_selection_rec& selection, zor_node_rec* type, zor_node_list_rec* types,
                            zor_pick_coord* where, Zor_group_rec* group, Zor_object* user);
// The objects of a select event's click or rectangle whose types are in
// the list (any object type for none) replace those of the group; false,
// the group unchanged, when the event carries no pick or it found nothing.
zor_boolean dia_sel_pick_into_group(Zor_event* event, const zor_node_list_rec* types, Zor_group_rec* group);
void dia_sel_highlight_group(Zor_group_rec* group);
void dia_sel_unhighlight_group(Zor_group_rec* group);

// ---- the select loop ----------------------------------------------------------------------
zor_boolean dia_sel_select_objects(zor_node_rec* type, zor_node_list_rec* types, zor_boolean single,
                                   zor_pick_coord* where, Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                                   zor_boolean all_types);
zor_boolean dia_sel_select_single(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                  Zor_object* user, zor_boolean all_types);
zor_boolean dia_sel_select_multiple(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                    Zor_object* user, zor_boolean all_types);
zor_boolean dia_sel_select_with_coord(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                      zor_pick_coord* where, Zor_object* user, zor_boolean all_types);
// Exactly one object: asks again while more than one was accepted; none
// when cancelled or empty.
Zor_object* dia_sel_select_one(zor_node_rec* type, zor_node_list_rec* types, zor_pick_coord* where, Zor_object* user,
                               Zor_object* preset, zor_boolean all_types);
Zor_object* dia_sel_select_one_object(zor_node_rec* type, zor_node_list_rec* types, Zor_object* user,
                                      zor_boolean all_types);
// The same for an alternative parameter: its object types are the filter.
zor_boolean dia_sel_select_for_alt(zor_node_rec* alt_node, Zor_group_rec* group, zor_pick_coord* where,
                                   Zor_object* user);
Zor_object* dia_sel_select_one_for_alt(zor_node_rec* alt_node, zor_pick_coord* where, Zor_object* user,
                                       Zor_object* preset);

// ---- special selections -----------------------------------------------------------------------
// One by one through the group (select mode 4); `finished` is set when the
// user accepted one object with `single`.
void dia_sel_step_through(Zor_group_rec* group, zor_boolean* finished, zor_boolean single);
zor_boolean dia_sel_select_by_expression(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                         Zor_object* user);
zor_boolean dia_sel_select_group_contents(Zor_event* event, zor_node_rec* type, zor_node_list_rec* types,
                                          Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                                          Zor_value* name_value, zor_boolean all_types);
// Through another object's structure: an object of any type is picked and
// browsed; the object the browse hands back (obj_rec_event) is the result
// when its main type is a wanted one.
zor_boolean dia_sel_select_indirect(zor_node_rec* type, zor_node_list_rec* types, Zor_group_rec* group,
                                    Zor_object* user);
// True while an indirect selection browses (the browser's popups ask).
zor_boolean dia_sel_in_indirect_selection();
zor_boolean dia_sel_select_in_user(zor_node_rec* type, zor_node_list_rec* types, zor_boolean single,
                                   zor_pick_coord* where, Zor_group_rec* group, Zor_object* user,
                                   zor_boolean all_types);
void dia_sel_show_step_object(Zor_object* object);
void dia_sel_show_object_name(Zor_object* object);
void dia_sel_rename_object(Zor_object* object);
// True while an object's new name is typed (the frame's popups ask).
zor_boolean dia_sel_in_name_entry();
// The two expression texts offered: with an empty selection and with one.
const char* dia_sel_expression_text(zor_boolean selection_empty);
// The texts edited before are values of the installed select interface:
// installing another one forgets them, and the next selection offers the
// first texts again.
void dia_sel_forget_expression_texts();

// ---- delete-all and its undo ------------------------------------------------------------------
void dia_sel_delete_all(Zor_group_rec* group);
void dia_sel_undo_delete_all(Zor_group_rec* group);
void dia_sel_undo_last_delete_all();
// The two memories (deleted by the last delete-all, restored by the last
// undo) and which ran last.
const Zor_group_rec& dia_sel_last_deleted_all();
const Zor_group_rec& dia_sel_last_restored_all();
// Empties both memories (a model closes, the end of a run, tests).
void dia_sel_forget_delete_all();

// ---- what the basic module's selection events and values give ---------------------------------
// The batch default answers nothing: no event carries a record, no option
// is on, naming a selection does nothing.
class Dia_select_interface {
public:
    static constexpr const char* interface_name = "dialog selection";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_select_interface() = default;
    // The user option of cursor icons.
    virtual zor_boolean cursor_icons_option() { return false; }
    // The objects a zor_group_rec_event carries (copied into `into`).
    virtual zor_boolean carried_group(Zor_event* /*event*/, Zor_group_rec* /*into*/) { return false; }
    // The node an event names: the object type of an add_object_event or
    // remove_object_event, the group, type or parameter node of the column
    // windows' events.
    virtual zor_node_rec* carried_type(Zor_event* /*event*/) { return nullptr; }
    // The action an act_rec_event names.
    virtual Zor_action* carried_action(Zor_event* /*event*/) { return nullptr; }
    // The object an obj_rec_event carries.
    virtual Zor_object* carried_object(Zor_event* /*event*/) { return nullptr; }
    // The viewport a selection-popup event was sent from (none: not known).
    virtual Zor_viewport_window* event_viewport(Zor_event* /*event*/) { return nullptr; }
    // A new event of the node carrying a copy of the selection record of
    // `from`; none when it cannot be made.
    virtual Zor_event* copy_selection_event(zor_node_rec* /*node*/, Zor_event* /*from*/) { return nullptr; }
    // A new event of the node without a value.
    virtual Zor_event* new_event(zor_node_rec* node);
    // The definition mode of user-defined actions: the result or a
    // parameter of one is being chosen.
    virtual zor_boolean defining_user_action() { return false; }
    // The view object a viewport shows, as a model object.
    virtual Zor_object* view_object(Zor_viewport_window* /*viewport*/) { return nullptr; }
    // The basic module's selection-by-name value (type "sel_name"): made,
    // filled before its form is offered, and read afterwards. None: the
    // selection by name is not offered.
    virtual Zor_value* new_sel_name() { return nullptr; }
    virtual void fill_sel_name(Zor_value* /*value*/, const Zor_group_rec* /*chosen*/, Zor_object* /*root*/,
                               Zor_viewport_window* /*viewport*/, zor_node_rec* /*type*/,
                               zor_node_list_rec* /*types*/, zor_boolean /*all_types*/)
    {
    }
    virtual void sel_name_chosen(Zor_value* /*value*/, Zor_group_rec* /*into*/) {}
    // The expression text value (type "formstring") with a first text, and
    // the text it holds now. None: the expression selection is not offered.
    virtual Zor_value* new_formstring(const char* /*text*/) { return nullptr; }
    virtual std::string formstring_text(Zor_value* /*value*/) { return {}; }
    // The members of a group object (the basic module's type "group").
    virtual void group_members(Zor_object* /*group_object*/, Zor_group_rec* /*into*/) {}
    // Names the selection: the group_create action with a copy of it as
    // its list and the name, executed and journalled. False when refused.
    virtual zor_boolean name_selection(const Zor_group_rec& /*group*/, const char* /*name*/) { return false; }
    // The user object's record asks for its user-defined actions to be
    // loaded before objects inside it are selected.
    virtual zor_boolean user_actions_to_load(Zor_object* /*user*/) { return false; }
};
Dia_select_interface& dia_select_interface();
Dia_select_interface* dia_install_select_interface(Dia_select_interface* select, const char* owner);

// While user-defined actions are defined, the user object's own are loaded
// (the basic module's action "load_user_actions" with the object as its
// parameter "user", closed and journalled) when its record asks for it.
// True when they were loaded; a failure leaves no action behind.
zor_boolean dia_sel_load_user_actions(Zor_object* user);
