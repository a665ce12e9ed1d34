#pragma once

// The journal: the KEX program that replays the work done on a model.

#include "v3_tables/v3_element.h"

#include <cstdio>
#include <string>

// The journal is the model's ".tst" file, written while the start-up's
// journal flag is set and the journal is enabled. Elements are named
// " e%ld " by their number; a line of an interactive operation is preceded
// by the step line unless the no-wait flag is set.
struct V3_journal {
    std::FILE* file = nullptr;
    bool enabled = false;     // the start-up sets it, the converter's graphic mode clears it
    int32_t base_number = 0;  // the model reader's numbering base
    bool header_pending = true; // the header block is written once a process
};
V3_journal& v3_journal();
// The journal records: a file is open and the journal is enabled.
bool v3_journal_on();
void v3_journal_print(const char* text);
void v3_journal_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// " if one_step then one_step = wait() end" unless the no-wait flag is set.
void v3_journal_step_line();

// The header of a model just opened: the applications' lines, once a
// process the header block, then " e0 = top" and " base_outnumber = 0".
void v3_journal_header(int window_width, int window_height);

// The element's statement: the edit statement, the creation statement
// (full form) or the read statement of an element read from a file.
// Number 0 is the number just assigned.
void v3_journal_element(v3_element* element, int32_t number, bool edit, bool full_form);
void v3_journal_parameters(v3_element* element);
// One parameter: the slot with its rule node.
void v3_journal_parameter(v3_element* holder, v3_value_slot* slot, v3_rule_node* rule);
void v3_journal_element_path(v3_element* element);
void v3_journal_pick(v3_element* holder, v3_element* element);
// A text as a KEX string literal: in double quotes, '"' and '\\' after a
// backslash, control characters as three octal digits, so that no text
// can end the literal and add statements.
std::string v3_journal_quoted(const char* text);
// The text of an element path: " e12.el_5.el_7 ".
std::string v3_element_path_text(const v3_element* element);
