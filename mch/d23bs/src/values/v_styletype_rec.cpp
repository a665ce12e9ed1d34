/*
 * Holds a line style as a thickness, a style number and, for the combined style, an owned second
 * record of the same type, which can nest in turn. The list form for scripts and the binary form
 * for model files both walk that chain recursively under one depth bound. Numbers 1 to 7 have
 * fixed names. A user dash list is registered through define_user_style, which hands back the
 * number to store as the style, and get_dash_list fetches the dashes again. Such numbers are given
 * out at run time, so both forms carry the dashes themselves and register them anew on reading.
 */
#include "d23bs_values/v_styletype_rec.h"

#include "d23bs_values/s_value_display.h"
#include "s_record_io.h"

#include "grs/grs.h"
#include "grs/grs_deferred.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>
#include <fstream>
#include <string>

namespace {
// The nesting of second styles a record may hold. The second style of a
// second style is never drawn (a second style of style 7 is drawn solid),
// so no record needs more; the bound keeps a script or a damaged record
// from nesting without end, and what is written within it reads back.
constexpr int max_nesting = 8;

// Entry n - 1 names style n. Scripts read and write these exact words, so order and spelling are
// part of the script form, and the bounds of 7 in style_name and set_style_name match the length.
const char* const style_names[] = {"solid", "dashed", "dashdotted", "dashdotdotted", "dotted", "broken",
                                   "solid_invisiblepart_dashed"};

// A dash list in a script: a non-empty list of integers.
bool read_dash_list(const Kex_symbol_rec* cell, std::vector<uint16_t>* values)
{
    values->clear();
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell, &at))
        return false;
    do {
        int32_t n = 0;
        // One element that is no integer refuses the whole list. read_list depends on this: a
        // second style begins with its name, so it fails here and is then tried as a style. values
        // can hold a partial result by then and counts only after a true return.
        if (!kex_read_integer(at->deref(), n))
            return false;
        values->push_back(static_cast<uint16_t>(n));
    } while (kex_group_next(&at));
    return true;
}

// The second element of the list form: the integers 1 and 2 are 0.25 mm, 3
// is 0.5 mm (the old width classes); other integers and reals are
// millimetres; anything else 0.5 mm.
double thickness_of(const Kex_symbol_rec* cell)
{
    int32_t n = 0;
    // The integer test has to come first: 1 gives 0.25, 3 gives 0.5 and 4 gives 4.0 mm, while a
    // real-first order could turn class 3 into 3 mm.
    if (kex_read_integer(cell, n))
        return n == 1 || n == 2 ? 0.25 : n == 3 ? 0.5 : static_cast<double>(n);
    double mm = 0.0;
    if (kex_read_real(cell, &mm))
        return mm;
    return D23bs_styletype_rec::default_thickness;
}
}  // namespace

BASIC_DEFINE_POOL(D23bs_styletype_rec, "styletype_rec")

D23bs_styletype_rec::D23bs_styletype_rec() = default;

D23bs_styletype_rec::D23bs_styletype_rec(const D23bs_styletype_rec& other) : D23bs_value()
{
    assign(other);
}

D23bs_styletype_rec::~D23bs_styletype_rec() = default;

D23bs_styletype_rec& D23bs_styletype_rec::operator=(const D23bs_styletype_rec& other)
{
    return assign(other);
}

D23bs_styletype_rec& D23bs_styletype_rec::assign(const D23bs_styletype_rec& other)
{
    if (&other == this)
        return *this;
    thickness = other.thickness;
    style = other.style;
    broken_allowed = other.broken_allowed;
    // Each record owns its second style, so the chain is cloned recursively through the copy
    // constructor. The clone is built before reset frees the old one, which keeps the copy valid
    // even when other is this record's own second style.
    second_.reset(other.second_ != nullptr ? new D23bs_styletype_rec(*other.second_) : nullptr);
    return *this;
}

void D23bs_styletype_rec::reset()
{
    thickness = default_thickness;
    style = style_solid;
    broken_allowed = false;
    second_.reset();
}

