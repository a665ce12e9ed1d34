#include "d2con_values/v_copy_rec.h"

#include "d2con_values/s_mirror_matrix.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/mes.h"

#include <cmath>

namespace {
constexpr double two_pi = 6.283185307179586;
// How far the mirror line of an axis mirror reaches from its point.
constexpr double mirror_reach = 1000.0;
}  // namespace

D2con_current_copy& d2con_current_copy()
{
    static D2con_current_copy current;
    return current;
}

double d2con_world_angle(Zor_object* world)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? w->a : 0.0;
}

// ---- the definition --------------------------------------------------------------------------------

void copy_rec::update_matrix()
{
    GDGMatrix m = GDGMatrix::identity();
    if (has(translation))
        m = GDGMatrixMultiply(GDGMatrixTranslation(p2 - p1), m);
    if (has(mirror_l)) {
        const GDGVector d(m2.x - m1.x, m2.y - m1.y, 0.0);
        // A line of two equal points mirrors nothing (no setter makes one).
        if (!GDGVectorIsNull(d))
            m = GDGMatrixMultiply(d2con_line_reflection(m1, GDGVectorNormalize(d)), m);
    }
    if (has(mirror_p))
        m = GDGMatrixMultiply(d2con_point_reflection(p2), m);
    if (has(rotation))
        m = GDGMatrixMultiply(d2con_rotation_about(p2, angle), m);
    matrix = m;
}

bool copy_rec::set_translate(const GDGVector& a, const GDGVector& b, Zor_object* reference)
{
    // Refused before anything is stored, so that the points never disagree
    // with the matrix.
    if (a == b) {
        mes_report_error(dbm_find_application("d2con"), 9, MES_WARNING, "Begin- and endpoint are the same");
        return false;
    }
    set_shift(a, b, reference);
    return true;
}

void copy_rec::set_shift(const GDGVector& a, const GDGVector& b, Zor_object* reference)
{
    p1 = a;
    p2 = b;
    world2 = reference;
    set_kind(translation);
    update_matrix();
}

void copy_rec::set_length_angle(const GDGVector& a, Zor_object* reference, double direction, double length)
{
    const double phi = d2con_world_angle(reference) + direction;
    p1 = a;
    p2.x = a.x + std::cos(phi) * length;
    p2.y = a.y + std::sin(phi) * length;
    world2 = reference;
    set_kind(translation);
    update_matrix();
}

void copy_rec::set_rotate(const GDGVector& centre, Zor_object* reference, double turn)
{
    p1 = p2 = centre;
    world2 = reference;
    angle = turn;
    set_kind(rotation);
    update_matrix();
}

void copy_rec::set_translate_rotate(const GDGVector& a, const GDGVector& b, Zor_object* reference, double turn)
{
    p1 = a;
    p2 = b;
    world2 = reference;
    angle = turn;
    set_kind(translation | rotation);
    update_matrix();
}

void copy_rec::set_translate_rotate_mirror_line(const GDGVector& a, const GDGVector& b, Zor_object* reference,
                                                const GDGVector& l1, const GDGVector& l2, double turn)
{
    p1 = a;
    p2 = b;
    world2 = reference;
    m1 = l1;
    m2 = l2;
    angle = turn;
    set_kind(translation | rotation | mirror_l);
    update_matrix();
}

void copy_rec::set_translate_mirror_axis(const GDGVector& a, const GDGVector& b, Zor_object* reference, bool mirror_x,
                                         bool mirror_y)
{
    p1 = a;
    p2 = b;
    world2 = reference;
    m1 = b;
    if (mirror_x && mirror_y) {
        set_kind(translation | mirror_p);
    } else if (mirror_x || mirror_y) {
        double dx = mirror_x ? mirror_reach : 0.0;
        double dy = mirror_x ? 0.0 : mirror_reach;
        if (const world_2d_rec* w = d2con_world_record_of(reference); w != nullptr && w->rotated) {
            const double ux = dx, uy = dy;
            w->scale_rotate_vector(ux, uy, &dx, &dy);
        }
        m2 = GDGVector(b.x + dx, b.y + dy, b.z);
        set_kind(translation | mirror_l);
    } else {
        set_kind(translation);
    }
    update_matrix();
}

void copy_rec::clear_angle_unless_rotated()
{
    if (!has(rotation))
        angle = 0.0;
}

// ---- the record ---------------------------------------------------------------------------------------

BASIC_DEFINE_POOL(D2con_copy_rec, "copy_rec")

