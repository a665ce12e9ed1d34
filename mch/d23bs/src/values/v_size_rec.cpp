/*
 * Keeps a paper size as one small code, plus a width and height for sizes outside the standard
 * tables. Nearly everything goes through the code: names are parsed into it, and system, size
 * letter, orientation and dimensions are decoded from it by table. Setting a width or height by
 * hand turns the size into a free one. Standard sizes compare equal by code alone, free ones only
 * if their dimensions agree too.
 */
#include "d23bs_values/v_size_rec.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cctype>
#include <cmath>
#include <cstring>

BASIC_DEFINE_POOL(D23bs_size_rec, "size_rec")

namespace {

// Dimensions are in millimetres and describe the upright sheet; decode() swaps them for landscape.
struct Sheet {
    double width;   // upright
    double height;
};

// The upright sheets of each system, smallest code first.
constexpr Sheet din_sheets[] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}, {148, 210}};
// Inches times 25.4: 8.5 x 11 gives 215.9 x 279.4.
constexpr Sheet ansi_sheets[] = {{215.9, 279.4}, {279.4, 431.8}, {431.8, 558.8}, {558.8, 863.6}, {863.6, 1117.6}};
// The same conversion for the other series: 9 x 12 gives 228.6 x 304.8.
constexpr Sheet ansi2_sheets[] = {{228.6, 304.8}, {304.8, 457.2}, {457.2, 609.6}, {609.6, 914.4}, {914.4, 1219.2}};

// A system owns the codes base to base + sizes - 1 for upright sheets and the same range shifted
// by 10 for landscape. So sizes may not exceed 10, and bases need a distance of at least 20.
struct System {
    int number;
    int base;  // the upright code of the first size; landscape is base + 10
    int sizes;
    const Sheet* sheets;
    const char* name;    // what the attribute "system" reports
    const char* series;  // the ANSI series in a size name
};

// The field sizes must equal the length of the sheet table, because it is the only limit on the
// index.
constexpr System systems[] = {
    {1, 0, 6, din_sheets, "din_a", ""},
    {2, 20, 5, ansi_sheets, "ansi_8.5x11", "_8.5x11"},
    {3, 40, 5, ansi2_sheets, "ansi_9x12", "_9x12"},
};

// The system of a standard code, its size index and orientation.
const System* standard(int code, int* index, bool* portrait)
{
    for (const System& s : systems)
        for (int turned = 0; turned < 2; ++turned) {
            // Code 33 fails the upright range 20 to 24 of system 2 but fits its landscape range 30
            // to 34, giving index 3.
            const int first = s.base + 10 * turned;
            if (code >= first && code < first + s.sizes) {
                *index = code - first;
                *portrait = turned == 0;
                return &s;
            }
        }
    // Without a match the outputs stay untouched, so callers set them beforehand.
    return nullptr;
}

const System* system_numbered(int number)
{
    // The numbers 0 and -1, which decode() gives for free and invalid sizes, match no system and
    // yield null.
    for (const System& s : systems)
        if (s.number == number)
            return &s;
    return nullptr;
}

char size_char_of(const System& s, int index)
{
    // Index 4 is '4' in the DIN system and 'e' in the ANSI ones.
    return s.number == 1 ? static_cast<char>('0' + index) : static_cast<char>('a' + index);
}

// The size index a character names in the system, -1 for none.
int index_of_char(const System& s, char c)
{
    // The bounds match the six DIN sheets, those below the five ANSI sheets.
    if (s.number == 1)
        return c >= '0' && c <= '5' ? c - '0' : -1;
    // The cast is needed because tolower is undefined for negative character values.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'e' ? lower - 'a' : -1;
}

// The code of a size name (the names that name() writes, the system names,
// and the older short forms).
int8_t code_of_name(const std::string& name)
{
    if (name == "size_free")
        return D23bs_size_rec::free_code;
    // Orientation depends on this word alone; a name without it means landscape.
    const bool portrait = name.find("portrait") != std::string::npos;
    if (name.rfind("din", 0) == 0) {
        if (name.size() < 5)
            return D23bs_size_rec::invalid_code;
        // The bare system name "din_a" has no digit and stands for size 4, so it gives code 14.
        // "din_a3_portrait" has its digit at position 5 and gives 3.
        const char digit = name.size() == 5 ? '4' : name[5];
        if (digit < '0' || digit > '5')
            return D23bs_size_rec::invalid_code;
        return static_cast<int8_t>((digit - '0') + (portrait ? 0 : 10));
    }
    if (name.rfind("ansi", 0) == 0 && name.size() > 5) {
        char letter = name[5];
        // In a bare system name the series begins where the letter would be: "ansi_8.5x11" is
        // taken as size a and gives 20 + 0 + 10 = 30.
        if (letter == '8' || letter == '9')
            letter = 'a';
        if (letter < 'a' || letter > 'e')
            return D23bs_size_rec::invalid_code;
        int base = -1;
        if (name.find("8.5x11") != std::string::npos)
            base = 20;
        else if (name.find("9x12") != std::string::npos)
            base = 40;
        if (base < 0)
            return D23bs_size_rec::invalid_code;
        // For "ansi_c_9x12_portrait" this is 40 + 2 + 0 = 42.
        return static_cast<int8_t>(base + (letter - 'a') + (portrait ? 0 : 10));
    }
    return D23bs_size_rec::invalid_code;
}

}  // namespace

