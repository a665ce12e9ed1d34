/*
 * Converts colours between RGB and hue, lightness and saturation, and derives contrasting colours
 * from them. Hue is in degrees, lightness and saturation are fractions, plain RGB integers are
 * 8-bit and XColor channels 16-bit. An hls_color keeps both forms side by side: a change is made
 * to the HLS values, and recompute_channels then has to run to bring the channels into line. The
 * pixel is not part of that and keeps its old value.
 */
#include "frame/zor_color.h"

#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>

void col_rgb_to_hls(int ri, int gi, int bi, double* h, double* l, double* s)
{
    const double r = ri / 255.0, g = gi / 255.0, b = bi / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    *l = (max + min) / 2;
    // A grey has no hue, and delta would be 0 in the divisions below.
    if (max == min) {
        *h = 0;
        *s = 0;
        return;
    }
    const double delta = max - min;
    *s = *l <= 0.5 ? delta / (max + min) : delta / (2 - max - min);
    double hue;
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2 + (b - r) / delta;
    else
        hue = 4 + (r - g) / delta;
    // The hue so far counts in sixths of the circle. (255, 0, 128) gives -0.502, so -30.1 degrees,
    // which wraps to 329.9.
    hue *= 60;
    if (hue < 0)
        hue += 360;
    *h = hue;
}

// One channel's value at a hue: it climbs from m1 to m2 up to 60 degrees, stays at m2 until 180,
// falls back by 240 and then rests at m1. Only one turn is corrected, which is enough for a hue of
// 0 to 360 shifted by 120 either way.
double col_hls_value(double m1, double m2, double hue)
{
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return m1 + (m2 - m1) * hue / 60;
    if (hue < 180)
        return m2;
    if (hue < 240)
        return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
}

void col_hls_to_rgb(double h, double l, double s, int* r, int* g, int* b)
{
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    double c[3];
    if (s == 0) {
        c[0] = c[1] = c[2] = l;
    } else {
        // The channels read the same curve 120 degrees apart. With h 120, l 0.5 and s 1, m1 is 0
        // and m2 is 1: red reads at 240 and gets 0, green at 120 gets 1, blue at 0 gets 0.
        c[0] = col_hls_value(m1, m2, h + 120);
        c[1] = col_hls_value(m1, m2, h);
        c[2] = col_hls_value(m1, m2, h - 120);
        const double largest = std::max({c[0], c[1], c[2]});
        if (largest > 1)
            for (double& v : c)
                if (v > 1)
                    v /= largest;
    }
    int* out[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        *out[i] = zor_round_to_int(std::clamp(c[i], 0.0, 1.0) * 255);
}

void col_xcolor_to_hls(const XColor* xcolor, double* h, double* l, double* s)
{
    col_rgb_to_hls(zor_round_to_int(xcolor->red / 255.0), zor_round_to_int(xcolor->green / 255.0),
                   zor_round_to_int(xcolor->blue / 255.0), h, l, s);
}

void col_hls_to_xcolor(double h, double l, double s, XColor* xcolor)
{
    int r = 0, g = 0, b = 0;
    col_hls_to_rgb(h, l, s, &r, &g, &b);
    // Dividing by 256 gives back the exact 8-bit value, as col_get_contrast_rgb does.
    xcolor->red = static_cast<unsigned short>(r * 256);
    xcolor->green = static_cast<unsigned short>(g * 256);
    xcolor->blue = static_cast<unsigned short>(b * 256);
}

double col_get_lightness(int r, int g, int b)
{
    double h = 0, l = 0, s = 0;
    col_rgb_to_hls(r, g, b, &h, &l, &s);
    return l;
}

void col_rgb_to_black_or_white(int* r, int* g, int* b)
{
    const int v = MAKE_GREY(*r, *g, *b) <= 122 ? 255 : 0;
    *r = *g = *b = v;
}

double col_contrast_hue(double h)
{
    if (h > 360)
        h -= 360;
    else if (h < 0)
        h += 360;
    static constexpr double px[7] = {0, 30, 60, 120, 240, 300, 360};
    // The targets run past 360 so that they keep rising for the interpolation; the result is
    // wrapped at the end.
    static constexpr double py[7] = {120, 240, 300, 360, 390, 420, 480};
    int selected = -1;
    bool segment = false;
    // Ends with the last point below h, or with a point less than 1 degree away, whose target is
    // taken as it is. For 180 the segment from 120 to 240 gives 360 + 60 / 120 * 30 = 375, which
    // wraps to 15.
    for (int i = 0; i < 7; ++i) {
        if (std::fabs(px[i] - h) < 1) {
            selected = i;
            segment = false;
        } else if (px[i] < h && i + 1 < 7) {
            selected = i;
            segment = true;
        }
    }
    double y = 0;
    if (selected >= 0)
        y = segment ? py[selected] + (h - px[selected]) / (px[selected + 1] - px[selected]) *
                                         (py[selected + 1] - py[selected])
                    : py[selected];
    if (y > 360)
        y -= 360;
    else if (y < 0)
        y += 360;
    return y;
}

void col_get_contrast_rgb(int* r, int* g, int* b)
{
    hls_color c(static_cast<unsigned short>(*r * 256), static_cast<unsigned short>(*g * 256),
                static_cast<unsigned short>(*b * 256));
    c.make_contrast();
    *r = c.get_xcolor().red / 256;
    *g = c.get_xcolor().green / 256;
    *b = c.get_xcolor().blue / 256;
}

hls_color::hls_color(const XColor* x)
{
    if (x == nullptr) {
        // Marks a colour that has no server pixel; the other members stay at their initial values.
        xcolor.pixel = static_cast<unsigned long>(-1);
        return;
    }
    xcolor = *x;
    col_xcolor_to_hls(&xcolor, &hue, &lightness, &saturation);
}

hls_color::hls_color(unsigned short red, unsigned short green, unsigned short blue)
{
    xcolor.pixel = static_cast<unsigned long>(-1);
    xcolor.red = red;
    xcolor.green = green;
    xcolor.blue = blue;
    xcolor.flags = DoRed | DoGreen | DoBlue;
    col_xcolor_to_hls(&xcolor, &hue, &lightness, &saturation);
}

void hls_color::recompute_channels()
{
    const unsigned long pixel = xcolor.pixel;
    col_hls_to_xcolor(hue, lightness, saturation, &xcolor);
    xcolor.pixel = pixel;
}

void hls_color::set_lightness(double l)
{
    // A change this small leaves the channels exactly as they are, without another rounding.
    if (std::fabs(l - lightness) <= 0.01)
        return;
    lightness = std::clamp(l, 0.0, 1.0);
    recompute_channels();
}

void hls_color::make_contrast()
{
    // Channels within 500 of red, under two 8-bit steps, count as grey. Turning the hue would
    // hardly show there, so the lightness is mirrored: black at 0 becomes white at 1.
    if (std::abs(xcolor.red - xcolor.green) < 500 && std::abs(xcolor.red - xcolor.blue) < 500)
        lightness = 1 - lightness;
    else
        hue = col_contrast_hue(hue);
    recompute_channels();
}

void hls_color::print_for_debug(const char* label) const
{
    mes_printf("hls_color %s: pixel=%6d rgb=(%5d %5d %5d) hls=(%3.3lf %1.3lf %1.3lf)  nr:%5d\n",
               label != nullptr ? label : "print_for_debug", static_cast<int>(xcolor.pixel), xcolor.red,
               xcolor.green, xcolor.blue, hue, lightness, saturation, nr);
}
