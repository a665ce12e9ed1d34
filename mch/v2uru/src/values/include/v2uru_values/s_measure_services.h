#pragma once

// What the measure record needs of the module's dimension geometry, which
// lives above the records: the builders that compute a dimension from its
// definition (a script list is read back through them), the clip and bend
// operations of its witness lines, and the layout of its text. The module's
// dimension services install their implementation once at start-up; the
// base has none of them: a builder, clip or bend says so and fails, the
// layout answers nothing.
//
// The builders' contract: the record arrives with its kind, its world and
// what the list gave (for the kinds plc1plc2 and diamofcircle the
// direction `a` relative to the world, orientation mark 'v', as the list
// writes it); the builder turns the direction into the world's frame and
// fills the definition points, the dimension line, the value and the
// witness lines. It answers false (with its own message) when it cannot.

#include "runtime/zor_interfaces.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <span>

class V2uru_measure_rec;
class posmeas_rec;

class V2uru_measure_services {
public:
    static constexpr const char* interface_name = "v2uru measure services";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V2uru_measure_services() = default;

    virtual bool build_plc1plc2(V2uru_measure_rec& measure, const GDGVector& p1, const GDGVector& p2,
                                const posmeas_rec& position);
    virtual bool build_diameter(V2uru_measure_rec& measure, const GDGArc& circle, const posmeas_rec& position);
    virtual bool build_radius(V2uru_measure_rec& measure, const GDGArc& circle, const posmeas_rec& position,
                              bool long_witness);
    virtual bool build_angle3points(V2uru_measure_rec& measure, const GDGVector& vertex, const GDGVector& q1,
                                    const GDGVector& q2, const posmeas_rec& position, bool long_witness);
    virtual bool build_angle2lines(V2uru_measure_rec& measure, const GDGLine& line1, const GDGLine& line2,
                                   bool ray1_forward, bool ray2_forward, const posmeas_rec& position,
                                   bool long_witness);
    // Kind anglesector or arclength, set before.
    virtual bool build_arc(V2uru_measure_rec& measure, const GDGArc& arc, const posmeas_rec& position,
                           bool long_witness);
    // The witness line nr bent: len1 along it, the crank at `angle`
    // (radians, relative to the line) len2 long.
    virtual bool bend_witness_line(V2uru_measure_rec& measure, int nr, double len1, double angle, double len2);
    // A gap into witness line nr from len1, len2 long.
    virtual bool clip_witness_line(V2uru_measure_rec& measure, int nr, double len1, double len2);
    // Whether the text lies outside the witness lines; false when unknown.
    virtual bool text_outside(const V2uru_measure_rec& measure, bool* outside);
    // The width of the whole measure text in model units; false when unknown.
    virtual bool text_width(const V2uru_measure_rec& measure, double* width);
    // A text position of the world in the measure's text frame (along and
    // across the dimension line); the base gives the position unchanged.
    virtual GDGVector world_to_local(const V2uru_measure_rec& measure, const GDGVector& position);
};

V2uru_measure_services& v2uru_measure_services();
// Null puts the base back; answers the one installed before.
V2uru_measure_services* v2uru_install_measure_services(V2uru_measure_services* services, const char* owner);

// The interfaces of the module's records.
std::span<const Zor_interface_declaration> v2uru_values_interfaces();
