// "tab_convert": file and database tables become internal tables of the
// model. Each table object that evaluates is redefined by a new
// "tab_absolute" holding its data, so that whatever uses it goes on using
// it; effect tables of one action that are equal are converted once and
// the tables that referred to the others refer to the one kept. Tables
// left without rows or columns are deleted at the end.

#include "actions/tables/s_tab_command_steps.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_table_file.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <algorithm>
#include <string>
#include <vector>

// True while the command redefines tables (the table services ask it).
bool d23bs_converting_tables = false;

namespace {

struct Converting {
    Converting() { d23bs_converting_tables = true; }
    ~Converting() { d23bs_converting_tables = false; }
    Converting(const Converting&) = delete;
    Converting& operator=(const Converting&) = delete;
};

std::vector<Zor_object*> listed_tables(const Zor_action* action)
{
    std::vector<Zor_object*> tables;
    Zor_par* star = action->find_par(&n_d23bs_tab_convert_tab);
    for (Zor_par* p = star != nullptr ? static_cast<Zor_par*>(star->get_content()) : nullptr; p != nullptr;
         p = p->get_next())
        if (Zor_object* o = p->get_object())
            tables.push_back(o);
    return tables;
}

void add_once(std::vector<Zor_object*>& group, Zor_object* object)
{
    if (object != nullptr && std::find(group.begin(), group.end(), object) == group.end())
        group.push_back(object);
}

void collect_effect(Zor_object* effect, void* data) { add_once(*static_cast<std::vector<Zor_object*>*>(data), effect); }

// The listed tables that evaluate, with the effect tables of the actions
// that made them.
std::vector<Zor_object*> tables_to_convert(const Zor_action* action)
{
    std::vector<Zor_object*> group;
    for (Zor_object* object : listed_tables(action)) {
        if (!object->is_effect() && object->get_flag(flag_hidden_effect)) {
            object->set_flag(flag_hidden_effect, false);
            object->uneval(true);
        }
        if (!object->eval())
            continue;
        add_once(group, object);
        if (Zor_action* creator = object->get_is_created_by(); creator != nullptr && object->is_result())
            creator->traverse_effects(collect_effect, true, &group);
    }
    return group;
}

// The table's data in its record; false (reported) when they cannot be had.
bool load_data(Zor_object* object, D23bs_table_rec* table)
{
    const uint8_t kind = table->get_storage_type();
    // A file table that evaluated holds its file's data, with the links to
    // its nested tables; only an empty one is read again.
    if (kind == D23bs_table_rec::extern_storage || kind == D23bs_table_rec::marked_storage)
        return table->get_colnum() > 0 || table->load_table_file(nullptr) <= 2;
    if (!D23bs_table_rec::is_database(kind))
        return false;
    if (!d23bs_connect_table_database(*table))
        return false;
    if (!d23bs_load_database_table(object, false)) {
        mes_report_error(d23bs_application(), 86, MES_WARNING,
                         "Value can't be filled with data from RDBMS.\nNo valid data");
        return false;
    }
    return true;
}

bool convert(Zor_object* object)
{
    D23bs_table_rec* table = d23bs_table_of_object(object);
    if (table == nullptr || table->get_storage_type() == D23bs_table_rec::intern_storage || !load_data(object, table))
        return false;
    const std::string name = object->get_flag(flag_name) && object->get_name() != nullptr
                                 ? std::string(object->get_name())
                                 : d23bs_table_base_name(table->get_tabname());
    const bool was_deleted = object->deleted_on();
    Zor_basket_rec* basket = object->get_basket();
    Zor_action* made = d23bs_make_internal_table(basket, *table, name);
    Zor_object* result = made != nullptr ? made->select_result() : nullptr;
    if (result == nullptr)
        return false;
    if (object->is_effect()) {
        object->check_redefine(result);
    } else {
        object->redefine(result, 1);
    }
    if (was_deleted || object->deleted_on())
        object->set_undeleted();
    mes_report_error(d23bs_application(), 15, MES_INFO, "Redefined table  %s  as internal table", name.c_str());
    return true;
}

struct Redirect {
    Zor_object* from;
    Zor_object* to;
};

// Every nested reference of the group's tables to `from` refers to `to`.
void redirect(const std::vector<Zor_object*>& group, Redirect r)
{
    for (Zor_object* o : group) {
        D23bs_table_rec* table = d23bs_table_of_object(o);
        for (int32_t c = 0; table != nullptr && c < table->get_colnum(); ++c)
            if (table->get_subtab(c) == r.from)
                table->set_subtab(c, r.to);
    }
}

Zor_object* equal_in(const std::vector<Zor_object*>& group, Zor_object* effect)
{
    const D23bs_table_rec* own = d23bs_table_of_object(effect);
    for (Zor_object* o : group) {
        const D23bs_table_rec* other = d23bs_table_of_object(o);
        if (o != effect && own != nullptr && other != nullptr && *other == *own)
            return o;
    }
    return nullptr;
}

bool empty_table(Zor_object* object)
{
    const D23bs_table_rec* table = d23bs_table_of_object(object);
    return table == nullptr || table->get_lines() <= 0 || table->get_colnum() <= 0;
}

}  // namespace

void D23bs_tab_convert::EXECUTE(zor_boolean& ok)
{
    ok = true;
    std::vector<Zor_object*> group = tables_to_convert(this);
    Converting converting;
    int converted = 0;
    for (std::size_t i = 0; i < group.size();) {
        Zor_object* object = group[i];
        if (!object->is_effect()) {
            ++i;
            continue;
        }
        if (Zor_object* same = equal_in(group, object))
            redirect(group, {object, same});
        else if (convert(object))
            ++converted;
        group.erase(group.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (Zor_object* object : group)
        if (convert(object))
            ++converted;
    for (Zor_object* object : d23bs_collect_objects_of_type(&n_d23bs_tab, false))
        if (!object->deleted_on() && empty_table(object))
            object->set_deleted();
    const std::string count = std::to_string(converted);
    mes_report_error(d23bs_application(), 16, MES_INFO, "%s  tables redefined", count.c_str());
}

// Every table converted is in the journal as its new action and its
// redefinition; the command itself has nothing left to replay.
void D23bs_tab_convert::protocol_create() {}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D23bs_tab_convert_tab::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
