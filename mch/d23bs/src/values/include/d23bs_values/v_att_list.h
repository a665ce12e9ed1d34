#pragma once

// The name of an attribute of a model object, with that object (not owned,
// not stored): the attribute name parameter of the commands that take a
// value from an object's attribute. Only the name is a text value's.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_dynstring.h"

class Zor_object;

class D23bs_att_list : public Basic_dynstring {
public:
    BASIC_POOLED_RECORDS;
    D23bs_att_list();
    ~D23bs_att_list() override;

    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    void* COMBINABLE_FORM(void* form, void* ok_gadget, void* second_ok) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;
    static void register_class();

    Zor_object* object = nullptr;
};
