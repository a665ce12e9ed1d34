// Value services: the value printer, comparison and membership.

#include "s_v3_kex_state.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Set while v3_kex_format_value is inside a group, so strings are quoted there and bare when they
// stand alone. Each way out of the group case must restore it.
bool quote_strings = false;

// Builds a printf conversion whose width and precision come as arguments. The sign of the width is
// turned into the left-adjust flag here, so callers pass the absolute width: -8 with "s" gives
// "%-*.*s" and the argument 8.
std::string conversion(int width, const char* tail)
{
    return width < 0 ? std::string("%-*.*") + tail : std::string("%*.*") + tail;
}

void date_text(const int32_t* d, char (&out)[32])
{
    // The nine numbers follow the field order of struct tm, with months from 0 and years from
    // 1900. So 52, 3, 1, 16, 8, 73, 0 prints as "Sun Sep 16 01:03:52 1973"; the weekday is taken
    // from its field, not worked out from the date.
    std::tm t{};
    t.tm_sec = d[0];
    t.tm_min = d[1];
    t.tm_hour = d[2];
    t.tm_mday = d[3];
    t.tm_mon = d[4];
    t.tm_year = d[5];
    t.tm_wday = d[6];
    t.tm_yday = d[7];
    t.tm_isdst = d[8];
    std::strftime(out, sizeof out, "%a %b %e %H:%M:%S %Y", &t);
}

int put(char* buffer, int size, const std::string& format, int width, int precision, const char* text)
{
    const int n = std::snprintf(buffer, static_cast<std::size_t>(size), format.c_str(), std::abs(width), precision, text);
    // snprintf returns the length it wanted to write, without the null. A length equal to the size
    // already means a lost character: a buffer of 10 holds 9.
    return n >= size ? -1 : n;
}

} // namespace

// Writes the text of a value into a fixed buffer and returns its length, or -1 when it does not
// fit; the buffer may then hold a partial text. A zero precision means the default of the kind.
int v3_kex_format_value(const v3_kex_symbol* value, char* buffer, int width, int precision, char format, int size)
{
    // Keeps 30 bytes beyond the width. With a size of 512 the widest accepted field is 481, and at
    // width 0 a buffer under 31 bytes is refused.
    if (size <= 0 || std::abs(width) >= size - 30)
        return -1;
    const int w = std::abs(width);
    switch (value->kind) {
    case v3_kex_real: {
        // The hexadecimal letters have no meaning for a real, so they fall back to 'g', as does no
        // letter. Another letter goes into the conversion as it is and must be one that takes a
        // double.
        char letter = format && format != 'x' && format != 'X' ? format : 'g';
        const std::string f = conversion(width, "") + letter;
        const int n = std::snprintf(buffer, static_cast<std::size_t>(size), f.c_str(), w, precision ? precision : 7,
                                    value->real);
        return n >= size ? -1 : n;
    }
    case v3_kex_integer: {
        const bool hex = format == 'x' || format == 'X';
        const std::string f = conversion(width, format == 'x' ? "x" : format == 'X' ? "X" : "d");
        // For integers the precision is the least number of digits: 5 prints 42 as 00042. The
        // default is 1 because printf prints a zero with precision 0 as nothing.
        const int p = precision ? precision : 1;
        // Hexadecimal goes through unsigned, so -1 prints as ffffffff.
        const int n = hex ? std::snprintf(buffer, static_cast<std::size_t>(size), f.c_str(), w, p,
                                          static_cast<unsigned>(value->integer))
                          : std::snprintf(buffer, static_cast<std::size_t>(size), f.c_str(), w, p, value->integer);
        return n >= size ? -1 : n;
    }
    case v3_kex_string: {
        const int p = precision ? precision : size - 1;
        // The quotes stand outside the padded field: width 5 and the text ab give three blanks and
        // ab between the quotes.
        const std::string f = quote_strings ? "\"" + conversion(width, "s") + "\"" : conversion(width, "s");
        return put(buffer, size, f, width, p, value->text);
    }
    case v3_kex_object: {
        const v3_kex_object_type* type = value->object.type;
        // A type with its own text function writes the object itself and gets a smaller limit,
        // with the width and 30 bytes held back. Other objects print as type name and the low 32
        // bits of their data pointer.
        if (type && type->text)
            return size - w - 30 > 0 ? type->text(value, buffer, size - w - 30) : -1;
        const std::string f = conversion(width, "s%10.8x");
        const int n = std::snprintf(buffer, static_cast<std::size_t>(size), f.c_str(), w, precision ? precision : size - 1,
                                    type ? type->name : "",
                                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(value->object.data)));
        return n >= size ? -1 : n;
    }
    case v3_kex_group: {
        const bool saved = quote_strings;
        quote_strings = true;
        // The size test at the top guarantees at least 31 bytes, so the opening brace fits
        // unchecked.
        int n = std::snprintf(buffer, static_cast<std::size_t>(size), "{ ");
        for (const v3_kex_group_link* l = value->group.first; l; l = l->next) {
            if (l != value->group.first) {
                if (n + 2 >= size) {
                    quote_strings = saved;
                    return -1;
                }
                n += std::snprintf(buffer + n, static_cast<std::size_t>(size - n), ", ");
            }
            // Each element gets the rest of the buffer and the same width and precision, and
            // passes the size test again. The whole group therefore fails once an element would
            // start with fewer than 31 bytes left, even if its text is short.
            const int m = v3_kex_format_value(l->element, buffer + n, width, precision, format, size - n);
            if (m < 0) {
                quote_strings = saved;
                return -1;
            }
            n += m;
        }
        quote_strings = saved;
        // Room is needed for the two closing characters and the null.
        if (n + 2 >= size)
            return -1;
        n += std::snprintf(buffer + n, static_cast<std::size_t>(size - n), " }");
        return n;
    }
    case v3_kex_date: {
        char text[32];
        date_text(value->date, text);
        return put(buffer, size, conversion(width, "s"), width, precision ? precision : size - 1, text);
    }
    case v3_kex_boolean:
        return put(buffer, size, conversion(width, "s"), width, precision ? precision : size - 1,
                   value->boolean ? "true" : "false");
    default:
        return put(buffer, size, conversion(width, "s"), width, precision ? precision : size - 1, "******************");
    }
}

