// The T32 library's side of the benchmark rows v2uru-t32-write and
// v2uru-t32-read: the file of N single elements that bench/t32write.c
// prints, built as elements and written through T32_File; and the reading
// of such a file into elements.
//   v2uru_t32_bench write OUT.t32 [N]    (prints seconds and MB/s)
//   v2uru_t32_bench read IN.t32          (prints MB/s of CPU time last)

#include "v2uru_t32/t32.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Same seed and same steps as in t32write.c, so both programs draw the same coordinates. Every
// call of rnd() moves it on.
unsigned long long state = 42;

// One step of a linear congruential generator, wrapping modulo 2^64 as unsigned arithmetic does.
// The shift by 11 leaves 53 bits, which a double holds exactly; divided by 2^53 they give a
// fraction from 0 to just under 1, which is stretched over lo to hi.
double rnd(double lo, double hi)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + (hi - lo) * static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
}

// CPU time of the whole process, so waiting for the disk doesn't count. Only the difference of two
// calls is of use.
double cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

int write_file(const char* path, long n)
{
    const double start = cpu_seconds();
    T32_File file;
    file.open_write(path);
    T32_Head head;
    head.set_creator("bench");
    head.set_date("Thu Jan  1 00:00:00 1970");
    head.set_user("bench");
    head.write(file);
    T32_View view;
    view.set_name("XYview");
    view.set_ident("XYview_1");
    view.set_matrix({1, 0, 0, 0, 1, 0, 0, 0, 1});
    view.set_area({0, 0, 1000, 1000});
    view.set_scale({1, 1});
    view.set_int1(1);
    view.set_number4(0);
    view.write(file);
    for (long i = 0; i < n; ++i) {
        char id[64];
        // Only the low 16 bits of i go into the last group, which keeps it at four digits: i =
        // 65535 gives ffff and i = 65536 gives 0000 again, so ids repeat in long files.
        std::snprintf(id, sizeof id, "{%8.8x,%8.8x,%8.8x,%4.4x}", 1u, 2u, 3u, static_cast<unsigned>(i & 0xffff));
        T32_Outcont contour;
        contour.set_name(("Outcontour_" + std::to_string(i + 1)).c_str());
        contour.set_text((std::string(id) + "   (No real contour, only a single element.)").c_str());
        contour.set_number4(0);
        contour.write(file);
        T32_Edge edge;
        edge.set_name(id);
        edge.set_geometry_kind(0);
        edge.set_number4(0);
        edge.write(file);
        T32_Segment segment;
        // Separate declarators are evaluated from left to right, which fixes the order of the
        // random draws. As arguments of one call their order would be open and the file could
        // differ from the C twin's.
        const double x0 = rnd(-500, 500), y0 = rnd(-500, 500), x1 = rnd(-500, 500), y1 = rnd(-500, 500);
        segment.set_start({x0, y0});
        segment.set_end({x1, y1});
        segment.set_number4(0);
        segment.write(file);
    }
    if (!file.close())
        return 1;
    std::printf("%ld elements %.3f s of CPU\n", n, cpu_seconds() - start);
    return 0;
}

int read_file(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return 1;
    // The size is taken before the clock starts, so this extra opening isn't timed.
    std::fseek(f, 0, SEEK_END);
    const long bytes = std::ftell(f);
    std::fclose(f);
    const double start = cpu_seconds();
    const T32_read_result read = t32_read_file(path);
    const double took = cpu_seconds() - start;
    // A file read in part would give a false rate, so it counts as a failure.
    if (!read.complete)
        return 1;
    std::printf("%zu records %ld bytes %.3f s\n%.1f\n", read.elements.size(), bytes, took,
                static_cast<double>(bytes) / took / 1e6);
    return 0;
}

}  // namespace

// Exits with 0 on success, 1 when the file can't be written or read whole, and 2 for a wrong
// command line. An N that is no number becomes 0 through atol, which leaves a file of just the
// head and the view.
int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0)
        return write_file(argv[2], argc > 3 ? std::atol(argv[3]) : 100000);
    if (argc >= 3 && std::strcmp(argv[1], "read") == 0)
        return read_file(argv[2]);
    std::fprintf(stderr, "usage: v2uru_t32_bench write OUT [N] | read IN\n");
    return 2;
}
