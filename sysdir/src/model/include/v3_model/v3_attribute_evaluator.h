#pragma once

// The evaluation of user attributes' texts, which the V3 interpreter
// installs.

#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_memory.h"

#include "runtime/zor_interfaces.h"

// The base has no interpreter: every text answers as not evaluating, with a
// message. An attribute's text comes from a model file, so it is evaluated
// in the restricted mode: literals, operators, the math built-ins and named
// arguments; `system`, `exec`, file and process built-ins are errors of the
// rule.
class V3_attribute_evaluator {
public:
    static constexpr const char* interface_name = "v3 attribute evaluator";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V3_attribute_evaluator() = default;
    // One expression into `result`, its memory (strings) from `pool`, the
    // attribute pool; false when it does not evaluate.
    virtual bool evaluate(const char* text, bool restricted, v3_chunk_pool* pool, v3_kex_symbol* result);
    // A failure met while a program runs, for its error line; the base
    // prints it.
    virtual void script_error(const char* text);
};
V3_attribute_evaluator& v3_attribute_evaluator();
V3_attribute_evaluator* v3_install_attribute_evaluator(V3_attribute_evaluator* evaluator, const char* owner);
