#pragma once

// The statements the dialog writes to the test file. Each writes nothing
// unless the journal records (a file open and the journal allowed); the
// step line comes before a statement unless the no-wait option is given.

struct v3_element;

// " redraw() ", after the step line.
void dialog_journal_redraw();
// " delete (  e12 )" and " undo_delete (  e12 )", after the step line.
void dialog_journal_delete(const v3_element* element);
void dialog_journal_undo_delete(const v3_element* element);
// " name (  e12 ,  "A1" )" without a step line; the name is written as a
// KEX string literal, so a quote in it cannot add a statement.
void dialog_journal_name(const v3_element* element, const char* name);
// A settings command's element: " type_definition ( arguments )" after the
// step line, without an assignment; for a definition with the journal flag
// the application writes the arguments.
void dialog_journal_settings(v3_element* element);
