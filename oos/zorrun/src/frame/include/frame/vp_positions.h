#pragma once

// Where the viewport windows of a model's views lay in the main window: the
// positions read with a model (opened as windows once it is loaded), the
// positions written with its views, and an arrangement that fills the free
// part of the main window with further views.

#include "frame/zor_viewport_window.h"

#include "dbm/zor_group.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Zor_object;
class Zor_shell_window;
struct zor_node_rec;

// Flag bits of an entry. The flex bits say that a value follows the main
// window's size; an overlapping window lies on top of the tiled ones.
inline constexpr std::uint8_t vpp_overlap = 1u << 0;
inline constexpr std::uint8_t vpp_x_flex = 1u << 1;
inline constexpr std::uint8_t vpp_y_flex = 1u << 2;
inline constexpr std::uint8_t vpp_w_flex = 1u << 3;
inline constexpr std::uint8_t vpp_h_flex = 1u << 4;
inline constexpr std::uint8_t vpp_all_flex = vpp_x_flex | vpp_y_flex | vpp_w_flex | vpp_h_flex;
inline constexpr std::uint8_t vpp_all_flags = vpp_overlap | vpp_all_flex;

struct Zor_view_position_entry {
    Zor_object* view = nullptr; // not owned; null: a free entry
    std::uint8_t flags = vpp_all_flags;
    double x = 0, y = 0, w = 0, h = 0;
};

// Fractions of the main window when all four values lie in 0..1 (ends
// included), pixels otherwise.
zor_boolean vpp_is_relative(double x, double y, double w, double h);

// What the list needs of the basic module. The base is a program without it:
// no view is found or made, no window opens and nothing is deleted.
class Frame_view_positions_interface {
public:
    static constexpr const char* interface_name = "frame view positions";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_view_positions_interface() = default;
    // Marks the view deleted when nothing refers to it (no name, no action
    // made, changed or uses it).
    virtual void release_if_unreferenced(Zor_object* /*view*/) {}
    // The current model's first view, searching its sub-containers too when
    // the model itself has none.
    virtual Zor_object* first_view_of_current_model() { return nullptr; }
    // A view of the default viewport type in the current model's owner.
    virtual Zor_object* create_default_view() { return nullptr; }
    // A view of the type (the 3D viewport type for none) in the owner (the
    // current model's owner for none).
    virtual Zor_object* create_view(zor_node_rec* /*vptype*/, Zor_object* /*owner*/) { return nullptr; }
    virtual Zor_object* view_owner(Zor_object* /*view*/) { return nullptr; }
    // The viewport type the view's record names.
    virtual zor_node_rec* view_type(Zor_object* /*view*/) { return nullptr; }
    virtual std::string view_type_name(Zor_object* /*view*/) { return {}; }
    // Opens the viewport window of the view.
    virtual void create_viewport(Zor_shell_window* /*parent*/, Zor_object* /*view*/, zor_boolean /*relative*/,
                                 zor_boolean /*x_flex*/, zor_boolean /*y_flex*/, zor_boolean /*w_flex*/,
                                 zor_boolean /*h_flex*/, double /*x*/, double /*y*/, double /*w*/, double /*h*/)
    {
    }
};
Frame_view_positions_interface& frame_view_positions();
Frame_view_positions_interface* frame_install_view_positions(Frame_view_positions_interface* positions,
                                                             const char* owner);

// The arrangement grid: the main window in hundredths, one cell per
// hundredth square, each free or occupied.
inline constexpr int vpp_grid_size = 100;

struct Vpp_grid_rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Vpp_grid_rect&) const = default;
};

class Vpp_arrange_grid {
public:
    // Cells outside the grid count as free: the main window's edge does not
    // stop a rectangle from growing.
    bool is_free(int x, int y) const;
    // Marks the rectangle of fractions (bounds rounded and limited to the
    // grid) and returns it in cells; nothing is marked when it is empty.
    Vpp_grid_rect mark(double x, double y, double w, double h);
    void set(const Vpp_grid_rect& r, std::uint8_t value);
    // The first free cell scanning rows from the top, from the cell index
    // y * 100 + x given; false when none.
    bool first_free(int* x, int* y, int from = 0) const;
    // The rectangle grown from a free cell in one of the four ways (1..4).
    Vpp_grid_rect grow(int way, int x, int y) const;

private:
    std::array<std::uint8_t, vpp_grid_size * vpp_grid_size> cells_{};
};

// Covers the free cells with further rectangles so that the placed ones, the
// unarranged ones and the new ones stay within c_max_viewports. True when all
// is covered; the new rectangles are appended in placing order. On failure
// the grid and `added` are as before.
bool vpp_fill_free_area(Vpp_arrange_grid& grid, int placed, int unarranged, std::vector<Vpp_grid_rect>* added);

class Zor_view_position_list {
public:
    Zor_view_position_list();
    ~Zor_view_position_list();
    Zor_view_position_list(const Zor_view_position_list&) = delete;
    Zor_view_position_list& operator=(const Zor_view_position_list&) = delete;

    // When collecting, a view goes into the collected group instead and the
    // result is false; otherwise false when all entries are taken.
    zor_boolean add(Zor_object* view, std::uint8_t flags, double x, double y, double w, double h);
    void remove_view(Zor_object* view);
    zor_boolean is_empty() const;
    int count() const;
    // Copies the first entry with a view and frees it (only its view).
    zor_boolean pop_first(Zor_view_position_entry* out);
    void clear();
    void set_collecting() { collecting = true; }
    zor_boolean is_collecting() const { return collecting; }
    void clear_collected();
    const Zor_group_rec& get_collected() const { return collected; }
    // Stops when the object database's stop flag is set.
    void for_each(void (*function)(const Zor_view_position_entry& entry, void* data), void* data) const;
    void open_windows(Zor_shell_window* parent);
    void arrange();
    void print(const char* label) const;

    const Zor_view_position_entry& entry(int index) const { return entries[std::size_t(index)]; }

private:
    std::array<Zor_view_position_entry, c_max_viewports> entries{};
    zor_boolean collecting = false;
    Zor_group_rec collected;
};

// Filled while a model is read and emptied when its windows open.
Zor_view_position_list& loaded_view_positions();
// Consulted when a view is written: a listed view is written with its entry.
Zor_view_position_list& saved_view_positions();
