#pragma once
// The process's numbered colours. Every defined colour set from red, green
// and blue becomes the nearest of them; the plot drivers read the list by
// number to build their colour tables. Words 0x1000000 to 0x1FFFFFF are
// undefined colours and are never replaced.

#include <cstdint>

class Zor_rgb_list {
public:
    static constexpr int32_t c_max_colors = 256;
    Zor_rgb_list();

    int32_t get_nr_rgb_values() const { return nr_rgb_values; }
    // The word of the nearest numbered colour by the sum of the absolute
    // channel differences (ties keep the lower number).
    int32_t find_nearest(int32_t r, int32_t g, int32_t b) const;
    bool get_color_by_number(int32_t number, int32_t* word) const;
    // Without colour tables to update this only changes the list.
    bool set_color_by_number(int32_t number, int32_t word);

private:
    int32_t nr_rgb_values = 0;
    int32_t rgb_values[c_max_colors] = {};
};

Zor_rgb_list& zor_rgb_list();
// The colour word of entry `number`; false (word unchanged) beyond the list.
bool col_get_color_by_number(int32_t number, int32_t* word);
// A colour word as assigned to a colour: undefined words stay, the others
// become the nearest numbered colour.
int32_t zor_color_snap(int32_t word);
