/*
 * Evaluates attribute texts without the interpreter, and installs that evaluator for the lifetime
 * of a test. A text is trimmed of blanks and tried as boolean, quoted string, integer, real and at
 * last as an element's name; the first form that fits decides the symbol's kind. The fixture
 * installs the evaluator once the base model stands and removes it before the model goes.
 */
#include "v3_user_support.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
// Stands for the interpreter's `common_type`: only its address is used.
const int element_type_tag = 0;
} // namespace

bool V3_literal_evaluator::evaluate(const char* text, bool restricted, v3_chunk_pool*, v3_kex_symbol* result)
{
    modes.push_back(restricted);
    *result = v3_kex_symbol{};
    std::string t = text;
    while (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t == "true" || t == "false") {
        result->kind = v3_kex_boolean;
        result->boolean = t == "true";
        return true;
    }
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        string_.clear();
        for (std::size_t k = 1; k + 1 < t.size(); ++k) {
            // A backslash is dropped and the character after it taken literally, so \" gives a
            // quote; a bare quote inside makes the evaluation fail.
            if (t[k] == '\\' && k + 2 < t.size())
                ++k;
            else if (t[k] == '"')
                return false;
            string_ += t[k];
        }
        result->kind = v3_kex_string;
        // The symbol borrows string_'s buffer, so its text holds only until the next string is
        // evaluated.
        result->text = string_.c_str();
        return true;
    }
    char* end = nullptr;
    // Integer comes before real: "12" is used up here, while "12.5" stops at the point and goes on
    // to strtod.
    const long integer = std::strtol(t.c_str(), &end, 10);
    if (!t.empty() && *end == '\0') {
        result->kind = v3_kex_integer;
        result->integer = static_cast<int32_t>(integer);
        return true;
    }
    const double real = std::strtod(t.c_str(), &end);
    if (!t.empty() && *end == '\0') {
        result->kind = v3_kex_real;
        result->real = real;
        return true;
    }
    v3_attribute named;
    named.value = t.data();
    if (v3_element* e = v3_attribute_path_element(&named)) {
        result->kind = v3_kex_object;
        result->object.type = v3_common_type;
        result->object.data = e;
        return true;
    }
    return false;
}

void V3_basic_started::SetUp()
{
    V3_basic_model::SetUp();
    v3_common_type = reinterpret_cast<const v3_kex_object_type*>(&element_type_tag);
    v3_install_attribute_evaluator(&evaluator_, "test");
}

void V3_basic_started::TearDown()
{
    v3_install_attribute_evaluator(nullptr, nullptr);
    v3_common_type = nullptr;
    V3_basic_model::TearDown();
}
