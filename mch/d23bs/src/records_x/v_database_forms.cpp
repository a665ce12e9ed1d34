// The database record's part ("database") and the table list's part
// ("db_tables").
//
// The database part chooses the kind (the toggles db_ingres and db_oracle),
// the database user (a row that is sensitive only when the kind's engine
// takes a user) and the server (db_server_name); its button db_server_text
// connects to the server's catalogue and lists its databases in
// db_names_list, where choosing one connects to it. No field takes a
// password: the engines authenticate by their own means. What is typed is
// also remembered for the next new record of the run.
//
// The table list's part lists the tables and views of its database record's
// database (fetched once when the part opens), filtered by the wildcard in
// db_wildcard (the button db_filter, or activating the field); choosing one
// names the record's table.

#include "s_part.h"
#include "s_record_forms_internal.h"

#include "d23bs_core/s_text_utils.h"
#include "d23bs_values/s_db_tables.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "d23bs_dblink/d23bs_dblink.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "runtime/mes.h"

#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

Zor_application* module() { return dbm_find_application("d23bs"); }

void warn(int number, const char* text)
{
    mes_report_error(module(), number, dbm_class_warning, text);
}

const char* label(int number, const char* text)
{
    return mes_get_catalog_text(module(), number, MES_LABEL, text);
}

Widget row(Widget parent, const char* name)
{
    return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation, XmHORIZONTAL, nullptr);
}

Widget text_field(Widget parent, const char* name, const char* value)
{
    Widget w = XtVaCreateManagedWidget(name, xmTextFieldWidgetClass, parent, XmNmaxLength, 31, XmNcolumns, 20,
                                       nullptr);
    XmTextFieldSetString(w, const_cast<char*>(value));
    return w;
}

Widget scrolled_list(Widget parent, const char* name)
{
    Arg args[3];
    Cardinal n = 0;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    XtSetArg(args[n], XmNvisibleItemCount, 8), ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT), ++n;
    Widget list = XmCreateScrolledList(parent, const_cast<char*>(name), args, n);
    XtManageChild(list);
    return list;
}

void fill_list(Widget list, const std::vector<std::string>& names)
{
    XmListDeleteAllItems(list);
    for (const std::string& n : names) {
        XmString item = XmStringCreateLocalized(const_cast<char*>(n.c_str()));
        XmListAddItemUnselected(list, item, 0);
        XmStringFree(item);
    }
}

void select_name(Widget list, const char* name)
{
    if (name == nullptr || *name == '\0')
        return;
    XmString item = XmStringCreateLocalized(const_cast<char*>(name));
    XmListSelectItem(list, item, False);
    XmStringFree(item);
}

std::string chosen_text(XtPointer call)
{
    char* chosen = nullptr;
    std::string text;
    if (XmStringGetLtoR(static_cast<XmListCallbackStruct*>(call)->item, const_cast<char*>(XmFONTLIST_DEFAULT_TAG),
                        &chosen)) {
        text = chosen;
        XtFree(chosen);
    }
    return text;
}


// ---- the database record -----------------------------------------------------------------------

struct Database_part {
    D23bs_form_part* part = nullptr;
    Widget ingres = nullptr, oracle = nullptr, user_row = nullptr, names = nullptr;
};

D23bs_database_rec* working(const Database_part* d)
{
    return static_cast<D23bs_database_rec*>(d->part->copy.get());
}

void gone_cb(Widget, XtPointer client, XtPointer) { delete static_cast<Database_part*>(client); }

void show_kind(Database_part* d)
{
    const int32_t kind = working(d)->kind;
    XmToggleButtonSetState(d->ingres, kind == d23bs_db_kind_ingres, False);
    XmToggleButtonSetState(d->oracle, kind == d23bs_db_kind_oracle, False);
    XtSetSensitive(d->user_row, d23bs_db_engine_of_kind(kind) == d23bs_db_engine_kind::postgresql);
}

