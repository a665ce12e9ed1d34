#pragma once

// Two values that serve one command each and keep nothing through a model
// file: their payload is empty, and an empty payload reads back as an empty
// value.
//
// - V2uru_obj_par_obj_rec (the parameter "created" of adjust_profile): for
//   each dimension the command made, the profile element, its creating
//   action, the parameter of that action the dimension stands for and the
//   dimension, so that no parameter gets a second dimension, and the new
//   value given to the dimension. The record
//   owns its elements (pool "obj_par_el_rec"), not what they refer to. It
//   has no script form.
// - V2uru_nc_rec (the parameter "ncformat" of output_apt): no data; its
//   script form is the empty list.

#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"

#include <memory>
#include <vector>

class obj_par_el_rec {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    obj_par_el_rec(Zor_object* object_, Zor_action* action_, Zor_par* parameter_, Zor_object* created_)
        : object(object_), action(action_), parameter(parameter_), created(created_)
    {
    }
    obj_par_el_rec(const obj_par_el_rec&) = delete;
    obj_par_el_rec& operator=(const obj_par_el_rec&) = delete;
    ~obj_par_el_rec();

    bool same_references(const obj_par_el_rec& other) const
    {
        return object == other.object && action == other.action && parameter == other.parameter &&
               created == other.created;
    }

    std::unique_ptr<obj_par_el_rec> next;
    Zor_object* object;
    Zor_action* action;
    Zor_par* parameter;
    Zor_object* created;
    // The value the user gave the dimension, to be written into the
    // parameter; none until one is given.
    Zor_object* new_value = nullptr;
    // The constructions made only for the dimension (its hidden leg points,
    // projections, centres): they go when it goes.
    std::vector<Zor_object*> helpers;
};

class V2uru_obj_par_obj_rec : public V2uru_value {
public:
    BASIC_VALUE_CLASS(V2uru_obj_par_obj_rec);
    static constexpr const char* class_name = "V2uru_obj_par_obj_rec";
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    // Appends an element; none (and the severe error "Storing a null object
    // in a group is not allowed!") for a null object, parameter or created
    // object, and none with check when an element holds the four already.
    obj_par_el_rec* add(Zor_object* object, Zor_action* action, Zor_par* parameter, Zor_object* created, bool check);
    bool contains(Zor_object* object, Zor_action* action, Zor_par* parameter, Zor_object* created) const;
    bool contains_parameter(Zor_action* action, Zor_par* parameter) const;
    void clear();
    const obj_par_el_rec* first_element() const { return first.get(); }
    obj_par_el_rec* first_element() { return first.get(); }

private:
    std::unique_ptr<obj_par_el_rec> first;
    obj_par_el_rec* last = nullptr;
};

class V2uru_nc_rec : public V2uru_value {
public:
    BASIC_VALUE_CLASS(V2uru_nc_rec);
    static constexpr const char* class_name = "V2uru_nc_rec";
};
