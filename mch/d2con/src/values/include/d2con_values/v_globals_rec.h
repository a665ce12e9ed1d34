#pragma once

// The value of the module's globals object: the active transformation
// object of its model. Writing or reading it makes that transformation the
// model's only active one. A second reference to a transformation, which
// the module's globals fill beside the active one, is not stored.
//
// File form (globals_rec version 3): the active transformation as a
// presence byte and the reference.

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

class D2con_globals_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_globals_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    Zor_object* active_tsf = nullptr;
    Zor_object* second_ref = nullptr;
};
