// The registered servers: one entry per server key, in the order of first
// registration, each with the engine that serves it and its connected flag.
// A key is registered by a start, connected by a connect and forgotten by
// an end; the same key is shared by every table and dialog that builds it.

#include "s_db_engine.h"

#include "d23bs_dblink/db_site.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// One registered server. The key is stored as cut to 63 characters, the server name is kept
// because a later connect needs it again, and the engine belongs to this entry and goes with it.
struct Server {
    std::string key;
    int32_t kind = 0;
    std::string server;
    std::unique_ptr<D23bs_db_engine> engine;
    bool connected = false;
};

// Looked up by the key's text as it is given, without a copy.
struct Key_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The list owns the entries and the map only points at them. Each entry is allocated on its own,
// so its address stays the same when the vector grows or closes a gap. An entry must leave both
// together, or the map would keep a dangling pointer.
struct Servers {
    std::vector<std::unique_ptr<Server>> list;
    std::unordered_map<std::string, Server*, Key_hash, std::equal_to<>> by_key;
};

Servers& servers()
{
    // Allocated on first use and not deleted, so the registry remains usable whatever the order in
    // which other statics are destroyed at exit.
    static Servers* all = new Servers;
    return *all;
}

// The entry of a key: at most 63 characters of it count.
Server* find(const char* key)
{
    if (key == nullptr)
        return nullptr;
    Servers& s = servers();
    if (s.by_key.empty())
        return nullptr;
    // The length stops at 63 characters, as it does when a key is stored. Two longer keys that
    // agree in their first 63 characters therefore name the same entry.
    const auto found = s.by_key.find(std::string_view(key, strnlen(key, 63)));
    return found == s.by_key.end() ? nullptr : found->second;
}

// The entry of a registered and connected key for a request; 0 or -9 for
// the answer otherwise.
Server* for_request(const char* key, int* answer)
{
    // An unknown key answers -9, a registered but unconnected one 0. In both cases the caller gets
    // null and must return the answer without touching an engine.
    Server* s = find(key);
    *answer = s == nullptr ? -9 : 0;
    return s != nullptr && s->connected ? s : nullptr;
}

int answer_of(bool done, const db_failure& failure)
{
    if (!done)
        d23bs_db_report(failure);
    return done ? 1 : 0;
}

// A request on a registered and connected key: the engine's answer, with
// its failure reported.
template <class Request>
int on_connected(const char* key, Request&& request)
{
    int answer = 0;
    Server* s = for_request(key, &answer);
    if (s == nullptr)
        return answer;
    db_failure failure;
    // The failure is passed on by reference and read only inside answer_of, after the engine has
    // filled it in.
    return answer_of(request(*s->engine, &failure), failure);
}

}  // namespace

int d23bs_db_start_server(const char* key, const char* server, int32_t kind)
{
    if (key == nullptr || *key == '\0' || server == nullptr)
        return 0;
    // Starting a known key again succeeds and changes nothing: the first kind, server and engine
    // stay, even if other ones are given now.
    if (find(key) != nullptr)
        return 1;
    std::unique_ptr<D23bs_db_engine> engine;
    switch (d23bs_db_engine_of_kind(kind)) {
    case d23bs_db_engine_kind::sqlite: engine = d23bs_db_make_sqlite_engine(); break;
    case d23bs_db_engine_kind::postgresql: engine = d23bs_db_make_postgres_engine(); break;
    case d23bs_db_engine_kind::none: break;
    }
    if (engine == nullptr) {
        d23bs_db_report({db_message::no_engine, std::to_string(kind)});
        return 0;
    }
    db_failure failure;
    // The engine must accept the server name before anything is registered, so a failed start
    // leaves no entry behind.
    if (!engine->know_server(server, &failure)) {
        d23bs_db_report(failure);
        return 0;
    }
    auto entry = std::make_unique<Server>();
    entry->key.assign(key, strnlen(key, 63));
    entry->kind = kind;
    entry->server = server;
    entry->engine = std::move(engine);
    // The map is filled first, because the move into the list leaves `entry` empty.
    servers().by_key[entry->key] = entry.get();
    servers().list.push_back(std::move(entry));
    return 1;
}