void kind_cb(Widget w, XtPointer client, XtPointer call)
{
    auto* d = static_cast<Database_part*>(client);
    if (!static_cast<XmToggleButtonCallbackStruct*>(call)->set)
        return;
    const int32_t kind = w == d->oracle ? d23bs_db_kind_oracle : d23bs_db_kind_ingres;
    if (kind != working(d)->kind) {
        working(d)->kind = kind;
        working(d)->database[0] = '\0';
        XmListDeleteAllItems(d->names);
    }
    d23bs_database_remembered_values().kind = kind;
    show_kind(d);
}

template <char (D23bs_database_rec::*field)[32], char (d23bs_database_remembered::*remembered)[32]>
void text_cb(Widget w, XtPointer client, XtPointer)
{
    auto* d = static_cast<Database_part*>(client);
    const std::string text = d23bs_field_text(w);
    D23bs_database_rec::set_field(working(d)->*field, text.c_str());
    D23bs_database_rec::set_field(d23bs_database_remembered_values().*remembered, text.c_str());
}

// The server's catalogue: its databases in the list.
void connect(Database_part* d)
{
    D23bs_database_rec* db = working(d);
    if (db->server[0] == '\0') {
        warn(55, "Please enter first the name of the server to which you wan't to connect.\nThe name is the TCP/IP "
                 "name in your network");
        return;
    }
    const bool ingres = db->kind == d23bs_db_kind_ingres;
    char key[64];
    if (!d23bs_db_server_key(db->server, "", db->kind, key))
        return;
    d23bs_db_show_wait();
    const bool started = d23bs_db_start_server(key, db->server, db->kind) == 1;
    const bool connected = started && d23bs_db_connect(key, "", db->db_user) == 1;
    std::vector<std::string> names;
    const bool listed = connected && d23bs_db_select_databases(key, &names) == 1;
    d23bs_db_clear_wait();
    if (!started) {
        if (ingres)
            warn(59, "Can't start database client for INGRES.\nInstallation is not correct or timeout too short.\nTry "
                     "it again");
        else
            warn(62, "Can't start database client for ORACLE.\nInstallation is not correct or timeout too short.\nTry "
                     "it again");
        return;
    }
    if (!connected) {
        warn(ingres ? 57 : 63, ingres ? "Can't connect to INGRES system database 'iidbdb'.\nFix problem in INGRES"
                                      : "Can't connect to specified database.\nThis may have many reasons in the RDBMS");
        d23bs_db_end_server(key);
        return;
    }
    if (!listed) {
        db->database[0] = '\0';
        d23bs_db_disconnect(key);
        warn(58, "Can't get databases in INGRES.\nThis may have many reasons in INGRES.\nMay be no access to 'iidbdb' "
                 "super database");
        d23bs_db_end_server(key);
        return;
    }
    fill_list(d->names, names);
}

void connect_cb(Widget, XtPointer client, XtPointer) { connect(static_cast<Database_part*>(client)); }

void choose_database_cb(Widget, XtPointer client, XtPointer call)
{
    auto* d = static_cast<Database_part*>(client);
    D23bs_database_rec* db = working(d);
    const std::string chosen = chosen_text(call);
    if (chosen == db->database)
        return;
    D23bs_database_rec::set_field(db->database, chosen.c_str());
    char key[64];
    if (!db->server_key(key)) {
        warn(68, "Don't try to connect to an already connected database.\nYou need a connection to a specific "
                 "database only once");
        XmListDeselectAllItems(d->names);
        db->database[0] = '\0';
        return;
    }
    d23bs_db_show_wait();
    const bool started = d23bs_db_start_server(key, db->server, db->kind) == 1;
    const bool connected = started && d23bs_db_connect(key, db->database, db->db_user) == 1;
    d23bs_db_clear_wait();
    if (!started) {
        warn(db->kind == d23bs_db_kind_ingres ? 59 : 62,
             db->kind == d23bs_db_kind_ingres
                 ? "Can't start database client for INGRES.\nInstallation is not correct or timeout too short.\nTry "
                   "it again"
                 : "Can't start database client for ORACLE.\nInstallation is not correct or timeout too short.\nTry "
                   "it again");
        db->database[0] = '\0';
    } else if (!connected) {
        db->database[0] = '\0';
        d23bs_db_end_server(key);
        warn(63, "Can't connect to specified database.\nThis may have many reasons in the RDBMS");
    }
}

