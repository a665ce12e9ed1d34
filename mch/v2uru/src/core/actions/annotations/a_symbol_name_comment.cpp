// The name symbol (symbol_name: an element's name at an offset from its
// characteristic point, with a leader to it) and the comment symbol
// (symbol_comment: a free text at the end of a leader that starts on a
// point, line or circle and bends at a point).

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_prop_rec.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "gdglib/gdg_object.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// The reference point of a name symbol's element (a point, the middle of a
// line, of an arc or elliptic arc or of a spline, the centre of a full
// circle or ellipse); false for another element or a spline whose curve
// cannot be taken.
bool name_reference(Zor_object* element, GDGVector& reference, bool& full_circle, bool& full_ellipse)
{
    full_circle = full_ellipse = false;
    if (const auto* p = v2uru_record_of<D2con_point_rec>(element)) {
        reference = p->get_point();
        return true;
    }
    if (const auto* l = v2uru_record_of<D2con_line_rec>(element)) {
        reference = GDGVectorAdd(l->start, GDGVectorScale(l->s_vec, 0.5));
        return true;
    }
    if (const auto* c = v2uru_record_of<D2con_cir_rec>(element)) {
        full_circle = !c->is_arc();
        reference = full_circle ? c->center : c->pm();
        return true;
    }
    if (const auto* e = v2uru_record_of<D2con_ellips_rec>(element)) {
        full_ellipse = !e->is_arc();
        reference = full_ellipse ? e->center : e->pm();
        return true;
    }
    if (const auto* s = v2uru_record_of<D2con_spline_rec>(element)) {
        GDGNurbs curve = *s;
        const GDGObject o = GDGObjectConstruct[GDGNURBS](&curve, nullptr);
        if (!o.valid)
            return false;
        reference = o.point_at_fraction(0.5);
        return true;
    }
    return false;
}

// The script's argument after the one of the parameter, when the call has
// one: consumed, and answered (none otherwise).
const Kex_symbol_rec* next_script_argument(Zor_action* action, const char* missing)
{
    Kex_symbol_rec** cursor = nullptr;
    Kex_symbol_rec* end = nullptr;
    if (!pcl_get_action_arguments(action, &cursor, &end) || cursor == nullptr || *cursor == nullptr) {
        mes_print(missing);
        return nullptr;
    }
    // The cursor stands on the parameter's own argument.
    if (*cursor + 1 >= end)
        return nullptr;
    ++*cursor;
    return *cursor;
}

}  // namespace

const Kex_symbol_rec* v2uru_next_script_argument(Zor_action* action, const char* missing)
{
    return next_script_argument(action, missing);
}

void V2uru_symbol_name::EXECUTE(zor_boolean& ok)
{
    Zor_object* e = v2uru_chosen(this, {&n_v2uru_symbol_name_e_p, &n_v2uru_symbol_name_e_l, &n_v2uru_symbol_name_e_c,
                                        &n_v2uru_symbol_name_e_e, &n_v2uru_symbol_name_e_s});
    Zor_object* p = select_obj_par(&n_v2uru_symbol_name_p);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok)
        return;
    if (e == nullptr || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    v2uru_check_input(e, ok);
    if (ok) {
        r.angle = 0.0;
        r.kind = symbol_rec::kind_name;
        r.arrow = 1;
        r.text = e->get_flag(flag_name) && e->get_name() != nullptr ? e->get_name() : "";
        Zor_object* world = v2uru_world_of(e);
        r.world = r.world1 = r.world2 = world;
        r.point5.set(0.0, 0.0, 0.0);
        const world_2d_rec* w = d2con_world_record_of(world);
        GDGVector offset = v2uru_coord_of(p);
        bool point_evaluates = false;
        const bool placed = v2uru_placed_on_point(p, &point_evaluates);
        if (placed)
            ok = point_evaluates;
        else if (w != nullptr)
            w->rotate_vector(offset.x, offset.y, &offset.x, &offset.y);
        GDGVector reference;
        bool full_circle = false, full_ellipse = false;
        if (!name_reference(e, reference, full_circle, full_ellipse)) {
            ok = false;
        } else {
            if (placed && w != nullptr) {
                const GDGVector at = v2uru_placed_position(p, *w);
                offset.set(at.x - reference.x, at.y - reference.y, offset.z);
            }
            GDGVector anchor = reference;
            if (full_circle) {
                const auto* c = v2uru_record_of<D2con_cir_rec>(e);
                const double length = std::hypot(offset.x, offset.y);
                if (length > 0.0)
                    anchor = GDGVectorAdd(c->center, GDGVectorScale(offset, c->radius / GDGVectorLength(offset)));
            } else if (full_ellipse) {
                const auto* el = v2uru_record_of<D2con_ellips_rec>(e);
                const double reach = 2.0 * std::max(el->maj_radius, el->min_radius);
                const double length = GDGVectorLength(offset);
                bool found = false;
                if (length > 0.0) {
                    GDGLine ray(el->center, GDGVectorAdd(el->center, GDGVectorScale(offset, reach / length)));
                    std::array<GDGVector, 4> cuts{};
                    int count = 0;
                    found = ray.intersect_elliptic(*el, false, count, std::span<GDGVector>(cuts)) && count > 0;
                    if (found)
                        anchor = cuts[0];
                }
                ok = found;
            }
            r.point1 = anchor;
            r.point2 = GDGVectorAdd(reference, offset);
            r.point3 = r.point2;
            r.point4.set(0.0, 0.0, 0.0);
        }
    }
    result->update_geo(key, false);
}

