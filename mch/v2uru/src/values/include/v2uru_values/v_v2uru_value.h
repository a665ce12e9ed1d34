#pragma once

// The base of the value records of the module "v2uru". It adds nothing to
// the framework's value: the module's records derive from it so that the
// module can tell its own values apart.

#include "dbm/zor_value.h"

#include <cstdint>

class V2uru_value : public Zor_value {
public:
    V2uru_value();
    ~V2uru_value() override;
};

// The module's application number: its nodes are numbered
// (3919 << 14) + index.
constexpr int32_t v2uru_application_number = 3919;
constexpr int32_t v2uru_node_number(int32_t index) { return (v2uru_application_number << 14) + index; }
