#pragma once

// The shape every object class of the module shares: the object owns one
// value record of a fixed class, made with the object and destroyed with
// it, reached through the object value "val" of its type (GET_OBJVAL, which
// the schema generator writes for each class, compares node numbers). The keyed pair
// hands out the live record and closes the access again: the key names the
// "val" node it was opened on, and an update with a key of any other node is
// the severe error "You're updating this objval with the wrong key !".

#include "d23bs_core/d23bs_classes_base.h"

#include "dbm/zor_value.h"

// The common steps of update_val: false (and the severe error) when the key
// was not opened on `val_node`; otherwise the journal's edit of the object
// when `journal` is set and the object is past its first evaluation.
zor_boolean d23bs_update_val(Zor_object* object, const Zor_key& key, const zor_node_rec* val_node,
                             zor_boolean journal);

template <class Record, zor_node_rec* ClassNode, zor_node_rec* ValNode>
class D23bs_record_object : public D23bs_object {
public:
    using record_type = Record;

    D23bs_record_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                        zor_node_rec* type)
        : D23bs_object(basket, ClassNode, creator, unique_nr, id, type)
    {
        value_ = new Record;
    }
    ~D23bs_record_object() override
    {
        delete value_;
        value_ = nullptr;
    }

    Record* access_val(Zor_key& key)
    {
        key.old_value = nullptr;
        key.node = ValNode;
        return record();
    }
    // An execution closes its result's access once an action, without a
    // journal line: with the right key that is all there is to do.
    void update_val(Zor_key& key, zor_boolean journal)
    {
        if (journal || key.node != ValNode)
            d23bs_update_val(this, key, ValNode, journal);
    }

    // The record without an access (for reading).
    Record* record() const { return static_cast<Record*>(value_); }
    static zor_node_rec* val_node() { return ValNode; }
};

// The answers of the objects to the basic module's events "mirror",
// "redefine", "reason_1" and "abs_not_allowed".

// Hands the event on to the object's creating action (its answer is not
// asked); true.
zor_boolean d23bs_forward_to_creator(Zor_object* object, zor_node_rec* event, void* data);
// The object gives up its construction and keeps its value: its creating
// action is freed.
void d23bs_cut_construction(Zor_object* object);
// Only when the object is its creating action's result and that action,
// asked "abs_not_allowed", answers false.
zor_boolean d23bs_may_become_absolute(Zor_object* object);
// The event nodes by number.
zor_boolean d23bs_is_event(const zor_node_rec* node, int32_t number);
