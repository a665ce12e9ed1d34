// The structure view's display side: what the module's model side asks of
// structure windows, answered by the windows of the frame.

#include "lavis_display/lavis_display.h"

#include "lavis_display/o_structure.h"
#include "lavis_display/s_cursors.h"
#include "lavis_display/s_lavis_strat.h"
#include "lavis_display/s_popup.h"
#include "lavis_display/s_struct_feat.h"
#include "lavis_display/s_view_commands.h"

#include "lavis_core/s_display.h"
#include "lavis_core/s_struct_info.h"
#include "lavis_core/v_save_lavis_rec.h"
#include "lavis_schema/lavis_nodes_viewports.h"
#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_list.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_color.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_round.h"

#include <X11/Xlib.h>

namespace {

// Answers the model side's requests about structure windows. lavis_display_install hands one
// Lavis_display_side to the module, and its methods then reach a window through
// lavis_structure_of, which yields none for other windows. Drawing requests go on to the shared
// method features, which change the tree; distance and rectangle tests look up an object's element
// and compare positions in tree coordinates, not window pixels. init_graphics prepares the tree
// lists, the viewport registry and the strategies. An object that is null or not evaluated and
// stable is neither drawn nor hit.
bool evaluated_and_stable(Zor_object* object) { return object != nullptr && object->is_evaluated_stable(); }

// The colour table of the display the frame opened.
Zor_colortable* colour_table()
{
    Display* display = col_get_default_display();
    // The default table steps in when no display is open or the display has no table of its own;
    // callers still test the result for null.
    Zor_colortable* table = display != nullptr ? col_find_colortable(display) : nullptr;
    return table != nullptr ? table : col_get_default_colortable();
}

// Every element of the object's tree: its position's distance.
xb_node_class* first_element(Lavis_structure* window, Zor_object* object)
{
    xb_list_class list;
    window->tree()->get_root()->collect_nodes_of_object(&list, object);
    return static_cast<xb_node_class*>(list.first());
}

class Lavis_display_side : public Lavis_display_interface {
public:
    void init_graphics() override
    {
        xb_list_create_free_list();
        xb_create_viewport_registry();
        lavis_install_strategies();
    }

    // Refreshes the elements of both the new and the old owner in each structure window. Either
    // owner may be null, and is then skipped.
    void active_basket_changed(Zor_object* new_owner, Zor_object* old_owner) override
    {
        for (Zor_viewport_window* viewport : glob_viewport_arr) {
            Lavis_structure* window = lavis_structure_of(viewport);
            if (window == nullptr)
                continue;
            for (Zor_object* owner : {new_owner, old_owner}) {
                if (owner == nullptr)
                    continue;
                Lavis_struct_feat features;
                features.update_element_contents(window, owner);
                // The contents are brought up to date even in a window that cannot draw yet; just
                // the redraw waits for readiness.
                if (window->ready())
                    xb_redraw_object_nodes(owner, window->tree());
            }
        }
    }

    // Fills the state from the window's tree. On false the state is left untouched; on true its
    // info still belongs to the window, so it must not outlive it.
    bool window_state(Zor_viewport_window* viewport, Lavis_window_state* state) override
    {
        Lavis_structure* window = lavis_structure_of(viewport);
        if (window == nullptr || state == nullptr)
            return false;
        // Must come before the tree is read: objects made before the window could draw are still
        // lacking in the tree and would be left out of the entries.
        window->take_model_objects();
        xb_viewport_class* tree = window->tree();
        state->info = window->info();
        state->orientation = static_cast<int32_t>(tree->get_orientation());
        state->fill = tree->get_fill();
        state->scale = tree->get_scale();
        state->x_offset = tree->get_x_offset();
        state->y_offset = tree->get_y_offset();
        state->entries.clear();
        // The traversal takes a plain callback without captures, so the state travels through its
        // void pointer.
        struct Walk {
            Lavis_window_state* state;
        } walk{state};
        tree->get_root()->traverse(
            [](xb_node_class* node, void* data) {
                Zor_object* object = Lavis_struct_feat::object_of(node);
                if (object == nullptr)
                    return;
                Zor_object* parent = Lavis_struct_feat::object_of(node->get_parent());
                // Each entry is a pair of parent and object. An element whose parent stands for no
                // object, such as one directly under the root, is paired with itself, so an
                // entry's parent is never null.
                static_cast<Walk*>(data)->state->entries.emplace_back(parent != nullptr ? parent : object, object);
            },
            &walk);
        return true;
    }

    void view_command(Lavis_view_command command, const Basic_selection_rec* first, const Basic_selection_rec* second,
                      zor_boolean& ok) override
    {
        lavis_run_view_command(command, first, second, ok);
    }

