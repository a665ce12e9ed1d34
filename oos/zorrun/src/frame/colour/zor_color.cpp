/*
 * Carries changes of the numbered colours to the colour tables and turns Zor_color values into
 * what X needs. The numbered list reaches the tables through Colour_tables, which walks the shared
 * list in col_state(). A colour word holds RGB in its low 24 bits and, for hiding colours, a kind
 * in the top byte, which set_special_color() writes and set_foreground() reads to choose the
 * drawing function.
 */
#include "frame/zor_color.h"

#include "colour/col_hiding_colors.h"
#include "colour/col_state.h"

#include "runtime/mes_print.h"

#include <cstdio>

Col_state& col_state()
{
    // The state is never deleted, so a table destroyed during program exit can still unlink
    // itself.
    static auto* state = new Col_state;
    return *state;
}

namespace {

// The numbered colours' pixels: every table gets a new number and every
// change.
class Colour_tables final : public Zor_rgb_display_interface {
public:
    zor_boolean has_tables() override { return col_state().tables != nullptr; }
    int colormap_entries() override
    {
        Zor_colortable* first = col_state().tables;
        return first != nullptr ? col_get_nr_colormap_entries(first->get_display(), nullptr) : 0;
    }
    void add_color(int number, std::uint32_t word) override
    {
        const int n = colormap_entries();
        for (Zor_colortable* t = col_state().tables; t != nullptr; t = t->get_next()) {
            // In true-colour mode the number itself serves as the pixel, so no cell is requested.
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
    }
    void change_color(int number, std::uint32_t word) override
    {
        for (Zor_colortable* t = col_state().tables; t != nullptr; t = t->get_next())
            t->change_color(static_cast<unsigned>(number), word);
    }
};

} // namespace

void col_install_rgb_display()
{
    static Colour_tables tables;
    // The address test makes a second call do nothing, so each table can call this while it is
    // built.
    if (&zor_rgb_display() != &tables)
        zor_install_rgb_display(&tables, "frame");
}

std::uint32_t col_parse_rgb(const char* text)
{
    int r = 0, g = 0, b = 0;
    if (text == nullptr || std::sscanf(text, "%d %d %d\n", &r, &g, &b) != 3)
        return 0;
    // "255 128 0" gives 16711680 + 32768 + 0, which is 0xFF8000. Components are not clamped, so
    // one above 255 would carry into the next byte.
    return static_cast<std::uint32_t>(r * 65536 + g * 256 + b);
}

void Zor_color::set_special_color(special_color special)
{
    rgb = not_defined_mask;
    if (special < col_hiding_highlight || special > col_hiding_priority_4)
        return;
    // Before any table read the resources, their defaults stand.
    const std::string& text = col_state().hiding_texts[special - 1];
    const std::uint32_t value =
        col_parse_rgb(text.empty() ? col_hiding_resources[special - 1].default_value : text.c_str());
    // The kind is the special number plus one: special 2 gets top byte 0x03, the value that
    // set_foreground() draws with GXand.
    rgb = (value & 0x00FFFFFFu) | (static_cast<std::uint32_t>(special + 1) << 24);
}

void Zor_color::set_rgb(int r, int g, int b) { rgb = Zor_rgb_list::find_nearest(r, g, b); }

void Zor_color::set_rgb(std::uint32_t word)
{
    rgb = word;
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
    if (table == nullptr)
        return false;
    XGCValues values;
    const std::uint32_t kind = rgb >> 24;
    // The background kind clears plane bits with GXand and the other kinds add theirs with GXor,
    // so overlapping figures combine by priority and not by drawing order.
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

