#pragma once

// The shape every annotation object class of the module shares.
//
// An object owns exactly one value record of a fixed class, made with the
// object and destroyed with it; GET_OBJVAL answers it for the object's one
// object value and nothing for any other node (compared by number; the
// generated glue writes it for every class). A
// change of the record is bracketed by the keyed pair: the access fills the
// key's node with the object value's node and clears its old value (its
// parameter stays as it was) and hands out the live record; the update
// checks that the key was filled for this object value ("You're updating
// this objval with the wrong key !" otherwise) and, when asked and the
// object is past its first evaluation, writes the edit to the journal. The
// key is left as it is.
//
// State-change signals 0 to 15 are the object system's; a higher one is
// reported ("Unrecognised STATE CHANGE signal sent", message 27) and
// changes nothing.

#include "v2uru_core/v2uru_classes_base.h"

#include "dbm/zor_value.h"

#include <cstdint>

// The last state-change signal the object system sends.
inline constexpr int v2uru_max_state_change_signal = 15;

// The common checks of an update: false (and the severe error) for a key
// that was not opened on `objval_node`; otherwise the journal's edit when
// `record_edit` is set and the object is past its first evaluation.
zor_boolean v2uru_update_objval(Zor_object* object, Zor_key& key, const zor_node_rec* objval_node,
                                zor_boolean record_edit);
// False, after the report, for a signal the object system does not send.
zor_boolean v2uru_known_state_change(int signal);

template <class Record, zor_node_rec* ClassNode, zor_node_rec* ObjvalNode>
class V2uru_record_object : public V2uru_object {
public:
    using record_type = Record;

    // A record that cannot be made leaves no object: the object part is
    // destroyed again and the failure passes on.
    V2uru_record_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                        zor_node_rec* type)
        : V2uru_object(basket, ClassNode, creator, unique_nr, id, type)
    {
        value_ = new Record;
    }
    ~V2uru_record_object() override
    {
        delete value_;
        value_ = nullptr;
    }

    Record* access(Zor_key& key)
    {
        key.old_value = nullptr;
        key.node = ObjvalNode;
        return record();
    }
    void update(Zor_key& key, zor_boolean record_edit) { v2uru_update_objval(this, key, ObjvalNode, record_edit); }

    // The record without an access (for reading).
    Record* record() const { return static_cast<Record*>(value_); }
    static zor_node_rec* objval_node() { return ObjvalNode; }
};
