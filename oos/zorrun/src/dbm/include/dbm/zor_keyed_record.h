#pragma once

// The value record of a module's object class, read and written the way
// the actions of every module do it. An object class that owns one record
// names its type `record_type` and hands it out by `record()` for reading;
// writing goes through its keyed access and update pair (named after its
// object value: access_val and update_val, access_geo and update_geo ...).

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

#include <type_traits>

// The record of an object of the class; none for another kind of object.
template <class Object>
typename Object::record_type* zor_record_of(Zor_object* object)
{
    auto* typed = zor_cast<Object>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

// The record of the object of a parameter node; none when the parameter is
// empty or holds an object of another kind.
template <class Object>
typename Object::record_type* zor_par_record(const Zor_action* action, zor_node_rec* par_node)
{
    return zor_record_of<Object>(action->select_obj_par(par_node));
}

// The record of an action's result under a key for the lifetime of the
// guard: opened by `Access`, closed by `Update` without a journal line (a
// computation that fails leaves the record as it found it).
template <class Object, auto Access, auto Update>
class Zor_keyed_result {
public:
    // What the access gives (generated objects name no record type).
    using record_type = std::remove_pointer_t<std::invoke_result_t<decltype(Access), Object*, Zor_key&>>;

    explicit Zor_keyed_result(Zor_action* action) : Zor_keyed_result(zor_cast<Object>(action->select_result())) {}
    // The result already cast (none: no record).
    explicit Zor_keyed_result(Object* object) : object_(object)
    {
        if (object_ != nullptr)
            record_ = (object_->*Access)(key_);
    }
    ~Zor_keyed_result()
    {
        if (object_ != nullptr)
            (object_->*Update)(key_, false);
    }
    Zor_keyed_result(const Zor_keyed_result&) = delete;
    Zor_keyed_result& operator=(const Zor_keyed_result&) = delete;

    record_type* get() const { return record_; }
    record_type* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    Object* object_;
    Zor_key key_;
    record_type* record_ = nullptr;
};
