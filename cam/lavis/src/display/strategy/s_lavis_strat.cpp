/*
 * Serves the structure windows: objects assigned to a window are drawn into its tree, and picks
 * are answered by looking up tree nodes. Installation makes sure that a generic strategy is active
 * and registers this one for the window type, after which the generic events are forwarded here. A
 * list of objects is assigned with the group flag on and followed by a single redraw of the tree.
 * A pick first lets the window take the model's objects, so that the lookup works on the view's
 * current contents.
 */
#include "lavis_display/s_lavis_strat.h"

#include "lavis_display/o_structure.h"

#include "lavis_core/v_save_lavis_rec.h"
#include "lavis_schema/lavis_nodes_viewports.h"
#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_list.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_core/s_display.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "runtime/zor_round.h"
#include "runtime/zor_version.h"

namespace {

const Zor_version stamp("cam/lavis/src/s_lavis_strat", __DATE__, __TIME__);

// Gives null for a missing node, a node without content and content without an object, so the
// picks can skip all three with one test.
Zor_object* object_of(const xb_node_class* node)
{
    const xb_info_class* content = node != nullptr ? node->get_content() : nullptr;
    return content != nullptr ? content->get_object() : nullptr;
}

}  // namespace

// Its address is what counts: ASSIGN_VIEWPORT passes it on as the reason in place of the caller's
// data while a saved tree waits.
const Dbm_reason lavis_restore_reason{};

zor_boolean lavis_visible_in_structure(Zor_object* object, Zor_viewport_window* window)
{
    if (object == nullptr || window == nullptr || object->deleted_on())
        return false;
    if (!gra_is_type_visible(object->get_main_type(), window))
        return false;
    if (!object->is_layer())
        return gra_is_object_visible_in_viewport(object, window);
    Basic_view* view = window->get_corresponding_view();
    Basic_view_rec* record = view != nullptr ? view->record() : nullptr;
    // A layer in a window without a view or a view record counts as hidden.
    if (record == nullptr)
        return false;
    const layer_view_entry* entry = basic_layer_ring_find(record->layer_spec, object);
    // A layer that the view's ring does not list is visible; it takes an entry with visible at 0
    // to hide it.
    return entry == nullptr || entry->visible != 0;
}

// The inherited per-viewport operations call this, so they follow the structure window's rule for
// layers too.
zor_boolean lavis_strat_class::visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    return lavis_visible_in_structure(object, viewport);
}

// The generic INIT_GX has run the base initialization before it walks the registered strategies,
// so nothing is left to do here.
void lavis_strat_class::INIT_GX() {}

void lavis_strat_class::ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    lavis_strat_event = lavis_ev_assign_viewport;
    if (lavis_structure_of(viewport) == nullptr)
        return;
    void* restore = const_cast<Dbm_reason*>(&lavis_restore_reason);
    void** reason = data;
    if (const Lavis_save_lavis_rec* record = lavis_saved_record_of_view(viewport->get_corresponding_view());
        record != nullptr && record->waiting != 0)
        reason = &restore;
    if (object->first_draw_on())
        return;
    uint32_t state = object->graphic_state();
    // Stored before the test below, which reads the object and not this copy. An object that fails
    // the test keeps the visible bit and loses present.
    gra_set_visible(&state, viewport);
    object->set_graphic_state(state);
    state = object->graphic_state();
    if (lavis_visible_in_structure(object, viewport)) {
        gra_set_present(&state, viewport);
        gra_set_direct(&state, viewport);
        object->set_graphic_state(state);
        basic_draw_direct(object, gra_is_marked(state), false, viewport, reason);
    } else {
        gra_set_not_present(&state, viewport);
        object->set_graphic_state(state);
    }
}

void lavis_strat_class::ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects,
                                               Zor_viewport_window* viewport, void** data)
{
    const zor_boolean was = lavis_group_in_progress;
    // The old value is put back afterwards. Inside a larger group, such as the walk of
    // take_model_objects, the flag was already on, and the redraw is left to whoever opened that
    // group.
    lavis_group_in_progress = true;
    for (Zor_object* o : objects)
        ASSIGN_VIEWPORT(o, viewport, data);
    lavis_group_in_progress = was;
    if (!was)
        if (Lavis_structure* window = lavis_structure_of(viewport))
            window->redraw();
}

