#pragma once

// The element record of the V3 runtime, its value slots and its links.

#include "v3_tables/v3_rule_node.h"

#include <cstdint>

struct v3_value_slot;
struct v3_dependency_link;
struct v3_attribute;

// An element's name: at most 31 characters.
struct v3_name_record {
    char text[32];
};

// Every element of a model is one record of the element pool. It names the
// rule node of its primitive and of the definition that built it; its
// parameters are a tree of value slots that mirrors the definition's rule
// tree; it lies in the per-type list of its layer and is numbered within
// its model (the top layer, or the user element that embeds it). Records
// are never freed while a model is open: deletion only marks them.
struct v3_element {
    v3_element* next = nullptr;              // in the layer's list of its type
    v3_value_slot* parameters = nullptr;
    v3_dependency_link* dependants = nullptr; // the elements that refer to this one
    void* value = nullptr;                    // its value record (a layer record for layers and user elements)
    uint8_t state = 0;
    uint8_t display = 0;
    int32_t number = 0; // -1 for a retired record
    uint16_t mark_a = 0;
    int16_t colour = 0; // above 0 its own, else inherited from its layer
    int16_t mark_b = 0;
    int16_t mark_c = 0;
    v3_rule_node* primitive = nullptr;
    v3_rule_node* definition = nullptr;
    v3_element* layer = nullptr;
    v3_element* model = nullptr;
    v3_name_record* name = nullptr;
    v3_attribute* attributes = nullptr;
    float pick[3] = {};
};

// State flags (low byte of the flag word).
constexpr uint8_t v3_state_incompatible = 1 << 0;
constexpr uint8_t v3_state_new = 1 << 1;
constexpr uint8_t v3_state_check = 1 << 2;
constexpr uint8_t v3_state_valid = 1 << 3;
constexpr uint8_t v3_state_computed = 1 << 4;
constexpr uint8_t v3_state_needed = 1 << 5;
constexpr uint8_t v3_state_incomplete = 1 << 6;
constexpr uint8_t v3_state_bit7 = 1 << 7;
// Display flags (high byte).
constexpr uint8_t v3_display_low_bits = 0x1f;
constexpr uint8_t v3_display_erased = 1 << 5;
constexpr uint8_t v3_display_highlighted = 1 << 6;
constexpr uint8_t v3_display_deleted = 1 << 7;

inline uint16_t v3_flag_word(const v3_element* e) { return static_cast<uint16_t>(e->state | (e->display << 8)); }
inline void v3_set_flag_word(v3_element* e, uint16_t word)
{
    e->state = static_cast<uint8_t>(word & 0xff);
    e->display = static_cast<uint8_t>(word >> 8);
}
inline bool v3_is_deleted(const v3_element* e) { return e->display & v3_display_deleted; }
// All three coordinates below 1e-10 in magnitude: no pick point.
bool v3_has_pick_point(const v3_element* e);

// A value slot: one parameter occurrence.
enum v3_slot_kind : uint8_t {
    v3_slot_element = 0,
    v3_slot_list = 1,
    v3_slot_value = 2,
    v3_slot_unchosen = 3,
};
struct v3_value_slot {
    v3_value_slot* next = nullptr;
    int16_t size = 4;
    uint8_t flags = 0; // bit 7: the value came from the definition's initialisation
    uint8_t kind = v3_slot_element;
    void* content = nullptr;
    v3_element* element() const { return static_cast<v3_element*>(content); }
    v3_value_slot* sub() const { return static_cast<v3_value_slot*>(content); }
};

struct v3_dependency_link {
    v3_dependency_link* next = nullptr;
    v3_element* element = nullptr;
};

// A user attribute: a name and the text of a KEX expression.
struct v3_attribute {
    v3_attribute* next = nullptr;
    char name[32] = {};
    char* value = nullptr;
};

// A type list: the (primitive, application) pairs that a walk takes.
struct v3_type_list {
    v3_type_list* next = nullptr;
    int16_t primitive = 0;
    int16_t application = 0;
};

// The value of a layer and of a user element. Its file form is the
// 716-byte record of model files (name at 0, element lists from 256,
// user-parameter list at 664, lock 670, state 671, next number 672, second
// list 676, closed flag 680, application map from 682).
constexpr int v3_max_type_lists = 51;
constexpr int v3_layer_name_size = 256;
struct v3_layer_record {
    char name[v3_layer_name_size] = {};
    struct List {
        v3_element* head = nullptr;
        v3_element* tail = nullptr;
    } lists[v3_max_type_lists];
    v3_value_slot* user_parameters = nullptr;
    uint8_t lock = 0;
    uint8_t state = 0; // 0 active, 1 selectable, 3 inactive
    int32_t next_number = 32;
    v3_value_slot* second_list = nullptr;
    uint8_t closed = 0;
    uint8_t flag681 = 0;
    int16_t application_map[17] = {};
};
constexpr uint8_t v3_layer_active = 0;
constexpr uint8_t v3_layer_selectable = 1;
constexpr uint8_t v3_layer_inactive = 3;

inline v3_layer_record* v3_layer_of(const v3_element* e) { return e ? static_cast<v3_layer_record*>(e->value) : nullptr; }
