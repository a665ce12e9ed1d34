// The cursor routines of the text and symbol commands: while the user
// moves the cursor, a text's height, angle, line spacing and distance from
// its element, a weld symbol's text anchor and reference line, the frames
// of datum references and tolerances, a comment's start and text, and a
// section line's labels follow it. They act in the construction module's
// 2D viewport only (the viewport of the second position) and report
// whether they changed their parameter.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"

#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/o_wcoord.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_dispatch/s_draft_entries.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>

namespace {

// The cursor in the internal coordinates of the world, on the grid; false
// outside the module's 2D viewport or without a world.
bool cursor_in(const zor_viewport_coord* position, Zor_object* world, GDGVector& q)
{
    // The viewport pointer is cast without a check of its own, so d2con_is_2d_viewport has to
    // accept it before it is used. Both failures are sorted out before q is touched.
    auto* viewport = position != nullptr ? static_cast<Zor_viewport_window*>(position->viewport) : nullptr;
    const world_2d_rec* w = d2con_world_record_of(world);
    if (!d2con_is_2d_viewport(viewport) || w == nullptr)
        return false;
    // viewport_to_world also fills a depth and a direction; only x and y are used, and q.z is set
    // to 0 at the end.
    double at[2] = {0, 0}, z = 0, dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(position->x, position->y, &at[0], &at[1], &z, &dx, &dy, &dz);
    // The snap works on view coordinates, so it has to come before the change to internal ones;
    // done afterwards it would round along the world's own axes and miss the grid points of the
    // view.
    d2con_snap_to_grid(viewport, at);
    w->view_to_intern_xy(at[0], at[1], &q.x, &q.y);
    q.z = 0.0;
    return true;
}

// Writes a value through one object class: the record is opened with access_val, changed by set
// and closed with update_val under the same key. False means that nothing was written, because
// there is no parameter, no object of this class or no record. True means that a write took place,
// even if the new value equals the old one.
template <class Object, class Set>
bool write(Zor_par* par, Set set)
{
    auto* object = dynamic_cast<Object*>(par != nullptr ? par->get_object() : nullptr);
    if (object == nullptr)
        return false;
    Zor_key key;
    auto* r = object->access_val(key);
    // Without a record there is nothing to change, and update_val is not called.
    if (r == nullptr)
        return false;
    set(*r);
    object->update_val(key, false);
    return true;
}

// The four wrappers differ in object class and setter only. A parameter whose object has another
// class is left alone and gives false, which a draft can pass on as its changed flag.
bool write_length(Zor_par* par, double value)
{
    return write<D23bs_length>(par, [&](D23bs_len_rec& r) { r.set_value(value); });
}
bool write_angle(Zor_par* par, double value)
{
    return write<D23bs_angle>(par, [&](D23bs_an_rec& r) { r.set_value(value); });
}
bool write_prop(Zor_par* par, double value)
{
    return write<D23bs_prop>(par, [&](D23bs_prop_rec& r) { r.set_value(value); });
}
bool write_coord(Zor_par* par, const GDGVector& v)
{
    return write<D23bs_wcoord>(par, [&](D23bs_coord_rec& r) { r.set_coord(v); });
}

// ---- texts -------------------------------------------------------------------------------

// The cursor's offset from the text's reference point in the world's own
// axes (through the manipulations the text and the point share).
bool text_offset(Zor_action* action, zor_node_rec* reference, const zor_viewport_coord* position, GDGVector& d,
                 double* world_scale, bool unscale = false)
{
    // d and world_scale are set only when true is returned, so callers preset the scale to 1 and
    // stop on false. A world scale of 0 is handed out as 1, which keeps a length multiplied by it
    // from collapsing to 0.
    Zor_object* r = action != nullptr ? action->select_obj_par(reference) : nullptr;
    if (!v2uru_evaluates(r))
        return false;
    const world_2d_rec* w = v2uru_world_record(r);
    GDGVector q;
    if (w == nullptr || !cursor_in(position, v2uru_world_of(r), q))
        return false;
    // Both points go through d2con_common_par_of together, because their difference is meaningful
    // only in one common state. Without a result, or with one that is not manipulated, they are
    // used as they are.
    GDGVector p = v2uru_point_of(r);
    Zor_object* text = action->select_result();
    if (text != nullptr && text->is_manipulated())
        d2con_common_par_of(r, text, &p, &q);
    // Only the angle of text_frame asks for the first conversion; the heights, the distances and
    // the other angles take the second one.
    if (unscale)
        w->unscale_rotate_vector(q.x - p.x, q.y - p.y, &d.x, &d.y);
    else
        w->unrotate_vector(q.x - p.x, q.y - p.y, &d.x, &d.y);
    *world_scale = w->scale != 0.0 ? w->scale : 1.0;
    return true;
}

// 2 for the middle-row position codes, 1 otherwise.
double middle_factor(Zor_action* action)
{
    // The position code is read from the command's result, not from a parameter, so the factor is
    // 1 as long as there is no result.
    Zor_object* text = action != nullptr ? action->select_result() : nullptr;
    zor_node_rec* field = nullptr;
    if (text == nullptr || !text->GET_PROPERTY(&n_v2uru_text_pos, field))
        return 1.0;
    // The property's value is itself a node, so the codes are compared by address. With a
    // middle-row code, a cursor 4 above the reference point gives text_absolute a height of 4 * 2
    // = 8 at world scale 1.
    return field == &n_v2uru_textpos_enu_beginm || field == &n_v2uru_textpos_enu_middlem ||
                   field == &n_v2uru_textpos_enu_endm
               ? 2.0
               : 1.0;
}

// The cursor offset's part across the text direction given by the angle
// parameter (none: the offset's y).
double across(Zor_action* action, zor_node_rec* angle, const GDGVector& d)
{
    Zor_object* a = angle != nullptr ? action->select_obj_par(angle) : nullptr;
    if (!v2uru_evaluates(a))
        return d.y;
    // The dot product of the offset with the text direction turned by 90 degrees. For alpha = 90
    // degrees and d = (-5, 2) it is 5, for alpha = 0 it is d.y; on the other side of the text line
    // it is negative.
    const double alpha = v2uru_angle_normalized(a);
    return -std::sin(alpha) * d.x + std::cos(alpha) * d.y;
}

// One height routine for five text commands; Kind is a template constant that picks the formula.
// The height grows with the cursor's offset from the reference point, multiplied by the world
// scale v. Only text_onelement drops the sign, so the other kinds can write a negative height.
template <zor_node_rec* Reference, zor_node_rec* Angle, int Kind>
void text_scale_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                      zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    GDGVector d;
    double v = 1.0;
    if (!text_offset(action, Reference, second, d, &v))
        return;
    const double m = middle_factor(action);
    double length = 0.0;
    // With d.y = -3, v = 2 and m = 2, text_absolute writes -12 and text_onelement 12.
    switch (Kind) {
    case 0: length = d.y * v * m; break;                              // text_absolute
    case 1: length = std::fabs(d.y) * v * m; break;                   // text_onelement
    case 2: length = across(action, Angle, d) * v * m; break;         // text_anglepos
    // The middle factor is left out here, so the position code has no influence on the height of a
    // text_block.
    case 3: length = across(action, Angle, d) * v; break;             // text_block
    default: {                                                        // text_frame
        // The line spacing enters the height as k = (|spacing| + 1.27) / 2. The fallback 0.73
        // makes k exactly 1, a spacing of 2.73 makes it 2. For middle-row codes k is the constant
        // 2 / 1.27 whatever the spacing, and m serves only to select it.
        Zor_object* h = action->select_obj_par(&n_v2uru_text_frame_hframe);
        const double k = m > 1.0 ? 1.574803149606299
                                 : ((v2uru_evaluates(h) ? std::fabs(v2uru_prop_of(h)) : 0.73) + 1.27) / 2.0;
        length = across(action, Angle, d) * v * k;
    }
    }
    *changed = write_length(par, length);
}

