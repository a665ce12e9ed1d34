// Making elements and filling their parameters.

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include <cstdio>
#include <cstring>
#include <new>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_element_new", __DATE__, __TIME__);
} // namespace

void (*v3_global_param_hook)(int, v3_rule_node*, v3_element*, v3_value_slot*) = nullptr;

namespace {

v3_user_record* user_registry = nullptr;

// The value description of a primitive: the sub of the next of its
// header's sub.
v3_rule_node* value_description(const v3_rule_node* primitive)
{
    const v3_rule_node* x = primitive && primitive->sub2 ? primitive->sub2->sub2 : nullptr;
    return x && x->next2 ? x->next2->sub2 : nullptr;
}

v3_value_slot* new_entry(uint8_t kind, void* content, int16_t size = 4)
{
    v3_value_slot* s = v3_new_slot(kind, size);
    s->content = content;
    return s;
}

void append_entry(v3_value_slot* list, v3_value_slot* entry)
{
    v3_value_slot** at = reinterpret_cast<v3_value_slot**>(&list->content);
    while (*at)
        at = &(*at)->next;
    *at = entry;
}

} // namespace

v3_user_record*& v3_user_registry() { return user_registry; }

void v3_init_element_template()
{
    user_registry = nullptr;
    v3_element* t = v3_new_element_record();
    t->state = v3_state_new | v3_state_incomplete;
    v3_element_template = t;
}

void v3_copy_value_list(v3_rule_node* first_child, v3_value_slot** head)
{
    v3_value_slot** at = head;
    *at = nullptr;
    for (v3_rule_node* c = first_child; c; c = c->next2) {
        v3_value_slot* s;
        switch (c->kind) {
        case v3_kind_sequence:
        case v3_kind_repetition: s = v3_new_slot(v3_slot_list); break;
        case v3_kind_alternative: s = v3_new_slot(v3_slot_unchosen); break;
        case v3_kind_typed_value:
            s = v3_new_slot(v3_slot_value, c->sub2 ? c->sub2->count : 4);
            break;
        case v3_kind_enumeration: s = v3_new_slot(v3_slot_value, 2); break;
        default:
            s = v3_new_slot(v3_slot_element);
            s->content = reinterpret_cast<v3_element*>(c->work); // the parameter's default element
            break;
        }
        *at = s;
        at = &s->next;
    }
}

void v3_default_parameters(v3_element* element, v3_value_slot* list, v3_rule_node* definition)
{
    v3_rule_node* c = v3_first_child(definition);
    v3_value_slot* s = list;
    for (; c && s; c = c->next2, s = s->next) {
        if (!v3_flag(c, 67, 3))
            continue;
        if (c->kind == v3_kind_typed_value || c->kind == v3_kind_enumeration) {
            s->content = v3_new_typed_value(c->sub2);
            s->kind = v3_slot_value;
        }
        if (c->kind == v3_kind_typed_value || c->kind == v3_kind_enumeration || c->kind == v3_kind_alternative ||
            c->kind == v3_kind_repetition || c->kind == v3_kind_primitive_ref)
            appl_param_event(3, c, element, s);
        s->flags |= 0x80;
    }
    if (v3_global_param_hook)
        v3_global_param_hook(3, c, element, nullptr);
}

void v3_new_element_quiet(v3_element** element, v3_rule_node* primitive, v3_rule_node* definition, bool marked,
                          const char*)
{
    if (!*element)
        *element = v3_new_element_record();
    v3_element* e = *element;
    *e = v3_element_template ? *v3_element_template : v3_element{};
    if (!definition && primitive)
        for (v3_rule_node* d = v3_first_child(primitive); d; d = d->next2)
            if (!v3_first_child(d)) {
                definition = d;
                break;
            }
    e->primitive = primitive;
    e->definition = definition;
    if (!v3_flag(primitive, v3_node_flags::sel))
        e->display |= v3_display_deleted;
    if (marked)
        e->state |= v3_state_check;
    e->model = v3_current_model;
    if (v3_rule_node* description = value_description(primitive))
        e->value = v3_new_typed_value(description);
    v3_copy_value_list(definition ? v3_first_child(definition) : nullptr, &e->parameters);
}

