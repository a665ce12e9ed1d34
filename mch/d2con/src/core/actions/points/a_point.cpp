// The points placed relative to a point in that point's world, and the
// origin point of a world: by an offset in x and y (or in one of them, or in
// x, y and z), by the x of one point and the y of another in a turned
// system, by an angle and a length, at a world's origin.

#include "actions/common/a_action.h"

#include "d2con_core/s_globals.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_core/s_value_math.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_par.h"
#include "gdglib/gdg_records.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_core/d2con_classes_actions_point.h"

#include <cmath>
#include <tuple>

namespace {

constexpr double angle_tolerance = 0.00001;

double angle_value(const Zor_action* action, zor_node_rec* node)
{
    const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(action->select_obj_par(node));
    return angle != nullptr ? d23bs_normalize_angle(angle->get_value()) : 0.0;
}

// The offset (dx, dy) in the reference point's world, turned into model
// coordinates, added to the point. Inline in each execution: the call's
// frame cost as much as the addition.
[[gnu::always_inline]] inline void place_relative(Zor_action* action, const D2con_point_rec& p, double dx, double dy,
                                                  double dz)
{
    D2con_result<D2con_point> result{action};
    if (!result)
        return;
    // The point's world; its coordinates are written below.
    result->copy_world(p);
    double x = dx, y = dy;
    if (const world_2d_rec* world = d2con_world_of(p.world))
        world->scale_rotate_vector(dx, dy, &x, &y);
    result->set_point(p.get_point() + GDGVector(x, y, dz));
}

// Every case of the relative point's execution, the inputs looked up.
[[gnu::noinline]] void relative_looked_up(Zor_action* action, zor_boolean& ok)
{
    // The inputs in one pass: the checks of the point change no parameter.
    const auto [point, dx, dy] = zor_select_obj_pars(action, D2CON_PAR(point_relative_p), D2CON_PAR(point_relative_dx),
                                                     D2CON_PAR(point_relative_dy));
    const D2con_point_rec* p = d2con_checked_record<D2con_point>(point, ok);
    if (p == nullptr)
        return;
    place_relative(action, *p, d2con_length_value(dx), d2con_length_value(dy), 0.0);
}

// The common road's reads: the point and its lengths in place (see
// zor_par_records_in_order), the result a point and the point's world a
// world object with its own record. The world is what the point's record
// names, asked again at each execution.
struct Relative_reads {
    D2con_point_rec* p = nullptr;
    D23bs_len_rec* dx = nullptr;
    D23bs_len_rec* dy = nullptr;
    D2con_point* out = nullptr;
    const D2con_world* world = nullptr;

    bool operator==(const Relative_reads& o) const { return p == o.p && dx == o.dx && dy == o.dy && out == o.out; }
    bool holds() const { return p->world == world; }
    [[gnu::always_inline]] bool read(Zor_action* action)
    {
        std::tuple<D2con_point_rec*, D23bs_len_rec*, D23bs_len_rec*> in;
        if (!zor_par_records_in_order<D2con_point, D23bs_length, D23bs_length>(
                action, in, D2CON_PAR(point_relative_p), D2CON_PAR(point_relative_dx), D2CON_PAR(point_relative_dy)))
            return false;
        std::tie(p, dx, dy) = in;
        out = d2con_exact_result<D2con_point>(action);
        world = zor_exact<D2con_world>(p->world);
        return out != nullptr && world != nullptr && world->record() != nullptr;
    }
    [[gnu::always_inline]] bool write(zor_boolean&) const
    {
        D2con_result<D2con_point> result{*out};
        result->copy_world(*p);
        double x = 0.0, y = 0.0;
        world->record()->scale_rotate_vector(dx->get_value(), dy->get_value(), &x, &y);
        result->set_point(p->get_point() + GDGVector(x, y, 0.0));
        return true;
    }
};

}  // namespace

void D2con_point_relative::EXECUTE(zor_boolean& ok)
{
    // The common road, with the lengths' stored values; it calls nothing,
    // so saves no registers.
    const Dbm_lean_taken offered = dbm_take_lean_slot(this);
    D2con_road<Relative_reads, relative_looked_up>::execute(this, ok, offered, d2con_lengths_stored());
}