D23bs_size_rec::D23bs_size_rec() = default;
D23bs_size_rec::~D23bs_size_rec() = default;

D23bs_size_rec& D23bs_size_rec::operator=(const D23bs_size_rec&) = default;

BASIC_MEMBER_COPY(D23bs_size_rec)

bool D23bs_size_rec::known_code(int32_t value)
{
    int index = 0;
    bool portrait = false;
    // Negative codes count as known because decode() and name() treat them as the free size.
    return value < 0 || standard(value, &index, &portrait) != nullptr;
}

D23bs_size_rec::Decoded D23bs_size_rec::decode() const
{
    // System 0 marks a free size, the one case in which the stored dimensions are used.
    if (code < 0)
        return {0, '0', false, free_width, free_height};
    int index = 0;
    bool portrait = false;
    const System* s = standard(code, &index, &portrait);
    // System -1 marks a code that no table covers; its dimensions are reported as 0.
    if (s == nullptr)
        return {-1, '0', false, 0.0, 0.0};
    // Code 14 finds the sheet 210 x 297 and, being landscape, gives width 297 and height 210. Code
    // 4 gives 210 and 297.
    const Sheet& sheet = s->sheets[index];
    return {s->number, size_char_of(*s, index), portrait, portrait ? sheet.width : sheet.height,
            portrait ? sheet.height : sheet.width};
}

std::string D23bs_size_rec::name() const
{
    if (code < 0)
        return "size_free";
    int index = 0;
    bool portrait = false;
    const System* s = standard(code, &index, &portrait);
    if (s == nullptr)
        return "size_invalid";
    // Code 14 becomes "din_a4" and code 21 "ansi_b_8.5x11_portrait". code_of_name() must be able
    // to read whatever is built here.
    std::string text = s->number == 1 ? std::string("din_a") : std::string("ansi_");
    text += size_char_of(*s, index);
    text += s->series;
    if (portrait)
        text += "_portrait";
    return text;
}

void D23bs_size_rec::set_from_name(const char* text)
{
    // A null text is treated as an unknown name and gives invalid_code. The stored dimensions are
    // not changed.
    code = code_of_name(text != nullptr ? text : "");
}

void D23bs_size_rec::set_size_char(const char* text)
{
    // Only the first character counts, and it is read in the system of the present code. A free or
    // invalid size has no system and ends as free_code, as does a character the system lacks.
    const System* s = system_numbered(decode().system);
    const int index = s != nullptr && text != nullptr ? index_of_char(*s, text[0]) : -1;
    // The result is the upright code: from 13, the text "2" leads to 2.
    code = index < 0 ? free_code : static_cast<int8_t>(s->base + index);
}

void D23bs_size_rec::set_portrait(bool portrait)
{
    int index = 0;
    bool upright = false;
    const System* s = standard(code, &index, &upright);
    // Free and invalid sizes have no orientation to change.
    if (s == nullptr || upright == portrait)
        return;
    // The two orientations lie 10 apart: 14 becomes 4 for portrait, and 4 becomes 14 for
    // landscape.
    code = static_cast<int8_t>(code + (portrait ? -10 : 10));
}

void D23bs_size_rec::set_width(double mm)
{
    free_width = mm;
    // Leaving a standard size clears the other dimension. From A4, set_width(100) gives 100 x 0,
    // and set_height(50) then finds a free size and keeps the width, giving 100 x 50.
    if (code != free_code) {
        code = free_code;
        free_height = 0.0;
    }
}

void D23bs_size_rec::set_height(double mm)
{
    free_height = mm;
    if (code != free_code) {
        // The mirror of set_width(), so the two may be called in either order.
        code = free_code;
        free_width = 0.0;
    }
}

// A list of the size name and, for a free size, the width and height: as
// two more numbers or as one list of two. A standard name takes the sizes
// of its code whatever follows.
zor_boolean D23bs_size_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* list = cell != nullptr ? cell->deref() : nullptr;
    element_pointer at = nullptr;
    const char* text = nullptr;
    if (!kex_group_get_first(list, &at) || !kex_read_string(at->deref(), &text))
        return false;
    // The code changes before the dimensions are read, so a later refusal leaves the new code
    // beside the old dimensions.
    set_from_name(text);
    // The sheet's dimensions are copied into the free fields as well. An unknown name goes on
    // below and needs its numbers just like a free size.
    if (code != free_code && code != invalid_code) {
        const Decoded d = decode();
        free_width = d.width;
        free_height = d.height;
        return true;
    }
    const int n = kex_group_length(list);
    double width = 0.0;
    double height = 0.0;
    kex_group_next(&at);
    // The count includes the name: 2 means {name, {width, height}}, 3 means {name, width, height}.
    if (n == 2) {
        const Kex_symbol_rec* pair = at->deref();
        element_pointer p = nullptr;
        if (kex_group_length(pair) != 2 || !kex_group_get_first(pair, &p) || !kex_read_real(p->deref(), &width) ||
            !kex_group_next(&p) || !kex_read_real(p->deref(), &height))
            return false;
    } else if (n == 3) {
        if (!kex_read_real(at->deref(), &width) || !kex_group_next(&at) || !kex_read_real(at->deref(), &height))
            return false;
    } else {
        return false;
    }
    free_width = width;
    free_height = height;
    return true;
}