void V2uru_symbol_name_p::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_kex || !is_set() || action == nullptr)
        return;
    // A script may give the text height as one more number after the offset.
    const Kex_symbol_rec* extra = next_script_argument(action, "no KEX symbols found\n");
    double height = 0.0;
    if (extra == nullptr || !kex_read_real(extra, height))
        return;
    Zor_object* result = action->select_result();
    Zor_object* length = d23bs_create_number_object(&n_d23bs_length, action, 0, height, true, true);
    if (result != nullptr && length != nullptr)
        d2con_object_store_property(result, length, &n_v2uru_symbol_height);
}

// ---- the comment symbol ---------------------------------------------------------------

namespace {

// The start position on the element for the fraction t (the start on a
// circle marks its centre in point5).
GDGVector comment_start(Zor_object* start, double t, symbol_rec& r)
{
    if (const auto* p = v2uru_record_of<D2con_point_rec>(start))
        return p->get_point();
    if (const auto* l = v2uru_record_of<D2con_line_rec>(start))
        return {l->start.x + t * l->s_vec.x, l->start.y + t * l->s_vec.y, 0.0};
    if (const auto* c = v2uru_record_of<D2con_cir_rec>(start)) {
        r.point5.set(c->center.x, c->center.y, symbol_rec::circle_start_mark);
        const double theta = c->is_arc() ? c->start_angle + t * c->arc_angle : t * 2.0 * M_PI;
        return {c->center.x + c->radius * std::cos(theta), c->center.y + c->radius * std::sin(theta), 0.0};
    }
    return {};
}

}  // namespace

double v2uru_fraction_on_start(Zor_object* start, const GDGVector& q)
{
    if (const auto* l = v2uru_record_of<D2con_line_rec>(start)) {
        const double d = l->s_vec.x * l->s_vec.x + l->s_vec.y * l->s_vec.y;
        return d > 0.0 ? ((q.x - l->start.x) * l->s_vec.x + (q.y - l->start.y) * l->s_vec.y) / d : 0.0;
    }
    if (const auto* c = v2uru_record_of<D2con_cir_rec>(start)) {
        const double theta = v2uru_atan2(q.y - c->center.y, q.x - c->center.x);
        if (!c->is_arc())
            return theta / (2.0 * M_PI);
        return c->arc_angle != 0.0 ? (theta - c->start_angle) / c->arc_angle : 0.0;
    }
    return 0.0;
}

