/*
 * Puts a given byte image in the place of an SQLite database and drives the link through its
 * catalogue, row, column and lookup requests, folding the answers into one bool. The site settings
 * are shared with the rest of the process, so the run saves them, ends the servers and only then
 * puts the saved copy back.
 */
#include "db_hostile.h"

#include "d23bs_dblink/d23bs_dblink.h"

#include "runtime/mes.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

bool write_sqlite_file(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite usually hands out a handle even when the open fails, so both outcomes are closed
    // here; closing null does nothing.
    sqlite3_close(db);
    return made;
}

bool db_hostile_run(const std::string& image)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/hostile";
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/srv", ignored);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the link opens the file.
    std::ofstream(folder + "/srv/h.db", std::ios::binary | std::ios::trunc) << image;

    d23bs_db_site& site = d23bs_db_site_settings();
    const d23bs_db_site saved = site;
    site.sqlite_folder = folder;
    site.kind3 = d23bs_db_engine_kind::sqlite;
    const message_visualiser quiet = disable_messages();
    const char* key = "srvhi";
    bool whole = d23bs_db_start_server(key, "srv", d23bs_db_kind_ingres) == 1 &&
                 d23bs_db_connect(key, "h", "") == 1;
    std::vector<std::string> tables;
    whole = whole && d23bs_db_select_tables(key, &tables) == 1;
    for (const std::string& t : tables) {
        std::vector<d23bs_db_column> columns;
        d23bs_db_rows rows;
        // The request stands before "&& whole": after a failure the later requests still run,
        // while the result stays false.
        whole = d23bs_db_select_columns(key, t.c_str(), &columns) == 1 && whole;
        whole = d23bs_db_select_all(key, t.c_str(), &rows) == 1 && whole;
        // The lookups below take columns[0] and columns.back(), which need at least one column.
        if (columns.empty())
            continue;
        d23bs_db_column_data data;
        whole = d23bs_db_select_column_data(key, t.c_str(), columns[0].name, &data) == 1 && whole;
        d23bs_db_item_request request;
        std::snprintf(request.table, sizeof request.table, "%s", t.c_str());
        std::snprintf(request.result_column, sizeof request.result_column, "%s", columns.back().name);
        std::snprintf(request.key_column, sizeof request.key_column, "%s", columns[0].name);
        request.comparison = d23bs_db_greateq;
        request.key_type = d23bs_db_text;
        std::snprintf(request.key_text, sizeof request.key_text, "M");
        d23bs_db_item item;
        whole = d23bs_db_select_item(key, request, &item) == 1 && whole;
    }
    d23bs_db_end_all_servers();
    enable_messages(quiet);
    site = saved;
    return whole;
}
