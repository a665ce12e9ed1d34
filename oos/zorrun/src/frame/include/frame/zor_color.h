#pragma once

// Colours of the frame: the special colours and the colour tables.

#include "runtime/zor_rgb_list.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

// Colours. A colour word holds red, green and blue in its low three bytes
// and its kind in the top byte (0 ordinary, 1 undefined, 2-7 a hiding
// colour). A colour set from red, green and blue becomes the nearest of the
// process's numbered colours (Zor_rgb_list). Each display has a colour
// table that gives every numbered colour a pixel: its own writable cell on
// an 8-bit PseudoColor screen, or, in true-colour mode, the colour number as
// "pixel" translated through a table of shared colours.

enum special_color {
    col_not_defined = 0,
    col_hiding_highlight = 1,
    col_hiding_background = 2,
    col_hiding_priority_1 = 3,
    col_hiding_priority_2 = 4,
    col_hiding_priority_3 = 5,
    col_hiding_priority_4 = 6,
};

inline constexpr std::uint32_t red_mask = 0x00FF0000u;
inline constexpr std::uint32_t green_mask = 0x0000FF00u;
inline constexpr std::uint32_t blue_mask = 0x000000FFu;
inline constexpr std::uint32_t special_mask = 0xFF000000u;
inline constexpr std::uint32_t not_defined_mask = 0x01000000u;
inline constexpr int c_max_hash_table = 1000;

class Zor_color {
public:
    Zor_color() = default;
    explicit Zor_color(special_color special) { set_special_color(special); }
    Zor_color(int r, int g, int b) { set_rgb(r, g, b); }
    // A colour of exactly this word (not replaced by a numbered colour).
    static Zor_color from_word(std::uint32_t word)
    {
        Zor_color c;
        c.rgb = word;
        return c;
    }

    void set_special_color(special_color special);
    void set_rgb(int r, int g, int b);
    void set_rgb(std::uint32_t word);
    std::uint32_t get_rgb() const { return rgb; }
    void get_rgb(int* r, int* g, int* b) const;
    zor_boolean is_defined() const { return rgb < 0x01000000u || rgb > 0x01FFFFFFu; }
    zor_boolean has_hiding_priority() const { return rgb >= 0x02000000u; }
    zor_boolean set_foreground(Display* display, GC gc) const;
    void print_for_debug(const char* label = nullptr) const;

private:
    std::uint32_t rgb = not_defined_mask;
};


struct color_index {
    std::uint32_t rgb = 0;
    unsigned long index = 0;
    color_index* nxt = nullptr;
};

class Zor_colortable {
public:
    Zor_colortable(Widget shell, Colormap cmap);
    // A table for a display without a shell widget (the resources of the
    // hiding colours are then their defaults).
    Zor_colortable(Display* display, Colormap cmap);
    ~Zor_colortable();
    Zor_colortable(const Zor_colortable&) = delete;
    Zor_colortable& operator=(const Zor_colortable&) = delete;

    color_index* add_color(std::uint32_t word, unsigned long pixel, bool store);
    void change_color(unsigned number, std::uint32_t word);
    unsigned long get_x_pixel(std::uint32_t word);
    unsigned long get_x_pixel(int r, int g, int b) { return get_x_pixel(static_cast<std::uint32_t>(r * 65536 + g * 256 + b)); }
    XColor get_x_color(Zor_color color);
    Zor_color get_color(unsigned long pixel);
    Colormap* get_colormap() { return &color_map; }
    Display* get_display() const { return x_disp; }
    int get_nr_colors() const { return nr_colors; }
    zor_boolean owns_cell(unsigned long pixel) const { return pixel < c_max_colors && allocate_table[pixel]; }
    Zor_colortable* get_next() const { return nxt; }
    // A number no other table of the process had: what was learnt of one
    // table is never taken for a later one at the same address.
    std::uint64_t get_serial() const { return serial_; }
    // The entries of every bucket, head first (a copy, for a later put back).
    struct Saved_entry {
        int bucket = 0;
        std::uint32_t rgb = 0;
        unsigned long index = 0;
    };
    std::vector<Saved_entry> copy_entries() const;
    // Replaces every entry by such a copy; entries made since are freed.
    void replace_entries(const std::vector<Saved_entry>& entries);

private:
    void build(Widget shell, Display* display, Colormap cmap);
    void store_x_color(unsigned long pixel, std::uint32_t word);

