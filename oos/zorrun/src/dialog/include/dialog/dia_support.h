#pragma once

// Small services that the dialogs share: the per-parameter operations sent
// to an action or to an object, labels and prompts of schema nodes, look-ups
// in the parameter trees of the schema, the marks of the expanded parameter
// display, the key-modifier filter and a few traversal callbacks. Nothing
// here keeps state of its own.

#include "dbm/dbm_defs.h"

#include <string>

// Action mode: the parameter belongs to an action; object mode: it is a
// property of an object.
inline constexpr int dia_action_mode = 1;
inline constexpr int dia_object_mode = 2;

// ---- per-parameter operations ----------------------------------------------
// Each calls the action form of the operation in action mode and the
// property form with the object otherwise. dia_par_check leaves `ok`
// untouched for a property of a kind that has no check.
void dia_par_check(Zor_par* par, int mode, Zor_action* action, Zor_object* object, const Dbm_reason* reason,
                   zor_boolean* ok);
zor_boolean dia_par_select(Zor_par* par, int mode, Zor_action* action, Zor_object* object);
void dia_par_init_value(Zor_par* par, int mode, Zor_action* action, Zor_object* object);
void dia_par_init_object(Zor_par* par, int mode, Zor_action* action, Zor_object* object);

// ---- labels and prompts -------------------------------------------------------
// Objvals, parameters of the three reference kinds and enumeration fields:
// the node's prompt text; values: the node's name; anything else reports
// "No valid 'node'" and answers none. The text is the caller's copy.
std::string dia_node_label(const zor_node_rec* node, bool* valid = nullptr);
// The parameter's own prompt when its node asks for one, else the label.
std::string dia_par_prompt(zor_node_rec* node, Zor_par* par, int mode, Zor_action* action, Zor_object* object);
// The translated message in the modal choice popup; the chosen button.
// `default_button` counts the buttons from 0: the second is the default
// unless the caller preselects another.
int dia_popup_choice_message(Zor_application* application, int number, int mes_class, const char* text,
                             const char* argument, int default_button = 1);

// ---- schema look-ups -------------------------------------------------------------
// The object type of an object parameter node; of the (first) inner
// parameter for stars, sequences and alternatives; none otherwise.
zor_node_rec* dia_par_object_type(const zor_node_rec* par_node);
// The first node of the chain whose object type is `type` or a base of it.
zor_node_rec* dia_find_par_for_type(zor_node_rec* first, const zor_node_rec* type);
zor_node_rec* dia_first_explicit_enum_field(const zor_node_rec* enum_par_node);
zor_boolean dia_is_property_of_type(const zor_node_rec* property, const zor_node_rec* type);
zor_boolean dia_is_rec_action_of_type(const zor_node_rec* type, const zor_node_rec* action_node);
zor_boolean dia_alt_all_selectable_objects(const zor_node_rec* alt_node);
// Adds the number of entries of a star (or of a sequence's chain) to *count.
void dia_count_par_values(const Zor_par* par, int* count);
// The element after `current`; the first element (with *count = 1) at the
// end or without a current one. Counts up otherwise.
Zor_par* dia_next_star_value(Zor_par* current, Zor_par* star, int* count);

// Traversal callback and its record: finds an object among the victims of a
// parameter tree, seen from the model of the action (or of the object).
struct dia_victim_search_rec {
    int mode = dia_action_mode;
    Zor_object* object = nullptr; // looked for
    Zor_action* action = nullptr;
    Zor_object* owner = nullptr;  // object mode: the object whose properties are walked
    zor_boolean found = false;
};
void dia_find_victim_object(Zor_par* par, void* record);
// Whether the object is a victim in the parameter's tree (the action's whole
// tree in action mode when `par` is none).
zor_boolean dia_is_victim_object(Zor_par* par, int mode, Zor_object* object, Zor_action* action);

// ---- the expanded parameter display ------------------------------------------------
void dia_expand_par_node(zor_node_rec* node);
void dia_collapse_par_node(zor_node_rec* node);
// Expands the parameter nodes of the action that contain the marked
// parameter (flag byte's top bit); without one collapses them all.
void dia_expand_to_marked_par(Zor_action* action);
// With a marked parameter: the innermost alternative of the action's tree
// that holds `par_node`, and each of its entries, expanded (on) or
// collapsed; without one every parameter node of the action collapsed.
void dia_expand_alternative_to_marked_par(Zor_action* action, zor_node_rec* par_node, zor_boolean on);

// ---- other services -------------------------------------------------------------------
// The X key state's Shift, Lock, Control and Mod1 bits; without Mod1 for the
// interface language "Ru", where Mod1 switches the keyboard layout.
unsigned int dia_key_modifiers(unsigned int state, const char* language_code);
// The node event to the object, then to its first object value (the value
// of its main type's first objval); the latter's answer (false without one).
zor_boolean dia_send_node_event_to_object_and_objval(Zor_object* object, zor_node_rec* node, void* data);
// STATE_CHANGE(pre_delete_create_action) for objects whose type asks for it.
void dia_signal_pre_delete_create_action(Zor_object** object);
