#include "runtime/zor_rgb_list.h"

#include "col_default_colors.h"

#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <cstdlib>

Zor_rgb_state& zor_rgb_state()
{
    static Zor_rgb_state* state = [] {
        auto* s = new Zor_rgb_state;
        for (int i = 0; i < 64; ++i)
            s->rgb_values[i] = col_default_colors[i];
        s->nr_rgb_values = 64;
        return s;
    }();
    return *state;
}

Zor_rgb_display_interface& zor_rgb_display() { return zor_interface_slot<Zor_rgb_display_interface>().get(); }

Zor_rgb_display_interface* zor_install_rgb_display(Zor_rgb_display_interface* display, const char* owner)
{
    return zor_interface_slot<Zor_rgb_display_interface>().install(display, owner);
}

namespace {

std::uint64_t color_changes = 0;

// The top byte of colour numbers 0-5 while hiding priorities are on.
constexpr std::uint32_t hiding_kind_of_number[6] = {0x03, 0x07, 0x06, 0x05, 0x04, 0x02};

} // namespace

Zor_rgb_list::Zor_rgb_list() { zor_rgb_state(); }

int Zor_rgb_list::get_nr_rgb_values() { return zor_rgb_state().nr_rgb_values; }

std::uint32_t Zor_rgb_list::find_nearest(int r, int g, int b)
{
    const Zor_rgb_state& s = zor_rgb_state();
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
    const Zor_rgb_state& s = zor_rgb_state();
    if (number < 0 || number >= s.nr_rgb_values) {
        mes_report_error(nullptr, 22, MES_ERROR, "Invalid color number");
        return false;
    }
    std::uint32_t w = s.rgb_values[number];
    if (s.hiding_priorities && number <= 5)
        w = (w & 0x00FFFFFFu) | (hiding_kind_of_number[number] << 24);
    *word = w;
    return true;
}

zor_boolean Zor_rgb_list::set_color_by_number(int number, std::uint32_t word)
{
    Zor_rgb_state& s = zor_rgb_state();
    Zor_rgb_display_interface& display = zor_rgb_display();
    if (!display.has_tables() || number < 0)
        return false;
    if (!s.hiding_priorities && number <= 10) {
        fau_severe_error("this zor_color may not be changed");
        return false;
    }
    const int n = display.colormap_entries();
    if (number == s.nr_rgb_values) {
        if (number >= n || number >= c_max_colors) {
            fau_severe_error("too many zor_colors allocated");
            return false;
        }
        s.rgb_values[number] = word;
        zor_note_color_change();
        display.add_color(number, word);
        ++s.nr_rgb_values;
    } else if (number < s.nr_rgb_values) {
        display.change_color(number, word);
        s.rgb_values[number] = word;
        zor_note_color_change();
    }
    return number < s.nr_rgb_values;
}

zor_boolean Zor_rgb_list::get_hiding_priorities() { return zor_rgb_state().hiding_priorities; }
void Zor_rgb_list::set_hiding_priorities(zor_boolean on) { zor_rgb_state().hiding_priorities = on; }

void Zor_rgb_list::reset_to_defaults()
{
    Zor_rgb_state& s = zor_rgb_state();
    for (int i = 0; i < 64; ++i)
        s.rgb_values[i] = col_default_colors[i];
    s.nr_rgb_values = 64;
    s.hiding_priorities = false;
    zor_note_color_change();
}

std::int32_t zor_color_snap(std::int32_t word)
{
    const auto u = static_cast<std::uint32_t>(word);
    if (u >= 0x1000000u && u <= 0x1FFFFFFu)
        return word;
    return static_cast<std::int32_t>(Zor_rgb_list::find_nearest((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF));
}

std::uint64_t zor_color_changes() { return color_changes; }
void zor_note_color_change() { ++color_changes; }
