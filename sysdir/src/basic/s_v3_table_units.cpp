// The table and table-instance units: values, drawing, state changes and
// the table element's file and columns.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_binary.h"
#include "v3_basic/v3_table.h"
#include "v3_basic/v3_table_units.h"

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

namespace {

v3_rule_node* node(int number) { return v3_type_node(0, number); }

bool is_sub_table(const v3_element* e) { return e && e->definition && std::strcmp(e->definition->text, "sub") == 0; }

// Backslashes as '/', a drive letter upper-cased.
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

// The steps from the element's container up the containing user elements
// to the container of `target`; -1 when it is not reached.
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

void tab_append_column(v3_element* table, const V3_table_column& column)
{
    v3_value_slot* list = v3_get_par_slot(table, 70);
    v3_rule_node* entry_node = node(71);
    if (!list || !entry_node)
        return;
    v3_value_slot* entry = v3_new_slot(v3_slot_list);
    auto** head = reinterpret_cast<v3_value_slot**>(&entry->content);
    v3_copy_value_list(v3_first_child(entry_node), head);
    v3_value_slot* s = *head;
    for (v3_rule_node* c = v3_first_child(entry_node); c && s; c = c->next2, s = s->next) {
        s->content = v3_new_typed_value(c->sub2);
        s->kind = v3_slot_value;
        switch (c->number) {
        case 72: std::snprintf(static_cast<char*>(s->content), 32, "%s", column.name.c_str()); break;
        case 73: *static_cast<int16_t*>(s->content) = column.kind; break;
        case 74: *static_cast<int16_t*>(s->content) = column.width; break;
        default: break;
        }
    }
    auto** at = reinterpret_cast<v3_value_slot**>(&list->content);
    while (*at)
        at = &(*at)->next;
    *at = entry;
}

namespace {

// The previous parameters of the element all have values.
bool earlier_parameters_set(v3_element* element, v3_value_slot* slot)
{
    for (v3_value_slot* s = element->parameters; s && s != slot; s = s->next)
        if (!s->content)
            return false;
    return true;
}

void ask_again() { v3_dialog().ring_bell(100); }

// The element whose edit is running (between state changes 10 and 11).
v3_element* editing = nullptr;

// The column entry of the table's list that holds the slot.
v3_value_slot* entry_of(v3_element* table, v3_value_slot* slot)
{
    v3_value_slot* list = v3_get_par_slot(table, 70);
    for (v3_value_slot* entry = list ? list->sub() : nullptr; entry; entry = entry->next)
        for (v3_value_slot* s = entry->kind == v3_slot_list ? entry->sub() : nullptr; s; s = s->next)
            if (s == slot)
                return entry;
    return nullptr;
}

const char* slot_text(const v3_value_slot* slot)
{
    return slot && slot->content ? static_cast<const char*>(slot->content) : "";
}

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

int v3_table_param_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot)
{
    if (!parameter || !element)
        return 0;
    // The name of a table or an instance that has none yet.
    static std::string remembered;
    static int16_t remembered_kind = 0;
    switch (parameter->number) {
    case 69:
    case 152: {
        if (parameter->number == 69 && !earlier_parameters_set(element, slot)) {
            ask_again();
            tab_set_par_text(element, 69, "dummy");
            return 0;
        }
        if (code == 0)
            remembered = tab_par_text(element, parameter->number);
        if (code == 1)
            v3_dialog().clear_status_text();
        if (code == 3)
            tab_set_par_text(element, parameter->number, parameter->number == 69 ? "dummy" : "");
        if (code == 2) {
            const std::string text = tab_par_text(element, parameter->number);
            if (!text.empty()) {
                tab_set_name(element, text.c_str());
            } else {
                v3_show_error_text(70);
                if (parameter->number == 69)
                    tab_set_par_text(element, 69, remembered.c_str());
            }
        }
        return 0;
    }
    case 155: {
        if (code != 8 && code != 9)
            return 0;
        std::string chosen = normalised(v3_dialog().ask_file_name(v3_prompt_text(4), 'r'));
        if (chosen.empty())
            return 0;
        if (code == 8) {
            std::string given;
            if (tab_set_file(chosen.c_str(), element, given, 'o') == 0) {
                v3_dialog().clear_status_text();
                v3_dialog().show_status_text(v3_prompt_text(142));
            }
            return 0;
        }
        // Another file for the same table: one with the same columns, or
        // a new one that starts as a copy of the current file.
        if (chosen.size() < 4 || chosen.compare(chosen.size() - 4, 4, ".tab") != 0)
            chosen += ".tab";
        const std::string current = tab_par_text(element, 155);
        const std::string target = tab_file_path(chosen.c_str());
        if (tab_file_readable(target.c_str())) {
            if (tab_same_layout(current.c_str(), chosen.c_str()))
                tab_set_par_text(element, 155, chosen.c_str());
            else
                v3_show_error_text(134);
            return 0;
        }
        std::string contents;
        if (tab_read_file(current.c_str(), contents) && tab_write_file(chosen.c_str(), contents))
            tab_set_par_text(element, 155, chosen.c_str());
        return 0;
    }
    case 70:
        if (!earlier_parameters_set(element, slot))
            ask_again();
        return 0;
    case 75: {
        if (!earlier_parameters_set(element, slot)) {
            ask_again();
            return 0;
        }
        if (code != 8 && code != 9)
            return 0;
        const std::string name = tab_par_text(element, 69);
        if (name.empty()) {
            v3_show_error_text(90);
            return 0;
        }
        tab_set_name(element, name.c_str());
        // Every column is wide enough for its header cell.
        v3_value_slot* list = v3_get_par_slot(element, 70);
        for (v3_value_slot* e = list ? list->sub() : nullptr; e; e = e->next) {
            v3_value_slot* s = e->sub();
            v3_value_slot* width = s && s->next ? s->next->next : nullptr;
            const auto needed = static_cast<int16_t>(std::strlen(slot_text(s)) + 6);
            if (width && width->content && *static_cast<int16_t*>(width->content) < needed)
                *static_cast<int16_t*>(width->content) = needed;
        }
        std::string file;
        tab_rewrite(element, file);
        return 0;
    }
    case 72: {
        if (code == 0 && editing == element)
            remembered = slot_text(slot);
        if (!slot)
            return 0;
        v3_value_slot* entry = entry_of(element, slot);
        if (code == 2) {
            const std::string name = slot_text(slot);
            int clash = 0;
            v3_value_slot* list = v3_get_par_slot(element, 70);
            for (v3_value_slot* e = list ? list->sub() : nullptr; e; e = e->next)
                clash += e != entry && e->sub() && name == slot_text(e->sub());
            if (name.empty() || clash > 0) {
                v3_show_error_text(name.empty() ? 66 : 68);
                if (slot->content)
                    std::snprintf(static_cast<char*>(slot->content), 32, "%s", remembered.c_str());
            }
        }
        if (code == 1 && editing == element && entry && remembered != slot_text(slot))
            tab_rename_column(element, entry);
        return 0;
    }
    case 73:
        if (code == 0 && editing == element && slot && slot->content)
            remembered_kind = *static_cast<int16_t*>(slot->content);
        if (code == 1 && editing == element && slot && slot->content &&
            *static_cast<int16_t*>(slot->content) != remembered_kind) {
            v3_show_error_text(72);
            *static_cast<int16_t*>(slot->content) = remembered_kind;
        }
        // Numbers take a narrower default column.
        if (code == 4 && slot && slot->content && slot->next) {
            const int16_t kind = *static_cast<int16_t*>(slot->content);
            if (kind == v3_tab_flt || kind == v3_tab_int) {
                auto* width = static_cast<int16_t*>(v3_new_typed_value(node(v3_basic::column_width)));
                *width = 15;
                slot->next->content = width;
                slot->next->kind = v3_slot_value;
            }
        }
        return 0;
    case 74: {
        if (!slot || (code != 1 && code != 2))
            return 0;
        if (!slot->content) {
            slot->content = v3_new_typed_value(node(v3_basic::column_width));
            slot->kind = v3_slot_value;
            *static_cast<int16_t*>(slot->content) = 20;
        }
        auto* width = static_cast<int16_t*>(slot->content);
        double typed = *width;
        if (code == 2 && v3_dialog().ask_number(v3_prompt_text(272), &typed) != 1)
            typed = *width;
        const bool fits = code == 1 ? typed >= 10 && typed < 80 : typed >= 10 && typed <= 79.01;
        if (!fits) {
            v3_show_error_text(62);
            typed = 20;
        }
        *width = static_cast<int16_t>(typed);
        return 0;
    }
    case 108: {
        if (code != 8 && code != 9)
            return 0;
        auto* source = static_cast<v3_element*>(v3_get_par_element(element, 107));
        if (!source || !source->value)
            return 0;
        if (code == 8)
            tab_set_par_text(element, 108, "");
        tab_set_name(element, "");
        std::string column = tab_par_text(element, 108);
        if (v3_dialog().choose_table_column(tab_file_of_element(source), 3, column, 32))
            tab_set_par_text(element, 108, column.c_str());
        std::string sub;
        if (tab_sub_table_file(source, tab_par_text(element, 108).c_str(), sub)) {
            tab_set_name(element, sub.c_str());
        } else {
            tab_set_name(element, "");
            v3_show_error_text(80);
        }
        if (code == 8) {
            element->display &= static_cast<uint8_t>(~v3_display_deleted);
            element->state &= static_cast<uint8_t>(~v3_state_new);
        }
        return 0;
    }
    case 154: {
        if (code != 8 && code != 9)
            return 0;
        auto* table = static_cast<v3_element*>(v3_get_par_element(element, 153));
        auto* record = static_cast<v3_row_index*>(v3_get_par_element(element, 154));
        if (!table || !record)
            return 0;
        v3_element* user = table->model && v3_is_user_element(table->model) ? table->model : nullptr;
        if (code == 8 && user)
            user->state &= static_cast<uint8_t>(~v3_state_computed);
        const bool ok = valid(table);
        if (code == 8 && user)
            user->display &= static_cast<uint8_t>(~v3_display_deleted);
        if (!ok)
            return 0;
        if (code == 8) {
            record->reference = nullptr;
            record->reference_number = 0;
            record->reference_depth = 0;
        }
        v3_dialog().choose_table_row(element, record);
        v3_element* reference = record->reference ? record->reference : v3_basic_nil_element();
        if (reference == v3_get_par_element(element, 158))
            return 0;
        if (code == 8 && element->model == v3_top_layer) {
            v3_value_slot* s = v3_get_par_slot(element, 158);
            if (s) {
                s->content = reference;
                s->kind = v3_slot_element;
            }
        } else {
            v3_set_par_element_and_depend(element, 158, reference);
        }
        const bool real = record->reference != nullptr;
        record->reference_number = real ? reference->number : 0;
        record->reference_depth = real ? std::max(0, depth_to(element, reference)) : 0;
        return 0;
    }
    case 153:
        if (code == 4 && (element->state & v3_state_new) && slot && slot->element() &&
            tab_par_text(element, 152).empty()) {
            const char* name = slot->element()->name ? slot->element()->name->text : "";
            tab_set_par_text(element, 152, name);
            tab_set_name(element, name);
        }
        return 0;
    case 158:
        if (code == 3 && slot) {
            slot->content = v3_basic_nil_element();
            slot->kind = v3_slot_element;
        }
        return 0;
    default: return 0;
    }
}

int tab_set_file(const char* given, v3_element* table, std::string& path, char mode)
{
    std::string p = given ? given : "";
    if (p.compare(0, 1, "#") == 0) {
        p.erase(0, p.compare(0, 2, "#/") == 0 ? 2 : 1);
        p = v3_resolve_filename(p);
    } else if (v3_is_logical_path(p.c_str())) {
        p = v3_resolve_filename(p);
    }
    if (!v3_dialog().access_allowed(p, mode))
        return 2;
    auto with_extension = [](std::string s) {
        if (s.size() < 4 || s.compare(s.size() - 4, 4, ".tab") != 0)
            s += ".tab";
        return s;
    };
    p = with_extension(p);
    path = with_extension(given ? given : "");
    tab_set_par_text(table, 155, path.c_str());
    const std::string base = tab_base_name(path.c_str());
    const std::string name = tab_par_text(table, 69);
    if (!base.empty() && base != name)
        tab_set_par_text(table, 69, base.c_str());
    else if (name.empty())
        tab_set_par_text(table, 69, "dummy");
    if (!tab_file_readable(p.c_str()))
        return 1;
    tab_set_name(table, tab_par_text(table, 69).c_str());
    if (v3_value_slot* list = v3_get_par_slot(table, 70))
        list->content = nullptr;
    tab_load_columns(table);
    return 0;
}

bool tab_new_element(const char* file, v3_element** element)
{
    v3_element* e = nullptr;
    v3_new_element(&e, v3_special().table, node(68), false, nullptr);
    if (!e)
        return false;
    tab_set_par_text(e, 69, "");
    std::string path;
    tab_set_file(file, e, path, 'r');
    if (v3_value_slot* edit = v3_get_par_slot(e, 75)) {
        edit->content = v3_new_typed_value(node(v3_basic::boolc));
        edit->kind = v3_slot_value;
    }
    const bool attached = v3_element_attach_checked(v3_current_layer ? v3_current_layer : v3_top_layer, e, false);
    v3_table_state_change(e, 15);
    *element = e;
    return attached;
}

bool tab_find_element(const char* name, v3_element** element)
{
    *element = nullptr;
    if (!v3_top_layer)
        return false;
    const std::string wanted = normalised(name ? name : "");
    v3_element* found = nullptr;
    v3_traverse(v3_top_layer, nullptr, v3_special().table, 2, 0, true, [&](v3_element* e) {
        if (e->definition && e->definition->number == 68 && valid(e) && tab_file_of_element(e) == wanted)
            found = e;
    });
    if (found) {
        *element = found;
        return true;
    }
    return tab_new_element(name, element);
}

bool tab_sub_table_file(v3_element* instance, const char* column, std::string& name)
{
    const auto* record = instance ? static_cast<const v3_row_index*>(instance->value) : nullptr;
    std::string contents;
    if (!record || !tab_read_file(record->file_name, contents))
        return false;
    for (const V3_table_column& c : tab_read_columns(contents, nullptr))
        if (c.name == (column ? column : "")) {
            if (!c.sub)
                return false;
            name = c.sub->file_name;
            if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
                name.erase(dot);
            return true;
        }
    return false;
}

void tab_journal_file(v3_element* table)
{
    const std::string name = tab_file_of_element(table);
    std::string contents;
    {
        Mes_print_capture quiet;
        if (name.empty() || !tab_read_file(name.c_str(), contents))
            return;
    }
    v3_journal_printf(" file %s overwrite\n", v3_quoted(name.c_str()).c_str());
    v3_journal_print("`");
    if (!contents.empty())
        contents.pop_back();
    v3_journal_print(contents.c_str());
    v3_journal_print("`\n");
    v3_journal_print(" file <screen>\n");
}

std::string tab_load_columns(v3_element* table)
{
    const std::string file = tab_file_of_element(table);
    std::string contents;
    if (!tab_read_file(file.c_str(), contents))
        return {};
    if (!is_sub_table(table))
        for (const V3_table_column& c : tab_read_columns(contents, nullptr))
            tab_append_column(table, c);
    return file;
}

void tab_reload_columns(v3_element* table)
{
    if (!table || is_sub_table(table))
        return;
    table->state &= static_cast<uint8_t>(~v3_state_new);
    const std::string given = tab_par_text(table, 155);
    std::string path = given;
    v3_element* user = v3_enclosing_user_element(table);
    if (user && v3_is_user_element(user) && !path.empty() && !v3_is_logical_path(path.c_str()) && path[0] != '~' &&
        path[0] != '/')
        path = fil_path_prefix(v3_layer_of(user) ? v3_layer_of(user)->name : "") + path;
    path = normalised(path);
    if (path != given)
        tab_set_par_text(table, 155, path.c_str());
    if (!tab_file_readable(tab_file_path(path.c_str()).c_str()))
        return;
    if (v3_value_slot* list = v3_get_par_slot(table, 70))
        list->content = nullptr;
    tab_load_columns(table);
}
