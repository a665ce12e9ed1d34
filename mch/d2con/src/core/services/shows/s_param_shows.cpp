// The show routines of the parameters' values (see s_param_shows.h).

#include "d2con_core/s_param_shows.h"

#include "d2con_core/o_ellips.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_show_info.h"
#include "d2con_core/s_show_status.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"

#include "basic_records/v_dreal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <string>

namespace {

// A record from the dialog's reason; a reason is never read as a template.
show_info_rec record_for(const Dbm_reason* reason)
{
    show_info_rec r;
    // The reason's address is handed on just for a reserved mode; any other reason starts the
    // record from null.
    r.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    return r;
}

// Folds a missing object and a failed evaluation into one null, so callers need a single test
// before they read a record.
Zor_object* evaluated(Zor_object* o) { return o != nullptr && o->eval() ? o : nullptr; }

Zor_object* evaluated_par(Zor_action* action, zor_node_rec* node)
{
    return evaluated(action->select_obj_par(node));
}

const char* length_label() { return mes_get_catalog_text(d2con_application(), 9, 3, "l = "); }
const char* radius_label() { return mes_get_catalog_text(d2con_application(), 10, 3, "r = "); }

bool status_written(zor_boolean remove, const Dbm_reason* reason)
{
    return !remove && d2con_show_status_allowed(reason);
}

// The radius of a circle touching two given elements, and that of a
// rounded corner.
bool tangent_radius(const zor_node_rec* node)
{
    return node == &n_d2con_circle_tglineline_r || node == &n_d2con_circle_linepoint_r ||
           node == &n_d2con_circle_circlepoint_r || node == &n_d2con_circle_linecircle_r ||
           node == &n_d2con_circle_circlecircl_r;
}
bool corner_radius(const zor_node_rec* node)
{
    return node == &n_d2con_circle_fillet_r || node == &n_d2con_fase_round_r;
}

// The dialog shows or selects the parameter (not the cursor, not a change).
bool shown_or_selected(const Dbm_reason* reason)
{
    // Reasons are told apart by address, not by content, so a copy of a reason would not match.
    return reason == dia_show_reason || reason == dia_selection_reason;
}

// One of the dialog's own reasons or the cursor's.
bool dialog_reason(const Dbm_reason* reason)
{
    return reason == &dbm_cursor_reason || reason == dia_show_reason || reason == dia_selection_reason ||
           reason == dia_property_reason;
}

const world_2d_rec* world_of_point(Zor_object* point)
{
    // Null covers both an object that is not a point and a point whose world gives no 2D record;
    // callers then draw unscaled or not at all.
    const D2con_point_rec* p = zor_record_of<D2con_point>(point);
    return p != nullptr ? d2con_world_record_of(p->world) : nullptr;
}

double angle_value(Zor_object* o)
{
    // An object of another kind reads as 0, which looks like a real angle. Callers that must tell
    // the two apart have to check the kind first; length_value behaves the same way.
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(o);
    return a != nullptr ? a->get_value() : 0.0;
}

double length_value(Zor_object* o)
{
    const D23bs_len_rec* l = zor_record_of<D23bs_length>(o);
    return l != nullptr ? l->get_value() : 0.0;
}

void angle_status(Zor_object* value, bool replace, const char* label = nullptr)
{
    // Evaluates the value itself, so callers may pass a parameter's object as it comes. A value
    // that fails to evaluate or is no angle leaves the status text as it was; length_status
    // follows the same rule.
    if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(evaluated(value)))
        a->show_value(replace, label);
}

void length_status(Zor_object* value, bool replace, const char* label = nullptr)
{
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(evaluated(value)))
        l->show_value(replace, label);
}

// The translation of a vector made: its second point less its first.
bool translation_of(Zor_object* vector, GDGVector* out)
{
    // The output is written just on success. Points (1, 2) and (4, 6) give the translation (3, 4).
    const D2con_copy_rec* v = zor_record_of<D2con_vector>(vector);
    if (v == nullptr)
        return false;
    *out = GDGVectorSub(v->p2, v->p1);
    return true;
}

