#pragma once

// The special selections the select loop offers besides picking: by name,
// by a KEX expression, the contents of group objects, inside a user object
// and one by one through the selection.

#include "select/dia_sel_events.h"
#include "select/dia_sel_internal.h"

class Zor_value;

// The values the name and group-content selections keep for the whole run
// of one select loop, so that each starts with the choice made last time.
class Sel_special_values {
public:
    Sel_special_values() = default;
    ~Sel_special_values();
    Sel_special_values(const Sel_special_values&) = delete;
    Sel_special_values& operator=(const Sel_special_values&) = delete;
    Zor_value* name_value();
    Zor_value* group_value();
    // The group objects chosen in the group-content dialog are forgotten.
    void forget_groups();

private:
    Zor_value* name_ = nullptr;
    Zor_value* groups_ = nullptr;
};

// Runs the special selection an event asks for; false when the event is
// none of them (the loop goes on dispatching). `immediate`, `accepted` and
// `done` are the loop's.
zor_boolean dia_sel_special_event(const Sel_events& ev, Zor_event* event, Sel_special_values* values,
                                  zor_node_rec* type, zor_node_list_rec* types, zor_boolean single,
                                  zor_pick_coord* where, Zor_group_rec* group, Zor_object* user, Zor_object* preset,
                                  zor_boolean all_types, bool& immediate, zor_boolean* accepted, bool* done);
