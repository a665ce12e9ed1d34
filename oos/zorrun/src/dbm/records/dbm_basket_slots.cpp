#include "dbm/dbm_basket_slots.h"

#include "runtime/fau.h"

#include <vector>

namespace {

struct Slot_state {
    std::vector<Zor_basket_rec*> table{nullptr};  // slot 0: none
    std::vector<uint32_t> returned;               // given back, reused first
};

// Made on first use and never destroyed: baskets may still go while the
// program's static objects are torn down.
Slot_state& state()
{
    static auto* s = new Slot_state;
    return *s;
}

// Readable before the first basket is made: slot 0 of an empty table.
constinit Zor_basket_rec* no_basket[1] = {nullptr};

}  // namespace

Zor_basket_rec** dbm_basket_slot_table = no_basket;

uint32_t dbm_enter_basket_slot(Zor_basket_rec* basket)
{
    Slot_state& s = state();
    uint32_t slot;
    if (!s.returned.empty()) {
        slot = s.returned.back();
        s.returned.pop_back();
        s.table[slot] = basket;
    } else {
        if (s.table.size() >= UINT32_MAX)
            fau_make_it_crash("dbm_enter_basket_slot: no free basket slot");
        slot = uint32_t(s.table.size());
        s.table.push_back(basket);
    }
    dbm_basket_slot_table = s.table.data();
    return slot;
}

void dbm_release_basket_slot(uint32_t slot)
{
    Slot_state& s = state();
    if (slot == 0 || slot >= s.table.size() || s.table[slot] == nullptr)
        return;
    s.table[slot] = nullptr;
    s.returned.push_back(slot);
}
