// Texts on the plot devices: stroked in the font, as one line when too
// small to read, and with a mask over their box when text boxes are on.

#include "v3_font/v3_font.h"

#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_output.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws one text for the plot devices and reports where it ends. It measures the text first, then
// draws nothing, a single line or the stroked glyphs, depending on length and height. With text
// boxes on, it finally fills a slightly enlarged box around the text with blanking set.
// font_install_plot_text registers it as the text operation.
void plot_text(const char* text, int length, int x, int y, double c, double s, double h, double f1, double f2,
               int width, int dir, int font, int end[2])
{
    h = std::fabs(h);
    const double l = font_text_length(text, length) * h;
    end[0] = plot_round(x + l * c);
    end[1] = plot_round(y + l * s);
    // The negated test also catches a NaN length; end is already written.
    if (!(std::fabs(l) <= 2147483647.0))
        return;
    const int tx = plot_round(dir ? x + l * c + h * s : x + l * c - h * s);
    const int ty = plot_round(dir ? y + l * s - h * c : y + l * s + h * c);
    g2d_device& d = g2d_current_device;
    if (h <= 1.8 || length == 0) {
        if (length >= 1 && d.line != nullptr)
            d.line(x, y, end[0], end[1], width);
        return;
    }
    font_draw_text_device(text, length, x, y, c, s, h, f1, f2, width, dir, font, end);
    // Replaces the end point the stroking wrote, adding a gap of 0.16 of the height.
    end[0] = plot_round(x + (l + 0.16 * h) * c);
    end[1] = plot_round(y + (l + 0.16 * h) * s);
    if (!g2d_plot.text_box_switch || !(std::fabs(l) < 32767.0) || d.fill_polygon == nullptr)
        return;
    // Moves each corner outwards by 0.15 h along and across the text: h = 10 gives a margin of
    // 1.5.
    const double t = 0.15 * h * (c + s), u = 0.15 * h * (c - s);
    double box[4][2];
    if (dir) {
        const double corners[4][2] = {{x - t, y + u},
                                      {x + l * c + u, y + l * s + t},
                                      {tx + t, ty - u},
                                      {x + h * s - u, y - h * c - t}};
        std::copy(&corners[0][0], &corners[0][0] + 8, &box[0][0]);
    } else {
        const double corners[4][2] = {{x - u, y - t},
                                      {x + l * c + t, y + l * s - u},
                                      {tx + u, ty + t},
                                      {x - h * s - t, y + h * c + u}};
        std::copy(&corners[0][0], &corners[0][0] + 8, &box[0][0]);
    }
    g2d_int_point polygon[5];
    for (int i = 0; i < 4; ++i)
        polygon[i] = {plot_round(box[i][0]), plot_round(box[i][1] - 0.5)};
    polygon[4] = polygon[0];
    // The previous state is put back after the fill, so blanking lasts for this polygon only.
    const bool blanking = g2d_plot.blanking;
    g2d_plot.blanking = true;
    d.fill_polygon(polygon, 5, 2);
    g2d_plot.blanking = blanking;
}

} // namespace

void font_install_plot_text()
{
    plot_set_text(plot_text);
}