    Display* x_disp = nullptr;
    int nr_colors = 0;
    Colormap color_map = 0;
    XColor xcolormap[c_max_colors] = {};
    bool allocate_table[c_max_colors] = {};
    color_index* hash_table[c_max_hash_table] = {};
    Zor_colortable* nxt = nullptr;
    std::uint64_t serial_ = 0;
};

// True-colour mode: colour tables hand out colour numbers as pixels and
// translate them through shared colours. Set by the X start-up when the
// screen has no 8-bit PseudoColor visual.
void col_set_true_color_mode(zor_boolean on);
zor_boolean col_get_true_color_mode();
// The real X pixel of a table pixel (itself outside true-colour mode).
unsigned long col_translate_pixel(unsigned long pixel);
// The other way: the table pixel (the colour number in true-colour mode)
// that shows as a real X pixel of the default display, for images whose
// pixels are colour numbers. Outside true-colour mode the pixel itself; in
// it, the number whose shared colour it is, else the numbered colour
// nearest to its colour (0 without a colour table).
unsigned long col_untranslate_pixel(unsigned long x_pixel);

Display* col_get_default_display();
void col_set_default_display(Display* display);
Zor_colortable* col_find_colortable(Display* display);
Zor_colortable* col_get_default_colortable();
Colormap* col_find_colormap(Widget widget);
Colormap* col_find_colormap_of_window(Window window);
int col_get_nr_colormap_entries(Display* display, Widget shell);
long col_alloc_color(int r, int g, int b, Widget widget);
bool col_get_rgb_from_pixel(unsigned long pixel, Display* display, int* r, int* g, int* b);
long col_get_pixel_from_rgb(int r, int g, int b);
bool col_same_color(int r1, int g1, int b1, int r2, int g2, int b2);
long col_get_white_pixel();
long col_get_black_pixel();
long col_get_grey_pixel(unsigned long pixel);
long col_get_black_or_white_pixel(unsigned long pixel);
long col_get_inverted_pixel(unsigned long pixel);
// Frees the cells of col_alloc_color (also run at exit).
void col_free_allocated_cells();
// Parses "r g b" into r * 65536 + g * 256 + b.
std::uint32_t col_parse_rgb(const char* text);

// Grey value of a colour: (11 r + 16 g + 5 b) / 32.
constexpr int MAKE_GREY(int r, int g, int b) { return (11 * r + 16 * g + 5 * b) / 32; }

// HLS colour model (hue in degrees, red at 0; lightness and saturation 0-1).
void col_rgb_to_hls(int r, int g, int b, double* h, double* l, double* s);
void col_hls_to_rgb(double h, double l, double s, int* r, int* g, int* b);
double col_hls_value(double m1, double m2, double hue);
void col_xcolor_to_hls(const XColor* xcolor, double* h, double* l, double* s);
void col_hls_to_xcolor(double h, double l, double s, XColor* xcolor);
double col_get_lightness(int r, int g, int b);
void col_rgb_to_black_or_white(int* r, int* g, int* b);
double col_contrast_hue(double h);
void col_get_contrast_rgb(int* r, int* g, int* b);

class hls_color {
public:
    explicit hls_color(const XColor* xcolor);
    hls_color(unsigned short red, unsigned short green, unsigned short blue);
    ~hls_color() {}
    void set_lightness(double l);
    void make_contrast();
    const XColor& get_xcolor() const { return xcolor; }
    double get_hue() const { return hue; }
    double get_lightness() const { return lightness; }
    double get_saturation() const { return saturation; }
    void print_for_debug(const char* label = nullptr) const;

private:
    void recompute_channels();
    XColor xcolor{};
    double hue = 0;
    double lightness = 0;
    double saturation = 0;
    int nr = 0;
};
