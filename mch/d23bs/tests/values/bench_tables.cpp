// Not a test: the speed of parametric tables beside SQLite. A table of
// 10^5 lines and 8 columns is read from its table file and written again,
// beside the sqlite3 shell's ".import" of the same rows as CSV into a
// memory database and its CSV export (one run of the shell); and the row
// lookup (greateq on a real column, 200 keys) beside the same comparison
// as an unindexed SELECT through libsqlite3's prepared statements. Prints
// one table line a row: work, project, anchor, ratio, goal, met
// (tab-separated), medians of the rounds.

#include "d23bs_core/d23bs_register.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_table_rec.h"

#include "basic_core/basic_register.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Takes a copy, so the caller's figures keep their order. There must be at least one figure; for
// an even count the upper of the middle two is returned, so 1, 2, 3, 4 gives 3.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both fill and write_csv choose how to access a cell from this list, so the columns made and the
// columns exported agree.
constexpr coltyp types[8] = {tint, tflt, tstr, tint, tflt, tstr, tint, tflt};

// The table: line l holds l, l / 7, "part<l>", ... in its 8 columns.
void fill(D23bs_table_rec* t, int32_t lines)
{
    for (int32_t c = 0; c < 8; ++c) {
        t->insert_column(c, types[c], types[c] == tstr ? 14 : 20);
        t->rename_column(c, ("c" + std::to_string(c)).c_str());
    }
    t->allocate_lines(lines);
    for (int32_t l = 0; l < lines; ++l)
        for (int32_t c = 0; c < 8; ++c)
            switch (types[c]) {
            case tint: t->set_int_cell(l, c, l * (c + 1)); break;
            case tflt: t->set_flt_cell(l, c, l / 7.0 + c); break;
            default: t->set_str_cell(l, c, ("part" + std::to_string(l * 3 + c)).c_str()); break;
            }
}

