#pragma once

// Objects of the node "user" and of every user-defined object type: an
// object that owns a content, a basket of its own (Basic_user_rec). Models,
// layers (a content with the layer flag, `pick_through`) and instances of
// user-defined object types are user objects. The properties of the object
// are the parameters of its content's node entries.

#include "basic_core/basic_classes_base.h"
#include "basic_core/s_objval_access.h"
#include "basic_core/v_user_rec.h"

#include <string>
#include <vector>

class Basic_user : public Basic_object {
public:
    // `type` is the node of a user-defined object type, or none for "user".
    Basic_user(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_user() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_object* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, Zor_value* content, const Dbm_reason* reason, zor_boolean& ok) override;
    void CHECK_PROPERTY(zor_node_rec* node, zor_node_rec* field, const Dbm_reason* reason, zor_boolean& ok) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override;
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    // "user_in_rectangle": handled; a layer clears the flag, so that it is
    // left out of its owner's rectangle test.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Basic_user_rec* content() const { return static_cast<Basic_user_rec*>(value_); }
    Basic_user_rec* get_content(objval_access_rec& access);
    void update_content(objval_access_rec& access, zor_boolean protocol);

    // The parameter that holds a property, none when the content has none.
    Zor_par* find_property(const zor_node_rec* node) const;
    // Gives the object another main type: the entry of the old type goes,
    // its parameters' contents move position by position to the new type's
    // where the kinds agree.
    void change_type(zor_node_rec* type);
    // Whether the active basket is this content or the content of a user
    // object inside it.
    zor_boolean holds_active_model() const;

    // The views that the viewports show follow the layer: its flags there
    // (hidden ones start hidden in views made later), its leaving with its
    // sublayers, and its coming in with them, at their default flags or
    // shown.
    void set_display_flags(zor_boolean selectable, zor_boolean visible);
    void remove_from_views();
    void add_to_views();
    void add_to_views_shown();
};

// The layer and every user object of its content leave the layer lists of
// all views of its model, whether shown or not (a deleted layer).
void basic_layer_remove_from_views(Zor_object* layer);
// The views a model file brought into the layer (an added model): those
// it had on screen (`file_views`) go unnamed; each other named one is named
// after itself and the layer ("name_layer"); unnamed ones and the
// function-key views "view_f5" to "view_f9" go.
void basic_layer_adopt_read_views(Zor_object* layer, const std::vector<Zor_object*>& file_views);
// The layers inside the layer (an added model's content) take over the
// flags the file's views gave them: the views shown in viewports of the
// layer's model, in viewport order, are paired with the file's views that
// were on screen when it was saved, in the file's order; a layer listed by
// the paired file view gets its flags from it. A layer no file view lists
// joins the shown views at its default flags.
void basic_copy_layer_flags_to_views(Zor_object* layer, const std::vector<Zor_object*>& file_views);
// The layer and its sublayers join the named views of its model that no
// viewport shows (the shown ones follow through Basic_user::add_to_views),
// each missing one after its parent at its default flags: a saved view
// shown later shows an added model's layers too.
void basic_layer_join_named_views(Zor_object* layer);

// False for an object without content or in the global basket; otherwise
// whether the outermost content below the global basket that holds the
// object is a user definition's content.
zor_boolean basic_user_top_content_flag(Zor_object* object);
// The pending transfers of the user-defined actions (their saved values and
// marker) are released when an edit ends (post_edit_signal; the object
// system's evaluation hook then hears "post_edit" for the object), and when
// a user object is created, closed or read from a file outside an
// instance's property evaluation and an action's execution. Other signals
// change nothing.
void basic_post_edit_notify(int signal, Zor_object* object);

// A node for messages: the prefix, "node_name:" and the name ("NULL",
// "NONAME"), then for an existing node its address and the two halves of
// its number.
std::string basic_node_description(const char* prefix, const zor_node_rec* node);
