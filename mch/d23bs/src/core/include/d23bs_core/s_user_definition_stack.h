#pragma once

// The definitions lent to the generic action "user_outofstring" while it
// runs: the action's node takes the parameter nodes and the result type of
// the definition on top, so that a script call, the dialog and the model
// file fill and write the definition's parameters after the text. One stack
// a process.

struct zor_node_rec;

// The parameter nodes of a definition: an action's parameter list; an
// object type has none.
zor_node_rec* d23bs_definition_parameters(const zor_node_rec* definition);
// The type of the objects a definition makes: the object type itself, or
// the action's result type.
zor_node_rec* d23bs_definition_result_type(const zor_node_rec* definition);

// Pushes the definition (none: no parameters and the result type "user")
// and binds the action node to it.
void d23bs_push_user_definition(zor_node_rec* action_node, const zor_node_rec* definition);
// Pops the top entry and binds the action node to the entry below, or to
// no parameters and "user" on an empty stack.
void d23bs_pop_user_definition(zor_node_rec* action_node);
// The definition on top, none on an empty stack.
const zor_node_rec* d23bs_top_user_definition();
int d23bs_user_definition_depth();
