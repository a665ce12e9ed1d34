// The view commands on structure windows: show or hide a sub-structure,
// expand one level, turn the tree's direction, make a detail window of a
// box of an overview, centre on an element.

#include "lavis_display/s_view_commands.h"

#include "lavis_display/o_structure.h"
#include "lavis_display/s_struct_feat.h"

#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_records/v_selection_rec.h"

#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the commands that a user picks on a structure window. lavis_run_view_command hands the
// picks to one function per command, which finds the window and mostly the element under the pick,
// changes the tree and redraws. Refusals go through one helper, which reports a message and clears
// `ok`; an empty spot in a valid window leaves `ok` alone. This function gives null for a missing
// pick.
Lavis_structure* first_window(const Basic_selection_rec* pick)
{
    return pick != nullptr ? lavis_structure_of(static_cast<Zor_window*>(pick->press.viewport)) : nullptr;
}

// The element at the pick's first position (the nearest when between).
xb_node_class* element_at(Lavis_structure* window, const Basic_selection_rec* pick)
{
    // Done before the search, so that the position is looked up in a tree that has taken in the
    // model's objects.
    window->take_model_objects();
    int32_t row = 0;
    return window->tree()->find_node_at(zor_round_to_int(pick->press.x), zor_round_to_int(pick->press.y), &row);
}

// The only place where `ok` changes, and only to false.
bool refuse(Lavis_message message, zor_boolean& ok)
{
    lavis_report(message);
    ok = false;
    return false;
}

// The structure window of the pick; none (the command refused) when the
// pick lies elsewhere.
Lavis_structure* window_or_refuse(const Basic_selection_rec* pick, zor_boolean& ok)
{
    Lavis_structure* window = first_window(pick);
    if (window == nullptr)
        refuse(Lavis_message::not_a_structure_window, ok);
    return window;
}

// The element with a box at the pick; none (told) when the pick meets none.
xb_node_class* box_or_report(Lavis_structure* window, const Basic_selection_rec* pick)
{
    xb_node_class* element = element_at(window, pick);
    if (element == nullptr || element->get_content() == nullptr) {
        // Reported but not refused: `ok` keeps its value, unlike for a pick outside a structure
        // window.
        lavis_report(Lavis_message::no_element);
        return nullptr;
    }
    return element;
}

// The tree viewport cleared, redrawn with its title, and so each detail.
void refresh_tree(xb_viewport_class* tree)
{
    tree->clear();
    tree->redraw();
    tree->draw_title();
    // Details can have details of their own, hence the recursion. It ends because make_detail
    // refuses a cycle.
    for (xb_viewport_class* d = tree->first_detail(); d != nullptr; d = tree->next_detail())
        refresh_tree(d);
}

// Works as a switch: an element with children loses them, one without gets its whole
// sub-structure.
void show_substructure(const Basic_selection_rec* pick, zor_boolean& ok)
{
    Lavis_structure* window = window_or_refuse(pick, ok);
    xb_node_class* element = window != nullptr ? box_or_report(window, pick) : nullptr;
    if (element == nullptr)
        return;
    Lavis_struct_feat& features = lavis_command_features();
    if (element->first_child() != nullptr) {
        features.collapse_element(window, element);
    } else {
        // The new tree is built below the root first and then takes the old element's place. If
        // the object can no longer be shown, nothing is built and the old element is still
        // destroyed.
        xb_node_class* built = features.build_element_tree(window, window->tree()->get_root(),
                                                           Lavis_struct_feat::object_of(element), nullptr, false);
        if (built != nullptr && built != element)
            element->replace(built);
        if (built != element)
            element->destroy();
    }
    window->redraw();
}

void expand_one_level(const Basic_selection_rec* pick, zor_boolean& ok)
{
    Lavis_structure* window = window_or_refuse(pick, ok);
    xb_node_class* element = window != nullptr ? box_or_report(window, pick) : nullptr;
    if (element == nullptr)
        return;
    lavis_command_features().expand_one_level(window, element);
    window->redraw();
}

void toggle_direction(const Basic_selection_rec* pick, zor_boolean& ok)
{
    Lavis_structure* window = window_or_refuse(pick, ok);
    if (window == nullptr)
        return;
    xb_viewport_class* tree = window->tree();
    // A tree that has an overview is refused, so its direction cannot be turned on its own.
    if (tree->get_overview() != nullptr) {
        refuse(Lavis_message::direction_in_overview, ok);
        return;
    }
    // 1 becomes 0 and any other value becomes 1. Tree and window each hold the orientation, so
    // both are set before the redraw.
    const uint8_t orientation = window->get_orientation() == 1 ? 0 : 1;
    tree->set_orientation(orientation);
    window->set_orientation(orientation);
    refresh_tree(tree);
}

