// The framework events of the windows as the module's events: a click or
// drag in a viewport is a select or toggle event carrying the press and the
// release, the text line's Return a text event with the line.

#include "install/s_frame_events.h"

#include "basic_records/v_key_seq_data.h"
#include "basic_records/v_longstring.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_value.h"

#include <algorithm>
#include <cstring>

namespace {
// The cast gives null when the event is null, has no value or carries a value of another type.
// Callers test the result, so they fill in only a record that is really there.
template <class Value>
Value* value_of(Zor_event* event)
{
    return event != nullptr ? dynamic_cast<Value*>(event->get_value()) : nullptr;
}

// Press and release are stored separately, each with its own viewport, so a drag may start in vp1
// and end in vp2. An event without a selection record is still returned, just not filled in.
Zor_event* selection_event(zor_node_rec* node, const Frame_event_args& args)
{
    Zor_event* event = dbm_new_event(node);
    if (auto* selection = value_of<Basic_selection_rec>(event)) {
        selection->press = {args.x1, args.y1, args.vp1};
        selection->release = {args.x2, args.y2, args.vp2};
    }
    return event;
}

// Makes an event of type node whose value refers to a second node, carried.
Zor_event* node_event(zor_node_rec* node, zor_node_rec* carried)
{
    Zor_event* event = dbm_new_event(node);
    if (auto* reference = value_of<Basic_node_reference>(event))
        reference->node = carried;
    return event;
}
}  // namespace

// Null means that the input yields no event, so callers must test the result.
Zor_event* Basic_frame_events::make_event(const Frame_event_args& args)
{
    switch (args.kind) {
    case Frame_event_kind::select: return selection_event(&n_basic_select_event, args);
    case Frame_event_kind::toggle: return selection_event(&n_basic_toggle_event, args);
    case Frame_event_kind::cancel: return dbm_new_event(&n_basic_cancel_event);
    case Frame_event_kind::create: return dbm_new_event(&n_basic_create_event);
    case Frame_event_kind::tab: return dbm_new_event(&n_basic_tab_event);
    case Frame_event_kind::shift_tab: return dbm_new_event(&n_basic_shift_tab_event);
    case Frame_event_kind::sel_acc: return dbm_new_event(&n_basic_sel_acc_event);
    case Frame_event_kind::key_seq: {
        Zor_event* event = dbm_new_event(&n_basic_key_seq_pressed);
        if (auto* keys = value_of<Basic_key_seq_data>(event)) {
            keys->key = args.key_number;
            keys->modifier = args.modifier_code;
        }
        return event;
    }
    case Frame_event_kind::text: {
        Zor_event* event = dbm_new_event(&n_basic_text_event);
        if (auto* text = value_of<Basic_longstring>(event)) {
            // Longer lines are cut to what the text event holds.
            const std::size_t n = std::min(args.text.size(), std::size_t(Basic_longstring::size - 1));
            // The copy brings no terminator, so one is written after it. A line of size characters
            // or more gives n = size - 1 and the terminator takes the last place; an empty line
            // copies nothing and puts it at index 0.
            std::memcpy(text->text, args.text.data(), n);
            text->text[n] = '\0';
        }
        return event;
    }
    case Frame_event_kind::temp_act: {
        // The text is the name of an action here; a name not found among the application's actions
        // makes no event.
        zor_node_rec* action = dbm_find_node_by_name(appl_actions_of_application, args.text.c_str());
        return action != nullptr ? node_event(&n_basic_temp_act_event, action) : nullptr;
    }
    case Frame_event_kind::node:
        // The caller chooses the node, so its typ is checked first: only a node listed as an
        // application event becomes one.
        return args.node != nullptr && args.node->typ == appl_events_of_application ? dbm_new_event(args.node)
                                                                                    : nullptr;
    }
    // Reached only by a kind without a case above, since each case returns.
    return nullptr;
}
