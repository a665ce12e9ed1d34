#pragma once

// The plot run: the drawing drawn into a file through a device of the
// table, then handed to the print script or reported.

#include "v3_plot/g2d_device.h"

#include <string>

// The clip box of the drawing (device units): the paper during a plot,
// the graphics window otherwise.
struct g2d_clip_rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
g2d_clip_rect& g2d_clip_box();

// Draws the drawing into the current device: the loaded applications'
// redraw, installed by the drawing application.
using g2d_redraw_function = void (*)();
void g2d_set_plot_redraw(g2d_redraw_function redraw);

// The number of plots run so far.
int g2d_plot_counter();

void g2d_plot_prepare(double clip_scale);
void g2d_plot_finish();

void g2d_plot_to_file(const char* path, double window_x, double window_y, double window_z, double clip_scale,
                      int device_index, g2d_device_setup_function setup, std::uint8_t switch_b,
                      std::uint8_t switch_a, double device_scale, bool print);

// Hands the plot file to "#/v3x/plot.cmd": 0 for a picture file (never
// printed), else whether the script ran.
int g2d_print_plot_file(const char* path, int device_index, const std::string& further);
// Asks whether to print, then prints.
void g2d_plot_print(const char* path, int device_index);

// The setting `key` of a parameter file (comments between "/*" and "*/"):
// 0 when the file cannot be read, else 1; `value` is written only when the
// key was found.
int g2d_config_value(const char* path, std::string& value, const char* key, int key_length);
