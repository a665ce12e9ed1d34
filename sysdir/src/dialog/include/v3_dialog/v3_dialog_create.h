#pragma once

// Create mode and the settings commands: a new element of the chosen
// definition gets its parameters by rule, is attached, evaluated, drawn
// and written to the test file; a settings command is executed by its
// application and written without an assignment.

#include <cstdint>
#include <string>

struct v3_element;
struct v3_rule_node;

// Creates elements of the definition until the current event is no
// click in column 2 that switches the definition (`no_switch` keeps it).
// `done` is 255 when the last one was made; `element` is it (attached) or
// null. Inside an edit the applications hear codes 16 and 17 in place of
// 14 and 15, and the element does not become the last created one.
void dialog_create_element(v3_rule_node* type, v3_rule_node** definition, v3_element** element, const char* name,
                           uint8_t* done, v3_element* context, bool inside_edit, bool no_switch);

// Create mode for the type: one element after the other of the current
// definition until the event is a mode, STOP or column 1 (left
// unconsumed for the main loop).
void dialog_create_mode(v3_rule_node* type);
// The definition create mode starts with: the first that is not hidden,
// else the last.
v3_rule_node* dialog_first_definition(v3_rule_node* type);

// One settings command: its element gets the parameters, the statement is
// written when they are complete, and the application executes it; the
// element is not attached. True when the parameters were complete.
bool dialog_run_settings_command(v3_rule_node* type, v3_rule_node* definition, v3_element** element);
// The last five settings commands run, newest first.
const v3_rule_node* dialog_settings_ring(int n);
void dialog_clear_settings_ring();
