// The small value objects that the dimension and balloon commands take as
// parameters: the position of a dimension line ("posmeas_onpoint",
// "posmeas_besidemeasure", "posmeas_abovemeasure", "posmeas_length"), the
// post text after a dimension's value ("posttext_pnul", "posttext_minandmax",
// "posttext_minismax", "posttext_fit"), the raw value of a surface symbol
// ("rawval_valdummy", "rawval_x1", "rawval_x1x2"), the offset of a
// balloon put on a point or beside or above another balloon
// ("posball_onpoint", "posball_besideball", "posball_aboveball") and the
// string of a text's lines ("string_oftext"). Each fills its result's
// record and hands it back, also when an input did not evaluate (the
// record is then as it was).

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/o_rawval.h"
#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_text.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_services_impl.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_core/v2uru_classes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "basic_records/v_dynstring.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_table_nested.h"
#include "d2con_core/o_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <numbers>

namespace {

// The evaluated object of the node; ok cleared when it does not evaluate.
Zor_object* evaluated(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    Zor_object* object = action->select_obj_par(node);
    ok = object != nullptr && object->eval();
    return ok ? object : nullptr;
}

// The text of a string object; none when it is missing or does not
// evaluate, so that the record stays as it was.
const char* text_of(Zor_object* object)
{
    const auto* text = object != nullptr && object->eval()
                           ? dynamic_cast<const Basic_dynstring*>(d23bs_first_value_of_object(object))
                           : nullptr;
    return text != nullptr ? text->data.content() : nullptr;
}

double length_of(Zor_object* object)
{
    const auto* l = dynamic_cast<D23bs_length*>(object);
    return l != nullptr && l->record() != nullptr ? l->record()->get_in_unit() : 0.0;
}

template <class Object, class Fill>
void fill_result(Zor_action* action, Fill fill)
{
    auto* result = dynamic_cast<Object*>(action->select_result());
    if (result == nullptr)
        return;
    Zor_key key;
    if constexpr (std::is_same_v<Object, V2uru_rawval>)
        fill(*result->access_data(key)), result->update_data(key, false);
    else
        fill(*result->access_val(key)), result->update_val(key, false);
}

const V2uru_measure_rec* measure_of(Zor_action* action, zor_node_rec* node)
{
    const auto* m = dynamic_cast<V2uru_measure*>(action->select_obj_par(node));
    return m != nullptr ? m->record() : nullptr;
}

}  // namespace

// ---- positions of dimension lines ------------------------------------------------------------

void V2uru_posmeas_onpoint::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const auto* point = dynamic_cast<D2con_point*>(evaluated(this, &n_v2uru_posmeas_onpoint_p, ok));
    fill_result<V2uru_posmeas>(this, [&](V2uru_posmeas_rec& p) {
        if (point == nullptr)
            return;
        GDGVector at = point->record()->get_point();
        if (const world_2d_rec* w = d2con_world_record_of(point->record()->world))
            w->intern_to_view(&at);
        p.set_vector(at.x, at.y, 0.0);
    });
}

void V2uru_posmeas_besidemeas::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const V2uru_measure_rec* m = measure_of(this, &n_v2uru_posmeas_besidemeas_m);
    fill_result<V2uru_posmeas>(this, [&](V2uru_posmeas_rec& p) {
        if (m == nullptr)
            return;
        p.set_vector(m->p4.x, m->p4.y, m->p4.z);
        p.set_angle(m->ref_angle);
    });
}

void V2uru_posmeas_abovemeasu::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const V2uru_measure_rec* m = measure_of(this, &n_v2uru_posmeas_abovemeasu_m);
    Zor_object* l = select_obj_par(&n_v2uru_posmeas_abovemeasu_l);
    fill_result<V2uru_posmeas>(this, [&](V2uru_posmeas_rec& p) {
        if (m == nullptr)
            return;
        double d = 0.0;
        switch (m->kind) {
        case measure_kind::angle3points:
        case measure_kind::angleofline:
        case measure_kind::angle2lines:
        case measure_kind::anglesector:
        case measure_kind::arclength: d = v2uru_atan2(m->p4.y - m->p3.y, m->p4.x - m->p3.x); break;
        case measure_kind::plc1plc2:
        case measure_kind::radiusofsect:
        case measure_kind::diamofcircle:
        case measure_kind::chain:
        case measure_kind::relative0:
        case measure_kind::relative1:
            // On the first point the dimension's own direction turned back a quarter.
            d = std::hypot(m->p4.x - m->p1.x, m->p4.y - m->p1.y) <= 0.00001
                    ? m->a - std::numbers::pi / 2.0
                    : std::atan2(m->p4.y - m->p1.y, m->p4.x - m->p1.x);
            break;
        default: break;
        }
        const world_2d_rec& w = v2uru_measure_world(*m);
        const double L = length_of(l) / (w.scale > 0 ? w.scale : 1.0);
        p.set_vector(m->p4.x + L * std::cos(d), m->p4.y + L * std::sin(d), 0.0);
        p.set_angle(m->ref_angle);
    });
}

void V2uru_posmeas_length::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* l = evaluated(this, &n_v2uru_posmeas_length_l, ok);
    fill_result<V2uru_posmeas>(this, [&](V2uru_posmeas_rec& p) {
        if (l != nullptr)
            p.set_distance(length_of(l));
    });
}

// ---- post texts -------------------------------------------------------------------------------

void V2uru_posttext_pnul::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    fill_result<V2uru_posttext>(this, [](V2uru_posttext_rec& p) {
        p.kind = posttext_rec::pnul;
        p.text1 = "";
        p.text2 = "";
    });
}

