// The world at a coordinate, turned by an angle and scaled alike in x and
// y, and the Bessel end condition of splines (the model's global default).

#include "actions/a_action.h"

#include "d2con_core/s_globals.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_wcoord.h"

#include "dbm/zor_basket.h"

void D2con_world_firstrota::EXECUTE(zor_boolean& ok)
{
    const D23bs_coord_rec* pos = zor_record_of<D23bs_wcoord>(select_obj_par(&n_d2con_world_firstrota_pos));
    const D23bs_an_rec* an = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_world_firstrota_an));
    const Basic_dreal* s = zor_record_of<D23bs_number>(select_obj_par(&n_d2con_world_firstrota_s));
    if (ok && (pos == nullptr || an == nullptr || s == nullptr))
        d2con_report_wrong_type(ok);
    if (!ok)
        return;
    Zor_object* world_object = select_result();
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    // A world's elements measure in it, and so does its own record; its base
    // is the model's first world. The first world itself names no world: it
    // is in every model, also in those of user definitions, whose instances
    // cannot yet be read back with a record that refers to its own object.
    Zor_object* first = nullptr;
    if (Zor_basket_rec* basket = get_basket())
        if (Zor_action* made = basket->find_action_by_id(d2con_global_object_number(d2con_global::first_world)))
            if (made != this)
                first = made->select_result();
    result->world = first != nullptr ? world_object : nullptr;
    result->base_world = first;
    result->set_origin_and_scale(pos->get_coord(), s->data);
    result->set_angle(an->get_value());
    // The conversions turn by the angle only in a world marked rotated.
    result->rotated = result->a != 0.0;
    result->update();
}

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
    D2con_result<D2con_world> result{this};
    if (!result)
        return;
    // Its base is the world of its point; its origin is the point.
    result->world = select_result();
    result->base_world = p->world;
    result->origin = p->get_point();
    // The origin shows where the point shows in the view, at the base's
    // view scale.
    if (const world_2d_rec* base = d2con_world_record_of(p->world)) {
        double vx = 0, vy = 0;
        base->intern_to_view_xy(p->x, p->y, &vx, &vy);
        result->view_position = GDGVector(vx, vy, 0.0);
        result->scale = base->scale;
    }
    result->scale_x = d2con_length_value(sx);
    result->scale_y = d2con_length_value(sy);
    result->set_angle(r->get_value());
    result->rotated = result->a != 0.0;
    result->update();
}
