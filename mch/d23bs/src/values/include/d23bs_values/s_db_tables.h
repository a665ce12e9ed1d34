#pragma once

// Database tables in table records: the column list or the whole table of
// a table list's table loaded into a record, and the lookup of one value
// for a row selection of a database table. The record's name of a
// database table is "server::database::table" and its storage kind (3 or
// 4) chooses the engine.

#include <cstdint>
#include <string>

class D23bs_table_rec;
class D23bs_tablelist;

// The status text while a database is asked ("Please Wait. Accessing data
// base"), and clearing it.
void d23bs_db_show_wait();
void d23bs_db_clear_wait();

// Loads the columns of the list's table (no lines), or the whole table,
// into the record, whose contents are cleared first: 1 loaded, 0 failed.
// The server of the list's database record is started and connected when
// it is not; a failed request empties the database record's database
// name, disconnects and ends the server and reports message 64.
int d23bs_load_database_columns(D23bs_table_rec* table, D23bs_tablelist* list);
int d23bs_load_database_table(D23bs_table_rec* table, D23bs_tablelist* list);

// The database table that the record names ("server::database::table",
// storage kind 3 or 4) as the text of a table file: 1 with the text, 0
// when the table cannot be had (reported). The server is started and
// connected, with the engine's default user, when it is not.
int d23bs_export_database_table(const D23bs_table_rec& named, std::string* image);

// The row that a lookup selects: the table record, the index column, the
// comparison (0 "=", 1 ">=", 2 ">", 3 "<=", 4 "<") and the key of the
// value type of the selection (0 integer, 1 real, 2 text).
struct d23bs_db_selection {
    const D23bs_table_rec* table = nullptr;
    std::string index_column;
    int32_t comparison = 0;
    int32_t key_type = 0;
    int32_t key_integer = 0;
    double key_real = 0.0;
    std::string key_text;
};

// The value of the result column in the selected row of a database table:
// a number (wanted 1; an integer as a real) or a text (wanted 2). 1 with
// the value, 0 otherwise: not a database table, its server not connected,
// no row, a value of the other kind. A key text that does not fit its
// field is refused with a message.
int d23bs_db_lookup_value(const d23bs_db_selection& selection, const char* result_column, int wanted, double* number,
                          std::string* text);
// Always true: lookups in database tables are there.
bool d23bs_db_lookup_available();

// The families of the value-from-table actions.
enum class d23bs_table_family { angle, length, number, prop, string };
// Their database branch: the value of the column in the selected row, an
// angle in radians (the table holds degrees), a length in millimetres, a
// text for the string family. False when there is none, with the family's
// message ("'length' for specified index line not found in RDBMS" and its
// kin, 10 to 14, level 3), or message 15 when the selection names no index
// column; the caller then leaves its result as it was.
bool d23bs_db_table_value(d23bs_table_family family, const d23bs_db_selection& selection, const char* column,
                          double* number, std::string* text);
