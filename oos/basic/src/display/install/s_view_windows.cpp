// The windows of views as model files keep them: a window's definition, the
// positions waiting for windows and a window's scale.

#include "install/s_model_windows.h"

#include "frame/vp_positions.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"

namespace {
// Packs the booleans of a definition into the bits a position entry stores; definition_of does the
// reverse. A fixed window with relative x and width gives vpp_x_flex | vpp_w_flex.
std::uint8_t flags_of(const Basic_window_definition& d)
{
    std::uint8_t flags = d.movable ? vpp_overlap : 0;
    if (d.relative_x)
        flags |= vpp_x_flex;
    if (d.relative_y)
        flags |= vpp_y_flex;
    if (d.relative_width)
        flags |= vpp_w_flex;
    if (d.relative_height)
        flags |= vpp_h_flex;
    return flags;
}

// Each bit is tested by itself, so further bits in the flags do not disturb the result. The
// coordinates are narrowed to float.
Basic_window_definition definition_of(const Zor_view_position_entry& e)
{
    Basic_window_definition d;
    d.x = static_cast<float>(e.x);
    d.y = static_cast<float>(e.y);
    d.width = static_cast<float>(e.w);
    d.height = static_cast<float>(e.h);
    d.relative_x = (e.flags & vpp_x_flex) != 0;
    d.relative_y = (e.flags & vpp_y_flex) != 0;
    d.relative_width = (e.flags & vpp_w_flex) != 0;
    d.relative_height = (e.flags & vpp_h_flex) != 0;
    d.movable = (e.flags & vpp_overlap) != 0;
    return d;
}

// Carries the wanted view, the target and the outcome through the void pointer of for_each, whose
// callback captures nothing.
struct Search {
    Zor_object* view;
    Basic_window_definition* out;
    bool found = false;
};
}  // namespace

// Fills out on success and leaves it untouched on failure, since the values are gathered in a
// local first. Movable windows give their current position and size, the others the definition
// they were placed with.
zor_boolean Basic_display_view_windows::window_definition(Zor_viewport_window* window, Basic_window_definition* out)
{
    if (window == nullptr || out == nullptr)
        return false;
    Basic_window_definition d;
    // A window on another display than the program's cannot be placed
    // again from fractions of the main window.
    const bool elsewhere =
        window->get_x_display() != nullptr && glob_display != nullptr && window->get_x_display() != glob_display;
    d.movable = window->is_overlapping() || elsewhere;
    if (d.movable) {
        d.x = static_cast<float>(window->get_x());
        d.y = static_cast<float>(window->get_y());
        d.width = static_cast<float>(window->get_width());
        d.height = static_cast<float>(window->get_height());
    } else {
        // get_definition writes through zor_boolean and zor_dreal pointers, so locals take the
        // values before they are converted to the fields' types.
        zor_boolean rx = false, ry = false, rw = false, rh = false;
        zor_dreal x = 0, y = 0, w = 0, h = 0;
        window->get_definition(&rx, &x, &ry, &y, &rw, &w, &rh, &h);
        d.relative_x = rx;
        d.relative_y = ry;
        d.relative_width = rw;
        d.relative_height = rh;
        d.x = static_cast<float>(x);
        d.y = static_cast<float>(y);
        d.width = static_cast<float>(w);
        d.height = static_cast<float>(h);
    }
    *out = d;
    return true;
}

zor_boolean Basic_display_view_windows::has_pending_definitions()
{
    return !saved_view_positions().is_empty();
}

// The walk goes on after a match, so the found flag makes the first entry of the view win over
// later ones. Without a match out keeps its contents.
zor_boolean Basic_display_view_windows::pending_definition(Zor_object* view, Basic_window_definition* out)
{
    if (view == nullptr || out == nullptr)
        return false;
    Search search{view, out};
    saved_view_positions().for_each(
        [](const Zor_view_position_entry& e, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!s->found && e.view == s->view) {
                *s->out = definition_of(e);
                s->found = true;
            }
        },
        &search);
    return search.found;
}

// The entry goes to loaded_view_positions, while the pending lookups above read
// saved_view_positions.
void Basic_display_view_windows::add_read_definition(Zor_object* view, const Basic_window_definition& d)
{
    if (view != nullptr)
        loaded_view_positions().add(view, flags_of(d), d.x, d.y, d.width, d.height);
}

zor_boolean Basic_display_view_windows::zoom_factor(Zor_viewport_window* window, double* zoom)
{
    if (window == nullptr || zoom == nullptr)
        return false;
    // The zoom is the viewport length of one world unit along x. For a D2con_d2_viewport it is
    // divided by four, so a length of 8 is reported as 2.
    double factor = window->world_to_viewport_length_x(1.0);
    if (window->is_a("D2con_d2_viewport"))
        factor /= 4;
    *zoom = factor;
    return true;
}
