#include "v3_base/v3_messages.h"

#include "runtime/mes_print.h"

#include <cerrno>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_messages", __DATE__, __TIME__);
} // namespace

void v3_line(const char* text) { mes_printf("%s\n", text ? text : ""); }

void v3_system_error(const char* text)
{
    const int error = errno;
    mes_error_printf("%s: %s\n", text ? text : "", std::strerror(error));
}
