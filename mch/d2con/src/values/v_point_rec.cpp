/*
 * Gives a 2D point with its world the operations of a stored value: copying, comparing, file and
 * symbol forms, transformation, placement in 3D and script attributes. Both readers collect the
 * coordinates in a local vector and call set_point last, so a refused input leaves the old
 * coordinates. assign_transformed and intern_to_d3 build on assign_geometry, which carries over
 * the point and its world. The d3 attributes run intern_to_d3 on a scratch point, while x and y
 * come straight from the record.
 */
#include "d2con_values/v_point_rec.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(D2con_point_rec, "point_rec")

D2con_point_rec::D2con_point_rec() = default;
D2con_point_rec::~D2con_point_rec() = default;

D2con_point_rec& D2con_point_rec::operator=(const D2con_point_rec&) = default;

BASIC_MEMBER_COPY(D2con_point_rec)

void D2con_point_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
}

zor_boolean D2con_point_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_point_rec>(data);
    // The "val" event is answered with true and needs no work here; any other event is reported as
    // not handled.
    return d2con_is_event(node, "val");
}

D2CON_NODE_OF(D2con_point_rec, d2con_node_index::point_rec)

namespace {
// Two points in worlds placed differently in 3D are different points.
bool same_placement(const D2con_point_rec& p, const D2con_point_rec& q)
{
    const world_2d_rec* a = d2con_world_record_of(p.world);
    const world_2d_rec* b = d2con_world_record_of(q.world);
    // A missing world or world record on either side counts as the same placement. Two points with
    // equal coordinates therefore differ only when both placements are known and unequal.
    return p.world == nullptr || q.world == nullptr || a == nullptr || b == nullptr ||
           a->ske_position_in_3d == b->ske_position_in_3d;
}
}  // namespace

D2CON_COMPARISON(D2con_point_rec, get_point() == o.get_point() && same_placement(*this, o))

zor_boolean D2con_point_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The order drawable part, construction part, coordinates is the file layout, and
    // READ_FROM_FILE has to follow it.
    return g2d_drawable::write_to_file(output) && g2d_construction::write_to_file(output) &&
           d2con_put_vector(d2con_out(output), get_point());
}

zor_boolean D2con_point_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // The call below requires this flag, but the point does not act on it: construction part and
    // coordinates are written in every case and so are read in every case.
    bool full = false;
    GDGVector p;
    if (!g2d_drawable::read_from_file(input, &full) || !g2d_construction::read_from_file(input) ||
        !d2con_get_vector(d2con_in(input), &p))
        return false;
    set_point(p);
    return true;
}

void D2con_point_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    d2con_store_point(cell, get_point());
}

zor_boolean D2con_point_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    GDGVector p;
    // The point has to be the last entry of the group; anything after it makes the read fail
    // before set_point.
    if (!d2con_read_point(items.next(), &p) || items.more())
        return false;
    set_point(p);
    return true;
}

void D2con_point_rec::assign_geometry(const D2con_point_rec& source)
{
    // The cast limits the assignment to the point_rec part; the world is then copied by its own
    // call.
    static_cast<point_rec&>(*this) = source;
    copy_world(source);
}

void D2con_point_rec::assign_transformed(const D2con_point_rec& source, const GDGMatrix& m)
{
    assign_geometry(source);
    GDGVector p = get_point();
    p.transform(m);
    set_point(p);
}

D2con_point_rec* D2con_point_rec::intern_to_d3(D2con_point_rec* work) const
{
    // Passing the point itself as work is allowed: the copy is skipped and the point is converted
    // in place. Without a world record the function returns work at this stage, unplaced.
    if (work != this)
        work->COPY(this, 0);
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return work;
    if (d2con_world_is_special(*w)) {
        work->assign_geometry(*this);
        // In a special world the point is first replaced by the one that relative_point_of
        // computes from x and y, with z taken as 0. The placement below then runs for special and
        // ordinary worlds alike.
        work->set_point(w->relative_point_of(GDGVector(x, y, 0.0)));
    }
    d2con_place_in_3d(*this, work, *w, "D2con_point_rec");
    return work;
}

namespace {
using P = D2con_point_rec;

template <double point_rec::*axis>
void get_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object))
        kex_return_real(result, p->*axis);
}

template <double point_rec::*axis>
void get_d3_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object)) {
        // The scratch point keeps the 3D result out of the record. Each attribute converts anew,
        // so reading d3_x, d3_y and d3_z runs the conversion three times.
        D2con_point_rec work;
        p->intern_to_d3(&work);
        kex_return_real(result, work.*axis);
    }
}
}  // namespace

void D2con_point_rec::register_class()
{
    basic_record_pool<D2con_point_rec>("point_rec");
    basic_register_script_type("D2con_point_rec", {{"world", d2con_get_world<D2con_point_rec>, d2con_check_object},
                                                   {"x", get_axis<&point_rec::x>, d2con_check_real},
                                                   {"y", get_axis<&point_rec::y>, d2con_check_real},
                                                   {"d3_x", get_d3_axis<&point_rec::x>, d2con_check_real},
                                                   {"d3_y", get_d3_axis<&point_rec::y>, d2con_check_real},
                                                   {"d3_z", get_d3_axis<&point_rec::z>, d2con_check_real}});
    static const Zor_version stamp("mch/d2con/src/v_point_rec", __DATE__, __TIME__);
}
