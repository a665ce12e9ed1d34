#pragma once

// A layer or a model (a user object): the value of every command parameter
// that asks for a layer; its dialog part is the layer chooser. A new value
// names the active layer. It has no file form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_layer_ref : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_layer_ref);
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    Zor_object* layer = nullptr;
    bool preselect = true;
    bool model_choice = true;
};
