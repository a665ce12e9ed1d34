#pragma once

// User attributes: named values on any element, each kept as the text of
// one KEX expression and evaluated whenever a typed value is needed; and
// the path texts ("top.el_3.el_8") by which an expression names an element.

#include "v3_tables/v3_element.h"

#include "v3_model/v3_attribute_evaluator.h"

#include "v3_base/v3_kex_cell.h"

#include <string>

// Evaluation: true when the text is given and evaluates.
bool attrib_evaluate(const char* text, v3_kex_symbol* result);
bool attrib_get_element(const v3_attribute* node, v3_element** element);
bool attrib_get_real(const v3_attribute* node, double* value);
bool attrib_get_integer(const v3_attribute* node, int32_t* value);
bool attrib_get_boolean(const v3_attribute* node, bool* value);
bool attrib_get_string(const v3_attribute* node, std::string* value);
// The kind of the evaluated text; 0 when it is missing or does not evaluate.
int attrib_kind(const v3_attribute* node);
// The value of the text as text (at most 79 characters, a string quoted);
// false when it does not evaluate.
bool attrib_value_text(const char* text, std::string* out);
// The text form of a value cell: "true"/"false", "%g", "%ld", a quoted
// string, an element's name or path.
std::string attrib_format_value(const v3_kex_symbol& value);

// The list (newest first); failures reported through attrib_report.
bool attrib_find(v3_element* element, const char* name, v3_attribute** node);
bool attrib_add(v3_element* element, const char* name, const char* text);
bool attrib_set(v3_element* element, const char* name, const char* text);
bool attrib_set_text(v3_element* element, const char* name, const char* text);
bool attrib_set_value(v3_element* element, const char* name, const v3_kex_symbol& value);
bool attrib_delete(v3_element* element, const char* name);
void attrib_copy_from(v3_element* target, v3_element* source, const char* prefix);
void attrib_set_boolean_text(v3_attribute* node, bool value);
void attrib_set_real_text(v3_attribute* node, double value);
void attrib_set_integer_text(v3_attribute* node, int32_t value);
void attrib_set_string_text(v3_attribute* node, const char* value);
// "*** user-attributes: %s  ---  %s \n": to the running program's error
// line (through the evaluator), else printed and (unless in batch)
// confirmed by the dialog.
void attrib_report(const char* name, const char* message);

// Paths: ".el_N" for every containing user element from the outermost,
// then the element's own.
void attrib_element_path(std::string& text, const v3_element* element);
// The node's text names the element: a named element of the top model by
// its name, any other by "top" and its path. True when the text changed.
bool attrib_set_element_text(v3_attribute* node, v3_element* element);
