// The root worlds at a drawing position (unturned, or turned by an angle),
// the worlds placed on points of another world, the drawing position of a
// point, and the Bessel end condition of splines (the model's global
// default).

#include "actions/worlds/a_world.h"

#include "actions/common/a_action.h"

#include "d2con_core/s_d23_position.h"
#include "d2con_core/s_globals.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_value_math.h"

#include "basic_core/s_display.h"
#include "basic_records/v_dreal.h"
#include "dbm/zor_basket.h"
#include "gdglib/gdg_records.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_schema/d2con_nodes_actions_world3d.h"
#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_point.h"
#include "d2con_core/d2con_classes_actions_world.h"
#include "d2con_core/d2con_classes_actions_world3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double least_scale = 0.00001;

// A root world: at the drawing position, of the view scale, unturned. Its
// elements measure in it, and so does its own record; its base is the
// model's first world. The first world itself names no world: it is in
// every model, also in those of user definitions, whose instances cannot
// yet be read back with a record that refers to its own object.
void place_root_world(Zor_action* action, D2con_world_rec& result, const GDGVector& at, double scale)
{
    Zor_object* first = nullptr;
    if (Zor_basket_rec* basket = action->get_basket())
        if (Zor_action* made = basket->find_action_by_id(d2con_global_object_number(d2con_global::first_world)))
            if (made != action)
                first = made->select_result();
    result.world = first != nullptr ? action->select_result() : nullptr;
    result.base_world = first;
    result.set_origin_and_scale(GDGVector(at.x, at.y, 0.0), scale);
}

// The real of a value parameter; none when it holds no real.
const Basic_dreal* real_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<const Basic_dreal*>(action->select_value_par(node, found));
}

}  // namespace

bool d2con_scale_allowed(double scale, zor_boolean& ok)
{
    if (ok && scale < least_scale)
        d2con_report(28, "Absolute scalingfactor too small\nmust be at least 0,00001", ok);
    return ok;
}

Zor_object* d2con_point_of_position(Zor_object* pos)
{
    Zor_action* made = pos != nullptr ? pos->get_is_created_by() : nullptr;
    if (made == nullptr || made->get_node() != &n_d2con_coord_onpoint)
        return nullptr;
    return made->select_obj_par(&n_d2con_coord_onpoint_p);
}

void d2con_use_up_point(Zor_action* action, Zor_object* point)
{
    Zor_object* made = action->select_result();
    if (point == nullptr || made == nullptr || !action->first_exec_on() || action->get_flag(flag_temporary) ||
        made->deleted_on() || made->get_flag(flag_just_loaded) || made->get_flag(flag_temporary))
        return;
    basic_display().remove_graphics(point);
    point->set_deleted();
}

namespace {

// The point of a position made on a point; ok false when that point cannot
// be computed, which leaves the world as it was.
Zor_object* computed_point_of_position(Zor_object* pos, zor_boolean& ok)
{
    Zor_object* point = d2con_point_of_position(pos);
    if (point != nullptr && !point->eval())
        ok = false;
    return point;
}

// The inputs of a root world: all given (else of the wrong type) and a
// scale that is not too small.
bool root_inputs_allowed(bool given, const Basic_dreal* s, zor_boolean& ok)
{
    if (ok && (!given || s == nullptr))
        d2con_report_wrong_type(ok);
    return d2con_scale_allowed(s != nullptr ? s->data : 0.0, ok);
}

// A root world placed where a point shows takes over the point world's
// flags 0x80 and 0x100 and its 3D sketch position.
void inherit_point_world(D2con_world_rec& result, Zor_object* point)
{
    const D2con_point_rec* p = zor_record_of<D2con_point>(point);
    const D2con_world_rec* from = p != nullptr ? zor_record_of<D2con_world>(p->world) : nullptr;
    if (from == nullptr)
        return;
    for (uint32_t bit : {0x80u, 0x100u})
        result.set_flags(bit, (from->flags & bit) != 0);
    result.ske_position_in_3d = from->ske_position_in_3d;
}

// A root world at a position, placed by `place` at the position's
// coordinate once the inputs are allowed; one at a point's drawing position
// uses the point up, and takes over from the point's world when `inherit`
// answers so for the placed world.
template <class Place, class Inherit>
void root_world_at(Zor_action* action, Zor_object* pos_object, bool given, const Basic_dreal* s, zor_boolean& ok,
                   Place place, Inherit inherit)
{
    const D23bs_coord_rec* pos = zor_record_of<D23bs_wcoord>(pos_object);
    if (!root_inputs_allowed(given && pos != nullptr, s, ok))
        return;
    D2con_result<D2con_world> result{action};
    if (!result)
        return;
    Zor_object* point = computed_point_of_position(pos_object, ok);
    if (!ok)
        return;
    place(*result.get(), pos->get_coord());
    if (point == nullptr)
        return;
    if (inherit(*result.get()))
        inherit_point_world(*result.get(), point);
    d2con_use_up_point(action, point);
}

bool always(const D2con_world_rec&)
{
    return true;
}

}  // namespace

