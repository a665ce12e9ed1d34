// Hatching of planes through the device: the scan-line batches become
// line pairs, or clipped lines in double precision on the plot devices.

#include "v3_plot/plot_plane.h"
#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_output.h"

#include "runtime/mes_print.h"

#include <cmath>

namespace {

// Closed contours are filled with parallel lines that go to the current device. plot_hatch_plane
// checks outline and spacing, then runs draw_family once, or twice for a cross hatch. draw_family
// loads the contours into a G2d_hatch and takes line end points from it in batches. Devices with
// float coordinates and a clip_line get them unrounded; others get rounded arrays through
// line_pairs.
void draw_family(const std::vector<std::vector<g2d_hatch_element>>& contours, double c, double s, double spacing,
                 int width)
{
    G2d_hatch hatch(c, s, spacing);
    for (const auto& contour : contours)
        hatch.add_contour(contour);
    std::vector<g2d_point> batch;
    std::vector<int> xs, ys;
    bool done = false;
    while (!done) {
        batch.clear();
        // The last batch may arrive together with the end signal, so it is drawn before the loop
        // tests done.
        done = hatch.next_lines(batch);
        if (g2d_current_device.float_coords != 0 && g2d_current_device.clip_line != nullptr) {
            for (std::size_t i = 0; i + 1 < batch.size(); i += 2)
                g2d_current_device.clip_line(batch[i].x, batch[i].y, batch[i + 1].x, batch[i + 1].y, width);
            continue;
        }
        if (g2d_current_device.line_pairs == nullptr || batch.empty())
            continue;
        xs.clear();
        ys.clear();
        for (const auto& p : batch) {
            xs.push_back(plot_round(p.x));
            ys.push_back(plot_round(p.y));
        }
        g2d_current_device.line_pairs(xs.data(), ys.data(), static_cast<int>(xs.size()), width);
    }
}

} // namespace

bool plot_hatch_plane(const std::vector<std::vector<g2d_hatch_element>>& contours, double angle, double spacing,
                      bool cross, int width)
{
    // The test for no contours must come first, since front() needs an element. The negated
    // comparisons also turn away a NaN area or spacing.
    if (contours.empty() || !(std::fabs(g2d_contour_area(contours.front())) > 1e-10) ||
        !(std::fabs(spacing) > 0.0) || !std::isfinite(spacing)) {
        mes_printf("plane without area: drawn without hatch\n");
        return false;
    }
    const double c = std::cos(angle), s = std::sin(angle);
    draw_family(contours, c, s, spacing, width);
    // (-s, c) is the direction (c, s) turned by 90 degrees: angle 0 gives (1,0) first and (0,1)
    // here.
    if (cross)
        draw_family(contours, -s, c, spacing, width);
    return true;
}
