// Cells of the V3 interpreter: setters, getters, conversions, calendar names.

#include "s_v3_kex_state.h"

#include <cerrno>
#include <cmath>
#include <cstring>

// The memory belongs to the interpreter state, so callers must not free it. A size of zero still
// yields one byte.
char* v3_kex_symbol_memory(std::size_t size)
{
    V3_kex_state& s = v3_kex_state();
    // Long texts get blocks of their own: the pool's blocks are small.
    if (size > 2000 || !s.symbol_memory) {
        s.long_texts.push_back(std::make_unique<char[]>(size ? size : 1));
        return s.long_texts.back().get();
    }
    return static_cast<char*>(v3_chunk_pool_alloc(s.symbol_memory, size ? size : 1));
}

// Takes exactly length bytes and adds the terminator itself, so text need not be terminated, and
// may be null when length is 0.
void v3_kex_set_string_copy(v3_kex_symbol* cell, const char* text, std::size_t length)
{
    char* copy = v3_kex_symbol_memory(length + 1);
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = 0;
    v3_kex_set_string(cell, copy);
}

void v3_kex_set_string_copy(v3_kex_symbol* cell, const char* text)
{
    // A null text becomes an empty string.
    v3_kex_set_string_copy(cell, text ? text : "", text ? std::strlen(text) : 0);
}

// Stores the pointers as given, so what they point to must live as long as the cell uses it.
void v3_kex_set_object(v3_kex_symbol* cell, void* auxiliary, const v3_kex_object_type* type, void* data)
{
    cell->kind = v3_kex_object;
    cell->object.auxiliary = auxiliary;
    cell->object.type = type;
    cell->object.data = data;
}

void v3_kex_set_empty_group(v3_kex_symbol* cell)
{
    cell->kind = v3_kex_group;
    cell->group.depth = 0;
    cell->group.first = cell->group.last = nullptr;
    // The temporary mark lets operators such as '+' take this list over instead of copying it.
    cell->group.mark = v3_kex_temporary;
}

// The nine fields are copied into symbol memory, so the caller's array may go away afterwards.
void v3_kex_set_date(v3_kex_symbol* cell, const int32_t (&fields)[9])
{
    auto* copy = reinterpret_cast<int32_t*>(v3_kex_symbol_memory(sizeof fields));
    std::memcpy(copy, fields, sizeof fields);
    cell->kind = v3_kex_date;
    cell->date = copy;
}


// Does not check the kind; the caller must know that the cell holds an object.
void* v3_kex_object_data(const v3_kex_symbol* cell) { return cell->object.data; }

// Like the getters below, answers false on another kind and leaves the output untouched. A real is
// not converted.
bool v3_kex_get_integer(const v3_kex_symbol* cell, int32_t* value)
{
    if (cell->kind != v3_kex_integer)
        return false;
    *value = cell->integer;
    return true;
}

bool v3_kex_get_string(const v3_kex_symbol* cell, const char** text)
{
    if (cell->kind != v3_kex_string)
        return false;
    *text = cell->text;
    return true;
}

// An empty group also answers true, with a null first link.
bool v3_kex_get_group(const v3_kex_symbol* cell, v3_kex_group_link** first)
{
    if (cell->kind != v3_kex_group)
        return false;
    *first = cell->group.first;
    return true;
}

// Answers whether there is a further link, so the first must be handled before calling: a list of
// three gives true, true, false.
bool v3_kex_group_next(v3_kex_group_link** link)
{
    if (!*link)
        return false;
    *link = (*link)->next;
    return *link != nullptr;
}

// The element is stored even when its kind does not match. Asking for a real also accepts an
// integer, so callers must be ready for either.
bool v3_kex_link_element_of_kind(const v3_kex_group_link* link, int32_t kind, v3_kex_symbol** element)
{
    if (!link)
        return false;
    *element = link->element;
    const int32_t k = link->element->kind;
    return k == kind || (kind == v3_kex_real && k == v3_kex_integer);
}

bool v3_kex_copy_string(const v3_kex_symbol* cell, char* buffer, std::size_t size)
{
    if (cell->kind != v3_kex_string || size == 0)
        return false;
    // A longer text is cut to fit and still answers true: "abcdef" with size 4 becomes "abc".
    const std::size_t n = std::min(std::strlen(cell->text), size - 1);
    std::memcpy(buffer, cell->text, n);
    buffer[n] = 0;
    return true;
}

bool v3_kex_dup_string(const v3_kex_symbol* cell, char** text)
{
    if (cell->kind != v3_kex_string)
        return false;
    const std::size_t n = std::strlen(cell->text);
    *text = static_cast<char*>(v3_mem_alloc(n + 1));
    std::memcpy(*text, cell->text, n + 1);
    return true;
}

// The comparison is exact, and the first match wins if a text is listed twice.
bool v3_kex_string_index(const v3_kex_symbol* cell, int* index, const char* const* texts, int count)
{
    if (cell->kind != v3_kex_string)
        return false;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(texts[i], cell->text) == 0) {
            *index = i;
            return true;
        }
    return false;
}

bool v3_kex_is_dollar(const v3_kex_symbol* cell)
{
    return cell->kind == v3_kex_string && std::strcmp(cell->text, "$") == 0;
}

const char* v3_kex_kind_name(int32_t kind)
{
    static const char* const names[] = {"invalid", "real", "integer", "string", "object", "group", "date", "boolean"};
    return kind >= 0 && kind < 8 ? names[kind] : "invalid";
}

namespace {

int32_t out_of_range(int32_t answer)
{
    v3_kex_runtime_error("convert float to int : number too big");
    // Set after the error report so that the report cannot overwrite it; integer power in the
    // algebra tests errno to see whether the conversion failed.
    errno = EPERM;
    return answer;
}

} // namespace

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t v3_kex_round_to_integer(double value)
{
    const double r = value < 0 ? std::trunc(value - 0.5) : std::trunc(value + 0.5);
    // Both bounds are exclusive. The negated test also catches NaN, which fails every comparison
    // and so answers INT32_MAX.
    if (!(r > -2147483648.0 && r < 2147483647.0))
        return out_of_range(value < 0 ? INT32_MIN : INT32_MAX);
    return static_cast<int32_t>(r);
}

// Drops the fraction, so -2.9 becomes -2. Out of range it answers 0, not the nearest limit as
// rounding does.
int32_t v3_kex_truncate_to_integer(double value)
{
    const double r = std::trunc(value);
    if (!(r > -2147483648.0 && r < 2147483647.0))
        return out_of_range(0);
    return static_cast<int32_t>(r);
}

namespace {
// Short and full names are paired by index, for months and days alike, so both lists of a pair
// must keep the same order.
const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const day_names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

template <std::size_t N>
int find(const char* const (&list)[N], const char* text)
{
    // A null text stops the loop at once and counts as not found.
    for (std::size_t i = 0; text && i < N; ++i)
        if (std::strcmp(list[i], text) == 0)
            return static_cast<int>(i);
    return -1;
}
} // namespace

// Not found is -1, so unknown names give 0 while "Jan" gives 1 and "Dec" 12.
int v3_kex_month_number(const char* abbreviation) { return find(months, abbreviation) + 1; }

const char* v3_kex_month_name(const char* abbreviation)
{
    const int i = find(months, abbreviation);
    return i < 0 ? nullptr : month_names[i];
}

const char* v3_kex_day_name(const char* abbreviation)
{
    const int i = find(days, abbreviation);
    return i < 0 ? nullptr : day_names[i];
}
