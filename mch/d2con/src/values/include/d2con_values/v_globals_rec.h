#pragma once

// The value of the module's globals object: the active transformation
// object of its model. Writing or reading it makes that transformation the
// model's only active one. A second reference to a transformation, which
// the module's globals fill beside the active one, is not stored.
//
// File form (globals_rec version 3): the active transformation as a
// presence byte and the reference. The reference written is the
// transformation of the basket being written that stands for it (below).

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

class D2con_globals_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_globals_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    // The transformation that stands in the basket for one lying in
    // another (its counterpart there by number or identity); none when the
    // basket holds no such transformation.
    static Zor_object* transformation_in(Zor_basket_rec* basket, Zor_object* transformation);
    // Both references taken to the transformations standing for them in
    // the basket, where it holds them.
    void keep_in_basket(Zor_basket_rec* basket);

    Zor_object* active_tsf = nullptr;
    Zor_object* second_ref = nullptr;
};
