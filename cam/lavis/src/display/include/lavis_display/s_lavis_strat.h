#pragma once

// The strategy registered for structure windows: how structure windows
// take part in the object events that the dispatching strategy hands them.
// An object assigned to a structure window whose saved tree still waits to
// be restored draws with the restore reason (the structure method ignores
// it); removing a layer-like object erases it; a pick returns the object
// of the element under the position (the nearest when between elements)
// whatever type was asked for, a rectangle the objects of the elements
// wholly inside it; after a group of object events each structure window
// is redrawn once. Everything else is the dispatching strategy's.

#include "lavis_display/s_generic_strat.h"

class lavis_strat_class : public lavis_generic_strat_class {
public:
    lavis_strat_class() = default;
    ~lavis_strat_class() override = default;

    void INIT_GX() override;
    void ASSIGN_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data) override;
    // The objects of a new structure window go into its tree as one group:
    // the window is drawn once, after the last.
    void ASSIGN_VIEWPORT_TO_ALL(const std::vector<Zor_object*>& objects, Zor_viewport_window* viewport,
                                void** data) override;
    void REMOVE_VIEWPORT(Zor_object* object, Zor_viewport_window* viewport, void** data) override;
    int PICK(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& at, Zor_group_rec* result,
             Basic_user* user, void** data) override;
    int PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec* types, const zor_pick_coord& first,
                          const zor_pick_coord& second, Zor_group_rec* result, Basic_user* user,
                          void** data) override;
    void INIT_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport) override;
    void FINISHED_GROUP_OF_OBJECTS_IN_VIEWPORT(Zor_viewport_window* viewport) override;
    void unevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport) override;
    void reevaluate_in_viewport(Zor_object* object, void** data, Zor_viewport_window* viewport) override;
    void update_display_in_viewport(void** data, Zor_viewport_window* viewport) override;
    zor_boolean visible_in_viewport(Zor_object* object, Zor_viewport_window* viewport) override;
};

// Whether an object is visible in a structure window: not deleted, its
// type visible there, and for a layer-like object an entry of the window's
// view that shows it (a layer the view does not list yet counts as shown,
// as the view lists new layers shown); any other object where its owner is
// present.
zor_boolean lavis_visible_in_structure(Zor_object* object, Zor_viewport_window* window);

// The reason a drawing request carries while the window's saved tree waits
// to be restored.
extern const Dbm_reason lavis_restore_reason;

// Installs the dispatching strategy unless one is active, and registers a
// structure-window strategy for the viewport type "structure".
void lavis_install_strategies();