namespace {

// Appends to a growing string, so long strings and groups are not bound to a fixed buffer. Strings
// inside groups stay unquoted here: the group of "a" and 1 prints as { a, 1 }, while
// v3_kex_format_value gives { "a", 1 }.
void print_to(std::string& out, const v3_kex_symbol* value, int width, int precision, char format)
{
    char small[512];
    switch (value->kind) {
    case v3_kex_invalid:
        v3_kex_runtime_error("uninitialised symbol used");
        // After the error the value is still printed, as the row of stars from the default case of
        // v3_kex_format_value.
        [[fallthrough]];
    case v3_kex_real:
    case v3_kex_integer:
    case v3_kex_date:
    case v3_kex_boolean:
        if (std::abs(width) < static_cast<int>(sizeof small) - 30 && v3_kex_format_value(value, small, width, precision, format, sizeof small) >= 0)
            out += small;
        break;
    case v3_kex_string: {
        const std::string f = conversion(width, "s");
        const int p = precision ? precision : 32000;
        // The first call only measures. The second needs one more byte for the null, which the
        // resize then drops.
        const int n = std::snprintf(nullptr, 0, f.c_str(), std::abs(width), p, value->text);
        std::string text(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(text.data(), text.size(), f.c_str(), std::abs(width), p, value->text);
        text.resize(static_cast<std::size_t>(n));
        out += text;
        break;
    }
    case v3_kex_object: {
        const std::string f = conversion(width, "s%10.8x");
        // Name width and precision are capped at 400, so that the name and the number after it fit
        // the 512 bytes.
        std::snprintf(small, sizeof small, f.c_str(), std::min(std::abs(width), 400), precision ? std::min(precision, 400) : 400,
                      value->object.type ? value->object.type->name : "",
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(value->object.data)));
        out += small;
        break;
    }
    case v3_kex_group:
        out += "{ ";
        for (const v3_kex_group_link* l = value->group.first; l; l = l->next) {
            if (l != value->group.first)
                out += ", ";
            print_to(out, l->element, width, precision, format);
        }
        out += " }";
        break;
    default:
        break;
    }
}

} // namespace

void v3_kex_print_value(const v3_kex_symbol* value, const v3_kex_symbol* width, const v3_kex_symbol* precision,
                        char format)
{
    // A null cell or one that is no integer counts as 0, the default. The limits below keep a
    // script's width within 100000 either way and turn a negative precision into the default.
    const int w = width && width->kind == v3_kex_integer ? width->integer : 0;
    const int p = precision && precision->kind == v3_kex_integer ? precision->integer : 0;
    std::string out;
    print_to(out, value, std::max(-100000, std::min(w, 100000)), std::max(0, std::min(p, 100000)), format == 'g' ? 0 : format);
    v3_kex_write_output(out.data(), out.size());
}

