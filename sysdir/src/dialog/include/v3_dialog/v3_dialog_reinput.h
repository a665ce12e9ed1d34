#pragma once

// Changing the parameters of an existing element: the edit statement and
// the evaluation after a change, and putting another element into an
// element parameter.

struct v3_element;
struct v3_rule_node;
struct v3_value_slot;

// After a parameter of the element changed: with the node's re-evaluate
// flag (or, for `even_hidden`, when the element is not visible) the
// element is reset with its dependants, the edit statement written and the
// element evaluated; otherwise its display is brought up to date, the edit
// statement written and it is drawn normally again.
void dialog_element_changed(v3_element* element, v3_rule_node* node, bool even_hidden = false);

// The element reset with its dependants, its edit statement written and
// the element evaluated.
void dialog_element_reevaluated(v3_element* element);

// The items of a repetition of an existing element entered again, from
// the first: column 4's first row inserts an item before the current one,
// the second appends one after it, the others remove the current one
// (the next becomes current); a click on the repetition in column 3 makes
// the next item current. Every change is written and evaluated. Ends on
// fields 1 and 2, another node in column 3 and what ends an input.
void dialog_reinput_repetition(v3_value_slot* slot, v3_rule_node* node, v3_element* element);

// Puts `replacement` into the element parameter `slot` of `element`: the
// element becomes a dependant of the replacement and no longer of the old
// one, the change is written and evaluated, and `shown` (when given)
// becomes the replacement (or its owner when it lies in another model).
// A replacement that depends on the element, or is the element, would
// make a cycle: error 3, nothing changes and the answer is false.
bool dialog_replace_parameter(v3_element* element, v3_value_slot* slot, v3_element* replacement, v3_element** shown,
                              v3_rule_node* node);