BASIC_MEMBER_COPY(D23bs_styletype_rec)

void D23bs_styletype_rec::set_second_style(D23bs_styletype_rec* second)
{
    // Takes ownership, so second must come from new and have no other owner. Null drops the nested
    // style but leaves the number alone, so a record can be style_combined without a second; both
    // writers allow for that.
    second_.reset(second);
    if (second != nullptr)
        style = style_combined;
}

const char* D23bs_styletype_rec::style_name(int32_t number)
{
    // A number outside 1 to 7 comes out as userdef, and query and WRITE_TO_SYMBOL compare with
    // that word to recognise a user style.
    return number >= 1 && number <= 7 ? style_names[number - 1] : "userdef";
}

// A name that is not in the table leaves the style unchanged and still returns true; only null
// gives false. read_list counts on this for userdef: the style stays solid from its reset until
// the dash list supplies a number.
bool D23bs_styletype_rec::set_style_name(const char* name)
{
    if (name == nullptr)
        return false;
    for (int32_t n = 1; n <= 7; ++n)
        if (std::strcmp(name, style_names[n - 1]) == 0)
            style = n;
    // Leaving the combined style frees the nested record, so a later return to it by name starts
    // without the old one.
    if (style != style_combined)
        second_.reset();
    return true;
}

// Gives 0 for a null array or a count outside 1 to 65535, the range of the 16-bit count a driver
// takes. Callers must check the result before storing it as a style.
int32_t D23bs_styletype_rec::define_user_style(int32_t count, const uint16_t* values)
{
    if (count <= 0 || count > 0xffff || values == nullptr)
        return 0;
    if (grs_rec* driver = grs_set_device())
        return driver->define_dash_list(static_cast<uint16_t>(count), values, 1);
    // Without a driver the process-wide table takes the list as a driver
    // does with unscaled values.
    std::vector<double> dashes(values, values + count);
    // Entries below 0.001 are lifted to it, so 4, 0 is held as 4.0 and 0.001. get_dash_list cuts
    // the 0.001 back to 0, and the list survives the round trip.
    for (double& v : dashes)
        v = v < 0.001 ? 0.001 : v;
    return grs_dashes().add(count, dashes.data());
}

std::vector<uint16_t> D23bs_styletype_rec::get_dash_list() const
{
    std::vector<uint16_t> list;
    const int32_t kind = get_style_kind();
    // Numbers up to the marker stand for no registered list, so the result is empty; a null answer
    // from the lookup below gives an empty list too.
    if (kind <= dash_list_marker)
        return list;
    int32_t n = 0;
    grs_rec* driver = grs_set_device();
    const double* values = driver != nullptr ? driver->get_dash_list(kind, &n) : grs_dashes().find(kind, &n);
    for (int32_t i = 0; values != nullptr && i < n; ++i) {
        const double v = values[i];
        // Held to 0 to 65535 before the cast, because converting a double outside the target range
        // is undefined: 2.7 gives 2 and 70000 gives 65535.
        list.push_back(v <= 0.0 ? 0 : v >= 65535.0 ? 65535 : static_cast<uint16_t>(v));
    }
    return list;
}

// Each output pointer may be null to skip that value. The second style handed out still belongs to
// this record: the caller must not delete it, and a reset, an assignment or set_second_style ends
// its life.
void D23bs_styletype_rec::query(const char** name, double* thickness_mm, bool* userdef, std::vector<uint16_t>* dashes,
                                D23bs_styletype_rec** second) const
{
    if (name != nullptr)
        *name = style_name(style);
    if (thickness_mm != nullptr)
        *thickness_mm = thickness;
    if (userdef != nullptr)
        *userdef = std::strcmp(style_name(style), "userdef") == 0;
    if (dashes != nullptr)
        *dashes = get_dash_list();
    if (second != nullptr)
        *second = second_.get();
}

int32_t D23bs_styletype_rec::get_width_class() const
{
    // The limits themselves fall into the lower class: 0.25 and 0.3 give 2, 0.35 and 0.4 give 3,
    // 0.5 gives 4.
    return thickness > 0.4 ? 4 : thickness > 0.3 ? 3 : 2;
}