// ---- the table list ------------------------------------------------------------------------------

// The names fetched at the last opening of a table list's part.
std::vector<std::string>& fetched_tables()
{
    static std::vector<std::string> names;
    return names;
}

struct Tables_part {
    D23bs_form_part* part = nullptr;
    Widget list = nullptr, wildcard = nullptr;
};

D23bs_tablelist* working(const Tables_part* t)
{
    return static_cast<D23bs_tablelist*>(t->part->copy.get());
}

void tables_gone_cb(Widget, XtPointer client, XtPointer) { delete static_cast<Tables_part*>(client); }

void filter(Tables_part* t)
{
    const std::string pattern = d23bs_field_text(t->wildcard);
    std::snprintf(working(t)->wildcard, sizeof working(t)->wildcard, "%s", pattern.c_str());
    std::vector<std::string> shown;
    for (const std::string& n : fetched_tables())
        if (pattern.empty() || d23bs_wildcard_match(n, pattern))
            shown.push_back(n);
    fill_list(t->list, shown);
}

void filter_cb(Widget, XtPointer client, XtPointer) { filter(static_cast<Tables_part*>(client)); }

void choose_table_cb(Widget, XtPointer client, XtPointer call)
{
    auto* t = static_cast<Tables_part*>(client);
    const std::string chosen = chosen_text(call);
    std::snprintf(working(t)->table_name, sizeof working(t)->table_name, "%s", chosen.c_str());
}

void fetch_tables(const D23bs_database_rec& db)
{
    fetched_tables().clear();
    char key[64];
    if (db.database[0] == '\0' || !db.server_key(key))
        return;
    d23bs_db_show_wait();
    if (!d23bs_db_is_connected(key) &&
        (d23bs_db_start_server(key, db.server, db.kind) != 1 || d23bs_db_connect(key, db.database, db.db_user) != 1)) {
        d23bs_db_clear_wait();
        return;
    }
    const bool listed = d23bs_db_select_tables(key, &fetched_tables()) == 1;
    d23bs_db_clear_wait();
    if (!listed) {
        fetched_tables().clear();
        d23bs_db_disconnect(key);
        warn(64, "Can't get table names.\nNot accessable or communication broken");
        d23bs_db_end_server(key);
    }
}

}  // namespace

