#include "d2con_values/v_ellips_rec.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"

#include <cmath>

BASIC_DEFINE_POOL(D2con_ellips_rec, "ellips_rec")

D2con_ellips_rec::D2con_ellips_rec() = default;
D2con_ellips_rec::~D2con_ellips_rec() = default;

D2con_ellips_rec& D2con_ellips_rec::operator=(const D2con_ellips_rec&) = default;

BASIC_MEMBER_COPY(D2con_ellips_rec)

void D2con_ellips_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
    g2d_geometry::find_object(function, data);
}

zor_boolean D2con_ellips_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_ellips_rec>(data);
    return d2con_is_event(node, "val");
}

D2CON_NODE_OF(D2con_ellips_rec, d2con_node_index::ellips_rec)

// Angles and radii without tolerance: two ellipses a rounding apart differ.
D2CON_COMPARISON(D2con_ellips_rec, center == o.center && frame[0] == o.frame[0] && frame[1] == o.frame[1] &&
                                       frame[2] == o.frame[2] && start_angle == o.start_angle &&
                                       arc_angle == o.arc_angle && maj_radius == o.maj_radius &&
                                       min_radius == o.min_radius && signum == o.signum)

zor_boolean D2con_ellips_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    return g2d_geometry::write_to_file(output) && GDGElliptic::write_to_file(*out) && out->write_short(axes ? 1 : 0) &&
           out->write_short(arc ? 1 : 0) && out->write_short(inverted ? 1 : 0);
}

zor_boolean D2con_ellips_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    if (d2con_record_version(input) > 1)
        return false;
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    GDGElliptic e;
    int16_t flags[3] = {0, 0, 0};
    if (!g2d_geometry::read_from_file(input) || !e.read_from_file(*in, d2con_record_version(input), d2con_file_io_version()))
        return false;
    for (int16_t& f : flags)
        if (!d2con_get_short(in, &f))
            return false;
    static_cast<GDGElliptic&>(*this) = e;
    axes = (flags[0] & 1) != 0;
    arc = (flags[1] & 1) != 0;
    inverted = (flags[2] & 1) != 0;
    return true;
}

namespace {
constexpr double degrees_per_radian = 57.29577951308232;
constexpr double radians_per_degree = 0.017453292519943295;

void store_real(Kex_symbol_rec* group, double v)
{
    Kex_symbol_rec c;
    c.set_real(v);
    kex_store_group_symbol(group, &c);
}
}  // namespace

void D2con_ellips_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    d2con_store_point(cell, center);
    store_real(cell, GDGVectorAngleXY(frame[0]) * degrees_per_radian);
    store_real(cell, maj_radius);
    store_real(cell, min_radius);
    if (arc) {
        store_real(cell, start_angle * degrees_per_radian);
        store_real(cell, arc_angle * degrees_per_radian);
    }
}

zor_boolean D2con_ellips_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Everything is read and checked before the record takes it: a refused
    // symbol leaves the ellipse as it was.
    D2con_group_items items(cell);
    Zor_object* old_world = world;
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    Zor_object* read_world = world;
    world = old_world;
    GDGVector c;
    double rotation = 0.0, a = 0.0, b = 0.0;
    if (!d2con_read_point(items.next(), &c) || !d2con_read_real(items.next(), &rotation) ||
        !d2con_read_real(items.next(), &a) || !d2con_read_real(items.next(), &b))
        return false;
    ellips_rec trial = *this;
    const int16_t status = trial.set_checked(c, rotation * radians_per_degree, a, b);
    if (!d2con_hook_geometry_check(status))
        return false;
    if (items.more()) {
        double start = 0.0, sweep = 0.0;
        if (!d2con_read_real(items.next(), &start) || !d2con_read_real(items.next(), &sweep))
            return false;
        trial.start_angle = start * radians_per_degree;
        trial.arc_angle = sweep * radians_per_degree;
    }
    if (items.more())
        return false;
    trial.arc = trial.is_arc();
    trial.update_orientation();
    static_cast<ellips_rec&>(*this) = trial;
    world = read_world;
    return true;
}

int16_t ellips_rec::set_checked(const GDGVector& c, double rotation, double a, double b)
{
    GDGElliptic e = *this;
    int16_t status = 0;
    e.set(c, rotation, a, b, status);
    if (status == 0)
        static_cast<GDGElliptic&>(*this) = e;
    return status;
}

double ellips_rec::start_polar_angle() const
{
    return GDGVectorAngleXY(start_point() - center);
}

double ellips_rec::polar_sector() const
{
    const double a1 = start_polar_angle();
    double a3 = GDGVectorAngleXY(end_point() - center);
    if (a1 > a3)
        a3 += 2.0 * M_PI;
    return std::fabs(a3 - a1);
}

void D2con_ellips_rec::assign_geometry(const D2con_ellips_rec& source)
{
    static_cast<GDGElliptic&>(*this) = source;
    arc = source.arc;
    g2d_geometry::assign_geometry(source);
    copy_world(source);
    for (uint32_t bit : {0x80u, 0x400u, 0x200u})
        set_flags(bit, (source.flags & bit) != 0);
}

void D2con_ellips_rec::assign_transformed(const D2con_ellips_rec& source, const GDGMatrix& m)
{
    assign_geometry(source);
    transform(m);
}

D2con_ellips_rec* D2con_ellips_rec::intern_to_d3(D2con_ellips_rec* work) const
{
    if (work == this)
        fau_severe_error("D2con_cir_rec::intern_to_d2 : (this == memory) not allowed!!");
    else
        work->COPY(this, 0);
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return work;
    if (d2con_world_is_special(*w)) {
        double ox = 0.0, oy = 0.0;
        w->unscale_rotate_vector(center.x - w->origin.x, center.y - w->origin.y, &ox, &oy);
        work->center = GDGVector(w->origin.x + ox, w->origin.y + oy, w->origin.z);
        for (int i : {0, 1}) {
            w->unscale_rotate_vector(frame[i].x, frame[i].y, &ox, &oy);
            work->frame[i] = GDGVectorNormalize(GDGVector(ox, oy, 0.0));
        }
    }
    GDGMatrix m;
    if (d2con_world_placement(*w, &m)) {
        D2con_ellips_rec source;
        source = *work;
        work->assign_transformed(source, m);
    }
    return work;
}
