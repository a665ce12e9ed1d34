#include "d2con_values/v_d2con_value.h"

#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"

#include <cstring>
#include <string>
#include <typeinfo>

D2con_value::D2con_value() = default;

D2con_value::~D2con_value() = default;

zor_node_rec* d2con_node_of_index(int32_t index)
{
    // The module's nodes are static records of its schema library: once
    // found, a node stays where it is.
    constexpr int32_t slots = 4096;
    static zor_node_rec* found[slots] = {};
    zor_node_rec** slot = index >= 0 && index < slots ? &found[index] : nullptr;
    if (slot != nullptr && *slot != nullptr && (*slot)->number == d2con_node_number(index))
        return *slot;
    zor_node_rec* node = nod_find_node(d2con_node_number(index));
    if (slot != nullptr)
        *slot = node;
    return node;
}

bool d2con_compare_decided(const Zor_value& self, const Zor_value& other, const char* class_name, bool* equal)
{
    if (&other == &self) {
        *equal = true;
        return true;
    }
    if (other.get_node() != self.get_node() || typeid(other) != typeid(self)) {
        const std::string text = std::string("illegal argument for operator == of value ") + class_name;
        fau_severe_error(text.c_str());
        *equal = false;
        return true;
    }
    return false;
}

Zor_value* d2con_object_value(Zor_object* object, int32_t objval_index)
{
    zor_node_rec* node = d2con_node_of_index(objval_index);
    return object != nullptr && node != nullptr ? object->GET_OBJVAL(node) : nullptr;
}

bool d2con_is_world_object(const Zor_object* object)
{
    zor_node_rec* world = d2con_node_of_index(d2con_node_index::world);
    return object != nullptr && world != nullptr && object->is_of_type(world);
}

bool d2con_is_event(const zor_node_rec* node, const char* name)
{
    // Most events asked are none of the names compared: the first letter
    // tells most of them apart without a call.
    return node != nullptr && node->name != nullptr && node->name[0] == name[0] && std::strcmp(node->name, name) == 0;
}
