// Section and mass properties of a closed contour or a plane in a chosen
// coordinate system, each chosen property delivered as a variable of its
// own, one below the other at a point.

#include "actions/common/a_action.h"
#include "actions/variables/a_variable_fill.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_area_centroid.h"
#include "d2con_core/s_section_curves.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_massprops_rec.h"

#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_core/d2con_classes_actions_variable.h"

#include <array>
#include <cmath>

namespace {

// The properties by their index in the choice.
enum Property : int {
    circumference,
    area,
    volume,
    mass,
    momentofinertia_x,
    momentofinertia_y,
    polarmomentofinertia,
    massmomentofinertia,
    momentofresistance_x,
    momentofresistance_y,
    staticalmoment_x,
    staticalmoment_y,
    centrifugalmoment,
    radiiofgiration,
};

// The properties of a lamina; the boundary alone has none of them.
bool needs_area(int i)
{
    return (i >= area && i <= momentofresistance_y) || i == radiiofgiration;
}

bool needs_depth(const D2con_massprops_rec& m)
{
    return m.is_selected(volume) || m.is_selected(mass) || m.is_selected(massmomentofinertia);
}

bool needs_density(const D2con_massprops_rec& m)
{
    return m.is_selected(mass) || m.is_selected(massmomentofinertia);
}

// Scales compare exactly; a scale that is not a number differs from all.
bool same_scales(const world_2d_rec& a, const world_2d_rec& b)
{
    return a.scale == b.scale && a.scale_x == b.scale_x && a.scale_y == b.scale_y;
}

const world_2d_rec* shape_world(Zor_object* shape)
{
    if (const auto* contour = dynamic_cast<D2con_contour*>(shape))
        return d2con_world_record_of(contour->record()->world);
    if (const auto* plane = dynamic_cast<D2con_plane*>(shape))
        return d2con_world_record_of(plane->record()->world);
    return nullptr;
}

struct Inputs {
    D2con_massprops_rec* choice = nullptr;
    const world_2d_rec* world = nullptr;
    const world_2d_rec* place_world = nullptr;
    const D2con_point_rec* place = nullptr;
    Zor_object* shape = nullptr;
    double text_scale = 0.0;
    double depth = 0.0;
    double density = 0.0;
    bool boundary = false;
};

bool read_inputs(D2con_variable_massprops* action, Inputs& in, zor_boolean& ok)
{
    zor_boolean found = false;
    in.choice = dynamic_cast<D2con_massprops_rec*>(
        action->select_value_par(&n_d2con_variable_massprops_massprops, found));
    const D23bs_len_rec* scale = zor_par_record<D23bs_length>(action, &n_d2con_variable_massprops_scale);
    in.world = d2con_world_record_of(action->select_obj_par(&n_d2con_variable_massprops_world));
    in.shape = action->select_obj_par(&n_d2con_variable_massprops_el_c);
    if (in.shape == nullptr)
        in.shape = action->select_obj_par(&n_d2con_variable_massprops_el_p);
    in.boundary =
        action->select_enum_par(&n_d2con_variable_massprops_area_boundary) == &n_d2con_area_boundary_boundary;
    in.place = d2con_point_par(action, &n_d2con_variable_massprops_p, ok);
    if (!ok)
        return false;
    in.place_world = d2con_world_record_of(in.place->world);
    const D23bs_len_rec* depth = zor_par_record<D23bs_length>(action, &n_d2con_variable_massprops_depth);
    const Basic_dreal* density = zor_par_record<D23bs_number>(action, &n_d2con_variable_massprops_density);
    // Depth and density are asked only for the properties that need them.
    const bool missing = in.choice == nullptr || scale == nullptr || in.world == nullptr || in.shape == nullptr ||
                         in.place_world == nullptr || (depth == nullptr && needs_depth(*in.choice)) ||
                         (density == nullptr && needs_density(*in.choice));
    if (missing) {
        d2con_report_wrong_type(ok);
        return false;
    }
    in.text_scale = scale->get_value();
    in.depth = depth != nullptr ? depth->get_value() : 0.0;
    in.density = density != nullptr ? density->data : 0.0;
    return true;
}

// The value of every property the choice asks for, in the frame of the
// world: origin o, axes x and y turned by the world's angle.
using Values = std::array<double, D2con_massprops_rec::property_count>;
using Chosen = std::array<bool, D2con_massprops_rec::property_count>;

// Whether every chosen property of an area follows from its area and
// centroid alone (no curve needs to be built for them).
bool from_area_centroid(const D2con_massprops_rec& m, bool boundary)
{
    if (boundary)
        return false;
    for (int i = 0; i < D2con_massprops_rec::property_count; ++i)
        if (m.is_selected(i) && i != area && i != volume && i != mass && i != staticalmoment_x &&
            i != staticalmoment_y)
            return false;
    return true;
}

struct Frame {
    GDGVector o, x, y;
};

Frame frame_of(const world_2d_rec& w)
{
    return {GDGVector(w.origin.x, w.origin.y, 0.0), GDGVector(w.cos, w.sin, 0.0), GDGVector(-w.sin, w.cos, 0.0)};
}

Values compute(const Inputs& in, const GDGRegionAreaCentroid& region, const Chosen& wanted)
{
    Values v{};
    const Frame f = frame_of(*in.world);
    v[area] = region.area;
    GDGAreaCentroidStaticMoments(region, f.o, f.x, f.y, v[staticalmoment_x], v[staticalmoment_y]);
    if (wanted[area] || wanted[volume] || wanted[mass]) {
        v[volume] = v[area] * in.depth;
        v[mass] = v[volume] * in.density;
    }
    return v;
}

Values compute(const Inputs& in, const D2con_section_curves& curves, const Chosen& wanted)
{
    Values v{};
    const GDGCurveArray* a = curves.arrays();
    const uint32_t n = curves.count();
    const bool b = in.boundary;
    const Frame f = frame_of(*in.world);
    const GDGVector& o = f.o;
    const GDGVector& x = f.x;
    const GDGVector& y = f.y;
    if (wanted[circumference])
        v[circumference] = GDGRegionLength(a, n);
    const bool statical = wanted[staticalmoment_x] || wanted[staticalmoment_y];
    const bool lamina = wanted[area] || wanted[volume] || wanted[mass];
    // As an area, the area and the statical moments come from one walk.
    if (!b && (lamina || statical))
        GDGRegionAreaAndStaticMoments(a, n, o, x, y, v[area], v[staticalmoment_x], v[staticalmoment_y]);
    else if (lamina)
        v[area] = GDGRegionArea(a, n, GDGZAxis);
    if (lamina) {
        v[volume] = v[area] * in.depth;
        v[mass] = v[volume] * in.density;
    }
    if (wanted[momentofinertia_x] || wanted[momentofinertia_y])
        GDGSectionMoments(b, a, n, o, x, y, v[momentofinertia_x], v[momentofinertia_y]);
    if (wanted[polarmomentofinertia] || wanted[massmomentofinertia]) {
        GDGSectionPolarMoment(b, a, n, o, v[polarmomentofinertia]);
        v[massmomentofinertia] = v[polarmomentofinertia] * in.depth * in.density;
    }
    if (wanted[momentofresistance_x] || wanted[momentofresistance_y])
        GDGSectionSectionModuli(b, a, n, o, x, y, v[momentofresistance_x], v[momentofresistance_y]);
    if (b && statical)
        GDGSectionStaticMoments(b, a, n, o, x, y, v[staticalmoment_x], v[staticalmoment_y]);
    if (wanted[centrifugalmoment])
        GDGSectionProductMoment(b, a, n, o, x, y, v[centrifugalmoment]);
    if (wanted[radiiofgiration]) {
        double ix = 0.0, iy = 0.0;
        GDGSectionRadiiOfGyration(b, a, n, o, x, y, ix, iy);
        v[radiiofgiration] = std::sqrt(ix * ix + iy * iy);
    }
    return v;
}

}  // namespace

