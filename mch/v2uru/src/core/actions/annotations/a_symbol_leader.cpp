// The single-leader symbols: the taper between two lines (symbol_cone),
// the surface texture symbol (symbol_raw), the datum reference
// (symbol_reference) and the form or position tolerance frame
// (symbol_form).

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/s_symbol_data.h"
#include "v2uru_values/s_symbol_point.h"
#include "v2uru_values/v_control_rec.h"
#include "v2uru_values/v_position_records.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// The leader's start and bend: the drawable part takes the start's world,
// the bend is the leader's knee in its own world.
void leader(V2uru_symbol_rec& r, Zor_object* start, Zor_object* bend)
{
    r.world = v2uru_world_of(start);
    r.point1 = v2uru_point_of(start);
    r.world1 = v2uru_world_of(bend);
    const GDGVector b = v2uru_point_of(bend);
    r.point2.set(b.x, b.y, 0.0);
    r.world2 = r.world1;
}

// The frame's offset from the bend point: the coordinates of the frame
// object, or for one placed on a point that point's place (paper units).
GDGVector frame_offset(V2uru_symbol_rec& r, Zor_object* frame, Zor_object* bend, zor_boolean& ok)
{
    GDGVector offset = v2uru_coord_of(frame);
    bool point_evaluates = false;
    if (v2uru_placed_on_point(frame, &point_evaluates)) {
        ok = point_evaluates && ok;
        const world_2d_rec* w = v2uru_world_record(bend);
        if (point_evaluates && w != nullptr) {
            const GDGVector at = v2uru_placed_position(frame, *w);
            const GDGVector b = v2uru_point_of(bend);
            offset.x = (at.x - b.x) * w->scale;
            offset.y = (at.y - b.y) * w->scale;
            r.world2 = v2uru_world_of(bend);
        }
    }
    return offset;
}

}  // namespace

