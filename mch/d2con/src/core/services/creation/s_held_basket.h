#pragma once

// A basket held over a nested dialog. What is answered in a dialog (or a
// KEX program it runs) may close the model the basket belongs to and free
// it; the pointer is then never used again. The basket is held by the
// unique numbers of its model and of the objects that hold it on the way
// down, and looked up again by them.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <vector>

class D2con_held_basket {
public:
    // None holds nothing.
    explicit D2con_held_basket(Zor_basket_rec* basket);
    // The basket while its model and every object that holds it are still
    // there; none once one of them is gone.
    Zor_basket_rec* get() const;

private:
    // A basket outside the models, held as it is.
    Zor_basket_rec* unowned_ = nullptr;
    // The numbers of the owners from the model down to the basket's own.
    std::vector<uint32_t> owners_;
};
