#pragma once

// The V3 output device: one process-wide record of operations through
// which every drawing goes, the table of named devices that can be put into
// it, and the state a plot run shares with the file devices. Coordinates
// handed to the operations are device units, x to the right, y upwards.

#include <cstdint>
#include <string>
#include <vector>

struct g2d_int_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A point of a mask polygon; `spare` is the record's third word.
struct g2d_mask_point {
    double x = 0.0;
    double y = 0.0;
    double spare = 0.0;
};

struct g2d_device {
    int pen_plotter = 0;
    std::uint8_t float_coords = 0;
    int device_index = 0;
    int units_per_mm = 4;
    const void* draw_types = nullptr;
    std::uint8_t walk_flag = 0;
    int walk_mode = 2;
    int walk_depth = 1;

    void (*open)(const char* path) = nullptr;
    int (*set_attributes)(std::int16_t line_type, std::uint8_t width_class, int flags, int colour) = nullptr;
    void (*point)(int x, int y, int style) = nullptr;
    void (*line)(int x1, int y1, int x2, int y2, int width) = nullptr;
    void (*polyline)(const int* xs, const int* ys, int n, int width) = nullptr;
    int (*line_pairs)(int* xs, int* ys, int n, int width) = nullptr;
    void (*circle)(int x, int y, double radius, int width) = nullptr;
    void (*arc)(int x1, int y1, int m1, int m2, int x2, int y2, int xc, int yc, double radius, int width) = nullptr;
    void (*arc_ccw)(int xc, int yc, double radius, double start, double sweep, int width, int x, int y) = nullptr;
    void (*arc_cw)(int xc, int yc, double radius, double start, double sweep, int width, int x, int y) = nullptr;
    void (*text)(const char* text, int length, int x, int y, double c, double s, double h, double f1, double f2,
                 int width, int dir, int font, int end[2]) = nullptr;
    void (*rectangle)(int x, int y, int w, int h) = nullptr;
    void (*fill_triangle)(int x1, int y1, int x2, int y2, int x3, int y3, int width) = nullptr;
    void (*fill_polygon)(const g2d_int_point* points, int n, int shape) = nullptr;
    void (*fill_circle)(int x, int y, double radius) = nullptr;
    void (*close)() = nullptr;
    void (*fill_pattern)(int pattern, int flags) = nullptr;

    // The second level of the vector plot pipeline (plot devices only).
    void (*raw_line)(int x1, int y1, int x2, int y2, int width) = nullptr;
    void (*clip_line)(double x1, double y1, double x2, double y2, int width) = nullptr;
    void (*raw_polyline)(const int* xs, const int* ys, int n, int width) = nullptr;
    int (*raw_line_pairs)(int* xs, int* ys, int n, int width) = nullptr;
    void (*raw_circle)(int x, int y, double radius, int width) = nullptr;
    void (*clip_circle)(double x, double y, double radius, int width) = nullptr;
    void (*raw_arc)(int x1, int y1, int m1, int m2, int x2, int y2, int xc, int yc, double radius, int width) = nullptr;
    void (*clip_arc)(double x1, double y1, double x2, double y2, double xc, double yc, double radius, int width) = nullptr;
    void (*mask_polygon)(const g2d_mask_point* points, int n) = nullptr;
    void (*mask_circle)(double x, double y, double radius) = nullptr;
};

// The current device.
extern g2d_device g2d_current_device;

using g2d_device_setup_function = const void* (*)();

struct g2d_device_entry {
    std::string name;
    std::string short_name;
    int name_length = 0;
    g2d_device_setup_function setup = nullptr;
    double units_factor = 1.0;
    std::uint8_t switch_a = 0;
    std::uint8_t switch_b = 0;
};

inline constexpr int G2D_DEVICE_TABLE_SIZE = 10;

// The screen's set-up: the window layer installs its own; without one the
// screen device draws nothing (a batch run).
void g2d_set_screen_device_setup(g2d_device_setup_function setup);
const void* g2d_screen_device_setup();

// Rebuilds the table from scratch: the screen, "postscript", "cgm",
// "hp-gl", with `debug` "test-hpgl", then "picture-file".
void g2d_device_table_init(bool debug);
// Adds an entry after the last; false (and nothing added) when full.
bool g2d_device_register(const char* name, const char* short_name, int name_length,
                         g2d_device_setup_function setup, double units_factor, std::uint8_t switch_a,
                         std::uint8_t switch_b);
// The index of the last entry.
int g2d_device_last_index();
const g2d_device_entry* g2d_device_at(int index);
// The entry whose name equals `name` exactly, -1 when none.
int g2d_device_find(const char* name);
// ".hpg" for "HPG": the plot file's extension.
std::string g2d_device_extension(int index);

// The output state of a plot.
struct g2d_plot_state {
    int line_count = 0;
    double paper_width_mm = 297.0;
    double paper_height_mm = 210.0;
    double device_scale = 1.0;
    double window_x = 0.0;
    double window_y = 0.0;
    std::string file_name;
    bool dash_switch = false;
    bool text_box_switch = false;
    bool blanking = false;
};
extern g2d_plot_state g2d_plot;

// Runs the print script with the plot file's name (without extension),
// the device's short name in capitals and further arguments, each one
// argument of the program (no shell). False when it could not be run or
// ended with a failure status.
bool g2d_send_to_printer(const char* command, const std::vector<std::string>& args);
