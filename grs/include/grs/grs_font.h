#pragma once
// Output fonts: stroke fonts found by name in one process-wide list.

#include <cstdint>

struct Point;
class grs_rec;

class grs_font_rec {
public:
    explicit grs_font_rec(const char* name);
    virtual ~grs_font_rec();
    grs_font_rec(const grs_font_rec&) = delete;
    grs_font_rec& operator=(const grs_font_rec&) = delete;

    const char* get_name() const { return name; }
    // Advance of the text in units of the text height.
    virtual double text_width(const char* text) const = 0;
    // Strokes the text through the driver; sets *end to where a following text starts.
    virtual void draw_text(grs_rec* driver, const char* text, const Point* pos, double angle,
                           double height, double width_factor, double slant, int32_t mirror,
                           Point* end) const = 0;
    // Stroke width of the glyphs at a text height, by weight class.
    double get_stroke_width(double height, double unit) const;
    // 0 light, 1 normal, 2 bold (from the name).
    int32_t get_weight() const { return weight; }

    grs_font_rec* next = nullptr;

private:
    char name[32] = {};
    int32_t weight = 1;
};

// The font of that name, or null.
grs_font_rec* grs_font_rec_lookup(const char* name);
// The font of that name, else the default font (the first registered), else null.
grs_font_rec* grs_font_rec_find(const char* name);
// Text width of the found font, 0 without any font.
double grs_font_text_width(const char* font_name, const char* text);