void V2uru_posttext_minandmax::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const char* down = text_of(select_obj_par(&n_v2uru_posttext_minandmax_down));
    const char* up = text_of(select_obj_par(&n_v2uru_posttext_minandmax_up));
    if (down == nullptr || up == nullptr)
        return;
    fill_result<V2uru_posttext>(this, [&](V2uru_posttext_rec& p) {
        p.text1 = down;
        p.text2 = up;
        p.kind = *down == 0 && *up == 0 ? posttext_rec::pnul : posttext_rec::pminandmax;
    });
}

namespace {
void one_text(Zor_action* action, zor_node_rec* node, int32_t kind)
{
    const char* text = text_of(action->select_obj_par(node));
    if (text == nullptr)
        return;
    fill_result<V2uru_posttext>(action, [&](V2uru_posttext_rec& p) {
        p.text1 = text;
        p.text2 = "";
        p.kind = *text == 0 ? posttext_rec::pnul : kind;
    });
}
}  // namespace

void V2uru_posttext_minismax::EXECUTE(zor_boolean& ok)
{
    if (ok)
        one_text(this, &n_v2uru_posttext_minismax_s, posttext_rec::pminismax);
}

void V2uru_posttext_fit::EXECUTE(zor_boolean& ok)
{
    if (ok)
        one_text(this, &n_v2uru_posttext_fit_s, posttext_rec::pfit);
}

// ---- raw values --------------------------------------------------------------------------------

void V2uru_rawval_valdummy::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    fill_result<V2uru_rawval>(this, [](V2uru_rawval_rec& r) {
        r.text1 = "";
        r.text2 = "";
    });
}

void V2uru_rawval_x1::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const char* x1 = text_of(select_obj_par(&n_v2uru_rawval_x1_x1));
    if (x1 == nullptr)
        return;
    fill_result<V2uru_rawval>(this, [&](V2uru_rawval_rec& r) {
        r.text1 = x1;
        r.text2 = "";
    });
}

void V2uru_rawval_x1x2::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const char* x1 = text_of(select_obj_par(&n_v2uru_rawval_x1x2_x1));
    const char* x2 = text_of(select_obj_par(&n_v2uru_rawval_x1x2_x2));
    if (x1 == nullptr || x2 == nullptr)
        return;
    fill_result<V2uru_rawval>(this, [&](V2uru_rawval_rec& r) {
        r.text1 = x1;
        r.text2 = x2;
    });
}

// ---- balloons ----------------------------------------------------------------------------------

void V2uru_posball_onpoint::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const auto* point = dynamic_cast<D2con_point*>(evaluated(this, &n_v2uru_posball_onpoint_p, ok));
    fill_result<V2uru_posball>(this, [&](V2uru_posball_rec& b) {
        if (point == nullptr)
            return;
        const GDGVector at = point->record()->get_point();
        b.v2uru_set_vector(at.x, at.y, at.z);
    });
}

namespace {
// The offset of a balloon placed beside (axis 0) or above (axis 1) the
// balloon `refbal`: that balloon's centre from its part point, moved along
// the axis by the length. Another kind of symbol leaves the offset as it was.
void offset_from_balloon(Zor_action* action, zor_node_rec* refbal, zor_node_rec* length, int axis, zor_boolean& ok)
{
    if (!ok)
        return;
    const auto* symbol = dynamic_cast<V2uru_symbol*>(evaluated(action, refbal, ok));
    const V2uru_symbol_rec* balloon = symbol != nullptr ? symbol->record() : nullptr;
    if (balloon != nullptr && balloon->kind != symbol_rec::kind_balloon)
        balloon = nullptr;
    const double along = length_of(action->select_obj_par(length));
    fill_result<V2uru_posball>(action, [&](V2uru_posball_rec& b) {
        if (balloon == nullptr)
            return;
        const GDGVector& p1 = balloon->point1;
        const GDGVector& p2 = balloon->point2;
        b.v2uru_set_vector(p2.x - p1.x + (axis == 0 ? along : 0.0), p2.y - p1.y + (axis == 1 ? along : 0.0),
                           p2.z - p1.z);
    });
}
}  // namespace

void V2uru_posball_besideball::EXECUTE(zor_boolean& ok)
{
    offset_from_balloon(this, &n_v2uru_posball_besideball_refbal, &n_v2uru_posball_besideball_x, 0, ok);
}

void V2uru_posball_aboveball::EXECUTE(zor_boolean& ok)
{
    offset_from_balloon(this, &n_v2uru_posball_aboveball_refbal, &n_v2uru_posball_aboveball_y, 1, ok);
}

// ---- the string of a text ----------------------------------------------------------------------

// The texts of the lines one after another, without a separator.
void V2uru_string_oftext::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const auto* text = dynamic_cast<V2uru_text*>(select_obj_par(&n_v2uru_string_oftext_t));
    if (text == nullptr || text->record() == nullptr)
        return;
    Zor_dynstring joined;
    for (const stringframe_rec* line = text->record()->lines; line != nullptr; line = line->next)
        joined += line->text;
    fill_result<D23bs_blstring>(this, [&](Basic_dynstring& s) { s.data = joined; });
}

// A new symmetric deviation starts as the plus-minus sign alone (the
// character 31 of the stroke fonts).
void V2uru_posttext_minismax_s::INIT_OBJ_PAR(Zor_action* action)
{
    if (action == nullptr || get_object() != nullptr)
        return;
    if (Zor_object* text = d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, "\x1f", false, false, true))
        set_object(text);
}
