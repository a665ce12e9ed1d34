/*
 * Implements two values: a spline, made of a NURBS curve, a parameter code, a world and a style,
 * and a plain vector of doubles. Both can be copied and converted to and from files and symbol
 * groups, and both share compare_by_identity for the == operator. The file readers fill a local
 * curve or vector and move it in at the end, whereas the symbol readers clear the old content
 * before they parse. For 3D use, intern_to_d3 transforms a copy of the spline through
 * assign_transformed, which itself starts with assign_geometry.
 */
#include "d2con_values/v_spline_rec.h"

#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"

#include "gdglib/gdg_curve.h"

#include <algorithm>
#include <cmath>

BASIC_DEFINE_POOL(D2con_spline_rec, "spline_rec")

D2con_spline_rec::D2con_spline_rec() = default;
D2con_spline_rec::~D2con_spline_rec() = default;

D2con_spline_rec& D2con_spline_rec::operator=(const D2con_spline_rec&) = default;

// The copy takes the curve, the code and the drawable part; the style and
// the z level of the target stay.
void D2con_spline_rec::COPY(const Zor_value* source, int)
{
    const auto* s = dynamic_cast<const D2con_spline_rec*>(source);
    // A source of another class or the record itself changes nothing.
    if (s == nullptr || s == this)
        return;
    static_cast<GDGNurbs&>(*this) = *s;
    param_code = s->param_code;
    static_cast<g2d_drawable&>(*this) = *s;
}

void D2con_spline_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
    g2d_geometry::find_object(function, data);
}

zor_boolean D2con_spline_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_spline_rec>(data);
    return d2con_is_event(node, "val");
}

D2CON_NODE_OF(D2con_spline_rec, d2con_node_index::spline_rec)

namespace {
// Splines are never compared by content: another record of the class is
// a caller's mistake.
template <class T>
bool compare_by_identity(const T& self, const Zor_value& other, const char* class_name)
{
    bool equal = false;
    // d2con_compare_decided settles the cases it can and puts the answer in equal. What it leaves
    // open is reported as an error and counts as not equal.
    if (d2con_compare_decided(self, other, class_name, &equal))
        return equal;
    fau_severe_error((std::string("The == operator for ") + class_name + " was not properly overloaded!").c_str());
    return false;
}
}  // namespace

bool D2con_spline_rec::operator==(const Zor_value& other) const
{
    return compare_by_identity(*this, other, "D2con_spline_rec");
}

zor_boolean D2con_spline_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    // In the short form the drawable part is the whole record, and the write has succeeded at this
    // point.
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    return g2d_geometry::write_to_file(output) && GDGNurbs::write_to_file(*out) &&
           out->write_short(static_cast<int16_t>(param_code));
}

zor_boolean D2con_spline_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    // A short record holds no curve, so curve, style and code keep their present values and the
    // read still succeeds.
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    // The library checks the counts against the bytes left and refuses
    // negative ones; the curve changes only when the whole block was read.
    GDGNurbs curve;
    int16_t code = 0;
    if (!g2d_geometry::read_from_file(input) || !curve.read_from_file(*in, d2con_file_io_version()) ||
        !d2con_get_short(in, &code))
        return false;
    // Reached only after the style, the curve and the code were all read, so curve and code change
    // together.
    static_cast<GDGNurbs&>(*this) = std::move(curve);
    param_code = code;
    return true;
}

void D2con_spline_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    // to_kex_list builds a group of its own. Its members are appended one by one so that the curve
    // lies flat in the outer group, between the drawable entries and the code, and not as a nested
    // group.
    Kex_symbol_rec curve;
    to_kex_list(&curve);
    D2con_group_items members(&curve);
    for (Kex_symbol_rec* m : members.items)
        kex_store_group_symbol(cell, m);
    Kex_symbol_rec code;
    kex_return_integer(&code, param_code);
    kex_store_group_symbol(cell, &code);
}

zor_boolean D2con_spline_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    // These refusals come before the curve is cleared, so the old curve survives them. A failure
    // further down does not bring it back.
    if (!items.is_group || !g2d_drawable::read_from_symbol(items) || items.items.empty())
        return false;
    // A read makes a new curve: nothing of the old one is appended to.
    gdg_nurbs_clear(*this);
    Kex_symbol_rec* at = items.items.front();
    if (!from_kex_list(cell, &at))
        return false;
    int32_t code = -1;
    // from_kex_list leaves the cursor on the last entry it used, so one step leads to the code.
    // The code must be an integer from 0 to 4: 4 is taken, 5 is refused.
    if (!kex_group_next(&at) || !d2con_read_integer(at, &code) || code < 0 || code > 4)
        return false;
    param_code = code;
    // The code has to be the last entry. A further one makes the result false, although curve and
    // code are already set by then.
    return !kex_group_next(&at);
}

