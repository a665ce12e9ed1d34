#include "v3_base/v3_rsc.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_rsc", __DATE__, __TIME__);
} // namespace

V3_rsc_state& v3_rsc_state()
{
    static V3_rsc_state state;
    return state;
}

v3_rsc_resource* rsc_find_resource(v3_rsc_resource* first, int16_t number)
{
    for (v3_rsc_resource* r = first; r; r = r->next)
        if (r->number == number)
            return r;
    return nullptr;
}

v3_rsc_node* rsc_find_node(int16_t number, v3_rsc_node* node)
{
    for (; node; node = node->next) {
        if (node->number == number)
            return node;
        if (v3_rsc_node* found = rsc_find_node(number, node->child))
            return found;
    }
    return nullptr;
}

v3_rsc_node* rsc_node_of(v3_rsc_resource* resource, int16_t number)
{
    return resource ? rsc_find_node(number, resource->root) : nullptr;
}

namespace {

v3_rsc_node* next_input(v3_rsc_node* node, const v3_rsc_node* current)
{
    // The siblings first, then the children of each.
    for (v3_rsc_node* n = node; n; n = n->next)
        if ((n->flags & 0x8) && !(n->flags & 0x80) && n != current)
            return n;
    for (v3_rsc_node* n = node; n; n = n->next)
        if (v3_rsc_node* found = next_input(n->child, current))
            return found;
    return nullptr;
}

} // namespace

void rsc_next_input_node(v3_rsc_resource* resource, v3_rsc_node* node, v3_rsc_node** found_node, bool* found)
{
    v3_rsc_node* n = next_input(node, resource ? resource->current : nullptr);
    if (found_node)
        *found_node = n;
    if (found)
        *found = n != nullptr;
}

v3_rsc_node* rsc_default_node(v3_rsc_node* node)
{
    for (; node; node = node->next) {
        if ((node->flags & 0x4) && (node->flags & 0x2))
            return node;
        if (v3_rsc_node* found = rsc_default_node(node->child))
            return found;
    }
    return nullptr;
}

void* rsc_entry_element(const v3_rsc_node* node)
{
    if (!node || node->kind != v3_rsc_kind_element_entry || !node->kind_data)
        return nullptr;
    return static_cast<const v3_rsc_entry_record*>(node->kind_data)->element;
}

void rsc_set_callback(v3_rsc_node* node, int which, v3_rsc_callback function)
{
    if (!node)
        return;
    if (which == 1) {
        node->callback[1] = function;
        node->flags |= v3_rsc_second_callback;
    } else {
        node->callback[0] = function;
        node->flags |= v3_rsc_first_callback;
    }
}

bool rsc_set_callbacks(v3_rsc_node* node, int which, v3_rsc_callback function)
{
    if (!node)
        return false;
    if (node->kind == v3_rsc_kind_menu) {
        for (auto* column = static_cast<v3_rsc_column*>(node->kind_data); column; column = column->next)
            for (v3_rsc_node* entry = column->entries; entry; entry = entry->next)
                rsc_set_callback(entry, which, function);
    } else if (node->kind == v3_rsc_kind_list) {
        for (auto* entry = static_cast<v3_rsc_node*>(node->kind_data); entry; entry = entry->next)
            rsc_set_callback(entry, which, function);
    } else {
        rsc_set_callback(node, which, function);
    }
    return true;
}

bool rsc_set_menu_callback(v3_rsc_node* node, v3_rsc_callback function)
{
    if (!node || node->kind != v3_rsc_kind_menu)
        return false;
    node->callback[0] = function;
    return true;
}

void rsc_set_flags(v3_rsc_node* node, uint16_t bits, bool on)
{
    if (node)
        node->flags = on ? static_cast<uint16_t>(node->flags | bits) : static_cast<uint16_t>(node->flags & ~bits);
}

bool rsc_is_selected(const v3_rsc_node* node) { return node && (node->selection & 1); }

