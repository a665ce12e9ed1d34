// The table and table-instance units: their values, drawing and state
// changes, and the text parameters they share.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_table.h"
#include "v3_basic/v3_table_units.h"
#include "s_v3_table_internal.h"

#include "v3_model/v3_model_file.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_table_units", __DATE__, __TIME__);
} // namespace

using namespace v3_table_detail;

namespace v3_table_detail {

v3_rule_node* node(int number) { return v3_type_node(0, number); }

bool is_sub_table(const v3_element* e) { return e && e->definition && std::strcmp(e->definition->text, "sub") == 0; }

std::string normalised(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

bool valid(v3_element* e)
{
    uint8_t status = 0;
    v3_basic_evaluate(e, &status);
    return status == 255;
}

int32_t depth_to(const v3_element* element, const v3_element* target)
{
    int32_t depth = 0;
    for (const v3_element* m = element->model; m; m = m->model, ++depth) {
        if (m == target->model)
            return depth;
        if (m == m->model)
            break;
    }
    return -1;
}

v3_element* editing = nullptr;

} // namespace v3_table_detail

namespace {

v3_element* container_up(v3_element* element, int32_t depth)
{
    v3_element* m = element->model;
    for (int32_t i = 0; i < depth && m && m->model && m->model != m; ++i)
        m = m->model;
    return m;
}
void table_computation(v3_element* e, uint8_t*)
{
    if (!e->name || !e->name->text[0])
        tab_set_name(e, tab_par_text(e, 69).c_str());
}

void instance_computation(v3_element* e, uint8_t* status)
{
    bool ok = true;
    auto* table = static_cast<v3_element*>(v3_get_par_element(e, 153));
    auto* record = static_cast<v3_row_index*>(v3_get_par_element(e, 154));
    if (!table || !record || !valid(table))
        ok = false;
    if (ok) {
        v3_element* main = table->definition && table->definition->number != 68 ? v3_nth_par_element(table, 1) : table;
        std::snprintf(record->file_name, sizeof record->file_name, "%s", tab_file_of_element(main).c_str());
        if (record->reference_depth == -1 && record->reference) {
            record->reference_number = record->reference->number;
            record->reference_depth = depth_to(e, record->reference);
        }
    }
    if (ok && record->reference_number != 0) {
        v3_element* container = container_up(e, record->reference_depth);
        auto* reference = static_cast<v3_element*>(v3_get_par_element(e, 158));
        if (!reference || reference->model != container || reference->number != record->reference_number) {
            v3_element* found = container ? v3_find_element_in_layer(record->reference_number, container) : nullptr;
            if (found) {
                v3_set_par_element_and_depend(e, 158, found);
                reference = found;
            } else {
                ok = false;
                v3_show_error_text(176);
            }
        }
        if (ok) {
            if (reference && reference->primitive && reference->primitive->number == v3_basic::nil) {
                record->reference = nullptr;
                record->reference_number = 0;
            } else {
                record->reference = reference;
                v3_row_index scratch;
                tab_lookup(*record, record->key_name, scratch, e);
            }
        }
    }
    if (ok) {
        *static_cast<v3_row_index*>(e->value) = *record;
        if (!e->name || !e->name->text[0])
            tab_set_name(e, tab_par_text(e, 152).c_str());
    } else {
        *status = 0;
        e->name = nullptr;
        e->display |= v3_display_deleted;
    }
}

void column_instance_computation(v3_element* e, uint8_t* status)
{
    auto* other = static_cast<v3_element*>(v3_get_par_element(e, 107));
    if (!other || !valid(other) || !other->value) {
        *status = 0;
        return;
    }
    v3_row_index result;
    result.kind = 3;
    tab_lookup(*static_cast<v3_row_index*>(other->value), tab_par_text(e, 108).c_str(), result, other);
    if (result.kind == 3)
        *static_cast<v3_row_index*>(e->value) = result;
    else
        *status = 0;
}

void always_valid(v3_element*, uint8_t*) {}

void table_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, table_computation); }
void instance_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, instance_computation); }
void column_instance_value(v3_element* e, void** v, uint8_t* s)
{
    v3_basic_value_frame(e, v, s, column_instance_computation);
}
void old_instance_value(v3_element* e, void** v, uint8_t* s) { v3_basic_value_frame(e, v, s, always_valid); }

} // namespace

std::string tab_par_text(v3_element* element, int number)
{
    const auto* text = static_cast<const char*>(v3_get_par_element(element, number));
    if (!text)
        return {};
    v3_value_slot* slot = v3_get_par_slot(element, number);
    const std::size_t size = slot && slot->size > 0 ? static_cast<std::size_t>(slot->size) : 32;
    return std::string(text, strnlen(text, size));
}

void tab_set_par_text(v3_element* element, int number, const char* text)
{
    v3_value_slot* slot = v3_get_par_slot(element, number);
    v3_rule_node* rule = slot ? run_select_pardesc(element, slot) : nullptr;
    v3_rule_node* type = rule ? rule->sub2 : nullptr;
    if (!type || type->count <= 0)
        return;
    auto* value = static_cast<char*>(v3_new_typed_value(type));
    std::snprintf(value, static_cast<std::size_t>(type->count), "%s", text ? text : "");
    v3_set_par_value(element, number, value, type->count);
}

void tab_set_name(v3_element* element, const char* text)
{
    if (!element->name)
        element->name = v3_new_name(text);
    else
        std::snprintf(element->name->text, sizeof element->name->text, "%s", text ? text : "");
}

std::string tab_file_of_element(v3_element* element)
{
    if (!element)
        return {};
    if (element->primitive && element->primitive->number == v3_basic::table_instance)
        return element->value ? normalised(static_cast<v3_row_index*>(element->value)->file_name) : std::string();
    return normalised(tab_par_text(element, 155));
}

void v3_table_bind_values()
{
    struct Binding {
        int definition;
        v3_value_function function;
    };
    for (const Binding& b : {Binding{68, table_value}, Binding{151, instance_value}, Binding{106, column_instance_value},
                             Binding{65, old_instance_value}})
        if (v3_rule_node* d = node(b.definition))
            d->handler = reinterpret_cast<void*>(b.function);
}

int v3_table_draw(v3_element* element)
{
    const bool ok = valid(element);
    const bool highlighted = element->display & v3_display_highlighted;
    const bool erased = element->display & v3_display_erased;
    if (ok && highlighted && !erased) {
        v3_dialog().clear_status_text();
        v3_dialog().show_status_text(element->name ? element->name->text : "");
    } else if (highlighted && erased) {
        v3_dialog().clear_status_text();
    }
    return 0;
}

int v3_table_state_change(v3_element* element, int kind)
{
    if (!element || !element->definition)
        return 0;
    if (kind == 10)
        editing = element;
    if (kind == 11 && editing == element)
        editing = nullptr;
    auto clear_deleted = [&] { element->display &= static_cast<uint8_t>(~v3_display_deleted); };
    auto clear_new = [&] { element->state &= static_cast<uint8_t>(~v3_state_new); };
    switch (element->definition->number) {
    case 68:
        if (kind == 14 || kind == 15)
            clear_deleted();
        if (kind == 15)
            clear_new();
        break;
    case 65:
        if (kind == 15) {
            clear_deleted();
            clear_new();
        }
        break;
    case 151:
        if (kind == 14)
            clear_deleted();
        if (kind == 15) {
            if (!element->name || !element->name->text[0])
                element->display |= v3_display_deleted;
            else
                clear_deleted();
            clear_new();
        }
        break;
    default: break;
    }
    return 0;
}
