#pragma once

// A menu and an action group: the payload of the event that removes the
// action group from the menu.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_rm_ag_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_rm_ag_rec);

    zor_node_rec* menu = nullptr;
    zor_node_rec* act_grp = nullptr;
};