void D2con_spline_rec::assign_geometry(const D2con_spline_rec& source)
{
    static_cast<GDGNurbs&>(*this) = source;
    param_code = source.param_code;
    // Unlike COPY, this also takes over the g2d_geometry part, but of the drawable part it copies
    // just the world.
    g2d_geometry::assign_geometry(source);
    copy_world(source);
}

void D2con_spline_rec::assign_transformed(const D2con_spline_rec& source, const GDGMatrix& m)
{
    assign_geometry(source);
    transform(m);
}

// Callers must go on with the returned pointer and not with work: without a world record or a
// placement the spline itself is returned and work is left untouched.
const D2con_spline_rec* D2con_spline_rec::intern_to_d3(D2con_spline_rec* work) const
{
    const world_2d_rec* w = d2con_world_record_of(world);
    GDGMatrix m;
    if (w == nullptr || !d2con_world_placement(*w, &m))
        return this;
    if (work == this) {
        fau_severe_error("D2con_spline_rec::intern_to_d3 : (this == memory) not allowed!!");
        // When source and target are the same record the error is reported, and the work is still
        // done from a separate copy, so that the curve is not read while it is being overwritten.
        D2con_spline_rec source;
        source = *this;
        work->assign_transformed(source, m);
    } else {
        work->assign_transformed(*this, m);
    }
    return work;
}

double D2con_spline_rec::distance_to_point(const GDGVector& p) const
{
    // 1e300 stands for "no distance": an empty or inconsistent curve gives it, and so does an
    // approximation without points. A search for the nearest object then passes over such a
    // spline.
    if (get_point_count() == 0 || !is_consistent())
        return 1e300;
    // The distance is measured to an approximating curve made with the value 0.1, not to the
    // spline itself, so the result is approximate too.
    GDGCurve approximation = to_curve(0.1);
    double d = 1e300;
    if (approximation.count > 0) {
        const double t = approximation.parameter_of_point(p);
        const GDGVector q = approximation.point_at(t, 1);
        d = std::min(GDGVectorLength(q - p), 1e300);
    }
    // The approximation is released by hand. The early return above comes before it is created, so
    // both paths are covered.
    GDGCurveDestruct(&approximation);
    return d;
}

BASIC_DEFINE_POOL(D2con_node_vec, "node_vec")

D2con_node_vec::D2con_node_vec() = default;
D2con_node_vec::~D2con_node_vec() = default;
D2con_node_vec& D2con_node_vec::operator=(const D2con_node_vec&) = default;

void D2con_node_vec::COPY(const Zor_value* source, int)
{
    if (const auto* s = dynamic_cast<const D2con_node_vec*>(source); s != nullptr && s != this)
        values = s->values;
}

D2CON_NODE_OF(D2con_node_vec, d2con_node_index::node_vec)

bool D2con_node_vec::operator==(const Zor_value& other) const
{
    return compare_by_identity(*this, other, "D2con_node_vec");
}

zor_boolean D2con_node_vec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    // The number of values goes first because READ_FROM_FILE needs it to size its vector.
    bool ok = out->put_int(static_cast<int32_t>(values.size()));
    for (double v : values)
        ok = out->put_double(v) && ok;
    return ok;
}

zor_boolean D2con_node_vec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    if (d2con_record_version(input) != 0)
        return false;
    Zor_mif_buffer_class* in = d2con_in(input);
    int32_t n = 0;
    // The count is checked against the bytes left before memory is requested, at 8 bytes a value:
    // with 24 bytes left, 3 passes and 4 is refused. The 64-bit product matters, since 300000000
    // values need 2400000000 bytes, more than an int32_t holds.
    if (!d2con_get_int(in, &n) || n < 0 || int64_t{n} * 8 > int64_t{in->size()} - in->get_position())
        return false;
    std::vector<double> read(static_cast<std::size_t>(n));
    for (double& v : read)
        if (!d2con_get_double(in, &v))
            return false;
    // The old values are replaced only here, after the last one was read.
    values = std::move(read);
    return true;
}

void D2con_node_vec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (double v : values) {
        Kex_symbol_rec c;
        c.set_real(v);
        kex_store_group_symbol(cell, &c);
    }
}

zor_boolean D2con_node_vec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Unlike the file read, this gives up the old values at once. A refused group leaves the
    // vector empty, and a wrong third entry leaves the first two values in it.
    values.clear();
    D2con_group_items items(cell);
    if (!items.is_group || items.items.empty())
        return false;
    for (Kex_symbol_rec* item : items.items) {
        double v = 0.0;
        if (!d2con_read_real(item, &v))
            return false;
        values.push_back(v);
    }
    return true;
}
