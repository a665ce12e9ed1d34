#pragma once

// The module's two display strategies.
//
// d2con_redraw_strat_class is the process-wide strategy while the module
// is loaded: the structure view's dispatching strategy with its own
// REDRAW. A REDRAW shows no messages (unless the program runs verbose),
// runs the model's repair clean-up before and after drawing (in repair
// mode with the clean-up choice), calls the annotation module's redraw
// hook, and lets every window's registered strategy refresh it; the 2D
// viewports in hidden-line mode that are ready are collected on the way and
// drawn afterwards, together, in drawing order.
//
// d2con_strat_class serves the windows of the type "d2_viewport": how an
// object's graphics follow its life there (assignment to a viewport and
// removal from it, removal, state and layer changes, the refresh of a
// window). Layer objects keep their present bits, and an object whose first
// drawing is pending is drawn only by CREATE. Picks are the basic
// strategy's. The windows draw inside redraws (and a command's first
// drawing of what it made): a change they cannot show as it comes puts
// their picture behind the model, and the display's update (UPDATE_DISPLAY,
// which the dialog asks for whenever it waits for the user) draws them anew.

#include "lavis_display/s_generic_strat.h"

class d2con_redraw_strat_class : public virtual lavis_generic_strat_class {
public:
    d2con_redraw_strat_class() = default;
    void REDRAW(void** data) override;
};

class d2con_strat_class : public virtual lavis_generic_strat_class {
public:
    d2con_strat_class() = default;

    void INIT_GX() override {}
    void ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data) override;
    void ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                void** data) override;
    void REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data) override;
    int PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* result,
             Basic_user* user, void** data) override;
    int PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& first,
                          const zor_pick_coord& second, Zor_group_rec* result, Basic_user* user,
                          void** data) override;
    void INIT_GROUP_OF_OBJECTS() override {}
    void FINISHED_GROUP_OF_OBJECTS() override {}
    // While a group of changes lasts (a walk of the exec cursor), each
    // world is asked once whether it hides what lies in it (a group changes
    // objects and their values, not what the worlds hide), and the places
    // of the objects it erases in the viewport are drawn again together at
    // its end (d2con_hold_repairs). The first end of a group ends the
    // worlds' answers.
    void INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport) override;
    void FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport) override;

    void remove_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport) override;
    void state_change_in_viewport(Zor_object* object, uint32_t new_state, void** data,
                                  Zor_viewport_window* viewport) override;
    void layer_change_in_viewport(Zor_object* object, Zor_object* old_layer, Zor_object* new_layer, void** data,
                                  Zor_viewport_window* viewport) override;
    void refresh_viewport(void** data, Zor_viewport_window* viewport) override;
    // As the generic ones; a change the window leaves to a redraw puts its
    // picture behind the model.
    void create_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport) override;
    void draw_object(Zor_object* object, void** data, Zor_viewport_window* viewport) override;
    // A window whose picture fell behind the model is drawn anew.
    void update_display_in_viewport(void** data, Zor_viewport_window* viewport) override;
};

// The hidden-line viewports of the REDRAW running now (at most the ten
// viewports, each once); emptied at the start of every REDRAW.
struct D2con_hiddenline_viewports {
    Zor_viewport_window* windows[10] = {};
    int count = 0;
};
D2con_hiddenline_viewports& d2con_hiddenline_viewports();

// Installs both strategies once: the redraw strategy as the active one and
// the viewport type's strategy in the structure view's registry.
void d2con_install_strategies();
