#pragma once

// The structure features: the operations that keep a structure window's
// tree in step with the model (create, move, expand, collapse and dissolve
// elements) and the handler that turns an object event of the display
// strategy into them. An element of an object is a node of the window's
// tree whose content refers to the object.
//
// An object is showable in a window (deleted ones allowed or not) when it
// is not deleted (unless allowed), its type is visible in the viewport and
// it is visible there.

#include "dbm/dbm_defs.h"

class Lavis_structure;
class Zor_viewport_window;
class xb_list_class;
class xb_node_class;
struct zor_pick_coord;

class Lavis_struct_feat {
public:
    virtual ~Lavis_struct_feat() = default;

    // The event the strategy is dispatching, made into tree changes.
    virtual void handle_state_change(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                     Zor_viewport_window* window, void** data);
    virtual zor_boolean unused() { return false; }
    // 0 when the object is the one under the current pick, else 1e300.
    virtual double pick_distance(Zor_object* object, const zor_pick_coord& at);
    virtual xb_node_class* create_element(Lavis_structure* window, xb_node_class* parent, Zor_object* object,
                                          xb_node_class* before);
    // Shown children's objects without an element at the top go up to the
    // element's parent; the element goes with its subtree. The new "before".
    virtual xb_node_class* dissolve_element(xb_node_class* element, Lavis_structure* window, xb_node_class* before);
    virtual void update_element_contents(Lavis_structure* window, Zor_object* object);

    xb_node_class* new_element(Lavis_structure* window, Zor_object* object);
    xb_node_class* build_element_tree(Lavis_structure* window, xb_node_class* parent, Zor_object* object,
                                      xb_node_class* before, bool deleted_allowed);
    void expand_one_level(Lavis_structure* window, xb_node_class* element);
    void collapse_element(Lavis_structure* window, xb_node_class* element);
    void insert_object(Lavis_structure* window, Zor_object* object, bool deleted_allowed);
    void insert_objects(Lavis_structure* window, Zor_group_rec* group, bool deleted_allowed);
    void dissolve_elements_of_object(Lavis_structure* window, Zor_object* object);
    xb_node_class* find_insert_position(Lavis_structure* window, xb_node_class* parent, Zor_object* parent_object,
                                        Zor_object* object);
    void ensure_child_element(xb_node_class* parent, Zor_object* object, Lavis_structure* window,
                              xb_node_class* before);
    void ensure_sub_elements(Lavis_structure* window, xb_node_class* element, bool deleted_allowed);
    // Every element's contents made again from the structure information
    // (names, colours, shapes), depth first.
    void refresh_contents(Lavis_structure* window);

    static bool showable(Lavis_structure* window, Zor_object* object, bool deleted_allowed);
    // E takes B's place among P's children (B follows it), or becomes P's
    // last child without B; it leaves wherever it was first.
    static void insert_element(xb_node_class* element, xb_node_class* parent, xb_node_class* before);
    // The last child of P that stands for the object (without one: P's last
    // child).
    static xb_node_class* find_child_of_object(xb_node_class* parent, Zor_object* object);
    // The object the element's content stands for.
    static Zor_object* object_of(const xb_node_class* element);
};

// The module's two process-wide feature objects: the commands' and the
// visualisation method's.
Lavis_struct_feat& lavis_command_features();
Lavis_struct_feat& lavis_method_features();
