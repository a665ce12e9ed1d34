#pragma once

// The shape that the curve objects with a z level and a style share: every
// property is accepted; "z" is the record's z object and "spec" a copy of
// its style; an object without z takes the model's zero length with its
// default properties.

#include "d2con_core/o_object.h"
#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_menus.h"

#include "basic_schema/basic_nodes_enums.h"

#include "d23bs_values/v_styletype_rec.h"

template <class Record, zor_node_rec* ClassNode, zor_node_rec* ObjvalNode, zor_node_rec* ZNode, zor_node_rec* SpecNode>
class D2con_curve_object : public D2con_record_object<Record, ClassNode, ObjvalNode> {
public:
    using D2con_record_object<Record, ClassNode, ObjvalNode>::D2con_record_object;
    using D2con_record_object<Record, ClassNode, ObjvalNode>::record;

    void STATE_CHANGE(int signal) override
    {
        if (!d2con_known_state_change(signal))
            return;
        state_change(signal);
        if (signal == name_change_post_signal)
            d2con_names_follow(this);
        if (signal == default_props_signal && record()->z_object == nullptr)
            this->set_object_property(d2con_get_zero_length(), ZNode);
    }
    void CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) override { ok = true; }
    void CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) override { ok = true; }
    void CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) override { ok = true; }
    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override
    {
        if (node == ZNode)
            record()->z_object = content;
    }
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override
    {
        if (node != SpecNode)
            return;
        if (auto* style = dynamic_cast<D23bs_styletype_rec*>(content))
            record()->style.COPY(style, 0);
    }
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override
    {
        if (node != ZNode)
            return false;
        content = record()->z_object;
        return true;
    }
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override
    {
        auto* style = node == SpecNode ? dynamic_cast<D23bs_styletype_rec*>(content) : nullptr;
        if (style == nullptr)
            return false;
        style->COPY(&record()->style, 0);
        return true;
    }
    // The answers to the events about "z" and "spec" (and the others that
    // every drawable kind gives); false when the event is none of them.
    zor_boolean z_and_style_event(zor_node_rec* node, void* data, zor_node_rec* own_enum)
    {
        if (node == &n_basic_basic_multi_purpos_no_uneval) {
            auto* property = static_cast<zor_node_rec*>(data);
            return property == ZNode || property == SpecNode || (own_enum != nullptr && property == own_enum);
        }
        if (node == &n_d2con_d2) {
            if (data != nullptr)
                *static_cast<Zor_object**>(data) = record()->z_object;
            return true;
        }
        if (node == &n_d2con_d2_multi_purpose_z_prop_node) {
            if (data != nullptr)
                *static_cast<zor_node_rec**>(data) = ZNode;
            return true;
        }
        return d2con_common_object_event(this, record(), node, data);
    }
    bool z_is_set() const { return record()->z_object != nullptr; }

protected:
    // The class's own reactions to a known signal.
    virtual void state_change(int) {}
};
