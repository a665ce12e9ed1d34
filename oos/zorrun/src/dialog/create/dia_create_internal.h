#pragma once

// Shared by the create dialogs: the frame every parameter dialog runs in
// and the cursor record pushed while it waits.

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "pcl/pcl_hooks.h"

namespace dia_create_detail {

inline int mode_of(zor_boolean action_mode) { return action_mode ? dia_action_mode : dia_object_mode; }

inline bool is(Zor_event* event, const char* name)
{
    return event != nullptr && event->get_node() != nullptr && event->get_node() == dia_event_node(name);
}

inline void pre_or_post(bool pre, zor_boolean action_mode, Zor_par* par, Zor_action* action, Zor_object* object)
{
    if (action_mode)
        pre ? par->PRE_ACTION(action, &dbm_pre_or_post_for_dialog) : par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    else
        pre ? par->PRE_ACTION(object, &dbm_pre_or_post_for_dialog) : par->POST_ACTION(object, &dbm_pre_or_post_for_dialog);
}

// The common frame: state fields for the parameter, PRE_ACTION and
// POST_ACTION around the dialog, the state and mask given back at the end.
class Par_frame {
public:
    Par_frame(zor_boolean action_mode, Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* object)
        : action_mode_(action_mode), par_(par), node_(node), action_(action), object_(object)
    {
        dia_state_rec& st = dia_state();
        st.par_kind = action_mode ? dia_par_kind_action : dia_par_kind_property;
        st.par_node = node;
        st.current_par = par;
        if (dbm_node_has_attribute(node, att_par_pre_action))
            pre_or_post(true, action_mode, par, action, object);
    }
    ~Par_frame()
    {
        if (dbm_node_has_attribute(node_, att_par_post_action))
            pre_or_post(false, action_mode_, par_, action_, object_);
    }
    Par_frame(const Par_frame&) = delete;
    Par_frame& operator=(const Par_frame&) = delete;

private:
    Dia_state_guard guard_;
    zor_boolean action_mode_;
    Zor_par* par_;
    zor_node_rec* node_;
    Zor_action* action_;
    Zor_object* object_;
};

// A cursor control record for the parameter while the dialog waits.
class Par_cursor {
public:
    Par_cursor(bool on, zor_boolean action_mode, Zor_action* action, Zor_object* object, Zor_par* par)
        : on_(on), action_mode_(action_mode), action_(action), object_(object), par_(par)
    {
        if (on_)
            dia_set_par_cursor(action_mode_, action_, object_, par_, true, const_cast<Dbm_reason*>(&dbm_no_reason));
    }
    ~Par_cursor() { pop(); }
    void pop()
    {
        if (on_)
            dia_set_par_cursor(action_mode_, action_, object_, par_, false, const_cast<Dbm_reason*>(&dbm_no_reason));
        on_ = false;
    }
    Par_cursor(const Par_cursor&) = delete;
    Par_cursor& operator=(const Par_cursor&) = delete;

private:
    bool on_;
    zor_boolean action_mode_;
    Zor_action* action_;
    Zor_object* object_;
    Zor_par* par_;
};

// The node of a pending prop_or_par_event when it is (with `property`) or
// is not a property of the type or its superclasses; none otherwise.
inline zor_node_rec* pending_selection(zor_node_rec* type, bool property)
{
    zor_node_rec* node = dia_pending_event_node("prop_or_par_event");
    if (node == nullptr)
        return nullptr;
    const bool is_property = type != nullptr && dia_is_property_of_type(node, type);
    return is_property == property ? node : nullptr;
}

// The user-defined action whose dummy is being created (none for another
// action), given back at the end.
class Uda_dummy_scope {
public:
    explicit Uda_dummy_scope(Zor_action* action)
        : saved_(pcl_basic().set_running_uda(action != nullptr && cdl_node_is_uda_node(action->get_node()) ? action
                                                                                                           : nullptr))
    {
    }
    ~Uda_dummy_scope() { pcl_basic().set_running_uda(saved_); }
    Uda_dummy_scope(const Uda_dummy_scope&) = delete;
    Uda_dummy_scope& operator=(const Uda_dummy_scope&) = delete;

private:
    Zor_action* saved_;
};

// Objects of the type, or of one of its sub-object types, can be picked.
bool selectable_type(const zor_node_rec* type);

// The first parameter of a class level in the object's property list: the
// one whose node is (or, once an alternative was resolved, lies inside)
// the level's first property node; none when the list lacks it.
Zor_par* property_level_start(Zor_object* object, zor_node_rec* first_property);
// A level asked on a sequence of its own may have exchanged its first
// parameter (an alternative resolved to a branch): the object's list,
// whose head or earlier level still names the old one, is linked to the
// new one. The old parameter is gone and only compared.
void relink_property_level(Zor_object* object, const Zor_par* old_first, Zor_par* new_first);

} // namespace dia_create_detail
