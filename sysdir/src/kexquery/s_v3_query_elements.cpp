// Attributes of elements (common_type), of coordinate pairs (coord_type)
// and of elements whose primitive is a terminal value (terminal_type).

#include "s_v3_query_internal.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_versions.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

const V3_source_version version("sysdir/src/kexquery/s_v3_query_elements.cpp", __DATE__, __TIME__);

V3_query_types& types() { return v3_query_types(); }
v3_element* element_of(v3_kex_symbol* o) { return static_cast<v3_element*>(v3_kex_object_data(o)); }

void parameter_value(v3_element* e, v3_value_slot* slot, v3_rule_node* node, v3_kex_symbol* r);

// A null element reference is an element object too: it answers nothing.
template <v3_kex_getter getter>
void of_element(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    if (element_of(o))
        getter(o, rest, r);
}

// The group of a slot list: one member per slot, each read as its rule node
// (the node that the element's definition gives it) says.
void parameter_group(v3_element* e, v3_value_slot* list, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    for (v3_value_slot* s = list; s; s = s->next) {
        v3_kex_symbol member;
        parameter_value(e, s, run_select_pardesc(e, s), &member);
        v3_kex_group_append_copy(r, &member);
        v3_kex_release_temporary(&member);
    }
}

// The rule that describes a slot: an alternative's chosen branch.
v3_rule_node* chosen_rule(v3_element* e, v3_value_slot* slot, v3_rule_node* node)
{
    for (int depth = 0; node && node->kind == v3_kind_alternative && depth < 32; ++depth) {
        v3_rule_node* selected = run_select_pardesc(e, slot);
        if (selected && selected != node) {
            node = selected;
            continue;
        }
        v3_rule_node* fitting = nullptr;
        for (v3_rule_node* c = v3_first_child(node); c && !fitting; c = c->next2) {
            const bool value = c->kind == v3_kind_typed_value || c->kind == v3_kind_enumeration;
            const bool list = c->kind == v3_kind_sequence || c->kind == v3_kind_repetition;
            if ((slot->kind == v3_slot_value && value) || (slot->kind == v3_slot_list && list) ||
                (slot->kind == v3_slot_element && c->kind == v3_kind_primitive_ref) || c->kind == v3_kind_alternative)
                fitting = c;
        }
        node = fitting;
    }
    return node;
}

void parameter_value(v3_element* e, v3_value_slot* slot, v3_rule_node* node, v3_kex_symbol* r)
{
    node = chosen_rule(e, slot, node);
    switch (slot->kind) {
    case v3_slot_element:
        v3_set_element(r, slot->element());
        break;
    case v3_slot_list:
        parameter_group(e, slot->sub(), r);
        break;
    case v3_slot_value:
        if (node && node->sub2 && slot->content)
            v3_query_evaluate(v3_query_value_text(node->sub2, slot->content).c_str(), r);
        break;
    default: // an alternative not chosen yet
        break;
    }
}

void valid(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    bool ok = false;
    if (e && (e->state & v3_state_computed)) {
        ok = e->state & v3_state_valid;
    } else if (e) {
        uint8_t status = 0;
        appl_evaluate(e, &status);
        ok = status != 0;
    }
    v3_kex_set_boolean(r, ok ? v3_kex_true : 0);
}

void color(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, element_of(o)->colour); }
void deleted(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_boolean(r, v3_is_deleted(element_of(o)) ? v3_kex_true : 0);
}
void number(v3_kex_symbol* o, const char*, v3_kex_symbol* r) { v3_kex_set_integer(r, element_of(o)->number); }

void name(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    if (e->name) {
        v3_kex_set_string_copy(r, e->name->text);
    } else if (e->primitive && e->primitive->application == 0 && e->primitive->number == 55 && e->value) {
        const char* text = v3_layer_of(e)->name;
        v3_kex_set_string_copy(r, text, strnlen(text, v3_layer_name_size));
    }
}

void prim_type(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = element_of(o)->primitive)
        v3_kex_set_string_copy(r, n->text);
}
void def_type(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = element_of(o)->definition)
        v3_kex_set_string_copy(r, n->text);
}
void primnode(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = element_of(o)->primitive)
        v3_set_node(r, n);
}
void defnode(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_rule_node* n = element_of(o)->definition)
        v3_set_node(r, n);
}
void list_parnode(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    v3_for_each_below(element_of(o)->definition, [&](v3_rule_node* n) { v3_kex_group_append_object(r, nullptr, v3_node_type(), n); });
}
void layer(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    if (v3_element* l = element_of(o)->layer)
        v3_set_element(r, l);
}
void user(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    if (v3_element* m = e->model ? e->model : v3_top_layer)
        v3_set_element(r, m);
}
void sons(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    for (v3_dependency_link* d = element_of(o)->dependants; d; d = d->next)
        v3_kex_group_append_object(r, nullptr, &types().common, d->element);
}

void par(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    v3_value_slot* slot = e->parameters;
    for (v3_rule_node* n = v3_first_child(e->definition); n && slot; n = n->next2, slot = slot->next)
        if (std::strcmp(n->text, rest) == 0) {
            parameter_value(e, slot, n, r);
            return;
        }
}

