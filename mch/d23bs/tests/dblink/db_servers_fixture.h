#pragma once

// The databases of the link's tests, made from one SQL fixture file:
// - an SQLite database file written in the case's folder (the link then
//   opens it read-only), under the folder that "Tarsel_DBDir" names;
// - a private PostgreSQL cluster in a folder of its own (initdb -A trust,
//   started with its socket in that folder and no TCP, stopped with
//   "pg_ctl stop -m fast"), run by an unprivileged user when the tests run
//   as root, and a libpq service file in the case's HOME that names it.
// Both are reached under the server name "srv" and the database name the
// caller gives.

#include <string>

// The folder of the PostgreSQL server programs; empty when they are not
// installed (the tests of that engine then skip, saying so).
std::string pg_server_programs();

class Pg_cluster {
public:
    Pg_cluster() = default;
    Pg_cluster(const Pg_cluster&) = delete;
    Pg_cluster& operator=(const Pg_cluster&) = delete;
    ~Pg_cluster() { stop(); }

    // Makes and starts the cluster; false with the reason.
    bool start(std::string* error);
    // Makes the database from the SQL file; false with psql's output.
    bool load(const std::string& database, const std::string& sql_file, std::string* error);
    // Writes the service "srv" (the socket folder, the cluster's user) into
    // HOME/.pg_service.conf.
    void write_service(const std::string& service = "srv") const;
    void stop();

    const std::string& socket_folder() const { return folder_; }
    static constexpr const char* user = "zor";

private:
    std::string folder_;
    std::string programs_;
    bool running_ = false;
    int uid_ = -1, gid_ = -1;
};

// Writes the SQLite database FOLDER/srv/<database>.db from the SQL file,
// points the link's site at FOLDER and answers it; empty when it fails.
std::string make_sqlite_database(const std::string& database, const std::string& sql_file, std::string* error);
