#pragma once

// Short names of baskets for the records that hold millions of them.
//
// An object names its basket by a 32-bit slot of one table instead of by
// its address: the slot fills the four bytes that the object's layout left
// free beside its numbers, and a loaded object is 8 bytes smaller.
//
// Invariants: slot 0 holds no basket; every basket takes a slot when it is
// made and gives it back when its destructor has freed what it held, so
// that its objects find it until they go; a slot given back is used again.
// The table is the program's, as the baskets are; it is not for threads.

#include <cstdint>

class Zor_basket_rec;

// Indexed by slot; moves when it grows (read it again after a basket is
// made).
extern Zor_basket_rec** dbm_basket_slot_table;

uint32_t dbm_enter_basket_slot(Zor_basket_rec* basket);
void dbm_release_basket_slot(uint32_t slot);
// The basket's slot, 0 for none.
uint32_t dbm_basket_slot(const Zor_basket_rec* basket);

// A basket reference of one slot that reads as the basket's address.
class Dbm_basket_ref {
public:
    Dbm_basket_ref(Zor_basket_rec* basket) : slot_(basket != nullptr ? dbm_basket_slot(basket) : 0) {}
    Dbm_basket_ref& operator=(Zor_basket_rec* basket)
    {
        slot_ = basket != nullptr ? dbm_basket_slot(basket) : 0;
        return *this;
    }
    operator Zor_basket_rec*() const { return dbm_basket_slot_table[slot_]; }
    // Whether both name the same basket (or none), without the table: a
    // slot names one living basket.
    bool same_basket(const Dbm_basket_ref& other) const { return slot_ == other.slot_; }
    uint32_t slot() const { return slot_; }
    Zor_basket_rec* operator->() const { return dbm_basket_slot_table[slot_]; }

private:
    uint32_t slot_;
};
