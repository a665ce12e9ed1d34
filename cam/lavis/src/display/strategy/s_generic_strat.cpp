/*
 * Spreads each graphic event of an object over the open viewport windows, letting the strategy
 * registered for a window's type handle its part. An event method notes its code in
 * lavis_strat_event, walks the windows, and calls the per-viewport operation of the serving
 * strategy. Those operations draw or erase and keep the window's present and visible bits; the
 * event method then stores the shown and marked bits once for the object. This order is essential,
 * since the operations read the old shown and marked bits to know what to erase. Registrations,
 * pick state, the group flag and the redraw lock are shared by the whole process.
 */
#include "lavis_display/s_generic_strat.h"

#include "basic_core/s_display.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"

#include <array>
#include <iterator>

// Holds the event entered last. A forwarded or nested event overwrites it, so code that starts its
// own walk in the middle of an event has to save and restore it, as
// Lavis_structure::take_model_objects does.
int lavis_strat_event = lavis_ev_unknown;
// True between the start and the end of a group; a structure window's strategy then puts off its
// redraw when it is assigned a list of objects.
zor_boolean lavis_group_in_progress = false;
zor_node_rec* lavis_pick_node = nullptr;
zor_boolean lavis_pick_pending = false;

namespace {

// One registration: windows whose type node is vptype, compared by address, are served by
// strategy.
struct Strategy_entry {
    Strategy_entry* next;
    lavis_generic_strat_class* strategy;
    const zor_node_rec* vptype;
};
// Entries are never removed, so the list is made of leaked nodes on
// purpose: it must outlive every strategy call until the process ends.
Strategy_entry* strategy_list = nullptr;
// A flag and not a counter: one lavis_allow_redraws ends several lavis_suppress_redraws, and so
// does a REDRAW.
zor_boolean redraws_suppressed = false;

// The strategy that serves the window: the registered one, else `self`.
lavis_generic_strat_class* serving(lavis_generic_strat_class* self, Zor_viewport_window* vp)
{
    lavis_generic_strat_class* found = lavis_find_strategy(vp);
    return found != nullptr ? found : self;
}

// Empty slots in the window array are passed over. The strategy is looked up afresh for each
// window, so one event can end up with several strategies.
template <class Visit>
void for_each_window(lavis_generic_strat_class* self, Visit visit)
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            visit(serving(self, vp), vp);
}

// Marked counts only together with shown: shown false with marked true stores neither. The state
// is changed in a copy and written back whole, which keeps the per-window bits.
void store_shown(Zor_object* object, zor_boolean shown, zor_boolean marked)
{
    uint32_t state = object->graphic_state();
    if (shown)
        gra_set_shown(&state);
    else
        gra_set_not_shown(&state);
    if (shown && marked)
        gra_set_marked(&state);
    else
        gra_set_not_marked(&state);
    object->set_graphic_state(state);
}

// With direct false the direct bit stays as it was; it is not cleared.
void set_present_visible(Zor_object* object, Zor_viewport_window* vp, bool direct)
{
    uint32_t state = object->graphic_state();
    gra_set_present(&state, vp);
    gra_set_visible(&state, vp);
    if (direct)
        gra_set_direct(&state, vp);
    object->set_graphic_state(state);
}

void clear_present_visible(Zor_object* object, Zor_viewport_window* vp)
{
    uint32_t state = object->graphic_state();
    gra_set_not_present(&state, vp);
    gra_set_not_visible(&state, vp);
    object->set_graphic_state(state);
}

}  // namespace

// ---- shared drawing steps ---------------------------------------------------

zor_boolean lavis_window_ready(Zor_viewport_window* viewport)
{
    // The null test has to come first, as the other two call into the window.
    return viewport != nullptr && viewport->is_init_graphic_ok() && viewport->is_viewable();
}

void lavis_draw(Zor_object* object, zor_boolean marked, Zor_viewport_window* viewport, void** data)
{
    // A marked object on an output window is drawn as a highlight, and the colour must be chosen
    // before the drawing. The return keeps the ordinary drawing from going on top of it.
    if (marked && viewport->is_output_window()) {
        basic_display().select_highlight_colour(viewport, false);
        basic_highlight_direct(object, false, viewport, data);
        return;
    }
    basic_draw_direct(object, marked, false, viewport, data);
}

void lavis_erase(Zor_object* object, zor_boolean marked, Zor_viewport_window* viewport, void** data)
{
    // The test below has to match the one in lavis_draw, so that an object is taken off in the
    // form in which it was put on. Here the colour is chosen for both forms.
    basic_display().select_highlight_colour(viewport, true);
    if (marked && viewport->is_output_window())
        basic_highlight_direct(object, true, viewport, data);
    else
        basic_draw_direct(object, marked, true, viewport, data);
}

