// The plot run: saves the drawing state, installs the device, draws the
// drawing into it and puts everything back; then printing.

#include "v3_plot/g2d_plot_run.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_names.h"
#include "v3_world/v3_vector.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdio>

namespace {

// Runs one plot from start to end: it installs a file device, sets the clip box to the paper, lets
// the installed redraw function draw, closes the file, and then restores the paper size, scale and
// window and returns to the screen device. Between the steps g2d_plot.line_count serves as the
// success signal that the device operations share with the run. Printing is a separate step that
// derives the script's arguments from the path and the device table.
g2d_clip_rect clip_box;
g2d_redraw_function redraw = nullptr;
int plot_count = 0;
bool plot_running = false;

int round_half_away(double v)
{
    // Rounds halves symmetrically: -2.5 becomes -3, where floor(v + 0.5) alone would give -2.
    return static_cast<int>(v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

} // namespace

g2d_clip_rect& g2d_clip_box()
{
    return clip_box;
}

void g2d_set_plot_redraw(g2d_redraw_function function)
{
    redraw = function;
}

int g2d_plot_counter()
{
    return plot_count;
}

void g2d_plot_prepare(double s)
{
    vector_set_state(nullptr);
    const int u = g2d_current_device.units_per_mm;
    // Adds a margin around the paper. With 4 units per mm the box starts at -2 and is 4 wider than
    // the paper, which leaves 2 units on both sides; the height gains 8, so 2 units lie before the
    // paper and 6 beyond it.
    clip_box.width = round_half_away(vector_device_to_world_x(g2d_plot.paper_width_mm / s)) + u;
    clip_box.height = round_half_away(vector_device_to_world_y(g2d_plot.paper_height_mm / s)) + u + u;
    clip_box.x = -u / 2;
    clip_box.y = -u / 2;
}

void g2d_plot_finish()
{
    const vector_area_size& area = vector_graphic_area();
    clip_box = g2d_clip_rect{0, 0, area.width, area.height};
}

void g2d_plot_to_file(const char* path, double window_x, double window_y, double, double clip_scale,
                      int device_index, g2d_device_setup_function setup, std::uint8_t, std::uint8_t,
                      double device_scale, bool print)
{
    ++plot_count;
    // The whole state is copied, but only the five fields assigned at the end are put back;
    // line_count and file_name keep what the plot left in them.
    const g2d_plot_state saved = g2d_plot;
    const bool was_running = plot_running;
    plot_running = true;

    g2d_current_device.device_index = device_index;
    if (setup != nullptr)
        setup();
    // Set again because a set-up may replace the whole record, as the screen's does, and lose the
    // index stored before it.
    g2d_current_device.device_index = device_index;
    g2d_plot.device_scale = device_scale;
    g2d_plot.window_x = window_x;
    g2d_plot.window_y = window_y;
    g2d_plot.line_count = 0;
    // Has to follow the set-up, since it reads units_per_mm of the device just installed.
    g2d_plot_prepare(clip_scale);
    if (setup != nullptr && g2d_current_device.open != nullptr)
        g2d_current_device.open(path);
    else
        mes_error_printf("plot device %d is not available\n", device_index);
    // The count was zeroed before the open, so a value above 0 shows that the open raised it;
    // otherwise neither redraw nor close is called.
    if (setup != nullptr && g2d_plot.line_count > 0) {
        if (redraw != nullptr)
            redraw();
        if (g2d_current_device.close != nullptr)
            g2d_current_device.close();
        // Checked again because close can set the count back to 0, and then the file is neither
        // printed nor reported as written.
        if (g2d_plot.line_count > 0) {
            // Printing comes before the paper size is restored, because the "cgm" arguments are
            // taken from g2d_plot.
            if (print)
                g2d_plot_print(path, device_index);
            else
                mes_printf("plotfile: \"%s\" is written\n", path);
        }
    }

    g2d_plot.paper_width_mm = saved.paper_width_mm;
    g2d_plot.paper_height_mm = saved.paper_height_mm;
    g2d_plot.device_scale = saved.device_scale;
    g2d_plot.window_x = saved.window_x;
    g2d_plot.window_y = saved.window_y;
    g2d_plot_finish();
    // The screen device is installed whatever device was current before the call.
    g2d_screen_device_setup();
    plot_running = was_running;
}

void g2d_plot_print(const char* path, int device_index)
{
    // Only the answer 1 prints; the result of the print step is not passed on.
    if (v3_dialog().confirm("print the plot file?") == 1)
        g2d_print_plot_file(path, device_index, "");
}

int g2d_print_plot_file(const char* path, int device_index, const std::string& further)
{
    const g2d_device_entry* entry = g2d_device_at(device_index);
    if (entry == nullptr)
        return 0;
    const std::string& short_name = entry->short_name;
    if (short_name == "pff" || short_name == "PFF")
        return 0;
    std::string script = v3_resolve_filename(std::string("#/v3x/plot.cmd"));
    for (char& c : script)
        if (c == '\\')
            c = '/';
    const std::string whole = path;
    // Cuts the extension by length alone: "a/plot.ps" with "ps" keeps 9 - 2 - 1 = 6 characters,
    // "a/plot". The path must therefore end in the device's own extension. The signed type lets a
    // short path give a value below 1, which passes the path whole.
    const long keep = static_cast<long>(whole.size()) - static_cast<long>(short_name.size()) - 1;
    // The first element only fills the place that g2d_send_to_printer skips.
    std::vector<std::string> args{"", keep < 1 ? whole : whole.substr(0, static_cast<std::size_t>(keep)),
                                  short_name};
    // Here the script also gets the paper width and height in mm, such as "297.000000", ahead of
    // the further argument.
    if (short_name == "cgm" || short_name == "CGM") {
        char number[64];
        std::snprintf(number, sizeof number, "%f", g2d_plot.paper_width_mm);
        args.emplace_back(number);
        std::snprintf(number, sizeof number, "%f", g2d_plot.paper_height_mm);
        args.emplace_back(number);
    }
    if (!further.empty())
        args.push_back(further);
    return g2d_send_to_printer(script.c_str(), args) ? 1 : 0;
}
