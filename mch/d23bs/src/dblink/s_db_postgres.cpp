// The engine for many users: PostgreSQL through libpq. A server name that
// a libpq service file defines is that service (its host, port and the
// like), any other the host's name, which must be one the site allows. The
// link never gives a password: the server authenticates the user by its own
// means (the peer of a local socket, the user's password file). Sessions are read-only and every
// statement runs under a time limit. Texts are compared and ordered
// byte-wise ("C"), as the embedded engine does.

#include "s_db_engine.h"
#include "s_db_libpq.h"
#include "s_db_types.h"

#include "d23bs_dblink/db_site.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace {

// Type numbers of the server's catalogue.
constexpr Oid int8_oid = 20;
constexpr Oid int2_oid = 21;
constexpr Oid int4_oid = 23;
constexpr Oid text_oid = 25;
constexpr Oid float4_oid = 700;
constexpr Oid float8_oid = 701;
constexpr Oid numeric_oid = 1700;

// True when a service file holds a section "[name]".
bool file_defines(const std::string& path, const std::string& name)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Blanks before the bracket are skipped, blanks inside belong to the name: in "  [main]" b
        // is 2 and e is 7, so the 4 characters from 3 are compared. A file that cannot be opened
        // defines nothing.
        std::size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] != '[')
            continue;
        const std::size_t e = line.find(']', b);
        if (e != std::string::npos && line.compare(b + 1, e - b - 1, name) == 0)
            return true;
    }
    return false;
}

// The service files libpq reads: the user's, then the system's.
bool service_defined(const std::string& name)
{
    const char* user_file = std::getenv("PGSERVICEFILE");
    const char* home = std::getenv("HOME");
    // A non-empty PGSERVICEFILE replaces the file in the home directory; it is not read in
    // addition to it.
    if (user_file != nullptr && *user_file != '\0' ? file_defines(user_file, name)
                                                    : home != nullptr && file_defines(std::string(home) + "/.pg_service.conf", name))
        return true;
    const char* sysconf = std::getenv("PGSYSCONFDIR");
    return file_defines(std::string(sysconf != nullptr ? sysconf : "/etc/postgresql-common") + "/pg_service.conf", name);
}

