#include "dbm/dbm_kind_slots.h"

#include <unordered_map>

constinit const void* dbm_kind_slot_table[dbm_kind_slots] = {};

namespace {

struct Slot_state {
    uint32_t next_fresh = 1;
    uint16_t last = 0;  // the slot given or found last: most asks repeat it
    std::unordered_map<const void*, uint16_t> by_address;
};

// Never destroyed: objects may still be asked while static objects go.
Slot_state& state()
{
    static auto* s = new Slot_state;
    return *s;
}

}  // namespace

uint16_t dbm_kind_slot(const void* kind)
{
    if (kind == nullptr)
        return 0;
    Slot_state& s = state();
    if (dbm_kind_slot_table[s.last] == kind)
        return s.last;
    if (auto found = s.by_address.find(kind); found != s.by_address.end()) {
        s.last = found->second;
        return found->second;
    }
    if (s.next_fresh >= dbm_kind_slots)
        return 0;
    const auto slot = static_cast<uint16_t>(s.next_fresh++);
    dbm_kind_slot_table[slot] = kind;
    s.by_address.emplace(kind, slot);
    s.last = slot;
    return slot;
}