// The angle is that of the offset itself, so the text points from its reference point to the
// cursor. The scale that text_offset returns is not needed for a direction.
template <zor_node_rec* Reference, bool Unscale>
void text_angle_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                      zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    GDGVector d;
    double v = 1.0;
    if (text_offset(action, Reference, second, d, &v, Unscale))
        *changed = write_angle(par, GDGVectorAngleXY(d));
}

// The spacing is a multiple of the text height: the cursor's distance across the text, times the
// middle factor, divided by the height. With 7.5 across, factor 2 and height 5 it becomes 3. The
// world scale is not applied.
void frame_spacing_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                         zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    // text_scale_draft can store a negative height, hence the absolute value; a height of 0 ends
    // the draft because it would be the divisor.
    const double h = std::fabs(v2uru_length_of(action->select_obj_par(&n_v2uru_text_frame_scale)));
    GDGVector d;
    double v = 1.0;
    if (h <= 0.0 || !text_offset(action, &n_v2uru_text_frame_pk, second, d, &v))
        return;
    *changed = write_prop(par, across(action, &n_v2uru_text_frame_a, d) * middle_factor(action) / h);
}

// The distance is the straight line to the cursor in whatever direction, so it is never negative;
// unlike the heights it is not multiplied by the world scale.
void onelement_space_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                           zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    GDGVector d;
    double v = 1.0;
    if (text_offset(action, &n_v2uru_text_onelement_p, second, d, &v))
        *changed = write_length(par, std::hypot(d.x, d.y));
}

