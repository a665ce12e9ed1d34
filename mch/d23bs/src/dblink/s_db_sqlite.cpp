// The embedded engine: SQLite databases in files, one folder per server
// name under the site's folder and one file "<database>.db" per database.
// A database file may come from anyone: it is opened read-only, without
// following a symbolic link, with the defensive settings (no trusted
// schema, no triggers, no extensions) and every statement runs under a
// time limit, so that a view that never ends cannot hold the program.

#include "s_db_engine.h"
#include "s_db_types.h"

#include "d23bs_dblink/db_site.h"

#include <sqlite3.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>

namespace {

// Names become parts of a path, so only 1 to 31 letters, digits, "_", "-" and "." pass. Without a
// slash or a leading dot, a name can neither be ".." nor reach into another folder.
bool plain_name(const std::string& name)
{
    if (name.empty() || name.size() > 31 || name[0] == '.')
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

bool is_folder(const std::string& path)
{
    struct stat st {};
    // Follows symbolic links, so a server's folder may be a link; a database file may not, as
    // is_file uses lstat.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One engine holds at most one open database. `open` sets the folder, the connection and the time
// limit; `run` prepares a statement for a single use, while `lookup` keeps its statements for
// repeated use until `close`. Both set a new deadline before stepping, which the progress handler
// compares with the clock.
class Sqlite_engine final : public D23bs_db_engine {
public:
    ~Sqlite_engine() override { close(); }

    bool know_server(const std::string& server, db_failure* failure) override
    {
        if (!plain_name(server)) {
            *failure = {db_message::not_plain, server};
            return false;
        }
        if (!is_folder(folder_of(server))) {
            *failure = {db_message::no_database, "No folder " + folder_of(server)};
            return false;
        }
        return true;
    }

    bool open(const std::string& server, const std::string& database, const std::string&,
              db_failure* failure) override
    {
        // Whatever was open is closed before any check, so a failed open leaves no database open,
        // not even the previous one.
        close();
        if (!know_server(server, failure))
            return false;
        folder_ = folder_of(server);
        // Without a database name only the folder is set. That is enough for list_databases, while
        // run and lookup still find no open database.
        if (database.empty())
            return true;
        if (!plain_name(database)) {
            *failure = {db_message::not_plain, database};
            return false;
        }
        const std::string path = folder_ + "/" + database + ".db";
        if (!is_file(path)) {
            *failure = {db_message::no_database, "No database file " + path};
            return false;
        }
        sqlite3* db = nullptr;
        const int opened =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                            nullptr);
        // SQLite usually hands back a handle even when opening fails. Its message must be read
        // before the handle is closed, and it has to be closed here because db_ is not set yet.
        // Without a handle the text comes from the error code.
        if (opened != SQLITE_OK) {
            *failure = {db_message::no_database, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened)};
            sqlite3_close_v2(db);
            return false;
        }
        db_ = db;
        // These settings belong to the connection and must be in place before the first statement
        // below reads the file's schema.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        // No text, blob or row may exceed 16777216 bytes (1 << 24), and no further database can be
        // attached.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 1 << 24);
        sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
        // The limit is taken once per open; a setting changed later counts from the next open on.
        limit_ = std::chrono::seconds(d23bs_db_site_settings().statement_seconds);
        // SQLite calls over_time about every 10000 steps of its virtual machine. It gets `this`,
        // so the engine must stay at its address while the database is open.
        sqlite3_progress_handler(db_, 10000, &Sqlite_engine::over_time, this);
        // A file that is no database shows when its schema is first read.
        db_failure checked;
        // Opening alone does not read the file. This query does, and its error text is reported as
        // no_database instead of as a plain server text.
        if (!run("SELECT count(*) FROM sqlite_schema", {}, [](const std::vector<db_value>&) {}, &checked)) {
            close();
            *failure = {db_message::no_database, checked.argument};
            return false;
        }
        return true;
    }

    void close() override
    {
        // Kept statements must be finalized before the connection closes; with statements left,
        // sqlite3_close_v2 would keep the connection alive. Calling close twice does no harm, as
        // the map is empty and db_ null by then.
        for (auto& [sql, statement] : statements_)
            sqlite3_finalize(statement);
        statements_.clear();
        if (db_ != nullptr)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    bool list_databases(std::vector<std::string>* names, db_failure* failure) override
    {
        names->clear();
        DIR* dir = ::opendir(folder_.c_str());
        if (dir == nullptr) {
            *failure = {db_message::no_database, "No folder " + folder_};
            return false;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string file = entry->d_name;
            // At least one character must stand before ".db": "a.db" gives "a", and ".db" alone is
            // passed over. Names that `open` would refuse are left out as well.
            if (file.size() <= 3 || file.compare(file.size() - 3, 3, ".db") != 0)
                continue;
            const std::string name = file.substr(0, file.size() - 3);
            if (plain_name(name) && is_file(folder_ + "/" + file))
                names->push_back(name);
        }
        ::closedir(dir);
        // readdir gives no particular order.
        std::sort(names->begin(), names->end());
        return true;
    }

    bool list_tables(std::vector<std::string>* names, db_failure* failure) override
    {
        // "_" stands for any one character in LIKE, so it is escaped to match only itself.
        // Otherwise a user's table "sqlitex1" would be hidden along with SQLite's own "sqlite_"
        // tables.
        return names_of("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' "
                   "ESCAPE '\\' ORDER BY name",
                        {}, names, failure);
    }

    bool list_columns(const std::string& table, std::vector<db_catalogue_column>* columns,
                      db_failure* failure) override
    {
        columns->clear();
        db_value name;
        name.kind = db_value::Kind::text;
        name.text = table;
        // The table name is bound as a value, so it needs no quoting whatever characters it holds.
        // An unknown table gives no rows, and so success with an empty list.
        return run("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid", {name},
                   [&](const std::vector<db_value>& row) {
                       if (row.size() != 2 || row[0].kind != db_value::Kind::text)
                           return;
                       db_catalogue_column c;
                       c.name = row[0].text;
                       c.type = d23bs_db_sqlite_type(row[1].kind == db_value::Kind::text ? row[1].text.c_str() : "",
                                                     &c.declared_width);
                       columns->push_back(std::move(c));
                   }, failure);
    }

    bool run(const std::string& sql, const std::vector<db_value>& parameters,
             const std::function<void(const std::vector<db_value>&)>& row, db_failure* failure) override
    {
        if (db_ == nullptr)
            return not_open(failure);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            *failure = {db_message::server_text, sqlite3_errmsg(db_)};
            return false;
        }
        // SQLite counts parameters from 1: parameters[0] fills "?1".
        for (std::size_t i = 0; i < parameters.size(); ++i)
            bind(statement, static_cast<int>(i) + 1, parameters[i]);
        // The time limit covers the whole loop, including the time spent in the row callback, not
        // each row on its own.
        deadline_ = std::chrono::steady_clock::now() + limit_;
        std::vector<db_value> values;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const int n = sqlite3_column_count(statement);
            values.assign(static_cast<std::size_t>(n), db_value{});
            for (int c = 0; c < n; ++c)
                values[static_cast<std::size_t>(c)] = value_of(statement, c);
            // `values` is filled anew for every row, so the callback must copy what it wants to
            // keep.
            row(values);
        }
        // Any end other than SQLITE_DONE is a failure, a passed deadline included. Rows handed
        // over before it stay with the caller, and the message is read before the statement is
        // finalized.
        const bool done = step == SQLITE_DONE;
        if (!done)
            *failure = {db_message::server_text, sqlite3_errmsg(db_)};
        sqlite3_finalize(statement);
        return done;
    }

