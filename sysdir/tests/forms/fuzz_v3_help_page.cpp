// Help pages on any bytes: parsing stays inside the data and every node is
// of a known kind.

#include "v3_forms/v3_help_page.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto page = help_parse_page(std::span(data, size), 5, 5);
    for (const V3_help_record* r = page->list.head; r; r = r->next) {
        if (r->kind < 0 || r->kind > v3_help_link_dot)
            std::abort();
        if (r->kind == v3_help_text_node &&
            (r->values[5] < 0 || static_cast<std::size_t>(r->values[5]) >= page->texts.size()))
            std::abort();
    }
    for (const V3_help_link& link : page->links)
        if (link.topic.size() > 31)
            std::abort();
    return 0;
}
