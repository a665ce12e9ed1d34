#pragma once

// A record of the module that wraps one data part: every slot hands the
// work to the data class (its assignment, its list form, its file form),
// and the record answers no node event. The record classes add their pool,
// their node, their comparison and their script attributes.

#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"

template <class Data>
class V2uru_data_record : public V2uru_value, public Data {
public:
    using data_type = Data;

    Data& data() { return *this; }
    const Data& data() const { return *this; }

    void COPY(const Zor_value* source, int) override
    {
        if (source == this)
            return;
        if (const auto* other = dynamic_cast<const V2uru_data_record*>(source))
            data() = other->data();
    }
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override
    {
        return Data::read_from_list(cell);
    }
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*) override { Data::write_to_list(cell); }
    // The data's reader, given the stored version when it takes one.
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override
    {
        if constexpr (requires(Data& d) { d.read_from_file(input, 0); })
            return Data::read_from_file(input, basic_record_version(input));
        else
            return Data::read_from_file(input);
    }
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override { return Data::write_to_file(output); }
    zor_boolean handle_node_event(zor_node_rec*, void*) override { return false; }
};

// The members every such record class declares (in its class body).
#define V2URU_DATA_RECORD(Class)                                     \
    BASIC_POOLED_RECORDS;                                            \
    static constexpr const char* class_name = #Class;                \
    Class();                                                         \
    ~Class() override;                                               \
    zor_node_rec* get_node() const override;                         \
    bool operator==(const Zor_value& other) const override;          \
    static void register_class()
