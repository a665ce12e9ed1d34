#pragma once
// Deferred drawing lists (replayed on top at the end of a redraw) and the
// registry of user dash lists (ids above 100).

#include <cstdint>
#include <string>
#include <vector>

#include "grs/grs.h"

struct grs_pen_state {
    void* display = nullptr;
    void* drawable = nullptr;
    void* gc = nullptr;
    double device_scale = 1.0;
    int32_t color = 0;
    double width = 0.0;
    int32_t style = 1;
    uint8_t mask = 0;
    // Runs of one pen share the state: only the first record of a run owns it.
    bool owns = true;
};

struct grs_line_record {
    Point start, end;
    grs_pen_state pen;
};
struct grs_circle_record {
    Point centre;
    double radius = 0.0;
    int32_t filled = 0;
    grs_pen_state pen;
};
struct grs_arc_record {
    Point centre, start, end;
    grs_pen_state pen;
};
struct grs_triangle_record {
    Point a, b, c;
    int32_t filled = 0;
    grs_pen_state pen;
};
struct grs_text_record {
    std::string font_name;  // at most 31 characters kept
    std::string text;
    Point position;
    double angle = 0, height = 0, width_factor = 1, slant = 0;
    int32_t mirror = 0;
    grs_pen_state pen;
};
struct grs_blank_circle_record {
    Point centre;
    double radius = 0.0;
};
struct grs_blank_quad_record {
    Point corners[5];
};

// The pen of the driver as a record stores it.
grs_pen_state grs_current_pen(const grs_rec* driver, void* display = nullptr,
                              void* drawable = nullptr, void* gc = nullptr);

void grs_add_line_record(const grs_line_record& r);
void grs_add_circle_record(const grs_circle_record& r);
void grs_add_arc_record(const grs_arc_record& r);
void grs_add_triangle_record(const grs_triangle_record& r);
void grs_add_text_record(const grs_text_record& r);
// Records a text with the driver's current pen, or with the given one
// (drivers that also record their device).
void grs_record_text(const grs_rec* driver, const char* font_name, const char* text,
                     const Point* pos, double angle, double height, double width_factor,
                     double slant, int32_t mirror, const grs_pen_state* pen = nullptr);
void grs_add_blank_circle_record(const grs_blank_circle_record& r);
void grs_add_blank_quad_record(const grs_blank_quad_record& r);

// Number of records waiting in each list (lines, circles, arcs, triangles,
// texts, blank circles, blank quads).
struct grs_deferred_counts {
    std::size_t lines, circles, arcs, triangles, texts, blank_circles, blank_quads;
};
grs_deferred_counts grs_deferred_count();
// Empties a blank list and hands its records to the caller (drivers that
// blank with their own device state).
std::vector<grs_blank_quad_record> grs_take_blank_quads();
std::vector<grs_blank_circle_record> grs_take_blank_circles();

class grs_dash_registry {
public:
    // Id of the list (an equal list keeps its id); 0 for an empty one.
    int32_t add(int32_t n, const double* values);
    const double* find(int32_t id, int32_t* n) const;
    int32_t find_equal(int32_t n, const double* values) const;
    const double* get_entry(int32_t index, int32_t* n, int32_t* id) const;
    int32_t next_id() { return ++last_id; }
    int32_t size() const { return static_cast<int32_t>(entries.size()); }

private:
    struct entry {
        int32_t id;
        std::vector<double> values;
    };
    std::vector<entry> entries;
    int32_t last_id = 100;
};

grs_dash_registry& grs_dashes();
