// Writing and reading a model file of N elements of the basic application
// (layers, groups and tables with their parameters), for the
// benchmark rows: prints "write X M/s" and "read Y M/s", objects a second
// of the write (synced, as a save is) and of the read.
//
// With the installation beside a program (portex_exe) instead:
//   bench_v3_model --write PROGRAM MODEL N   writes "MODEL.top"
//   bench_v3_model --read PROGRAM MODEL      reads it, nothing else

#include "v3_fixture.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

v3_element* table(v3_element* on, long i)
{
    char file[32];
    char name[32];
    std::snprintf(file, sizeof file, "table%ld.tab", i);
    std::snprintf(name, sizeof name, "t%ld", i);
    return v3_fixture_basic_table(on, file, name, static_cast<int16_t>(10 + i % 60));
}

// A layer for every 1,000 elements; in each, a table for every ten
// elements and groups of the two elements made before them.
long make_model(v3_element* top, long n)
{
    long made = 0;
    v3_element* layer = top;
    std::vector<v3_element*> recent;
    while (made < n) {
        if (made % 1000 == 0) {
            v3_element* l = nullptr;
            v3_new_element(&l, v3_special().layer, v3_special().layer_definition, false, "layer");
            v3_element_attach(top, l, true, 0, false);
            layer = l;
            recent.clear();
            ++made;
            continue;
        }
        if (recent.size() < 2 || made % 10 == 0) {
            recent.push_back(table(layer, made));
        } else {
            v3_element* g = nullptr;
            v3_new_element(&g, v3_special().group, v3_special().group_definition, false, nullptr);
            v3_set_par_element_and_depend(g, 52, recent[recent.size() - 1]);
            v3_set_par_element_and_depend(g, 52, recent[recent.size() - 2]);
            v3_element_attach(layer, g, true, 0, false);
            recent.push_back(g);
        }
        ++made;
    }
    return made;
}

// The other modes: the installation of the program named.
int on_installation(int argc, char** argv)
{
    const bool write = std::string(argv[1]) == "--write";
    if (argc != (write ? 5 : 4)) {
        std::fprintf(stderr, "usage: bench_v3_model --write PROGRAM MODEL N | --read PROGRAM MODEL\n");
        return 2;
    }
    const char* args[] = {argv[2]};
    v3_store_arguments(1, args);
    v3_flags().batch = true;
    if (!v3_start_basic_system())
        return 1;
    std::string name = argv[3];
    if (v3_open_model(name) != 0 && !write)
        return 1;
    if (!write)
        return v3_top_layer ? 0 : 1;
    make_model(v3_top_layer, std::atol(argv[4]));
    return fil_write_all(v3_top_layer, argv[3]) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::string(argv[1]) == "--write" || std::string(argv[1]) == "--read"))
        return on_installation(argc, argv);
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    const char* tmp = std::getenv("TMPDIR");
    const std::string directory = std::string(tmp ? tmp : "/tmp") + "/bench_v3_model_" + std::to_string(getpid());
    Mes_print_capture quiet;
    if (!v3_write_installation(directory, argc > 2 ? argv[2] : "sysdir/data/languages/basic_2.1")) {
        std::fprintf(stderr, "usage: bench_v3_model N LANGUAGE_SOURCES\n");
        return 1;
    }
    const std::string program = directory + "/portex_exe";
    const char* args[] = {program.c_str()};
    v3_store_arguments(1, args);
    v3_flags().batch = true;
    if (!v3_start_basic_system())
        return 1;
    std::string name = directory + "/bench";
    v3_open_model(name);
    v3_element* top = v3_top_layer;
    const long made = make_model(top, n);
    auto start = std::chrono::steady_clock::now();
    if (!fil_write_all(top, name.c_str()))
        return 1;
    const double write = seconds_since(start);
    start = std::chrono::steady_clock::now();
    std::string again = name;
    if (v3_open_model(again) != 0)
        return 1;
    const double read = seconds_since(start);
    quiet.take();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    std::printf("objects %ld\nwrite %.3f M/s\nread %.3f M/s\n", made, static_cast<double>(made) / write / 1e6,
                static_cast<double>(made) / read / 1e6);
    return 0;
}
