#pragma once

// What the construction actions of the module share: the record of an
// object parameter read through its object class, the result's record taken
// with a key and closed when EXECUTE ends (without a journal line), the
// drawable check of the repair mode, and the messages of the module.

#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_application.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

// The record of an object of the class; none for another kind of object.
template <class Object>
typename Object::record_type* d2con_value_of(Zor_object* object)
{
    auto* typed = dynamic_cast<Object*>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

// The record of the object of a parameter node; none when the parameter is
// empty or holds an object of another kind.
template <class Object>
typename Object::record_type* d2con_par_value(const Zor_action* action, zor_node_rec* par_node)
{
    return d2con_value_of<Object>(action->select_obj_par(par_node));
}

// The result's record under a key for the lifetime of the guard.
template <class Object>
class D2con_result {
public:
    explicit D2con_result(Zor_action* action) : object_(dynamic_cast<Object*>(action->select_result()))
    {
        if (object_ != nullptr)
            record_ = object_->access(key_);
    }
    ~D2con_result()
    {
        if (object_ != nullptr)
            object_->update(key_, false);
    }
    D2con_result(const D2con_result&) = delete;
    D2con_result& operator=(const D2con_result&) = delete;

    typename Object::record_type* get() const { return record_; }
    typename Object::record_type* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }

private:
    Object* object_;
    Zor_key key_;
    typename Object::record_type* record_ = nullptr;
};

// A parameter of the wrong object type: message 40, and the action fails.
void d2con_report_wrong_type(zor_boolean& ok);
// The drawable check of the repair mode on each record given (none counts
// as refused); ok stays false once false.
void d2con_check_drawables(zor_boolean& ok, std::initializer_list<std::pair<g2d_drawable*, Zor_object*>> inputs);
void d2con_report(int number, const char* text, zor_boolean& ok);