zor_boolean lavis_present_and_visible(Zor_object* object, Zor_viewport_window* viewport)
{
    const uint32_t state = object->graphic_state();
    return gra_is_present(state, viewport) && gra_is_visible(state, viewport);
}

void lavis_leave_shown_layer(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    // The erase needs the present bit that is cleared just below, so it comes first.
    if (lavis_window_ready(viewport) && lavis_present_and_visible(object, viewport))
        lavis_erase(object, gra_is_marked(object->graphic_state()), viewport, data);
    uint32_t state = object->graphic_state();
    gra_set_not_present(&state, viewport);
    // Visible stays on while present goes off; lavis_present_and_visible then fails until
    // lavis_enter_shown_layer sets present again.
    gra_set_visible(&state, viewport);
    object->set_graphic_state(state);
}

void lavis_enter_shown_layer(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    // An object whose type is hidden in the window keeps its bits unchanged.
    if (!gra_is_type_visible(object->get_main_type(), viewport))
        return;
    // The bits are set even when the window cannot draw yet; readiness decides about the drawing
    // alone.
    set_present_visible(object, viewport, true);
    const uint32_t state = object->graphic_state();
    if (lavis_window_ready(viewport) && gra_is_shown(state))
        lavis_draw(object, gra_is_marked(state), viewport, data);
}

// ---- registry and process-wide state --------------------------------------

void lavis_register_strategy(lavis_generic_strat_class* strategy, zor_node_rec* vptype)
{
    // New entries go to the front and lavis_find_strategy takes the first match, so a second
    // registration for a type replaces the first in effect.
    strategy_list = new Strategy_entry{strategy_list, strategy, vptype};
}

lavis_generic_strat_class* lavis_find_strategy(const Zor_viewport_window* viewport)
{
    if (viewport == nullptr)
        return nullptr;
    const zor_node_rec* type = viewport->get_vptype_node();
    for (const Strategy_entry* e = strategy_list; e != nullptr; e = e->next)
        if (e->vptype == type)
            return e->strategy;
    // Null means that no strategy is registered for this type; callers then fall back on
    // themselves or on their base class.
    return nullptr;
}

const char* lavis_strat_event_name(int code)
{
    // The position in the table is the code, so its order has to follow the lavis_ev_ values. Code
    // 4 gives "redraw"; -1 and 20 lie outside and give "unknown".
    static constexpr std::array<const char*, 20> names = {
        "unknown",        "init_gx",      "update_display",  "init_obj",        "redraw",
        "create",         "remove",       "restore",         "state_change",    "unevaluate",
        "reevaluate",     "property_pre", "property_post",   "layer_change",    "assign_viewport",
        "remove_viewport", "pick",        "pick_in_rectangle", "init_group_of_objects",
        "finished_group_of_objects"};
    return code >= 0 && code < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(code)] : "unknown";
}

void lavis_pick_begin(zor_node_rec* node, zor_node_list_rec*)
{
    lavis_pick_node = node;
    lavis_pick_pending = true;
    // The group is shared by all picks, so what the last one left is emptied before the new one
    // starts.
    lavis_pick_group().clear();
}

Zor_group_rec& lavis_pick_group()
{
    // Created on first use, so a strategy built during static initialization can already clear it
    // in its constructor.
    static Zor_group_rec group;
    return group;
}

void lavis_suppress_redraws()
{
    redraws_suppressed = true;
}

void lavis_allow_redraws()
{
    redraws_suppressed = false;
}

zor_boolean lavis_redraws_suppressed()
{
    return redraws_suppressed;
}

// ---- events ------------------------------------------------------------------

lavis_generic_strat_class::lavis_generic_strat_class()
{
    // The pick state is shared, so building any strategy, a derived one included, drops a pick
    // that is still pending.
    lavis_pick_node = nullptr;
    lavis_pick_pending = false;
    lavis_pick_group().clear();
}

lavis_generic_strat_class::~lavis_generic_strat_class() = default;

void lavis_generic_strat_class::INIT_GX()
{
    lavis_strat_event = lavis_ev_init_gx;
    x_strat_class::INIT_GX();
    // A registered strategy that keeps this operation would walk the list
    // again: only the outermost call walks it.
    static bool walking = false;
    if (walking)
        return;
    walking = true;
    // A registered strategy that inherits this method runs the base initialization and stops at
    // the flag above. This object is left out because its own base call has been made already.
    for (const Strategy_entry* e = strategy_list; e != nullptr; e = e->next)
        if (e->strategy != this)
            e->strategy->INIT_GX();
    walking = false;
}

