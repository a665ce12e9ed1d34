#pragma once

// A reference to a model (the user object that owns a model's basket); its
// dialog part is a script form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_model_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_model_ref);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    Zor_object* model = nullptr;
};
