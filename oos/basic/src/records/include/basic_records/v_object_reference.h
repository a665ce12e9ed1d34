#pragma once

// A reference to a model object, kept in model files: the payload of the
// events that delete an object and undo the deletion. Its record (version
// 1) is a presence byte and, when present, the object reference.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"

class Basic_object_reference : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_object_reference);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;

    Zor_object* object = nullptr;
};
