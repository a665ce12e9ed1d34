#pragma once

// The small operations on the V3 dialog's resource trees and on the bytes
// of resource files.

#include <cstdint>

// The fields of the dialog's resource and node records that these
// operations use; the dialog's reader fills the rest of its records.
constexpr uint16_t v3_rsc_radio = 0x10;
constexpr uint16_t v3_rsc_first_callback = 0x400;
constexpr uint16_t v3_rsc_second_callback = 0x1000;
constexpr int16_t v3_rsc_kind_element_entry = 26;
constexpr int16_t v3_rsc_kind_menu = 33;
constexpr int16_t v3_rsc_kind_list = 34;

struct v3_rsc_node;
using v3_rsc_callback = void (*)(v3_rsc_node* node);

struct v3_rsc_column {
    v3_rsc_column* next = nullptr;
    v3_rsc_node* entries = nullptr; // linked through their next
};
struct v3_rsc_entry_record {
    void* element = nullptr;
};

struct v3_rsc_node {
    int16_t number = 0;
    uint16_t flags = 0;
    uint16_t selection = 0; // bit 0: selected
    int16_t kind = 0;
    v3_rsc_node* parent = nullptr;
    v3_rsc_node* child = nullptr;
    v3_rsc_node* next = nullptr;
    // A menu's columns, a list's first entry, an element entry's record.
    void* kind_data = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    v3_rsc_callback callback[2] = {};
};

struct v3_rsc_resource {
    int16_t number = 0;
    v3_rsc_resource* next = nullptr;
    v3_rsc_node* root = nullptr;
    v3_rsc_node* current = nullptr;
    void* owner = nullptr;
};

// The dialog state these operations read and set: the current font's
// metrics, the current origin, the pointer position and the pending action.
struct V3_rsc_state {
    int32_t char_width = 8;
    int32_t font_top = 10;
    int32_t font_bottom = 3;
    int32_t origin_x = 0, origin_y = 0;
    int32_t pointer_x = 0, pointer_y = 0;
    char pending_action = 0;
    // The reader globals of a resource file's header.
    int32_t header_fields[3] = {};
    int32_t record_count = 0;
};
V3_rsc_state& v3_rsc_state();

v3_rsc_resource* rsc_find_resource(v3_rsc_resource* first, int16_t number);
v3_rsc_node* rsc_find_node(int16_t number, v3_rsc_node* node);
v3_rsc_node* rsc_node_of(v3_rsc_resource* resource, int16_t number);
void rsc_next_input_node(v3_rsc_resource* resource, v3_rsc_node* node, v3_rsc_node** found_node, bool* found);
v3_rsc_node* rsc_default_node(v3_rsc_node* node);
void* rsc_entry_element(const v3_rsc_node* node);

void rsc_set_callback(v3_rsc_node* node, int which, v3_rsc_callback function);
bool rsc_set_callbacks(v3_rsc_node* node, int which, v3_rsc_callback function);
bool rsc_set_menu_callback(v3_rsc_node* node, v3_rsc_callback function);
void rsc_set_flags(v3_rsc_node* node, uint16_t bits, bool on);
bool rsc_is_selected(const v3_rsc_node* node);
// The number of the first selected radio child; 0xffff when none.
uint16_t rsc_selected_child(const v3_rsc_node* node);
void rsc_reset_radio(v3_rsc_node* node);

void rsc_set_root_position(v3_rsc_resource* resource, void* owner, int32_t x, int32_t y);
void rsc_node_origin(const v3_rsc_node* node, int32_t* x, int32_t* y);
void rsc_point_at_node(const v3_rsc_node* node);
void rsc_fit_node_width(v3_rsc_node* node, int32_t characters);
struct v3_rsc_text_box {
    int32_t x = 0, y = 0, width = 0, height = 0;
};
void rsc_place_text(v3_rsc_text_box* box, int32_t characters);
bool rsc_point_in_rect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t px, int32_t py);

// Big-endian numbers of resource file bytes.
int32_t rsc_be16(uint8_t high, uint8_t low);
int32_t rsc_read_header(const uint8_t* bytes);
struct v3_rsc_record {
    int32_t first = 0;     // byte 0, unsigned
    int32_t second = 0;    // byte 1: below 5 as it is, else 256 - byte
    bool negative = false; // the mark of the second value
    int32_t bits = 0;      // bits 4-6 of byte 3
    bool flag = false;     // true when bit 7 of byte 3 is clear
};
v3_rsc_record rsc_read_record(const uint8_t* bytes, int32_t position);
uint16_t rsc_scaled(const uint8_t* bytes, int32_t position, int32_t divisor, int32_t factor);
