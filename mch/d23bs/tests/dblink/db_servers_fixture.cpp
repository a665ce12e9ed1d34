/*
 * Makes throwaway databases for both engines from an SQL script and lets the link find them. A
 * Pg_cluster is used in the order start, load, write_service and stop; its folder holds the data,
 * the log and the socket, so that one path serves the later steps. The SQLite side writes a single
 * file and points the site settings at its folder. Failures come back as a false or empty result
 * with the reason in the error text.
 */
#include "db_servers_fixture.h"

#include "engine_process.h"

#include "d23bs_dblink/db_site.h"

#include <sqlite3.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder that the server's user can reach and whose socket path fits
// (a socket's path has at most 107 characters): under TMPDIR when every
// folder above it may be passed by others, else under /tmp.
std::string cluster_parent(bool other_user)
{
    const char* tmp = std::getenv("TMPDIR");
    fs::path parent = tmp != nullptr && *tmp != '\0' ? fs::path(tmp) : fs::path("/tmp");
    // The 40 leaves room for what is added below the parent. A parent of 59 characters passes, and
    // with the 10 of "/pg.XXXXXX" and the 14 of "/.s.PGSQL.5432" the socket path has 83.
    bool usable = parent.string().size() + 40 < 100;
    // Climbs from the parent towards the root and stops at the first folder that others may not
    // pass. Without a change of user the walk is left out.
    for (fs::path p = parent; usable && other_user && p.has_relative_path(); p = p.parent_path()) {
        struct stat st {};
        usable = ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) != 0;
    }
    return usable ? parent.string() : "/tmp";
}

}  // namespace

std::string pg_server_programs()
{
    const std::vector<std::string> folders = {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin",
                                              "/usr/lib/postgresql/17/bin", "/usr/local/pgsql/bin"};
    // The first folder with all three programs wins, so version 15 is taken before 16 or 17. psql
    // is not asked for here, since load can take it from the PATH.
    for (const std::string& f : folders)
        if (::access((f + "/initdb").c_str(), X_OK) == 0 && ::access((f + "/pg_ctl").c_str(), X_OK) == 0 &&
            ::access((f + "/postgres").c_str(), X_OK) == 0)
            return f;
    return {};
}

bool Pg_cluster::start(std::string* error)
{
    programs_ = pg_server_programs();
    if (programs_.empty()) {
        *error = "the PostgreSQL server programs are not installed";
        return false;
    }
    // The server refuses to run as root: it runs as an unprivileged user.
    const bool root = ::geteuid() == 0;
    if (root) {
        const passwd* pw = ::getpwnam("postgres");
        if (pw == nullptr)
            pw = ::getpwnam("nobody");
        if (pw == nullptr) {
            *error = "no unprivileged user to run the server";
            return false;
        }
        uid_ = static_cast<int>(pw->pw_uid);
        gid_ = static_cast<int>(pw->pw_gid);
    }
    std::string pattern = cluster_parent(root) + "/pg.XXXXXX";
    // mkdtemp writes the real name over the X's in place and makes the folder for its owner alone,
    // which is why a root run has to give it to the server's user below.
    if (::mkdtemp(pattern.data()) == nullptr) {
        *error = "no folder for the cluster";
        return false;
    }
    // Recorded before the steps that can still fail, so that stop() removes the folder after a
    // failed start too.
    folder_ = pattern;
    if (root && ::chown(folder_.c_str(), static_cast<uid_t>(uid_), static_cast<gid_t>(gid_)) != 0) {
        *error = "cannot give the cluster's folder to its user";
        return false;
    }
    const int uid = uid_, gid = gid_;
    auto as_user = [uid, gid]() {
        if (uid >= 0) {
            // The order matters: once the user is changed, the process has no right left to change
            // its groups. When not started as root, uid stays -1 and nothing is changed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(gid)) != 0 ||
                ::setuid(static_cast<uid_t>(uid)) != 0)
                _exit(126);
        }
    };
    const std::vector<std::string> env = {"LC_ALL=C", "PGTZ=UTC"};
    const Engine_result made = run_program({programs_ + "/initdb", "-N", "-A", "trust", "-U", user, "-E", "UTF8",
                                            "--locale=C", "-D", folder_ + "/data"},
                                           env, 120, as_user);
    if (made.status != 0) {
        *error = "initdb failed: " + made.out + made.err;
        return false;
    }
    // With -w, pg_ctl returns only when the server accepts connections or the 60 seconds are over,
    // so load can connect right after. Syncing is off because the data need not outlive the test.
    const Engine_result started =
        run_program({programs_ + "/pg_ctl", "-D", folder_ + "/data", "-l", folder_ + "/log", "-w", "-t", "60", "-o",
                     "-k " + folder_ + " -c listen_addresses='' -c fsync=off", "start"},
                    env, 90, as_user);
    running_ = started.status == 0;
    if (!running_) {
        *error = "pg_ctl start failed: " + started.out + started.err + read_all(folder_ + "/log");
        return false;
    }
    return true;
}