void v3_new_element(v3_element** element, v3_rule_node* primitive, v3_rule_node* definition, bool marked,
                    const char* text)
{
    v3_new_element_quiet(element, primitive, definition, marked, text);
    v3_element* e = *element;
    if (v3_flag(e->definition, v3_node_flags::epp)) {
        bool status = false;
        appl_init_element(e, 0, text, 0, &status, 0);
        if (v3_is_deleted(e))
            *element = nullptr;
    }
}

intptr_t v3_set_par_element(v3_element* element, int number, v3_element* stored)
{
    v3_value_slot* slot = v3_get_par_slot(element, number);
    if (!slot)
        return 0;
    switch (slot->kind) {
    case v3_slot_list: {
        v3_rule_node* node = run_select_pardesc(element, slot);
        v3_rule_node* first = v3_first_child(node);
        const bool list_entry = first && (first->kind == v3_kind_sequence || first->kind == v3_kind_repetition);
        v3_value_slot* entry = new_entry(list_entry ? v3_slot_list : v3_slot_element, list_entry ? nullptr : stored);
        const bool was_empty = slot->content == nullptr;
        append_entry(slot, entry);
        return reinterpret_cast<intptr_t>(was_empty ? slot : entry);
    }
    case v3_slot_element:
    case v3_slot_unchosen:
        if (slot->content && slot->kind == v3_slot_element)
            v3_remove_from_list(element, slot->element());
        slot->content = stored;
        slot->kind = v3_slot_element;
        return reinterpret_cast<intptr_t>(slot);
    default:
        return v3_slot_value;
    }
}

void v3_set_par_value(v3_element* element, int number, void* value, int16_t size)
{
    v3_value_slot* slot = v3_get_par_slot(element, number);
    if (!slot)
        return;
    switch (slot->kind) {
    case v3_slot_list: {
        v3_rule_node* first = v3_first_child(run_select_pardesc(element, slot));
        const bool list_entry = first && (first->kind == v3_kind_sequence || first->kind == v3_kind_repetition);
        append_entry(slot, new_entry(list_entry ? v3_slot_list : v3_slot_value, value, size));
        return;
    }
    case v3_slot_value:
    case v3_slot_unchosen:
        slot->content = value;
        slot->size = size;
        slot->kind = v3_slot_value;
        return;
    default:
        return;
    }
}

void v3_set_par_element_and_depend(v3_element* element, int number, v3_element* referenced)
{
    v3_set_par_element(element, number, referenced);
    v3_add_dependant(element, referenced);
}

void v3_type_list_append(v3_type_list** head, const int (&primitives)[7], int application)
{
    v3_type_list** at = head;
    while (*at)
        at = &(*at)->next;
    for (int p : primitives) {
        if (p == 0)
            continue;
        auto* r = static_cast<v3_type_list*>(pool_new_record(v3_pools().type_list));
        r->next = nullptr;
        r->primitive = static_cast<int16_t>(p);
        r->application = static_cast<int16_t>(application);
        *at = r;
        at = &r->next;
    }
}

void v3_register_user_element(v3_element* element)
{
    auto* r = new (pool_new_record(v3_pools().user_element)) v3_user_record;
    if (const v3_layer_record* value = v3_layer_of(element))
        std::snprintf(r->name, sizeof r->name, "%s", value->name);
    r->definition = element->definition;
    r->element = element;
    r->next = user_registry;
    user_registry = r;
    if (element->definition)
        element->definition->user_link = r;
}

void v3_find_user_element(const char* name, v3_rule_node** definition, v3_element** element)
{
    *definition = nullptr;
    *element = nullptr;
    for (v3_user_record* r = user_registry; r; r = r->next)
        if (name && std::strcmp(r->name, name) == 0) {
            *definition = r->definition;
            *element = r->element;
            return;
        }
}
