// The keyword list of the control data.

#include "v2uru_values/s_control_data.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"

#include <cstring>

namespace {
// A number past the end gives the first name, so symetrie 7 is listed as "normal". The list must
// therefore hold at least one name.
const char* name_of(uint32_t value, std::initializer_list<const char*> names)
{
    return value < names.size() ? names.begin()[value] : names.begin()[0];
}

// The position is the arrow number. Numbers 6 to 9 share the names of 0, 1, 4 and 2, so a trip
// through the list form turns arrow 8 into "first_nul" and back into arrow 4.
constexpr const char* first_arrows[] = {"first_arrempty", "first_arrfull", "first_point", "first_cross",
                                        "first_nul",      "first_udo",     "first_arrempty", "first_arrfull",
                                        "first_nul",      "first_point"};
constexpr const char* second_arrows[] = {"second_arrempty", "second_arrfull", "second_point", "second_cross",
                                         "second_nul",      "second_udo",     "second_arrempty", "second_arrfull",
                                         "second_nul",      "second_point"};

// The parameter is a reference to an array of exactly ten names, so a table of another length does
// not compile and the bound below stays right.
const char* arrow_name(const char* const (&names)[10], uint32_t arrow)
{
    return names[arrow < 10 ? arrow : 0];
}

void store_pair(Kex_symbol_rec* list, const char* name, double value)
{
    Kex_symbol_rec v;
    kex_return_real(&v, value);
    v2uru_store_pair(list, name, v);
}
}  // namespace

// Puts one element per setting, in a fixed order, either as a bare keyword or as a (keyword,
// value) pair. The kind and the two udo texts have no element, and since read_from_list starts
// from a default record, they do not survive a trip through the list.
void control_rec::write_to_list(Kex_symbol_rec* list) const
{
    kex_init_group_return(list);
    Kex_symbol_rec d;
    kex_return_integer(&d, digits);
    v2uru_store_pair(list, "digits", d);
    v2uru_store_string(list, show_zeros ? "show_zeros" : "no_zeros");
    v2uru_store_string(list, show_point ? "show_point" : "show_comma");
    v2uru_store_string(list, name_of(symetrie, {"normal", "symetrie", "half"}));
    v2uru_store_string(list, name_of(first_pos, {"first_auto", "first_in", "first_out"}));
    v2uru_store_string(list, arrow_name(first_arrows, first_arrow));
    v2uru_store_string(list, name_of(second_pos, {"second_auto", "second_in", "second_out"}));
    v2uru_store_string(list, arrow_name(second_arrows, second_arrow));
    // Symmetry 1 gives "left_half" whatever the kind. Otherwise first_show decides, with opposite
    // meaning for the arc kinds: first_show true gives "right_half" for angle3points but
    // "left_half" for plc1plc2.
    const bool left = v2uru_is_arc_measure_kind(kind) ? symetrie == 1 || !first_show : symetrie == 1 || first_show;
    v2uru_store_string(list, left ? "left_half" : "right_half");
    v2uru_store_string(list, witness ? "with_witness" : "no_witness");
    // The measure is listed only together with box 1; with another box its value is left out of
    // the list.
    if (box == 1)
        store_pair(list, "box_under", real_measure);
    else
        v2uru_store_string(list, box == 2 ? "box_upper" : "box_nul");
    v2uru_store_string(list, name_of(measkind, {"meas_nul", "raw", "aux", "theoretical", "control", "contline"}));
    // Symbol 4 needs its count, so it goes out as the pair ("repeat", x) and never reaches
    // name_of, whose list ends at 3.
    if (meassymbol == 4)
        store_pair(list, "repeat", repeat);
    else
        v2uru_store_string(list, name_of(meassymbol, {"nul", "diam", "almost", "square"}));
    v2uru_store_string(list, name_of(angleunit, {"degree", "radian", "degreedec", "degreeminsec"}));
    v2uru_store_string(list, name_of(mtpos, {"text_upper", "text_under", "text_middle"}));
    store_pair(list, "factor", factor);
    Kex_symbol_rec c;
    kex_return_string(&c, unitcomment);
    v2uru_store_pair(list, "comment", c);
}