// ---- weld symbols --------------------------------------------------------------------------

Zor_object* first_weld_point(Zor_action* action)
{
    // The reference points form a star parameter, and only its first member counts here: its point
    // is the base from which both weld drafts measure.
    Zor_star* star = v2uru_star_par(action, &n_v2uru_symbol_weld_refpoint);
    return star != nullptr ? v2uru_member_object(star->first(), &n_v2uru_symbol_weld_refpoint_p) : nullptr;
}

// The anchor is kept as the plain difference from the first weld point in internal coordinates,
// neither scaled nor rotated. weld_refline_draft depends on that form when it subtracts the offset
// again.
void weld_anchor_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                       zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    Zor_object* first = first_weld_point(action);
    GDGVector q;
    if (!v2uru_evaluates(first) || !cursor_in(second, v2uru_world_of(first), q))
        return;
    *changed = write_coord(par, GDGVectorSub(q, v2uru_point_of(first)));
}

void weld_refline_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                        zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    Zor_object* first = first_weld_point(action);
    Zor_object* anchor = action->select_obj_par(&n_v2uru_symbol_weld_pt_on_line);
    GDGVector q;
    if (!v2uru_evaluates(first) || !v2uru_evaluates(anchor) || !cursor_in(second, v2uru_world_of(first), q))
        return;
    // v runs from the text anchor, which is the first point plus the offset, to the cursor. With
    // the first point at (0, 0), offset (-10, 5) and cursor (-30, 5) it is (-20, 0); the negative
    // offset.x turns it to (20, 0), so the angle is 0 and not 180 degrees.
    const GDGVector offset = v2uru_coord_of(anchor);
    GDGVector v = GDGVectorSub(GDGVectorSub(q, offset), v2uru_point_of(first));
    // A text left of its arrow point reads its line from the cursor to it.
    if (offset.x < 0.0)
        v = GDGVectorScale(v, -1.0);
    *changed = write_angle(par, GDGVectorAngleXY(v));
}

// ---- leader frames and comments ------------------------------------------------------------

// The frame's offset from the bend: horizontal within 45 degrees of the
// horizontal, vertical otherwise; paper units.
template <zor_node_rec* Bend>
void frame_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                 zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    Zor_object* bend = action->select_obj_par(Bend);
    GDGVector q;
    const world_2d_rec* w = v2uru_world_record(bend);
    if (!v2uru_evaluates(bend) || w == nullptr || !cursor_in(second, v2uru_world_of(bend), q))
        return;
    const GDGVector d = GDGVectorSub(q, v2uru_point_of(bend));
    const double c = v2uru_atan2(d.y, d.x);
    // Leftward directions need two tests because the angle jumps between pi and -pi there. An
    // exact diagonal counts as horizontal.
    const bool horizontal = (c >= -M_PI / 4.0 && c <= M_PI / 4.0) || c >= 3.0 * M_PI / 4.0 || c <= -3.0 * M_PI / 4.0;
    // The smaller component is dropped, so the frame stays in line with the bend. At scale 2, d =
    // (3, 1) gives (6, 0) and d = (1, -3) gives (0, -6).
    const GDGVector offset = horizontal ? GDGVector(d.x * w->scale, 0.0, 0.0) : GDGVector(0.0, d.y * w->scale, 0.0);
    *changed = write_coord(par, offset);
}

