// The script list form of the symbol data (after the record's drawable and
// make-up parts): the kind's name and the kind's elements.
//
// Every list that is written reads back as it was written: a taper is
// written in the order its reader takes (the number format, the texts, the
// text offset, then the first line's start and end, the second line's start
// and end and the text point), a tolerance frame's further texts as one
// text per cell (empty cells kept), a balloon's centre as its offset from
// the part point in paper units.

#include "v2uru_values/s_symbol_data.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"

#include <cmath>

namespace {

// In these tables the position of a name is the code that the symbol holds, both for name_of when
// writing and for Reader::name when reading. "roof" stands at index 3, so arrow 3 writes "roof"
// and reading "roof" gives 3 again. Moving or inserting a name therefore changes what existing
// codes and lists mean.
constexpr const char* arrow_names[] = {"point", "triangle", "arrow", "roof"};
constexpr const char* form_type_names[] = {"straight",  "round",    "spline",    "flat",       "cylindric",
                                           "freesurface", "parallel", "perpendic", "angle",      "run_out",
                                           "position",  "concentric", "symmetric", "run_out2"};
constexpr const char* section_style_names[] = {"filled", "dotted"};
constexpr const char* lay_names[] = {"dpar", "dvertical", "dcross", "dm", "dc", "dr", "ddummy"};
constexpr const char* raw_form_names[] = {"rnormal", "rline", "rcircle", "rnormalaround", "rlinearound",
                                          "rcirclearound"};
constexpr const char* kind_names[] = {"comment", "name", "formplace", "reference", "raw",
                                      "section", "cone", "balloon",   "weld",      "sectionline"};

// The symbol holds its angle in radians and the list holds it in degrees: the writer multiplies by
// this factor and Reader::angle divides by it, so pi/2 is written as 90 and 90 reads back as pi/2.
constexpr double degrees_per_radian = 180.0 / M_PI;

template <std::size_t N>
const char* name_of(const char* const (&table)[N], int32_t value)
{
    // The test for a negative value must come before the cast, which would turn it into a huge
    // index. A code outside the table gives an empty name: arrow 4, with four names in the table,
    // gives "".
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[value] : "";
}

void store_list(Kex_symbol_rec* list, const Kex_symbol_rec& element)
{
    kex_store_group_symbol(list, &element);
}

// The reader's cursor over the record's list.
struct Reader {
    const std::vector<Kex_symbol_rec*>& items;
    // This is the caller's own index, so every cell taken here also moves the caller on. A read
    // that fails does not move it back.
    std::size_t& at;