bool d2con_store_variable_result(const D2con_var_rec& record, Zor_action* action, int k)
{
    auto* variable =
        dynamic_cast<D2con_variable*>(action->find_or_create_result(&n_d2con_variable, static_cast<int16_t>(k), 0));
    if (variable == nullptr)
        return false;
    Zor_key key;
    D2con_var_rec* r = variable->access_geo(key);
    if (r == nullptr)
        return false;
    r->kind = record.kind;
    r->value = record.value;
    r->var_name = record.var_name;
    r->text_height = record.text_height;
    r->position = record.position;
    r->copy_world(record);
    variable->update_geo(key, false);
    variable->set_name(record.var_name.c_str());
    return true;
}

void D2con_variable_massprops::EXECUTE(zor_boolean& ok)
{
    Inputs in;
    if (!ok || !read_inputs(this, in, ok))
        return;
    ok = in.shape->eval();
    if (!ok)
        return;
    const world_2d_rec* own = shape_world(in.shape);
    if (own == nullptr || !same_scales(*own, *in.world)) {
        d2con_report(120, "The scale of the coordinate systems is different", ok);
        return;
    }
    // An area's area, centroid and statical moments need no curves.
    const bool from_area = from_area_centroid(*in.choice, in.boundary);
    D2con_section_curves curves;
    GDGRegionAreaCentroid region;
    const uint32_t arrays =
        from_area ? d2con_area_centroid(in.shape, region) : d2con_section_curves(in.shape, in.boundary, curves);
    if (arrays < 1) {
        d2con_report(75, "Contour is not closed", ok);
        return;
    }
    D2con_massprops_rec& choice = *in.choice;
    choice.set_default_names();

    Chosen wanted{};
    bool lamina_refused = false;
    for (int i = 0; i < D2con_massprops_rec::property_count; ++i) {
        wanted[i] = choice.is_selected(i);
        if (wanted[i] && in.boundary && needs_area(i)) {
            wanted[i] = false;
            lamina_refused = true;
        }
    }
    if (lamina_refused)
        mes_report_error(d2con_application(), 98, MES_WARNING, "No lamina calculation if boudary choosen");
    const Values values = from_area ? compute(in, region, wanted) : compute(in, curves, wanted);

    const double h = in.place_world->scale != 0.0 ? std::fabs(in.text_scale / in.place_world->scale) : 0.0;
    D2con_var_rec record;
    record.kind = 'r';
    record.text_height = h;
    record.position = GDGVector(in.place->x, in.place->y, 0.0);
    record.copy_world(*in.place);
    for (int i = 0; i < D2con_massprops_rec::property_count; ++i) {
        if (!wanted[i])
            continue;
        record.value = values[i];
        record.var_name = choice.variable_names[i].content();
        if (d2con_store_variable_result(record, this, i + 1))
            record.position.y -= 1.5 * h;
    }
}

void D2con_variable_massprops_massprops::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || action == nullptr)
        return;
    zor_boolean found = false;
    const auto* choice = dynamic_cast<const D2con_massprops_rec*>(
        action->select_value_par(&n_d2con_variable_massprops_massprops, found));
    if (choice == nullptr)
        return;
    // What no chosen property needs is not asked for.
    if (!needs_density(*choice) && action->select_obj_par(&n_d2con_variable_massprops_density) == nullptr)
        action->store_object_par(d23bs_create_number_object(&n_d23bs_number, action, 0, 0.0, true, true),
                                 &n_d2con_variable_massprops_density);
    if (!needs_depth(*choice) && action->select_obj_par(&n_d2con_variable_massprops_depth) == nullptr)
        action->store_object_par(d23bs_create_number_object(&n_d23bs_length, action, 0, 0.0, true, true),
                                 &n_d2con_variable_massprops_depth);
}

void D2con_variable_massprops_scale::INIT_OBJ_PAR(Zor_action*)
{
    d2con_init_text_scale(this);
}
