#pragma once

// The site's choice of the engines that serve the database storage kinds,
// and where the embedded engine keeps its databases.
//
// By default kind 3 is served by SQLite and kind 4 by PostgreSQL. The
// environment of the program may choose otherwise: "Tarsel_DBEngine3" and
// "Tarsel_DBEngine4" hold "sqlite" or "postgresql". SQLite keeps a folder
// per server name under the folder "Tarsel_DBDir" (default
// "~/user_data/databases") and a file "<database>.db" per database in it;
// server and database names are then plain names (letters, digits, "_",
// "-" and "." not first). PostgreSQL takes a server name that the user's or
// the system's libpq service file defines as that service, any other as the
// host name. Every statement ends after the site's time limit.
//
// A model names its database server, and a model may come from anyone: a
// host name (one that no service file defines) is reached only when the
// site allows that host. "Tarsel_DBHosts" lists the hosts, addresses and
// socket folders allowed, separated by blanks or commas; by default only
// the local server's socket folder is ("/var/run/postgresql" or
// "/run/postgresql"). A server name is allowed when it is one of them
// exactly. A service of the user's or the system's service file is the
// user's own setting and is always allowed.

#include <cstdint>
#include <string>
#include <vector>

enum class d23bs_db_engine_kind : int32_t { none = 0, sqlite = 1, postgresql = 2 };

struct d23bs_db_site {
    d23bs_db_engine_kind kind3 = d23bs_db_engine_kind::sqlite;
    d23bs_db_engine_kind kind4 = d23bs_db_engine_kind::postgresql;
    std::string sqlite_folder;
    // How long one statement may run ("Tarsel_DBSeconds", default 30).
    int32_t statement_seconds = 30;
    // The hosts a server name may name ("Tarsel_DBHosts").
    std::vector<std::string> allowed_hosts = {"/var/run/postgresql", "/run/postgresql"};
};

// The settings in force: read from the environment on first use.
d23bs_db_site& d23bs_db_site_settings();
// Reads them from the environment again.
void d23bs_db_read_site_settings();
// Whether the site allows the host (exactly one of the allowed hosts).
bool d23bs_db_host_allowed(const std::string& host);
// The engine of a storage kind; none for another kind.
d23bs_db_engine_kind d23bs_db_engine_of_kind(int32_t kind);
// The engine's name ("sqlite", "postgresql"), and back (none for another).
const char* d23bs_db_engine_name(d23bs_db_engine_kind engine);
d23bs_db_engine_kind d23bs_db_engine_named(const char* name);
