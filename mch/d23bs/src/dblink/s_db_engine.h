#pragma once

// What the engines of the link share: the catalogue of the open database
// (its tables and views, and the columns of those asked for), the SQL of
// the requests and the packing of their answers into the link's records.
// An engine supplies the primitives: opening, the catalogue queries, a
// query run with bound parameters, and a lookup by a statement that it
// prepares once and keeps.
//
// Invariants: every table and column name that goes into SQL text comes
// from the open database's catalogue and goes in quoted as an identifier;
// every value goes in as a bound parameter. The catalogue is dropped when
// the database is closed.

#include "d23bs_dblink/db_link.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Message numbers of the link (set 2 of the module's catalogue).
namespace db_message {
constexpr int server_text = 67;        // "%s"
constexpr int no_table = 1018;         // "Table does not exist"
constexpr int too_long = 120;          // a text passes its slot
constexpr int control = 121;           // a text holds control characters
constexpr int not_plain = 122;         // a server or database name is no plain name
constexpr int no_engine = 123;         // no engine serves the kind
constexpr int no_column = 124;         // the table has no such column
constexpr int out_of_range = 125;      // an integer passes 32 bits
constexpr int wider = 126;             // a text passes its column's width
constexpr int no_database = 127;       // the database cannot be opened
constexpr int too_big = 128;           // the table passes what the link takes
constexpr int host_refused = 129;      // the site does not allow the server's host
}  // namespace db_message

// A failure: the message number of the module's catalogue (set 2) and the
// argument of its text.
struct db_failure {
    int number = 0;
    std::string argument;
};

// A value of a result row, or a parameter: null, an integer, a real or a
// text.
struct db_value {
    enum class Kind { null, integer, real, text } kind = Kind::null;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// A column as the catalogue describes it before it becomes a descriptor:
// the name, the link's type (0 another), the declared width of a text (0
// when it has none; the longest value gives it then).
struct db_catalogue_column {
    std::string name;
    int32_t type = 0;
    int32_t declared_width = 0;
};

class D23bs_db_engine {
public:
    virtual ~D23bs_db_engine();

    // ---- what an engine supplies
    // Checks that the engine knows the server (before any database is
    // opened).
    virtual bool know_server(const std::string& server, db_failure* failure) = 0;
    // Opens the database (empty: the server's catalogue of databases).
    virtual bool open(const std::string& server, const std::string& database, const std::string& user,
                      db_failure* failure) = 0;
    virtual void close() = 0;
    virtual bool list_databases(std::vector<std::string>* names, db_failure* failure) = 0;
    virtual bool list_tables(std::vector<std::string>* names, db_failure* failure) = 0;
    virtual bool list_columns(const std::string& table, std::vector<db_catalogue_column>* columns,
                              db_failure* failure) = 0;
    // Runs a query whose "?" placeholders (numbered by the engine) take the
    // parameters; each row is handed over in column order.
    virtual bool run(const std::string& sql, const std::vector<db_value>& parameters,
                     const std::function<void(const std::vector<db_value>&)>& row, db_failure* failure) = 0;
    // The one value of a lookup query with one parameter, by a statement
    // prepared on first use and kept: true with the value (null when no row
    // came), false on failure.
    virtual bool lookup(const std::string& sql, const db_value& key, db_value* value, db_failure* failure) = 0;
    // The text of a placeholder ("?1", "$1") and a text column's value as
    // a text in a select list.
    virtual std::string placeholder(int number) const = 0;
    virtual std::string text_of(const std::string& quoted_column) const { return quoted_column; }
    // A text key column as compared and ordered byte-wise.
    virtual std::string text_key(const std::string& quoted_column) const { return quoted_column; }
    // The SQL of a text column's length in bytes.
    virtual std::string byte_length(const std::string& quoted_column) const = 0;

    // ---- the requests, on the catalogue
    bool opened() const { return opened_; }
    bool catalogue_only() const { return catalogue_only_; }
    bool connect(const std::string& server, const std::string& database, const std::string& user,
                 db_failure* failure);
    void disconnect();
    bool databases(std::vector<std::string>* names, db_failure* failure);
    bool tables(std::vector<std::string>* names, db_failure* failure);
    bool columns(const char* table, std::vector<d23bs_db_column>* columns, db_failure* failure);
    bool all_rows(const char* table, d23bs_db_rows* rows, db_failure* failure);
    bool column_data(const char* table, const char* column, d23bs_db_column_data* data, db_failure* failure);
    bool item(const d23bs_db_item_request& request, d23bs_db_item* item, db_failure* failure);

    static std::string quoted(const std::string& name);

protected:
    // False, the failure that no database is open.
    static bool not_open(db_failure* failure)
    {
        *failure = {db_message::no_database, "No database is open"};
        return false;
    }
    // The texts of a query's one column.
    bool names_of(const std::string& sql, const std::vector<db_value>& parameters, std::vector<std::string>* names,
                  db_failure* failure);

private:
    struct Table {
        bool columns_known = false;
        std::vector<d23bs_db_column> columns;
        // The lookups' SQL by result column, key column, comparison and
        // key type.
        std::map<std::string, std::string> lookups;
    };
    // The catalogue entry of a table; none (reported as failure) when the
    // database has no such table or view.
    Table* table_of(const char* table, db_failure* failure);
    bool load_columns(const std::string& name, Table* table, db_failure* failure);
    const d23bs_db_column* column_of(Table& table, const std::string& table_name, const char* column,
                                     db_failure* failure);
    // The rows of the columns, packed one after the other.
    bool read_rows(const char* table, const std::vector<d23bs_db_column>& columns, int32_t* count,
                   std::vector<uint8_t>* bytes, db_failure* failure);
    bool pack_row(const std::vector<d23bs_db_column>& columns, const std::vector<db_value>& values, uint8_t* row,
                  db_failure* failure) const;

    bool opened_ = false;
    bool catalogue_only_ = false;
    bool tables_known_ = false;
    std::map<std::string, Table> tables_;
    std::vector<std::string> table_order_;
};

// The engines.
std::unique_ptr<D23bs_db_engine> d23bs_db_make_sqlite_engine();
std::unique_ptr<D23bs_db_engine> d23bs_db_make_postgres_engine();

// The widest text column the link takes, and the width of a text column
// without a declared width whose values are all empty.
constexpr int32_t db_max_text_width = 1024;


// The default text of a message number of the link.
const char* d23bs_db_message_text(int number);
// Reports the failure (set 2).
void d23bs_db_report(const db_failure& failure);
