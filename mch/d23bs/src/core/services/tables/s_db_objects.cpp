/*
 * Connects selection and table objects with the database tables. A lookup turns the object's
 * record into a selection, with a key taken from another object or from the record itself, and
 * fetches one column value. A load reaches its table list through the action that created the
 * object and fills the object's own record, with the columns alone or the whole table. Both entry
 * points return false when an object has the wrong type or a link is absent, and count only a
 * service result of 1 as success.
 */
#include "d23bs_core/s_db_objects.h"

#include "actions/values/a_value_action.h"

#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"

#include "d23bs_values/s_db_tables.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_table_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "dbm/zor_par.h"

namespace {

// The selection's key: from its key object when it takes one (a length in
// millimetres, an angle in degrees, a number, a text), else its own.
bool selection_of(const D23bs_tab_instance_rec& record, d23bs_db_selection* s)
{
    s->table = record.table();
    s->index_column = record.colname;
    s->comparison = record.comparison;
    if (record.key_from_object == 1) {
        d23bs_object_key key;
        if (!d23bs_object_key_of(record.key_object, &key))
            return false;
        // A key object supplies a text or a real; each kind other than text is passed as tflt. An
        // integer key can come only from the record's own fields.
        s->key_type = key.kind == d23bs_object_key::text ? tstr : tflt;
        s->key_real = key.number;
        s->key_text = key.chars;
        return true;
    }
    s->key_type = record.value_type;
    s->key_integer = record.key_integer;
    s->key_real = record.key_real;
    s->key_text = record.key_text;
    return true;
}

}  // namespace

bool d23bs_database_lookup(Zor_object* selection_object, const char* column, int kind, d23bs_database_value* value)
{
    auto* object = dynamic_cast<D23bs_tab_instance*>(selection_object);
    const D23bs_tab_instance_rec* record = object != nullptr ? object->record() : nullptr;
    d23bs_db_selection selection;
    // The order matters: the selection is filled before the lookup reads it, and a failed key
    // object ends the test without a lookup.
    return record != nullptr && value != nullptr && selection_of(*record, &selection) &&
           d23bs_db_lookup_value(selection, column, kind, &value->number, &value->text) == 1;
}

namespace {

// The table list of the action that made the object, with that action's
// database record.
D23bs_tablelist* table_list_of(Zor_object* table_object)
{
    Zor_action* creator = table_object->get_is_created_by();
    // Only objects made by this very action node have the two parameters read below.
    if (creator == nullptr || creator->get_node() != &n_d23bs_tab_db)
        return nullptr;
    zor_boolean found = false;
    auto* list = dynamic_cast<D23bs_tablelist*>(creator->select_value_par(&n_d23bs_tab_db_tables, found));
    auto* db = dynamic_cast<D23bs_database_rec*>(creator->select_value_par(&n_d23bs_tab_db_db, found));
    // This writes into the action's own list. If the action has no database record, a database
    // already set in the list is kept and used.
    if (list != nullptr && db != nullptr)
        list->database = db;
    return list != nullptr && list->database != nullptr ? list : nullptr;
}

}  // namespace

bool d23bs_load_database_table(Zor_object* table_object, bool columns_only)
{
    auto* tab = dynamic_cast<D23bs_tab*>(table_object);
    D23bs_tablelist* list = tab != nullptr ? table_list_of(tab) : nullptr;
    D23bs_table_rec* table = tab != nullptr ? tab->record() : nullptr;
    if (list == nullptr || table == nullptr)
        return false;
    return (columns_only ? d23bs_load_database_columns(table, list) : d23bs_load_database_table(table, list)) == 1;
}
