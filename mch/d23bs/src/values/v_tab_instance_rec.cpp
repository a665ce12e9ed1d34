// The row selection of a table: its record, its script and model-file
// forms and attributes, the index check and the row lookup.

#include "d23bs_values/v_tab_instance_rec.h"

#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_value_display.h"
#include "d23bs_values/s_values_interfaces.h"
#include "s_record_io.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Indexed by value_type, so the order has to follow tint, tflt, tstr. The script form reads and
// writes these words; ttab has none.
const char* const type_words[] = {"integer", "real", "string"};
}  // namespace

// False for a null object or key, which lets find_row pass an unset key_object without a check of
// its own.
bool d23bs_object_key_of(Zor_object* object, d23bs_object_key* key)
{
    return object != nullptr && key != nullptr && d23bs_values_core().key_of_object(object, key);
}

// Returns true only when the attribute holds some text. Otherwise precision is left untouched, and
// d23bs_table_precision relies on that to keep its default. A stored literal "0.001" gives 0.001:
// the opening quote is skipped and strtod stops at the closing one. precision must not be null.
bool d23bs_table_precision_attribute(const Zor_object* table_object, double* precision)
{
    const char* text = table_object != nullptr ? table_object->get_user_attrib("VEK_table_PRECISION") : nullptr;
    // A text attribute keeps its script literal: the text inside the quotes.
    if (text != nullptr && *text == '"')
        ++text;
    // A quote at this point closes an empty literal, so that counts as no attribute.
    if (text == nullptr || *text == 0 || *text == '"')
        return false;
    // The leading numeric characters only; strtod gives 0 without any.
    *precision = std::strtod(text, nullptr);
    return true;
}

double d23bs_table_precision(const Zor_object* table_object)
{
    // The default for tables without the attribute allows for little more than rounding: near 1.0,
    // values less than about 1e-15 apart count as equal.
    double precision = 5e-16;
    d23bs_table_precision_attribute(table_object, &precision);
    return precision;
}

bool d23bs_table_reals_equal(double a, double b, double precision)
{
    // The tolerance grows with the sum, so it is about twice the precision times the value. With
    // 0.001, 100 and 100.1 are equal (0.1 < 0.2001), 100 and 100.3 are not (0.3 > 0.2003). The
    // 1e-100 makes two zeros equal, where the strict test would otherwise compare 0 with 0.
    return std::fabs(a - b) < std::fabs(a + b + 1e-100) * precision;
}

// ---- the record ---------------------------------------------------------------------------------

BASIC_DEFINE_POOL(D23bs_tab_instance_rec, "tab_instance_rec")

D23bs_tab_instance_rec::D23bs_tab_instance_rec() = default;
D23bs_tab_instance_rec::~D23bs_tab_instance_rec() = default;
D23bs_tab_instance_rec::D23bs_tab_instance_rec(const D23bs_tab_instance_rec& other) : D23bs_value()
{
    assign(other);
}

D23bs_tab_instance_rec& D23bs_tab_instance_rec::operator=(const D23bs_tab_instance_rec& other)
{
    assign(other);
    return *this;
}

void D23bs_tab_instance_rec::assign(const D23bs_tab_instance_rec& other)
{
    // Self-assignment has to leave at once, since the reset below would drop this record's own
    // dialog state.
    if (&other == this)
        return;
    std::memcpy(colname, other.colname, sizeof colname);
    comparison = other.comparison;
    value_type = other.value_type;
    key_integer = other.key_integer;
    key_real = other.key_real;
    std::memcpy(key_text, other.key_text, sizeof key_text);
    key_from_object = other.key_from_object;
    // The pointers are copied as they stand, so both records refer to the same key and table
    // objects.
    key_object = other.key_object;
    table_object = other.table_object;
    column_change_allowed = other.column_change_allowed;
    // The dialog's state belongs to the dialog of the record it was made for.
    dialog_state.reset();
    lower_bounds = other.lower_bounds;
    upper_bounds = other.upper_bounds;
}

void D23bs_tab_instance_rec::COPY(const Zor_value* source, int)
{
    // The cast gives null for a null source or another kind of value, and the record then stays as
    // it is.
    if (const auto* other = dynamic_cast<const D23bs_tab_instance_rec*>(source))
        assign(*other);
}

// The order matches the constants from equal to smaller, and the words belong to the script form.
// Outside 0 to 4 the result is null, so a caller has to check the range or the result before using
// it as a string.
const char* D23bs_tab_instance_rec::comparison_word(int32_t c)
{
    static const char* const words[] = {"equal", "greateq", "larger", "smaleq", "smaller"};
    return c >= 0 && c <= 4 ? words[c] : nullptr;
}

