#pragma once

// The action group that the ruler is to show: the ruler command's
// parameter. Its script form is a group holding the group's node; it keeps
// no record (an empty one of version 0).

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_func_act_grp_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_func_act_grp_rec);

    zor_node_rec* act_grp = nullptr;
};
