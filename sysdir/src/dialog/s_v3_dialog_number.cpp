// Numbers typed on the text line.

#include "v3_dialog/v3_dialog_number.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_formula.h"
#include "v3_base/v3_language.h"

#include <cstring>

// Turns typed text into a number and shows where it went wrong. dialog_parse_number packs the
// error number into the upper 16 bits of a word and the position into the lower 16, and this
// function unpacks them into a message of error text, input and caret line, the last two parted by
// '%'.
bool dialog_mark_error_position(std::string& buffer, const char* text, uint32_t error)
{
    const int number = static_cast<int>(error >> 16);
    if (number == 0)
        return false;
    const int length = static_cast<int>(std::strlen(text));
    int column = static_cast<int>(error & 0xffffu);
    if (column > length)
        column = length;
    buffer = v3_error_text(number);
    buffer += text;
    buffer += '%';
    buffer.append(static_cast<std::size_t>(column), ' ');
    buffer += '^';
    // Pads the caret line to the input's length: for "1+*2" with column 2 it is two blanks, the
    // caret and one blank.
    if (length - column - 1 > 0)
        buffer.append(static_cast<std::size_t>(length - column - 1), ' ');
    buffer += '%';
    return true;
}

// Sets value on success alone. Parse code 3 becomes error 53, and evaluation code 3 becomes 74.
bool dialog_parse_number(const char* text, double& value)
{
    v3_formula_node* root = nullptr;
    v3_formula_error error;
    formula_parse_own(text, nullptr, &root, false, &error);
    int number = 0;
    double result = 0;
    if (error.code != 0) {
        number = 50 + error.code;
    } else {
        result = formula_evaluate_and_free(root, &error);
        if (error.code != 0)
            number = 71 + error.code;
    }
    if (number == 0) {
        value = result;
        return true;
    }
    std::string message;
    const uint32_t word = (static_cast<uint32_t>(number) << 16) | static_cast<uint16_t>(error.position);
    if (dialog_mark_error_position(message, text, word))
        v3_dialog().confirm(message);
    return false;
}
