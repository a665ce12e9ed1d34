// The text data: its columns, copies and transformation (see
// v2uru_values/s_text_data.h).

#include "v2uru_values/s_text_data.h"

#include "basic_records/v_pattern.h"

#include <cstring>

const char* v2uru_frame_align_name(int32_t align)
{
    static constexpr const char* names[] = {"text_left",   "text_middle", "text_right",  "text_right1",
                                            "text_right2", "text_right3", "text_right4", "text_right5"};
    // Unlike name_of for the symbol lists, a value out of range gives null here and not an empty
    // string, so callers must test for it. The table needs a name for each value below count.
    return align >= 0 && align < v2uru_frame_align::count ? names[align] : nullptr;
}

const char* v2uru_border_name(int32_t border)
{
    static constexpr const char* names[] = {"border_all", "border_top", "border_bottom", "border_vertical",
                                            "border_none"};
    return border >= 0 && border < v2uru_bordertype::count ? names[border] : nullptr;
}

const char* v2uru_mirror_name(int32_t mirror)
{
    static constexpr const char* names[] = {"mnone", "mx", "my", "mxy"};
    return mirror >= 0 && mirror < 4 ? names[mirror] : nullptr;
}

// ---- columns --------------------------------------------------------------------------------------

void* stringframe_rec::operator new(std::size_t size)
{
    // The pool hands out blocks of exactly this size, so a larger derived type goes to the global
    // heap. operator delete makes the same size test, and the two must agree or a block goes back
    // to the wrong place.
    return size == sizeof(stringframe_rec) ? basic_record_pool<stringframe_rec>("stringframe_rec").mem_new()
                                           : ::operator new(size);
}

void stringframe_rec::operator delete(void* column, std::size_t size) noexcept
{
    if (size == sizeof(stringframe_rec))
        basic_record_pool<stringframe_rec>("stringframe_rec").mem_free(column);
    else
        ::operator delete(column);
}

void stringframe_rec::clear()
{
    // The link is dropped without deleting what follows, so this is for a column that is new or
    // already detached.
    next = nullptr;
    text = "";
    width = 0.0;
    align = v2uru_frame_align::text_left;
}

void stringframe_rec::copy(const stringframe_rec& source)
{
    // The link is left out on purpose of order: the target keeps its place in its own list, which
    // copy_text relies on when it fills appended columns.
    text = source.text;
    width = source.width;
    align = source.align;
}

// ---- the data ------------------------------------------------------------------------------------

text_rec::text_rec(const text_rec& other)
{
    *this = other;
}

text_rec& text_rec::operator=(const text_rec& other)
{
    if (this == &other)
        return *this;
    // copy keeps the target's columns and carrier where the source has none. Freeing them first
    // makes assignment give an equal record in that case too.
    clear_lines();
    free_carrier();
    copy(other);
    return *this;
}

text_rec::~text_rec()
{
    clear_lines();
    free_carrier();
}

void text_rec::clear_lines()
{
    while (lines != nullptr) {
        stringframe_rec* next = lines->next;
        delete lines;
        lines = next;
    }
}

stringframe_rec* text_rec::append_column()
{
    auto* c = new stringframe_rec;
    c->clear();
    // Walking the address of each link lets an empty list and a filled one end in the same
    // assignment.
    stringframe_rec** end = &lines;
    while (*end != nullptr)
        end = &(*end)->next;
    *end = c;
    return c;
}

const char* text_rec::first_text() const
{
    return lines != nullptr ? static_cast<const char*>(lines->text) : "";
}

void text_rec::free_carrier()
{
    if (carrier == nullptr)
        return;
    GDGCurveDestruct(carrier);
    delete carrier;
    carrier = nullptr;
}

void text_rec::set_carrier_copy(const GDGCurve* curve)
{
    // The old carrier goes before the copy is made, so the curve passed in must not be this
    // record's own.
    free_carrier();
    if (curve != nullptr)
        carrier = new GDGCurve(GDGCurveCopy(curve));
}

void text_rec::copy_text(const text_rec& s)
{
    if (this == &s)
        return;
    height = s.height;
    angle = s.angle;
    position = s.position;
    block = s.block;
    framed = s.framed;
    line_spacing = s.line_spacing;
    border = s.border;
    frame_style = s.frame_style;
    char_spacing = s.char_spacing;
    // Only a carrier or columns that the source has replace those here. The mirror and textpos are
    // left to copy.
    if (s.carrier != nullptr)
        set_carrier_copy(s.carrier);
    if (s.lines != nullptr) {
        clear_lines();
        for (const stringframe_rec* c = s.lines; c != nullptr; c = c->next)
            append_column()->copy(*c);
    }
}

void text_rec::copy(const text_rec& s)
{
    copy_text(s);
    mirror = s.mirror;
    textpos = s.textpos;
}

void text_rec::transform(const GDGMatrix& m)
{
    // Height and angle stay as they are.
    position.transform(m);
    if (carrier != nullptr)
        carrier->transform(m);
}

bool text_rec::has_line_break()
{
    if (lines == nullptr)
        return false;
    // Not a pure query: the answer is also stored in block. Only the first column is searched, and
    // without columns block keeps its value.
    block = std::strpbrk(lines->text, "\n\r") != nullptr;
    return block;
}

int32_t text_rec::row_count() const
{
    if (lines == nullptr)
        return 0;
    // Rows are breaks plus one: an empty text has 1 row, "a\nb" has 2.
    int32_t n = 1;
    for (const char* c = lines->text; *c != '\0'; ++c)
        if (*c == '\n' || *c == '\r')
            ++n;
    return n;
}

int32_t text_rec::column_count() const
{
    int32_t n = 0;
    for (const stringframe_rec* c = lines; c != nullptr; c = c->next)
        ++n;
    return n;
}
