#pragma once

// The base of the basic module's value records. It adds nothing to the
// framework's value: the module's values (file names, colours, images ...)
// derive from it so that the module can tell its own values apart and give
// them common behaviour later without touching each class.

#include "dbm/zor_value.h"

class Basic_value : public Zor_value {
public:
    Basic_value();
    ~Basic_value() override;
};