void D23bs_tab_instance_rec::set_colname(const char* name)
{
    d23bs_copy_name(colname, sizeof colname, name);
}

// The key setters change value_type together with the key, so the two agree. Keys of the other
// types keep their old values, but comparing, writing and the row lookup use only the one that
// value_type selects.
void D23bs_tab_instance_rec::set_key_integer(int32_t value)
{
    value_type = tint;
    key_integer = value;
}

void D23bs_tab_instance_rec::set_key_real(double value)
{
    value_type = tflt;
    key_real = value;
}

void D23bs_tab_instance_rec::set_key_text(const char* text)
{
    value_type = tstr;
    d23bs_copy_name(key_text, sizeof key_text, text);
}

// The row dialog of the display side.
void* D23bs_tab_instance_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

// The function receives the address of the member, not just the object, so it can replace the
// pointer held here. Null members are left out, so it is not called for an unset reference.
void D23bs_tab_instance_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (function == nullptr)
        return;
    if (key_object != nullptr)
        function(&key_object, data);
    if (table_object != nullptr)
        function(&table_object, data);
}

bool D23bs_tab_instance_rec::operator==(const Zor_value& other) const
{
    bool equal_result = false;
    if (basic_compare_decided(*this, other, "D23bs_tab_instance_rec", &equal_result))
        return equal_result;
    const auto& o = static_cast<const D23bs_tab_instance_rec&>(other);
    if (std::strcmp(colname, o.colname) != 0 || value_type != o.value_type)
        return false;
    bool keys = false;
    switch (value_type) {
    case tint: keys = key_integer == o.key_integer; break;
    // The same relative test as d23bs_table_reals_equal, but with a fixed 5e-16, so the equality
    // of two records does not depend on a table's precision attribute.
    case tflt: keys = std::fabs(key_real + o.key_real + 1e-100) * 5e-16 > std::fabs(key_real - o.key_real); break;
    case tstr: keys = std::strcmp(key_text, o.key_text) == 0; break;
    // ttab carries no key, so there is nothing to compare.
    case ttab: keys = true; break;
    default: keys = false; break;
    }
    if (!keys || table_object != o.table_object || key_from_object != o.key_from_object)
        return false;
    // The key object and the comparison count only when the key comes from an object; the script
    // form likewise writes no_key in the other case.
    return key_from_object != 1 || (key_object == o.key_object && comparison == o.comparison);
}

D23bs_table_rec* D23bs_tab_instance_rec::table() const
{
    return d23bs_table_of_object(table_object);
}

// Checks from the outside in: -1 for a missing table or a missing key object that is needed, -2
// for an unknown column, -3 for a column whose type is not value_type, 0 when all agree. An
// unknown column shows as INT_MIN from find_column.
int D23bs_tab_instance_rec::check_index() const
{
    const D23bs_table_rec* t = table();
    if (table_object == nullptr || t == nullptr || (key_from_object == 1 && key_object == nullptr))
        return -1;
    const int32_t column = t->find_column(colname);
    if (column == INT_MIN)
        return -2;
    return t->get_column_type(column) == value_type ? 0 : -3;
}

// ---- the row lookup -----------------------------------------------------------------------------

namespace {
// The best line so far among the lines above (or below) the key, by the
// rules of the five comparisons: equality wins at once where it counts,
// and among lines of the same best value the first stays.
template <class Value, class Equal, class Less>
int32_t search(int32_t lines, int32_t comparison, const Value& key, Value (*cell)(const D23bs_table_rec&, int32_t, int32_t),
               const D23bs_table_rec& t, int32_t column, Equal equal, Less less, bool (*usable_above)(const Value&),
               bool (*usable_below)(const Value&))
{
    // best stays -1 until a line qualifies, and best < 0 is tested before best_value, which holds
    // no cell until then. A table without lines thus gives -1.
    int32_t best = -1;
    Value best_value{};
    for (int32_t l = 0; l < lines; ++l) {
        const Value v = cell(t, l, column);
        switch (comparison) {
        case D23bs_tab_instance_rec::equal:
            if (equal(v, key))
                return l;
            break;
        case D23bs_tab_instance_rec::greateq:
        case D23bs_tab_instance_rec::larger:
            if (comparison == D23bs_tab_instance_rec::greateq && equal(v, key))
                return l;
            // less is strict, so a later line of the same value does not replace the first.
            // usable_above keeps out cell values that the caller bars as a nearest value.
            if (less(key, v) && usable_above(v) && (best < 0 || less(v, best_value))) {
                best = l;
                best_value = v;
            }
            break;
        case D23bs_tab_instance_rec::smaleq:
        case D23bs_tab_instance_rec::smaller:
            if (comparison == D23bs_tab_instance_rec::smaleq && equal(v, key))
                return l;
            // The mirror of the case above: the largest value below the key wins, so the arguments
            // of both less calls are swapped.
            if (less(v, key) && usable_below(v) && (best < 0 || less(best_value, v))) {
                best = l;
                best_value = v;
            }
            break;
        default: return -1;
        }
    }
    return best;
}

// n starts at 0, so a cell for which get_int_cell stores nothing takes part as 0. The three cell
// readers share one signature because search takes them as a function pointer.
int32_t int_cell(const D23bs_table_rec& t, int32_t l, int32_t c)
{
    int32_t n = 0;
    t.get_int_cell(l, c, &n);
    return n;
}

double real_cell(const D23bs_table_rec& t, int32_t l, int32_t c)
{
    double d = 0.0;
    t.get_flt_cell(l, c, &d);
    return d;
}

std::string text_cell(const D23bs_table_rec& t, int32_t l, int32_t c)
{
    return t.get_str_cell(l, c);
}
}  // namespace