void D23bs_size_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_string(cell, name().c_str());
    basic_store_real(cell, get_width());
    basic_store_real(cell, get_height());
}

// A code that no size has, or a dimension that is no number, is a damaged
// record: the record keeps its size.
zor_boolean D23bs_size_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    // Twenty bytes are a four-byte integer and two eight-byte reals, tested at once because the
    // gets below are not checked.
    if (in == nullptr || in->would_pass_end(20))
        return false;
    const D23bs_read_start start(in);
    int32_t stored = 0;
    double width = 0.0;
    double height = 0.0;
    d23bs_get_int(in, &stored);
    d23bs_get_double(in, &width);
    d23bs_get_double(in, &height);
    // The limits are those of int8_t and must hold before the cast, or a large number could wrap
    // into a valid code. NaN and infinity are refused as well.
    if (stored < -128 || stored > 127 || !(known_code(stored) || stored == invalid_code) || !std::isfinite(width) ||
        !std::isfinite(height))
        return start.refuse();
    code = static_cast<int8_t>(stored);
    free_width = width;
    free_height = height;
    return true;
}

zor_boolean D23bs_size_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    // All negative codes are stored as free_code.
    return out != nullptr && out->put_int(code < 0 ? free_code : code) && out->put_double(get_width()) &&
           out->put_double(get_height());
}

void* D23bs_size_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean D23bs_size_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_size_rec, d23bs_value_index::size_rec)

BASIC_COMPARISON(D23bs_size_rec, o.code >= 0 ? code == o.code
                                             : code == o.code && get_width() == o.get_width() &&
                                                   get_height() == o.get_height())

namespace {

void attr_get_system(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_size_rec>(object)) {
        const System* system = system_numbered(s->decode().system);
        // Free and invalid sizes both have no System; the sign of the code tells them apart.
        kex_return_string(result, system != nullptr ? system->name
                                  : s->get_code() < 0 ? "size_free" : "size_invalid");
    }
}

zor_boolean attr_set_system(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    const char* text = nullptr;
    // A complete size name works here too, as the text goes through the same parser. A bare system
    // name resets size and orientation: "din_a" gives code 14.
    if (auto* s = basic_value_of<D23bs_size_rec>(object); s != nullptr && kex_read_string(value, &text))
        s->set_from_name(text);
    return true;
}

void attr_get_size(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_size_rec>(object)) {
        // The single character needs a terminator to be passed on as text.
        const char text[2] = {s->decode().size_char, '\0'};
        kex_return_string(result, text);
    }
}

zor_boolean attr_set_size(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    const char* text = nullptr;
    if (auto* s = basic_value_of<D23bs_size_rec>(object); s != nullptr && kex_read_string(value, &text))
        s->set_size_char(text);
    return true;
}

void attr_get_height(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_size_rec>(object))
        kex_return_real(result, s->get_height());
}

zor_boolean attr_set_height(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double mm = 0.0;
    // A value that is no number is ignored, and the setter still returns true.
    if (auto* s = basic_value_of<D23bs_size_rec>(object); s != nullptr && kex_read_real(value, &mm))
        s->set_height(mm);
    return true;
}

void attr_get_width(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_size_rec>(object))
        kex_return_real(result, s->get_width());
}

zor_boolean attr_set_width(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double mm = 0.0;
    if (auto* s = basic_value_of<D23bs_size_rec>(object); s != nullptr && kex_read_real(value, &mm))
        s->set_width(mm);
    return true;
}

void attr_get_portrait(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Free and invalid sizes report false.
    if (auto* s = basic_value_of<D23bs_size_rec>(object))
        kex_return_boolean(result, s->decode().portrait);
}

zor_boolean attr_set_portrait(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool portrait = false;
    if (auto* s = basic_value_of<D23bs_size_rec>(object); s != nullptr && kex_read_boolean(value, &portrait))
        s->set_portrait(portrait);
    return true;
}

}  // namespace

void D23bs_size_rec::register_class()
{
    basic_record_pool<D23bs_size_rec>("size_rec");
    // The setters build on each other, so a script should set system, size and portrait in that
    // order: "din_a" gives 14, size "3" then gives the upright 3, and portrait false turns it into
    // 13.
    basic_register_script_type("D23bs_size_rec", {{"system", attr_get_system, attr_set_system},
                                                  {"size", attr_get_size, attr_set_size},
                                                  {"height", attr_get_height, attr_set_height},
                                                  {"width", attr_get_width, attr_set_width},
                                                  {"portrait", attr_get_portrait, attr_set_portrait}});
    static const Zor_version stamp("mch/d23bs/src/v_size_rec", __DATE__, __TIME__);
}