    // At the end of the list this returns null and leaves the index where it is, so a list that is
    // too short shows up as a missing cell and not as an access beyond the items.
    Kex_symbol_rec* next() { return at < items.size() ? items[at++] : nullptr; }
    template <std::size_t N>
    bool name(const char* const (&table)[N], int32_t* value)
    {
        const char* text = nullptr;
        int index = 0;
        Kex_symbol_rec* cell = next();
        // The checks run from left to right: a cell must exist, hold a string and name an entry of
        // the table. The target is set only after all three, so an unknown name leaves the field
        // with its former code.
        if (cell == nullptr || !kex_read_string(cell, &text) || !kex_lookup_name(text, table, int(N), &index))
            return false;
        *value = index;
        return true;
    }
    bool text(Zor_dynstring* value)
    {
        Kex_symbol_rec* cell = next();
        return cell != nullptr && kex_read_string(cell, value);
    }
    bool real(double* value) { return v2uru_read_number(next(), value); }
    bool angle(double* radians)
    {
        // The number goes through a local, so that a failed read leaves the target angle alone and
        // never leaves degrees in it.
        double degrees = 0.0;
        if (!real(&degrees))
            return false;
        *radians = degrees / degrees_per_radian;
        return true;
    }
    bool point(GDGVector* value) { return v2uru_read_point(next(), value); }
    bool points(std::initializer_list<GDGVector*> targets)
    {
        // The order of the targets is the order of the cells. Reading stops at the first bad
        // point, and the targets before it keep their new values.
        for (GDGVector* p : targets)
            if (!point(p))
                return false;
        return true;
    }
};

// A sub-list of one or two texts; the second only when there is one.
void store_text_pair(Kex_symbol_rec* list, const Zor_dynstring& first, const Zor_dynstring& second)
{
    Kex_symbol_rec pair;
    kex_init_group_return(&pair);
    v2uru_store_string(&pair, first);
    if (!second.is_empty())
        v2uru_store_string(&pair, second);
    store_list(list, pair);
}

bool read_text_pair(Kex_symbol_rec* cell, Zor_dynstring* first, Zor_dynstring* second)
{
    V2uru_list pair(cell);
    // The size is tested before the first item is touched. A pair written by store_text_pair has
    // one item when its second text is empty and two otherwise, so both lengths are accepted.
    if (!pair.is_list || pair.size() < 1 || pair.size() > 2 || !kex_read_string(pair.items[0], first))
        return false;
    return pair.size() == 1 || kex_read_string(pair.items[1], second);
}

void write_raw(Kex_symbol_rec* list, const rawsymbol_data& r)
{
    // The cells carry no field names, so their order here has to stay the same as in read_raw:
    // form, first pair, b, second pair, lay, e, f.
    v2uru_store_string(list, name_of(raw_form_names, r.rawsymbol));
    store_text_pair(list, r.a1, r.a2);
    v2uru_store_string(list, r.b);
    store_text_pair(list, r.c1, r.c2);
    v2uru_store_string(list, name_of(lay_names, r.direction));
    v2uru_store_string(list, r.e);
    v2uru_store_string(list, r.f);
}

bool read_raw(Reader& in, rawsymbol_data& r)
{
    // The chain of && fixes the order in which the cells are taken and stops at the first one that
    // fails; the fields read before it stay changed.
    return in.name(raw_form_names, &r.rawsymbol) && read_text_pair(in.next(), &r.a1, &r.a2) && in.text(&r.b) &&
           read_text_pair(in.next(), &r.c1, &r.c2) && in.name(lay_names, &r.direction) && in.text(&r.e) &&
           in.text(&r.f);
}

void write_section_points(Kex_symbol_rec* list, const symbol_rec& s)
{
    // Without entries nothing is stored, not even an empty list. The reader recognises this case
    // by the record's items ending after the style name.
    if (s.section_points == nullptr)
        return;
    Kex_symbol_rec entries;
    kex_init_group_return(&entries);
    for (const symbol_point_entry* e = s.section_points; e != nullptr; e = e->next) {
        Kex_symbol_rec entry;
        kex_init_group_return(&entry);
        // An entry is a list of its own with three or four cells: position, label, label offset
        // and, where it applies, the text offset. A section line writes the fourth cell even when
        // the offset is zero.
        v2uru_store_point(&entry, e->point.get_point());
        v2uru_store_string(&entry, e->get_text() != nullptr ? e->get_text() : "");
        v2uru_store_point(&entry, e->label_offset);
        // A section's entries hold a text offset only when one was given.
        if (s.kind == symbol_rec::kind_sectionline || !(e->text_offset == GDGVector()))
            v2uru_store_point(&entry, e->text_offset);
        store_list(&entries, entry);
    }
    store_list(list, entries);
}

bool read_section_entry(Kex_symbol_rec* cell, symbol_point_entry& e)
{
    V2uru_list entry(cell);
    GDGVector position, label_offset, text_offset = e.text_offset;
    Zor_dynstring label;
    // The length is checked first, so that items 0 to 2 exist, and item 3 is read only when there
    // are four. All values go to locals, so a bad cell leaves the entry as it was.
    if (!entry.is_list || entry.size() < 3 || entry.size() > 4 || !v2uru_read_point(entry.items[0], &position) ||
        !kex_read_string(entry.items[1], &label) || !v2uru_read_point(entry.items[2], &label_offset) ||
        (entry.size() == 4 && !v2uru_read_point(entry.items[3], &text_offset)))
        return false;
    e.point.set_point(position);
    e.set_text(label);
    e.label_offset = label_offset;
    e.text_offset = text_offset;
    return true;
}

bool read_section_points(Kex_symbol_rec* cell, symbol_rec& s)
{
    V2uru_list entries(cell);
    if (!entries.is_list)
        return false;
    // The symbol's first entry is filled in place when there is one and made here otherwise, so
    // the loop below only has to make the entries from index 1 on.
    if (entries.size() > 0 && s.section_points == nullptr)
        s.section_points = new symbol_point_entry;
    symbol_point_entry* last = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The constructor sets the link back and the next statement sets the link forward. Both
        // are done before the entry is read, so that an entry whose cells turn out bad is still
        // reachable from the symbol's list and is not lost.
        symbol_point_entry* e = i == 0 ? s.section_points : new symbol_point_entry(last);
        if (i > 0)
            last->next = e;
        if (!read_section_entry(entries.items[i], *e))
            return false;
        last = e;
    }
    // Entries beyond the list's go.
    if (last != nullptr) {
        symbol_point_entry* rest = last->next;
        last->next = nullptr;
        while (rest != nullptr) {
            symbol_point_entry* next = rest->next;
            delete rest;
            rest = next;
        }
    }
    return true;
}

}  // namespace