void V2uru_symbol_comment::EXECUTE(zor_boolean& ok)
{
    const zor_node_rec* arrow = select_enum_par(&n_v2uru_symbol_comment_arrowtyp);
    Zor_object* angle = select_obj_par(&n_v2uru_symbol_comment_angle);
    Zor_object* text = select_obj_par(&n_v2uru_symbol_comment_text);
    Zor_object* start = v2uru_chosen(this, {&n_v2uru_symbol_comment_start_p, &n_v2uru_symbol_comment_start_l,
                                            &n_v2uru_symbol_comment_start_c});
    Zor_object* sel = select_obj_par(&n_v2uru_symbol_comment_sel);
    Zor_object* bend = select_obj_par(&n_v2uru_symbol_comment_bend);
    Zor_object* end = select_obj_par(&n_v2uru_symbol_comment_end);
    Zor_object* txpos = select_obj_par(&n_v2uru_symbol_comment_txpos);
    if (ok)
        ok = v2uru_evaluates(start);
    v2uru_check_input(bend, ok);
    v2uru_check_input(end, ok);
    auto* result = dynamic_cast<V2uru_symbol*>(select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec& r = *result->access_geo(key);
    r.angle = v2uru_angle_normalized(angle);
    r.text = v2uru_string_of(text);
    r.kind = symbol_rec::kind_comment;
    const int32_t code = v2uru_field_code(arrow, {&n_v2uru_arrsymbol_enu_point, &n_v2uru_arrsymbol_enu_triangle,
                                                  &n_v2uru_arrsymbol_enu_arrow});
    if (code >= 0)
        r.arrow = code;
    r.world = v2uru_world_of(start);
    r.point5.set(0.0, 0.0, 0.0);
    r.point1 = comment_start(start, v2uru_prop_of(sel), r);
    r.world1 = v2uru_world_of(bend);
    const GDGVector b = v2uru_point_of(bend);
    r.point2.set(b.x, b.y, 0.0);
    r.world2 = v2uru_world_of(end);
    const GDGVector e = v2uru_point_of(end);
    r.point3.set(e.x, e.y, 0.0);
    GDGVector offset = v2uru_coord_of(txpos);
    bool point_evaluates = false;
    if (v2uru_placed_on_point(txpos, &point_evaluates)) {
        ok = point_evaluates;
        const world_2d_rec* w = d2con_world_record_of(r.world2);
        if (ok && w != nullptr) {
            const GDGVector at = v2uru_placed_position(txpos, *w);
            offset.x = (at.x - e.x) * w->scale;
            offset.y = (at.y - e.y) * w->scale;
        }
    }
    r.point4 = offset;
    result->update_geo(key, false);
}

namespace {

// A picked start element gives the comment's start fraction, stored as a
// new proportion for "sel".
void start_from_pick(Zor_par* par, Zor_action* action, const Dbm_reason* reason, bool on_point)
{
    if (reason != &dbm_pre_or_post_for_dialog || action == nullptr || !par->is_set())
        return;
    double t = 0.0;
    if (!on_point) {
        Zor_object* element = par->get_object();
        GDGVector at;
        if (!d2con_par_pick(action, {&n_v2uru_symbol_comment_start, par->get_node()}, v2uru_world_of(element), at))
            return;
        t = v2uru_fraction_on_start(element, at);
    }
    auto* prop = dynamic_cast<D23bs_prop*>(d23bs_new_object(&n_d23bs_prop, action, 0, true, true));
    if (prop == nullptr)
        return;
    Zor_key key;
    if (D23bs_prop_rec* r = prop->access_val(key)) {
        r->set_value(t);
        prop->update_val(key, false);
    }
    prop->close(true, true);
    action->store_object_par(prop, &n_v2uru_symbol_comment_sel);
}

}  // namespace

void V2uru_symbol_comment_start_p::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    start_from_pick(this, action, reason, true);
}
void V2uru_symbol_comment_start_l::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    start_from_pick(this, action, reason, false);
}
void V2uru_symbol_comment_start_c::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    start_from_pick(this, action, reason, false);
}

void V2uru_symbol_comment_bend::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    // While the comment is made, its end starts at the bend.
    if (reason == &dbm_pre_or_post_for_dialog && is_set() && action != nullptr && action->first_exec_on())
        action->store_object_par(get_object(), &n_v2uru_symbol_comment_end);
}

