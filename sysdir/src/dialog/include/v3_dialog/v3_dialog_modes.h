#pragma once

// The element operations of the delete and edit modes, apart from their
// event loops: delete and restore, naming, the marks shown while a delete
// is asked for. Each writes its statement to the test file.

#include <string>

struct v3_element;
struct v3_rule_node;
struct v3_value_slot;

// The element's model is read-only: its layer record is locked.
bool dialog_model_read_only(const v3_element* element);

// Deletes one element: of a read-only model it is flashed and, unless it
// is deleted already, error 48 is shown; otherwise the applications are
// told (codes 12 and 13 around it, with the definition's notify flag), the
// deleted and changed bits are set, the delete statement is written and
// the element drawn. True when it was deleted.
bool dialog_delete_element(v3_element* element);
// Every element of the list (of element slots) in order, with the
// deleting-a-list flag set meanwhile.
void dialog_delete_list(v3_value_slot* list);
extern bool dialog_deleting_list;
// Picks an element of the type and deletes it; it becomes the last created
// element. Null when nothing was picked.
v3_element* dialog_delete_picked(v3_rule_node* type);
// The element the Redo key edits.
extern v3_element* dialog_last_created;

// The delete icon of edit mode: restores a deleted element (" undo_delete")
// or deletes it (" delete").
void dialog_toggle_deleted(v3_element* element);

// Names the element with the answer to "Name = ": blanks only remove the
// name, a longer one is cut to 31 characters; a type that is not pickable
// is shown again. The name statement carries the answer as typed. False
// (the bell) when the definition takes no name.
bool dialog_name_element(v3_element* element, const std::string& answer);
// The prompt of the name question: "Name = " and, with a name, "|" and it.
std::string dialog_name_prompt(const v3_element* element);

// The user-parameter icon on an element: one that is a user parameter of
// its model already asks string 3 (answer 2 shows string 4); otherwise,
// with its parameter elements marked, string 5: answer 1 makes it one,
// any other shows error 1.
void dialog_ask_element_user_parameter(v3_element* element);

void dialog_mark_for_delete(v3_element* element);
void dialog_unmark_for_delete(v3_element* element);
