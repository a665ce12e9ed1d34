#pragma once

// What every value action of the module shares: the record of an object
// parameter read through its object class, and the result's record taken
// with a key and given back when EXECUTE ends (the update writes no journal
// line; a failed action leaves the record as it found it).

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_application.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

// The record of an object of the class; none for another kind of object.
template <class Object>
typename Object::record_type* d23bs_value_of(Zor_object* object)
{
    auto* typed = dynamic_cast<Object*>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

// The record of the object of a parameter node; none when the parameter is
// empty or holds an object of another kind.
template <class Object>
typename Object::record_type* d23bs_par_value(const Zor_action* action, zor_node_rec* par_node)
{
    return d23bs_value_of<Object>(action->select_obj_par(par_node));
}

// The result's record under a key for the lifetime of the guard.
template <class Object>
class D23bs_result {
public:
    explicit D23bs_result(Zor_action* action) : object_(dynamic_cast<Object*>(action->select_result()))
    {
        if (object_ != nullptr)
            record_ = object_->access_val(key_);
    }
    ~D23bs_result()
    {
        if (object_ != nullptr)
            object_->update_val(key_, false);
    }
    D23bs_result(const D23bs_result&) = delete;
    D23bs_result& operator=(const D23bs_result&) = delete;

    typename Object::record_type* get() const { return record_; }
    typename Object::record_type* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    Object* object_;
    Zor_key key_;
    typename Object::record_type* record_ = nullptr;
};
