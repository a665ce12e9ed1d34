// Arcs on an existing circle: between two angles or between two points. The
// new arc keeps the source's centre, frame and radius, and the source is
// hidden by the first execution. The arc stands on its ends as result
// points (1 the start, 3 the end).

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"

#include "d23bs_core/o_angle.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_circle.h"

#include <cmath>

namespace {

constexpr int16_t start_point_nr = 1;
constexpr int16_t end_point_nr = 3;

double angle_in_turn(Zor_object* object)
{
    const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(object);
    return gdg_normalize_angle(angle != nullptr ? angle->get_value() : 0.0);
}

// A sweep taken into [0, 2 pi).
double positive_sweep(double w)
{
    return w < 0.0 ? w + GDG_2PI : w;
}

// The source is hidden once, by the first execution of a live action.
void hide_source(Zor_action* action, Zor_object* source)
{
    Zor_object* result = action->select_result();
    if (source != nullptr && result != nullptr && !result->deleted_on() && action->first_exec_on())
        source->set_flag(flag_deleted, true);
}

}  // namespace

void D2con_circle_arconcirang::EXECUTE(zor_boolean& ok)
{
    Zor_object* source = select_obj_par(&n_d2con_circle_arconcirang_c);
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(source);
    if (ok && c == nullptr)
        d2con_report_wrong_type(ok);
    if (!ok)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    const double a1 = angle_in_turn(select_obj_par(&n_d2con_circle_arconcirang_start));
    const double a2 = angle_in_turn(select_obj_par(&n_d2con_circle_arconcirang_sector));
    if (gdg_is_equal_angle(a1, a2)) {
        d2con_report(21, "2 Points are the same", ok);
        return;
    }
    D2con_cir_rec& arc = *result.get();
    arc.copy_world(*c);
    // Clockwise from a1 to a2 is stored as the counter-clockwise arc from a2.
    const bool clockwise = select_enum_par(&n_d2con_circle_arconcirang_counter) == &n_d2con_counter_clockwise;
    static_cast<GDGArc&>(arc) = *c;
    arc.start_angle = clockwise ? a2 : a1;
    arc.arc_angle = positive_sweep(clockwise ? a1 - a2 : a2 - a1);
    arc.update_orientation();
    arc.update_arc_flag();
    hide_source(this, source);
    d2con_store_arc_end_point(this, arc, 0, start_point_nr, false);
    d2con_store_arc_end_point(this, arc, 2, end_point_nr, false);
}

void D2con_circle_arconcircle::EXECUTE(zor_boolean& ok)
{
    Zor_object* source = select_obj_par(&n_d2con_circle_arconcircle_c);
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_circle_arconcircle_c, ok);
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_circle_arconcircle_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_circle_arconcircle_p2, ok);
    if (c == nullptr || p1 == nullptr || p2 == nullptr)
        return;
    const GDGVector q1 = p1->get_point(), q2 = p2->get_point();
    if (GDGVectorEqual(c->center, q1)) {
        d2con_report(121, "Center- and beginpoint are the same", ok);
        return;
    }
    if (GDGVectorEqual(c->center, q2)) {
        d2con_report(122, "Center- and endpoint are the same", ok);
        return;
    }
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    GDGArc turn = *c;
    // A source without sweep is cut from a full turn in its own sense.
    if (turn.arc_angle == 0.0)
        turn.arc_angle = c->signum ? GDG_2PI : -GDG_2PI;
    D2con_cir_rec& arc = *result.get();
    arc.copy_world(*c);
    if (select_enum_par(&n_d2con_circle_arconcircle_counter) == &n_d2con_counter_clockwise)
        arc.set_ends(turn, q2, q1);
    else
        arc.set_ends(turn, q1, q2);
    arc.update_arc_flag();
    hide_source(this, source);
    // An end that is one of the given points is there already.
    const auto given = [&](const GDGVector& e) { return e == q1 || e == q2; };
    d2con_store_arc_end_point(this, arc, 0, start_point_nr, given(arc.start_point()));
    d2con_store_arc_end_point(this, arc, 2, end_point_nr, given(arc.end_point()));
}
