// What the dimension commands share around a build (see
// v2uru_core/s_dimension_support.h).

#include "v2uru_core/s_dimension_support.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_application.h"
#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_services_impl.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_wcoord.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "runtime/zor_heap.h"

#include <memory>

namespace {

// A null object and an object without a creating action both give a null node, so callers may pass
// an unselected parameter straight in.
zor_node_rec* maker_of(Zor_object* object)
{
    Zor_action* a = object != nullptr ? object->get_is_created_by() : nullptr;
    return a != nullptr ? a->get_node() : nullptr;
}

bool made_by(Zor_object* object, const zor_node_rec* node) { return maker_of(object) == node; }

bool beside_or_above(Zor_object* position)
{
    return made_by(position, &n_v2uru_posmeas_besidemeas) || made_by(position, &n_v2uru_posmeas_abovemeasu);
}

double angle_value(Zor_object* angle)
{
    const auto* a = zor_cast<D23bs_angle>(angle);
    return a != nullptr && a->record() != nullptr ? a->record()->get_value() : 0.0;
}

}  // namespace

// Reports and clears ok, nothing more: the caller has to return itself. construction_module picks
// the application under which the number is reported.
void v2uru_dimension_refuse(int number, const char* text, zor_boolean& ok, bool construction_module)
{
    mes_report_error(construction_module ? d2con_application() : v2uru_application(), number, MES_ERROR, text);
    ok = false;
}

// On the first execution the answer is false whatever the position is; the parameter is not even
// looked up.
bool v2uru_position_refers_to_measure(Zor_action* action, zor_node_rec* position_node)
{
    if (action->first_exec_on())
        return false;
    return beside_or_above(action->select_obj_par(position_node));
}

// The position is judged now and kept as 1 or 0 with the action, so that v2uru_measure_angle_mode
// can compare it with the position it finds later. v2uru_drop_position_byte is the counterpart.
void v2uru_keep_position_byte(Zor_action* action, zor_node_rec* position_node)
{
    v2uru_put_scratch(action,
                      std::make_unique<uint8_t>(v2uru_position_refers_to_measure(action, position_node) ? 1 : 0));
}

void v2uru_drop_position_byte(Zor_action* action) { v2uru_drop_scratch<uint8_t>(action); }

// Three answers: 1 or 0 as kept, -1 when no byte is there. The test for 0 in
// v2uru_measure_angle_mode thus does not take a missing byte for a position that referred to no
// measure.
int v2uru_kept_position_byte(Zor_action* action)
{
    const uint8_t* byte = v2uru_scratch<uint8_t>(action);
    return byte != nullptr ? *byte : -1;
}

bool v2uru_measure_preview_local(Zor_action* action, const GDGVector& view, GDGVector* local)
{
    auto* result = action != nullptr ? dynamic_cast<V2uru_measure*>(action->select_result()) : nullptr;
    const V2uru_measure_rec* m = result != nullptr ? result->record() : nullptr;
    if (m == nullptr)
        return false;
    const GDGVector at = d2con_view_to_world(view, m->world);
    return v2uru_measure_world_to_local(*m, v2uru_measure_world(*m), at.x, at.y, local);
}

GDGVector v2uru_unmanipulated_cursor(Zor_action* action, Zor_object* reference, const GDGVector& cursor)
{
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    if (result == nullptr || !result->is_manipulated())
        return cursor;
    // Displacement starts at zero and point at the cursor, so the cursor comes back as it was if
    // the call changes neither.
    GDGVector displacement(0.0, 0.0, 0.0), point = cursor;
    d2con_common_par_of(reference, result, &displacement, &point);
    return point - displacement;
}

posmeas_rec v2uru_posmeas_from_object(Zor_object* position, const world_2d_rec* target)
{
    posmeas_rec p;
    const auto* object = zor_cast<V2uru_posmeas>(position);
    if (object != nullptr && object->record() != nullptr)
        p = *object->record();
    // The conversion works on the copy p; the position object keeps its view coordinates. Without
    // a target the vector stays unconverted.
    if (target != nullptr && !p.is_value && made_by(position, &n_v2uru_posmeas_onpoint))
        target->view_to_intern(&p.vector);
    return p;
}