// Puts the matching row, or -1, into line, which must not be null. The return value alone is not
// enough: 0 comes with a found row, but also with -1 when the table is missing, the column or its
// type does not fit, or the type is ttab. 2 means that the search ran and found nothing. 4 means
// that the key object gave no usable key and the record's own was searched for, so line can still
// hold a row.
int D23bs_tab_instance_rec::find_row(int32_t* line) const
{
    *line = -1;
    const D23bs_table_rec* t = table();
    if (t == nullptr)
        return 0;
    const double precision = d23bs_table_precision(table_object);
    // The key: the key object's value when it gives one of the column's
    // kind, else the record's own.
    bool from_object = false;
    d23bs_object_key object_key;
    // A number from the object serves integer and real columns, a text only string columns. On a
    // mismatch from_object stays false and the record's own key is used.
    if (key_from_object == 1 && d23bs_object_key_of(key_object, &object_key))
        from_object = (object_key.kind == d23bs_object_key::real && (value_type == tint || value_type == tflt)) ||
                      (object_key.kind == d23bs_object_key::text && value_type == tstr);
    // These are the column tests of check_index, repeated because nothing here makes a caller run
    // that first.
    const int32_t column = t->find_column(colname);
    if (column == INT_MIN || t->get_column_type(column) != value_type)
        return 0;
    // Each call names the Value type explicitly. With it given, the lambdas without captures can
    // convert to the function pointers that search takes for its usable tests; deduction alone
    // would not allow that.
    switch (value_type) {
    case tint: {
        // INT_MAX cells cannot win as the nearest value above the key, nor INT_MIN cells below it,
        // but an equality match still finds them.
        int32_t key = key_integer;
        if (from_object) {
            // Cut toward zero and held to the int range before the cast, which is undefined beyond
            // it: 7.9 gives 7, -7.9 gives -7 and 3e9 gives INT_MAX.
            const double d = std::trunc(object_key.number);
            key = d >= 2147483647.0 ? INT_MAX : d <= -2147483648.0 ? INT_MIN : static_cast<int32_t>(d);
        }
        *line = search<int32_t>(
            t->get_lines(), comparison, key, int_cell, *t, column, [](int32_t a, int32_t b) { return a == b; },
            [](int32_t a, int32_t b) { return a < b; }, [](const int32_t& v) { return v != INT_MAX; },
            [](const int32_t& v) { return v != INT_MIN; });
        break;
    }
    case tflt: {
        const double key = from_object ? object_key.number : key_real;
        // Equality uses the table's precision while the ordering is exact. greateq and smaleq
        // therefore also accept a cell slightly on the other side of the key, as long as it lies
        // within the tolerance.
        const auto equal = [precision](double v, double k) { return d23bs_table_reals_equal(k, v, precision); };
        *line = search<double>(
            t->get_lines(), comparison, key, real_cell, *t, column, equal, [](double a, double b) { return a < b; },
            [](const double&) { return true; }, [](const double&) { return true; });
        break;
    }
    case tstr: {
        // Text is ordered by strcmp, byte by byte and not by number, so "10" comes before "9".
        // Text from an object is cut to 255 characters before the search.
        const std::string key = from_object ? object_key.chars.substr(0, 255) : std::string(key_text);
        *line = search<std::string>(
            t->get_lines(), comparison, key, text_cell, *t, column,
            [](const std::string& a, const std::string& b) { return a == b; },
            [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; },
            [](const std::string&) { return true; }, [](const std::string&) { return true; });
        break;
    }
    default: return 0;
    }
    // Tested before the empty result, so 4 does not tell whether a row was found; line does.
    if (key_from_object == 1 && !from_object)
        return 4;
    return *line >= 0 ? 0 : 2;
}

