/*
 * Stores and restores the small records that describe where a dimension or balloon sits and which
 * texts go with it. Each record has a binary form for the model file and a list form for Kex, and
 * the writer and reader of a form must agree on order and layout. The file readers collect the
 * fields in locals and assign them only when the payload has been read without error, so a failed
 * read leaves the record alone. A separate helper extracts the number at the start of a text.
 */
#include "v2uru_values/s_position_data.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"

#include "gdglib/gdg_io_kex.h"
#include "kex/kex_symbol.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

// ---- balloon position -------------------------------------------------------------------------------

bool posball_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    return v2uru_put_vector(basic_out(output), vector);
}

bool posball_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const GDGVector v = in.vector();
    if (!in.ok())
        return false;
    vector = v;
    return true;
}

void posball_rec::write_to_list(Kex_symbol_rec* cell) const
{
    GDGVector v = vector;
    gdg_vector_to_kex_list(v, cell);
}

bool posball_rec::read_from_list(const Kex_symbol_rec* cell)
{
    // A missing cell is passed on as a null list, and the result is whatever the conversion
    // reports.
    return gdg_vector_from_kex_list(vector, cell != nullptr ? cell->deref() : nullptr);
}

// ---- dimension position -------------------------------------------------------------------------------

posmeas_rec& posmeas_rec::operator=(const posmeas_rec& other)
{
    has_second = other.has_second;
    second = other.second;
    is_value = other.is_value;
    if (is_value)
        value = other.value;
    else
        vector = other.vector;
    return *this;
}

bool posmeas_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || !out->put_char(is_value ? 1 : 0))
        return false;
    const bool position = is_value ? out->put_double(value) : v2uru_put_vector(out, vector);
    // The angle is written whether or not has_second is set, and that flag itself is not stored. A
    // record without an angle therefore comes back with has_second true.
    return position && out->put_double(second);
}

bool posmeas_rec::read_from_file(Zor_fil_model_input_class* input, int version)
{
    V2uru_payload in(input);
    const uint8_t by_value = in.byte();
    // The byte decides whether 8 or 24 bytes follow, so anything but 0 or 1 is rejected before
    // more is read.
    if (!in.ok() || by_value > 1)
        return false;
    const double v = by_value == 1 ? in.real() : 0.0;
    const GDGVector p = by_value == 0 ? in.vector() : GDGVector();
    const double s = version >= 1 ? in.real() : 0.0;
    if (!in.ok())
        return false;
    is_value = by_value == 1;
    if (is_value)
        value = v;
    else
        vector = p;
    // Version 0 ends after the position, so has_second follows from the version alone and second
    // is not touched for such a record.
    has_second = version >= 1;
    if (has_second)
        second = s;
    return true;
}

namespace {
// The key before the angle of the dimension line in the list form.
constexpr const char* angle_key = "angle";

bool is_angle_key(const Kex_symbol_rec* cell)
{
    const char* text = cell != nullptr ? kex_get_string_readonly(cell->deref()) : nullptr;
    return text != nullptr && std::strcmp(text, angle_key) == 0;
}
}  // namespace

// Produces one of four shapes: a bare number, a number with the key and angle, three coordinates,
// or three coordinates with the key and angle. read_from_list accepts them all.
void posmeas_rec::write_to_list(Kex_symbol_rec* cell) const
{
    // An angle of 0 is what a record read from a file without one holds:
    // it is left out, as it always was.
    const bool angled = has_second && second != 0.0;
    // This case returns before the group is started, because the result is a plain number and not
    // a list.
    if (is_value && !angled) {
        kex_return_real(cell, value);
        return;
    }
    kex_init_group_return(cell);
    if (is_value) {
        v2uru_store_real(cell, value);
    } else {
        v2uru_store_real(cell, vector.x);
        v2uru_store_real(cell, vector.y);
        v2uru_store_real(cell, vector.z);
    }
    // The angle the dimension line was placed at, so that a replay places
    // it as the clicks did.
    if (angled) {
        v2uru_store_string(cell, angle_key);
        v2uru_store_real(cell, second);
    }
}

// Tries the bare number first and then the list shapes. The record is set only after the items
// needed have been converted, so a false result changes nothing.
bool posmeas_rec::read_from_list(const Kex_symbol_rec* cell)
{
    double v = 0.0;
    if (v2uru_read_number(cell, &v)) {
        set_value(v);
        return true;
    }
    V2uru_list items(cell);
    if (!items.is_list)
        return false;
    std::size_t n = items.size();
    double angle = 0.0;
    // The key is looked for next to last, and at least one item must stand before it. In (5
    // "angle" 0.3) it is at index 1; removing the pair leaves n at 1, which means a placement by
    // value.
    const bool angled = n >= 3 && is_angle_key(items.items[n - 2]);
    if (angled && !v2uru_read_number(items.items[n - 1], &angle))
        return false;
    if (angled)
        n -= 2;
    if (angled && n == 1) {
        if (!v2uru_read_number(items.items[0], &v))
            return false;
        set_value(v);
        set_angle(angle);
        return true;
    }
    // A single number inside a list is accepted only together with an angle.
    if (n < 2)
        return false;
    // Two coordinates are enough: (1 2) gives z = 0. Items after the third are ignored.
    double c[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < 3 && i < n; ++i)
        if (!v2uru_read_number(items.items[i], &c[i]))
            return false;
    set_vector(c[0], c[1], c[2]);
    if (angled)
        set_angle(angle);
    return true;
}