void lavis_strat_class::REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    lavis_strat_event = lavis_ev_remove_viewport;
    // Objects other than layers go to the base class; what follows is for layers alone.
    if (!object->is_layer()) {
        x_strat_class::REMOVE_VIEWPORT(object, viewport, data);
        return;
    }
    if (object->first_draw_on())
        return;
    uint32_t state = object->graphic_state();
    if (viewport->is_init_graphic_ok() && viewport->is_viewable() && gra_is_present(state, viewport) &&
        gra_is_visible(state, viewport)) {
        // The foreground has to be set before either erasing call below.
        viewport->set_foreground(nullptr, false, true);
        if (gra_is_marked(state)) {
            if (viewport->is_output_window())
                basic_highlight_direct(object, true, viewport, data);
            else
                basic_draw_direct(object, true, true, viewport, data);
        } else if (gra_is_shown(state)) {
            basic_draw_direct(object, false, true, viewport, data);
        }
    }
    // Read again, so that a change the drawing calls may have made to the state is not
    // overwritten. Only visible is cleared; present stays as it is.
    state = object->graphic_state();
    gra_set_not_visible(&state, viewport);
    object->set_graphic_state(state);
}

int lavis_strat_class::PICK(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& at, Zor_group_rec* result,
                            Basic_user*, void**)
{
    Lavis_structure* window = lavis_structure_of(static_cast<Zor_window*>(at.pick_vpc.viewport));
    if (window == nullptr || result == nullptr)
        return 0;
    // The tree must hold the view's objects before the lookup, or an object not yet taken over
    // could not be found.
    window->take_model_objects();
    int32_t row = 0;
    xb_node_class* node =
        window->tree()->find_node_at(zor_round_to_int(at.pick_vpc.x), zor_round_to_int(at.pick_vpc.y), &row);
    // A hit on a node without an object counts as no pick and returns 0.
    if (Zor_object* object = object_of(node)) {
        result->store_object(object);
        return 1;
    }
    return 0;
}

int lavis_strat_class::PICK_IN_RECTANGLE(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& first,
                                         const zor_pick_coord& second, Zor_group_rec* result, Basic_user*, void**)
{
    // The tree searched is that of the second corner's window, and both corners are read as
    // positions in it.
    Lavis_structure* window = lavis_structure_of(static_cast<Zor_window*>(second.pick_vpc.viewport));
    if (window == nullptr || result == nullptr)
        return 0;
    window->take_model_objects();
    xb_list_class inside;
    window->tree()->find_nodes_in_rectangle(zor_round_to_int(first.pick_vpc.x), zor_round_to_int(first.pick_vpc.y),
                                            zor_round_to_int(second.pick_vpc.x),
                                            zor_round_to_int(second.pick_vpc.y), &inside);
    int count = 0;
    for (auto* n = static_cast<xb_node_class*>(inside.first()); n != nullptr; n = static_cast<xb_node_class*>(inside.next()))
        if (Zor_object* object = object_of(n)) {
            result->store_object(object);
            // Counts nodes that have an object, not different objects: an object with two nodes
            // inside the rectangle adds 2.
            ++count;
        }
    return count;
}

// Nothing needs preparing, because the tree is redrawn as a whole when the group is finished.
void lavis_strat_class::INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window*) {}

void lavis_strat_class::FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport)
{
    if (Lavis_structure* window = lavis_structure_of(viewport))
        window->redraw();
}

void lavis_strat_class::unevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    // The qualified name calls the generic operation directly, past any override. With state 0 it
    // erases the object and draws nothing.
    lavis_generic_strat_class::state_change_in_viewport(object, 0, data, viewport);
}

void lavis_strat_class::reevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    lavis_generic_strat_class::state_change_in_viewport(object, c_drawn, data, viewport);
}

void lavis_strat_class::update_display_in_viewport(void**, Zor_viewport_window*) {}

void lavis_install_strategies()
{
    // The cast also gives null when no strategy is active. A generic strategy already in place is
    // kept, so repeated calls do not replace it.
    if (dynamic_cast<lavis_generic_strat_class*>(gra_active_strategy().strategy) == nullptr)
        gra_set_strategy(new lavis_generic_strat_class);
    // Each call adds a registration: the newest one serves.
    lavis_register_strategy(new lavis_strat_class, &n_lavis_structure);
}
