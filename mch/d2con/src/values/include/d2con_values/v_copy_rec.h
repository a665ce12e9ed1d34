#pragma once

// The value record of a vector object: a planar transformation made of a
// translation from p1 to p2, a mirror at the line m1-m2, a mirror at the
// point p2 and a counter-clockwise rotation by `angle` about p2, with the
// world the copies go to (`world2`) and the resulting matrix.
//
// Invariant: every setter, `transform` and `reset` end with
// `update_matrix`, so that `matrix` is the product of the steps that `kind`
// names, applied to a point in the order translation, line mirror, point
// mirror, rotation (each multiplied from the left). A fresh record has an
// all-zero matrix until its first setter. Fields that `kind` does not name
// keep what they held and do not enter the matrix.
//
// File form: the drawable part; in the full form the construction part,
// `world2` (presence byte and reference; a plain reference in version 0),
// p1, p2, m1, m2, `angle`, the `kind` byte and the sixteen matrix entries.
// Script form: {world, p1, [p2,] world2, ...} with an angle in degrees
// after it for a rotation, or the mirror booleans for a mirror.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>

class copy_rec {
public:
    static constexpr uint8_t translation = 1;
    static constexpr uint8_t rotation = 2;
    static constexpr uint8_t mirror_l = 4;
    static constexpr uint8_t mirror_p = 8;

    bool has(uint8_t bit) const { return (kind & bit) != 0; }
    // Sets the four low bits to `bits`; the upper four stay as they are.
    void set_kind(uint8_t bits) { kind = static_cast<uint8_t>((kind & 0xF0) | (bits & 0x0F)); }

    void update_matrix();
    // A translation from a to b. False, with message 9 "Begin- and endpoint
    // are the same", when they coincide: the record stays as it was.
    bool set_translate(const GDGVector& a, const GDGVector& b, Zor_object* reference);
    // The translation from a to b that the vector constructions make: two
    // equal points are the identity, no failure.
    void set_shift(const GDGVector& a, const GDGVector& b, Zor_object* reference);
    // A translation from a by `length` along the reference world's rotation
    // plus `direction` (radians); b's z stays.
    void set_length_angle(const GDGVector& a, Zor_object* reference, double direction, double length);
    // A rotation about the centre (p1 = p2 = centre).
    void set_rotate(const GDGVector& centre, Zor_object* reference, double turn);
    void set_translate_rotate(const GDGVector& a, const GDGVector& b, Zor_object* reference, double turn);
    void set_translate_rotate_mirror_line(const GDGVector& a, const GDGVector& b, Zor_object* reference,
                                          const GDGVector& l1, const GDGVector& l2, double turn);
    // A translation from a to b, then a mirror at b: at the point b with
    // both flags, at the line through b along the reference world's x
    // (mirror_x) or y (mirror_y) axis with one. Neither flag is a plain
    // translation (both mirror bits cleared), never a line of two equal
    // points.
    void set_translate_mirror_axis(const GDGVector& a, const GDGVector& b, Zor_object* reference, bool mirror_x,
                                   bool mirror_y);
    // Sets `angle` to 0 when there is no rotation.
    void clear_angle_unless_rotated();

    uint8_t kind = 0;
    GDGVector p1;
    GDGVector p2;
    GDGVector m1;
    GDGVector m2;
    double angle = 0.0;
    Zor_object* world2 = nullptr;
    GDGMatrix matrix;
};

class D2con_copy_rec : public D2con_value, public g2d_drawable, public g2d_construction, public copy_rec {
public:
    BASIC_VALUE_CLASS(D2con_copy_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // No transformation: no flags, zero points, angle 0, the identity.
    void reset();
    // The definition and the drawable world of the source.
    void assign_definition(const D2con_copy_rec& source);
    // The source's definition with its points carried by m; a mirroring m
    // negates the angle (brought into [0, 2 pi)); the matrix derived anew.
    void transform(const D2con_copy_rec& source, const GDGMatrix& m);
    // Turns the matrix about p2 by the rotation of world2's world minus that
    // of the own world, when they differ.
    void adjust_to_target_world();
    D2con_copy_rec* intern_to_d3(D2con_copy_rec* work) const;
    // The transform for the 3D placement (`d2con_place_in_3d`).
    void assign_transformed(const D2con_copy_rec& source, const GDGMatrix& m) { transform(source, m); }
};

// The two forms of the node event "apply_tsf": the transformation of a
// record (D2con_copy_event) and the question which element of the star
// takes an object of a type the star does not name (apply_tsf_type_query).
// Both begin with their form, so that a record of another module, which
// may be asked either, tells them apart.
constexpr int16_t d2con_apply_tsf_transform = 0;
constexpr int16_t d2con_apply_tsf_query = 1;

// What the node events of copying hand to the record: the source record,
// the command's copy record (for "group_copy" and "vector_copyvector") or a
// mirror matrix (for "vector_mirrorvector" and "group_copymirror"), the
// target (any placed record) and transformation of "apply_tsf", and the
// event's success flag.
struct D2con_copy_event {
    int16_t form = d2con_apply_tsf_transform;
    const D2con_copy_rec* source = nullptr;
    const D2con_copy_rec* command = nullptr;
    GDGMatrix mirror;
    Zor_value* target = nullptr;
    const D2con_copy_rec* transformation = nullptr;
    bool ok = true;
};

// The question of "apply_tsf": a record may answer with the star's element
// node that takes its object.
struct apply_tsf_type_query {
    int16_t form = d2con_apply_tsf_query;
    zor_node_rec* element_node = nullptr;
};

// The form of an "apply_tsf" event's data (none: the transformation form).
inline int16_t d2con_apply_tsf_form(const void* data)
{
    return data != nullptr ? *static_cast<const int16_t*>(data) : d2con_apply_tsf_transform;
}

// The copy being computed: its number, the largest number, the step along
// the curve, the tangent's angle there and its turn from the first
// position (degrees).
struct D2con_current_copy {
    int32_t number = 1;
    int32_t max_number = 1;
    double length = 0.0;
    double angle_abs = 0.0;
    double angle_rel = 0.0;
};
// Programs read it through "current_copy_number", "current_copy_max_number",
// "current_copy_length", "current_copy_angle_abs" and
// "current_copy_angle_rel".
D2con_current_copy& d2con_current_copy();

// The rotation angle of a world object's record (0 without one).
double d2con_world_angle(Zor_object* world);