namespace {
// {name, thickness [, dash list | second style]}, the second style's list
// one level deeper.
bool read_list(D23bs_styletype_rec* r, const Kex_symbol_rec* cell, int depth)
{
    // Clearing first means that a failed read leaves defaults plus what was read before the
    // failure, not the old style.
    r->reset();
    const Kex_symbol_rec* group = cell != nullptr ? cell->deref() : nullptr;
    element_pointer at = nullptr;
    if (depth > max_nesting || !kex_group_get_first(group, &at))
        return false;
    const char* name = kex_get_string_readonly(at->deref());
    if (name == nullptr)
        return false;
    r->set_style_name(name);
    if (!kex_group_next(&at))
        return false;
    r->thickness = thickness_of(at->deref());
    const bool third = kex_group_next(&at);
    std::vector<uint16_t> dashes;
    // A dash list wins over the name: dashed, 1, (3, 1) becomes a registered user style of 0.25
    // mm. If registration gives no number, the named style stays and the read still succeeds.
    if (third && read_dash_list(at->deref(), &dashes)) {
        if (const int32_t number =
                D23bs_styletype_rec::define_user_style(static_cast<int32_t>(dashes.size()), dashes.data());
            number > 0)
            r->style = number;
        return true;
    }
    if (r->style != D23bs_styletype_rec::style_combined)
        return true;
    // The deepest level takes no second style: the level above falls back
    // to the dashed one.
    if (depth >= max_nesting)
        return false;
    // The new record is attached before it is read, so r owns it on each path out. A missing or
    // unreadable second style becomes a dashed one instead of failing the outer read.
    auto* second = new D23bs_styletype_rec;
    r->set_second_style(second);
    if (!third || !read_list(second, at, depth + 1)) {
        second->reset();
        second->style = D23bs_styletype_rec::style_dashed;
    }
    // A second style has to be the last element; without a third element nothing can follow.
    return !third || kex_last_element(at);
}
}  // namespace

zor_boolean D23bs_styletype_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    return read_list(this, cell, 0);
}

void D23bs_styletype_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_string(cell, style_name(style));
    basic_store_real(cell, thickness);
    // A user style goes out as userdef, thickness, dashes. On reading, the unknown name leaves the
    // style solid and the dash list then registers a number, which need not be the one held here.
    if (std::strcmp(style_name(style), "userdef") == 0) {
        Kex_symbol_rec dashes;
        kex_init_group_return(&dashes);
        for (uint16_t v : get_dash_list())
            basic_store_integer(&dashes, v);
        kex_store_group_symbol(cell, &dashes);
    }
    if (style == style_combined && second_ != nullptr) {
        Kex_symbol_rec second;
        second_->WRITE_TO_SYMBOL(&second, &dbm_read_write_for_kex);
        kex_store_group_symbol(cell, &second);
    }
}

