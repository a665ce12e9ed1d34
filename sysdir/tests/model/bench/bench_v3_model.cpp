// Writing and reading a model file of N elements (layers, groups, points
// with their parameters, lines between them), for the benchmark rows:
// prints "write X M/s" and "read Y M/s", objects a second of the write
// (synced, as a save is) and of the read.

#include "v3_fixture.h"

#include "v3_model/v3_model_file.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "runtime/mes_print.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    V3_scratch scratch;
    Mes_print_capture quiet;
    if (!v3_fixture_start(scratch.path())) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    v3_element* top = v3_fixture_top("bench");
    // A layer for every 1,000 elements; in each, points with lines between
    // neighbours and a group for every ten points.
    long made = 0;
    v3_element* layer = top;
    std::vector<v3_element*> points;
    while (made < n) {
        if (made % 1000 == 0) {
            layer = v3_fixture_layer(top, "layer");
            ++made;
        }
        v3_element* p = v3_fixture_point(layer, static_cast<double>(made), 0.5 * static_cast<double>(made));
        ++made;
        if (!points.empty() && made < n) {
            v3_fixture_line(layer, points.back(), p);
            ++made;
        }
        points.push_back(p);
        if (points.size() % 10 == 0 && made < n) {
            v3_fixture_group(layer, {points[points.size() - 10], points[points.size() - 5], p});
            ++made;
        }
    }
    const std::string file = (scratch.path() / "bench").string();
    auto start = std::chrono::steady_clock::now();
    if (!fil_write_all(top, file.c_str()))
        return 1;
    const double write = seconds_since(start);
    v3_element* again = v3_fixture_top("bench");
    start = std::chrono::steady_clock::now();
    if (fil_read_all(again, file.c_str(), 0) != 0)
        return 1;
    const double read = seconds_since(start);
    quiet.take();
    std::printf("objects %ld\nwrite %.3f M/s\nread %.3f M/s\n", made, static_cast<double>(made) / write / 1e6,
                static_cast<double>(made) / read / 1e6);
    return 0;
}
