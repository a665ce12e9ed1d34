// The query types of the basic application: attributes that element
// objects of layers, user elements, tables, table instances and groups
// have beside those of every element.

#include "v3_basickex/v3_basic_functions.h"
#include "s_v3_basickex_internal.h"

#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_table.h"

#include "v3_model/v3_model_file.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_files.h"
#include "v3_base/v3_versions.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace v3_basickex;

namespace {
const V3_source_version version("s_v3_basic_queries", __DATE__, __TIME__);

struct Query_types {
    v3_kex_object_type layer_user{"layer_user_type"};
    v3_kex_object_type user{"user_type"};
    v3_kex_object_type layer{"layer_type"};
    v3_kex_object_type tab{"tab_type"};
    v3_kex_object_type tab_instance{"tab_instance_type"};
    v3_kex_object_type group{"group_type"};
};
Query_types& types()
{
    static Query_types t;
    return t;
}

int primitive_of(const v3_element* e) { return e && e->primitive && e->primitive->application == 0 ? e->primitive->number : -1; }

void append_element(v3_kex_symbol* group, v3_element* e)
{
    if (e->number != -1)
        v3_kex_group_append_object(group, nullptr, v3_common_type, e);
}

// An element evaluated: its current value when computed, else after its
// value function, which must give a valid one.
bool evaluate(v3_element* e, void** value)
{
    *value = e->value;
    if (e->state & v3_state_computed)
        return true;
    uint8_t status = 0;
    v3_call_element_value(e, value, &status);
    return status == 255;
}

void* evaluated_value(v3_element* e)
{
    void* value = nullptr;
    return evaluate(e, &value) ? value : nullptr;
}

// ---- Shortcuts on every element ---------------------------------------------

void to_layer_user(v3_kex_symbol* object, v3_kex_symbol* result)
{
    v3_element* e = element_of(object);
    const int p = primitive_of(e);
    if (p == 55 || p == 49)
        v3_kex_set_object(result, nullptr, &types().layer_user, e);
}

void to_user(v3_kex_symbol* object, v3_kex_symbol* result)
{
    v3_element* e = element_of(object);
    if (primitive_of(e) != 49 && e != v3_top_layer)
        return;
    if (void* value = e == v3_top_layer ? e->value : evaluated_value(e))
        v3_kex_set_object(result, e, &types().user, value);
}

void to_layer(v3_kex_symbol* object, v3_kex_symbol* result)
{
    v3_element* e = element_of(object);
    if (primitive_of(e) != 55)
        return;
    if (void* value = e == v3_top_layer ? e->value : evaluated_value(e))
        v3_kex_set_object(result, e, &types().layer, value);
}

void to_tab(v3_kex_symbol* object, v3_kex_symbol* result)
{
    v3_element* e = element_of(object);
    void* value = nullptr;
    if (primitive_of(e) == 67 && evaluate(e, &value))
        v3_kex_set_object(result, nullptr, &types().tab, e);
}

void to_tab_instance(v3_kex_symbol* object, v3_kex_symbol* result)
{
    v3_element* e = element_of(object);
    if (primitive_of(e) != 64)
        return;
    if (void* value = evaluated_value(e))
        v3_kex_set_object(result, e, &types().tab_instance, value);
}

void to_group(v3_kex_symbol* object, v3_kex_symbol* result)
{
    v3_element* e = element_of(object);
    if (primitive_of(e) == 51)
        v3_kex_set_object(result, nullptr, &types().group, e);
}

// ---- layer_user_type ---------------------------------------------------------

v3_element* container(const v3_kex_symbol* object) { return static_cast<v3_element*>(object->object.data); }

void list_all(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_empty_group(result);
    v3_traverse(container(object), v3_tables().all_types, v3_special().layer, 2, 0, true,
                [&](v3_element* e) { append_element(result, e); });
}

void list_out(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_empty_group(result);
    const bool saved = v3_conversion_switch;
    v3_conversion_switch = true;
    v3_for_each_in_dependency_order(container(object), [&](v3_element* e) { append_element(result, e); });
    v3_conversion_switch = saved;
}

void list_of_type(v3_kex_symbol* object, const char* rest, v3_kex_symbol* result)
{
    v3_rule_node* type = nullptr;
    v3_for_each_primitive(0, [&](v3_rule_node* p) {
        if (!type && std::strcmp(p->text, rest) == 0)
            type = p;
    });
    if (!type)
        return;
    v3_kex_set_empty_group(result);
    v3_traverse(container(object), nullptr, type, 2, 0, true, [&](v3_element* e) { append_element(result, e); });
}

void element_by_number(v3_kex_symbol* object, const char* rest, v3_kex_symbol* result)
{
    char* end = nullptr;
    const long number = std::strtol(rest, &end, 10);
    if (!*rest || *end)
        return;
    v3_element* found = nullptr;
    v3_traverse(container(object), v3_tables().all_types, v3_special().layer, 2, 0, true, [&](v3_element* e) {
        if (!found && e->number == number) {
            found = e;
            v3_walk_stop = true;
        }
    });
    v3_walk_stop = false;
    if (found)
        v3_kex_set_object(result, nullptr, v3_common_type, found);
}

// ---- user_type, layer_type ---------------------------------------------------

const v3_layer_record* record(const v3_kex_symbol* object) { return static_cast<const v3_layer_record*>(object->object.data); }

void filename(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_string_copy(result, record(object)->name);
}

void max_number(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_integer(result, record(object)->next_number);
}

void layer_status(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    static const char* const words[] = {"active", "selectable", "visible", "inactive"};
    const uint8_t state = record(object)->state;
    v3_kex_set_string(result, state < 4 ? words[state] : "invalid");
}

void locked(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_boolean(result, record(object)->lock ? v3_kex_true : 0);
}

// ---- tab_type ------------------------------------------------------------------

v3_element* table(const v3_kex_symbol* object) { return static_cast<v3_element*>(object->object.data); }

void tabname(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_string_copy(result, tab_file_of_element(table(object)).c_str());
}

// The columns of the table's file, as the file names it; none when it
// cannot be read.
std::vector<V3_table_column> columns_of(v3_element* t)
{
    std::ifstream in(tab_file_of_element(t), std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    int32_t line_length = 0;
    return tab_read_columns(text.str(), &line_length);
}

void col_tn(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_empty_group(result);
    static const char* const words[] = {"flt ", "int ", "str ", "tab ", "sym "};
    for (const V3_table_column& c : columns_of(table(object))) {
        const std::string text = std::string(c.kind >= 0 && c.kind < 5 ? words[c.kind] : "    ") + c.name;
        v3_kex_symbol cell;
        v3_kex_set_string_copy(&cell, text.c_str());
        v3_kex_group_append_copy(result, &cell);
    }
}

void ext_tab(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_empty_group(result);
    for (const V3_table_column& c : columns_of(table(object))) {
        if (c.kind != v3_tab_tab)
            continue;
        v3_kex_symbol entry;
        v3_kex_set_empty_group(&entry);
        v3_kex_symbol name;
        v3_kex_set_string_copy(&name, c.name.c_str());
        v3_kex_group_append_copy(&entry, &name);
        v3_element* sub = nullptr;
        if (c.sub && tab_find_element(c.sub->file_name, &sub) && sub)
            v3_kex_group_append_object(&entry, nullptr, v3_common_type, sub);
        v3_kex_group_append_copy(result, &entry);
    }
}

// ---- tab_instance_type, group_type ------------------------------------------

const v3_row_index* row(const v3_kex_symbol* object) { return static_cast<const v3_row_index*>(object->object.data); }

void instance_tabname(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_string_copy(result, row(object)->file_name);
}

void colname(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_kex_set_string_copy(result, row(object)->key_name);
}

void gt_lt(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    static const char* const words[] = {"=", "<", ">", "<=", ">="};
    const int32_t mode = row(object)->mode;
    v3_kex_set_string(result, mode >= 0 && mode < 5 ? words[mode] : " ");
}

void group_list(v3_kex_symbol* object, const char*, v3_kex_symbol* result)
{
    v3_element* g = static_cast<v3_element*>(object->object.data);
    v3_rule_node* rule = v3_first_child(g->definition);
    for (v3_value_slot* s = g->parameters; s; s = s->next, rule = rule ? rule->next2 : nullptr)
        if (s->kind == v3_slot_list) {
            param_list_to_group(s->sub(), v3_first_child(rule), rule && rule->kind == v3_kind_repetition, result);
            return;
        }
    v3_kex_set_empty_group(result);
}

struct Registered {
    Registered()
    {
        Query_types& t = types();
        auto* common = const_cast<v3_kex_object_type*>(v3_common_type);
        static v3_kex_shortcut shortcuts[] = {
            {common, to_layer_user}, {common, to_user},  {common, to_layer},
            {common, to_tab},        {common, to_tab_instance}, {common, to_group},
        };
        static v3_kex_attribute attributes[] = {
            {"list_all", &t.layer_user, list_all},
            {"list_out", &t.layer_user, list_out},
            {"list_*", &t.layer_user, list_of_type},
            {"el_*", &t.layer_user, element_by_number},
            {"filename", &t.user, filename},
            {"max_number", &t.user, max_number},
            {"layername", &t.layer, filename},
            {"status", &t.layer, layer_status},
            {"locked", &t.layer, locked},
            {"tabname", &t.tab, tabname},
            {"col_tn", &t.tab, col_tn},
            {"ext_tab", &t.tab, ext_tab},
            {"tabname", &t.tab_instance, instance_tabname},
            {"colname", &t.tab_instance, colname},
            {"gt_lt", &t.tab_instance, gt_lt},
            {"list", &t.group, group_list},
        };
        (void)shortcuts;
        (void)attributes;
    }
};

} // namespace

void param_list_to_group(v3_value_slot* list, v3_rule_node* rule, bool repetition, v3_kex_symbol* result)
{
    v3_kex_set_empty_group(result);
    for (v3_value_slot* s = list; s; s = s->next) {
        if (s->kind == v3_slot_element) {
            if (s->element())
                v3_kex_group_append_object(result, nullptr, v3_common_type, s->element());
        } else if (s->kind == v3_slot_list) {
            v3_kex_symbol nested;
            param_list_to_group(s->sub(), v3_first_child(rule), rule && rule->kind == v3_kind_repetition, &nested);
            v3_kex_group_append_copy(result, &nested);
        } else if (s->kind == v3_slot_value && rule && rule->sub) {
            std::string text;
            appl_value_text(text, rule->sub, s->content);
            // A model's text never runs a program, touches a file or
            // changes the model: restricted.
            v3_kex_symbol value;
            v3_kex_evaluate_text(text.c_str(), &value, nullptr, true);
            if (value.kind != v3_kex_invalid)
                v3_kex_group_append_copy(result, &value);
        }
        if (!repetition && rule)
            rule = rule->next2;
    }
}

void v3_basic_queries_register()
{
    if (v3_common_type) {
        static Registered registered;
        (void)registered;
    }
}
