#pragma once

// The visible areas of the worlds and the six stored views of a model.
// Every world keeps the part of its plane that the graphic area shows
// (area, centre, radius); they are recomputed whenever the screen mapping
// or the clip rectangle changes. A view is a screen mapping (origin and
// zoom) that the user stores and calls up again.

#include "v3_world/v3_world_record.h"

#include <cstdint>
#include <functional>

struct v3_element;

inline constexpr int worldco_view_count = 6;
// Above this zoom (pixels per device unit) a view is refused.
inline constexpr double worldco_max_zoom = 12000.0;
// The kernel's error entry (g2d_error_message) for a refused view and a
// missing view list.
inline constexpr int worldco_view_error = 63;
// Primitive numbers of the drawing application that the views meet.
inline constexpr int worldco_view_list_type = 981;
inline constexpr int worldco_rectangle_type = 1926;

// The value of a model's view list element: the screen origins (x and y;
// z unused) and the zooms of the six views, view 0 first.
struct worldco_view_list {
    std::int32_t header = 0;
    g2d_point origin[worldco_view_count];
    double zoom[worldco_view_count] = {};
};

// The view list's file format: the header word, the six origins (x, y, z
// doubles) and the six zooms, 49 big-endian words.
inline constexpr int worldco_view_list_file_bytes = 4 + worldco_view_count * 32;
bool worldco_view_list_write(Zor_mif_buffer_class& buffer, const worldco_view_list& views);
// False, with `views` unchanged, when fewer bytes are left.
bool worldco_view_list_read(Zor_mif_buffer_class& buffer, worldco_view_list* views);

// The bit of view n (0 to 5) in the active-view mask and in every
// element's display word; 0 for another n.
std::uint16_t worldco_view_bit(int n);

// What the drawing application supplies: its elements (passed through,
// never looked into here), their values and its reactions.
class Worldco_application {
public:
    virtual ~Worldco_application() = default;
    // The element-value call of a world element: its record, or null.
    virtual world_record* world_value(v3_element* world) = 0;
    // The model's world elements, then its sub-model elements.
    virtual void for_each_world(v3_element* model, const std::function<void(v3_element*)>& f) = 0;
    virtual void for_each_submodel(v3_element* model, const std::function<void(v3_element*)>& f) = 0;
    virtual v3_element* current_model() = 0;
    // The current model's view list; with `create`, made with six default
    // views when there is none. Null when there is none.
    virtual worldco_view_list* view_list(bool create) = 0;
    // The view list element's display after its value changed.
    virtual void view_list_changed() = 0;
    // Clears the bits of `mask` in the display word of every element of
    // the current model.
    virtual void clear_display_bits(std::uint16_t mask) = 0;
    // Every application redraws.
    virtual void redraw() = 0;
    virtual int element_type(v3_element* element) = 0;
    // A rectangle element's corners: upper left, lower right (device).
    virtual bool rectangle_corners(v3_element* element, g2d_point* upper_left, g2d_point* lower_right) = 0;
    // Resets the base world and fits the whole drawing.
    virtual void fit_all() = 0;
    // The pointer of the current event in window pixels (rows downwards).
    virtual void pointer(int* x, int* y) = 0;
};
// Installs the application (null: none; the operations that need it then
// do nothing).
void worldco_set_application(Worldco_application* application);

// The clip rectangle of drawing in pixels.
struct worldco_clip_rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
worldco_clip_rectangle& worldco_clip();

// The active-view mask, its copy (the mask of the last view taken over)
// and the deferred-redraw flag (set by the function keys around a view
// selection).
std::uint16_t& worldco_active_mask();
std::uint16_t& worldco_mask_copy();
bool& worldco_deferred_redraw();

// Makes the world current and computes its visible area from the clip
// rectangle; the area's words are kept.
void worldco_visible_area(const world_record* state, world_box* area, g2d_point* centre, double* radius);
void worldco_update_world(v3_element* world);
void worldco_update_worlds(v3_element* model);
void worldco_update_all_worlds();
void worldco_reset_visible_areas();
// Stores view n from a device rectangle (p1 upper left): origin (p1.x,
// p2.y), zoom graphic width / |p1.x - p2.x|. A rectangle narrower or
// flatter than G2D_EPS is ignored; a zoom above worldco_max_zoom (or not
// positive) is refused with error 63 and leaves the view as it was.
void worldco_store_view(int n, g2d_point p1, g2d_point p2, worldco_view_list* table, std::uint8_t* status);
// Makes view n the screen mapping, marks every element for drawing in it
// and redraws (unless deferred); answers the active-view mask.
std::uint16_t worldco_select_view(int n, bool keep_mask, std::uint8_t* status);
// Fits view 0 to a view list element (the whole drawing) or a rectangle
// element; answers 0, or the element's type for another element.
int worldco_fit_view(v3_element* element, std::uint8_t* status);
// The pointer of the current event in screen pixels (y up).
void worldco_pointer_position(int* x, int* y);