uint16_t rsc_selected_child(const v3_rsc_node* node)
{
    if (!node)
        return 0xffff;
    for (const v3_rsc_node* c = node->child; c; c = c->next)
        if ((c->flags & v3_rsc_radio) && (c->selection & 1))
            return static_cast<uint16_t>(c->number);
    return 0xffff;
}

void rsc_reset_radio(v3_rsc_node* node)
{
    for (; node; node = node->next) {
        if ((node->flags & 0x2) && (node->flags & v3_rsc_radio) && !(node->selection & 1) && node->parent)
            for (v3_rsc_node* s = node->parent->child; s; s = s->next)
                if (s != node && (s->flags & v3_rsc_radio))
                    s->selection = static_cast<uint16_t>(s->selection & ~1u);
        rsc_reset_radio(node->child);
    }
}

void rsc_set_root_position(v3_rsc_resource* resource, void* owner, int32_t x, int32_t y)
{
    if (!resource)
        return;
    if (resource->root) {
        resource->root->x = x;
        resource->root->y = y;
    }
    resource->owner = owner;
}

void rsc_node_origin(const v3_rsc_node* node, int32_t* x, int32_t* y)
{
    int32_t sx = 0;
    int32_t sy = 0;
    for (const v3_rsc_node* n = node; n; n = n->parent) {
        sx += n->x;
        sy += n->y;
    }
    if (x)
        *x = sx;
    if (y)
        *y = sy;
    v3_rsc_state().origin_x = sx;
    v3_rsc_state().origin_y = sy;
}

void rsc_point_at_node(const v3_rsc_node* node)
{
    if (!node)
        return;
    int32_t x = 0;
    int32_t y = 0;
    for (const v3_rsc_node* n = node; n; n = n->parent) {
        x += n->x;
        y += n->y;
    }
    V3_rsc_state& state = v3_rsc_state();
    state.pointer_x = x + node->width / 2;
    state.pointer_y = y + node->height / 2;
    state.pending_action = 'b';
}

void rsc_fit_node_width(v3_rsc_node* node, int32_t characters)
{
    if (!node)
        return;
    const int32_t width = (characters + 2) * v3_rsc_state().char_width;
    node->x += (node->width - width) / 2;
    node->width = width;
}

void rsc_place_text(v3_rsc_text_box* box, int32_t characters)
{
    const V3_rsc_state& state = v3_rsc_state();
    const int32_t text_width = characters * state.char_width;
    const int32_t x = text_width <= box->width ? (box->width - text_width) / 2 : 1;
    const int32_t y = (box->height - state.font_top - state.font_bottom) / 2 + state.font_top;
    box->x = x + state.origin_x;
    box->y = y + state.origin_y;
}

bool rsc_point_in_rect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t px, int32_t py)
{
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

int32_t rsc_be16(uint8_t high, uint8_t low) { return high * 256 + low; }

int32_t rsc_read_header(const uint8_t* bytes)
{
    V3_rsc_state& state = v3_rsc_state();
    state.header_fields[0] = rsc_be16(bytes[2], bytes[3]);
    state.header_fields[1] = rsc_be16(bytes[22], bytes[23]);
    state.header_fields[2] = rsc_be16(bytes[18], bytes[19]);
    state.record_count = state.header_fields[1];
    return rsc_be16(bytes[34], bytes[35]);
}

v3_rsc_record rsc_read_record(const uint8_t* bytes, int32_t position)
{
    const uint8_t* b = bytes + position;
    v3_rsc_record r;
    r.first = b[0];
    if (b[1] < 5) {
        r.second = b[1];
    } else {
        r.second = 256 - b[1];
        r.negative = true;
    }
    r.bits = (b[3] >> 4) & 7;
    r.flag = !(b[3] & 0x80);
    return r;
}

uint16_t rsc_scaled(const uint8_t* bytes, int32_t position, int32_t divisor, int32_t factor)
{
    const uint8_t* b = bytes + position;
    if (divisor == 0)
        return 0;
    return static_cast<uint16_t>(((b[0] + divisor * b[1]) * factor) / divisor);
}
