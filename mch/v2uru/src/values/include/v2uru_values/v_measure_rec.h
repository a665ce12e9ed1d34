#pragma once

// The value of a dimension (the measure object and every dimension value
// the dimension commands compute): the drawable part (world, colour,
// flags), the make-up part (font, italic and proportion objects) and the
// measure data, in this order in memory, in the model file and in the
// script form. Node measure_rec, record version 5.
//
// File form: the drawable part with its payload flag; only when the flag
// is set (all values written, or an object without creating action) the
// make-up and the measure data follow, so that a derived dimension keeps
// its drawable header alone and its action computes the rest on loading.
//
// Script form: (world, keyword of the kind, the kind's items, the
// placement, then ("bend", i, len1, angle, len2) for each bent witness line
// and ("clip", i, start, length) for each gap). Angles are in degrees, the
// direction relative to the record's world. Reading it rebuilds the
// dimension through the measure builders (v2uru_values/s_measure_services.h)
// and re-applies the bends and clips; the kinds 4 and 8 to 12 cannot be
// read back.
//
// The 37 script attributes are read-only.

#include "v2uru_values/s_makeup.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"
#include "d2con_values/s_drawable.h"
#include "gdglib/gdg_matrix.h"

class V2uru_measure_rec : public V2uru_value, public g2d_drawable, public g2d_makeup, public measure_rec {
public:
    BASIC_VALUE_CLASS(V2uru_measure_rec);
    static constexpr const char* class_name = "V2uru_measure_rec";
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The geometric part of the data (everything but the control data and
    // the references) and the world.
    void copy_geometry(const V2uru_measure_rec& source);
    // The source's geometry (the source may be this record), its text offset
    // resolved, carried by the matrix.
    void copy_transformed(const V2uru_measure_rec& source, const GDGMatrix& m);
    // A text offset that still holds a position in the world's view frame
    // becomes the offset from the middle of the dimension line in the
    // world's frame; false when there was none.
    bool resolve_text_offset();
    // The tangent of the italic angle; 32767 for an upright angle (pi/2,
    // 3 pi/2), 0 without italic object.
    double italic_slant() const;
    bool references_evaluated() const;
    // The geometry of a world placed in space in the world's own
    // coordinates, and back; memory receives the result.
    V2uru_measure_rec* d3_to_intern(V2uru_measure_rec* memory) const;
    V2uru_measure_rec* intern_to_d3(V2uru_measure_rec* memory) const;
    // The rotation of the record's world; 0 without world.
    double world_angle() const;
};
