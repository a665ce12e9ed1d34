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

// Puts `replacement` into the element parameter `slot` of `element`: the
// element becomes a dependant of the replacement and no longer of the old
// one, the change is written and evaluated, and `shown` (when given)
// becomes the replacement (or its owner when it lies in another model).
// A replacement that depends on the element, or is the element, would
// make a cycle: error 3, nothing changes and the answer is false.
bool dialog_replace_parameter(v3_element* element, v3_value_slot* slot, v3_element* replacement, v3_element** shown,
                              v3_rule_node* node);