void D2con_point_samey::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_samey_p1, ok);
    if (p == nullptr)
        return;
    place_relative(this, *p, d2con_length_value(select_obj_par(&n_d2con_point_samey_deltax)), 0.0, 0.0);
}

void D2con_point_samex::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_point_samex_p1, ok);
    if (p == nullptr)
        return;
    place_relative(this, *p, 0.0, d2con_length_value(select_obj_par(&n_d2con_point_samex_deltay)), 0.0);
}

void D2con_point_relative3d::EXECUTE(zor_boolean& ok)
{
    Zor_object* object = select_obj_par(&n_d2con_point_relative3d_p);
    const D2con_point_rec* p = zor_record_of<D2con_point>(object);
    if (ok && p == nullptr)
        d2con_report_wrong_type(ok);
    if (!ok)
        return;
    place_relative(this, *p, d2con_length_value(select_obj_par(&n_d2con_point_relative3d_dx)),
                   d2con_length_value(select_obj_par(&n_d2con_point_relative3d_dy)),
                   d2con_length_value(select_obj_par(&n_d2con_point_relative3d_dz)));
}

void D2con_point_relativex1y2::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_point_relativex1y2_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_point_relativex1y2_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    const double an = angle_value(this, &n_d2con_point_relativex1y2_an);
    const world_2d_rec* world = d2con_world_record_of(p1->world);
    D2con_result<D2con_point> result{this};
    if (!result)
        return;
    result->assign_geometry(*p1);
    if (std::fabs(an) < angle_tolerance) {
        if (world != nullptr && world->rotated) {
            const GDGVector v = p2->get_point() - p1->get_point();
            double ux = 0.0, uy = 0.0, x = 0.0, y = 0.0;
            world->unscale_rotate_vector(v.x, v.y, &ux, &uy);
            world->scale_rotate_vector(0.0, uy, &x, &y);
            result->set_point(p1->get_point() + GDGVector(x, y, 0.0));
        } else {
            result->y = p2->y;
        }
        return;
    }
    const double c = an + (world != nullptr ? world->a : 0.0);
    // The line through p1 across the turned x axis meets the line through p2
    // along it.
    const GDGVector d1(std::cos(c + M_PI / 2), std::sin(c + M_PI / 2), 0.0);
    const GDGVector d2(std::cos(c), std::sin(c), 0.0);
    const GDGVector r = p2->get_point() - p1->get_point();
    const double det = d1.x * -d2.y - d1.y * -d2.x;
    const double t = (r.x * -d2.y - r.y * -d2.x) / det;
    result->set_point(p1->get_point() + GDGVector(d1.x * t, d1.y * t, 0.0));
}

void D2con_point_pool::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_point_pool_p1, ok);
    if (p1 == nullptr)
        return;
    const world_2d_rec* world = d2con_world_record_of(p1->world);
    if (world != nullptr && !world->check_equal_scales()) {
        ok = false;
        return;
    }
    D2con_result<D2con_point> result{this};
    if (!result)
        return;
    result->copy_world(*p1);
    const double theta = angle_value(this, &n_d2con_point_pool_an) + (world != nullptr ? world->a : 0.0);
    Zor_object* le = select_obj_par(&n_d2con_point_pool_le);
    const double length = world != nullptr ? world->scale_x_length(d2con_length_value(le)) : d2con_length_value(le);
    result->set_point(GDGVector(p1->x + length * std::cos(theta), p1->y + length * std::sin(theta), 0.0));
}

void D2con_point_origin::EXECUTE(zor_boolean& ok)
{
    Zor_object* object = select_obj_par(&n_d2con_point_origin_o);
    const D2con_world_rec* o = zor_record_of<D2con_world>(object);
    if (ok && o == nullptr)
        d2con_report_wrong_type(ok);
    // A world without a world of its own (the first world) is its own.
    if (o != nullptr && o->world != nullptr)
        d2con_check_drawables(ok, {{const_cast<D2con_world_rec*>(o), object}});
    if (!ok)
        return;
    D2con_result<D2con_point> result{this};
    if (!result)
        return;
    result->world = o->world != nullptr ? o->world : object;
    result->set_point(o->origin);
}

zor_boolean D2con_point_relativex1y2_an::SKIP(Zor_action* action)
{
    Zor_object* zero = d23bs_create_number_object(&n_d23bs_angle, action, 0, 0.0, true, true);
    return set_object(zero);
}
