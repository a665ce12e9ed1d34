// The basic value types taken from values of the V3 interpreter.

#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_tables/v3_runtime_pools.h"

#include "v3_base/v3_kex_cell.h"

#include <cstdio>
#include <cstring>
#include <string>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("v_v3_basic_kex", __DATE__, __TIME__);
} // namespace

namespace {

const char* const icon_names[] = {
    "icon_command", "icon_stop_com", "icon_edit", "icon_delete", "icon_create", "icon_redraw", "icon_inpar",
    "icon_table", "icon_set_default", "icon_undo_default", "icon_set_delete", "icon_undo_delete", "icon_user",
    "icon_extern", "icon_intern", "icon_edit_term", "icon_stop", "icon_angle_length", "icon_show", "icon_iterate",
    "icon_layer", "icon_up", "icon_down", "icon_star_begin", "icon_star_end", "icon_or", "icon_in_rectangle",
    "icon_all", "icon_text", "icon_mouse", "icon_names", "icon_group", "icon_attrib", "icon_or_begin",
    "icon_or_end", "icon_star_insert", "icon_star_append", "icon_star_delete", "icon_active",
    "icon_color_active", "icon_indic_opt", "icon_color_indic_opt", "icon_indic_dfa", "icon_color_indic_dfa",
    "icon_indic_alt", "icon_color_indic_alt", "ins_app_del"};
const char* const column_kinds[] = {"real", "integer", "string", "row", "user", "invalid"};
const char* const list_actions[] = {"add", "save", "forget"};
const char* const modes[] = {"equal", "smaller", "larger", "smaleq", "greateq"};
const char* const value_kinds[] = {"real", "integer", "string"};

template <std::size_t N>
int index_of(const char* const (&words)[N], const v3_kex_symbol* cell)
{
    if (cell->kind != v3_kex_string || !cell->text)
        return -1;
    for (std::size_t k = 0; k < N; ++k)
        if (std::strcmp(words[k], cell->text) == 0)
            return static_cast<int>(k);
    return -1;
}

bool numeric(const v3_kex_symbol* cell, double* value)
{
    if (cell->kind == v3_kex_integer)
        *value = cell->integer;
    else if (cell->kind == v3_kex_real)
        *value = cell->real;
    else
        return false;
    return true;
}

bool copy_text(const v3_kex_symbol* cell, void* destination, std::size_t size)
{
    if (cell->kind != v3_kex_string || !cell->text)
        return false;
    std::snprintf(static_cast<char*>(destination), size, "%s", cell->text);
    return true;
}

v3_element* element_of(const v3_kex_symbol* cell)
{
    return cell && cell->kind == v3_kex_object && v3_common_type && cell->object.type == v3_common_type
               ? static_cast<v3_element*>(cell->object.data)
               : nullptr;
}

// The items of a group cell, at most `n`; their count.
int items(const v3_kex_symbol* cell, const v3_kex_symbol** out, int n)
{
    int count = 0;
    for (const v3_kex_group_link* l = cell->group.first; l && count < n; l = l->next)
        out[count++] = l->element;
    return count;
}

bool row_index_from(const v3_kex_symbol* cell, v3_row_index* row)
{
    if (cell->kind != v3_kex_group)
        return false;
    const v3_kex_symbol* item[5] = {};
    if (items(cell, item, 5) != 5 || !item[0] || item[0]->kind != v3_kex_string)
        return false;
    v3_row_index v = *row;
    std::snprintf(v.key_name, sizeof v.key_name, "%s", item[0]->text ? item[0]->text : "");
    const bool no_key = item[1] && item[1]->kind == v3_kex_string && item[1]->text &&
                        std::strcmp(item[1]->text, "no_key") == 0;
    if (no_key) {
        v.mode = 0;
        v.reference = nullptr;
    } else {
        const int mode = item[1] ? index_of(modes, item[1]) : -1;
        v3_element* e = element_of(item[2]);
        if (mode < 0 || !e)
            return false;
        v.mode = mode;
        v.reference = e;
    }
    const int kind = item[3] ? index_of(value_kinds, item[3]) : -1;
    double number = 0;
    if (kind == 2) {
        if (!item[4] || item[4]->kind != v3_kex_string)
            return false;
        std::snprintf(v.value.text, sizeof v.value.text, "%s", item[4]->text ? item[4]->text : "");
    } else if (kind == 0 || kind == 1) {
        if (!item[4] || !numeric(item[4], &number))
            return false;
        v.value.number = static_cast<float>(number);
    } else {
        return false;
    }
    v.kind = static_cast<int16_t>(kind);
    *row = v;
    return true;
}

} // namespace

bool v3_basic_value_from_kex(const v3_rule_node* type, const v3_kex_symbol* cell, void* destination)
{
    if (!type || !cell || !destination)
        return false;
    using namespace v3_basic;
    double number = 0;
    switch (type->number) {
    case integer:
        if (!numeric(cell, &number))
            return false;
        *static_cast<int32_t*>(destination) = static_cast<int32_t>(number);
        return true;
    case icon_name: {
        const int k = index_of(icon_names, cell);
        if (k < 0)
            return false;
        *static_cast<int16_t*>(destination) = static_cast<int16_t>(k);
        return true;
    }
    case row_index: return row_index_from(cell, static_cast<v3_row_index*>(destination));
    case namestr: return copy_text(cell, destination, 32);
    case text: return copy_text(cell, destination, 14);
    case filename: return copy_text(cell, destination, 256);
    case column_width:
        if (cell->kind != v3_kex_integer)
            return false;
        *static_cast<int16_t*>(destination) =
            static_cast<int16_t>(cell->integer < 10 || cell->integer > 79 ? 20 : cell->integer);
        return true;
    case univ_ptr:
        if (cell->kind != v3_kex_string || !cell->text || std::strcmp(cell->text, "NULL") != 0)
            return false;
        *static_cast<int32_t*>(destination) = 0;
        return true;
    case column_kind: {
        const int k = index_of(column_kinds, cell);
        if (k < 0)
            return false;
        *static_cast<int16_t*>(destination) = static_cast<int16_t>(k);
        return true;
    }
    case column_index: {
        if (cell->kind != v3_kex_group)
            return false;
        std::string joined;
        for (const v3_kex_group_link* l = cell->group.first; l; l = l->next) {
            if (!l->element || l->element->kind != v3_kex_string)
                return false;
            joined += l->element->text ? l->element->text : "";
            joined += '\n';
        }
        std::snprintf(static_cast<char*>(destination), 32, "%s", joined.c_str());
        return true;
    }
    case index16:
        if (cell->kind != v3_kex_integer)
            return false;
        *static_cast<int16_t*>(destination) = static_cast<int16_t>(cell->integer + 1);
        return true;
    case boolc:
        if (cell->kind != v3_kex_boolean)
            return false;
        *static_cast<char*>(destination) = cell->boolean ? 1 : 0;
        return true;
    case element_list: {
        if (cell->kind != v3_kex_group)
            return false;
        v3_dependency_link* head = nullptr;
        v3_dependency_link** tail = &head;
        for (const v3_kex_group_link* l = cell->group.first; l; l = l->next) {
            v3_element* e = element_of(l->element);
            if (!e)
                return false;
            *tail = v3_new_link(e, nullptr);
            tail = &(*tail)->next;
        }
        *static_cast<v3_dependency_link**>(destination) = head;
        return true;
    }
    case list_action: {
        const int k = index_of(list_actions, cell);
        if (k < 0)
            return false;
        *static_cast<int32_t*>(destination) = k;
        return true;
    }
    default: return false;
    }
}