void lavis_generic_strat_class::INIT_OBJ(Zor_object* object)
{
    lavis_strat_event = lavis_ev_init_obj;
    // Only an object that has not had its first draw is prepared; CREATE then draws it.
    if (!object->first_draw_on())
        return;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->init_obj_in_viewport(object, vp); });
}

zor_boolean lavis_generic_strat_class::CREATE(Zor_object* object, void** data)
{
    lavis_strat_event = lavis_ev_create;
    // The first-draw flag separates CREATE from the later events: CREATE needs it set, while
    // REMOVE, RESTORE and the state changes need it cleared. A second CREATE for the same object
    // therefore returns false.
    if (!object->first_draw_on())
        return false;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->create_in_viewport(object, data, vp); });
    object->set_flag(flag_first_draw, false);
    // Stored after the walk and unmarked, which matches the unmarked drawing in
    // create_in_viewport.
    store_shown(object, true, false);
    return true;
}

zor_boolean lavis_generic_strat_class::REMOVE(Zor_object* object, void** data)
{
    lavis_strat_event = lavis_ev_remove;
    if (object->first_draw_on())
        return false;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->remove_in_viewport(object, data, vp); });
    // This must follow the walk: remove_in_viewport erases according to the shown and marked bits,
    // and clearing them earlier would leave the picture in the windows.
    store_shown(object, false, false);
    return true;
}

zor_boolean lavis_generic_strat_class::RESTORE(Zor_object* object, void** data)
{
    lavis_strat_event = lavis_ev_restore;
    if (object->first_draw_on())
        return false;
    // The object comes back unmarked, whatever its highlight was: draw_object draws it so, and the
    // state stored below agrees.
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->draw_object(object, data, vp); });
    store_shown(object, true, false);
    return true;
}

zor_boolean lavis_generic_strat_class::STATE_CHANGE(Zor_object* object, uint32_t new_state, void** data)
{
    lavis_strat_event = lavis_ev_state_change;
    if (object->first_draw_on())
        return false;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) {
        s->state_change_in_viewport(object, new_state, data, vp);
    });
    // The windows compare the object's old state with new_state, so the new one is stored after
    // them. Just its shown and marked bits are taken over; the per-window bits are those the walk
    // has set.
    store_shown(object, gra_is_shown(new_state), gra_is_marked(new_state));
    return true;
}

zor_boolean lavis_generic_strat_class::UNEVALUATE(Zor_object* object, void** data)
{
    lavis_strat_event = lavis_ev_unevaluate;
    if (object->first_draw_on())
        return false;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->unevaluate_in_viewport(object, data, vp); });
    store_shown(object, false, false);
    return true;
}

zor_boolean lavis_generic_strat_class::REEVALUATE(Zor_object* object, void** data)
{
    lavis_strat_event = lavis_ev_reevaluate;
    if (object->first_draw_on())
        return false;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->reevaluate_in_viewport(object, data, vp); });
    store_shown(object, true, false);
    return true;
}

void lavis_generic_strat_class::LAYER_CHANGE(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer,
                                             void** data)
{
    lavis_strat_event = lavis_ev_layer_change;
    // No shown or marked bits are stored in this method, as a change of layer affects just where
    // the object is present and visible.
    if (object->first_draw_on())
        return;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) {
        s->layer_change_in_viewport(object, old_layer, new_layer, data, vp);
    });
}

void lavis_generic_strat_class::ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    lavis_strat_event = lavis_ev_assign_viewport;
    // The test against this ends the forwarding: a registered strategy that inherits the method
    // finds itself here and goes on to the base class instead of calling itself without end.
    if (lavis_generic_strat_class* s = lavis_find_strategy(viewport); s != nullptr && s != this)
        s->ASSIGN_VIEWPORT(object, viewport, data);
    else
        x_strat_class::ASSIGN_VIEWPORT(object, viewport, data);
}

void lavis_generic_strat_class::ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects,
                                                       Zor_viewport_window* viewport, void** data)
{
    lavis_strat_event = lavis_ev_assign_viewport;
    lavis_generic_strat_class* s = lavis_find_strategy(viewport);
    // A window type without a registration gets the base class's handling of the whole list.
    if (s == nullptr)
        x_strat_class::ASSIGN_VIEWPORT_TO_ALL(objects, viewport, data);
    else if (s != this)
        s->ASSIGN_VIEWPORT_TO_ALL(objects, viewport, data);
    else
        // The window's own strategy without a list answer of its own: its
        // ASSIGN_VIEWPORT for each.
        Zor_graphical_strategy::ASSIGN_VIEWPORT_TO_ALL(objects, viewport, data);
}