// ---- post text -----------------------------------------------------------------------------------------

const char* v2uru_posttext_keyword(int32_t kind)
{
    // The index is the kind number, so the order here must match the constants of posttext_rec.
    // read_from_list hands each name to strcmp without a null check, so a new kind needs an entry
    // here and a higher bound below.
    static constexpr const char* names[] = {"pnul", "pminandmax", "pminismax", "pfit"};
    return kind >= 0 && kind <= 3 ? names[kind] : nullptr;
}

namespace {
// The number of texts a kind carries.
int texts_of(int32_t kind)
{
    return kind == posttext_rec::pminandmax ? 2 : kind == posttext_rec::pminismax || kind == posttext_rec::pfit ? 1 : 0;
}
}  // namespace

bool posttext_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || !out->put_char(static_cast<char>(kind)))
        return false;
    const int n = texts_of(kind);
    return (n < 1 || out->put_string(text1)) && (n < 2 || out->put_string(text2));
}

bool posttext_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const uint8_t stored = in.byte();
    if (!in.ok())
        return false;
    // A kind above the known ones counts as a successful read: the record keeps its contents, and
    // nothing after the byte is consumed.
    if (stored > pfit)
        return true;
    const int n = texts_of(stored);
    const Zor_dynstring first = n >= 1 ? in.text() : Zor_dynstring();
    const Zor_dynstring second = n >= 2 ? in.text() : Zor_dynstring();
    if (!in.ok())
        return false;
    kind = stored;
    // Texts the kind does not carry are emptied, so none is left over from an earlier kind.
    text1 = first;
    text2 = second;
    return true;
}

void posttext_rec::write_to_list(Kex_symbol_rec* cell) const
{
    kex_init_group_return(cell);
    const char* name = v2uru_posttext_keyword(kind);
    // A kind without a keyword is written as "pnul" with no texts, which keeps the list readable.
    v2uru_store_string(cell, name != nullptr ? name : "pnul");
    const int n = name != nullptr ? texts_of(kind) : 0;
    if (n >= 1)
        v2uru_store_string(cell, text1);
    if (n >= 2)
        v2uru_store_string(cell, text2);
}

bool posttext_rec::read_from_list(const Kex_symbol_rec* cell)
{
    V2uru_list items(cell);
    const char* name = nullptr;
    if (!items.is_list || !kex_read_string(items.next(), &name))
        return false;
    int32_t k = -1;
    for (int32_t i = pnul; i <= pfit; ++i)
        if (std::strcmp(name, v2uru_posttext_keyword(i)) == 0)
            k = i;
    const int n = texts_of(k);
    // The length must fit exactly: the keyword plus its texts. For "pfit" that is two items; one
    // or three are rejected.
    if (k < 0 || items.size() != static_cast<std::size_t>(n) + 1)
        return false;
    Zor_dynstring texts[2];
    for (int i = 0; i < n; ++i)
        if (!kex_read_string(items.next(), &texts[i]))
            return false;
    kind = k;
    text1 = texts[0];
    text2 = texts[1];
    return true;
}

// Finds the end of the number by hand and converts only that part. strtod alone would also accept
// forms such as "inf" or hexadecimal; here "0x10" gives 0 and " -2.5e3mm" gives -2500.
double v2uru_leading_number(const char* text)
{
    if (text == nullptr)
        return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, while a lone
    // sign or point gives 0.
    bool any = p > digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        any = any || p > fraction;
    }
    if (!any)
        return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        // The exponent is taken only if a digit follows it. In "5em" the number ends before the e
        // and the result is 5.
        if (std::isdigit(static_cast<unsigned char>(*e))) {
            while (std::isdigit(static_cast<unsigned char>(*e)))
                ++e;
            p = e;
        }
    }
    return std::strtod(std::string(start, p).c_str(), nullptr);
}

// ---- raw value ------------------------------------------------------------------------------------------

bool rawval_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(text1) && out->put_string(text2);
}

bool rawval_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const Zor_dynstring first = in.text();
    const Zor_dynstring second = in.text();
    if (!in.ok())
        return false;
    text1 = first;
    text2 = second;
    return true;
}

void rawval_rec::write_to_list(Kex_symbol_rec* cell) const
{
    kex_init_group_return(cell);
    v2uru_store_string(cell, text1);
    v2uru_store_string(cell, text2);
}

bool rawval_rec::read_from_list(const Kex_symbol_rec* cell)
{
    V2uru_list items(cell);
    Zor_dynstring first, second;
    // The texts are taken from the list in order, stopping at the first that is not a string. Both
    // must be present before the record changes; further items are ignored.
    if (!items.is_list || !kex_read_string(items.next(), &first) || !kex_read_string(items.next(), &second))
        return false;
    text1 = first;
    text2 = second;
    return true;
}