int d23bs_db_connect(const char* key, const char* database, const char* user)
{
    Server* s = find(key);
    if (s == nullptr)
        return -9;
    // A connected key answers 1 at once, without comparing the database or user. To change either,
    // disconnect first.
    if (s->connected)
        return 1;
    db_failure failure;
    // A failed connect leaves the key registered with its flag false, so it can be tried again
    // without a new start.
    s->connected = s->engine->connect(s->server, database != nullptr ? database : "", user != nullptr ? user : "",
                                      &failure);
    return answer_of(s->connected, failure);
}

int d23bs_db_disconnect(const char* key)
{
    Server* s = find(key);
    if (s == nullptr)
        return -9;
    // Only the connection ends. The entry keeps its engine and server name for a later connect,
    // and a key that was not connected also answers 1.
    s->connected = false;
    s->engine->disconnect();
    return 1;
}

int d23bs_db_end_server(const char* key)
{
    Server* s = find(key);
    if (s == nullptr)
        return -9;
    Servers& all = servers();
    // The map entry goes first, while the key text still exists: erasing from the list destroys
    // the entry that `s` points to. The loop must then stop, since its iterator is no longer
    // valid.
    all.by_key.erase(s->key);
    for (auto it = all.list.begin(); it != all.list.end(); ++it)
        if (it->get() == s) {
            s->engine->disconnect();
            all.list.erase(it);
            break;
        }
    return 1;
}

void d23bs_db_end_all_servers()
{
    Servers& all = servers();
    // Engines are disconnected while their entries still exist; clearing the list then destroys
    // both.
    for (auto& s : all.list)
        s->engine->disconnect();
    all.list.clear();
    all.by_key.clear();
}

bool d23bs_db_is_connected(const char* key)
{
    const Server* s = find(key);
    // Tells the stored flag and does not ask the engine, so a connection lost in the meantime
    // still counts as connected here.
    return s != nullptr && s->connected;
}

int32_t d23bs_db_kind_of(const char* key)
{
    const Server* s = find(key);
    return s != nullptr ? s->kind : 0;
}

int d23bs_db_select_item(const char* key, const d23bs_db_item_request& request, d23bs_db_item* item)
{
    // A null target answers 0 before the key is looked at, so even an unknown key gives 0 and not
    // -9 then. The other selects check their pointers in the same way.
    return item == nullptr ? 0 : on_connected(key, [&](D23bs_db_engine& e, db_failure* f) { return e.item(request, item, f); });
}

int d23bs_db_select_all(const char* key, const char* table, d23bs_db_rows* rows)
{
    return table == nullptr || rows == nullptr
               ? 0
               : on_connected(key, [&](D23bs_db_engine& e, db_failure* f) { return e.all_rows(table, rows, f); });
}

int d23bs_db_select_column_data(const char* key, const char* table, const char* column, d23bs_db_column_data* data)
{
    return table == nullptr || column == nullptr || data == nullptr
               ? 0
               : on_connected(key, [&](D23bs_db_engine& e, db_failure* f) { return e.column_data(table, column, data, f); });
}

int d23bs_db_select_columns(const char* key, const char* table, std::vector<d23bs_db_column>* columns)
{
    return table == nullptr || columns == nullptr
               ? 0
               : on_connected(key, [&](D23bs_db_engine& e, db_failure* f) { return e.columns(table, columns, f); });
}

int d23bs_db_select_tables(const char* key, std::vector<std::string>* names)
{
    return names == nullptr ? 0 : on_connected(key, [&](D23bs_db_engine& e, db_failure* f) { return e.tables(names, f); });
}

int d23bs_db_select_databases(const char* key, std::vector<std::string>* names)
{
    return names == nullptr ? 0
                            : on_connected(key, [&](D23bs_db_engine& e, db_failure* f) { return e.databases(names, f); });
}