// ---- script form --------------------------------------------------------------------------------

void D23bs_tab_instance_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // The elements are the column name, the comparison word or no_key, the key object or the text
    // NULL, the type word and the key. READ_FROM_SYMBOL walks the same order. The table object is
    // not part of this form.
    kex_init_group_return(cell);
    basic_store_string(cell, colname);
    const char* word = key_from_object == 1 ? comparison_word(comparison) : nullptr;
    basic_store_string(cell, word != nullptr ? word : "no_key");
    if (key_from_object == 1)
        basic_store_object(cell, key_object);
    else
        basic_store_string(cell, "NULL");
    // Keeps the index into type_words in range; a ttab record ends here with three elements.
    if (value_type < tint || value_type > tstr)
        return;
    basic_store_string(cell, type_words[value_type]);
    switch (value_type) {
    case tint: basic_store_integer(cell, key_integer); break;
    case tflt: basic_store_real(cell, key_real); break;
    default: basic_store_string(cell, key_text); break;
    }
}

zor_boolean D23bs_tab_instance_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* value = cell != nullptr ? cell->deref() : nullptr;
    element_pointer at = nullptr;
    // From here on members are set as their elements are read, so a false result can leave the
    // record partly changed. table_object keeps its value throughout.
    if (value == nullptr || value->type() != symbol_group || !kex_group_get_first(value, &at))
        return false;
    const char* name = kex_get_string_readonly(at->deref());
    if (name == nullptr)
        return false;
    set_colname(name);
    if (!kex_group_next(&at))
        return false;
    const char* word = kex_get_string_readonly(at->deref());
    if (word == nullptr)
        return false;
    if (std::strcmp(word, "no_key") == 0) {
        // no_key names no comparison, so the member keeps its earlier value.
        key_from_object = 0;
    } else {
        int32_t c = 0;
        // The range test has to stay first: comparison_word(5) is null, which strcmp cannot take.
        // c ends at 5 for an unknown word.
        while (c <= 4 && std::strcmp(word, comparison_word(c)) != 0)
            ++c;
        if (c > 4)
            return false;
        key_from_object = 1;
        comparison = c;
    }
    if (!kex_group_next(&at))
        return false;
    // With no_key the third element is stepped over unread, whatever it holds.
    if (key_from_object == 1) {
        Zor_object* object = nullptr;
        if (!basic_read_object(at->deref(), &object))
            return false;
        key_object = object;
    }
    if (!kex_group_next(&at))
        return false;
    const char* type = kex_get_string_readonly(at->deref());
    int32_t t = 0;
    // t ends at 3 for an unknown word. The null test comes first because strcmp needs a string.
    while (type != nullptr && t < 3 && std::strcmp(type, type_words[t]) != 0)
        ++t;
    if (type == nullptr || t == 3)
        return false;
    value_type = t;
    if (!kex_group_next(&at))
        return false;
    const Kex_symbol_rec* key = at->deref();
    bool ok = false;
    switch (value_type) {
    case tint: ok = kex_read_integer(key, key_integer); break;
    // Only finite keys pass, as in READ_FROM_FILE; with NaN each comparison of the row lookup
    // would be false.
    case tflt: ok = kex_read_real(key, key_real) && std::isfinite(key_real); break;
    default: {
        const char* text = kex_get_string_readonly(key);
        ok = text != nullptr;
        if (ok)
            d23bs_copy_name(key_text, sizeof key_text, text);
        break;
    }
    }
    // The key is the last element.
    return ok && !kex_group_next(&at);
}

// ---- model-file form ----------------------------------------------------------------------------

zor_boolean D23bs_tab_instance_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    if (out == nullptr)
        return false;
    // The type goes out before the key because it decides the key's layout, and ttab writes no
    // key. After that come the byte for key_from_object, the key object and the table object.
    // READ_FROM_FILE takes the same order, so the two must change together; a failed put stops the
    // ones after it.
    bool ok = out->put_string(colname) && out->put_int(comparison) && out->put_int(value_type);
    switch (value_type) {
    case tint: ok = ok && out->put_int(key_integer); break;
    case tflt: ok = ok && out->put_double(key_real); break;
    case tstr: ok = ok && out->put_string(key_text); break;
    default: break;
    }
    return ok && out->put_char(static_cast<char>(key_from_object)) && d23bs_put_optional_reference(out, key_object) &&
           d23bs_put_optional_reference(out, table_object);
}