void D2con_world_first::EXECUTE(zor_boolean& ok)
{
    Zor_object* pos = select_obj_par(&n_d2con_world_first_pos);
    const Basic_dreal* s = real_par(this, &n_d2con_world_first_s);
    root_world_at(
        this, pos, true, s, ok,
        [&](D2con_world_rec& world, const GDGVector& at) { place_root_world(this, world, at, s->data); }, always);
}

// The root world of a 3D sketch: placed as the first world, taking nothing
// from a point.
void D2con_world_3d_first::EXECUTE(zor_boolean& ok)
{
    const D23bs_coord_rec* pos = zor_record_of<D23bs_wcoord>(select_obj_par(&n_d2con_world_3d_first_pos));
    const Basic_dreal* s = real_par(this, &n_d2con_world_3d_first_s);
    if (!root_inputs_allowed(pos != nullptr, s, ok))
        return;
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    place_root_world(this, *result.get(), pos->get_coord(), s->data);
}

namespace {

// For the link to a 3D module, a turned root world keeps its 3D sketch
// position on its object as well: stored when the world is first made (or
// has none stored), and taken back from there when it is computed again, so
// that a position the 3D side gave it outlives the record's own. A world at
// a point's drawing position has the point world's instead and stores none.
void keep_3d_position(Zor_action* action, D2con_world_rec& world, bool at_point)
{
    if (!d2con_3d_link_on() || d2con_world_is_special(world))
        return;
    Zor_object* result = action->select_result();
    if (at_point) {
        globals_d2con_set_d23_position(result, nullptr);
        return;
    }
    Zor_object* stored = action->first_exec_on() ? nullptr : globals_d2con_get_d23_position(result);
    if (stored == nullptr)
        globals_d2con_set_d23_position(result, world.ske_position_in_3d);
    else
        world.ske_position_in_3d = stored;
}

}  // namespace

// A root world turned by an angle, marked rotated also for a zero angle.
// Only the link to a 3D module carries the point world's flags over.
void D2con_world_firstrota::EXECUTE(zor_boolean& ok)
{
    const D23bs_an_rec* an = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_world_firstrota_an));
    const Basic_dreal* s = zor_record_of<D23bs_number>(select_obj_par(&n_d2con_world_firstrota_s));
    Zor_object* pos = select_obj_par(&n_d2con_world_firstrota_pos);
    root_world_at(
        this, pos, an != nullptr, s, ok,
        [&](D2con_world_rec& world, const GDGVector& at) {
            place_root_world(this, world, at, s->data);
            world.set_angle(an->get_value());
            world.rotated = true;
            world.update();
            keep_3d_position(this, world, d2con_point_of_position(pos) != nullptr);
        },
        [](const D2con_world_rec& world) { return d2con_3d_link_on() && !d2con_world_is_special(world); });
}

// A root world drawn in an oblique projection: its y axis leans by the
// angle (taken in [0, 2 pi)), and the drawing position is taken back
// through that lean before it becomes the origin.
void D2con_world_project::EXECUTE(zor_boolean& ok)
{
    const D23bs_an_rec* an = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_world_project_an));
    const Basic_dreal* s = zor_record_of<D23bs_number>(select_obj_par(&n_d2con_world_project_s));
    root_world_at(this, select_obj_par(&n_d2con_world_project_pos), an != nullptr, s, ok,
                  [&](D2con_world_rec& world, const GDGVector& at) {
                      world_2d_rec projection;
                      projection.skewed = false;
                      projection.set_skew(d23bs_normalize_angle(an->get_value()), 0.0);
                      double x = 0.0, y = 0.0;
                      projection.unskew_point(at.x, at.y, &x, &y);
                      place_root_world(this, world, GDGVector(x, y, 0.0), s->data);
                      world.skewed = false;
                      world.set_skew(projection.skew_angle1, 0.0);
                  },
                  always);
}

