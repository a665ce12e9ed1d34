#pragma once

// How a bitmap object's image is shown, and the image as it was read.
//
// The options hold the display switches (mirroring, the direction of the
// height, grey, inversion, monochrome, lightness, the background fill, the
// row step of the drawing), a table of colour changes and the base image:
// the pixels and colour map as the raster file or the model file gave
// them. The displayed image of a bitmap record is always derived from the
// base image by applying the options to a copy of it.
//
// Invariants:
// - `base_pixels` holds `base_size` bytes (empty and 0 before a read).
// - A pair of `changed_colormap` is in use when its old entry's pixel is not
//   -1; at most basic_colormap_size pairs exist, so a script list or a file
//   record of more pairs is refused (the reader reports the element).
// - `owner` is a bitmap object or none; get_owner refuses another type.
//
// File form: height_positive (byte), the owner reference, the bytes
// mirror_x, mirror_y, intern, inverse, draw_background, the lightness (a
// double), greyscale (byte), the number k of pairs in use and k pairs of
// eight integers (old pixel, red, green, blue, new pixel, red, green, blue).
// `monochrome`, `quality` and the base image are not stored here.

#include "d2con_values/v_d2con_value.h"

#include "basic_image/v_image.h"
#include "basic_records/v_pattern.h"

#include <array>
#include <cstdint>
#include <vector>

class D2con_bitmap_rec;
class Zor_object;

class D2con_bitmap_opt : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_bitmap_opt);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    void reset(bool with_owner);
    void clear_changed_colors();
    Zor_object* get_owner() const;
    D2con_bitmap_rec* get_bitmap_rec() const;
    bool set_owner(Zor_object* object);
    bool get_monochrome() const { return monochrome; }
    void set_monochrome(bool on) { monochrome = on; }
    // Registers old -> new in the change table (see the source for the
    // merging of chained and close colours); false without both colours.
    // Colours are close when image_colors_close says so (each component
    // within less than 1000).
    bool add_changed_color(const Basic_colormap_entry* old_color, const Basic_colormap_entry* new_color);
    int changed_color_count() const;
    // The pairs as a script group of {old colour, new colour} groups.
    void changed_colors_to_symbol(Kex_symbol_rec* result) const;
    // The table from such a group; false (the table holding the pairs read
    // before) at the first element that is not a pair or when the table
    // is full.
    bool changed_colors_from_symbol(Kex_symbol_rec* value);
    void set_base_image(const char* pixels, int size, const Basic_colormap_entry* colormap);
    // The file body of that stored version; false (the options as they
    // were) for another version than 0 or a short or damaged body.
    bool read_body(Zor_mif_buffer_class* in, int version);
    void reset_and_apply();
    bool apply_to_owner();

    bool height_positive = true;
    Zor_object* owner = nullptr;
    bool mirror_x = false;
    bool mirror_y = false;
    bool intern = false;
    bool inverse = false;
    bool monochrome = false;
    bool draw_background = true;
    int32_t quality = 1;
    double lightness = 0.5;
    bool greyscale = false;
    std::vector<char> base_pixels;
    int32_t base_size = 0;
    std::array<Basic_colormap_entry, basic_colormap_size> base_colormap{};
    std::array<Basic_color_change, basic_colormap_size> changed_colormap{};
};
