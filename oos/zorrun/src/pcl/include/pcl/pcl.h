#pragma once

// The script application bindings: the KEX built-in functions through which
// a program reaches the model and the application (the table
// "pcl_standard_functions"), the node symbols that make action, object and
// event nodes callable, the filling of parameters from script arguments,
// and the error reporters that the whole system uses for wrong script
// arguments.
//
// Every built-in reads its argument cells and writes only its result cell; a
// refused call reports its message and leaves the model and the result
// untouched. Nothing here throws.

#include "dbm/dbm_defs.h"
#include "kex/kex.h"
#include "pcl/pcl_hooks.h"

// ---- Registration ------------------------------------------------------------------------

// Registers the bindings' table "pcl_standard_functions" and keeps the units
// that declare the script attributes in a program that links the static
// library; call once at start-up (idempotent).
void pcl_link_units();
// The table alone (idempotent).
void pcl_register_functions();

// ---- Script object types of the bindings --------------------------------------------------

extern Kex_object_type pcl_action_node_type;       // "action node"
extern Kex_object_type pcl_object_node_type;       // "object node"
extern Kex_object_type pcl_event_node_type;        // "event node"
extern Kex_object_type pcl_action_identifier_type; // "pcl action identifier"
extern Kex_object_type pcl_object_identifier_type; // "pcl object identifier"

// An action as scripts and the journal see it: the action's result object
// (or the object found under the number; may be none), its unique number and
// its journal name (none while the journal is off).
struct Pcl_action_identifier {
    Zor_object* object = nullptr;
    uint32_t unique_nr = 0;
    char* protocol_name = nullptr;
};

// Kinds of object identifiers.
constexpr int pcl_id_effect = 0;
constexpr int pcl_id_programmed_action = 1;
constexpr int pcl_id_programmed_object = 2;
constexpr int pcl_id_effect_action = 3;

// The identity under which effects and programmed elements are found or
// made again: the id record (owned), the kind, the owning basket and action.
struct Pcl_object_identifier {
    Zor_id* id = nullptr;
    int kind = pcl_id_effect;
    Zor_basket_rec* owner = nullptr;
    Zor_action* action = nullptr;
};

// Identifier cells own their record (freed with the last copy of the cell).
void pcl_return_new_action_identifier(Kex_symbol_rec* result, Zor_object* object, uint32_t unique_nr,
                                      const char* protocol_name);
Pcl_action_identifier* pcl_get_action_identifier(const Kex_symbol_rec* cell);
Pcl_object_identifier* pcl_get_object_identifier(const Kex_symbol_rec* cell);

// ---- Error reporters ------------------------------------------------------------------------

// The catalogue message (number, class; the text as default) as a script
// run-time error; nothing while the empty message visualiser is installed.
void pcl_runtime_error(Zor_application* application, int number, int mes_class, const char* text);
// "Function <name> : " + (outside batch mode " \n") + text, as script error 999.
void pcl_function_error(const Kex_symbol_rec* function_cell, const char* text);
// "wrong argument(s): ( <names> ) expected." through pcl_function_error.
void pcl_wrong_arguments(const Kex_symbol_rec* function_cell, const char* names);
// The registered name of the called built-in.
const char* pcl_function_name(const Kex_symbol_rec* function_cell);

// Shorthands: an error message (class 1) of the runtime's catalogue through
// pcl_runtime_error, and one with an argument through the five-argument
// kex_command_error.
void pcl_error(int number, const char* text);
void pcl_error_arg(int number, int mes_class, const char* text, const char* argument);
void pcl_error_arg(int number, int mes_class, const char* text, int argument);
// Message 224 "Function  %s  cannot be called in batch mode" (the interfaces'
// refuses()).
void pcl_report_batch(const char* function_name);

// ---- Argument readers -----------------------------------------------------------------------

// The model object of a "Zor_object" cell (also through shortcuts) or of an
// action identifier; none otherwise.
Zor_object* pcl_read_object(const Kex_symbol_rec* cell);
// For an action identifier: the creating action of its object, its number
// and journal name; for a "Zor_action" cell the action and its number.
zor_boolean pcl_read_action_reference(const Kex_symbol_rec* cell, uint32_t* unique_nr, Zor_action** action,
                                      const char** protocol_name);
