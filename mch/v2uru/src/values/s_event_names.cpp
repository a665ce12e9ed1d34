/*
 * Finds which of the caller's names a node bears, giving the number of names when none fits, and
 * keeps the last answer in the caller's memo to spare the string comparisons.
 */
#include "v2uru_values/s_event_names.h"

#include "dbm/dbm_node_names.h"
#include "dbm/zor_node.h"

#include <cstring>

int32_t v2uru_event_of(const zor_node_rec* node, std::span<const char* const> names, V2uru_event_memo& memo)
{
    const auto none = static_cast<int32_t>(names.size());
    if (node == nullptr || node->name == nullptr)
        return none;
    // Only the array's address is compared, so one array must always be passed with the same
    // length.
    if (names.data() == memo.names && node == memo.node && node->name == memo.name && node->number == memo.number &&
        node->number != 0 && memo.names_serial == dbm_node_names_serial)
        return memo.which;
    int32_t which = none;
    for (int32_t i = 0; i < none; ++i)
        if (std::strcmp(node->name, names[std::size_t(i)]) == 0) {
            which = i;
            break;
        }
    memo = V2uru_event_memo{names.data(), node, node->name, node->number, which, dbm_node_names_serial};
    return which;
}
