// The T32 reader on any bytes: the file is read record by record, what was
// read is written again and read back. Nothing may crash, hang or leak; a
// file read whole gives a file that reads back whole with as many records
// as were written into it, and to records that are written as it was (but
// for texts that were none: "-" reads back as an empty text).

#include "v2uru_t32/t32.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string scratch(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + name + std::to_string(getpid());
}

// Writes the records in the current format; the file's lines, a line "-"
// (none) as an empty one.
std::string written(const std::string& path, const T32_read_result& read)
{
    {
        T32_File file;
        file.open_write(path.c_str());
        for (const auto& [number, element] : read.elements)
            element->write(file);
        file.close();
    }
    std::ifstream in(path, std::ios::binary);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        lines += (line == "-" ? "" : line) + "\n";
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string in = scratch("fuzz_t32_in_");
    static const std::string out = scratch("fuzz_t32_out_");
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    Mes_print_capture errors(Mes_stream::error);
    t32_format_version = 0;
    const T32_read_result read = t32_read_file(in.c_str());
    const std::string copy = written(out, read);
    // The copy is of the current format, records before a head too.
    t32_format_version = t32_current_version;
    const T32_read_result again = t32_read_file(out.c_str());
    const std::string copy_again = read.complete && again.complete ? written(out, again) : copy;
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (read.complete && (!again.complete || again.elements.size() != read.elements.size())) {
        std::fprintf(stderr, "fuzz_v2uru_t32: %zu records written, %zu read back%s\n", read.elements.size(),
                     again.elements.size(), again.complete ? "" : " (not whole)");
        std::abort();
    }
    if (copy_again != copy) {
        std::fprintf(stderr, "fuzz_v2uru_t32: the copy reads back to other records:\n%s\n---\n%s\n", copy.c_str(),
                     copy_again.c_str());
        std::abort();
    }
    return 0;
}