    void draw_first_time(Zor_object* object) override
    {
        // Callers pass the reason as a pointer to a pointer, hence the local variable whose
        // address goes along; draw reads it back the same way.
        void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
        gra_draw_object_first_time_if_drawable(object, &reason);
    }

    void draw(Zor_object* object, zor_boolean highlight, zor_boolean erase, Zor_viewport_window* viewport,
              void** data) override
    {
        if (!evaluated_and_stable(object))
            return;
        const void* reason = data != nullptr ? *data : nullptr;
        // Reasons are told apart by address, not by content. With the restore reason the saved
        // tree is still waiting to be rebuilt, so the tree must not change here; cursor drawing
        // does not concern the tree either.
        if (reason == &lavis_restore_reason || reason == &dbm_cursor_reason)
            return;
        lavis_method_features().handle_state_change(object, highlight, erase, viewport, data);
    }

    // Gives 0 inside the object's element, else the distance to the element's centre, and 1e300
    // when there is nothing to measure.
    double distance(Zor_object* object, const zor_pick_coord& at, void**) override
    {
        Lavis_structure* window = lavis_structure_of(static_cast<Zor_window*>(at.pick_vpc.viewport));
        if (!evaluated_and_stable(object) || window == nullptr)
            return 1e300;
        xb_node_class* element = first_element(window, object);
        int32_t l = 0, t = 0;
        if (element == nullptr || !window->tree()->get_root()->get_position(window->tree(), element, &l, &t))
            return 1e300;
        int32_t x = 0, y = 0;
        window->window_to_tree(zor_round_to_int(at.pick_vpc.x), zor_round_to_int(at.pick_vpc.y), &x, &y);
        const int32_t w = element->get_width(), h = element->get_height();
        // The borders do not count as inside. For an element at 10, 20 sized 40 by 10, the point
        // 30, 25 gives 0, while 10, 25 lies on the left edge and is measured to the centre 30, 25.
        if (l < x && x < l + w && t < y && y < t + h)
            return 0;
        return xb_distance(x, y, l + w / 2, t + h / 2);
    }

    zor_boolean in_rectangle(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second,
                             void**) override
    {
        Lavis_structure* window = lavis_structure_of(static_cast<Zor_window*>(first.pick_vpc.viewport));
        if (!evaluated_and_stable(object) || window == nullptr)
            return false;
        xb_node_class* element = first_element(window, object);
        int32_t l = 0, t = 0;
        if (element == nullptr || !window->tree()->get_root()->get_position(window->tree(), element, &l, &t))
            return false;
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        window->window_to_tree(zor_round_to_int(first.pick_vpc.x), zor_round_to_int(first.pick_vpc.y), &x1, &y1);
        window->window_to_tree(zor_round_to_int(second.pick_vpc.x), zor_round_to_int(second.pick_vpc.y), &x2, &y2);
        // The element must lie strictly inside, and the first corner must have the smaller tree
        // coordinates. An element spanning x 10 to 50 fits between 9 and 51, but not between 10
        // and 51.
        return x1 < l && l + element->get_width() < x2 && y1 < t && t + element->get_height() < y2;
    }

    uint32_t color_index(const char* name) override
    {
        Display* display = col_get_default_display();
        Zor_colortable* table = colour_table();
        if (display == nullptr || table == nullptr || name == nullptr)
            return 0;
        XColor exact{}, screen{};
        if (XLookupColor(display, DefaultColormap(display, DefaultScreen(display)), name, &exact, &screen) == 0)
            return 0;
        // X gives 16 bits per channel, and the high byte of each is kept: red ffff, green 8080 and
        // blue 0 become ff8000.
        const uint32_t rgb = ((exact.red >> 8) << 16) | ((exact.green >> 8) << 8) | (exact.blue >> 8);
        return static_cast<uint32_t>(table->get_x_pixel(rgb));
    }

    uint32_t rgb_index(uint32_t rgb) override
    {
        Zor_colortable* table = colour_table();
        // The mask drops anything above the 24 colour bits, so ff102030 is looked up as 102030.
        return table != nullptr ? static_cast<uint32_t>(table->get_x_pixel(rgb & 0xffffffu)) : 0;
    }
};

}  // namespace

void lavis_display_install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Static because the module is given its address and calls it long after this function has
    // returned.
    static Lavis_display_side side;
    lavis_install_display(&side, "lavis display");
    if (Zor_viewporttype_node_spec* spec = dbm_viewporttype_spec(&n_lavis_structure))
        spec->make_inst = lavis_make_structure;
    lavis_install_popup();
    lavis_install_cursor_routines();
}
