#pragma once

// The database link of the parametric tables: the requests that a table,
// its dialogs and the value-from-table actions make of a database, as
// operations on a server key. Each request and answer is a record of
// fixed-width fields: texts in 32-byte slots (at most 31 characters and a
// NUL), counts and integers as int32_t, reals as double.
//
// A key names one started server for one database; `d23bs_db_server_key`
// builds it from the server name, the database name and the storage kind
// (3 or 4). The storage kind alone chooses the engine that serves the key
// (d23bs_dblink/db_site.h): by default kind 3 an embedded SQLite database
// (a file per database in a folder per server) and kind 4 PostgreSQL. The
// engines authenticate by their own means (the server's peer check, the
// user's password file): no password is ever given to the link.
//
// The engines are read-only. A key or a value of a request reaches the
// database as a bound parameter, never inside SQL text; table and column
// names are looked up in the database's catalogue first and then quoted as
// identifiers. A text that does not fit its slot, or that holds a control
// character, is refused with a message and nothing is sent.
//
// Every operation answers 1 done, 0 failed (the reason has been reported)
// or -9 for a key that is not registered (nothing reported). A request on a
// registered key that is not connected sends nothing and answers 0 without
// a message.

#include <cstdint>
#include <string>
#include <vector>

// The storage kinds of database tables (those of the table record).
constexpr int32_t d23bs_db_kind_ingres = 3;
constexpr int32_t d23bs_db_kind_oracle = 4;

// The value types of answers and the types of columns.
constexpr int32_t d23bs_db_integer = 1; // 4 bytes
constexpr int32_t d23bs_db_real = 2;    // 8 bytes
constexpr int32_t d23bs_db_text = 3;    // the declared width, not necessarily terminated

// One column of a table ("secl", "sead"): its name, its type (another
// type than the three is 0 and defines no column) and its width in a row:
// 4, 8, or the text's width in bytes.
struct d23bs_db_column {
    char name[32] = {};
    int32_t type = 0;
    int32_t width = 0;
};

// A whole table ("sead"): the columns, then row_count rows of row_length
// bytes each; a row holds its columns one after the other in column order,
// integers and reals in the byte order of the host, texts zero-padded.
struct d23bs_db_rows {
    std::vector<d23bs_db_column> columns;
    int32_t row_count = 0;
    int32_t row_length = 0;
    std::vector<uint8_t> rows;
};

// One column's values ("secd"): count elements of element_length bytes.
struct d23bs_db_column_data {
    int32_t count = 0;
    int32_t element_length = 0;
    std::vector<uint8_t> elements;
};

// The comparisons of a lookup: the texts "=", ">=", ">", "<=", "<".
constexpr int32_t d23bs_db_equal = 0;
constexpr int32_t d23bs_db_greateq = 1;
constexpr int32_t d23bs_db_greater = 2;
constexpr int32_t d23bs_db_smaleq = 3;
constexpr int32_t d23bs_db_smaller = 4;
// The text of a comparison; none outside 0..4.
const char* d23bs_db_comparison_text(int32_t comparison);

// A lookup of one value ("seli"): the value of the result column in the row
// whose key column compares with the key. The key is typed: key_type 1
// takes key_integer, 2 key_real, 3 key_text. Of the rows that compare, an
// "=" answers one whose key equals, ">=" and ">" the one with the smallest
// key, "<=" and "<" the one with the largest key (ties: the table's order).
struct d23bs_db_item_request {
    char table[32] = {};
    char result_column[32] = {};
    char key_column[32] = {};
    int32_t comparison = d23bs_db_equal;
    int32_t key_type = d23bs_db_integer;
    int32_t key_integer = 0;
    double key_real = 0.0;
    char key_text[32] = {};
};

// The answer of a lookup ("liok"): its type and length (4, 8, or the
// text's length in bytes) and the value in the field of its type. Type 0:
// no row compares, or the row's value is empty (SQL NULL).
struct d23bs_db_item {
    int32_t type = 0;
    int32_t length = 0;
    int32_t integer = 0;
    double real = 0.0;
    std::string text;
};

// ---- texts of requests --------------------------------------------------------------------------

// Puts the text into a 32-byte slot (the rest zeros). Refused with a
// message (and the slot left alone) when the text is longer than 31
// characters or holds a control character; `what` names the field in the
// message.
bool d23bs_db_fill_slot(char (&slot)[32], const char* text, const char* what);
// True when the text holds no control character (below 32, and 127).
bool d23bs_db_plain_text(const char* text);

// The key of a server for a database: the server name, the database name,
// then "i" for kind 3 or "o" for kind 4 (nothing for another kind). False
// (the key empty) when the server and database names and one more
// character pass 63 characters.
bool d23bs_db_server_key(const char* server, const char* database, int32_t kind, char (&key)[64]);
// "server::database::table" split: longer than 6 characters, the first
// "::" not at the start, the second not right behind the first, each part
// at most 31 characters. False (and the parts empty) otherwise.
bool d23bs_db_split_table_name(const char* name, char (&server)[32], char (&database)[32], char (&table)[32]);

// ---- the servers ----------------------------------------------------------------------------------

// Registers the key for the server with the engine of the kind; 1 at once
// when the key is registered already. Fails (0, reported) when no engine
// serves the kind or the engine does not know the server.
int d23bs_db_start_server(const char* key, const char* server, int32_t kind);
// Opens the database for the key: with an empty database name the
// server's catalogue of databases, which answers only
// d23bs_db_select_databases. The user is the database user (empty: the
// engine's default, the user of the program). 1 at once when connected.
int d23bs_db_connect(const char* key, const char* database, const char* user);
// Clears the connected flag first, then closes the database.
int d23bs_db_disconnect(const char* key);
// Closes and forgets the key: 1, or -9.
int d23bs_db_end_server(const char* key);
bool d23bs_db_is_connected(const char* key);
// The kind a registered key was started with; 0 for an unknown key.
int32_t d23bs_db_kind_of(const char* key);

int d23bs_db_select_item(const char* key, const d23bs_db_item_request& request, d23bs_db_item* item);
int d23bs_db_select_all(const char* key, const char* table, d23bs_db_rows* rows);
int d23bs_db_select_column_data(const char* key, const char* table, const char* column, d23bs_db_column_data* data);
int d23bs_db_select_columns(const char* key, const char* table, std::vector<d23bs_db_column>* columns);
int d23bs_db_select_tables(const char* key, std::vector<std::string>* names);
int d23bs_db_select_databases(const char* key, std::vector<std::string>* names);

// Forgets every key (the program's end, and tests).
void d23bs_db_end_all_servers();
