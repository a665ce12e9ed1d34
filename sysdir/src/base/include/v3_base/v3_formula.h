#pragma once

// The formulas of V3 variables and tables: parsing and evaluation.

#include "v3_base/v3_memory.h"

#include <cstdint>

// A formula is parsed into a tree of expression nodes, then evaluated to a
// double as often as the caller likes (after filling in the values of its
// variables). Precedence from the weakest: or, and, one comparison (< > = <=
// >= !=), + -, * / mod, ** (grouped from the left), unary + - not. Angles
// are degrees. Parse errors 1-16 and evaluation errors 1-8 come with the
// offset in the text where they were found.

enum class v3_formula_op : uint8_t {
    constant, variable, text_length,
    negate, logical_not,
    logical_or, logical_and, less, greater, equal, less_equal, greater_equal, not_equal,
    add, subtract, multiply, divide, modulo, power, min, max,
    position,
    sin, cos, tan, asin, acos, atan, abs, sqrt, exp, integer, log, ln,
};

struct v3_formula_variable;

struct v3_formula_node {
    int32_t position = 0;
    v3_formula_op op = v3_formula_op::constant;
    double value = 0;
    // A variable's record (numeric variables, text lengths); the two
    // arguments of a position search, each a literal or a text variable.
    v3_formula_variable* variable = nullptr;
    const char* literal[2] = {};
    v3_formula_variable* text_variable[2] = {};
    v3_formula_node* first = nullptr;
    v3_formula_node* second = nullptr;
    int32_t depth = 1; // of the subtree, bounded by the parser
};

// A variable of the caller's list. The caller sets the value cell before
// evaluating: a double for a numeric variable, a text pointer for a text
// variable.
struct v3_formula_variable {
    v3_formula_variable* next = nullptr;
    char* name = nullptr;
    int32_t kind = 0; // 0 numeric, 1 text
    bool used = false;
    void* value_cell = nullptr;
};

struct v3_formula_error {
    int16_t position = 0;
    int16_t code = 0; // 0: no error
};

struct v3_formula_pools {
    v3_record_pool nodes;
    v3_chunk_pool texts;
    v3_record_pool variables;
};

// Pools made for the caller (nodes and variables 30 a block, texts in
// blocks of 100 bytes); release them with v3_formula_release_pools.
void v3_formula_init_pools(v3_formula_pools* pools);
void v3_formula_release_pools(v3_formula_pools* pools);

void formula_parse(const char* text, v3_formula_variable** variables, v3_formula_node** root, bool variables_allowed,
                   v3_formula_error* error, v3_formula_pools* pools);
// The same with three pools of its own, freed again when the formula has
// an error (the variables this parse appended are then taken off the list).
void formula_parse_own(const char* text, v3_formula_variable** variables, v3_formula_node** root,
                       bool variables_allowed, v3_formula_error* error);
double formula_evaluate(const v3_formula_node* root, v3_formula_error* error);
// Evaluates, then frees the pools of the last formula_parse_own.
double formula_evaluate_and_free(const v3_formula_node* root, v3_formula_error* error);
// The 1-based position of the pattern in the text; 0 when absent or empty.
int formula_text_position(const char* text, const char* pattern);
