#include "dbm/dbm_node_slots.h"

#include "runtime/fau.h"

#include <unordered_map>
#include <vector>

constinit zor_node_rec* dbm_node_slot_table[dbm_node_slots] = {};

namespace {

struct Slot_state {
    uint32_t next_fresh = 1;        // slots from here on were never given
    std::vector<uint16_t> returned;  // given back, reused first
    // The slot of each address the table holds: a node made where another
    // stood (a test's node on the stack, a record of a container) takes
    // that slot again instead of using up a fresh one.
    std::unordered_map<const zor_node_rec*, uint16_t> by_address;
};

// Made on first use and never destroyed: nodes may still go while the
// program's static objects are torn down.
Slot_state& state()
{
    static auto* s = new Slot_state;
    return *s;
}

}  // namespace

uint16_t dbm_enter_node_slot(zor_node_rec* node)
{
    Slot_state& s = state();
    if (auto found = s.by_address.find(node); found != s.by_address.end()) {
        node->par_slot = found->second;
        return found->second;
    }
    uint16_t slot = 0;
    if (!s.returned.empty()) {
        slot = s.returned.back();
        s.returned.pop_back();
    } else if (s.next_fresh < dbm_node_slots) {
        slot = uint16_t(s.next_fresh++);
    } else {
        // 65,535 nodes named by parameters at once: far beyond any schema
        // with its user definitions; a parameter could not name its node.
        fau_make_it_crash("dbm_enter_node_slot: no free node slot");
    }
    dbm_node_slot_table[slot] = node;
    node->par_slot = slot;
    s.by_address.emplace(node, slot);
    return slot;
}

void dbm_release_node_slot(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    Slot_state& s = state();
    const auto found = s.by_address.find(node);
    if (found == s.by_address.end())
        return;
    dbm_node_slot_table[found->second] = nullptr;
    s.returned.push_back(found->second);
    s.by_address.erase(found);
    node->par_slot = 0;
}

std::size_t dbm_node_slots_in_use()
{
    return state().by_address.size();
}
