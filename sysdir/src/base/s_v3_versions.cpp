#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_versions.h"

#include "runtime/zor_version.h"

#include <deque>

namespace {
const V3_source_version version("s_v3_versions", __DATE__, __TIME__);
} // namespace

namespace {
constinit Zor_version_list v3_list;

// The stamps, made from static initialisers of any order and kept for the
// process.
std::deque<Zor_version>& stamps()
{
    static auto* kept = new std::deque<Zor_version>;
    return *kept;
}
} // namespace

const v3_kex_object_type* v3_common_type = nullptr;

void v3_register_source_version(const void*, const char* file, const char* date, const char* time)
{
    stamps().emplace_back(file, date, time, v3_list);
}

std::vector<std::string> v3_source_version_texts()
{
    std::vector<std::string> texts;
    for (const Zor_dynstring& s : zor_version_list_strings(v3_list))
        texts.emplace_back(s.content());
    return texts;
}
