// The font list, look-up and the measuring of texts.
#include <cstring>

#include "grs/grs_font.h"

namespace {
// Keeps the fonts in one linked list, newest first, finds them by name and measures texts with
// them. The list fills itself with the built-in fonts on first use, and a font that is not loaded
// yet is loaded when a look-up matches it. For measuring, decode turns bytes into a code,
// glyph_program finds the words of that code, and the first word divided by units is the width for
// a text height of 1. The list and the default font are shared by the whole program without a
// lock.
grs_font_rec* font_list = nullptr;
grs_font_rec* default_font = nullptr;
bool built_ins_made = false;

// Copies at most size - 1 characters; true when the text was cut.
bool copy_text(char* to, std::size_t size, const char* from)
{
    const char* text = from ? from : "";
    const std::size_t n = std::strlen(text);
    // Leaves room for the closing null: size 4 keeps "Cou" of "Courier". size must be at least 1,
    // or size - 1 would wrap round.
    const std::size_t kept = n < size ? n : size - 1;
    std::memcpy(to, text, kept);
    to[kept] = '\0';
    return kept < n;
}

// Light is tested first, so a name with both words gets 0. The result selects the step table in
// get_stroke_width.
uint8_t weight_from_name(const char* name)
{
    if (std::strstr(name, "light") || std::strstr(name, "Light")) return 0;
    if (std::strstr(name, "bold") || std::strstr(name, "Bold")) return 2;
    return 1;
}
}  // namespace

void grs_font_make_built_ins();

grs_font_rec* grs_font_list_head()
{
    // The built-in fonts are made on first use of the list rather than by
    // static constructors, which a static library may leave out.
    if (!built_ins_made) {
        // Set before the fonts are made, because their constructors call link, which comes back
        // here; otherwise this would recurse without end.
        built_ins_made = true;
        grs_font_make_built_ins();
        default_font = grs_font_rec_lookup("Helvetica");
    }
    return font_list;
}

// Asking for the list first puts the built-in fonts behind this one, so a new font with the name
// of a built-in one is found before it.
void grs_font_rec::link()
{
    grs_font_list_head();
    next = font_list;
    font_list = this;
}

grs_font_rec::grs_font_rec(const char* name_, const char* path_)
{
    copy_text(name, sizeof name, name_);
    path_too_long = copy_text(path, sizeof path, path_);
    weight = weight_from_name(name);
    link();
}

// The tables are not copied and have to outlive the font. Units of zero or less become 1000, as
// char_width divides by them.
grs_font_rec::grs_font_rec(const char* name_, int16_t units_, int32_t max_code_,
                           const int32_t* index, const int16_t* words, int32_t word_count_)
    : units(units_ > 0 ? units_ : 1000),
      max_code(max_code_),
      glyph_index(index),
      glyph_words(words),
      word_count(word_count_ > 0 ? word_count_ : 0)
{
    copy_text(name, sizeof name, name_);
    weight = weight_from_name(name);
    if (index && words && max_code >= 0) {
        loaded = 255;
        built_in = 255;
    }
    link();
}

grs_font_rec::~grs_font_rec()
{
    for (grs_font_rec** p = &font_list; *p; p = &(*p)->next)
        if (*p == this) {
            *p = next;
            break;
        }
    // Runs after the unlinking, or the look-up could return the very font that is being destroyed.
    if (default_font == this) default_font = grs_font_rec_lookup("Helvetica");
    free_ranges();
}

void grs_font_rec::free_ranges()
{
    while (code_ranges) {
        grs_code_range* r = code_ranges;
        // The link is read before the delete, which would take it away.
        code_ranges = r->next;
        delete r;
    }
}

bool grs_font_rec::is_postscript_font() const
{
    return std::strcmp(name, "Helvetica") == 0 || std::strcmp(name, "Courier") == 0;
}

// The first font with the name decides: if it cannot be loaded the result is null, even when an
// older font of the same name follows.
grs_font_rec* grs_font_rec_lookup(const char* name)
{
    if (!name) return nullptr;
    for (grs_font_rec* f = grs_font_list_head(); f; f = f->get_next())
        if (std::strcmp(f->get_name(), name) == 0) {
            if (!f->is_loaded() && f->load() != 0) return nullptr;
            return f;
        }
    return nullptr;
}

grs_font_rec* grs_font_rec_find(const char* name)
{
    grs_font_rec* f = grs_font_rec_lookup(name);
    return f ? f : grs_font_rec_get_default();
}

// Falls back to Helvetica when the default is missing or cannot be loaded. The result is still
// null if that fails too.
grs_font_rec* grs_font_rec_get_default()
{
    grs_font_list_head();
    if (!default_font || (!default_font->is_loaded() && default_font->load() != 0))
        grs_font_rec_set_default("Helvetica");
    return default_font;
}

// An unknown name leaves no default; the next grs_font_rec_get_default then tries Helvetica.
grs_font_rec* grs_font_rec_set_default(const char* name)
{
    grs_font_list_head();
    default_font = grs_font_rec_lookup(name);
    return default_font;
}

