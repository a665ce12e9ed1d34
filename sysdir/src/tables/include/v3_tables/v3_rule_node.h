#pragma once

// The rule nodes of the V3 applications.

#include <cstdint>

struct v3_pool;
struct v3_user_record;

// Each application describes its primitives, commands, definitions,
// parameters and value types as a tree of rule nodes, loaded from its
// descriptor file (v3_appl_file.h). The tree's shape:
// - the root (kind application; number = version 10 * major + minor; text
//   "name_major.minor") has a header H0 as sub; H0's list (the next chain
//   from H0's next) holds the primitive descriptions; H0's sub is a header
//   H1 whose list holds the commands; H1's sub a header H2 whose list holds
//   the value types (kinds typed value and enumeration);
// - a primitive or command has a header as sub whose list holds its
//   definitions; the header's sub X of a primitive heads its value
//   description: the sub of X's next is the primitive's value type (count =
//   size of its value records, handler = their pool);
// - a definition, sequence, alternative or repetition has a header as sub
//   whose list holds its parameter nodes; a parameter's sub describes its
//   type.
// Every link exists twice; the runtime walks the second copies (next2,
// sub2), which the start-up may chain across applications. The node's
// layout in memory is free; its 88-byte form is the descriptor file's.
enum v3_node_kind : uint16_t {
    v3_kind_sequence = 0,
    v3_kind_alternative = 1,
    v3_kind_repetition = 2,
    v3_kind_primitive_ref = 3,
    v3_kind_primitive = 4,
    v3_kind_definition = 5,
    v3_kind_parameter = 6,
    v3_kind_typed_value = 7,
    v3_kind_application = 8,
    v3_kind_group = 9,
    v3_kind_enumeration = 10,
};

struct v3_rule_node {
    v3_rule_node* next = nullptr;
    v3_rule_node* sub = nullptr;
    v3_rule_node* next2 = nullptr;
    v3_rule_node* sub2 = nullptr;
    char text[32] = {};
    int16_t application = 0;
    // The node number within its application (below 2000); the root holds
    // the application's version.
    int16_t number = 0;
    // A header: its number of children; a value type: the size of its
    // records in memory; a reference into another application: the number
    // of the node it refers to.
    int16_t count = 0;
    uint16_t kind = 0;
    int16_t icon_number = 0;
    int16_t field58 = 0;
    uint8_t field60[4] = {};
    // The flag bytes, byte 64 to byte 71 of the file form.
    uint8_t flags[8] = {};
    // Used by the applications; an application's root holds the file
    // version of the model being read while its conversions run.
    intptr_t work = 0;
    uint8_t* icon = nullptr; // 288 bytes: 48 rows of 6
    int16_t application_ref = 0;
    int16_t field82 = 0;
    // A value type's record pool; for other nodes an operation.
    void* handler = nullptr;
    // A definition's entry in the user-element registry (not in the file).
    v3_user_record* user_link = nullptr;
};

// Flag byte b (64 to 71), bit n.
inline bool v3_flag(const v3_rule_node* node, int byte, int bit)
{
    return node && (node->flags[byte - 64] >> bit) & 1;
}
inline void v3_set_flag(v3_rule_node* node, int byte, int bit, bool on = true)
{
    if (!node)
        return;
    uint8_t& f = node->flags[byte - 64];
    f = on ? static_cast<uint8_t>(f | (1u << bit)) : static_cast<uint8_t>(f & ~(1u << bit));
}

// The named flags.
namespace v3_node_flags {
constexpr int not_stored[2] = {64, 0};
constexpr int eso[2] = {65, 6};
constexpr int ext[2] = {66, 1};
constexpr int tty[2] = {66, 7};
constexpr int dfa[2] = {67, 2};
constexpr int opt[2] = {67, 3};
constexpr int wzo[2] = {67, 7};
constexpr int tzo[2] = {68, 0};
constexpr int ter[2] = {68, 1};
constexpr int enu[2] = {68, 4};
constexpr int sel[2] = {68, 6}; // the visible-type flag of a primitive
constexpr int imp[2] = {69, 0};
constexpr int epp[2] = {70, 2};
constexpr int nac[2] = {70, 3};
constexpr int nna[2] = {70, 4};
constexpr int spt[2] = {70, 5};
} // namespace v3_node_flags
inline bool v3_flag(const v3_rule_node* node, const int (&f)[2]) { return v3_flag(node, f[0], f[1]); }
inline void v3_set_flag(v3_rule_node* node, const int (&f)[2], bool on = true) { v3_set_flag(node, f[0], f[1], on); }

inline v3_pool* v3_node_pool(const v3_rule_node* node) { return node ? static_cast<v3_pool*>(node->handler) : nullptr; }

// The first node of a header's list (the header's next2), the node after
// one (next2).
inline v3_rule_node* v3_first_child(const v3_rule_node* node) { return node && node->sub2 ? node->sub2->next2 : nullptr; }
