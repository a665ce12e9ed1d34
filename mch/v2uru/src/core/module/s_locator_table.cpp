// The user-definition files the module ships, with the ids their
// definitions carry: the three words of the run that made them and each
// definition's number in it (see the module's definitions script).

#include "v2uru_core/s_application.h"

#include "file_io/loc_type_locator.h"

#include <cstdint>

namespace {

struct Shipped_file {
    const char* path;
    uint32_t words[3];
    int32_t number;
};

constexpr uint32_t part_run[3] = {1070473454u, 797176186u, 453710954u};
constexpr uint32_t foreign_run[3] = {1070495127u, 797268003u, 1148207539u};
constexpr uint32_t bom_run[3] = {1070531877u, 797341213u, 1191734023u};

constexpr Shipped_file shipped_files[] = {
    {"#/v2uru/udx/part.udo", {part_run[0], part_run[1], part_run[2]}, 141},
    {"#/v2uru/udx/iges_in.uda", {foreign_run[0], foreign_run[1], foreign_run[2]}, 20},
    {"#/v2uru/udx/iges_out.uda", {foreign_run[0], foreign_run[1], foreign_run[2]}, 23},
    {"#/v2uru/udx/dxf_in.uda", {foreign_run[0], foreign_run[1], foreign_run[2]}, 26},
    {"#/v2uru/udx/dxf_out.uda", {foreign_run[0], foreign_run[1], foreign_run[2]}, 29},
    {"#/v2uru/udx/dwg_in.uda", {foreign_run[0], foreign_run[1], foreign_run[2]}, 32},
    {"#/v2uru/udx/dwg_out.uda", {foreign_run[0], foreign_run[1], foreign_run[2]}, 35},
    {"#/v2uru/udx/bom_partline.udo", {bom_run[0], bom_run[1], bom_run[2]}, 51},
    {"#/v2uru/udx/bomline.uda", {bom_run[0], bom_run[1], bom_run[2]}, 11},
    {"#/v2uru/udx/bom_partheader.udo", {bom_run[0], bom_run[1], bom_run[2]}, 21},
    {"#/v2uru/udx/bomheader.uda", {bom_run[0], bom_run[1], bom_run[2]}, 31},
};

}  // namespace

void v2uru_register_locator_table()
{
    for (const Shipped_file& f : shipped_files)
        loc_register_system_file(f.path, int32_t(f.words[0]), int32_t(f.words[1]), int32_t(f.words[2]), f.number);
}
