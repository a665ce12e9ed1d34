#pragma once

// What every value action of the module shares: the record of an object
// parameter read through the object's value, and the result's record that
// EXECUTE writes (a failed action leaves it as it found it).

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

// The value record of an object: its first object value.
template <class Record>
Record* d23bs_value_of(Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    zor_node_rec* objval = cdl_get_objvals_of_object(object->get_main_type());
    return objval != nullptr ? dynamic_cast<Record*>(object->GET_OBJVAL(objval)) : nullptr;
}

// The record of the object of a parameter node; none when the parameter is
// empty or holds an object of another kind.
template <class Record>
Record* d23bs_par_value(const Zor_action* action, zor_node_rec* par_node)
{
    return d23bs_value_of<Record>(action->select_obj_par(par_node));
}

// The result's record, changed in place by the action that makes it. The
// action is being evaluated, so nothing downstream is to be marked stale
// and no journal line is written: the record is written directly.
template <class Record>
class D23bs_result {
public:
    explicit D23bs_result(Zor_action* action)
        : object_(action->select_result()), record_(d23bs_value_of<Record>(object_))
    {
    }
    Record* get() const { return record_; }
    Record* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }
    Zor_object* object() const { return object_; }

private:
    Zor_object* object_;
    Record* record_;
};

// The module's application object, for its messages.
Zor_application* d23bs_application();
