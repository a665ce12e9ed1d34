// The module's dimension services behind the measure record: its script
// form is read back through these builders and witness-line operations,
// and its text layout is asked here.

#include "v2uru_core/s_measure_services_impl.h"

#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_layout.h"
#include "v2uru_core/s_witness_edit.h"

#include "v2uru_values/s_measure_services.h"
#include "v2uru_values/s_measure_text.h"
#include "v2uru_values/v_measure_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"

#include <string>

namespace {

// Holds no state, so one instance can serve all callers. Each builder takes the world from the
// record it is filling, so m.world has to be set before the call; otherwise the geometry is built
// in the default world.
class Services final : public V2uru_measure_services {
public:
    bool build_plc1plc2(V2uru_measure_rec& m, const GDGVector& p1, const GDGVector& p2,
                        const posmeas_rec& position) override
    {
        return v2uru_build_plc1plc2_measure(true, p1, p2, nullptr, nullptr, position, m, v2uru_measure_world(m));
    }
    bool build_diameter(V2uru_measure_rec& m, const GDGArc& circle, const posmeas_rec& position) override
    {
        return v2uru_build_diameter_measure(true, circle, position, m, v2uru_measure_world(m));
    }
    bool build_radius(V2uru_measure_rec& m, const GDGArc& circle, const posmeas_rec& position,
                      bool long_witness) override
    {
        return v2uru_build_radius_measure(true, circle, position, m, v2uru_measure_world(m), long_witness);
    }
    bool build_angle3points(V2uru_measure_rec& m, const GDGVector& vertex, const GDGVector& q1, const GDGVector& q2,
                            const posmeas_rec& position, bool long_witness) override
    {
        return v2uru_build_angle3points_measure(true, vertex, q1, q2, nullptr, nullptr, position, m,
                                                v2uru_measure_world(m), long_witness);
    }
    bool build_angle2lines(V2uru_measure_rec& m, const GDGLine& line1, const GDGLine& line2, bool ray1_forward,
                           bool ray2_forward, const posmeas_rec& position, bool long_witness) override
    {
        return v2uru_build_angle2lines_measure(true, line1, line2, nullptr, ray1_forward, ray2_forward, position, m,
                                               v2uru_measure_world(m), long_witness);
    }
    bool build_arc(V2uru_measure_rec& m, const GDGArc& arc, const posmeas_rec& position, bool long_witness) override
    {
        return v2uru_build_arc_measure(true, arc, position, m, v2uru_measure_world(m), long_witness);
    }
    bool bend_witness_line(V2uru_measure_rec& m, int nr, double len1, double angle, double len2) override
    {
        return v2uru_bend_witness_line(m, nr, len1, angle, len2);
    }
    bool clip_witness_line(V2uru_measure_rec& m, int nr, double len1, double len2) override
    {
        return v2uru_clip_witness_line(m, nr, len1, len2);
    }
    // Terminator layout depends on the text size, so the metrics are measured afresh from the
    // record on each call. The out pointer is written without a test and must not be null.
    bool text_outside(const V2uru_measure_rec& m, bool* outside) override
    {
        *outside = v2uru_measure_terminator_layout(m, v2uru_measure_world(m), v2uru_measure_text_metrics(m))
                       .text_outside;
        return true;
    }
    // The metrics give the width in text units; dividing by the world's scale converts it to world
    // units. A width of 7 at scale 2 is returned as 3.5.
    bool text_width(const V2uru_measure_rec& m, double* width) override
    {
        *width = v2uru_measure_text_metrics(m).width / v2uru_measure_world(m).scale;
        return true;
    }
    GDGVector world_to_local(const V2uru_measure_rec& m, const GDGVector& position) override
    {
        // The conversion leaves its output alone for a kind that has no text frame, and its result
        // is not looked at here. Starting from position means such a kind gets its point back
        // unchanged.
        GDGVector local = position;
        v2uru_measure_world_to_local(m, v2uru_measure_world(m), position.x, position.y, &local);
        return local;
    }
};

}  // namespace

const world_2d_rec& v2uru_measure_world(const V2uru_measure_rec& m)
{
    if (const world_2d_rec* w = d2con_world_record_of(m.world); w != nullptr)
        return *w;
    // Shared by all records without a world. It is static because the function returns a
    // reference, which would dangle on a local object.
    static const world_2d_rec identity;
    return identity;
}

std::string v2uru_measure_full_text(const V2uru_measure_rec& m)
{
    const V2uru_measure_texts parts = v2uru_measure_text_parts(m, m);
    std::string text = parts.pre.value_or("");
    text += v2uru_format_measure_value(m.control, m.kind, m.norm);
    // Parts that are absent add nothing. The lower tolerance is not joined to the text; it only
    // counts towards stacked_tolerance in the metrics.
    for (const auto* part : {&parts.fit, &parts.symmetric, &parts.upper, &parts.comment})
        if (part->has_value())
            text += **part;
    return text;
}

V2uru_text_metrics v2uru_measure_text_metrics(const V2uru_measure_rec& m)
{
    V2uru_text_metrics t;
    const V2uru_measure_texts parts = v2uru_measure_text_parts(m, m);
    t.height = parts.height.value_or(0.0);
    const double proportion = parts.proportion.value_or(1.0);
    // The font's width is scaled by height and proportion: 4.0 at height 3.5 and proportion 0.8
    // gives 11.2. A record without a height gets 0 for both height and width, while a missing
    // proportion counts as 1.
    t.width = grs_font_text_width(m.font, v2uru_measure_full_text(m).c_str()) * t.height * proportion;
    t.stacked_tolerance = parts.upper.has_value() || parts.lower.has_value();
    return t;
}

void v2uru_install_measure_builders()
{
    // Static because only its address is handed over, so the object has to outlive this call. A
    // repeated call passes the same object again.
    static Services services;
    v2uru_install_measure_services(&services, "v2uru dimension builders");
}
