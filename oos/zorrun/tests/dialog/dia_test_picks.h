#pragma once

// A pick in a viewport as the basic module's event carries it.

#include "basic_records/v_selection_rec.h"

#include "dbm/zor_value.h"

// A select_event or toggle_event whose selection record holds the press
// and the release.
inline Zor_event* dia_test_pick_event(zor_node_rec* node, const zor_viewport_coord& press,
                                      const zor_viewport_coord& release)
{
    Zor_event* event = dbm_new_event(node);
    if (auto* record = dynamic_cast<Basic_selection_rec*>(event->get_value())) {
        record->press = press;
        record->release = release;
    }
    return event;
}
