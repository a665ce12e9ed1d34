// The T32 reader on any bytes: the file is read record by record, what was
// read is written again and read back. Nothing may crash, hang or leak; a
// file read whole gives a file that reads back whole with as many records
// as were written into it.

#include "v2uru_t32/t32.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string scratch(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/" + name + std::to_string(getpid());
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
    T32_read_result read = t32_read_file(in.c_str());
    {
        T32_File file;
        file.open_write(out.c_str());
        for (auto& [number, element] : read.elements)
            element->write(file);
        file.close();
    }
    const T32_read_result again = t32_read_file(out.c_str());
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (read.complete && (!again.complete || again.elements.size() != read.elements.size())) {
        std::fprintf(stderr, "fuzz_v2uru_t32: %zu records written, %zu read back%s\n", read.elements.size(),
                     again.elements.size(), again.complete ? "" : " (not whole)");
        std::abort();
    }
    return 0;
}