void D2con_world_onpoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_world_onpoint_p, ok);
    const Basic_dreal* s = real_par(this, &n_d2con_world_onpoint_s);
    if (ok && s == nullptr)
        d2con_report_wrong_type(ok);
    if (p == nullptr || !d2con_scale_allowed(s != nullptr ? s->data : 0.0, ok))
        return;
    const world_2d_rec* base = d2con_world_record_of(p->world);
    if (base == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    // The point keeps its place on the drawing, whatever the new scale.
    result->at_point_with_scale(*base, p->get_point(), s->data);
    result->base_world = p->world;
    result->world = select_result();
    d2con_use_up_point(this, select_obj_par(&n_d2con_world_onpoint_p));
}

void D2con_world_points3::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* orig = d2con_point_par(this, &n_d2con_world_points3_orig, ok);
    const auto* px = zor_par_record<D2con_point>(this, &n_d2con_world_points3_px);
    const auto* pxy = zor_par_record<D2con_point>(this, &n_d2con_world_points3_pxy);
    if (ok && (px == nullptr || pxy == nullptr))
        d2con_report_wrong_type(ok);
    if (orig == nullptr || !ok)
        return;
    const world_2d_rec* base = d2con_world_record_of(orig->world);
    if (base == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    GDGLine axis;
    axis.start = orig->get_point();
    axis.s_vec = px->get_point() - orig->get_point();
    if (GDGVectorIsNull(axis.s_vec) || axis.distance_to_point(pxy->get_point(), false) < least_scale) {
        d2con_report(16, "3 Points on a line", ok);
        return;
    }
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    result->from_three_points(*base, orig->get_point(), px->get_point(), pxy->get_point());
    result->base_world = orig->world;
    result->world = select_result();
    d2con_use_up_point(this, select_obj_par(&n_d2con_world_points3_orig));
}

void D2con_coord_onpoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_coord_onpoint_p, ok);
    if (p == nullptr)
        return;
    const world_2d_rec* world = d2con_world_record_of(p->world);
    if (world == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    Zor_keyed_result<D23bs_wcoord, &D23bs_wcoord::access_val, &D23bs_wcoord::update_val> result{this};
    if (!result)
        return;
    // The drawing position, not the model coordinates.
    double vx = 0.0, vy = 0.0;
    world->intern_to_view_xy(p->x, p->y, &vx, &vy);
    result->set_coord(GDGVector(vx, vy, 0.0));
}


// A world on a point of another world W, turned and scaled in W's frame:
// it keeps W's turn, projection and view scale, turns further by `r` and
// measures its axes in W's x unit.
void D2con_world_rota_scale::EXECUTE(zor_boolean& ok)
{
    Zor_object* p_object = select_obj_par(&n_d2con_world_rota_scale_p);
    const D2con_point_rec* p = zor_record_of<D2con_point>(p_object);
    const D23bs_an_rec* r = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_world_rota_scale_r));
    Zor_object* sx = select_obj_par(&n_d2con_world_rota_scale_sx);
    Zor_object* sy = select_obj_par(&n_d2con_world_rota_scale_sy);
    if (ok && (p == nullptr || r == nullptr || sx == nullptr || sy == nullptr))
        d2con_report_wrong_type(ok);
    d2con_check_drawables(ok, {{const_cast<D2con_point_rec*>(p), p_object}});
    if (!ok)
        return;
    const double scale_x = d2con_length_value(sx);
    const double scale_y = d2con_length_value(sy);
    // A negative scale mirrors the frame; only a too small one is refused.
    if (!d2con_scale_allowed(std::min(std::fabs(scale_x), std::fabs(scale_y)), ok))
        return;
    const world_2d_rec* base = d2con_world_record_of(p->world);
    if (base == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    // The point keeps its place on the drawing at the base's view scale.
    result->at_point_with_scale(*base, p->get_point(), base->scale);
    result->scale_x = base->scale_x_length(scale_x);
    result->scale_y = base->scale_x_length(scale_y);
    result->set_angle(r->get_value() + base->a);
    result->rotated = true;
    result->update();
    result->base_world = p->world;
    result->world = select_result();
    d2con_use_up_point(this, p_object);
}
