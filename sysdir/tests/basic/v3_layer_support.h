#pragma once

// A small model of the basic application for the tests of layers, groups
// and the interpreter's functions over them: top (active) > walls
// (inactive) > doors, a table in each; the journal in a scratch file; and
// for programs the model's elements by name and the creation functions of
// layers, groups and tables as the interpreter hands them to the basic
// application.

#include "v3_user_support.h"

#include "v3_tables/v3_element.h"

#include <string>
#include <utility>
#include <vector>

class V3_layers : public V3_basic_started {
protected:
    void SetUp() override;
    // The journal written since the last call.
    std::string journal();
    static uint8_t state(v3_element* l) { return v3_layer_of(l)->state; }

    v3_element* top = nullptr;
    v3_element* walls = nullptr;
    v3_element* doors = nullptr;
    v3_element* in_top = nullptr;
    v3_element* in_walls = nullptr;
    v3_element* in_doors = nullptr;
    long read_ = 0;
};

class V3_layer_functions : public V3_layers {
protected:
    void SetUp() override;
    void TearDown() override;
    struct Outcome {
        int status;
        std::string output;
    };
    static Outcome run(const std::string& text);
    // Names the programs may use for elements.
    std::vector<std::pair<std::string, v3_element*>> names_;
};
