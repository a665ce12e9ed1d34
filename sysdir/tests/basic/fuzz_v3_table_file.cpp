// The table-file reader on any bytes: the header, every lookup mode on
// every column and the layout comparison. Nothing may crash, hang or leak.

#include "v3_basic/v3_table.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Each input is used in two forms: as text in memory, from which the columns are read, and as a
// file, which the lookups and the layout comparison open by name. The columns found drive the
// loops, so 2 columns give 2 * 5 * 2 * 3 = 60 lookups and none leave just the comparison. The path
// is built on first use and kept for the process, and each run overwrites the file and removes it.
std::string file()
{
    static const std::string name = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp ? tmp : "/tmp") + "/fuzz_v3_table_" + std::to_string(getpid()) + ".tab";
    }();
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name = file();
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    Mes_print_capture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int32_t length = 0;
    const auto columns = tab_read_columns(text, &length);
    for (const V3_table_column& key : columns)
        for (int mode = 0; mode < 5; ++mode)
            for (const V3_table_column& wanted : columns)
                for (int16_t kind : {0, 2, 3}) {
                    v3_row_index record;
                    // Names too long for the record are cut and still terminated.
                    std::snprintf(record.file_name, sizeof record.file_name, "%s", name.c_str());
                    std::snprintf(record.key_name, sizeof record.key_name, "%s", key.name.c_str());
                    record.mode = mode;
                    record.kind = key.kind;
                    record.value.number = 1;
                    v3_row_index result;
                    result.kind = kind;
                    // Two columns are asked for in one call, their names separated by a newline.
                    tab_lookup(record, (wanted.name + "\n" + key.name).c_str(), result, nullptr);
                }
    tab_same_layout(name.c_str(), name.c_str());
    std::remove(name.c_str());
    return 0;
}