bool Pg_cluster::load(const std::string& database, const std::string& sql_file, std::string* error)
{
    const std::string psql = programs_ + "/psql";
    const std::string client = ::access(psql.c_str(), X_OK) == 0 ? psql : "psql";
    // A database can only be made from a connection to another one, here "postgres". -X keeps a
    // user's psqlrc out, and ON_ERROR_STOP makes psql end with a failing status at the first SQL
    // error.
    const Engine_result created = run_program({client, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", folder_, "-U", user,
                                               "-d", "postgres", "-c", "CREATE DATABASE \"" + database + "\""});
    // A failed creation is passed on as the result, so the one check below reports either step.
    const Engine_result loaded = created.status != 0
                                     ? created
                                     : run_program({client, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", folder_, "-U",
                                                    user, "-d", database, "-f", sql_file});
    if (loaded.status != 0) {
        *error = "psql failed: " + loaded.out + loaded.err;
        return false;
    }
    return true;
}

void Pg_cluster::write_service(const std::string& service) const
{
    const char* home = std::getenv("HOME");
    // Appends, so services already in the file stay. The entry names no database; the one who
    // connects gives it.
    std::ofstream out(std::string(home != nullptr ? home : ".") + "/.pg_service.conf", std::ios::app);
    out << "[" << service << "]\nhost=" << folder_ << "\nuser=" << user << "\n";
}

void Pg_cluster::stop()
{
    // The server goes first, as pg_ctl finds it through the data folder removed below. It runs as
    // the cluster's user because it refuses to run as root. Clearing both members makes a second
    // call, such as the destructor's, do nothing.
    if (running_) {
        const int uid = uid_, gid = gid_;
        run_program({programs_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "stop"}, {}, 60,
                    [uid, gid]() {
                        if (uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(gid)) != 0 ||
                                         ::setuid(static_cast<uid_t>(uid)) != 0))
                            _exit(126);
                    });
        running_ = false;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
    }
}

std::string make_sqlite_database(const std::string& database, const std::string& sql_file, std::string* error)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/databases";
    std::error_code ec;
    fs::create_directories(folder + "/srv", ec);
    const std::string path = folder + "/srv/" + database + ".db";
    // A file left by an earlier case would make the script's CREATE statements fail on tables that
    // exist.
    fs::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = "cannot make " + path;
        sqlite3_close(db);
        return {};
    }
    char* message = nullptr;
    const std::string sql = read_all(sql_file);
    const bool made = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    // The text is copied into the error before SQLite's own buffer is freed.
    if (!made)
        *error = message != nullptr ? message : "sqlite3_exec failed";
    sqlite3_free(message);
    sqlite3_close(db);
    if (!made)
        return {};
    ::setenv("Tarsel_DBDir", folder.c_str(), 1);
    // The link takes up the new folder through this reread. A failed script returns earlier and
    // leaves the settings alone.
    d23bs_db_read_site_settings();
    return folder;
}
