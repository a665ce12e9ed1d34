/*
 * Copies database tables into table records, writes one out as table file text, and fetches single
 * values for a row selection. The two loaders put up the wait message, get a connected server key
 * from the list's database record, request descriptors or whole rows, and rebuild the record's
 * columns and cells; each of their exits after that message takes it down again. Exporting builds
 * temporary database, list and table records and goes through the same loader. Lookups work
 * differently: they use a connection that already exists and report a miss to the caller instead
 * of ending the server.
 */
#include "d23bs_values/s_db_tables.h"

#include "d23bs_values/s_settings.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/v_database_rec.h"
#include "d23bs_values/v_table_rec.h"
#include "d23bs_values/v_tablelist.h"

#include "d23bs_dblink/db_link.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "runtime/mes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

Zor_application* module() { return dbm_find_application("d23bs"); }

// The key of the list's database, started and connected; false (after the
// failure path) when it cannot be had.
bool connected_key(D23bs_tablelist* list, char (&key)[64])
{
    // The key is filled in before any connection is tried, so a caller's later requests and its
    // failure path name the same server. An empty database name is refused here, which is how a
    // list stays unusable after a failure.
    D23bs_database_rec* db = list != nullptr ? list->database : nullptr;
    if (db == nullptr || db->database[0] == '\0' || !db->server_key(key))
        return false;
    if (d23bs_db_is_connected(key))
        return true;
    // The connection is tried only when the server start gave 1; any other result of either call
    // counts as failure.
    return d23bs_db_start_server(key, db->server, db->kind) == 1 &&
           d23bs_db_connect(key, db->database, db->db_user) == 1;
}

// A failed request: the database is no longer chosen, the server ends.
int failed(D23bs_tablelist* list, const char* key)
{
    // Emptying the name makes connected_key refuse this record at once until a database is set in
    // it again.
    if (list != nullptr && list->database != nullptr)
        list->database->database[0] = '\0';
    // The key is needed twice: the database is disconnected first, and the server is ended only
    // after the message is reported. The result is 0, so that a loader can return this call
    // directly.
    d23bs_db_disconnect(key);
    mes_report_error(module(), 64, dbm_class_warning, "Can't get table names.\nNot accessable or communication broken");
    d23bs_db_end_server(key);
    d23bs_db_clear_wait();
    return 0;
}

// Whatever is neither integer nor real becomes tstr, so callers have to drop unknown types before
// they ask.
coltyp type_of(int32_t db_type)
{
    return db_type == d23bs_db_integer ? tint : db_type == d23bs_db_real ? tflt : tstr;
}

// The descriptors as the record's columns: the width, at least the name's
// length and 6.
bool insert_columns(D23bs_table_rec* table, const std::vector<d23bs_db_column>& columns)
{
    // Counts the columns made, not the descriptors read: a descriptor of unknown type is skipped
    // and leaves no gap in the table.
    int32_t index = 0;
    for (const d23bs_db_column& c : columns) {
        if (c.type < d23bs_db_integer || c.type > d23bs_db_text)
            continue;
        // A column of width 4 named "diameter" gets max(4, 8 + 6) = 14. The name is measured to at
        // most 31 characters, the limit of a column name in the table record.
        const int32_t length = std::max<int32_t>(c.width, static_cast<int32_t>(strnlen(c.name, 31)) + 6);
        if (!table->insert_column(index, type_of(c.type), length) || table->rename_column(index, c.name) != 1)
            return false;
        ++index;
    }
    return true;
}

}  // namespace

void d23bs_db_show_wait()
{
    d23bs_settings().show_status(
        mes_translate_message(module(), 7, dbm_class_info, "Please Wait. Accessing data base"), true);
}

void d23bs_db_clear_wait()
{
    d23bs_settings().show_status("", true);
}

int d23bs_load_database_columns(D23bs_table_rec* table, D23bs_tablelist* list)
{
    if (table == nullptr || list == nullptr)
        return 0;
    d23bs_db_show_wait();
    char key[64] = {};
    std::vector<d23bs_db_column> columns;
    if (!connected_key(list, key) || d23bs_db_select_columns(key, list->table_name, &columns) != 1)
        return failed(list, key);
    // The old contents go only after the request has succeeded, so a failed request leaves the
    // table as it was.
    table->clear_contents();
    const bool made = insert_columns(table, columns);
    d23bs_db_clear_wait();
    return made ? 1 : 0;
}