void allpars(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    const V3_special_types& special = v3_special();
    if (special.user && e->primitive == special.user)
        for (v3_value_slot* s = e->parameters; s; s = s->next)
            if (s->kind == v3_slot_list && s->sub() && s->sub()->kind == v3_slot_element) {
                v3_element* instance = s->sub()->element();
                if (instance && special.table_instance && instance->definition &&
                    instance->definition->application == 0 && instance->definition->number == 151) {
                    uint8_t status = 0;
                    appl_evaluate(instance, &status);
                }
            }
    parameter_group(e, e->parameters, r);
}

void inpars(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    const bool user_element = e->primitive && e->primitive->application == 0 && e->primitive->number == 49;
    if (!user_element && e != v3_top_layer)
        return;
    void* value = e->value;
    if (!(e->state & v3_state_computed)) {
        uint8_t status = 0;
        v3_call_element_value(e, &value, &status);
        if (!status)
            return;
    }
    if (v3_layer_record* l = static_cast<v3_layer_record*>(value))
        parameter_group(e, l->user_parameters, r);
}

const v3_attribute* find_attribute(const v3_element* e, const char* name)
{
    for (const v3_attribute* a = e->attributes; a; a = a->next)
        if (std::strncmp(a->name, name, sizeof a->name) == 0)
            return a;
    return nullptr;
}

void attrib(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    const v3_attribute* a = find_attribute(element_of(o), rest);
    if (a)
        v3_kex_set_string_copy(r, a->value ? a->value : "");
}

void user_value(v3_kex_symbol* o, const char* rest, v3_kex_symbol* r)
{
    if (rest[0] == '$')
        return;
    if (const v3_attribute* a = find_attribute(element_of(o), rest))
        v3_query_evaluate(a->value ? a->value : "", r);
}

void attribs_user(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_empty_group(r);
    for (const v3_attribute* a = element_of(o)->attributes; a; a = a->next)
        if (a->name[0] != '$') {
            v3_kex_symbol s;
            v3_kex_set_string_copy(&s, a->name, strnlen(a->name, sizeof a->name));
            v3_kex_group_append_copy(r, &s);
        }
}

void pick_pos(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    // The run's memory keeps no alignment: the record is aligned here.
    std::size_t space = 3 * sizeof(double) + alignof(double);
    void* at = v3_kex_symbol_memory(space);
    if (!at || !std::align(alignof(double), 3 * sizeof(double), at, space))
        return;
    auto* xyz = new (at) double[3];
    for (int k = 0; k < 3; ++k)
        xyz[k] = e->pick[k];
    v3_kex_set_object(r, nullptr, &types().coord, xyz);
}

void coord_x(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_real(r, static_cast<const double*>(v3_kex_object_data(o))[0]);
}
void coord_y(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_kex_set_real(r, static_cast<const double*>(v3_kex_object_data(o))[1]);
}

// ---- Terminal values ------------------------------------------------------------

void as_terminal(v3_kex_symbol* o, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    if (!e || !e->primitive)
        return;
    bool terminal = false;
    v3_for_each_below(e->primitive, [&](v3_rule_node* n) { terminal = terminal || v3_flag(n, v3_node_flags::ter); });
    if (terminal)
        v3_kex_set_object(r, nullptr, &types().terminal, e);
}

void terminal_value(v3_kex_symbol* o, const char*, v3_kex_symbol* r)
{
    v3_element* e = element_of(o);
    if (!(e->state & v3_state_computed)) {
        uint8_t status = 0;
        appl_evaluate(e, &status);
    }
    v3_rule_node* p = e->primitive;
    v3_rule_node* type = p && p->sub2 && p->sub2->sub2 && p->sub2->sub2->next2 ? p->sub2->sub2->next2->sub2 : nullptr;
    if (type && e->value)
        v3_query_evaluate(v3_query_value_text(type, e->value).c_str(), r);
}

} // namespace

void v3_register_element_queries()
{
    V3_query_types& t = types();
    static v3_kex_shortcut shortcuts[] = {{&t.common, as_terminal}};
    static v3_kex_attribute attributes[] = {
        {"x", &t.coord, coord_x},
        {"y", &t.coord, coord_y},
        {"value", &t.terminal, of_element<terminal_value>},
        {"valid", &t.common, valid},
        {"color", &t.common, of_element<color>},
        {"deleted", &t.common, of_element<deleted>},
        {"number", &t.common, of_element<number>},
        {"name", &t.common, of_element<name>},
        {"prim_type", &t.common, of_element<prim_type>},
        {"def_type", &t.common, of_element<def_type>},
        {"primnode", &t.common, of_element<primnode>},
        {"defnode", &t.common, of_element<defnode>},
        {"list_parnode", &t.common, of_element<list_parnode>},
        {"layer", &t.common, of_element<layer>},
        {"user", &t.common, of_element<user>},
        {"sons", &t.common, of_element<sons>},
        {"par_*", &t.common, of_element<par>},
        {"allpars", &t.common, of_element<allpars>},
        {"inpars", &t.common, of_element<inpars>},
        {"attrib_*", &t.common, of_element<attrib>},
        {"user_*", &t.common, of_element<user_value>},
        {"attribs_user", &t.common, of_element<attribs_user>},
        {"pick_pos", &t.common, of_element<pick_pos>},
    };
    (void)shortcuts;
    (void)attributes;
}