// Trims newlines and blanks at the end only, so a message of several lines keeps its inner breaks;
// null gives an empty text.
std::string first_line(const char* text)
{
    std::string s = text != nullptr ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Owns one PGresult and frees it on every way out of a method. PQclear accepts null, so a result
// that could not be allocated needs no case of its own. A copy would free it twice.
struct Result {
    const Db_libpq& pq;
    PGresult* r = nullptr;
    ~Result() { pq.clear(r); }
};

// The arrays libpq takes, index for index. values points into texts, so texts must not change once
// values is filled; moving the whole struct keeps the pointers valid.
struct Parameters {
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<Oid> types;
};

Parameters parameters_of(const std::vector<db_value>& given)
{
    Parameters p;
    p.texts.reserve(given.size());
    for (const db_value& v : given) {
        char text[40];
        switch (v.kind) {
        // A null still adds an empty text, so that texts, types and values stay in step; the null
        // pointer in values is what makes it NULL for the server.
        case db_value::Kind::null: p.texts.emplace_back(); p.types.push_back(text_oid); break;
        case db_value::Kind::integer:
            p.texts.push_back(std::to_string(v.integer));
            p.types.push_back(int8_oid);
            break;
        case db_value::Kind::real:
            // 17 significant digits bring a double back unchanged; a long one such as
            // "-1.2345678901234567e-308" has 24 characters and fits.
            std::snprintf(text, sizeof text, "%.17g", v.real);
            p.texts.emplace_back(text);
            p.types.push_back(float8_oid);
            break;
        case db_value::Kind::text: p.texts.push_back(v.text); p.types.push_back(text_oid); break;
        }
    }
    for (std::size_t i = 0; i < given.size(); ++i)
        p.values.push_back(given[i].kind == db_value::Kind::null ? nullptr : p.texts[i].c_str());
    return p;
}

// run and lookup ask for results in text form, which the column's type turns into a value here; a
// type not listed stays a text, so a boolean arrives as "t" or "f".
db_value value_at(const Db_libpq& pq, const PGresult* r, int row, int column)
{
    db_value v;
    if (pq.getisnull(r, row, column))
        return v;
    const char* text = pq.getvalue(r, row, column);
    switch (pq.ftype(r, column)) {
    case int2_oid:
    case int4_oid:
    case int8_oid:
        v.kind = db_value::Kind::integer;
        // strtoll does not reset errno on success, so an older ERANGE would be taken for an
        // overflow of this number.
        errno = 0;
        v.integer = std::strtoll(text, nullptr, 10);
        if (errno == ERANGE) {
            v.kind = db_value::Kind::real;
            v.real = std::strtod(text, nullptr);
        }
        break;
    case float4_oid:
    case float8_oid:
    case numeric_oid:
        v.kind = db_value::Kind::real;
        v.real = std::strtod(text, nullptr);
        break;
    default:
        v.kind = db_value::Kind::text;
        v.text.assign(text, static_cast<std::size_t>(pq.getlength(r, row, column)));
        break;
    }
    return v;
}

class Postgres_engine final : public D23bs_db_engine {
public:
    ~Postgres_engine() override { close(); }

    bool know_server(const std::string& server, db_failure* failure) override
    {
        if (server.empty() || !d23bs_db_plain_text(server.c_str())) {
            *failure = {db_message::not_plain, server};
            return false;
        }
        // Needs neither libpq nor a connection; open repeats this check for itself.
        return allowed(server, failure);
    }

    bool open(const std::string& server, const std::string& database, const std::string& user,
              db_failure* failure) override
    {
        // An engine holds one session, so the old one and its prepared statements end before a new
        // one starts.
        close();
        std::string why;
        pq_ = db_libpq(&why);
        if (pq_ == nullptr) {
            *failure = {db_message::no_database, why};
            return false;
        }
        if (!allowed(server, failure))
            return false;
        // Both arrays hold bare pointers, index for index, so server, database, user and options
        // must live until connectdb_params returns; a null in each ends the list.
        std::vector<const char*> keys, values;
        const bool service = service_defined(server);
        keys.push_back(service ? "service" : "host");
        values.push_back(server.c_str());
        keys.push_back("dbname");
        values.push_back(database.empty() ? "postgres" : database.c_str());
        if (!user.empty()) {
            keys.push_back("user");
            values.push_back(user.c_str());
        }
        keys.push_back("connect_timeout");
        values.push_back("10");
        keys.push_back("fallback_application_name");
        values.push_back("zor");
        keys.push_back("client_encoding");
        values.push_back("UTF8");
        // The server takes the limit in milliseconds: 30 seconds are sent as 30000. Sent with the
        // connection, both settings are in force before the first statement.
        const std::string options = "-c default_transaction_read_only=on -c statement_timeout=" +
                                    std::to_string(d23bs_db_site_settings().statement_seconds * 1000);
        keys.push_back("options");
        values.push_back(options.c_str());
        keys.push_back(nullptr);
        values.push_back(nullptr);
        // The closing 0 turns off the expansion of dbname, so a database name such as "host=x"
        // stays a name and brings in no connection settings.
        conn_ = pq_->connectdb_params(keys.data(), values.data(), 0);
        // A failed connection still returns an object that has to be finished. Its error text is
        // copied into failure first, because close frees it.
        if (conn_ == nullptr || pq_->status(conn_) != CONNECTION_OK) {
            *failure = {db_message::no_database,
                        first_line(conn_ != nullptr ? pq_->error_message(conn_) : "out of memory")};
            close();
            return false;
        }
        return true;
    }

    void close() override
    {
        if (conn_ != nullptr)
            pq_->finish(conn_);
        conn_ = nullptr;
        // Prepared statements belong to the session; a name kept past it would be unknown to the
        // next one.
        statements_.clear();
    }

    bool list_databases(std::vector<std::string>* names, db_failure* failure) override
    {
        return names_of("SELECT datname::text FROM pg_database WHERE datallowconn AND NOT datistemplate "
                   "ORDER BY datname COLLATE \"C\"", {}, names, failure);
    }

    bool list_tables(std::vector<std::string>* names, db_failure* failure) override
    {
        // information_schema.tables holds views too, and only those entries the user has some
        // right on.
        return names_of("SELECT table_name::text FROM information_schema.tables WHERE table_schema = current_schema() "
                   "ORDER BY table_name COLLATE \"C\"", {}, names, failure);
    }

    bool list_columns(const std::string& table, std::vector<db_catalogue_column>* columns,
                      db_failure* failure) override
    {
        columns->clear();
        db_value name;
        name.kind = db_value::Kind::text;
        name.text = table;
        // The casts fix the types value_at sees, text for the name and int8 for the width, which
        // the tests of Kind below rely on. An unknown table gives true and an empty list.
        return run("SELECT column_name::text, data_type::text, character_maximum_length::int8 "
                   "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = $1 "
                   "ORDER BY ordinal_position",
                   {name}, [&](const std::vector<db_value>& row) {
                       if (row.size() != 3 || row[0].kind != db_value::Kind::text)
                           return;
                       db_catalogue_column c;
                       c.name = row[0].text;
                       c.type = d23bs_db_postgres_type(row[1].text.c_str());
                       // A varchar(80) gives 80; without a declared length the value is null and
                       // the width stays 0. The cap applies in 64 bits, before the narrowing.
                       if (c.type == d23bs_db_text && row[2].kind == db_value::Kind::integer)
                           c.declared_width = static_cast<int32_t>(std::min<int64_t>(row[2].integer, 1000000));
                       columns->push_back(std::move(c));
                   }, failure);
    }

    bool run(const std::string& sql, const std::vector<db_value>& parameters,
             const std::function<void(const std::vector<db_value>&)>& row, db_failure* failure) override
    {
        if (conn_ == nullptr)
            return not_open(failure);
        const Parameters p = parameters_of(parameters);
        Result result{*pq_, pq_->exec_params(conn_, sql.c_str(), static_cast<int>(p.values.size()), p.types.data(),
                                   p.values.data(), nullptr, nullptr, 0)};
        // A statement that returns no row set fails here, while an empty row set passes. The whole
        // result is in hand by now, so a query that fails on the server never reaches row.
        if (pq_->result_status(result.r) != PGRES_TUPLES_OK) {
            *failure = {db_message::server_text, first_line(pq_->error_message(conn_))};
            return false;
        }
        const int rows = pq_->ntuples(result.r), columns = pq_->nfields(result.r);
        std::vector<db_value> values;
        for (int r = 0; r < rows; ++r) {
            // The vector is refilled for each row, so a callback must copy what it wants to keep.
            values.assign(static_cast<std::size_t>(columns), db_value{});
            for (int c = 0; c < columns; ++c)
                values[static_cast<std::size_t>(c)] = value_at(*pq_, result.r, r, c);
            row(values);
        }
        return true;
    }

    bool lookup(const std::string& sql, const db_value& key, db_value* value, db_failure* failure) override
    {
        if (conn_ == nullptr)
            return not_open(failure);
        const Parameters p = parameters_of({key});
        // A statement is prepared for one parameter type, so the type is part of the key: "20
        // SELECT ..." for an integer and "25 SELECT ..." for a text are two entries. A new entry
        // starts with an empty name, which means not prepared yet.
        std::string& name = statements_[std::to_string(p.types[0]) + ' ' + sql];
        if (name.empty()) {
            // The new entry is already counted, so the first name is zor_lookup_1.
            const std::string made = "zor_lookup_" + std::to_string(statements_.size());
            Result prepared{*pq_, pq_->prepare(conn_, made.c_str(), sql.c_str(), 1, p.types.data())};
            if (pq_->result_status(prepared.r) != PGRES_COMMAND_OK) {
                *failure = {db_message::server_text, first_line(pq_->error_message(conn_))};
                statements_.erase(std::to_string(p.types[0]) + ' ' + sql);
                return false;
            }
            name = made;
        }
        Result result{*pq_, pq_->exec_prepared(conn_, name.c_str(), 1, p.values.data(), nullptr, nullptr, 0)};
        if (pq_->result_status(result.r) != PGRES_TUPLES_OK) {
            *failure = {db_message::server_text, first_line(pq_->error_message(conn_))};
            return false;
        }
        *value = pq_->ntuples(result.r) > 0 && pq_->nfields(result.r) > 0 ? value_at(*pq_, result.r, 0, 0) : db_value{};
        return true;
    }

    std::string placeholder(int number) const override { return "$" + std::to_string(number); }
    std::string text_of(const std::string& q) const override { return q + "::text"; }
    // Collation "C" compares bytes whatever the database's locale, so "B" comes before "a".
    std::string text_key(const std::string& q) const override { return "(" + q + "::text COLLATE \"C\")"; }
    // The same cast as in text_of: a char(n) value loses its padding blanks in both, so length and
    // value agree.
    std::string byte_length(const std::string& q) const override { return "octet_length(" + q + "::text)"; }

private:
    // The server names a service of the user's own settings, or a host the
    // site allows: a model must not make the link connect (and libpq offer
    // a password of the user's password file) where it likes.
    static bool allowed(const std::string& server, db_failure* failure)
    {
        // A defined service passes without a look at the list of hosts.
        if (service_defined(server) || d23bs_db_host_allowed(server))
            return true;
        *failure = {db_message::host_refused, server};
        return false;
    }

    // The shared table of db_libpq, not owned; it is set whenever conn_ is.
    const Db_libpq* pq_ = nullptr;
    PGconn* conn_ = nullptr;
    // From parameter type and SQL to the statement's name, valid for the session in conn_ only.
    std::map<std::string, std::string> statements_;
};

}  // namespace

std::unique_ptr<D23bs_db_engine> d23bs_db_make_postgres_engine()
{
    return std::make_unique<Postgres_engine>();
}
