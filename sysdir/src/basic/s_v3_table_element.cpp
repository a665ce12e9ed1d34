// The table element's file and columns: choosing the file, making and
// finding the element of a file, loading and reloading its columns.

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
const V3_source_version version("s_v3_table_element", __DATE__, __TIME__);
} // namespace

using namespace v3_table_detail;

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