namespace {
// The layout is the thickness, then either the style number or the marker with a count and that
// many dashes; style_combined is followed by another record of the same layout. read_record takes
// the fields in this order, so the two must change together. False can come after part of the
// record has been put.
bool write_record(const D23bs_styletype_rec& r, Zor_mif_buffer_class* out, int depth)
{
    if (depth > max_nesting || !out->put_double(r.thickness))
        return false;
    if (r.style < D23bs_styletype_rec::dash_list_marker) {
        if (!out->put_int(r.style))
            return false;
    } else {
        const std::vector<uint16_t> dashes = r.get_dash_list();
        if (!out->put_int(D23bs_styletype_rec::dash_list_marker) || !out->put_int(static_cast<int32_t>(dashes.size())))
            return false;
        for (uint16_t v : dashes)
            if (!out->put_int(v))
                return false;
    }
    if (r.style != D23bs_styletype_rec::style_combined)
        return true;
    // The reader expects a second style after style 7: a record without
    // one writes the default dashed style that the list form gives it.
    if (const D23bs_styletype_rec* second = r.get_second_style())
        return write_record(*second, out, depth + 1);
    D23bs_styletype_rec dashed;
    dashed.style = D23bs_styletype_rec::style_dashed;
    return write_record(dashed, out, depth + 1);
}

bool read_record(D23bs_styletype_rec* r, Zor_mif_buffer_class* in, int depth)
{
    double thickness = 0.0;
    int32_t style = 0;
    if (depth > max_nesting || !d23bs_get_double(in, &thickness) || !d23bs_get_int(in, &style))
        return false;
    if (style == D23bs_styletype_rec::dash_list_marker) {
        int32_t n = 0;
        // n is bounded before the multiplication, so 4 * n is at most 262140 and cannot overflow.
        // Testing that four bytes per dash remain stops a damaged count before the loop, and is
        // why the reads there go unchecked.
        if (!d23bs_get_int(in, &n) || n < 0 || n > 0xffff || in->would_pass_end(4 * n))
            return false;
        std::vector<uint16_t> dashes;
        for (int32_t i = 0; i < n; ++i) {
            int32_t v = 0;
            d23bs_get_int(in, &v);
            if (v < 0 || v > 0xffff)
                return false;
            dashes.push_back(static_cast<uint16_t>(v));
        }
        // A count of 0 registers nothing and leaves style at the marker. Otherwise the new number
        // must lie above the marker, or it would be taken for a fixed style.
        if (n > 0) {
            style = D23bs_styletype_rec::define_user_style(n, dashes.data());
            if (style <= D23bs_styletype_rec::dash_list_marker)
                return false;
        }
    } else if (style > D23bs_styletype_rec::dash_list_marker) {
        // write_record puts the marker in place of larger numbers, so one found here cannot come
        // from it.
        return false;
    }
    // The nested record is read before r is touched, so a failure at any depth leaves r as it was.
    std::unique_ptr<D23bs_styletype_rec> second;
    if (style == D23bs_styletype_rec::style_combined) {
        second = std::make_unique<D23bs_styletype_rec>();
        if (!read_record(second.get(), in, depth + 1))
            return false;
    }
    r->reset();
    r->thickness = thickness;
    r->style = style;
    if (second != nullptr)
        r->set_second_style(second.release());
    return true;
}
}  // namespace

zor_boolean D23bs_styletype_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d23bs_in(input);
    if (in == nullptr)
        return false;
    const int32_t start = in->get_position();
    if (read_record(this, in, 0))
        return true;
    // A refused record puts the buffer back where it began. The style itself is unchanged as well,
    // but dash lists registered on the way are not withdrawn.
    in->set_position(start);
    return false;
}

zor_boolean D23bs_styletype_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d23bs_out(output);
    return out != nullptr && write_record(*this, out, 0);
}

void* D23bs_styletype_rec::COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok)
{
    return d23bs_value_display().combinable_form(this, form, ok_gadget, second_ok);
}

zor_boolean D23bs_styletype_rec::handle_node_event(zor_node_rec*, void*) { return false; }

D23BS_NODE_OF(D23bs_styletype_rec, d23bs_value_index::styletype_rec)

bool D23bs_styletype_rec::operator==(const Zor_value& other) const
{
    bool equal = false;
    if (basic_compare_decided(*this, other, "D23bs_styletype_rec", &equal))
        return equal;
    const auto& o = static_cast<const D23bs_styletype_rec&>(other);
    // Thickness is compared with a relative tolerance, and user styles by their number, not by
    // their dashes. broken_allowed takes no part.
    if (style != o.style || !d23bs_relative_equal(thickness, o.thickness))
        return false;
    // A second style on one side only differs (it is drawn).
    if ((second_ == nullptr) != (o.second_ == nullptr))
        return false;
    return second_ == nullptr || *second_ == *o.second_;
}

