#pragma once

// Objects of the node "view": what one viewport shows and how (their value,
// a Basic_view_rec that the object owns). A change of the record made
// through get_info and update_info reaches the object value "info", which
// has the viewport brought in line; a view draws nothing itself.

#include "basic_core/basic_classes_base.h"
#include "basic_core/basic_values.h"
#include "basic_core/s_objval_access.h"

class Basic_view : public Basic_object {
public:
    Basic_view(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_view() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;

    Basic_view_rec* record() const { return static_cast<Basic_view_rec*>(value_); }
    // The live record, with a copy of it as it was in the access record.
    Basic_view_rec* get_info(objval_access_rec& access);
    // Unless the view waits for its first evaluation, the object value
    // "info" learns of the change (signal 0, the copy, the view); the copy
    // is freed in any case.
    void update_info(objval_access_rec& access, zor_boolean protocol);

    // The flags of the view's own model, or of a layer of it: those asked
    // for are set; a missing entry is made (the model's in front, a layer's
    // after its parent's) with the flags not asked for set. Nothing for
    // another model's user object.
    void set_model_flags(Zor_object* user, zor_boolean selectable, zor_boolean visible, zor_boolean set_selectable,
                         zor_boolean set_visible, zor_boolean protocol);
    void set_layer_flags(Zor_object* layer, zor_boolean selectable, zor_boolean visible, zor_boolean set_selectable,
                         zor_boolean set_visible, zor_boolean protocol);
    // Whether a viewport shows the view.
    zor_boolean is_shown() const;

    // The view's list of types and vis methods: every entry of one vis
    // method gets another; a type's own entry goes; a type gets a vis method
    // (nothing when the type has none for the view's viewport type).
    void replace_vis_method(zor_node_rec* old_method, zor_node_rec* new_method);
    void remove_vis_spec(zor_node_rec* type);
    void set_vis_spec(zor_node_rec* type, zor_node_rec* method);
};

// Every view of every loaded model loses its entries of the vis method.
void basic_remove_vis_method_from_views(zor_node_rec* method);
