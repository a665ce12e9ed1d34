/*
 * Keeps a set of event ids as bits in 32-bit words. Single events are added, removed and tested
 * through their node, and the whole set can be copied out and put back, for instance around a
 * nested dialog.
 */
#include "dialog/dia_state.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"

// One bit per event id; a node that is no event node has no bit.

namespace {

zor_event_mask mask;

int event_bit(const zor_node_rec* node)
{
    const Zor_event_node_spec* spec = node != nullptr ? dbm_event_spec(node) : nullptr;
    // The range check keeps bit / 32 inside the mask's words; callers take -1 as no bit and leave
    // the mask alone.
    if (spec == nullptr || spec->event_id < 0 || spec->event_id >= dbm_max_event_ids)
        return -1;
    return spec->event_id;
}

} // namespace

void dia_add_input_mask(const zor_node_rec* event_node)
{
    const int bit = event_bit(event_node);
    // Event id 37 lands in word 1 at bit 5. The unsigned 1u keeps the shift to bit 31 well
    // defined.
    if (bit >= 0)
        mask.words[bit / 32] |= 1u << (bit % 32);
}

void dia_remove_input_mask(const zor_node_rec* event_node)
{
    const int bit = event_bit(event_node);
    if (bit >= 0)
        mask.words[bit / 32] &= ~(1u << (bit % 32));
}

void dia_clear_input_mask() { mask = zor_event_mask{}; }

void dia_get_input_mask(zor_event_mask* out)
{
    if (out != nullptr)
        *out = mask;
}

void dia_set_input_mask(const zor_event_mask* in)
{
    if (in != nullptr)
        mask = *in;
}

zor_boolean dia_node_in_input_mask(const zor_node_rec* event_node)
{
    const int bit = event_bit(event_node);
    return bit >= 0 && (mask.words[bit / 32] & (1u << (bit % 32))) != 0;
}

zor_boolean dia_event_in_input_mask(const Zor_event* event)
{
    return event != nullptr && dia_node_in_input_mask(event->get_node());
}