// The same rows as CSV.
void write_csv(const D23bs_table_rec& t, const std::string& path)
{
    std::ofstream out(path);
    for (int32_t l = 0; l < t.get_lines(); ++l) {
        for (int32_t c = 0; c < 8; ++c) {
            std::string text;
            // Real cells are fetched as numbers and printed with 16 significant digits; the other
            // kinds use the table's own text.
            if (types[c] == tflt) {
                double d = 0.0;
                t.get_flt_cell(l, c, &d);
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%.16g", d);
                text = buffer;
            } else {
                t.get_cell_text(l, c, &text);
            }
            // The texts are written without quotes, which works because the generated values
            // contain no comma, quote or line break.
            out << (c > 0 ? "," : "") << text;
        }
        out << "\n";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // An argument that is no number gives 0 and is raised to 1, so median never receives an empty
    // list.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool quick = argc > 2 && argv[2][0] == 'q';
    const int32_t lines = 100000;
    const std::string folder = (std::filesystem::temp_directory_path() / "d23bs_tables_bench").string();
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/big.tab", csv = folder + "/big.csv", out = folder + "/out.csv";

    D23bs_table_rec made;
    made.set_storage_type(D23bs_table_rec::intern_storage);
    fill(&made, lines);
    if (made.write_table_file(nullptr, file.c_str()) != 0) {
        std::fprintf(stderr, "the table file cannot be written\n");
        return 2;
    }
    write_csv(made, csv);
    // The shell's messages are discarded, so its exit status is the only sign of a failure.
    const std::string shell = "sqlite3 :memory: -cmd '.mode csv' -cmd '.import " + csv + " t' -cmd '.output " + out +
                              "' 'select * from t' >/dev/null 2>&1";

    std::vector<double> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        // A new record in each round makes every reading start from an empty table, and its
        // construction is part of the time.
        D23bs_table_rec read;
        read.set_tabname(file.c_str());
        // The conditions run from left to right: the table is written again only when it was read
        // and has all its lines.
        if (read.read_table_file(nullptr) != 0 || read.get_lines() != lines ||
            read.write_table_file(nullptr, (folder + "/again.tab").c_str()) != 0) {
            std::fprintf(stderr, "the table file does not read back\n");
            return 2;
        }
        ours.push_back(ms_since(start));
        start = Clock::now();
        if (std::system(shell.c_str()) != 0) {
            std::fprintf(stderr, "sqlite3 failed: %s\n", shell.c_str());
            return 3;
        }
        theirs.push_back(ms_since(start));
    }
    bool all = true;
    double project = median(ours), anchor = median(theirs), ratio = project / anchor;
    // Keeps a missed goal to the end, where it decides the exit status even if the later
    // comparison meets its own.
    all = all && ratio <= 1.0;
    std::printf("table file of 10^5 lines and 8 columns read and written (sqlite3 .import of the CSV into :memory: "
                "and its CSV export)\t%.1f ms\t%.1f ms\t%.2fx\t<= 1x\t%s\n",
                project, anchor, ratio, ratio <= 1.0 ? "yes" : "no");

    // Row lookups: the smallest value at or above each key, in the table of
    // a table object.
    basic_module_register();
    // "basic" is registered first because this module's schema changes lists of that one; the
    // applications are initialised once both are known.
    d23bs_module_register();
    dbm_init_applications();
    dbm_first_or_new_model();
    Zor_object* object = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
    D23bs_table_rec& table = *dynamic_cast<D23bs_tab*>(object)->record();
    table.set_tabname(file.c_str());
    table.read_table_file(nullptr);
    d23bs_close_object(object, false);
    D23bs_tab_instance_rec selection;
    selection.table_object = object;
    selection.set_colname("c1");
    selection.comparison = D23bs_tab_instance_rec::greateq;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "create table t (c0 integer, c1 real)", nullptr, nullptr, nullptr);
    // One transaction around all inserts spares SQLite a commit for each of the 100000 rows.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into t values (?1, ?2)", -1, &insert, nullptr);
    for (int32_t l = 0; l < lines; ++l) {
        int32_t n = 0;
        double d = 0.0;
        // Column c0 holds l * 1, the line number itself, so the SELECT's result can be compared
        // directly with the line find_row gives.
        table.get_int_cell(l, 0, &n);
        table.get_flt_cell(l, 1, &d);
        sqlite3_bind_int(insert, 1, n);
        sqlite3_bind_double(insert, 2, d);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "select c0 from t where c1 >= ?1 order by c1 limit 1", -1, &select, nullptr);
    const int keys = quick ? 50 : 200;
    std::vector<double> our_lookups, their_lookups;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        int64_t sum = 0;
        for (int k = 0; k < keys; ++k) {
            selection.set_key_real(1.0 + (k * 7919 % lines) / 7.0 + 0.01);
            int32_t line = -1;
            selection.find_row(&line);
            sum += line >= 0 ? line : 0;
        }
        // Milliseconds for all keys become microseconds for one: 2 ms over 200 keys is 10 us.
        our_lookups.push_back(ms_since(start) * 1000.0 / keys);
        start = Clock::now();
        int64_t their_sum = 0;
        for (int k = 0; k < keys; ++k) {
            sqlite3_bind_double(select, 1, 1.0 + (k * 7919 % lines) / 7.0 + 0.01);
            if (sqlite3_step(select) == SQLITE_ROW)
                their_sum += sqlite3_column_int(select, 0);
            // A statement that has returned a row must be reset before a new key can be bound to
            // it.
            sqlite3_reset(select);
        }
        their_lookups.push_back(ms_since(start) * 1000.0 / keys);
        // Equal sums show that both sides found the same lines, and using the results keeps the
        // lookups from being optimised away.
        if (sum != their_sum) {
            std::fprintf(stderr, "the lookups differ: %lld lines, %lld in SQLite\n", static_cast<long long>(sum),
                         static_cast<long long>(their_sum));
            return 2;
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    project = median(our_lookups);
    anchor = median(their_lookups);
    ratio = project / anchor;
    all = all && ratio <= 1.5;
    std::printf("find_row greateq over 10^5 lines (unindexed SELECT ... WHERE c1 >= ? ORDER BY c1 LIMIT 1, "
                "prepared)\t%.1f us\t%.1f us\t%.2fx\t<= 1.5x\t%s\n",
                project, anchor, ratio, ratio <= 1.5 ? "yes" : "no");
    std::filesystem::remove_all(folder);
    // Status 1 means that a goal was missed; 2 and 3 are returned earlier, when a step failed or
    // the results differed.
    return all ? 0 : 1;
}
