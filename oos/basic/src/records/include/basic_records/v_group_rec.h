#pragma once

// The value that holds an ordered set of model objects: the value of every
// group parameter and the record of group objects. Besides the objects it
// carries the object types a selection may accept, the types offered first
// and the flag that lets the group's dialog (a script form) take a name.
//
// It is the framework's group (objects, order, index) and a value, the one
// value class of the module that is not a Basic_value.
//
// A group read from a model file holds the places of its references until
// every one of them is resolved (the reader fills forward references at
// the end of the read); the first operation of the value after that, or
// the module's make_consistent event, takes them into the group, which
// then holds them in order and, after make_consistent, each once.

#include "basic_records/v_pattern.h"
#include "dbm/zor_group.h"
#include "dbm/zor_value.h"

#include <deque>

struct zor_node_list_rec;

class Basic_group_rec : public Zor_value, public Zor_group_rec {
public:
    BASIC_POOLED_RECORDS;
    Basic_group_rec();
    ~Basic_group_rec() override;
    Basic_group_rec& operator=(const Basic_group_rec& other);
    BASIC_VALUE_SLOTS;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    static void register_class();

    void clear_allowed_types();
    void clear_initial_sel_types();
    void append_allowed_type(zor_node_rec* node);
    void prepend_allowed_type(zor_node_rec* node);
    void prepend_initial_sel_type(zor_node_rec* node);
    zor_node_list_rec* get_allowed_types() const { return allowed_types; }
    zor_node_list_rec* get_initial_sel_types() const { return initial_sel_types; }
    // Takes the objects read from a file into the group (keeping repeats).
    void settle();

    zor_node_list_rec* allowed_types = nullptr;
    zor_node_list_rec* initial_sel_types = nullptr;
    bool is_ok_name_allowed = true;

private:
    std::deque<Zor_object*> read_slots_;
};
