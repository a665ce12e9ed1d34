#pragma once

// An object and a new name for it (at most 31 characters): the payload of
// the event that names an object, with its own naming dialog. Its record
// is the object reference and the name.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_obj_name_rec : public Basic_value {
public:
    static constexpr int size = 32;

    BASIC_VALUE_CLASS(Basic_obj_name_rec);
    void FORM(void* form) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    Zor_object* object = nullptr;
    char name[size] = {};
};
