#pragma once

// The value record of a bitmap object: a raster image placed in a world.
//
// The image (Basic_image: one byte a pixel, `width` bytes a row, a colour
// map of 256 entries) lies in a frame whose first corner `ref` is the corner
// of the first pixel of the first row; the frame is `wmm` wide along the
// world's x axis and `hmm` high (negative when it extends downward). Rows
// are held bottom up: row 0 is the lowest row of the picture as a raster
// file shows it, so that row r lies at ref + r * dy.
//
// Invariants:
// - The displayed image is always derived: the options' base image copied
//   back (restore_base_image) and the options applied (apply_options).
//   The model file holds the base image and the options, never the
//   derived pixels; hmm, the corners and the raster vectors are computed.
// - `p1`, `p2`, `p3` and `dx`, `dy` follow from `ref`, `wmm`, `hmm` and the
//   world once set_frame and set_raster_vectors have run.
// - The references (`owner`, the world, the z object, `origin_point`) are
//   not owned.
//
// File form, in the buffer's byte order: the image node's version, the
// eleven header words, the used colour entries, the compressed base pixels,
// the type, file name and description, the drawable part (version 0, always
// its full form), the geometry part (version 1), the construction part
// (version 0), the options (version, body), the owner reference, wmm, a
// word 0 and ref. A read stops at the first step that fails and answers
// false; the record is then left as it was.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_bitmap_opt.h"

#include "basic_image/v_image.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_dynstring.h"

#include <functional>
#include <string>
#include <vector>

class Zor_bitmap;
class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;

// The largest image side a bitmap reads; a larger image is read reduced by
// an integer factor.
inline constexpr int d2con_bitmap_max_size = 2000;

class D2con_bitmap_rec : public Basic_image, public g2d_drawable, public g2d_construction, public g2d_geometry {
public:
    BASIC_POOLED_RECORDS;
    D2con_bitmap_rec();
    ~D2con_bitmap_rec() override;
    D2con_bitmap_rec(const D2con_bitmap_rec&) = delete;
    D2con_bitmap_rec& operator=(const D2con_bitmap_rec&) = delete;
    BASIC_VALUE_SLOTS;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    static void register_class();

    void init();
    bool set_hmm_from_wmm();
    bool set_frame();
    bool set_raster_vectors();
    // The internal point of pixel column a and row b (fractions allowed).
    bool pixel_to_world_xy(double a, double b, GDGVector* point) const;
    bool point_post_action_par(Zor_object* object, Zor_object* point);
    void set_object_name(const char* name);
    // Reads the named raster file into the image (the name extended first);
    // false, with a message, for an empty name.
    bool check_bitmap_file(const char* name);
    bool restore_base_image();
    bool apply_options();
    bool change_bitmap_color(const Basic_colormap_entry* old_color, const Basic_colormap_entry* new_color);
    void copy_placement(const D2con_bitmap_rec& source);
    // The pixel under a window position. `to_intern` converts the window
    // position into the world's internal coordinates (and snaps it); false
    // for a bitmap without world or too small (with the script message).
    bool pick_pixel(const std::function<bool(double, double, GDGVector*)>& to_intern, double x, double y,
                    double* px, double* py, Basic_colormap_entry* color) const;

    // Traces the image into lines and arcs of the model in the bitmap's
    // world (the module's tracer); the traced image becomes the image and
    // the group receives the objects made. False, with a message, when no
    // group is given or nothing could be traced; nothing is changed then.
    bool vectorize(Zor_group_rec* results);

    // The pixel byte at column c, row r (no check).
    unsigned char pixel_at(int c, int r) const
    {
        return static_cast<unsigned char>(data[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(c)]);
    }

    Zor_object* owner = nullptr;
    Zor_dynstring second_name;
    double wmm = 0.0;
    double hmm = 0.0;
    GDGVector ref;
    GDGVector p1;
    GDGVector p2;
    GDGVector p3;
    GDGVector dx;
    GDGVector dy;
    D2con_bitmap_opt options;
    Zor_viewport_window* last_viewport = nullptr;
    Zor_object* origin_point = nullptr;
    bool file_read = false;
};

// ---- the image of a bitmap without a display -------------------------------------------------------

// Reads a raster file into the image: pixels (rows bottom up), colour map,
// type, description and physical size; an image whose side exceeds
// max_size is reduced by an integer factor. False (the image emptied) when
// the file cannot be read.
bool d2con_read_raster_file(Basic_image& image, const char* name, int max_size);
// The raster image's pixels (of depth 8) and colours into the image.
bool d2con_image_from_raster(Basic_image& image, const Zor_bitmap& raster);
// The image as a raster image (rows top down, as files hold them).
bool d2con_image_to_raster(const Basic_image& image, Zor_bitmap* raster);
// The image's mean lightness over its pixels, 0 (black) to 1 (white).
double d2con_image_lightness(const Basic_image& image);
// The colour operations of the options on the image's colour map.
void d2con_image_change_colors(Basic_image& image, const Basic_color_change* changes);
void d2con_image_adjust_lightness(Basic_image& image, double target);
void d2con_image_set_monochrome(Basic_image& image);
void d2con_image_set_grey(Basic_image& image);
void d2con_image_set_inverse(Basic_image& image);
// Rows in reverse order; each row reversed.
void d2con_image_mirror_rows(Basic_image& image);
void d2con_image_mirror_columns(Basic_image& image);
// The lines "Bitmap type   : ..." to "Used colors   : ..." of the image.
Zor_dynstring d2con_bitmap_description(const Basic_image& image);
// A colour of a script (a name, an index or a group of three integers
// below 256) as a change-table entry.
bool d2con_read_color_entry(Kex_symbol_rec* cell, Basic_colormap_entry* entry);

// The file types a bitmap is read from, as (description, extension).
struct D2con_bitmap_file_type {
    const char* description;
    const char* extension;
};
const std::vector<D2con_bitmap_file_type>& d2con_bitmap_file_types();
