#pragma once

// Numbers typed on the text line, and the marked error text of a wrong one.

#include <cstdint>
#include <string>

// Evaluates the text as a formula. True with the value set; false after
// the error (50 + parse error, 71 + evaluation error) was shown with its
// marker, the value left as it was.
bool dialog_parse_number(const char* text, double& value);

// The error word's high half is the error number, its low half the column.
// Number 0: false and the buffer untouched. Otherwise the buffer becomes
// the error's text, the text, "%", blanks up to the column, "^", blanks to
// the text's end and "%".
bool dialog_mark_error_position(std::string& buffer, const char* text, uint32_t error);
