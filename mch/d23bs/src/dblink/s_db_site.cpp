/*
 * Keeps the site's database settings: which engine serves each kind, the statement time limit, the
 * allowed hosts and the folder of the SQLite files. They are read from environment variables on
 * the first request and held in one shared object, which callers receive by reference. A direct
 * call of the reading function starts again from the defaults. Host checks and the choice of an
 * engine go through the same shared settings.
 */
#include "d23bs_dblink/db_site.h"

#include "d23bs_dblink/db_link.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
bool read_once = false;

d23bs_db_site& site()
{
    static d23bs_db_site* settings = new d23bs_db_site;
    return *settings;
}

std::string home_path(const char* rest)
{
    // Without a HOME the path starts at the current folder, ".".
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && *home != '\0' ? home : ".") + rest;
}
}  // namespace

const char* d23bs_db_engine_name(d23bs_db_engine_kind engine)
{
    switch (engine) {
    case d23bs_db_engine_kind::sqlite: return "sqlite";
    case d23bs_db_engine_kind::postgresql: return "postgresql";
    case d23bs_db_engine_kind::none: break;
    }
    return "";
}

d23bs_db_engine_kind d23bs_db_engine_named(const char* name)
{
    if (name != nullptr && std::strcmp(name, "sqlite") == 0)
        return d23bs_db_engine_kind::sqlite;
    if (name != nullptr && std::strcmp(name, "postgresql") == 0)
        return d23bs_db_engine_kind::postgresql;
    return d23bs_db_engine_kind::none;
}

void d23bs_db_read_site_settings()
{
    read_once = true;
    d23bs_db_site& s = site();
    // Back to the defaults first, so that a variable removed since the last reading leaves no old
    // value behind.
    s = d23bs_db_site{};
    // An unknown name gives `none`, which replaces the default and leaves this kind without an
    // engine.
    if (const char* e = std::getenv("Tarsel_DBEngine3"); e != nullptr && *e != '\0')
        s.kind3 = d23bs_db_engine_named(e);
    if (const char* e = std::getenv("Tarsel_DBEngine4"); e != nullptr && *e != '\0')
        s.kind4 = d23bs_db_engine_named(e);
    // Text without a number counts as 0 and becomes 1; 9999 becomes 3600.
    if (const char* e = std::getenv("Tarsel_DBSeconds"); e != nullptr && *e != '\0')
        s.statement_seconds = std::clamp(std::atoi(e), 1, 3600);
    // Unset keeps the default hosts, but set and empty clears them, so that no host is allowed. In
    // "a, b" the comma stores "a", the blank finds nothing collected, and the closing zero stores
    // "b".
    if (const char* hosts = std::getenv("Tarsel_DBHosts"); hosts != nullptr) {
        s.allowed_hosts.clear();
        std::string host;
        for (const char* c = hosts;; ++c) {
            if (*c == 0 || *c == ',' || *c == ' ' || *c == '\t') {
                if (!host.empty())
                    s.allowed_hosts.push_back(host);
                host.clear();
                if (*c == 0)
                    break;
            } else {
                host += *c;
            }
        }
    }
    const char* folder = std::getenv("Tarsel_DBDir");
    // Only "~" alone or before a slash means the home folder: with HOME=/home/u, "~/db" gives
    // "/home/u/db", while "~x/db" stays as it is.
    if (folder != nullptr && *folder != '\0')
        s.sqlite_folder = folder[0] == '~' && (folder[1] == '/' || folder[1] == '\0') ? home_path(folder + 1) : folder;
    else
        s.sqlite_folder = home_path("/user_data/databases");
}

d23bs_db_site& d23bs_db_site_settings()
{
    if (!read_once)
        d23bs_db_read_site_settings();
    return site();
}

bool d23bs_db_host_allowed(const std::string& host)
{
    const std::vector<std::string>& allowed = d23bs_db_site_settings().allowed_hosts;
    // The whole name must match exactly, upper and lower case included.
    return !host.empty() && std::find(allowed.begin(), allowed.end(), host) != allowed.end();
}

d23bs_db_engine_kind d23bs_db_engine_of_kind(int32_t kind)
{
    const d23bs_db_site& s = d23bs_db_site_settings();
    if (kind == d23bs_db_kind_ingres)
        return s.kind3;
    if (kind == d23bs_db_kind_oracle)
        return s.kind4;
    return d23bs_db_engine_kind::none;
}
