/*
 * Keeps the list of numbered colours and snaps free RGB values to it. Setting a number first
 * passes the change to every colour table and then updates the list, because the tables find their
 * entry through the old value. Zor_color values are made from this list or from the hiding texts,
 * and set_foreground() turns them into a pixel through the display's table. While hiding
 * priorities are on, numbers 0 to 5 are reported with a kind in the top byte.
 */
#include "frame/zor_rgb_list.h"

#include "colour/col_default_colors.h"
#include "colour/col_state.h"

#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstdlib>

Col_state& col_state()
{
    // The defaults are copied in on first use, before any caller can see the list. The object is
    // never deleted, so it remains usable during program exit.
    static Col_state* state = [] {
        auto* s = new Col_state;
        for (int i = 0; i < 64; ++i)
            s->rgb_values[i] = col_default_colors[i];
        s->nr_rgb_values = 64;
        return s;
    }();
    return *state;
}

namespace {

// The top byte of colour numbers 0-5 while hiding priorities are on.
constexpr std::uint32_t hiding_kind_of_number[6] = {0x03, 0x07, 0x06, 0x05, 0x04, 0x02};

} // namespace

// Touching the state here makes sure the default colours are loaded.
Zor_rgb_list::Zor_rgb_list() { col_state(); }

int Zor_rgb_list::get_nr_rgb_values() { return col_state().nr_rgb_values; }

