// "tab_db": a table object whose table lives in a database. The action
// names the table "server::database::table", gives it the database's
// storage kind (which chooses the engine), starts and connects the server
// of its database record and stores the table without rows: a database
// table's rows are read when it is shown or used.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"

#include "d23bs_values/s_db_tables.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_table_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "d23bs_dblink/db_link.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <ctime>
#include <string>

namespace {

template <class Record>
Record* value_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<Record*>(action->select_value_par(node, found));
}

bool creating(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex;
}

Zor_application* module() { return dbm_find_application("d23bs"); }

// A table of the database: no rows, view only, stamped now.
void reset_table(D23bs_table_rec* table, uint8_t kind)
{
    table->set_storage_type(kind);
    table->clear_contents();
    table->discard_editor_state();
    table->edit_level = 0;
    table->set_modification_time(std::time(nullptr));
}

}  // namespace

// The table list refers to the action's database record and to its table,
// which is shown view only.
void D23bs_tab_db_tables::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || !creating(reason))
        return;
    auto* list = dynamic_cast<D23bs_tablelist*>(get_value());
    if (list == nullptr)
        return;
    list->database = value_par<D23bs_database_rec>(action, &n_d23bs_tab_db_db);
    list->table = value_par<D23bs_table_rec>(action, &n_d23bs_tab_db_tab);
    if (list->table != nullptr)
        list->table->edit_level = 0;
}

// A changed table list changes the table.
void D23bs_tab_db_tables::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || !creating(reason) || !is_set())
        return;
    if (Zor_par* tab = action->find_par(&n_d23bs_tab_db_tab)) {
        Zor_key key;
        if (tab->access_value(key) != nullptr)
            tab->update_value(key);
    }
}

// Editing an existing action shows the database's rows in the editor.
void D23bs_tab_db_tab::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog || action->first_exec_on())
        return;
    auto* list = value_par<D23bs_tablelist>(action, &n_d23bs_tab_db_tables);
    if (list != nullptr && list->table != nullptr)
        d23bs_load_database_table(list->table, list);
}

// The rows shown are not kept.
void D23bs_tab_db_tab::POST_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (!creating(reason) || !is_set())
        return;
    if (auto* table = dynamic_cast<D23bs_table_rec*>(get_value()))
        table->clear_contents();
}

void D23bs_tab_db::EXECUTE(zor_boolean& ok)
{
    auto* db = value_par<D23bs_database_rec>(this, &n_d23bs_tab_db_db);
    auto* list = value_par<D23bs_tablelist>(this, &n_d23bs_tab_db_tables);
    auto* table = value_par<D23bs_table_rec>(this, &n_d23bs_tab_db_tab);
    if (!ok)
        return;
    if (db == nullptr || list == nullptr || table == nullptr || db->database[0] == '\0' ||
        !D23bs_table_rec::is_database(static_cast<uint8_t>(db->kind))) {
        ok = false;
        return;
    }
    const auto kind = static_cast<uint8_t>(db->kind);
    D23bs_result<D23bs_tab> result{this};
    if (!result) {
        ok = false;
        return;
    }
    reset_table(result.get(), kind);
    reset_table(table, kind);
    list->database = db;
    list->table = table;

    char key[64];
    const bool ingres = kind == D23bs_table_rec::ingres_storage;
    bool started = false;
    if (d23bs_db_server_key(db->server, db->database, kind, key)) {
        d23bs_db_show_wait();
        started = d23bs_db_start_server(key, db->server, kind) == 1;
        d23bs_db_clear_wait();
    }
    if (started) {
        d23bs_db_show_wait();
        const bool connected = d23bs_db_connect(key, db->database, db->db_user) == 1;
        d23bs_db_clear_wait();
        if (!connected) {
            if (ingres)
                mes_report_error(module(), 57, dbm_class_warning,
                                 "Can't connect to INGRES system database 'iidbdb'.\nFix problem in INGRES");
            else
                mes_report_error(module(), 63, dbm_class_warning,
                                 "Can't connect to specified database.\nThis may have many reasons in the RDBMS");
            d23bs_db_end_server(key);
            ok = false;
        }
    } else {
        if (ingres)
            mes_report_error(module(), 59, dbm_class_warning,
                             "Can't start database client for INGRES.\nInstallation is not correct or timeout too "
                             "short.\nTry it again");
        else
            mes_report_error(module(), 62, dbm_class_warning,
                             "Can't start database client for ORACLE.\nInstallation is not correct or timeout too "
                             "short.\nTry it again");
        ok = false;
    }

    // Named whether or not the server answered.
    const std::string name = std::string(db->server) + "::" + db->database + "::" + list->table_name;
    result->set_tabname(name.c_str());
    table->set_tabname(name.c_str());
    if (Zor_object* object = select_result(); object != nullptr && !object->get_flag(flag_name))
        object->set_name(name.c_str());
}
