#pragma once

// The payload of the event that moves an object to another layer: the
// target layer (twice: every producer sets both, the move reads the first)
// and the object.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_layer_obj_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_layer_obj_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    Zor_object* layer = nullptr;
    Zor_object* layer2 = nullptr;
    Zor_object* object = nullptr;
};
