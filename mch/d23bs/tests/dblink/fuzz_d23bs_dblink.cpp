// The fuzz target of the database link: any bytes as a database file,
// connected and asked every request of every table.

#include "db_hostile.h"

#include "d23bs_dblink/db_site.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    db_hostile_run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
