// The tables behind the short names of baskets (dbm/dbm_basket_slots.h)
// and of the side records of actions (dbm/dbm_action_links_slots.h).

#include "dbm/dbm_action_links_slots.h"
#include "dbm/dbm_basket_slots.h"

#include "runtime/fau.h"

#include <cstdint>
#include <vector>

namespace {

// Slot 0 holds none; a slot given back is used again first.
template <class T>
struct Slot_state {
    std::vector<T*> table{nullptr};
    std::vector<uint32_t> returned;
};

// Made on first use and never destroyed: baskets and actions may still go
// while the program's static objects are torn down.
template <class T>
Slot_state<T>& state()
{
    static auto* s = new Slot_state<T>;
    return *s;
}

// Enters the record and publishes the table where it may have moved.
template <class T>
uint32_t enter(T* entry, T**& published, const char* full)
{
    Slot_state<T>& s = state<T>();
    uint32_t slot;
    if (!s.returned.empty()) {
        slot = s.returned.back();
        s.returned.pop_back();
        s.table[slot] = entry;
    } else {
        if (s.table.size() >= UINT32_MAX)
            fau_make_it_crash(full);
        slot = uint32_t(s.table.size());
        s.table.push_back(entry);
    }
    published = s.table.data();
    return slot;
}

template <class T>
void release(uint32_t slot)
{
    Slot_state<T>& s = state<T>();
    if (slot == 0 || slot >= s.table.size() || s.table[slot] == nullptr)
        return;
    s.table[slot] = nullptr;
    s.returned.push_back(slot);
}

// Readable before the first record is entered: slot 0 of an empty table.
constinit Zor_basket_rec* no_basket[1] = {nullptr};
constinit Zor_action_links* no_links[1] = {nullptr};

}  // namespace

Zor_basket_rec** dbm_basket_slot_table = no_basket;
Zor_action_links** dbm_action_links_table = no_links;

uint32_t dbm_enter_basket_slot(Zor_basket_rec* basket)
{
    return enter(basket, dbm_basket_slot_table, "dbm_enter_basket_slot: no free basket slot");
}

void dbm_release_basket_slot(uint32_t slot)
{
    release<Zor_basket_rec>(slot);
}

uint32_t dbm_enter_action_links(Zor_action_links* links)
{
    return enter(links, dbm_action_links_table, "dbm_enter_action_links: no free slot");
}

void dbm_release_action_links(uint32_t slot)
{
    release<Zor_action_links>(slot);
}