// The angle arc of mode 17 at the point, of the value brought into [0, 2 pi).
void angle_at(uint8_t erase, Zor_viewport_window* viewport, const Dbm_reason* reason, Zor_object* point,
              double value)
{
    show_info_rec r = record_for(reason);
    // An angle of -pi/2 is drawn as 3 pi/2, so the arc runs the positive way round from zero.
    r.set(erase, viewport, 17, nullptr, point, d2con_normalized_angle(value), nullptr, nullptr);
    r.call_angle();
}

// The point a vector's angle turns about: p of the rotator, p2 of the two
// turning translations.
zor_node_rec* turning_point_of(const zor_node_rec* angle)
{
    if (angle == &n_d2con_vector_rotator_a)
        return &n_d2con_vector_rotator_p;
    if (angle == &n_d2con_vector_transrotato_a)
        return &n_d2con_vector_transrotato_p2;
    if (angle == &n_d2con_vector_transmirlin_a)
        return &n_d2con_vector_transmirlin_p2;
    // Null tells d2con_vector_value_show that the parameter is no turning angle, and it then does
    // nothing.
    return nullptr;
}

// Serves both parameters of the vector given by length and angle. The picture needs the start
// point and the evaluated result; the status part below runs without them, so the value can still
// be read while the vector cannot be made.
void vector_length_angle_show(Zor_par* par, Zor_action* action, uint8_t erase, Zor_viewport_window* viewport,
                              const Dbm_reason* reason, bool drawn)
{
    const bool angle = par->get_node() == &n_d2con_vector_lengthangle_a;
    Zor_object* p = evaluated_par(action, &n_d2con_vector_lengthangle_p);
    Zor_object* result = evaluated(action->select_result());
    GDGVector translation;
    // The angle is drawn for every reason, the length with the helpers.
    if (p != nullptr && result != nullptr && (angle || drawn) && translation_of(result, &translation)) {
        show_info_rec r = record_for(reason);
        if (angle) {
            // The offset stays 0 unless the result has been manipulated. It goes into the record
            // both as a value and by address, so the local must outlive call_angle; the
            // translation is passed by address under the same condition.
            double offset = 0.0;
            if (result->is_manipulated())
                d2con_object_offset_dir(p, result, &offset);
            r.set(erase, viewport, 16, nullptr, p, offset, &translation, &offset);
            r.call_angle();
        } else {
            r.set(erase, viewport, 8, nullptr, p, 0.0, &translation, nullptr);
            r.call_draw();
        }
    }
    if (erase != 0 || !d2con_show_status_allowed(reason))
        return;
    Zor_object* value = par->get_object();
    if (!angle) {
        length_status(value, true);
        return;
    }
    // The angle replaces the status text and the length is then appended to it, hence the order
    // and the false for replace. The length follows on the first execution or when the recompute
    // flag is set, with the separator in front of its label.
    angle_status(value, true);
    if (action->first_exec_on() || action->get_flag(d2con_draft_recompute_flag))
        length_status(action->select_obj_par(&n_d2con_vector_lengthangle_l), false,
                      (std::string(" ; ") + length_label()).c_str());
}

}  // namespace

void d2con_fetch_show(Zor_par* par, Zor_action*, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    // Fetches the parameter's object and drops it: nothing is drawn and no status is written.
    if (par != nullptr)
        (void)par->get_object();
}

// The property counterpart of d2con_fetch_show has no parameter to fetch, so it is empty.
void d2con_fetch_show_prop(zor_node_rec*, Zor_object*, zor_boolean, Zor_viewport_window*, const Dbm_reason*) {}

void d2con_z_label_show_prop(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                             Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (node == nullptr || evaluated(object) == nullptr || object->deleted_on())
        return;
    Zor_object* z = nullptr;
    // The length check matters because length_value would turn any other kind into 0 and the label
    // would show that as a real height.
    if (!object->GET_PROPERTY(node, z) || evaluated(z) == nullptr || zor_record_of<D23bs_length>(z) == nullptr)
        return;
    show_info_rec r = record_for(reason);
    r.set_text(node, nullptr);
    // The text is placed by the object that has the property, not by the length object that holds
    // the value.
    r.set_values(remove ? 1 : 0, viewport, 25, length_value(z), object, nullptr);
    r.show_in_d2_viewport();
}