int d23bs_load_database_table(D23bs_table_rec* table, D23bs_tablelist* list)
{
    if (table == nullptr || list == nullptr)
        return 0;
    d23bs_db_show_wait();
    char key[64] = {};
    d23bs_db_rows rows;
    if (!connected_key(list, key) || d23bs_db_select_all(key, list->table_name, &rows) != 1)
        return failed(list, key);
    table->clear_contents();
    // Each column's bytes in a row: at the running sum of the widths before
    // it, up to the next column's.
    std::vector<int32_t> offsets;
    // Integer, real and a text of width 10 give the offsets 0, 4, 12 and the end 22. An unknown
    // type adds 0 but still gets an entry, which keeps offsets parallel to rows.columns.
    int32_t offset = 0;
    for (const d23bs_db_column& c : rows.columns) {
        offsets.push_back(offset);
        offset += c.type == d23bs_db_integer ? 4 : c.type == d23bs_db_real ? 8 : c.type == d23bs_db_text ? c.width : 0;
    }
    // The closing entry gives the last column an end, since a text's width is taken as the
    // difference of two neighbouring offsets.
    offsets.push_back(offset);
    // Columns must exist before lines are inserted, and an empty result keeps its columns with no
    // lines. The summed widths may be less than row_length but not more, or cells would be read
    // from the next row.
    const bool shaped = offset <= rows.row_length && insert_columns(table, rows.columns) &&
                        (rows.row_count == 0 || table->insert_lines(0, rows.row_count));
    // The size is compared before any cell is read, because the loop below indexes the row bytes
    // without further checks. On refusal the half-built columns are removed too.
    if (!shaped || rows.rows.size() < static_cast<std::size_t>(rows.row_count) * static_cast<std::size_t>(rows.row_length)) {
        table->clear_contents();
        d23bs_db_clear_wait();
        return 0;
    }
    int32_t column = 0;
    for (std::size_t i = 0; i < rows.columns.size(); ++i) {
        const d23bs_db_column& c = rows.columns[i];
        if (c.type < d23bs_db_integer || c.type > d23bs_db_text)
            continue;
        // Here `i` runs over the descriptors and `column` over the table's columns. The type test
        // above must match the one in insert_columns, or values land in the wrong column.
        for (int32_t r = 0; r < rows.row_count; ++r) {
            const uint8_t* cell = rows.rows.data() + static_cast<std::size_t>(r) * rows.row_length + offsets[i];
            if (c.type == d23bs_db_integer) {
                int32_t n = 0;
                // Copied bytewise because a cell can start at any offset in the row, for instance
                // after a text of width 5.
                std::memcpy(&n, cell, 4);
                table->set_int_cell(r, column, n);
            } else if (c.type == d23bs_db_real) {
                double d = 0.0;
                std::memcpy(&d, cell, 8);
                table->set_flt_cell(r, column, d);
            } else {
                const auto* text = reinterpret_cast<const char*>(cell);
                // A text that fills its whole width has no terminating zero, so the search for one
                // stops at the next column's offset.
                const std::string value(text, strnlen(text, static_cast<std::size_t>(offsets[i + 1] - offsets[i])));
                table->set_str_cell(r, column, value.c_str());
            }
        }
        ++column;
    }
    d23bs_db_clear_wait();
    return 1;
}

int d23bs_export_database_table(const D23bs_table_rec& named, std::string* image)
{
    char server[32], database[32], table[32], key[64];
    if (image == nullptr || !D23bs_table_rec::is_database(named.get_storage_type()) ||
        !d23bs_db_split_table_name(named.get_tabname(), server, database, table) ||
        !d23bs_db_server_key(server, database, named.get_storage_type(), key))
        return 0;
    // The loader works on these local records, so a failure that empties the database name does
    // not touch the named table.
    D23bs_database_rec db;
    D23bs_database_rec::set_field(db.server, server);
    db.kind = named.get_storage_type();
    D23bs_database_rec::set_field(db.database, database);
    db.db_user[0] = '\0';
    D23bs_tablelist list;
    std::memcpy(list.table_name, table, sizeof table);
    list.database = &db;
    D23bs_table_rec rows;
    rows.set_storage_type(named.get_storage_type());
    rows.set_tabname(named.get_tabname());
    if (d23bs_load_database_table(&rows, &list) != 1)
        return 0;
    // Written as a file table of the same name.
    rows.set_storage_type(D23bs_table_rec::extern_storage);
    return d23bs_table_file_text(rows, nullptr, table, image) == 0 ? 1 : 0;
}

