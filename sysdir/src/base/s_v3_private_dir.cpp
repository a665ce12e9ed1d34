#include "v3_base/v3_private_dir.h"

#include "runtime/fut.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_private_dir", __DATE__, __TIME__);
} // namespace

std::string v3_private_directory()
{
    Zor_dynstring base;
    fut_get_temp_dir(&base);
    char name[64];
    std::snprintf(name, sizeof name, "/zor-v3-%u", static_cast<unsigned>(geteuid()));
    const std::string directory = std::string(base.content()) + name;
    mkdir(directory.c_str(), 0700);
    struct stat status;
    if (lstat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & 077) != 0)
        return {};
    return directory;
}