double grs_font_text_width(const char* font_name, const char* text)
{
    const grs_font_rec* f = grs_font_rec_find(font_name);
    return f && text ? f->text_width(text) : 0.0;
}

// A code out of range or without a glyph is replaced by 32, the blank; if that is missing too, the
// result is empty. The span runs to the end of the whole word table, not of the glyph, so a reader
// has to find the end itself.
std::span<const int16_t> grs_font_rec::glyph_program(int32_t code) const
{
    if (!glyph_index || !glyph_words) return {};
    if (code < 0 || code > max_code) code = 32;
    if (code > max_code) return {};
    int32_t at = glyph_index[code];
    if (at < 0) at = 32 <= max_code ? glyph_index[32] : -1;
    if (at < 0 || at >= word_count) return {};
    return {glyph_words + at, static_cast<std::size_t>(word_count - at)};
}

// Returns the code and, through bytes, how far to advance. "@065" gives code 65 and 4 bytes. At
// most the first two ranges are tried; the lead byte must exceed lead_min, while the trail byte
// may equal trail_min.
int32_t grs_font_rec::decode(const char* text, int32_t* bytes, bool escapes) const
{
    const auto b0 = static_cast<uint8_t>(text[0]);
    const auto b1 = b0 ? static_cast<uint8_t>(text[1]) : uint8_t{0};
    int32_t code = b0;
    int32_t tried = 0;
    for (const grs_code_range* r = code_ranges; r && tried < 2; r = r->next, ++tried)
        if (b0 > r->lead_min && b1 >= r->trail_min) {
            const int64_t v = ((int64_t{b0} + r->lead_offset) * r->lead_factor +
                               (int64_t{b1} + r->trail_offset) * r->trail_factor + r->offset) *
                              r->factor;
            // The double remainder brings negative values into 0 to 65535 as well: -1 becomes
            // 65535.
            code = static_cast<int32_t>(((v % 65536) + 65536) % 65536);
            break;
        }
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    int32_t n = 1;
    // The digits are checked one by one, so the end of the text stops the escape.
    if (escapes && b0 == '@' && digit(text[1]) && digit(text[2]) && digit(text[3])) {
        code = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
        n = 4;
    } else if (code >= 256 && b1 != 0) {
        // A two-byte code never swallows the end of the text.
        n = 2;
    }
    if (code > max_code) code = 32;
    if (bytes) *bytes = n;
    return code;
}

// A character without a glyph has width 0, but bytes is still set, so text_width can step over it.
double grs_font_rec::char_width(const char* text, int32_t* bytes) const
{
    if (!text || !*text) {
        if (bytes) *bytes = 0;
        return 0.0;
    }
    const std::span<const int16_t> program = glyph_program(decode(text, bytes));
    return program.empty() ? 0.0 : static_cast<double>(program[0]) / units;
}

double grs_font_rec::text_width(const char* text) const
{
    double width = 0.0;
    int32_t n = 0;
    // decode reports at least 1 byte for a non-empty text and does not count past the closing
    // null, so the loop ends exactly there.
    for (const char* p = text; p && *p; p += n) width += char_width(p, &n);
    return width;
}

int32_t grs_font_rec::char_count(const char* text) const
{
    int32_t count = 0;
    int32_t n = 0;
    for (const char* p = text; p && *p; p += n) {
        decode(p, &n);
        ++count;
    }
    return count;
}

double grs_font_rec::get_stroke_width(double height, double unit) const
{
    struct step {
        double above;
        double width;
    };
    // Small texts get fixed pen widths; the first step whose bound q exceeds wins.
    static const step normal[] = {{6.9, 0.7}, {4.9, 0.5}, {3.4, 0.35}, {2.4, 0.25}, {1.8, 0.18}};
    static const step bold[] = {{4.9, 0.7}, {3.4, 0.5}, {2.4, 0.35}, {1.8, 0.25}, {1.2, 0.18}};
    static const step light[] = {{6.9, 0.5}, {4.9, 0.35}, {3.4, 0.25}, {2.4, 0.18}};
    std::span<const step> steps;
    double w = 0.0;
    double limit = 0.0;
    switch (weight) {
    case 0: w = height / 14; limit = 9.9; steps = light; break;
    case 1: w = height / 10; limit = 9.9; steps = normal; break;
    case 2: w = height / 7; limit = 6.9; steps = bold; break;
    default: return 0.0;
    }
    // The height is compared in multiples of unit, and the chosen width is scaled back: weight 1
    // with height 10 and unit 2 gives q = 5, which exceeds 4.9, hence 0.5 * 2 = 1. Below the last
    // step, or with unit 0, the proportional w applies.
    const double q = unit != 0.0 ? height / unit : 0.0;
    if (q <= limit)
        for (const step& s : steps)
            if (q > s.above) return s.width * unit;
    return w;
}
