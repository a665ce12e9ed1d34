#pragma once

// The display strategy of the system: for every model object and every open
// viewport it decides when the object is drawn, erased, highlighted or left
// alone, and turns a pick position or rectangle into objects. It draws
// nothing itself: it keeps each object's graphic-state word in line and
// calls the object's visualisation method for the viewport.
//
// A viewport is usable for drawing when its graphics are initialised and it
// is viewable; loops over the viewports visit the ten entries in ascending
// order and skip empty ones. An object whose first-draw flag is still set is
// drawn the first time only by CREATE; layer objects keep their present
// bits whatever happens to them.

#include "frame/g_strategy.h"

class x_strat_class : public Zor_graphical_strategy {
public:
    x_strat_class() = default;
    ~x_strat_class() override = default;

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
    // Exactly one of type and type list is given; the result group holds the
    // objects nearest to the position (within the pick tolerance of each
    // other).
    int PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* result,
             Basic_user* user, void** data) override;
    int PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& first,
                          const zor_pick_coord& second, Zor_group_rec* result, Basic_user* user,
                          void** data) override;
};

// Candidates whose distances differ by no more than this count as equally
// near; 0 until a module sets it.
extern double basic_pick_tolerance;

// Whether the viewport can be drawn into now.
zor_boolean basic_viewport_usable(Zor_viewport_window* viewport);