void symbol_rec::write_to_list(Kex_symbol_rec* list, double view_scale) const
{
    // The kind's name goes first because read_from_list chooses by it which cells to expect. Any
    // change to the order of cells in a case below needs the same change there. The view scale is
    // used for balloons only.
    v2uru_store_string(list, name_of(kind_names, kind));
    switch (kind) {
    case kind_comment:
    case kind_name:
        v2uru_store_string(list, name_of(arrow_names, arrow));
        v2uru_store_real(list, angle * degrees_per_radian);
        v2uru_store_string(list, text);
        for (const GDGVector* p : {&point1, &point2, &point3, &point4})
            v2uru_store_point(list, *p);
        // A leader that starts on a circle also brings the circle's centre
        // (with its mark), so that the list reads back as it was.
        if (point5.z == circle_start_mark)
            v2uru_store_point(list, point5);
        break;
    case kind_formplace: {
        v2uru_store_string(list, name_of(form_type_names, form_type));
        v2uru_store_string(list, text);
        Kex_symbol_rec cells;
        kex_init_group_return(&cells);
        for (const std::string& cell : v2uru_split_at_marks(text2))
            v2uru_store_string(&cells, cell.c_str());
        store_list(list, cells);
        for (const GDGVector* p : {&point1, &point2, &point3})
            v2uru_store_point(list, *p);
        break;
    }
    case kind_reference:
        v2uru_store_string(list, text);
        for (const GDGVector* p : {&point1, &point2, &point3})
            v2uru_store_point(list, *p);
        break;
    case kind_raw:
        // read_raw asks for all of its cells, so a symbol without raw data writes those of a
        // default record and does not leave them out.
        write_raw(list, raw_data ? *raw_data : rawsymbol_data());
        v2uru_store_real(list, angle * degrees_per_radian);
        v2uru_store_point(list, point1);
        v2uru_store_point(list, point2);
        break;
    case kind_section:
    case kind_sectionline:
        v2uru_store_string(list, name_of(section_style_names, section_style));
        write_section_points(list, *this);
        break;
    case kind_cone: {
        // The reader fails when the control or the post text is missing, so default records stand
        // in for absent ones.
        Kex_symbol_rec control;
        (cone_control ? *cone_control : control_rec()).write_to_list(&control);
        store_list(list, control);
        v2uru_store_string(list, cone_pre);
        Kex_symbol_rec post;
        (cone_post ? *cone_post : posttext_rec()).write_to_list(&post);
        store_list(list, post);
        v2uru_store_string(list, cone_comment);
        v2uru_store_point(list, cone_text_offset);
        // A, B, G, H, E of the taper's reader.
        for (const GDGVector* p : {&point5, &point1, &point4, &point6, &point2})
            v2uru_store_point(list, *p);
        break;
    }
    case kind_balloon: {
        Kex_symbol_rec shown;
        const_cast<V2uru_balloondisp_rec&>(display).WRITE_TO_SYMBOL(&shown, nullptr);
        store_list(list, shown);
        v2uru_store_string(list, position_text);
        v2uru_store_string(list, identification_text);
        v2uru_store_string(list, quantity_text);
        v2uru_store_point(list, point1);
        // With point1 at (10, 0, 0), point2 at (30, 0, 0) and a view scale of 0.5, the stored
        // offset is (10, 0, 0).
        v2uru_store_point(list, (point2 - point1) * view_scale);
        break;
    }
    default: break;
    }
}

