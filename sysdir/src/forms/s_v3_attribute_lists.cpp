/*
 * Supplies the data behind an attribute dialog: a lasting table of four kinds with their template
 * texts, and a freshly built list of an element's attributes. Accepted texts are written into a
 * kind of that table and so reappear the next time it is read.
 */
#include "v3_forms/v3_attribute_lists.h"

#include <cstdio>
#include <cstring>

#include "v3_base/v3_versions.h"
#include "v3_tables/v3_element.h"

namespace {
const V3_source_version version("s_v3_attribute_lists", __DATE__, __TIME__);

std::string real_zero()
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", 0.0);
    return text;
}
} // namespace

std::vector<V3_attribute_kind>& rsc_basic_kind_list()
{
    static std::vector<V3_attribute_kind> kinds{
        {"boolean", "", "true"}, {"integer", "", "0"}, {"real", "", real_zero()}, {"string", "", "\"\""}};
    return kinds;
}

void rsc_basic_accept_template(V3_attribute_kind& kind, const std::string& name, const std::string& value)
{
    kind.template_name = name.substr(0, 31);
    kind.template_value = value;
}

std::vector<V3_attribute_entry> rsc_basic_attribute_entries(const v3_element* element)
{
    std::vector<V3_attribute_entry> entries;
    for (const v3_attribute* a = element ? element->attributes : nullptr; a; a = a->next) {
        // The length is bounded by the array, so a name that fills it without a terminating zero
        // is still read correctly.
        const std::string name(a->name, strnlen(a->name, sizeof a->name));
        if (name.empty() || name[0] == '$')
            continue;
        // A missing value leaves just "name: ". The entry points to the element's own attribute,
        // so it must not outlive it.
        entries.push_back({name + ": " + (a->value ? a->value : ""), a});
    }
    return entries;
}
