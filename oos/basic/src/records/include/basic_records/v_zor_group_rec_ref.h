#pragma once

// A reference to a group of model objects. A script group of objects makes
// a new group that the value then refers to; the value keeps the groups it
// made or was handed and frees them when it goes (a copy refers to the same
// group and must not outlive the value that made it).

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

#include <memory>
#include <vector>

class Zor_group_rec;

class Basic_zor_group_rec_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_zor_group_rec_ref);

    Zor_group_rec* group = nullptr;

    // Refers to the group and frees it with the value, as one it made.
    void take(std::unique_ptr<Zor_group_rec> taken);

private:
    std::vector<std::unique_ptr<Zor_group_rec>> made_;
};
