#pragma once

// The dispatching display strategy of the structure view. It draws nothing
// by itself: every event of the frame's strategy is fanned out to the ten
// viewport slots in ascending order, and in each window handed to the
// strategy registered for the window's viewport type, or to this object's
// own per-viewport operation (through the virtual table, so a subclass's
// override applies) when none is registered. ASSIGN_VIEWPORT,
// REMOVE_VIEWPORT and the picks concern one window only and go to its
// registered strategy's operation of the same name, else to the basic
// strategy's.
//
// The first-draw rule holds for every object event: INIT_OBJ and CREATE go
// on only for an object whose first drawing is pending, the others only for
// one drawn before. After the per-viewport calls CREATE, REMOVE, RESTORE,
// STATE_CHANGE, UNEVALUATE and REEVALUATE store the object's new shown and
// marked bits, so the per-viewport operations see the old ones.
//
// Registered strategies are not owned: they live as long as the process.

#include "basic_display/x_strat.h"

#include <cstdint>

class lavis_generic_strat_class : public virtual x_strat_class {
public:
    lavis_generic_strat_class();
    ~lavis_generic_strat_class() override;

    void INIT_GX() override;
    void INIT_OBJ(Zor_object* object) override;
    zor_boolean CREATE(Zor_object* object, void** data) override;
    zor_boolean REMOVE(Zor_object* object, void** data) override;
    zor_boolean RESTORE(Zor_object* object, void** data) override;
    zor_boolean STATE_CHANGE(Zor_object* object, uint32_t new_state, void** data) override;
    zor_boolean UNEVALUATE(Zor_object* object, void** data) override;
    zor_boolean REEVALUATE(Zor_object* object, void** data) override;
    void LAYER_CHANGE(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer, void** data) override;
    void ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data) override;
    void ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                void** data) override;
    void REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data) override;
    void REDRAW(void** data) override;
    void UPDATE_DISPLAY(void** data) override;
    int PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* result,
             Basic_user* user, void** data) override;
    int PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& first,
                          const zor_pick_coord& second, Zor_group_rec* result, Basic_user* user,
                          void** data) override;
    void INIT_GROUP_OF_OBJECTS() override;
    void INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport) override;
    void FINISHED_GROUP_OF_OBJECTS() override;
    void FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport) override;

    // The per-viewport operations; the window is never null here.
    virtual void init_obj_in_viewport(Zor_object* object, Zor_viewport_window* viewport);
    virtual void create_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport);
    virtual void remove_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport);
    // RESTORE's: the object drawn again where it is visible.
    virtual void draw_object(Zor_object* object, void** data, Zor_viewport_window* viewport);
    virtual void state_change_in_viewport(Zor_object* object, uint32_t new_state, void** data,
                                          Zor_viewport_window* viewport);
    virtual void unevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport);
    virtual void reevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport);
    virtual void layer_change_in_viewport(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer,
                                          void** data, Zor_viewport_window* viewport);
    virtual void refresh_viewport(void** data, Zor_viewport_window* viewport);
    virtual void update_display_in_viewport(void** data, Zor_viewport_window* viewport);
    // Whether the per-viewport operations count the object as visible in
    // the viewport (the frame's answer unless a viewport type's strategy
    // knows better).
    virtual zor_boolean visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport);
};

// The drawing steps the strategies share. A window is ready when its
// graphics are initialised and it and its parents are managed. Erasing draws
// in the background colour; an output (monochrome) window highlights through
// HIGHLIGHT_DIRECT in the highlight colour, any other draws the object
// again with highlight set.
zor_boolean lavis_window_ready(Zor_viewport_window* viewport);
void lavis_draw(Zor_object* object, zor_boolean marked, Zor_viewport_window* viewport, void** data);
void lavis_erase(Zor_object* object, zor_boolean marked, Zor_viewport_window* viewport, void** data);
// Both the present and the visible bit of the viewport.
zor_boolean lavis_present_and_visible(Zor_object* object, Zor_viewport_window* viewport);
// An object's move out of a layer shown in the viewport into one that is
// not: erased where it shows, then visible but not present. And into a
// shown layer from one that is not: present, visible and direct where its
// type is visible, and drawn as its marked bit says when it is shown.
void lavis_leave_shown_layer(Zor_object* object, Zor_viewport_window* viewport, void** data);
void lavis_enter_shown_layer(Zor_object* object, Zor_viewport_window* viewport, void** data);

// The strategy for windows of a viewport type: the newest registration
// wins; none for a type nobody registered.
void lavis_register_strategy(lavis_generic_strat_class* strategy, zor_node_rec* vptype);
lavis_generic_strat_class* lavis_find_strategy(const Zor_viewport_window* viewport);

// The code of the event dispatched last (0 "unknown" before the first).
enum lavis_strat_event_code : int {
    lavis_ev_unknown = 0,
    lavis_ev_init_gx = 1,
    lavis_ev_update_display = 2,
    lavis_ev_init_obj = 3,
    lavis_ev_redraw = 4,
    lavis_ev_create = 5,
    lavis_ev_remove = 6,
    lavis_ev_restore = 7,
    lavis_ev_state_change = 8,
    lavis_ev_unevaluate = 9,
    lavis_ev_reevaluate = 10,
    lavis_ev_property_pre = 11,
    lavis_ev_property_post = 12,
    lavis_ev_layer_change = 13,
    lavis_ev_assign_viewport = 14,
    lavis_ev_remove_viewport = 15,
    lavis_ev_pick = 16,
    lavis_ev_pick_in_rectangle = 17,
    lavis_ev_init_group_of_objects = 18,
    lavis_ev_finished_group_of_objects = 19,
};
extern int lavis_strat_event;
// Its name ("unknown" for a code out of range).
const char* lavis_strat_event_name(int code);

// Set from the beginning of a group of changes to its end.
extern zor_boolean lavis_group_in_progress;

// What is being picked: the type node, and whether the structure view has
// still to look up the element under the position.
extern zor_node_rec* lavis_pick_node;
extern zor_boolean lavis_pick_pending;
void lavis_pick_begin(zor_node_rec* node, zor_node_list_rec* types);
// The candidates of the current pick in a structure window (emptied by
// each pick's beginning).
Zor_group_rec& lavis_pick_group();

// Suspends the redraws of structure windows; a REDRAW event allows them
// again.
void lavis_suppress_redraws();
void lavis_allow_redraws();
zor_boolean lavis_redraws_suppressed();
