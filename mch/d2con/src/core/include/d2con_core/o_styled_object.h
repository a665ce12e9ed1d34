#pragma once

// The objects whose record has a geometry part: the properties "z" (the z
// level, an object) and "spec" (the line style, a value) are kept in the
// record; every property is accepted. A new object has no z level until
// its default properties give it the model's zero length.

#include "d2con_core/o_object.h"
#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_globals.h"

#include "d23bs_values/v_styletype_rec.h"

template <class Record, zor_node_rec* ClassNode, zor_node_rec* ObjvalNode, zor_node_rec* ZNode,
          zor_node_rec* SpecNode>
class D2con_styled_object : public D2con_record_object<Record, ClassNode, ObjvalNode> {
    using Base = D2con_record_object<Record, ClassNode, ObjvalNode>;

public:
    D2con_styled_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                        zor_node_rec* type)
        : Base(basket, creator, unique_nr, id, type)
    {
        this->set_flag(flag_write_value, true);
    }

    void STATE_CHANGE(int signal) override
    {
        if (!d2con_known_state_change(signal))
            return;
        if (signal == name_change_post_signal)
            d2con_names_follow(this);
        if (signal == default_props_signal && this->record()->z_object == nullptr)
            this->set_object_property(d2con_get_zero_length(), ZNode);
    }
    // The z level and the style live in the record, and the classes answer
    // for their other properties: a property list read from a file is only
    // a copy, and goes once read.
    zor_boolean holds_property_objects() const override { return true; }
    void CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) override { ok = true; }
    void CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) override { ok = true; }
    void CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) override { ok = true; }

    void SET_PROPERTY(zor_node_rec* node, Zor_object* content) override
    {
        if (node == ZNode)
            this->record()->z_object = content;
    }
    void SET_PROPERTY(zor_node_rec* node, Zor_value* content) override
    {
        if (node != SpecNode)
            return;
        if (auto* style = dynamic_cast<D23bs_styletype_rec*>(content))
            this->record()->style.COPY(style, 0);
    }
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_object*& content) override
    {
        if (node != ZNode)
            return false;
        content = this->record()->z_object;
        return true;
    }
    zor_boolean GET_PROPERTY(zor_node_rec* node, Zor_value* content) override
    {
        if (node != SpecNode)
            return false;
        auto* style = dynamic_cast<D23bs_styletype_rec*>(content);
        if (style == nullptr)
            return false;
        style->COPY(&this->record()->style, 0);
        return true;
    }
    using Base::SET_PROPERTY;
    using Base::GET_PROPERTY;
};