void d2con_circle_radius_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                              const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    // A rounded corner's arc stands on lines the action itself trims: it
    // is evaluated up to the action.
    const bool of_corner = corner_radius(par->get_node());
    Zor_object* result = action->select_result();
    // A result that fails to evaluate is treated as absent: both drawings below are skipped, but
    // the status still shows the radius being entered.
    if (result != nullptr && !(of_corner ? result->eval_until(action, nullptr, nullptr) : result->eval()))
        result = nullptr;
    if (result != nullptr && shown_or_selected(reason)) {
        show_info_rec r = record_for(reason);
        r.set_object(remove ? 1 : 0, viewport, result);
        r.mode = show_info_radius_arrow;
        r.call_radius();
    }
    // While the cursor drafts the radius of a tangent circle, the radii to
    // the ends of the arc it would make.
    if (result != nullptr && reason == &dbm_cursor_reason && (of_corner || tangent_radius(par->get_node()))) {
        // Radii of circles outside tangent_radius and corner_radius get no drawing while the
        // cursor moves, just the status text.
        show_info_rec r = record_for(reason);
        r.set_object(remove ? 1 : 0, viewport, result);
        r.mode = show_info_radius_ends;
        r.call_radius();
    }
    if (status_written(remove, reason))
        length_status(par->get_object(), true, radius_label());
}

void d2con_circle_tangent_angle_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                     Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    Zor_object* value = evaluated(par->get_object());
    Zor_object* p1 = evaluated_par(action, &n_d2con_circle_tangent_p1);
    // The angle is drawn at the first point of the tangent circle, and just when the dialog shows
    // or selects it. The status below does not depend on that point.
    if (value != nullptr && p1 != nullptr && shown_or_selected(reason))
        angle_at(remove ? 1 : 0, viewport, reason, p1, angle_value(value));
    if (status_written(remove, reason))
        angle_status(value, true);
}

void d2con_ellipse_value_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                              const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    const zor_node_rec* node = par->get_node();
    const bool of_point = node == &n_d2con_ellips_pointlength_as_2;
    // The two ellipse actions each have their own centre parameter, so the node being shown
    // decides which one is asked for. The second semi-axis of the point and length form is the one
    // node that selects the first of them.
    Zor_object* mp = evaluated_par(action, of_point ? &n_d2con_ellips_pointlength_mp : &n_d2con_ellips_angle2lengt_mp);
    Zor_object* result = evaluated(action->select_result());
    const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(result);
    const uint8_t erase = remove ? 1 : 0;
    Zor_object* value = par->get_object();
    // The rotation angle is finished inside this branch, so the code after it deals with semi-axis
    // lengths alone.
    if (node == &n_d2con_ellips_angle2lengt_phi) {
        if (mp != nullptr && e != nullptr && (shown_or_selected(reason) || reason == dia_property_reason)) {
            double offset = 0.0;
            if (result->is_manipulated())
                d2con_object_offset_dir(mp, result, &offset);
            show_info_rec r = record_for(reason);
            // Here the result itself is passed where the length drawings pass a vector, and no
            // separate point is given.
            r.set(erase, viewport, 14, nullptr, nullptr, 0.0, result, &offset);
            r.call_angle();
        }
        if (status_written(remove, reason))
            angle_status(value, true);
        return;
    }
    // A semi-axis from the centre along its frame vector, as long as the
    // ellipse has it.
    if (mp != nullptr && e != nullptr && evaluated(value) != nullptr) {
        // The first semi-axis lies along frame vector 0; both second semi-axis nodes use vector 1.
        const GDGVector& frame = e->frame[node == &n_d2con_ellips_angle2lengt_as_1 ? 0 : 1];
        const double frame_length = GDGVectorLength(frame);
        const world_2d_rec* world = world_of_point(mp);
        // The entered length is converted by the world of the centre point when it has one. The x
        // scale is used for both semi-axes.
        const double scaled = world != nullptr ? world->scale_x_length(length_value(value)) : length_value(value);
        // Guards the division against a frame vector of zero length. With a frame vector (0, 4)
        // and a scaled length of 6 the factor is 1.5 and the drawn axis is (0, 6).
        if (frame_length > 0) {
            const GDGVector axis = GDGVectorScale(frame, scaled / frame_length);
            show_info_rec r = record_for(reason);
            r.set(erase, viewport, 8, nullptr, mp, 0.0, &axis, nullptr);
            r.call_draw();
        }
    }
    if (status_written(remove, reason))
        length_status(value, true);
}