    bool lookup(const std::string& sql, const db_value& key, db_value* value, db_failure* failure) override
    {
        if (db_ == nullptr)
            return not_open(failure);
        // A new SQL text gets a null entry, which the prepare call fills in place through this
        // reference. If preparing fails, the entry is removed so that the next call tries again.
        // Each different text keeps a statement until close, so keys belong in the parameter and
        // not in the text.
        sqlite3_stmt*& statement = statements_[sql];
        if (statement == nullptr &&
            sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            *failure = {db_message::server_text, sqlite3_errmsg(db_)};
            statements_.erase(sql);
            return false;
        }
        bind(statement, 1, key);
        deadline_ = std::chrono::steady_clock::now() + limit_;
        const int step = sqlite3_step(statement);
        bool done = true;
        // Only the first column of the first row counts. No row is still a success and gives a
        // default db_value.
        if (step == SQLITE_ROW)
            *value = value_of(statement, 0);
        else if (step == SQLITE_DONE)
            *value = db_value{};
        else
            done = false;
        if (!done)
            *failure = {db_message::server_text, sqlite3_errmsg(db_)};
        // Only after the value and the error text have been taken. Without the reset the statement
        // would stay in use, and the next bind on it would fail.
        sqlite3_reset(statement);
        return done;
    }

    std::string placeholder(int number) const override { return "?" + std::to_string(number); }
    // SQLite's length() counts the characters of a text; cast to a blob it counts bytes, so "é" in
    // UTF-8 gives 2 and not 1.
    std::string byte_length(const std::string& q) const override { return "length(CAST(" + q + " AS BLOB))"; }

private:
    static std::string folder_of(const std::string& server)
    {
        return d23bs_db_site_settings().sqlite_folder + "/" + server;
    }

    static int over_time(void* self)
    {
        // A result other than 0 interrupts the running statement, whose step then returns an
        // error.
        return std::chrono::steady_clock::now() > static_cast<Sqlite_engine*>(self)->deadline_ ? 1 : 0;
    }

    static void bind(sqlite3_stmt* statement, int index, const db_value& v)
    {
        switch (v.kind) {
        case db_value::Kind::null: sqlite3_bind_null(statement, index); break;
        case db_value::Kind::integer: sqlite3_bind_int64(statement, index, v.integer); break;
        case db_value::Kind::real: sqlite3_bind_double(statement, index, v.real); break;
        case db_value::Kind::text:
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since a statement kept by lookup
            // outlives the caller's value.
            sqlite3_bind_text(statement, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
            break;
        }
    }

    static db_value value_of(sqlite3_stmt* statement, int c)
    {
        db_value v;
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            v.kind = db_value::Kind::integer;
            v.integer = sqlite3_column_int64(statement, c);
            break;
        case SQLITE_FLOAT:
            v.kind = db_value::Kind::real;
            v.real = sqlite3_column_double(statement, c);
            break;
        case SQLITE_NULL: break;
        default: {
            // Texts and blobs alike as their bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            v.kind = db_value::Kind::text;
            // The text is fetched before its byte count, because fetching may convert the value
            // and change its length. Using the count keeps zero bytes inside a value.
            if (text != nullptr)
                v.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            break;
        }
        }
        return v;
    }

    sqlite3* db_ = nullptr;
    std::string folder_;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::chrono::steady_clock::time_point deadline_{};
    // Holds until `open` replaces it with the site's setting.
    std::chrono::steady_clock::duration limit_ = std::chrono::seconds(30);
};

}  // namespace

std::unique_ptr<D23bs_db_engine> d23bs_db_make_sqlite_engine()
{
    return std::make_unique<Sqlite_engine>();
}