void v2uru_measure_angle_mode(Zor_action* action, Zor_object* angle, Zor_object* position, measure_rec& m,
                              bool position_given, bool position_free, bool angle_given)
{
    zor_node_rec* A = maker_of(angle);
    zor_node_rec* P = maker_of(position);
    // m.a is cleared next, but an automatic angle with a position that has no second value still
    // needs the old one.
    const double remembered = m.a;
    m.a = 0.0;
    const posmeas_rec pos = v2uru_posmeas_from_object(position, nullptr);
    if (beside_or_above(position)) {
        m.angle_mode = 'v';
        zor_node_rec* m_node = P == &n_v2uru_posmeas_besidemeas ? &n_v2uru_posmeas_besidemeas_m
                                                                 : &n_v2uru_posmeas_abovemeasu_m;
        // The other measure's angle is taken relative to its world: an a of 75 in a world turned
        // by 30 gives 45.
        if (auto* other = zor_cast<V2uru_measure>(position->get_is_created_by()->select_obj_par(m_node));
            other != nullptr && other->eval() && other->record() != nullptr)
            m.a = other->record()->a - other->record()->world_angle();
        if (A == &n_v2uru_angle_measauto)
            return;
        // Kept byte 0 means the position did not refer to a measure before and does now. The
        // message does not stop the build.
        if (v2uru_kept_position_byte(action) == 0 && m.a != angle_value(angle) && !angle_given)
            mes_report_error(v2uru_application(), 23, MES_ERROR, "The angle of measure will not be changed");
        // Without a given angle ref_angle replaces the angle of the other measure. A given angle
        // falls through to the parallel or value case below.
        if (!angle_given) {
            m.a = m.ref_angle;
            return;
        }
    }
    if (A == &n_v2uru_angle_measauto) {
        // Given and free, or an angle given: 'c'. Neither given, position free: 'a'. What remains
        // is a position made by an action, where a point gives 'c' and others 'v'.
        if ((position_given && position_free) || angle_given) {
            m.angle_mode = 'c';
        } else if (position_given || !position_free) {
            m.angle_mode = P == &n_v2uru_posmeas_onpoint ? 'c' : 'v';
            m.a = pos.has_second ? pos.second : remembered;
        } else {
            m.angle_mode = 'a';
        }
    } else if (A == &n_v2uru_angle_measparallel) {
        m.angle_mode = !position_given && position_free && !angle_given ? 'e' : 'p';
    } else {
        m.angle_mode = 'v';
        m.a = angle_value(angle);
    }
}

void v2uru_measure_take_position_angle(Zor_object* position, Zor_action* action)
{
    // On the first execution there is no earlier position to take over.
    if (action->first_exec_on())
        return;
    auto* result = dynamic_cast<V2uru_measure*>(action->select_result());
    if (result == nullptr)
        return;
    const auto* p = dynamic_cast<V2uru_posmeas*>(position);
    Zor_key key;
    V2uru_measure_rec* r = result->access_geo(key);
    if (r == nullptr)
        return;
    // ref_angle set here is what v2uru_measure_angle_mode falls back on when the new position lies
    // beside or above another measure.
    if (p != nullptr && p->record() != nullptr && p->record()->has_second) {
        r->ref_angle = p->record()->second;
        r->line_dist = p->record()->value;
    }
    result->update_geo(key, false);
}

void v2uru_measure_text_displacement(Zor_object* coordinate, measure_rec& m)
{
    const auto* c = zor_cast<D23bs_wcoord>(coordinate);
    m.trans = c != nullptr && c->record() != nullptr ? c->record()->get_coord() : GDGVector();
    m.trans_absolute = made_by(coordinate, &n_d2con_coord_onpoint);
}
