#pragma once

// Building a rule tree in memory, for the descriptor files that the
// installation's tool writes (v3_appl_write) and for tests.

#include "v3_tables/v3_rule_node.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

// The tree's shape is the one v3_rule_node.h describes: the root's header
// lists the primitives, its sub the commands' header, whose sub lists the
// value types. Nodes live as long as the builder.
class V3_rule_builder {
public:
    v3_rule_node* node(uint16_t kind, int16_t number, const char* text, int16_t count = 0);
    // A header (kind sequence, number -1) over a list; its count is the list's length.
    v3_rule_node* header(const std::vector<v3_rule_node*>& children);
    // A value type (kind typed value) of records of `size` bytes.
    v3_rule_node* value_type(int16_t number, const char* text, int16_t size);
    // A definition with its parameters.
    v3_rule_node* definition(int16_t number, const char* text, const std::vector<v3_rule_node*>& parameters);
    // A parameter of a kind, its sub the node that types it (null: none).
    v3_rule_node* parameter(uint16_t kind, int16_t number, const char* text, v3_rule_node* type = nullptr);
    // A primitive (visible unless hidden) with its definitions and, when
    // given, the value type of its elements' value records.
    v3_rule_node* primitive(int16_t number, const char* text, const std::vector<v3_rule_node*>& definitions,
                            v3_rule_node* value = nullptr, bool visible = true);
    // A command (kind primitive, in the commands' list) with its definitions.
    v3_rule_node* command(int16_t number, const char* text, const std::vector<v3_rule_node*>& definitions);
    // The root over the three lists.
    v3_rule_node* application(const char* text, int16_t version, const std::vector<v3_rule_node*>& primitives,
                              const std::vector<v3_rule_node*>& commands, const std::vector<v3_rule_node*>& values);

private:
    std::deque<v3_rule_node> nodes_;
};
