// The process-wide font list; the fonts themselves register on construction.
#include <cstring>

#include "grs/grs_font.h"

namespace {
// Head of a list linked through the fonts' own next pointers, newest first; the list never deletes
// a font.
grs_font_rec* font_list = nullptr;
// Fallback for names that are not found: the first font registered, until that one is destroyed.
grs_font_rec* default_font = nullptr;
}

grs_font_rec::grs_font_rec(const char* name_)
{
    std::strncpy(name, name_ ? name_ : "", sizeof name - 1);
    // The name alone decides the weight, and light is tested before bold; a name with neither word
    // keeps the weight the member already has.
    if (std::strstr(name, "light") || std::strstr(name, "Light"))
        weight = 0;
    else if (std::strstr(name, "bold") || std::strstr(name, "Bold"))
        weight = 2;
    // Pushing at the front means that of two fonts with the same name the later one is found.
    next = font_list;
    font_list = this;
    if (!default_font) default_font = this;
}

grs_font_rec::~grs_font_rec()
{
    // Walking the links rather than the nodes lets the head be removed like any other entry.
    for (grs_font_rec** p = &font_list; *p; p = &(*p)->next)
        if (*p == this) {
            *p = next;
            break;
        }
    // The newest remaining font takes over, or null once the list is empty.
    if (default_font == this) default_font = font_list;
}

// With weight 1, height 5 and unit 1, q is 5, which passes 4.9 but not 6.9, so the width is 0.5;
// height 12 is over the limit and gives 12 / 10 = 1.2.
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
    const step* steps = nullptr;
    int count = 0;
    double w = 0.0;
    double limit = 0.0;
    switch (weight) {
    case 0: w = height / 14; limit = 9.9; steps = light; count = 4; break;
    case 1: w = height / 10; limit = 9.9; steps = normal; count = 5; break;
    case 2: w = height / 7; limit = 6.9; steps = bold; count = 5; break;
    default: return 0.0;
    }
    // A zero unit gives q = 0, which exceeds no step, so the proportional width is returned.
    const double q = unit != 0.0 ? height / unit : 0.0;
    if (q <= limit)
        for (int i = 0; i < count; ++i)
            if (q > steps[i].above) return steps[i].width * unit;
    return w;
}

grs_font_rec* grs_font_rec_lookup(const char* name)
{
    if (!name) return nullptr;
    for (grs_font_rec* f = font_list; f; f = f->next)
        if (std::strcmp(f->get_name(), name) == 0) return f;
    return nullptr;
}

// Returns null only while no font is registered at all.
grs_font_rec* grs_font_rec_find(const char* name)
{
    grs_font_rec* f = grs_font_rec_lookup(name);
    return f ? f : default_font;
}

double grs_font_text_width(const char* font_name, const char* text)
{
    const grs_font_rec* f = grs_font_rec_find(font_name);
    return f && text ? f->text_width(text) : 0.0;
}
