/*
 * Puts the display's drawing, picking, grid and clipboard work behind the core's
 * D2con_drawing_interface, so that callers need only the base class. The calls that draw, measure
 * and pick take a D2con_drawing_kind beside the object, and one override serves the different
 * kinds. The class declares no fields of its own: what a call needs comes in through its
 * arguments, including the data cell.
 */
#pragma once

// The display side of the module's drawing methods (installed by
// d2con_connect_install).

#include "d2con_core/s_drawing.h"

class D2con_drawing_side : public D2con_drawing_interface {
public:
    // In a D2con_draw_request erase wins over highlight, so a request with both set is a removal.
    void draw(D2con_drawing_kind kind, Zor_object* object, zor_boolean highlight, zor_boolean erase,
              Zor_viewport_window* viewport, void** data) override;
    void highlight(D2con_drawing_kind kind, Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                   void** data) override;
    // `best` comes by value, so a caller keeping a running minimum has to take it from the result.
    double distance(D2con_drawing_kind kind, Zor_object* object, const zor_pick_coord& at, double best,
                    void** data) override;
    zor_boolean in_rectangle(D2con_drawing_kind kind, Zor_object* object, const zor_pick_coord& first,
                             const zor_pick_coord& second, void** data) override;
    // `second` is a pointer, unlike the two references of in_rectangle, so the type allows a pick
    // without it.
    void pick(D2con_drawing_kind kind, const zor_pick_coord& first, const zor_pick_coord* second,
              Zor_group_rec* result, Zor_object* container, void** data) override;
    // The window has the general type, while d2con_set_grid and its neighbours need a
    // D2con_d2_viewport.
    bool grid_state(Zor_viewport_window* window, D2con_grid_state* state) override;
    bool set_grid(Zor_viewport_window* window, const D2con_grid_state& state) override;
    bool redraw_completely(Zor_viewport_window* window) override;
    D2con_model_clip_outcome model_clip(Basic_view* view, const char* name, Zor_action* action) override;
    uint16_t output_flags(Zor_viewport_window* window) override;
    bool set_output_flags(Zor_viewport_window* window, uint16_t flags) override;
    // Unlike highlight, this gets neither a viewport nor a kind, only the object.
    void highlight_candidate(Zor_object* object, bool on) override;
    // The module's labels of a structure window.
    D2con_struct_info* structure_info(Zor_viewport_window* window) override;
    // A structure window's tree made again from the model.
    void rebuild_structure(Zor_viewport_window* window) override;
    // The clipboard's windows (s_clipboard_side.cpp).
    bool is_structure_view(Zor_viewport_window* window) override;
    Zor_basket_rec* paste_target(const Basic_selection_rec& where, bool debug) override;
    bool hears_clipboard_copy(Zor_viewport_window* window) override;
    void send_request(Zor_viewport_window* window, zor_node_rec* request) override;
};
