// Baskets looked up again by the numbers of their owners after a nested
// dialog.

#include "services/creation/s_held_basket.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>

D2con_held_basket::D2con_held_basket(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return;
    Zor_basket_rec* root = dbm_global_basket();
    Zor_basket_rec* b = basket;
    while (b != nullptr && b != root) {
        Zor_object* owner = b->get_owner();
        if (owner == nullptr)
            break;
        owners_.push_back(owner->get_unique_nr());
        b = owner->get_basket();
    }
    // A basket outside the models (the root, or one not given to an
    // object) cannot be found again by numbers: it is held as it is.
    if (b != root || owners_.empty()) {
        owners_.clear();
        unowned_ = basket;
        return;
    }
    std::reverse(owners_.begin(), owners_.end());
}

Zor_basket_rec* D2con_held_basket::get() const
{
    if (owners_.empty())
        return unowned_;
    Zor_basket_rec* at = dbm_global_basket();
    for (const uint32_t number : owners_) {
        Zor_object* owner = at != nullptr ? at->find_object_by_id(number) : nullptr;
        at = owner != nullptr ? owner->get_user_rec() : nullptr;
        if (at == nullptr)
            return nullptr;
    }
    return at;
}
