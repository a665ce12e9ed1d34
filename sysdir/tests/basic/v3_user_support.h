#pragma once

// The basic application with an evaluator of attribute texts that knows
// literals and element names only, for the tests of user elements and
// attributes.

#include "v3_basic_fixture.h"

#include "v3_basic/v3_user_attrib.h"

#include <string>
#include <vector>

class V3_literal_evaluator : public V3_attribute_evaluator {
public:
    bool evaluate(const char* text, bool restricted, v3_chunk_pool* pool, v3_kex_symbol* result) override;
    void script_error(const char* text) override { script_errors.push_back(text); }
    std::vector<bool> modes; // the restricted flag of every call
    std::vector<std::string> script_errors;
private:
    std::string string_;
};

class V3_basic_started : public V3_basic_model {
protected:
    void SetUp() override;
    void TearDown() override;

    V3_literal_evaluator evaluator_;
};