void lavis_generic_strat_class::REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data)
{
    lavis_strat_event = lavis_ev_remove_viewport;
    if (lavis_generic_strat_class* s = lavis_find_strategy(viewport); s != nullptr && s != this)
        s->REMOVE_VIEWPORT(object, viewport, data);
    else
        x_strat_class::REMOVE_VIEWPORT(object, viewport, data);
}

void lavis_generic_strat_class::REDRAW(void** data)
{
    lavis_strat_event = lavis_ev_redraw;
    // The lock is lifted before the walk, since a structure window's redraw does nothing while
    // redraws are suppressed.
    redraws_suppressed = false;
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->refresh_viewport(data, vp); });
}

void lavis_generic_strat_class::UPDATE_DISPLAY(void** data)
{
    lavis_strat_event = lavis_ev_update_display;
    // The generic operation behind this is empty, so an update changes something only where a
    // strategy overrides it.
    for_each_window(this, [&](lavis_generic_strat_class* s, Zor_viewport_window* vp) { s->update_display_in_viewport(data, vp); });
}

int lavis_generic_strat_class::PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at,
                                    Zor_group_rec* result, Basic_user* user, void** data)
{
    lavis_strat_event = lavis_ev_pick;
    // The shared pick state is set up before forwarding, so a strategy whose PICK does not do it,
    // such as lavis_strat_class, still starts from an empty group.
    lavis_pick_begin(type, types);
    if (lavis_generic_strat_class* s = lavis_find_strategy(basic_pick_viewport(at)); s != nullptr && s != this)
        return s->PICK(type, types, at, result, user, data);
    return x_strat_class::PICK(type, types, at, result, user, data);
}

int lavis_generic_strat_class::PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types,
                                                 const zor_pick_coord& first, const zor_pick_coord& second,
                                                 Zor_group_rec* result, Basic_user* user, void** data)
{
    lavis_strat_event = lavis_ev_pick_in_rectangle;
    lavis_pick_begin(type, types);
    // The window of the first corner decides which strategy serves the rectangle.
    if (lavis_generic_strat_class* s = lavis_find_strategy(basic_pick_viewport(first)); s != nullptr && s != this)
        return s->PICK_IN_RECTANGLE(type, types, first, second, result, user, data);
    return x_strat_class::PICK_IN_RECTANGLE(type, types, first, second, result, user, data);
}

void lavis_generic_strat_class::INIT_GROUP_OF_OBJECTS()
{
    lavis_strat_event = lavis_ev_init_group_of_objects;
    for_each_window(this, [](lavis_generic_strat_class* s, Zor_viewport_window* vp) {
        s->INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(vp);
    });
    // Set here as well as in the per-viewport version, because a strategy may override that one
    // without touching the flag, as lavis_strat_class does.
    lavis_group_in_progress = true;
}

void lavis_generic_strat_class::INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport)
{
    lavis_strat_event = lavis_ev_init_group_of_objects;
    // Without a window there is nothing to forward, but the group still counts as begun.
    if (viewport != nullptr) {
        if (lavis_generic_strat_class* s = lavis_find_strategy(viewport); s != nullptr && s != this)
            s->INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(viewport);
        else
            Zor_graphical_strategy::INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(viewport);
    }
    lavis_group_in_progress = true;
}

void lavis_generic_strat_class::FINISHED_GROUP_OF_OBJECTS()
{
    lavis_strat_event = lavis_ev_finished_group_of_objects;
    for_each_window(this, [](lavis_generic_strat_class* s, Zor_viewport_window* vp) {
        s->FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(vp);
    });
    // Cleared here too, for windows whose strategy overrides the per-viewport version and leaves
    // the flag alone.
    lavis_group_in_progress = false;
}

void lavis_generic_strat_class::FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport)
{
    lavis_strat_event = lavis_ev_finished_group_of_objects;
    if (viewport != nullptr) {
        if (lavis_generic_strat_class* s = lavis_find_strategy(viewport); s != nullptr && s != this)
            s->FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(viewport);
        else
            Zor_graphical_strategy::FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(viewport);
    }
    // The flag belongs to the process and not to the window, so this ends the group in general.
    lavis_group_in_progress = false;
}

// ---- the generic per-viewport operations -----------------------------------