// The string "$": the parameter is handed to the user.
zor_boolean pcl_is_dollar(const Kex_symbol_rec* cell);
// An omitted argument: a cell without value.
zor_boolean pcl_is_empty(const Kex_symbol_rec* cell);
// The schema node of a "node_type" cell (or of the node values of the
// bindings); none otherwise.
zor_node_rec* pcl_read_node(const Kex_symbol_rec* cell);
// The objval node of an object node with that name.
zor_node_rec* pcl_find_objval_node(zor_node_rec* object_node, const char* name);
zor_boolean pcl_action_suppresses_property(Zor_action* action, Zor_object* object, zor_node_rec* property);
zor_boolean pcl_suppresses_non_effect_property(Zor_action* action, Zor_object* object, zor_node_rec* property);
// The value's KEX text as the printer writes it in literal form ("" for
// an invalid cell).
Zor_dynstring pcl_symbol_to_text(const Kex_symbol_rec* cell);
// True for real, integer, string, group and boolean cells.
zor_boolean pcl_is_plain_value_type(int type);

// ---- Values as script objects ------------------------------------------------------------------

// The KEX type that a value node declares ("Zor_value" when it declares
// none that is registered).
Kex_object_type* pcl_value_kex_type(const zor_node_rec* value_node);
// Returns a value as an object of its node's type; `owned` hands it to the
// script, which frees it with the last cell.
void pcl_return_value(Kex_symbol_rec* result, Zor_value* value, zor_boolean owned);
// The value of a value object cell (of its node's type or "Zor_value").
Zor_value* pcl_read_value(const Kex_symbol_rec* cell);

// ---- Node symbols, events, action identifiers -------------------------------------------------

