#include "v3_base/v3_startup_flags.h"

#include <algorithm>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_startup_flags", __DATE__, __TIME__);
} // namespace

V3_argument_store& v3_argument_store()
{
    static V3_argument_store store;
    return store;
}

void v3_store_arguments(int count, const char* const* args)
{
    V3_argument_store& store = v3_argument_store();
    store.count = std::clamp(count, 0, v3_max_args);
    for (int i = 0; i < store.count; ++i)
        store.args[i] = args[i];
}

V3_startup_flags& v3_flags()
{
    static V3_startup_flags flags;
    return flags;
}
