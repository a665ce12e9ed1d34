#pragma once

// The value of a transformation object: a 4x4 matrix with its inverse, a
// type byte (0 for the identity, 2 otherwise), the owner and the flags
// (1 the model's active transformation, 2 its elements are hidden, 4 the
// points of a world that refers to it are relative to the world's origin).
// At most one transformation of a model is active.
//
// File form (transform_rec version 3): the flags (4 bytes), the owner
// (presence byte and reference), the type byte, the matrix and the inverse
// (16 doubles each, row by row).

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"

#include <cstdint>

class D2con_transform_rec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_transform_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    static constexpr int32_t flag_active = 1;
    static constexpr int32_t flag_hidden = 2;
    static constexpr int32_t flag_relative = 4;

    // The matrix and its inverse; type 0 when the matrix is the identity
    // within 0.00001 element by element, else 2.
    void set_matrix(const GDGMatrix& m);
    void set_tsf_flag(int32_t bits, bool on) { tsf_flags = on ? tsf_flags | bits : tsf_flags & ~bits; }
    bool has_tsf_flag(int32_t bits) const { return (tsf_flags & bits) == bits; }
    bool is_active() const { return has_tsf_flag(flag_active); }
    bool is_hidden() const { return has_tsf_flag(flag_hidden); }
    bool is_relative() const { return has_tsf_flag(flag_relative); }
    // Sets or clears the active flag of the record; setting it first clears
    // that of every transformation of the active model.
    static void set_active(D2con_transform_rec* record, bool on);

    Zor_object* owner = nullptr;
    uint8_t tsf_type = 2;
    GDGMatrix matrix = GDGMatrix::identity();
    GDGMatrix inverse = GDGMatrix::identity();
    int32_t tsf_flags = 0;
};

// The transformation record of a transformation object, or none.
D2con_transform_rec* d2con_transform_record_of(Zor_object* transformation);
