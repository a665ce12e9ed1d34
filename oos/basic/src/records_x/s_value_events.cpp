/*
 * Takes over the value at the call: it either travels on inside a new event or is deleted, so
 * callers must not use it afterwards.
 */
#include "s_value_events.h"

#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "frame/eve_messages.h"

void basic_post_value(Zor_value* value)
{
    zor_node_rec* node = value != nullptr ? search_event("value_event") : nullptr;
    Zor_event* event = node != nullptr ? dbm_new_event(node) : nullptr;
    if (event == nullptr) {
        delete value;
        return;
    }
    event->set_value(value);
    eve_own_message(event);
}