// Scaled like the offset in frame_draft, but both components are kept, so the text can stand in
// any direction from the comment's end point.
void comment_text_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                        zor_node_list_rec**, zor_boolean* changed)
{
    *changed = false;
    Zor_object* end = action->select_obj_par(&n_v2uru_symbol_comment_end);
    GDGVector q;
    const world_2d_rec* w = v2uru_world_record(end);
    if (!v2uru_evaluates(end) || w == nullptr || !cursor_in(second, v2uru_world_of(end), q))
        return;
    *changed = write_coord(par, GDGVectorScale(GDGVectorSub(q, v2uru_point_of(end)), w->scale));
}

void comment_start_draft(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                         zor_node_list_rec**, zor_boolean* changed)
{
    // The start comes from one of three alternative parameters; the value written is a single
    // number for the place on it, not a coordinate.
    Zor_object* start = v2uru_chosen(action, {&n_v2uru_symbol_comment_start_p, &n_v2uru_symbol_comment_start_l,
                                              &n_v2uru_symbol_comment_start_c});
    GDGVector q;
    double t = 0.0;
    *changed = v2uru_evaluates(start);
    // t keeps its 0 when the cursor gives no point, and that 0 is then written.
    if (*changed && cursor_in(second, v2uru_world_of(start), q))
        t = v2uru_fraction_on_start(start, q);
    (void)write_prop(par, t);
}

}  // namespace

// Ties each parameter node to its draft. The template arguments of a line belong together: the
// reference and angle nodes must be those of the same command as the node, and the Kind must be
// its case in text_scale_draft.
void v2uru_install_annotation_drafts()
{
    auto draft = [](zor_node_rec* node, dia_draft_control_par_fn fn) {
        // The set returned by the first call is written back with only draft_par replaced, so its
        // other handlers, such as show_par, are kept. Writing a fresh set with just the draft
        // would drop them.
        D2con_par_handlers h = d2con_set_par_handlers(node, D2con_par_handlers{});
        h.draft_par = fn;
        d2con_set_par_handlers(node, h);
    };
    draft(&n_v2uru_text_absolute_scale, &text_scale_draft<&n_v2uru_text_absolute_pk, nullptr, 0>);
    draft(&n_v2uru_text_onelement_scale, &text_scale_draft<&n_v2uru_text_onelement_p, nullptr, 1>);
    draft(&n_v2uru_text_anglepos_scale, &text_scale_draft<&n_v2uru_text_anglepos_pk, &n_v2uru_text_anglepos_a, 2>);
    draft(&n_v2uru_text_block_scale, &text_scale_draft<&n_v2uru_text_block_p, &n_v2uru_text_block_a, 3>);
    draft(&n_v2uru_text_frame_scale, &text_scale_draft<&n_v2uru_text_frame_pk, &n_v2uru_text_frame_a, 4>);
    draft(&n_v2uru_text_anglepos_a, &text_angle_draft<&n_v2uru_text_anglepos_pk, false>);
    draft(&n_v2uru_text_block_a, &text_angle_draft<&n_v2uru_text_block_p, false>);
    draft(&n_v2uru_text_frame_a, &text_angle_draft<&n_v2uru_text_frame_pk, true>);
    // This draft and the height draft of text_frame read each other's parameter, each at its
    // current value.
    draft(&n_v2uru_text_frame_hframe, &frame_spacing_draft);
    draft(&n_v2uru_text_onelement_space, &onelement_space_draft);
    draft(&n_v2uru_symbol_weld_pt_on_line, &weld_anchor_draft);
    draft(&n_v2uru_symbol_weld_angle_refline, &weld_refline_draft);
    draft(&n_v2uru_symbol_reference_frame, &frame_draft<&n_v2uru_symbol_reference_bend>);
    draft(&n_v2uru_symbol_form_frame, &frame_draft<&n_v2uru_symbol_form_bend>);
    draft(&n_v2uru_symbol_comment_txpos, &comment_text_draft);
    draft(&n_v2uru_symbol_comment_sel, &comment_start_draft);
}
