#pragma once

// The event loops of delete mode and edit mode.

struct v3_element;
struct v3_rule_node;

// One step of delete mode for the type: a pick in the drawing (never for
// the group type), a choice by name or, through Rectangle/All, every
// element of a group chosen by name is deleted. Ends on the first event
// it does not answer, which it leaves unconsumed.
void dialog_delete_mode(v3_rule_node* type);

// Edit mode for the type: elements picked (not for the group type) or
// chosen by name are edited one after the other; an element of a
// read-only model shows error 47. Ends on a mode, STOP or column 1.
void dialog_edit_mode(v3_rule_node* type);

// Edits one element until field 1, a mode, STOP or column 1: the delete
// icon deletes or restores it, Names names it, a parameter clicked in
// column 3 is entered again (another element, or another value), a
// definition chosen in column 2 makes the element again in its place
// (error 44 for a user element that others use).
void dialog_edit_element(v3_element* element);
