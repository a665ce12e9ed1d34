#pragma once

// The shape every object class of the module shares.
//
// An object owns exactly one value record of a fixed class, made with the
// object and destroyed with it; GET_OBJVAL answers it for the object's one
// object value ("geo" or "val") and nothing for any other node. Every change
// of the record is bracketed by the keyed pair: the access fills the key
// with the object value's node and hands out the live record; the update
// checks the key ("You're updating this objval with the wrong key !" for a
// key of another object value, or one that no access filled), writes the
// edit to the journal when asked and the object is past its first
// evaluation, and empties the key, so that one access serves one update.
// An execution writing its result (never an edit) opens and closes the
// record without a key, the same way but for the key's own checks.
//
// State-change signals 0 to 15 are the object system's; a higher one is
// reported ("Unrecognised STATE CHANGE signal sent", message 27) and
// changes nothing.

#include "d2con_core/d2con_classes_base.h"

#include "dbm/zor_value.h"

#include <cstdint>
#include <typeinfo>

class g2d_drawable;

// The last state-change signal the object system sends.
inline constexpr int d2con_max_state_change_signal = 15;

// The common checks of an update: false (and the severe error) for a key
// that was not opened on `objval_node`; otherwise the journal's edit when
// `record_edit` is set and the object is past its first evaluation, and the
// key emptied.
zor_boolean d2con_update_objval(Zor_object* object, Zor_key& key, const zor_node_rec* objval_node,
                                zor_boolean record_edit);
// False, after the report, for a signal the object system does not send.
zor_boolean d2con_known_state_change(int signal);

// The level events of an object with a z property: "d2" stores the z
// object and "z_prop_node" the property's node into the result word; true
// when the node is one of them.
bool d2con_z_level_event(zor_node_rec* node, void* data, Zor_object* z_object, zor_node_rec* z_node);
// The answers that every drawable kind gives: the 3D viewport and the 2D/3D
// transfer are handled, a duplication asks query 1, the drawable part of
// the record is handed out. True when the event was one of them.
zor_boolean d2con_common_object_event(Zor_object* object, Zor_value* record, zor_node_rec* node, void* data);
// The colour events of a drawable kind: "inrect_color" gives the drawable
// part the request's colour (a D2con_color_event), "color" answers it. True
// when the event was one of them.
bool d2con_colour_event(g2d_drawable& drawable, zor_node_rec* node, void* data);

// An event's answer written where the event's data points (nothing for
// none); the event is handled.
template <class T>
zor_boolean d2con_answer(void* data, T value)
{
    if (data != nullptr)
        *static_cast<T*>(data) = value;
    return true;
}

// The object as one of the module's object classes. Nearly every input and
// result is an object of exactly that class: its dynamic type is compared
// first, so that an execution does not go through the general cast for each
// of them; an object of a derived class or of another kind takes the general
// cast. The type's address is what is compared (the same class seen from
// another shared object only misses the short way).
template <class Object>
Object* d2con_object_cast(Zor_object* object)
{
    if constexpr (requires { static_cast<Object*>(object); }) {
        if (object != nullptr && zor_dynamic_type_key(*object) == reinterpret_cast<uintptr_t>(&typeid(Object)))
            return static_cast<Object*>(object);
    }
    return zor_cast<Object>(object);
}

// The record of an object of the class; none for another kind of object.
template <class Object>
typename Object::record_type* d2con_record_of(Zor_object* object)
{
    Object* typed = d2con_object_cast<Object>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

template <class Record, zor_node_rec* ClassNode, zor_node_rec* ObjvalNode>
class D2con_record_object : public D2con_object {
public:
    using record_type = Record;

    D2con_record_object(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                        zor_node_rec* type)
        : D2con_object(basket, ClassNode, creator, unique_nr, id, type)
    {
        value_ = new Record;
    }
    ~D2con_record_object() override
    {
        delete value_;
        value_ = nullptr;
    }

    // A record that keeps curves built from it drops them on the access
    // and again on the update: whatever was written in between, and
    // whatever was read while the record was half written, is not kept.
    Record* access(Zor_key& key)
    {
        key.old_value = nullptr;
        key.node = ObjvalNode;
        drop_kept_curves();
        return record();
    }
    void update(Zor_key& key, zor_boolean record_edit)
    {
        drop_kept_curves();
        // An update of the right key that is not an edit only closes it.
        if (!record_edit && key.node == ObjvalNode) {
            key.node = nullptr;
            key.par = nullptr;
            return;
        }
        d2con_update_objval(this, key, ObjvalNode, record_edit);
    }

    // An access and the update that is no edit, with no key between them:
    // what the key would carry is known here, and such an update writes no
    // journal line. For an execution's write of its result.
    Record* open_unrecorded()
    {
        drop_kept_curves();
        return record();
    }
    void close_unrecorded() { drop_kept_curves(); }

    // The record without an access (for reading).
    Record* record() const { return static_cast<Record*>(value_); }
    static zor_node_rec* objval_node() { return ObjvalNode; }

private:
    void drop_kept_curves()
    {
        if constexpr (requires(Record& r) { r.area_curves.drop(); })
            if (Record* r = record(); r != nullptr)
                r->area_curves.drop();
    }
};

// A new record of the object's kind with its default contents (point, line,
// world and the other geometric kinds); the caller owns it. Another type is
// the severe error "illegal case in function d2con_set_value (<type>)".
Zor_value* d2con_set_value(Zor_object* object);