void make_detail(const Basic_selection_rec* box, const Basic_selection_rec* detail_pick, zor_boolean& ok)
{
    Lavis_structure* overview = first_window(box);
    Lavis_structure* detail = first_window(detail_pick);
    if (overview == nullptr || detail == nullptr) {
        refuse(Lavis_message::not_a_structure_window, ok);
        return;
    }
    // Refuses a box without width, and a second pick released in the viewport where the box began.
    if (box->press.viewport == detail_pick->release.viewport || box->press.x == box->release.x) {
        refuse(Lavis_message::box_too_small, ok);
        return;
    }
    if (overview == detail) {
        refuse(Lavis_message::own_detail, ok);
        return;
    }
    // Walks up from the overview. If the detail window is met there, linking it would close a
    // ring, and refresh_tree would never end.
    for (xb_viewport_class* o = overview->tree()->get_overview(); o != nullptr; o = o->get_overview())
        if (o == detail->tree()) {
            refuse(Lavis_message::cyclic_detail, ok);
            return;
        }
    // The corners are sorted, so the box may be drawn in any direction.
    const int32_t x0 = zor_round_to_int(box->press.x), x1 = zor_round_to_int(box->release.x);
    const int32_t y0 = zor_round_to_int(box->press.y), y1 = zor_round_to_int(box->release.y);
    const int32_t left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1);
    // The box takes the detail window's proportions.
    const double w = detail->get_view_width() > 0 ? detail->get_view_width() : 1.0;
    // The height follows from the width alone: a box 200 wide and a detail window of 400 by 300
    // give 200 * 300 / 400 = 150. The drawn height counts only for the upper edge.
    const int32_t height = static_cast<int32_t>(std::trunc((right - left) * detail->get_view_height() / w));
    const int32_t bottom = top + height;
    int32_t tl_x = 0, tl_y = 0, br_x = 0, br_y = 0;
    overview->window_to_tree(left, top, &tl_x, &tl_y);
    overview->window_to_tree(right, bottom, &br_x, &br_y);
    overview->clear();
    // The region is passed in tree coordinates as both x values, then both y values.
    overview->tree()->add_detail(detail->tree(), tl_x, br_x, tl_y, br_y);
    overview->redraw();
    detail->tree()->set_fill(0);
    detail->clear();
    detail->redraw();
}

void centre(const Basic_selection_rec* pick, zor_boolean& ok)
{
    Lavis_structure* window = window_or_refuse(pick, ok);
    if (window == nullptr)
        return;
    xb_node_class* element = element_at(window, pick);
    // A miss ends the command without a message and without clearing `ok`.
    if (element == nullptr || element->get_content() == nullptr)
        return;
    xb_viewport_class* tree = window->tree();
    xb_node_class* root = tree->get_root();
    const double half_w = window->get_view_width() / 2, half_h = window->get_view_height() / 2;
    // Pans so that the element's middle comes to the window's middle, and returns the element's
    // middle in tree coordinates. The two differences have opposite signs because the y offset
    // runs the other way.
    auto pan_to_element = [&]() -> std::pair<int32_t, int32_t> {
        int32_t mx = 0, my = 0;
        window->window_to_tree(static_cast<int32_t>(half_w), static_cast<int32_t>(half_h), &mx, &my);
        int32_t x = 0, y = 0;
        root->get_position(tree, element, &x, &y);
        const int32_t cx = x + element->get_width() / 2, cy = y + element->get_height() / 2;
        window->pan(mx - cx, cy - my);
        return {cx, cy};
    };
    const auto [cx, cy] = pan_to_element();
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    element->get_bounds(tree, &xmin, &xmax, &ymin, &ymax);
    int32_t w = xmax - xmin, h = ymax - ymin;
    // The ratio of height to width, with 1.0 standing in for a window without width.
    const double r = window->get_view_width() > 0 ? window->get_view_height() / window->get_view_width() : 1.0;
    if (w > h)
        h = static_cast<int32_t>(std::trunc(w * r));
    else
        w = static_cast<int32_t>(std::trunc(h / r));
    // The region reaches w and h to each side, twice the size in all. Bounds of 100 by 40 in a
    // window of 800 by 600 give r = 0.75 and h = 75, so the region is 200 by 150.
    tree->set_region(cx - w, cx + w, cy - h, cy + h);
    // The layout for the new region can move the element, so the pan is repeated after it; the
    // first pan supplied the middle for the region.
    root->layout(true, tree);
    (void)pan_to_element();
    window->redraw();
}

}  // namespace

// `ok` is never set to true here, so the caller must do that beforehand. A missing first pick is
// refused for every command, a missing second one only for make_detail.
void lavis_run_view_command(Lavis_view_command command, const Basic_selection_rec* first,
                            const Basic_selection_rec* second, zor_boolean& ok)
{
    if (first == nullptr || (command == Lavis_view_command::make_detail && second == nullptr)) {
        refuse(Lavis_message::not_a_structure_window, ok);
        return;
    }
    switch (command) {
    case Lavis_view_command::show_substructure:
        show_substructure(first, ok);
        break;
    case Lavis_view_command::expand_one_level:
        expand_one_level(first, ok);
        break;
    case Lavis_view_command::toggle_direction:
        toggle_direction(first, ok);
        break;
    case Lavis_view_command::make_detail:
        make_detail(first, second, ok);
        break;
    case Lavis_view_command::centre:
        centre(first, ok);
        break;
    }
}