D2con_copy_rec::D2con_copy_rec() = default;
D2con_copy_rec::~D2con_copy_rec() = default;

D2con_copy_rec& D2con_copy_rec::operator=(const D2con_copy_rec&) = default;

BASIC_MEMBER_COPY(D2con_copy_rec)

void D2con_copy_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
    if (world2 != nullptr)
        function(&world2, data);
}

D2CON_NODE_OF(D2con_copy_rec, d2con_node_index::copy_rec)

D2CON_COMPARISON(D2con_copy_rec, kind == o.kind && p1 == o.p1 && p2 == o.p2 && m1 == o.m1 && m2 == o.m2 &&
                                     angle == o.angle && world2 == o.world2 && matrix == o.matrix)

void D2con_copy_rec::reset()
{
    set_kind(0);
    p1 = p2 = m1 = m2 = GDGVector();
    angle = 0.0;
    matrix = GDGMatrix::identity();
}

void D2con_copy_rec::assign_definition(const D2con_copy_rec& source)
{
    static_cast<copy_rec&>(*this) = source;
    copy_world(source);
}

void D2con_copy_rec::transform(const D2con_copy_rec& source, const GDGMatrix& m)
{
    assign_definition(source);
    for (GDGVector* p : {&p1, &p2, &m1, &m2})
        p->transform(m);
    if (gdg_matrix_is_mirroring(m)) {
        angle = -angle;
        if (angle < 0.0)
            angle += two_pi;
    }
    update_matrix();
}

void D2con_copy_rec::adjust_to_target_world()
{
    const double difference = d2con_world_angle(world2) - d2con_world_angle(world);
    if (std::fabs(difference) > gdg_angle_tolerance)
        matrix = GDGMatrixMultiply(d2con_rotation_about(p2, difference), matrix);
}

D2con_copy_rec* D2con_copy_rec::intern_to_d3(D2con_copy_rec* work) const
{
    if (work != this)
        work->COPY(this, 0);
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return work;
    if (d2con_world_is_special(*w)) {
        work->assign_definition(*this);
        // p2 is taken as a vector, without the origin.
        work->p1 = w->relative_point_of(p1);
        work->p2 = w->relative_vector_of(p2);
    }
    d2con_place_in_3d(*this, work, *w, "D2con_copy_rec");
    return work;
}

zor_boolean D2con_copy_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "val"))
        return true;
    auto* event = static_cast<D2con_copy_event*>(data);
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_copy_rec>(data);
    if (d2con_is_event(node, "group_copy") || d2con_is_event(node, "vector_copyvector")) {
        if (event != nullptr && event->source != nullptr && event->command != nullptr) {
            const D2con_copy_rec& source = *event->source;
            transform(source, event->command->matrix);
            const bool same_worlds = world == world2;
            world = event->command->world2;
            if (same_worlds)
                world2 = event->command->world2;
        }
        return true;
    }
    if (d2con_is_event(node, "vector_mirrorvector") || d2con_is_event(node, "group_copymirror")) {
        if (event != nullptr && event->source != nullptr)
            transform(*event->source, event->mirror);
        return true;
    }
    return false;
}

// ---- model file ------------------------------------------------------------------------------------------

zor_boolean D2con_copy_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    return g2d_construction::write_to_file(output) && d2con_put_optional_reference(out, world2) &&
           d2con_put_vector(out, p1) && d2con_put_vector(out, p2) && d2con_put_vector(out, m1) &&
           d2con_put_vector(out, m2) && out->put_double(angle) && out->put_char(static_cast<char>(kind & 0x0F)) &&
           d2con_put_matrix(out, matrix);
}

zor_boolean D2con_copy_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    if (!g2d_construction::read_from_file(input))
        return false;
    Zor_object* target = nullptr;
    const bool reference_read = d2con_record_version(input) <= 0 ? d2con_get_plain_reference(in, &target)
                                                            : d2con_get_optional_reference(in, &target);
    GDGVector a, b, l1, l2;
    double turn = 0.0;
    uint8_t bits = 0;
    GDGMatrix m;
    if (!reference_read || !d2con_get_vector(in, &a) ||
        !d2con_get_vector(in, &b) || !d2con_get_vector(in, &l1) || !d2con_get_vector(in, &l2) ||
        !d2con_get_double(in, &turn) || !d2con_get_byte(in, &bits) || !d2con_get_matrix(in, &m))
        return false;
    world2 = target;
    p1 = a;
    p2 = b;
    m1 = l1;
    m2 = l2;
    angle = turn;
    set_kind(bits);
    matrix = m;
    return true;
}
