#include "v3_partner/v3_partner.h"

#include <cstring>

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_partner_messages", __DATE__, __TIME__);

bool starts_with(const V3_partner_data& data, const char* text)
{
    return std::memcmp(data.data() + 1, text, std::strlen(text)) == 0;
}
} // namespace

bool partner_marker_data(std::string_view marker, V3_partner_data& data)
{
    data.fill(0);
    if (marker.size() > v3_partner_marker_max)
        return false;
    data[0] = static_cast<std::uint8_t>(marker.size());
    std::memcpy(data.data() + 1, marker.data(), marker.size());
    return true;
}

V3_partner_answer partner_classify(const V3_partner_data& data)
{
    const unsigned n = data[0];
    if (n <= 9)
        return V3_partner_answer::ignored;
    if (starts_with(data, "*TRANDONE*"))
        return V3_partner_answer::done;
    if (n > 10 && starts_with(data, "*TRANERROR*"))
        return V3_partner_answer::error;
    return V3_partner_answer::other;
}