void V2uru_symbol_reference::EXECUTE(zor_boolean& ok)
{
    Zor_object* val = select_obj_par(&n_v2uru_symbol_reference_val);
    Zor_object* start = select_obj_par(&n_v2uru_symbol_reference_start);
    Zor_object* bend = select_obj_par(&n_v2uru_symbol_reference_bend);
    Zor_object* frame = select_obj_par(&n_v2uru_symbol_reference_frame);
    v2uru_check_input(start, ok);
    v2uru_check_input(bend, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    r.kind = symbol_rec::kind_reference;
    r.arrow = 3;
    r.text = v2uru_string_of(val);
    r.text2 = v2uru_string_of(val);
    leader(r, start, bend);
    GDGVector offset = frame_offset(r, frame, bend, ok);
    // Without an offset the frame stands beside the bend, on the side the
    // leader runs to (exactly on a horizontal or vertical leader).
    if (std::fabs(offset.x) < 0.00001 && std::fabs(offset.y) < 0.00001) {
        const double c = v2uru_atan2(r.point2.y - r.point1.y, r.point2.x - r.point1.x);
        if (std::fabs(c) != M_PI && std::fabs(c) != M_PI / 2.0 && c != 0.0)
            offset.x = std::fabs(c) > M_PI / 2.0 ? -1.5 : 1.5;
    }
    r.point3 = offset;
    result->update_geo(key, false);
}

void V2uru_symbol_form::EXECUTE(zor_boolean& ok)
{
    Zor_object* val = select_obj_par(&n_v2uru_symbol_form_val);
    Zor_object* start = select_obj_par(&n_v2uru_symbol_form_start);
    Zor_object* bend = select_obj_par(&n_v2uru_symbol_form_bend);
    Zor_object* frame = select_obj_par(&n_v2uru_symbol_form_frame);
    ok = v2uru_evaluates(val);
    std::string relations;
    Zor_star* star = v2uru_star_par(this, &n_v2uru_symbol_form_star_relation);
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        Zor_object* relation = v2uru_member_object(e, &n_v2uru_symbol_form_star_relation_relation);
        const char* text = v2uru_evaluates(relation) ? v2uru_string_of(relation) : "";
        if (*text == '\0')
            continue;
        if (!relations.empty())
            relations += '@';
        relations += text;
    }
    ok = ok && v2uru_evaluates(start) && v2uru_evaluates(bend) && v2uru_evaluates(frame);
    v2uru_check_input(start, ok);
    v2uru_check_input(bend, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    r.kind = symbol_rec::kind_formplace;
    r.arrow = 1;
    r.text = v2uru_string_of(val);
    r.text2 = relations.c_str();
    const int32_t code = v2uru_field_code(
        select_enum_par(&n_v2uru_symbol_form_symbol),
        {&n_v2uru_tolsymbolrec_straight, &n_v2uru_tolsymbolrec_round, &n_v2uru_tolsymbolrec_spline,
         &n_v2uru_tolsymbolrec_flat, &n_v2uru_tolsymbolrec_cylindric, &n_v2uru_tolsymbolrec_freesurface,
         &n_v2uru_tolsymbolrec_parallel, &n_v2uru_tolsymbolrec_perpendic, &n_v2uru_tolsymbolrec_angle,
         &n_v2uru_tolsymbolrec_run_out, &n_v2uru_tolsymbolrec_position, &n_v2uru_tolsymbolrec_concentric,
         &n_v2uru_tolsymbolrec_symmetric, &n_v2uru_tolsymbolrec_run_out2});
    if (code >= 0)
        r.form_type = code;
    leader(r, start, bend);
    r.point3 = frame_offset(r, frame, bend, ok);
    result->update_geo(key, false);
}

void V2uru_symbol_raw::EXECUTE(zor_boolean& ok)
{
    Zor_object* start = select_obj_par(&n_v2uru_symbol_raw_start);
    Zor_object* end = select_obj_par(&n_v2uru_symbol_raw_end);
    v2uru_check_input(start, ok);
    v2uru_check_input(end, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    r.kind = symbol_rec::kind_raw;
    r.angle = v2uru_angle_normalized(select_obj_par(&n_v2uru_symbol_raw_angle));
    if (!r.raw_data)
        r.raw_data = std::make_unique<rawsymbol_data>();
    rawsymbol_data& raw = *r.raw_data;
    const auto* a = v2uru_record_of<V2uru_rawval_rec>(select_obj_par(&n_v2uru_symbol_raw_a));
    const auto* c = v2uru_record_of<V2uru_rawval_rec>(select_obj_par(&n_v2uru_symbol_raw_c));
    raw.a1 = a != nullptr ? static_cast<const char*>(a->text1) : "";
    raw.a2 = a != nullptr ? static_cast<const char*>(a->text2) : "";
    raw.c1 = c != nullptr ? static_cast<const char*>(c->text1) : "";
    raw.c2 = c != nullptr ? static_cast<const char*>(c->text2) : "";
    raw.b = v2uru_string_of(select_obj_par(&n_v2uru_symbol_raw_b));
    raw.e = v2uru_string_of(select_obj_par(&n_v2uru_symbol_raw_e));
    raw.f = v2uru_string_of(select_obj_par(&n_v2uru_symbol_raw_f));
    const int32_t direction = v2uru_field_code(
        select_enum_par(&n_v2uru_symbol_raw_d),
        {&n_v2uru_rawdir_enu_dpar, &n_v2uru_rawdir_enu_dvertical, &n_v2uru_rawdir_enu_dcross, &n_v2uru_rawdir_enu_dm,
         &n_v2uru_rawdir_enu_dc, &n_v2uru_rawdir_enu_dr, &n_v2uru_rawdir_enu_ddummy});
    if (direction >= 0)
        raw.direction = direction;
    const int32_t form = v2uru_field_code(
        select_enum_par(&n_v2uru_symbol_raw_symbol),
        {&n_v2uru_rawsymb_enu_rnormal, &n_v2uru_rawsymb_enu_rline, &n_v2uru_rawsymb_enu_rcircle,
         &n_v2uru_rawsymb_enu_rnormalaround, &n_v2uru_rawsymb_enu_rlinearound, &n_v2uru_rawsymb_enu_rcirclearound});
    if (form >= 0)
        raw.rawsymbol = form;
    r.world = v2uru_world_of(start);
    r.point1 = v2uru_point_of(start);
    r.world1 = v2uru_world_of(end);
    const GDGVector e = v2uru_point_of(end);
    r.point2.set(e.x, e.y, 0.0);
    result->update_geo(key, false);
}

void V2uru_symbol_cone::EXECUTE(zor_boolean& ok)
{
    Zor_object* sym = select_obj_par(&n_v2uru_symbol_cone_sym);
    Zor_object* ascent = select_obj_par(&n_v2uru_symbol_cone_ascent);
    Zor_object* start = select_obj_par(&n_v2uru_symbol_cone_start);
    Zor_object* dm = select_obj_par(&n_v2uru_symbol_cone_dm);
    v2uru_check_input(sym, ok);
    v2uru_check_input(ascent, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    const auto* s = v2uru_record_of<D2con_line_rec>(sym);
    const auto* a = v2uru_record_of<D2con_line_rec>(ascent);
    if (!ok || result == nullptr || s == nullptr || a == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    r.world = v2uru_world_of(sym);
    r.kind = symbol_rec::kind_cone;
    zor_boolean found = false;
    const auto* control = dynamic_cast<const V2uru_control_rec*>(select_value_par(&n_v2uru_symbol_cone_control, found));
    r.cone_control = control != nullptr ? std::make_unique<control_rec>(*control) : std::make_unique<control_rec>();
    r.cone_control->kind = measure_kind::nokind;
    r.cone_pre = v2uru_string_of(select_obj_par(&n_v2uru_symbol_cone_pre));
    const auto* post = v2uru_record_of<V2uru_posttext_rec>(select_obj_par(&n_v2uru_symbol_cone_post));
    r.cone_post = post != nullptr ? std::make_unique<posttext_rec>(*post) : std::make_unique<posttext_rec>();
    r.cone_comment = v2uru_string_of(select_obj_par(&n_v2uru_symbol_cone_comment));
    bool laid_out = true;
    r.set_cone_from_lines(s->start_point(), s->end_point(), r.world, a->start_point(), a->end_point(),
                          v2uru_coord_of(start), start != nullptr ? start->get_is_created_by() : nullptr, laid_out);
    ok = ok && laid_out;

    GDGVector offset = v2uru_coord_of(dm);
    bool point_evaluates = false;
    if (v2uru_placed_on_point(dm, &point_evaluates)) {
        ok = point_evaluates && ok;
        const world_2d_rec* w = d2con_world_record_of(r.world);
        if (point_evaluates && w != nullptr) {
            const GDGVector at = v2uru_placed_position(dm, *w);
            const double ox = r.point1.x + r.point2.x, oy = r.point1.y + r.point2.y;
            const double c = std::cos(r.angle), sn = std::sin(r.angle);
            offset.set((at.x - ox) * c + (at.y - oy) * sn, (at.y - oy) * c - (at.x - ox) * sn, 0.0);
        }
    }
    r.cone_text_offset = offset;
    result->update_geo(key, false);
}