// Sums the absolute differences of the three components. With only black and white listed, (100,
// 100, 100) is 300 from black and 465 from white, so black wins. Equal distances keep the lower
// number, and the result carries no kind byte.
std::uint32_t Zor_rgb_list::find_nearest(int r, int g, int b)
{
    const Col_state& s = col_state();
    int best = 0;
    int best_distance = 100000;
    for (int i = 0; i < s.nr_rgb_values; ++i) {
        const std::uint32_t w = s.rgb_values[i];
        const int d = std::abs(col_red(w) - r) + std::abs(col_green(w) - g) + std::abs(col_blue(w) - b);
        if (d < best_distance) {
            best_distance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return s.rgb_values[best] & 0x00FFFFFFu;
}

zor_boolean col_get_color_by_number(int number, std::uint32_t* word)
{
    const Col_state& s = col_state();
    // On a bad number the caller's word is left untouched.
    if (number < 0 || number >= s.nr_rgb_values) {
        mes_report_error(nullptr, 22, MES_ERROR, "Invalid color number");
        return false;
    }
    std::uint32_t w = s.rgb_values[number];
    // Number 1 with RGB 0x112233 is returned as 0x07112233, the form under which the tables enter
    // their hiding colours.
    if (s.hiding_priorities && number <= 5)
        w = (w & 0x00FFFFFFu) | (hiding_kind_of_number[number] << 24);
    *word = w;
    return true;
}

// Changes an existing number or appends the next one; numbers cannot be skipped. With 64 colours,
// 64 appends, while 70 changes nothing and returns false. At least one table must exist.
zor_boolean Zor_rgb_list::set_color_by_number(int number, std::uint32_t word)
{
    Col_state& s = col_state();
    if (s.tables == nullptr || number < 0)
        return false;
    // Without hiding priorities the first eleven numbers are fixed.
    if (!s.hiding_priorities && number <= 10) {
        fau_severe_error("this zor_color may not be changed");
        return false;
    }
    const int n = col_get_nr_colormap_entries(s.tables->get_display(), nullptr);
    if (number == s.nr_rgb_values) {
        // A new number must fit both the colormap of the newest table's display and the fixed
        // array.
        if (number >= n || number >= c_max_colors) {
            fau_severe_error("too many zor_colors allocated");
            return false;
        }
        s.rgb_values[number] = word;
        for (Zor_colortable* t = s.tables; t != nullptr; t = t->get_next()) {
            if (col_get_true_color_mode()) {
                t->add_color(word, static_cast<unsigned long>(number), true);
                continue;
            }
            unsigned long pixel = 0;
            if (XAllocColorCells(t->get_display(), *t->get_colormap(), False, nullptr, 0, &pixel, 1))
                t->add_color(word, pixel, true);
            else
                t->add_color(word, static_cast<unsigned long>(n), false);
        }
        ++s.nr_rgb_values;
    } else if (number < s.nr_rgb_values) {
        // The tables go first: change_color() looks up the old word by number, and would miss its
        // entry if the list were already updated.
        for (Zor_colortable* t = s.tables; t != nullptr; t = t->get_next())
            t->change_color(static_cast<unsigned>(number), word);
        s.rgb_values[number] = word;
    }
    return number < s.nr_rgb_values;
}

zor_boolean Zor_rgb_list::get_hiding_priorities() { return col_state().hiding_priorities; }
void Zor_rgb_list::set_hiding_priorities(zor_boolean on) { col_state().hiding_priorities = on; }

// Resets only the list and the flag; tables already built keep their entries and cells.
void Zor_rgb_list::reset_to_defaults()
{
    Col_state& s = col_state();
    for (int i = 0; i < 64; ++i)
        s.rgb_values[i] = col_default_colors[i];
    s.nr_rgb_values = 64;
    s.hiding_priorities = false;
}

std::uint32_t col_parse_rgb(const char* text)
{
    int r = 0, g = 0, b = 0;
    // The trailing newline in the format matches any white space, or none, so the text may end
    // right after the third number.
    if (text == nullptr || std::sscanf(text, "%d %d %d\n", &r, &g, &b) != 3)
        return 0;
    return static_cast<std::uint32_t>(r * 65536 + g * 256 + b);
}

void Zor_color::set_special_color(special_color special)
{
    // A special value outside the hiding range leaves the colour undefined.
    rgb = not_defined_mask;
    if (special < col_hiding_highlight || special > col_hiding_priority_4)
        return;
    // Before any table read the resources, their defaults stand.
    const std::string& text = col_state().hiding_texts[special - 1];
    const std::uint32_t value =
        col_parse_rgb(text.empty() ? col_hiding_resources[special - 1].default_value : text.c_str());
    rgb = (value & 0x00FFFFFFu) | (static_cast<std::uint32_t>(special + 1) << 24);
}

void Zor_color::set_rgb(int r, int g, int b) { rgb = Zor_rgb_list::find_nearest(r, g, b); }

void Zor_color::set_rgb(std::uint32_t word)
{
    rgb = word;
    // An undefined word is kept as it is; snapping it would turn it into a real colour.
    if (is_defined())
        rgb = Zor_rgb_list::find_nearest(col_red(word), col_green(word), col_blue(word));
}

void Zor_color::get_rgb(int* r, int* g, int* b) const
{
    *r = col_red(rgb);
    *g = col_green(rgb);
    *b = col_blue(rgb);
}

zor_boolean Zor_color::set_foreground(Display* display, GC gc) const
{
    Zor_colortable* table = col_find_colortable(display);
    // Without a table for the display the GC stays unchanged.
    if (table == nullptr)
        return false;
    XGCValues values;
    const std::uint32_t kind = rgb >> 24;
    values.function = !has_hiding_priority() ? GXcopy : (kind == 0x03 ? GXand : GXor);
    values.foreground = col_translate_pixel(table->get_x_pixel(rgb));
    XChangeGC(display, gc, GCFunction | GCForeground, &values);
    return true;
}

void Zor_color::print_for_debug(const char* label) const
{
    mes_printf("Zor_color %s: defined:%d   r:%d g:%d b:%d\n", label != nullptr ? label : "", is_defined() ? 1 : 0,
               col_red(rgb), col_green(rgb), col_blue(rgb));
}

std::int32_t zor_color_snap(std::int32_t word)
{
    const auto u = static_cast<std::uint32_t>(word);
    // Words with top byte 0x01 pass through unchanged. Others are snapped by their low 24 bits, so
    // 0x02123456 becomes the listed colour nearest to 0x123456.
    if (u >= 0x1000000u && u <= 0x1FFFFFFu)
        return word;
    return static_cast<std::int32_t>(Zor_rgb_list::find_nearest((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF));
}
