#pragma once

// The record that travels with the request node "redefine_cutall" to an
// object's node-event operation. The command that cuts builds one per run
// and hands it to every object it cuts; the objects fill in what they
// created (the first group, the result) and what they saved (the second
// group, one value copy per object, in order). The command owns the record
// and its groups.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <vector>

// The saved value copies of a cut, one per object in order; an object
// that saved nothing leaves none in its place. The command that cuts owns
// them and deletes them at the end.
using cut_value_group = std::vector<Zor_value*>;

// What a cut asks of an object.
enum : uint32_t {
    cut_mode_save_value = 1,  // append a copy of the object's value record to the second group
    cut_mode_redefine = 2,    // redefine the object by a simple action from the given value
    cut_mode_attributes = 3,  // handle the object's attributes
};

class cut_request {
public:
    cut_request(Zor_action* calling, Zor_object* world_object) : calling_action(calling), world(world_object) {}
    ~cut_request() = default;
    cut_request(const cut_request&) = delete;
    cut_request& operator=(const cut_request&) = delete;

    void set_node(uint32_t node_id) { action_node_id = node_id; }
    uint32_t get_node() const { return action_node_id; }
    Zor_action* get_calling_action() const { return calling_action; }
    Zor_object* get_world() const { return world; }
    void set_result(Zor_object* object) { result_object = object; }
    Zor_object* get_result() const { return result_object; }
    void set_value(Zor_value* v) { value = v; }
    Zor_value* get_value() const { return value; }

    Zor_action* calling_action;
    Zor_object* world;
    uint32_t action_node_id = 0;     // creating action's node id; 0xffffffff without one
    Zor_object* result_object = nullptr;
    Zor_value* value = nullptr;      // opened value (mode 1) or saved copy (mode 2)
    uint32_t mode = 0;
    uint32_t word = 0;
    Zor_group_rec* first_group = nullptr;
    cut_value_group* second_group = nullptr;
    Zor_group_rec* third_group = nullptr;
    uint8_t byte = 0;
    uint32_t limit = 0;              // nonzero: evaluate only up to the calling action
    uint32_t words[3] = {0, 0, 0};
    // What the rebuilding of a contour or plane hands to the reaction of
    // each of its elements: the element runs reversed in its chain; the
    // points that the element before made, to start from (and end at)
    // instead of new ones; where the new points are collected.
    bool reverse = false;
    Zor_object* given_start = nullptr;
    Zor_object* given_end = nullptr;
    Zor_group_rec* collect = nullptr;
};

// The node id that stands for an object without creating action.
constexpr uint32_t cut_no_action_node = 0xffffffffU;

// Stores the object a redefinition created as the request's result.
inline void cut_set_request_result(cut_request* request, Zor_object* result)
{
    if (request != nullptr)
        request->set_result(result);
}
