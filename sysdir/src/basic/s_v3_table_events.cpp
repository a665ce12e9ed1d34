// The parameter events of tables and table instances.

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
const V3_source_version version("s_v3_table_events", __DATE__, __TIME__);
} // namespace

using namespace v3_table_detail;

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