// Turns a drawn pattern into alternating dash and gap lengths: three minuses, a blank and a minus
// give 3, 1, 1. A character other than minus or blank, such as a tab, makes the line no pattern
// and the result empty.
std::vector<uint16_t> d23bs_parse_dash_line(const char* line)
{
    std::vector<uint16_t> runs;
    if (line == nullptr)
        return runs;
    std::string text(line);
    // getline can leave the carriage return of a CRLF line in place, and the character test below
    // would then refuse the line.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.find_first_not_of("- ") != std::string::npos)
        return runs;
    // Dashes sit at even positions, so a leading gap needs a dash of length 0 in front: two blanks
    // and three minuses give 0, 2, 3.
    if (!text.empty() && text[0] == ' ')
        runs.push_back(0);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && text[j] == text[i])
            ++j;
        const std::size_t n = j - i;
        runs.push_back(static_cast<uint16_t>(n > 0xffff ? 0xffff : n));
        i = j;
    }
    return runs;
}

// Gives -1 when the file cannot be opened, else the number of lines registered. Empty lines and
// lines that are no pattern are passed over without an error.
int32_t d23bs_read_dash_list_file(const char* path)
{
    std::ifstream in(path != nullptr ? path : "");
    if (!in)
        return -1;
    int32_t registered = 0;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<uint16_t> runs = d23bs_parse_dash_line(line.c_str());
        if (!runs.empty() && runs.size() <= 0xffff &&
            D23bs_styletype_rec::define_user_style(static_cast<int32_t>(runs.size()), runs.data()) > 0)
            ++registered;
    }
    return registered;
}

namespace {
void attr_get_stylename(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_styletype_rec>(object))
        kex_return_static_string(result, D23bs_styletype_rec::style_name(s->style));
}

// Returns true even for a value that is no string or a name that is unknown; the style number then
// stays as it is.
zor_boolean attr_set_stylename(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (auto* s = basic_value_of<D23bs_styletype_rec>(object))
        if (const char* name = kex_get_string_readonly(value))
            s->set_style_name(name);
    return true;
}

void attr_get_dash_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* s = basic_value_of<D23bs_styletype_rec>(object)) {
        kex_init_group_return(result);
        for (uint16_t v : s->get_dash_list())
            basic_store_integer(result, v);
    }
}

// A value that is no list of integers, or a list that gets no number, leaves the style alone and
// still returns true.
zor_boolean attr_set_dash_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    std::vector<uint16_t> dashes;
    if (auto* s = basic_value_of<D23bs_styletype_rec>(object);
        s != nullptr && read_dash_list(value != nullptr ? value->deref() : nullptr, &dashes))
        if (const int32_t number =
                D23bs_styletype_rec::define_user_style(static_cast<int32_t>(dashes.size()), dashes.data());
            number > 0)
            s->style = number;
    return true;
}

void attr_get_second(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Without a second style the result is not set at all.
    if (auto* s = basic_value_of<D23bs_styletype_rec>(object); s != nullptr && s->get_second_style() != nullptr)
        basic_return_value(result, s->get_second_style());
}

// Any value: a new default second style, and style 7.
zor_boolean attr_set_second(Kex_symbol_rec* object, const char*, Kex_symbol_rec*)
{
    if (auto* s = basic_value_of<D23bs_styletype_rec>(object))
        s->set_second_style(new D23bs_styletype_rec);
    return true;
}
}  // namespace

void D23bs_styletype_rec::register_class()
{
    basic_record_pool<D23bs_styletype_rec>("styletype_rec");
    basic_register_script_type(
        "D23bs_styletype_rec",
        {{"stylename", attr_get_stylename, attr_set_stylename},
         {"thickness", basic_get_real<D23bs_styletype_rec, &D23bs_styletype_rec::thickness>,
          basic_set_real<D23bs_styletype_rec, &D23bs_styletype_rec::thickness>},
         {"dash_list", attr_get_dash_list, attr_set_dash_list},
         {"second_draw", attr_get_second, attr_set_second},
         {"broken_allowed", basic_get_flag<D23bs_styletype_rec, &D23bs_styletype_rec::broken_allowed>,
          basic_set_flag<D23bs_styletype_rec, &D23bs_styletype_rec::broken_allowed>}});
    // Being static, the stamp is constructed once, on the first call.
    static const Zor_version stamp("mch/d23bs/src/v_styletype_rec", __DATE__, __TIME__);
}