void d2con_vector_value_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                             const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    // The cursor and the dialog's showing draw no helpers; its selection
    // and properties do; a template neither.
    const bool drawn = reason == dia_selection_reason || reason == dia_property_reason;
    const uint8_t erase = remove ? 1 : 0;
    const zor_node_rec* node = par->get_node();
    if (node == &n_d2con_vector_lengthangle_a || node == &n_d2con_vector_lengthangle_l) {
        // The drawn flag limits just the length here; the helper draws the angle for the remaining
        // reasons as well.
        vector_length_angle_show(par, action, erase, viewport, reason, drawn);
        return;
    }
    zor_node_rec* point_node = turning_point_of(node);
    if (point_node == nullptr)
        return;
    Zor_object* value = evaluated(par->get_object());
    Zor_object* point = evaluated_par(action, point_node);
    // Drawing needs both value and point, the status below just the value, so a point that fails
    // to evaluate does not hide the number.
    if (drawn && value != nullptr && point != nullptr)
        angle_at(erase, viewport, reason, point, angle_value(value));
    if (status_written(remove, reason))
        angle_status(value, true);
}

void d2con_variable_value_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                               Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    Zor_object* value = evaluated(par->get_object());
    const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(value);
    const D23bs_len_rec* length = zor_record_of<D23bs_length>(value);
    const Basic_dreal* number = zor_record_of<D23bs_number>(value);
    // Past this check at least one record exists, which is why the final else branches may read
    // number without testing it.
    if (angle == nullptr && length == nullptr && number == nullptr)
        return;
    if (Zor_object* result = action->select_result()) {
        show_info_rec r = record_for(reason);
        r.set_text(par->get_node(), nullptr);
        // The display mode follows the kind of value: 24 for an angle, 25 for a length, 26 for a
        // number. The choice of the shown value on the next line must keep the same order of
        // tests.
        const int32_t mode = angle != nullptr ? 24 : length != nullptr ? 25 : 26;
        const double shown = angle != nullptr ? angle->get_value() : length != nullptr ? length->get_value() : number->data;
        r.set_values(remove ? 1 : 0, viewport, mode, shown, result, nullptr);
        r.show_in_d2_viewport();
    }
    if (!status_written(remove, reason))
        return;
    if (angle != nullptr)
        angle->show_value(true, nullptr);
    else if (length != nullptr)
        length->show_value(true, nullptr);
    else
        d2con_show_number_status(number->data);
}

void d2con_spline_cut_length_show(Zor_par* par, Zor_action*, zor_boolean remove, Zor_viewport_window*,
                                  const Dbm_reason* reason)
{
    // Status text only: no viewport is used, and dialog_reason decides here in place of the
    // status_written test of the other routines.
    if (par != nullptr && !remove && dialog_reason(reason))
        length_status(par->get_object(), true, length_label());
}

void d2con_bitmap_width_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                             const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    Zor_object* width = par->get_object();
    Zor_object* point = evaluated_par(action, &n_d2con_bitmap_load_point);
    // Without a world there is neither a scale nor a direction, so no line is drawn; the width
    // still reaches the status text below.
    if (const world_2d_rec* world = world_of_point(point); world != nullptr && evaluated(width) != nullptr) {
        const double scaled = world->scale_x_length(length_value(width));
        // The width runs along the world's x direction, turned by its angle a. A scaled width of
        // 20 at pi/2 gives about (0, 20).
        const GDGVector along(scaled * std::cos(world->a), scaled * std::sin(world->a), 0.0);
        show_info_rec r = record_for(reason);
        r.set(remove ? 1 : 0, viewport, 8, nullptr, point, 0.0, &along, nullptr);
        r.call_draw();
    }
    if (status_written(remove, reason))
        length_status(width, true, length_label());
}
