// Shared steps of the table commands.

#include "actions/tables/s_tab_command_steps.h"

#include "d23bs_core/s_application.h"
#include "d23bs_dblink/db_link.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/v_table_rec.h"

#include "basic_records/v_dynstring.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "runtime/mes.h"

// Gives the table commands a database connection, a plain name from a path and an internal table
// made without the dialog. The connection step reports its own failures, whereas making a table
// fails silently with null, so its callers decide what to tell the user. No step changes the
// record it is given.
bool d23bs_connect_table_database(const D23bs_table_rec& table)
{
    char server[32], database[32], name[32], key[64];
    if (!d23bs_db_split_table_name(table.get_tabname(), server, database, name) ||
        !d23bs_db_server_key(server, database, table.get_storage_type(), key)) {
        mes_report_error(d23bs_application(), 79, MES_WARNING,
                         "Internal name of database table is malformed.\nCan't get correct name of database server, "
                         "database or table");
        return false;
    }
    // The server has to run before the database can be opened; if starting it does not answer 1,
    // no connection is tried.
    if (d23bs_db_start_server(key, server, table.get_storage_type()) != 1 ||
        d23bs_db_connect(key, database, "") != 1) {
        mes_report_error(d23bs_application(), 66, MES_WARNING,
                         "Can't get data of table in data base.\nConnection broken or no permission to table data");
        return false;
    }
    return true;
}

// The directory is cut before the dot is sought, so "a.b/list" gives "list" and not "a". Only the
// last extension goes: "tabs/bolts.v2.tab" gives "bolts.v2". A null path gives an empty name.
std::string d23bs_table_base_name(const char* path)
{
    std::string name = path != nullptr ? path : "";
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

Zor_action* d23bs_make_internal_table(Zor_basket_rec* basket, const D23bs_table_rec& table, const std::string& name)
{
    Zor_action* action = basket != nullptr ? dbm_create_pseudo_interactive_action(basket, &n_d23bs_tab_absolute)
                                           : nullptr;
    if (action == nullptr)
        return nullptr;
    Basic_dynstring text;
    text.data = name.c_str();
    // Storage kind and name are changed on a copy, so the caller's record stays a file or database
    // table.
    D23bs_table_rec copy(table);
    copy.set_storage_type(D23bs_table_rec::intern_storage);
    copy.set_tabname(name.c_str());
    // The calls stop at the first failure, so the action is closed only when both table and name
    // were stored.
    if (!action->store_value_par(&copy, &n_d23bs_tab_absolute_tab) ||
        !action->store_value_par(&text, &n_d23bs_tab_absolute_name) || !action->close(false, true)) {
        if (action->first_exec_on())
            dbm_free_action(action, true, true);
        return nullptr;
    }
    return action;
}