// Fields are filled as the cells are read, beginning with the kind, so a result of false can leave
// the symbol partly changed. The index then stands after the last cell taken.
bool symbol_rec::read_from_list(const std::vector<Kex_symbol_rec*>& items, std::size_t& at)
{
    Reader in{items, at};
    int32_t k = 0;
    if (!in.name(kind_names, &k))
        return false;
    kind = k;
    switch (kind) {
    case kind_balloon: {
        Kex_symbol_rec* shown = in.next();
        // point2 receives the cell as it stands. What write_to_list stores there is the scaled
        // offset from point1, and no view scale comes in here to turn it back into a position.
        return shown != nullptr && display.READ_FROM_SYMBOL(shown, nullptr) && in.text(&position_text) &&
               in.text(&identification_text) && in.text(&quantity_text) && in.points({&point1, &point2});
    }
    case kind_comment:
    case kind_name:
        if (!in.name(arrow_names, &arrow) || !in.angle(&angle) || !in.text(&text) ||
            !in.points({&point1, &point2, &point3, &point4}))
            return false;
        // The centre is optional, so it is reset first; otherwise a leader without one would keep
        // the centre of an earlier read. Any further cell is taken as the centre, which means that
        // nothing else may follow a comment or name in the items.
        point5.set(0.0, 0.0, 0.0);
        return at >= items.size() || in.point(&point5);
    case kind_formplace: {
        // The list has no cell for this arrow, as the kind fixes it. The model file's reader sets
        // the same value.
        arrow = arrow_arrow;
        if (!in.name(form_type_names, &form_type) || !in.text(&text))
            return false;
        V2uru_list cells(in.next());
        if (!cells.is_list)
            return false;
        std::vector<std::string> parts;
        for (Kex_symbol_rec* cell : cells.items) {
            Zor_dynstring part;
            if (!kex_read_string(cell, &part))
                return false;
            parts.emplace_back(static_cast<const char*>(part));
        }
        // Joins the cells again into the one marked text that write_to_list split. The text is
        // replaced only after every cell has been read as a string.
        text2 = v2uru_join_with_marks(parts).c_str();
        return in.points({&point1, &point2, &point3});
    }
    case kind_reference:
        arrow = arrow_roof;
        return in.text(&text) && in.points({&point1, &point2, &point3});
    case kind_raw:
        if (!raw_data)
            raw_data = std::make_unique<rawsymbol_data>();
        return read_raw(in, *raw_data) && in.angle(&angle) && in.points({&point1, &point2});
    case kind_section:
    case kind_sectionline:
        if (!in.name(section_style_names, &section_style))
            return false;
        // A section without entries is written without their list.
        return at >= items.size() || read_section_points(in.next(), *this);
    case kind_cone: {
        // New records replace the old ones before anything is read, so a cone that fails here has
        // already lost its former control and post text. The model file's read_cone swaps them in
        // only at the end.
        cone_control = std::make_unique<control_rec>();
        cone_post = std::make_unique<posttext_rec>();
        Kex_symbol_rec* control = in.next();
        if (control == nullptr || !cone_control->read_from_list(control) || !in.text(&cone_pre))
            return false;
        Kex_symbol_rec* post = in.next();
        GDGVector a, b, g, h, e;
        if (post == nullptr || !cone_post->read_from_list(post) || !in.text(&cone_comment) ||
            !in.point(&cone_text_offset) || !in.points({&a, &b, &g, &h, &e}))
            return false;
        bool ok = true;
        // The five points are not stored directly: set_cone_from_lines receives them, with null
        // for the two arguments the list has no cell for, and its ok decides the result.
        set_cone_from_lines(a, b, nullptr, g, h, e, nullptr, ok);
        return ok;
    }
    default: return true;
    }
}
