// Registers the shipped user-definition files in the location service's
// table of system files: the table's rows in order, then the module's
// further files (module/s_locator_rows.cpp holds both).

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_locator_rows.h"

#include "file_io/loc_type_locator.h"

#include <cstdint>

void v2uru_register_locator_table()
{
    for (const auto& table : {v2uru_locator_rows(), v2uru_further_locator_rows()})
        for (const V2uru_locator_row& f : table)
            loc_register_system_file(f.path, int32_t(f.words[0]), int32_t(f.words[1]), int32_t(f.words[2]),
                                     f.number);
}