namespace {

int date_compare(const int32_t* a, const int32_t* b)
{
    // From year down to second, so the first difference decides: 1 January 2000 is after 31
    // December 1999. Weekday, day of the year and the daylight flag are not compared.
    static const int order[] = {5, 4, 3, 2, 1, 0};
    for (int i : order)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Both cells must have the same kind, since only the left one's kind selects the member that is
// read. Objects, booleans and groups have no order here: they give 0 for equal and 1 for
// different.
int same_kind(const v3_kex_symbol* a, const v3_kex_symbol* b)
{
    switch (a->kind) {
    case v3_kex_real:
        // A NaN equals another NaN and ranks above every number, so sorting by this result stays
        // consistent.
        if (std::isnan(a->real) || std::isnan(b->real))
            return std::isnan(a->real) && std::isnan(b->real) ? 0 : (std::isnan(a->real) ? 1 : -1);
        return a->real < b->real ? -1 : a->real > b->real ? 1 : 0;
    case v3_kex_integer:
        return a->integer < b->integer ? -1 : a->integer > b->integer ? 1 : 0;
    case v3_kex_string: {
        const int c = std::strcmp(a->text, b->text);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case v3_kex_object:
        return a->object.data == b->object.data ? 0 : 1;
    case v3_kex_date:
        return date_compare(a->date, b->date);
    case v3_kex_boolean:
        return (a->boolean != 0) == (b->boolean != 0) ? 0 : 1;
    case v3_kex_group: {
        const v3_kex_group_link* x = a->group.first;
        const v3_kex_group_link* y = b->group.first;
        // Elements are compared with v3_kex_equal, so {1} equals {1.0}. If one list ends first, as
        // with {1, 2} and {1, 2, 3}, the groups differ.
        for (; x && y; x = x->next, y = y->next)
            if (!v3_kex_equal(x->element, y->element))
                return 1;
        return x || y ? 1 : 0;
    }
    default:
        return 0;
    }
}

} // namespace

// Returns -1, 0 or 1 and leaves applying the relation to the caller. The result counts only if
// valid has become boolean; valid gets its kind here, not a truth value.
int v3_kex_compare(const v3_kex_symbol* left, const v3_kex_symbol* right, v3_kex_symbol* valid, int relation)
{
    v3_kex_set_invalid(valid);
    const bool equality = relation == 8 || relation == 9;
    const int a = left->kind;
    const int b = right->kind;
    if (a == b) {
        // Two invalid cells may be tested for equality, and are then equal, but putting them in
        // order is a type error.
        if (a == v3_kex_invalid && !equality) {
            v3_kex_type_error("comparing incompatible types", left, right);
            return 1;
        }
        valid->kind = v3_kex_boolean;
        return same_kind(left, right);
    }
    if ((a == v3_kex_real && b == v3_kex_integer) || (a == v3_kex_integer && b == v3_kex_real)) {
        const double x = a == v3_kex_real ? left->real : left->integer;
        const double y = b == v3_kex_real ? right->real : right->integer;
        valid->kind = v3_kex_boolean;
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) ? 1 : -1;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Under an equality relation, cells of unrelated kinds are simply different and no error is
    // raised.
    if (equality) {
        valid->kind = v3_kex_boolean;
        return 1;
    }
    v3_kex_type_error("comparing incompatible types", left, right);
    return 1;
}

bool v3_kex_equal(const v3_kex_symbol* left, const v3_kex_symbol* right)
{
    v3_kex_symbol valid;
    // Passing 8 selects the equality rules, so mixed kinds compare as unequal instead of raising a
    // type error.
    const int r = v3_kex_compare(left, right, &valid, 8);
    return valid.kind == v3_kex_boolean && r == 0;
}

// Searches the top level only and stops at the first match: 2 is no member of {1, {2}}, but {2}
// is. An integer matches an equal real.
bool v3_kex_is_member(const v3_kex_symbol* value, const v3_kex_symbol* group)
{
    for (const v3_kex_group_link* l = group->group.first; l; l = l->next)
        if (v3_kex_equal(value, l->element))
            return true;
    return false;
}
