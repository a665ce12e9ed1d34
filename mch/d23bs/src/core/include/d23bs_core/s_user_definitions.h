#pragma once

// User-defined actions (UDA) and object types (UDOT) named by a text, for
// the action "user_outofstring": finding the definition a text names,
// comparing two definitions, and the check of a name with its messages.

struct zor_node_rec;
class Zor_action;

// A definition: an action node whose result type derives from the basic
// type "user", or an object type node deriving from it.
bool d23bs_is_user_definition(const zor_node_rec* node);

// The definition a text names, or none. A text in parentheses is an
// expression evaluated restricted, in which the names of the loaded
// definitions stand for their nodes; any other text names a definition
// file (".uda", then ".udo"), which is loaded when it is not.
zor_node_rec* d23bs_find_user_definition(const char* text);

// True when a and b are the same node or b is none; false when a is none;
// otherwise when both have the same kind and the same parameter (action)
// or property (object type) nodes in the same order.
bool d23bs_same_parameter_nodes(const zor_node_rec* a, const zor_node_rec* b);

// The check of an entered name against the definition in use (none when
// there is none): message 88 for a text that names nothing, 89 or 90 for a
// definition whose parameters or properties differ; true when the name may
// be used. At the first execution a definition without parameters (an
// action) or properties (an object type) is confirmed through the dialog
// (messages 6 and 7, d23bs_core/s_core_interfaces.h).
bool d23bs_user_outofstring_check_name(const char* text, const zor_node_rec* in_use, bool first_execution);

// True from the text parameter's pre action to its post action in the
// dialog.
extern bool d23bs_string_in_dialog;

// The action's parameters after its text become those of the definition's
// parameter nodes: a parameter of the same node keeps its value, the others
// are new.
void d23bs_user_outofstring_rebuild_parameters(Zor_action* action, const zor_node_rec* definition);