zor_boolean D23bs_tab_instance_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    if (in == nullptr)
        return false;
    const D23bs_read_start start(in);
    // All that comes before the references is read into a local record, so input refused up to
    // there leaves this one unchanged.
    D23bs_tab_instance_rec read;
    int32_t c = 0, t = 0;
    // The ranges are checked before the key is read, since the key's layout hangs on the type and
    // a wrong one would misplace what follows.
    if (!d23bs_get_text(in, read.colname, sizeof read.colname) || !d23bs_get_int(in, &c) || !d23bs_get_int(in, &t) ||
        c < equal || c > smaller || t < tint || t > ttab)
        return start.refuse();
    read.comparison = c;
    read.value_type = t;
    bool ok = true;
    switch (t) {
    case tint: ok = d23bs_get_int(in, &read.key_integer); break;
    case tflt: ok = d23bs_get_double(in, &read.key_real) && std::isfinite(read.key_real); break;
    case tstr: ok = d23bs_get_text(in, read.key_text, sizeof read.key_text); break;
    default: break;
    }
    uint8_t from_object = 0;
    if (!ok || !d23bs_get_byte(in, &from_object) || from_object > 1)
        return start.refuse();
    // The record is taken: the references follow.
    std::memcpy(colname, read.colname, sizeof colname);
    comparison = read.comparison;
    value_type = read.value_type;
    // The keys that the file does not hold take the values of the fresh local record, so none of
    // the old ones remain.
    key_integer = read.key_integer;
    key_real = read.key_real;
    std::memcpy(key_text, read.key_text, sizeof key_text);
    key_from_object = from_object;
    // Cleared first so that no old object stays beside the new key: if the key reference fails,
    // the table reference is not read and table_object stays null. A false from here on finds the
    // other fields already replaced.
    key_object = nullptr;
    table_object = nullptr;
    return d23bs_get_optional_reference(in, &key_object) && d23bs_get_optional_reference(in, &table_object);
}

// ---- attributes ---------------------------------------------------------------------------------

namespace {
void attr_get_tabname(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* r = basic_value_of<D23bs_tab_instance_rec>(object);
    // Without a table object the result is not set at all; a table object without a name gives an
    // empty string.
    if (r != nullptr && r->table_object != nullptr) {
        const char* name = r->table_object->get_name();
        kex_return_string(result, name != nullptr ? name : "");
    }
}

void attr_get_colname(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* r = basic_value_of<D23bs_tab_instance_rec>(object))
        kex_return_string(result, r->colname);
}

void attr_get_gt_lt(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* r = basic_value_of<D23bs_tab_instance_rec>(object);
    if (r == nullptr)
        return;
    // A comparison out of range also shows as no_key, as it does in WRITE_TO_SYMBOL.
    const char* word = r->key_from_object == 1 ? D23bs_tab_instance_rec::comparison_word(r->comparison) : nullptr;
    kex_return_static_string(result, word != nullptr ? word : "no_key");
}

void attr_get_no_column_change(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* r = basic_value_of<D23bs_tab_instance_rec>(object))
        kex_return_boolean(result, r->column_change_allowed == 0);
}

zor_boolean attr_set_no_column_change(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    // A value that is no boolean changes nothing, and the setter still returns true.
    if (auto* r = basic_value_of<D23bs_tab_instance_rec>(object); r != nullptr && kex_read_boolean(value, &flag))
        r->column_change_allowed = flag ? 0 : 1;
    return true;
}
}  // namespace

void D23bs_tab_instance_rec::register_class()
{
    basic_record_pool<D23bs_tab_instance_rec>("tab_instance_rec");
    // no_column_change is the only attribute registered with a setter; the table name, the column
    // name and the comparison are for reading.
    basic_register_script_type("D23bs_tab_instance_rec", {{"tabname", attr_get_tabname, basic_read_only},
                                                          {"colname", attr_get_colname, basic_read_only},
                                                          {"gt_lt", attr_get_gt_lt, basic_read_only},
                                                          {"no_column_change", attr_get_no_column_change,
                                                           attr_set_no_column_change}});
    static const Zor_version stamp("mch/d23bs/src/v_tab_instance_rec", __DATE__, __TIME__);
}

D23BS_NODE_OF(D23bs_tab_instance_rec, d23bs_value_index::tab_instance_rec)
