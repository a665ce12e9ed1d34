#pragma once

// The dialogs of value and enumeration parameters, and of a run of them in
// one combined form. A value is answered by a text typed in the text
// window, a form, a position picked in a working window, drafting from two
// picked positions, or a value sent by a form; a check that refuses it puts
// the previous value back (or unsets the parameter) and clears given.
//
// In create mode an event that ends the wait and is not an answer leaves a
// parameter that already has a value accepted, with the event still pending.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

struct zor_node_list_rec;
struct which_objects_or_objvals;
class Zor_viewport_window;

// saved_action, saved_object and victims belong to live editing; the create
// road passes none. *draft_nodes receives what drafting collects; the caller
// frees it.
void dia_value_par_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par* par, zor_node_rec* node,
                          Zor_action* action, Zor_object* object, Zor_action** saved_action,
                          Zor_object** saved_object, zor_node_list_rec** draft_nodes,
                          which_objects_or_objvals* victims, zor_boolean* ok);
void dia_enum_par_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par* par, zor_node_rec* node,
                         Zor_action* action, Zor_object* object, zor_boolean* ok);
// Whether the execution cursor runs while this parameter is asked.
// The run of combinable parameters from (node, par) in one form.
void dia_combined_form_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par* par, zor_node_rec* node,
                              Zor_action* action, Zor_object* object, zor_boolean* ok);
zor_boolean dia_exec_cursor_applies(zor_node_rec* node, Zor_par* par, Zor_action* action);

// The edit dialogs ask without showing anything (no columns, no forms).
void dia_set_no_display(zor_boolean on);
zor_boolean dia_get_no_display();

// The drafting controls a parameter node stores (draft_control_par and
// draft_control_prop), in their real signatures: compute the parameter from
// the two picked positions and clear `ok` when they cannot.
struct zor_viewport_coord;
using dia_draft_control_par_fn = void (*)(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                          zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                          zor_boolean* ok);
using dia_draft_control_prop_fn = void (*)(Zor_par* par, Zor_object* object, zor_viewport_coord* first,
                                           zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                           zor_boolean* ok);
// Runs the node's control of the mode; false without one.
zor_boolean dia_draft_control(Zor_par* par, zor_boolean action_mode, Zor_action* action, Zor_object* object,
                              zor_viewport_coord* first, zor_viewport_coord* second, zor_node_list_rec** draft_nodes);

// ---- object parameters --------------------------------------------------------
// Asks one object parameter: a given object, drafting, the single value the
// type is made of, or a creating action (or direct creation) chosen in the
// value column. Answers true when a toggle event answered.
zor_boolean dia_object_par_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par* par, zor_node_rec* node,
                                  Zor_action* action, Zor_object* object, Zor_object* given_object, zor_boolean* ok,
                                  Zor_group_rec* group, zor_boolean allow_group);
// A click for an object parameter that a module answers with an object
// of its own rather than the nearest one of the type: a place for a text
// or a symbol is made where the user clicked. The base answers none, and
// the pick runs as for any parameter.
class Dia_object_click_interface {
public:
    static constexpr const char* interface_name = "dialog object click";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Dia_object_click_interface() = default;
    // The object for the click at window pixel (x, y) of the viewport, made
    // or found; none when the parameter picks as usual there.
    virtual Zor_object* object_at(Zor_par* /*par*/, Zor_action* /*action*/, Zor_viewport_window* /*viewport*/,
                                  double /*x*/, double /*y*/)
    {
        return nullptr;
    }
};
// Null puts the base back; answers the one installed before.
Dia_object_click_interface* dia_install_object_click(Dia_object_click_interface* clicks, const char* owner);

// Whether taking the candidate would make a dependency loop (warning 12
// with `report`).
zor_boolean dia_would_make_loop(zor_boolean action_mode, Zor_object* object, Zor_action* action,
                                Zor_object* candidate, zor_boolean report);
// Completes a selection (by pick, name, attribute, user, indirect reference
// or group) for the parameter: one object without group selection; with it
// the objects of the group are tried from the front until one is accepted,
// the rest stay in the group. `types` (any-object parameters) replaces the
// node's type. Nothing accepted leaves the parameter without object.
void dia_select_object_by_name(zor_node_rec* node, zor_boolean action_mode, Zor_object* object, Zor_action* action,
                               Zor_par* par, zor_boolean* ok, Zor_group_rec* group, zor_boolean allow_group,
                               zor_node_list_rec* types);
// The selection events that dia_select_object_by_name completes.
zor_boolean dia_is_object_selection_event(Zor_event* event);
// Creates the parameter's object directly and sets it.
void dia_create_object_for_par(Zor_par* par, zor_node_rec* node, zor_boolean action_mode, Zor_action* action,
                               Zor_object* object, zor_boolean* ok);

// An object of any type: given, or picked or selected among the types of
// the first application. Answers true when a toggle event answered.
zor_boolean dia_any_par_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par* par, zor_node_rec* node,
                               Zor_action* action, Zor_object* object, Zor_object* given_object, zor_boolean* ok,
                               Zor_group_rec* group, zor_boolean allow_group);

// ---- repetitions and alternatives ---------------------------------------------------
void dia_star_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par* star_par, zor_node_rec* star_node,
                     Zor_action* action, Zor_object* object, Zor_object* given_object, zor_boolean* ok);
// A command that rebuilds its input from its own events unset the elements
// of a repetition while one of them is asked: the dialog leaves the element
// it asks, and the repetition asks its unset elements again from the first,
// each in turn, before it makes a new one. The events then reach the
// elements they were sent for.
void dia_restart_repetition(Zor_par* star_par);
// The repetition whose restart has not been taken up yet (none).
Zor_par* dia_repetition_to_restart();
// Whether the sequence parameter is an element of that repetition.
zor_boolean dia_restart_leaves(const Zor_par* sequence_par);
// *alt_par_holder is the caller's variable of the alternative's parameter;
// choosing a branch replaces it.
zor_boolean dia_alt_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** alt_par_holder,
                           zor_node_rec* alt_node, Zor_action* action, Zor_object* object, Zor_object* given_object,
                           zor_boolean* ok, Zor_group_rec* group, zor_boolean allow_group);
zor_boolean dia_alt_select_branch(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** alt_par_holder,
                                  zor_node_rec* alt_node, Zor_action* action, Zor_object* object,
                                  Zor_object* given_object, zor_boolean* ok, zor_node_rec* branch,
                                  Zor_group_rec* group, zor_boolean allow_group);
zor_boolean dia_alt_take_branch(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** alt_par_holder,
                                zor_node_rec* alt_node, Zor_action* action, Zor_object* object,
                                Zor_object* given_object, zor_boolean* ok, zor_node_rec* branch,
                                Zor_group_rec* group, zor_boolean allow_group);