namespace {
using Keyword_effect = void (*)(control_rec&);

// The effects are lambdas without captures, which convert to plain function pointers. A new
// keyword needs one row and no change to the reader.
struct Keyword {
    const char* name;
    Keyword_effect effect;
};

// The reader's table. "left_half" and "right_half" act only while the
// symmetry is not given, which the defaults set before any keyword is
// read: in a list they change nothing.
const Keyword keywords[] = {
    {"show_zeros", [](control_rec& c) { c.show_zeros = true; }},
    {"no_zeros", [](control_rec& c) { c.show_zeros = false; }},
    {"show_point", [](control_rec& c) { c.show_point = true; }},
    {"show_comma", [](control_rec& c) { c.show_point = false; }},
    {"normal", [](control_rec& c) { c.symetrie = 0; }},
    {"symetrie", [](control_rec& c) { c.symetrie = 1; }},
    {"half", [](control_rec& c) { c.symetrie = 2; }},
    {"first_auto", [](control_rec& c) { c.first_pos = 0; }},
    {"first_in", [](control_rec& c) { c.first_pos = 1; }},
    {"first_out", [](control_rec& c) { c.first_pos = 2; }},
    {"first_arrempty", [](control_rec& c) { c.first_arrow = 0; }},
    {"first_arrfull", [](control_rec& c) { c.first_arrow = 1; }},
    {"first_point", [](control_rec& c) { c.first_arrow = 2; }},
    {"first_cross", [](control_rec& c) { c.first_arrow = 3; }},
    {"first_nul", [](control_rec& c) { c.first_arrow = 4; }},
    {"first_udo", [](control_rec& c) { c.first_arrow = 5; }},
    {"second_auto", [](control_rec& c) { c.second_pos = 0; }},
    {"second_in", [](control_rec& c) { c.second_pos = 1; }},
    {"second_out", [](control_rec& c) { c.second_pos = 2; }},
    {"second_arrempty", [](control_rec& c) { c.second_arrow = 0; }},
    {"second_arrfull", [](control_rec& c) { c.second_arrow = 1; }},
    {"second_point", [](control_rec& c) { c.second_arrow = 2; }},
    {"second_cross", [](control_rec& c) { c.second_arrow = 3; }},
    {"second_nul", [](control_rec& c) { c.second_arrow = 4; }},
    {"second_udo", [](control_rec& c) { c.second_arrow = 5; }},
    {"two_points", [](control_rec& c) { c.first_arrow = c.second_arrow = 2; }},
    {"arrow_left",
     [](control_rec& c) {
         // Keywords act in list order and the last one wins: "arrow_left" followed by
         // "second_cross" leaves first_arrow 0 and second_arrow 3.
         c.first_arrow = 0;
         c.second_arrow = 2;
         c.first_show = c.second_show = false;
     }},
    {"arrow_right",
     [](control_rec& c) {
         c.first_arrow = 2;
         c.second_arrow = 0;
         c.first_show = c.second_show = false;
     }},
    {"repet",
     [](control_rec& c) {
         // The bare keyword has no value to give, so it sets the count to 1; the pair ("repeat",
         // x) sets the same symbol with its own count.
         c.meassymbol = 4;
         c.repeat = 1.0;
     }},
    {"underline", [](control_rec& c) { c.box = 1; }},
    {"upperline", [](control_rec& c) { c.box = 2; }},
    {"box_upper", [](control_rec& c) { c.box = 2; }},
    {"box_nul", [](control_rec& c) { c.box = 0; }},
    {"whith_witness", [](control_rec& c) { c.witness = true; }},
    {"no_witness", [](control_rec& c) { c.witness = false; }},
    {"meas_nul", [](control_rec& c) { c.measkind = 0; }},
    {"raw", [](control_rec& c) { c.measkind = 1; }},
    {"aux", [](control_rec& c) { c.measkind = 2; }},
    {"theoretical", [](control_rec& c) { c.measkind = 3; }},
    {"control", [](control_rec& c) { c.measkind = 4; }},
    {"contline", [](control_rec& c) { c.measkind = 5; }},
    {"symb_nul", [](control_rec& c) { c.meassymbol = 0; }},
    {"diam", [](control_rec& c) { c.meassymbol = 1; }},
    {"almost", [](control_rec& c) { c.meassymbol = 2; }},
    {"square", [](control_rec& c) { c.meassymbol = 3; }},
    {"degree", [](control_rec& c) { c.angleunit = 0; }},
    {"radian", [](control_rec& c) { c.angleunit = 1; }},
    {"degreedec", [](control_rec& c) { c.angleunit = 2; }},
    {"degreeminsec", [](control_rec& c) { c.angleunit = 3; }},
    {"text_upper", [](control_rec& c) { c.mtpos = 0; }},
    {"text_under", [](control_rec& c) { c.mtpos = 1; }},
    {"text_middle", [](control_rec& c) { c.mtpos = 2; }},
};

// A keyword of the table; "underline" is remembered for a later
// ("real_measure", x).
void apply_keyword(control_rec& c, const char* name, bool& underline)
{
    // The mark is never taken back, not even by a later "box_nul": "underline", "box_nul",
    // ("real_measure", 3) ends with box 1 and measure 3.
    underline = underline || std::strcmp(name, "underline") == 0;
    // A name that is not in the table changes nothing and is not reported, so the list is still
    // accepted.
    for (const Keyword& k : keywords)
        if (std::strcmp(k.name, name) == 0) {
            k.effect(c);
            return;
        }
}

// The list keywords that take one value.
enum class Valued { none, digits, box_under, real_measure, repeat, factor, comment };

// Asked only for the first cell of an inner list. The same word standing bare in the outer list
// goes to apply_keyword instead.
Valued valued_of(const char* name)
{
    static const struct {
        const char* name;
        Valued kind;
    } table[] = {{"digits", Valued::digits}, {"box_under", Valued::box_under}, {"real_measure", Valued::real_measure},
                 {"repeat", Valued::repeat}, {"factor", Valued::factor},       {"comment", Valued::comment}};
    for (const auto& entry : table)
        if (std::strcmp(entry.name, name) == 0)
            return entry.kind;
    return Valued::none;
}

// One list element (keyword and value); false when it is not understood.
bool read_valued(control_rec& c, V2uru_list& element, bool& underline)
{
    // Takes the keyword from the element first, since it decides how many cells may follow: none
    // for a plain keyword, exactly one for a valued one. Effects go straight into c, so a failure
    // does not undo earlier elements.
    const char* name = nullptr;
    if (!kex_read_string(element.next(), &name))
        return false;
    const Valued kind = valued_of(name);
    if (kind == Valued::none) {
        // A lone keyword in a list.
        if (element.more())
            return false;
        // ("raw") acts just as a bare "raw" does, while ("raw", 1) has been refused above.
        apply_keyword(c, name, underline);
        return true;
    }
    Kex_symbol_rec* value = element.next();
    // Both ("digits") and ("digits", 2, 3) are refused.
    if (value == nullptr || element.more())
        return false;
    if (kind == Valued::digits) {
        int32_t n = 0;
        if (!kex_read_integer(value->deref(), n))
            return false;
        // The result lies in -1..5. The test for 127 must come before the upper limit, or 127
        // would become 5 instead of -1. So 127 and -4 give -1, 9 gives 5, and 3 stays 3.
        c.digits = static_cast<int16_t>(n == 127 || n < -1 ? -1 : n > 5 ? 5 : n);
        return true;
    }
    if (kind == Valued::comment) {
        // The comment is a text of its own: a comment reading "degree" or
        // "diam" sets no other field.
        return kex_read_string(value->deref(), &c.unitcomment);
    }
    // The remaining keywords all take a number, and a value that is not one fails the list even
    // where the number would not be used.
    double x = 0.0;
    if (!v2uru_read_number(value, &x))
        return false;
    switch (kind) {
    case Valued::box_under:
        c.box = 1;
        c.real_measure = x;
        break;
    case Valued::real_measure:
        // Counts only after an "underline" earlier in the list. Without it the pair is accepted
        // and its number dropped, so the order of the elements matters.
        if (underline) {
            c.box = 1;
            c.real_measure = x;
        }
        break;
    case Valued::repeat:
        c.meassymbol = 4;
        c.repeat = x;
        break;
    case Valued::factor:
        c.factor = x;
        break;
    default:
        break;
    }
    return true;
}
}  // namespace

// Unlike the file reader, this one fills the record in place. A value that is not a list leaves it
// untouched, but a failure further on leaves the defaults plus the elements read so far; a caller
// that needs the old values must keep a copy.
bool control_rec::read_from_list(const Kex_symbol_rec* list, double unit_factor)
{
    V2uru_list items(list);
    if (!items.is_list)
        return false;
    *this = control_rec();
    // Must follow the reset, which would overwrite it, and precede the loop, so that a ("factor",
    // x) in the list can replace it.
    factor = unit_factor;
    bool underline = false;
    while (Kex_symbol_rec* item = items.next()) {
        const Kex_symbol_rec* cell = item->deref();
        const char* name = nullptr;
        // A string is tried before a list; a cell that is neither fails the read.
        if (kex_read_string(cell, &name)) {
            apply_keyword(*this, name, underline);
            continue;
        }
        V2uru_list element(cell);
        // The more() test refuses an empty inner list before read_valued asks for its keyword.
        if (!element.is_list || !element.more() || !read_valued(*this, element, underline))
            return false;
    }
    return true;
}
