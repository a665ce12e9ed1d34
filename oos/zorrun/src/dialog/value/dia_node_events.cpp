// Events that carry a schema node: the value holds the node and shows it to
// scripts (and to the event log) as the node's handle, as the basic
// module's node references do.

#include "dialog/dia_par_forms.h"

#include "dialog/dia_events.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "pcl/pcl.h"

namespace {

// Holds a plain pointer to the node and never frees it; the node must outlive the value.
class Node_value : public Zor_value {
public:
    explicit Node_value(zor_node_rec* node) : node_(node) {}
    void COPY(const Zor_value* source, int) override
    {
        // A null source or a value of another class fails the cast and leaves the held node as it
        // was.
        if (const auto* other = dynamic_cast<const Node_value*>(source))
            node_ = other->node_;
    }
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override
    {
        if (node_ != nullptr)
            cell->set_object(&kex_node_type, node_);
        else
            cell->set_invalid();
    }
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override
    {
        // A cell that yields no node is refused with false, and the node held before is kept.
        zor_node_rec* node = pcl_read_node(cell);
        if (node == nullptr)
            return false;
        node_ = node;
        return true;
    }
    bool operator==(const Zor_value& other) const override
    {
        const auto* o = dynamic_cast<const Node_value*>(&other);
        return o != nullptr && o->node_ == node_;
    }

private:
    zor_node_rec* node_;
};

} // namespace

Zor_event* dia_new_node_event(const char* event_name, zor_node_rec* node)
{
    // An event name that is not found gives no event, so callers must expect null. A null node is
    // accepted: its value writes itself as invalid.
    zor_node_rec* event_node = search_event(event_name);
    if (event_node == nullptr)
        return nullptr;
    Zor_event* event = dbm_new_event(event_node);
    if (event != nullptr)
        event->set_value(new Node_value(node));
    return event;
}

zor_node_rec* dia_event_node(Zor_event* event)
{
    Zor_value* value = event != nullptr ? event->get_value() : nullptr;
    if (value == nullptr)
        return nullptr;
    // Goes through a symbol cell instead of a cast to Node_value, so another value class that
    // writes a node handle is understood as well.
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    return pcl_read_node(&cell);
}
