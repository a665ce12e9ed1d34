#pragma once

// A viewport type named by its schema node: the value of the commands and
// events that choose one. A new record names the system's default viewport
// type (none before one is set). Its script form is the node; its record a
// node reference, written as node number 0 when it names none.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_vptype_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_vptype_rec);

    zor_node_rec* vptype = nullptr;
};
