#pragma once

// Parameter input by rule: the walk over a definition's rule that asks for
// each parameter in turn (an element picked in the drawing or given by
// the caller, a value read by the application from the event, one of the
// alternatives, the items of a repetition). Each level takes events
// through the dialog's wait and ends, not done, on an event of the
// classes that end a command (abort, the modes, STOP, columns 1 and 2),
// which it leaves unconsumed for the enclosing level.

#include <cstdint>
#include <functional>
#include <string>

struct v3_element;
struct v3_rule_node;
struct v3_value_slot;

// The wait for the next event in the current event. The interactive
// start-up sets its event step; without one every wait answers an abort,
// so that no level waits for ever.
void dialog_set_wait(std::function<void()> wait);
void dialog_wait();

struct V3_input_state {
    bool choices_shown = false;
    bool repetition_input = false;
    // The rule column 3 shows (the definition's parameter list).
    const v3_rule_node* shown_rule = nullptr;
    // The entry of column 2 under the pointer (the menu columns answer
    // it); without it a click in column 2 chooses nothing.
    std::function<v3_rule_node*()> column2_entry;
    // The choice of an element of the type by name (the Names window), of
    // a group by name (Rectangle/All) and the text line's answer to a
    // prompt ("Name = |old"): the forms answer them; without them nothing
    // is chosen.
    std::function<v3_element*(v3_rule_node* type)> choose_by_name;
    std::function<v3_element*()> choose_group;
    std::function<bool(std::string& buffer)> read_text_line;
};
V3_input_state& dialog_input_state();

// Done is 255 when the parameter got a value, else 0. `given` is an
// element the caller offers; a level that uses it clears it.
void dialog_input_sequence(v3_value_slot** list, v3_rule_node* sequence, uint8_t* done, v3_element* in_work,
                           v3_element* context, v3_element** given);
void dialog_input_alternative(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                              v3_element* context, v3_element** given);
void dialog_input_repetition(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                             v3_element* context, v3_element** given);
void dialog_input_element_parameter(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                                    v3_element* context, v3_element** given);
void dialog_input_value_parameter(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work);
// One parameter by its node's kind.
void dialog_input_node(v3_value_slot* slot, v3_rule_node* node, uint8_t* done, v3_element* in_work,
                       v3_element* context, v3_element** given);
