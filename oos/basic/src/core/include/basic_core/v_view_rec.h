#pragma once

// The record of a view object: which model is shown and how: the viewport
// type, the view geometry (a direction and three corners in world
// coordinates), the additional data of the viewport type, which layers of
// the model are visible and selectable, and which object types are drawn
// with which vis method. A viewport window shows one view at a time; while
// it does, the record names that window.
//
// Invariants:
// - The record owns its layer ring, its type list and its additional data;
//   it only refers to the model, the layers, the nodes, the window and the
//   view object.
// - The layer ring is circular (the last entry's next is the head, an empty
//   ring a null head); the head is the entry built first, normally the
//   model's own; it holds at most one entry per user object, and every
//   search stops at the first match.
// - The additional data, when there is any, is a value of the viewport
//   type's additional-data class.

#include "basic_records/s_vis_spec.h"
#include "basic_records/v_pattern.h"
#include "basic_values/v_basic_value.h"

#include <vector>

class Zor_viewport_window;

struct layer_view_entry {
    Zor_object* layer = nullptr;
    uint8_t selectable = 1;
    uint8_t visible = 1;
    layer_view_entry* next = nullptr;
};

class Basic_view_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_view_rec);
    // A copy that does not build the active model's layer ring first only
    // to replace it.
    Basic_view_rec(const Basic_view_rec& other);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    // The view dialog, which the display side builds.
    void FORM(void* form) override;

    // The record of a new view object: a missing model is the active one, a
    // missing type the default viewport type; the standard geometry.
    void init(Zor_object* shown_model, zor_node_rec* type, Zor_object* view_object);

    Zor_object* model = nullptr;
    layer_view_entry* layer_spec = nullptr;
    obj_view_entry* vis_meth_spec = nullptr;
    zor_node_rec* vp_type = nullptr;
    double dir[3] = {};
    double left_bottom[3] = {};
    double right_bottom[3] = {};
    double left_top[3] = {};
    Zor_viewport_window* window = nullptr;
    Zor_value* add_data = nullptr;
    Zor_object* view = nullptr;

private:
    void set_type_defaults();
};

// The default viewport type: the system's, else the last viewport type of
// the application that is not implicit and can make its windows; failing
// that the last that is not implicit, the last that can make windows, the
// last of all.
zor_node_rec* basic_default_view_vptype();
// Whether the viewport type's spec holds a window factory.
bool basic_viewport_type_makes_windows(const zor_node_rec* type);

// ---- the layer ring --------------------------------------------------------------------------
// The layers inside a user object, in the order of the framework's
// traversal (a layer before its sub-layers).
std::vector<Zor_object*> basic_layers_inside(Zor_object* user);
// The user object first, then every layer inside it in the order of the
// framework's traversal (a layer before its sub-layers); none for none.
layer_view_entry* basic_layer_ring_build(Zor_object* user);
// The same with every entry shown.
layer_view_entry* basic_layer_ring_build_shown(Zor_object* user);
layer_view_entry* basic_layer_ring_copy(const layer_view_entry* head);
void basic_layer_ring_free(layer_view_entry** head);
layer_view_entry* basic_layer_ring_find(layer_view_entry* head, const Zor_object* user);
// The ring of the model's current layers, each keeping the flags it had.
void basic_layer_ring_refresh(layer_view_entry** head, Zor_object* model);
// A new last entry (before the head); the entry.
layer_view_entry* basic_layer_ring_append(layer_view_entry** head, Zor_object* user, uint8_t selectable,
                                          uint8_t visible);
// After the entry of the user object's parent (or at the end).
void basic_layer_ring_insert(layer_view_entry** head, Zor_object* user, uint8_t selectable, uint8_t visible);
// Only for a layer; its successor becomes the head when it was the head.
void basic_layer_ring_remove(layer_view_entry** head, Zor_object* user);
void basic_layer_ring_remove_with_sublayers(layer_view_entry** head, Zor_object* layer);
// Calls the function for every entry from the head.
template <class F>
void basic_layer_ring_each(layer_view_entry* head, F&& f)
{
    if (head == nullptr)
        return;
    layer_view_entry* e = head;
    do {
        layer_view_entry* next = e->next;
        f(e);
        e = next;
    } while (e != head && e != nullptr);
}

// The script attributes of view records.
void basic_register_view_rec_scripting(Kex_object_type* type);
// The script functions of "view_rec_standard_functions".
void basic_register_view_rec_functions();
// The pools, script type, attributes and functions of view records (the
// module's registration calls it).
void basic_register_view_records();