void lavis_generic_strat_class::init_obj_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    if (visible_in_viewport(object, viewport))
        set_present_visible(object, viewport, true);
}

zor_boolean lavis_generic_strat_class::visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    // The per-viewport operations ask through this method, so overriding it changes the visibility
    // rule for them together; lavis_strat_class does that.
    return gra_is_object_visible_in_viewport(object, viewport);
}

void lavis_generic_strat_class::create_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    // An object that is not visible here gets neither bits nor drawing, while CREATE still counts
    // it as shown.
    if (!visible_in_viewport(object, viewport))
        return;
    set_present_visible(object, viewport, true);
    if (lavis_window_ready(viewport))
        lavis_draw(object, false, viewport, data);
}

void lavis_generic_strat_class::remove_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    const uint32_t state = object->graphic_state();
    if (lavis_window_ready(viewport) && lavis_present_and_visible(object, viewport)) {
        // Marked is tested ahead of shown, because a marked object has to be erased in its
        // highlighted form. With neither bit set nothing is erased, yet the window's bits are
        // still cleared below.
        if (gra_is_marked(state))
            lavis_erase(object, true, viewport, data);
        else if (gra_is_shown(state))
            lavis_erase(object, false, viewport, data);
    }
    clear_present_visible(object, viewport);
}

void lavis_generic_strat_class::draw_object(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    if (!visible_in_viewport(object, viewport)) {
        // Present alone is taken off; the visible bit keeps its value, unlike in
        // state_change_in_viewport, which clears both.
        gra_set_not_present(object, viewport);
        return;
    }
    set_present_visible(object, viewport, false);
    if (lavis_window_ready(viewport))
        lavis_draw(object, false, viewport, data);
}

void lavis_generic_strat_class::state_change_in_viewport(Zor_object* object, uint32_t new_state, void** data,
                                                         Zor_viewport_window* viewport)
{
    // A window that cannot draw keeps its bits for the object unchanged as well.
    if (!lavis_window_ready(viewport))
        return;
    const uint32_t old_state = object->graphic_state();
    const bool old_shown = gra_is_shown(old_state), old_marked = gra_is_marked(old_state);
    const bool new_shown = gra_is_shown(new_state), new_marked = gra_is_marked(new_state);
    if (lavis_present_and_visible(object, viewport)) {
        // A colour window draws a change of the highlight over what is
        // there; a monochrome one has to take the old appearance off.
        const bool goes = viewport->is_output_window()
                              ? old_shown && (!new_shown || old_marked != new_marked)
                              : old_shown && !new_shown;
        // Going from shown to shown and marked, an output window erases the unmarked form and
        // draws the marked one; another window skips the erase and draws over it. Going to not
        // shown erases in both.
        if (goes)
            lavis_erase(object, old_marked, viewport, data);
    }
    // Tested after the erase, so an object that has become invisible is first taken off by its old
    // bits and then loses them.
    if (!visible_in_viewport(object, viewport)) {
        clear_present_visible(object, viewport);
        return;
    }
    set_present_visible(object, viewport, false);
    if (new_shown)
        lavis_draw(object, new_marked, viewport, data);
}

void lavis_generic_strat_class::unevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    // A state of 0 has neither shown nor marked, so an object that was shown is erased and nothing
    // is drawn in its place.
    state_change_in_viewport(object, 0, data, viewport);
}

void lavis_generic_strat_class::reevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport)
{
    state_change_in_viewport(object, c_drawn, data, viewport);
}

void lavis_generic_strat_class::layer_change_in_viewport(Zor_object* object, Zor_object* old_layer,
                                                         Zor_object* new_layer, void** data,
                                                         Zor_viewport_window* viewport)
{
    const bool old_present = old_layer != nullptr && gra_is_owner_visible(old_layer, viewport);
    const bool new_present = new_layer != nullptr && gra_is_owner_visible(new_layer, viewport);
    // Only a change of visibility counts: from a visible layer to a hidden one the object leaves,
    // the other way round it enters, and between two visible or two hidden layers nothing happens.
    // A null layer counts as hidden.
    if (old_present && !new_present)
        lavis_leave_shown_layer(object, viewport, data);
    else if (!old_present && new_present)
        lavis_enter_shown_layer(object, viewport, data);
}

void lavis_generic_strat_class::refresh_viewport(void**, Zor_viewport_window* viewport)
{
    viewport->clear();
    viewport->redraw();
    // This comes last, because the clear above empties the window.
    dia_refresh_show_par(viewport, false, &dbm_no_reason);
}

void lavis_generic_strat_class::update_display_in_viewport(void**, Zor_viewport_window*) {}