void pcl_find_action_symbol(const char* name, Kex_symbol_rec* result);
void pcl_find_absolute_object_symbol(const char* name, Kex_symbol_rec* result);
void pcl_find_event_symbol(const char* name, Kex_symbol_rec* result);
void pcl_event_interpreter(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
void pcl_return_action_identifier(Zor_basket_rec* basket, uint32_t unique_nr, Kex_symbol_rec* result);
// The object number of a group {a, b, c, n} or {a, b, c, n, k}; 0 otherwise.
uint32_t pcl_read_object_number(const Kex_symbol_rec* cell);

// The argument cursor published under an action (or object) being filled:
// the caller's cursor variable and the end of the argument cells.
void pcl_put_action_arguments(Kex_symbol_rec** cursor_variable, Kex_symbol_rec* end, const void* action);
zor_boolean pcl_get_action_arguments(const void* action, Kex_symbol_rec*** cursor_variable, Kex_symbol_rec** end);
void pcl_remove_action_arguments(const void* action);

// ---- Calling actions and objects (parameter filling) ------------------------------------------

// The outcome of a filling step: success (none), cancelled, or the node of
// the parameter that failed.
using pcl_outcome = zor_node_rec*;
extern zor_node_rec pcl_cancel_marker;
inline pcl_outcome pcl_outcome_success() { return nullptr; }
inline pcl_outcome pcl_outcome_cancelled() { return &pcl_cancel_marker; }
inline bool pcl_is_failure(pcl_outcome outcome) { return outcome != nullptr && outcome != &pcl_cancel_marker; }

void pcl_run_action_node(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
void pcl_call_action_node(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result,
                          zor_boolean calculate);
void pcl_call_object_node(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
zor_boolean pcl_fill_result_and_action(zor_node_rec* action_node, Zor_action* action, Kex_symbol_rec** cursor,
                                       Kex_symbol_rec* end, zor_boolean edit);
zor_boolean pcl_fill_action(zor_node_rec* action_node, Zor_action* action, zor_node_rec* result_node,
                            Zor_object* result_object, Kex_symbol_rec** cursor, Kex_symbol_rec* end,
                            zor_boolean edit);
pcl_outcome pcl_fill_properties(Zor_object* object, zor_node_rec* object_node, Kex_symbol_rec** cursor,
                                Kex_symbol_rec* end, zor_boolean edit, Zor_action* action);
zor_boolean pcl_fill_objvals(zor_node_rec* object_node, Zor_object* object, Kex_symbol_rec** cursor,
                             Kex_symbol_rec* end, zor_boolean edit);
zor_boolean pcl_read_objval_arg(zor_node_rec* object_node, Kex_symbol_rec* arg, Zor_value* value);
// Sets one parameter of an action (or property of an object) by its node
// from one argument; in edit mode the change is evaluated and journalled.
zor_boolean pcl_edit_par_by_node(Zor_action* action, Zor_object* object, zor_node_rec* par_node,
                                 Kex_symbol_rec* arg, zor_boolean edit);
void pcl_par_pre_action(Zor_par* par, zor_node_rec* node, zor_boolean for_action, Zor_action* action,
                        Zor_object* object);
void pcl_par_post_action(Zor_par* par, zor_node_rec* node, zor_boolean for_action, Zor_action* action,
                         Zor_object* object);
void pcl_par_check(Zor_par* par, zor_boolean for_action, Zor_action* action, Zor_object* object,
                   zor_boolean* accepted);
// Message 205 for a failed parameter node of an owner node.
void pcl_report_parameter_failure(zor_node_rec* owner, zor_node_rec* failed);

// ---- Services of the picking, editing and substitution functions ------------------------------

struct Pcl_pick_record {
    Zor_object* object = nullptr;
    zor_pick_coord coord;
    Pcl_pick_record* next = nullptr;
};
Pcl_pick_record* pcl_find_pick_pos(Zor_object* object);
Pcl_pick_record* pcl_store_pick_pos(Zor_object* object, const zor_pick_coord& coord);
// Forgets a freed object's pick position (the record stays for reuse).
void pcl_forget_pick_pos(Zor_object* object);
Zor_par* pcl_find_object_par(Zor_object* object);
void pcl_collect_picked_object(Zor_object* object, void* result_cell);
zor_boolean pcl_results_are_editable(Zor_action* action);
void pcl_edit_object_dialog(Zor_object* object);
void pcl_copy_par_to_property(Zor_par* par, Zor_object* object);
void pcl_copy_set_par_to_property(Zor_par* par, Zor_object* object);
void pcl_redraw_object(Zor_object* object, zor_boolean evaluate);
void pcl_redraw_family(Zor_object* object, zor_boolean journal, zor_boolean own_family_only);
// Journals the edit (when asked), re-evaluates and redraws an edited action.
void pcl_reevaluate_user_action(Zor_action* action, zor_boolean own_family_only, zor_boolean post_action,
                                zor_boolean journal);
zor_boolean pcl_close_user_action(Zor_action* action, zor_boolean post_action);
void pcl_close_and_draw_object(Zor_object* object, zor_boolean evaluate);
// The layer restriction of a pick: saves the views' layer flags and makes
// every layer outside `layer` not selectable; restoring puts them back.
struct Pcl_saved_layer_display;
Pcl_saved_layer_display* pcl_save_layer_display(Zor_object* layer);
void pcl_restore_layer_display(Pcl_saved_layer_display* saved);

// ---- Layers -------------------------------------------------------------------------------

zor_boolean pcl_layer_is_inside(Zor_object* outer, Zor_object* inner);
zor_boolean pcl_contains_active_layer(Zor_object* layer);

// ---- Attributes, nodes -----------------------------------------------------------------------

// Stores a user attribute from a script value: with a referenced object the
// cell's string, else the value's KEX text; or only journals it.
void pcl_store_attribute_text(Zor_object* object, const char* name, Zor_object* referenced, zor_boolean* loop,
                              const Kex_symbol_rec* value, zor_boolean journal_only, zor_boolean redraw);
zor_node_rec* pcl_type_node(zor_node_rec* object_node);
zor_boolean pcl_node_is_referenced(zor_node_rec* module_node, zor_node_rec* node);
// The object node has properties of its own or of a base class.
zor_boolean pcl_node_has_properties(const zor_node_rec* object_node);
// Evaluates a text (model-carried) as one KEX expression in a restricted
// area; 0 on success.
int pcl_evaluate_restricted(const char* text, Kex_symbol_rec* result);