Widget d23bs_database_form(D23bs_database_rec* value, Widget parent, Widget confirm)
{
    Widget form = XtVaCreateWidget("database", xmRowColumnWidgetClass, parent, XmNorientation, XmVERTICAL, nullptr);
    D23bs_form_part* part = d23bs_form_part(value, form, confirm);
    if (part == nullptr) {
        XtDestroyWidget(form);
        return nullptr;
    }
    auto* d = new Database_part;
    d->part = part;
    XtAddCallback(form, XmNdestroyCallback, gone_cb, d);
    const D23bs_database_rec* db = working(d);

    Widget kinds = XmCreateRadioBox(form, const_cast<char*>("db_type"), nullptr, 0);
    d->ingres = XtVaCreateManagedWidget("db_ingres", xmToggleButtonWidgetClass, kinds, nullptr);
    d->oracle = XtVaCreateManagedWidget("db_oracle", xmToggleButtonWidgetClass, kinds, nullptr);
    XtManageChild(kinds);
    XtAddCallback(d->ingres, XmNvalueChangedCallback, kind_cb, d);
    XtAddCallback(d->oracle, XmNvalueChangedCallback, kind_cb, d);
    XmString ingres_text = XmStringCreateLocalized(const_cast<char*>("INGRES"));
    XmString oracle_text = XmStringCreateLocalized(const_cast<char*>("Oracle"));
    XtVaSetValues(d->ingres, XmNlabelString, ingres_text, nullptr);
    XtVaSetValues(d->oracle, XmNlabelString, oracle_text, nullptr);
    XmStringFree(ingres_text);
    XmStringFree(oracle_text);

    d->user_row = row(form, "db_oracle_add_user");
    XtVaCreateManagedWidget("db_user_text", xmLabelWidgetClass, d->user_row, nullptr);
    Widget user = text_field(d->user_row, "db_user", db->db_user);
    XtAddCallback(user, XmNvalueChangedCallback,
                  text_cb<&D23bs_database_rec::db_user, &d23bs_database_remembered::db_user>, d);

    Widget server_row = row(form, "db_server");
    Widget connect_button = XtVaCreateManagedWidget("db_server_text", xmPushButtonWidgetClass, server_row, nullptr);
    XmString connect_text = XmStringCreateLocalized(const_cast<char*>(label(1, "Connect to Server:")));
    XtVaSetValues(connect_button, XmNlabelString, connect_text, nullptr);
    XmStringFree(connect_text);
    XtAddCallback(connect_button, XmNactivateCallback, connect_cb, d);
    Widget server = text_field(server_row, "db_server_name", db->server);
    XtAddCallback(server, XmNvalueChangedCallback,
                  text_cb<&D23bs_database_rec::server, &d23bs_database_remembered::server>, d);

    Widget names_row = row(form, "db_names");
    Widget names_label = XtVaCreateManagedWidget("db_names_text", xmLabelWidgetClass, names_row, nullptr);
    XmString names_text = XmStringCreateLocalized(const_cast<char*>("data bases"));
    XtVaSetValues(names_label, XmNlabelString, names_text, nullptr);
    XmStringFree(names_text);
    d->names = scrolled_list(names_row, "db_names_list");
    XtAddCallback(d->names, XmNsingleSelectionCallback, choose_database_cb, d);

    XmString user_text = XmStringCreateLocalized(const_cast<char*>("Oracle user: "));
    XtVaSetValues(XtNameToWidget(d->user_row, "db_user_text"), XmNlabelString, user_text, nullptr);
    XmStringFree(user_text);
    show_kind(d);
    // A record that names its database shows it chosen among the server's.
    if (db->database[0] != '\0') {
        const std::string chosen = db->database;
        connect(d);
        select_name(d->names, chosen.c_str());
    }
    XtManageChild(form);
    return form;
}

Widget d23bs_tablelist_form(D23bs_tablelist* value, Widget parent, Widget confirm)
{
    if (value->database == nullptr)
        return nullptr;
    Widget form = XtVaCreateWidget("db_tables", xmRowColumnWidgetClass, parent, XmNorientation, XmVERTICAL, nullptr);
    D23bs_form_part* part = d23bs_form_part(value, form, confirm);
    if (part == nullptr) {
        XtDestroyWidget(form);
        return nullptr;
    }
    auto* t = new Tables_part;
    t->part = part;
    XtAddCallback(form, XmNdestroyCallback, tables_gone_cb, t);

    Widget title = XtVaCreateManagedWidget("db_tables_text", xmLabelWidgetClass, form, nullptr);
    XmString title_text = XmStringCreateLocalized(const_cast<char*>(label(10, "Tables and views out of database")));
    XtVaSetValues(title, XmNlabelString, title_text, nullptr);
    XmStringFree(title_text);
    t->list = scrolled_list(form, "db_tables_list");
    XtAddCallback(t->list, XmNsingleSelectionCallback, choose_table_cb, t);
    Widget restrict = row(form, "db_restrict");
    Widget filter_button = XtVaCreateManagedWidget("db_filter", xmPushButtonWidgetClass, restrict, nullptr);
    XmString filter_text = XmStringCreateLocalized(const_cast<char*>(label(3, "Filter")));
    XtVaSetValues(filter_button, XmNlabelString, filter_text, nullptr);
    XmStringFree(filter_text);
    t->wildcard = text_field(restrict, "db_wildcard", value->wildcard);
    XtAddCallback(filter_button, XmNactivateCallback, filter_cb, t);
    XtAddCallback(t->wildcard, XmNactivateCallback, filter_cb, t);

    fetch_tables(*value->database);
    filter(t);
    if (value->database->database[0] != '\0')
        select_name(t->list, value->table_name);
    XtManageChild(form);
    return form;
}