// Gives 1 and sets only the output that `wanted` selects (1 number, 2 text); on 0 both outputs are
// left alone. No server is started here: without an open connection the result is 0.
int d23bs_db_lookup_value(const d23bs_db_selection& selection, const char* result_column, int wanted, double* number,
                          std::string* text)
{
    const D23bs_table_rec* table = selection.table;
    if (table == nullptr || !D23bs_table_rec::is_database(table->get_storage_type()) || result_column == nullptr)
        return 0;
    char server[32], database[32], name[32], key[64];
    if (!d23bs_db_split_table_name(table->get_tabname(), server, database, name) ||
        !d23bs_db_server_key(server, database, table->get_storage_type(), key) || !d23bs_db_is_connected(key))
        return 0;
    d23bs_db_item_request request;
    std::memcpy(request.table, name, sizeof name);
    if (!d23bs_db_fill_slot(request.result_column, result_column, "result column of the lookup") ||
        !d23bs_db_fill_slot(request.key_column, selection.index_column.c_str(), "index column of the lookup"))
        return 0;
    request.comparison = selection.comparison;
    switch (selection.key_type) {
    case tint:
        request.key_type = d23bs_db_integer;
        request.key_integer = selection.key_integer;
        break;
    case tflt:
        request.key_type = d23bs_db_real;
        request.key_real = selection.key_real;
        break;
    case tstr:
        request.key_type = d23bs_db_text;
        if (!d23bs_db_fill_slot(request.key_text, selection.key_text.c_str(), "key of the lookup"))
            return 0;
        break;
    default: return 0;
    }
    d23bs_db_item item;
    if (d23bs_db_select_item(key, request, &item) != 1)
        return 0;
    // An integer result is also accepted as a number and widened to double. Type and length must
    // both agree, otherwise the value counts as not found.
    if (wanted == 1 && item.type == d23bs_db_integer && item.length == 4) {
        *number = item.integer;
        return 1;
    }
    if (wanted == 1 && item.type == d23bs_db_real && item.length == 8) {
        *number = item.real;
        return 1;
    }
    if (wanted == 2 && item.type == d23bs_db_text) {
        *text = item.text;
        return 1;
    }
    return 0;
}

bool d23bs_db_lookup_available()
{
    return true;
}

bool d23bs_db_table_value(d23bs_table_family family, const d23bs_db_selection& selection, const char* column,
                          double* number, std::string* text)
{
    struct Missing {
        int number;
        const char* text;
    };
    // Indexed by the numeric value of `family`, so the rows must stay in the order of that
    // enumeration.
    static const Missing missing[] = {
        {13, "'angle' for specified index line not found in RDBMS"},
        {10, "'length' for specified index line not found in RDBMS"},
        {12, "'number' for specified index line not found in RDBMS"},
        {14, "'prop' for specified index line not found in RDBMS"},
        {11, "'string' for specified index line not found in RDBMS"},
    };
    if (selection.index_column.empty()) {
        mes_report_error(module(), 15, dbm_class_warning, "Index is not set correctly. Please edit index again");
        return false;
    }
    const bool wants_text = family == d23bs_table_family::string;
    double found = 0.0;
    std::string found_text;
    if (d23bs_db_lookup_value(selection, column, wants_text ? 2 : 1, &found, &found_text) != 1) {
        const Missing& m = missing[static_cast<int>(family)];
        mes_report_error(module(), m.number, dbm_class_info, m.text);
        return false;
    }
    // Angles come from the database in degrees and are handed on in radians: 180 becomes 3.14159.
    // Other numbers pass unchanged.
    if (wants_text)
        *text = found_text;
    else
        *number = family == d23bs_table_family::angle ? found * M_PI / 180.0 : found;
    return true;
}
