// The show routine of the drafted parameters (see s_draft_show.h).

#include "d2con_core/s_draft_show.h"
#include "s_draft_support.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_show_find.h"
#include "d2con_core/s_show_info.h"
#include "d2con_core/s_show_status.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"

#include "basic_records/v_dreal.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include "gdglib/gdg_constants.h"

#include <cmath>
#include <string>

namespace {

// When the second value joins the first on the status line.
// (while shown: the cursor moves or the dialog shows the parameter).
enum class Joined { never, while_shown, while_image_axes, while_made, always };

// What a row's helper is drawn with: the record's distance, angle or mark
// operation, the label display, or the distance operation on a pair.
enum class Drawn { distance, angle, mark, label, pair };

// The objects and data a row hands to its show record; the flag and the
// offset are the words its data point at.
struct Inputs {
    Zor_object* first = nullptr;
    Zor_object* second = nullptr;
    const void* data1 = nullptr;
    const void* data2 = nullptr;
    int32_t flag = 0;
    double offset = 0.0;
    bool value_shown = true;  // false: the record takes 0 for the value
    D2con_point_rec corner;   // an image's first pixel corner
};

// Fills the inputs from the action; false when a reference does not
// evaluate (nothing is drawn then).
using Fill = bool (*)(Zor_action* action, Zor_object* result, Inputs* in);

struct Shown {
    zor_node_rec* node;
    int32_t mode;            // the show record's mode
    Drawn drawn;
    Fill fill;
    int label;               // 0: the value's own label, else the module's label number
    zor_node_rec* second;    // none, or the value that joins it
    int second_label;
    Joined joined;
};
// The labels of the status line (module texts of class 3).
const char* label_of(int number)
{
    switch (number) {
    case 6:
        return mes_get_catalog_text(d2con_application(), 6, 3, "x = ");
    case 7:
        return mes_get_catalog_text(d2con_application(), 7, 3, "y = ");
    case 9:
        return mes_get_catalog_text(d2con_application(), 9, 3, "l = ");
    default:
        return nullptr;
    }
}

Zor_object* reference(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    return o != nullptr && o->eval() ? o : nullptr;
}

// The offset of the result from the reference point in the reference's
// axes and units; false unless both are points with worlds.
bool offset_of(Zor_object* result, Zor_object* reference, double* u, double* v)
{
    const D2con_point_rec* r = zor_record_of<D2con_point>(result);
    const D2con_point_rec* p = zor_record_of<D2con_point>(reference);
    const world_2d_rec* rw = r != nullptr ? d2con_world_record_of(r->world) : nullptr;
    const world_2d_rec* pw = p != nullptr ? d2con_world_record_of(p->world) : nullptr;
    if (rw == nullptr || pw == nullptr)
        return false;
    GDGVector q = r->get_point();
    rw->intern_to_view(&q);
    pw->view_to_intern(&q);
    const GDGVector d = GDGVectorSub(q, p->get_point());
    pw->unscale_rotate_vector(d.x, d.y, u, v);
    return true;
}

// A point's offset from its reference: the first of the new point, the
// second the reference; the flag tells whether the other component is
// not 0 (y for an x offset), or stays clear.
template <zor_node_rec* Node, int Other>
bool offset_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    in->first = result;
    if ((in->second = reference(action, Node)) == nullptr)
        return false;
    in->data1 = &in->flag;
    double u = 0, v = 0;
    if (Other != 0 && offset_of(result, in->second, &u, &v))
        in->flag = std::fabs(Other == 1 ? v : u) > 0.00001 ? 1 : 0;
    return true;
}

// A helper between the new point and its reference point, the element in
// the first data word.
template <zor_node_rec* Point, zor_node_rec* Element>
bool from_point_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    in->first = result;
    in->value_shown = false;
    if ((in->second = reference(action, Point)) == nullptr)
        return false;
    if (Element != nullptr && (in->data1 = reference(action, Element)) == nullptr)
        return false;
    return true;
}

// A helper on an element (first data word), its second word the flag of an
// absolute count where the construction has one.
template <zor_node_rec* Element, zor_node_rec* Absolute, bool Value>
bool on_element_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    in->first = result;
    in->value_shown = Value;
    if ((in->data1 = reference(action, Element)) == nullptr)
        return false;
    if (Absolute != nullptr) {
        in->flag = action->select_enum_par(Absolute) != &n_d2con_abs_or_rel_relative ? 1 : 0;
        in->data2 = &in->flag;
    }
    return true;
}

bool between_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    in->first = result;
    in->data1 = reference(action, &n_d2con_point_pointbetween_p1);
    in->data2 = reference(action, &n_d2con_point_pointbetween_p2);
    return in->data1 != nullptr && in->data2 != nullptr;
}

// The new line's end points: the length runs from its start to its end,
// the angle has its vertex at the start.
bool line_ends_fill(Zor_action*, Zor_object* result, Inputs* in)
{
    Zor_object* start = nullptr;
    Zor_object* end = nullptr;
    if (!d2con_show_find_objects(result, &start, &end, true, true, true, true, nullptr))
        return false;
    in->first = end;
    in->second = start;
    return true;
}

// A new line's angle: at its start, counted from its world's axis turned
// as other actions turned the line.
bool line_angle_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    if (!line_ends_fill(action, result, in))
        return false;
    if (result->is_manipulated()) {
        d2con_object_offset_dir(in->second, result, &in->offset);
        in->data2 = &in->offset;
    }
    return true;
}

// The distance of a parallel line: from the start of the source line to
// the start of the new one.
bool parallel_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    in->data1 = reference(action, &n_d2con_line_parallellengt_l);
    in->data2 = result;
    return in->data1 != nullptr;
}

// A world's length is labelled at the new world.
bool world_fill(Zor_action*, Zor_object* result, Inputs* in)
{
    in->data1 = result;
    return true;
}

// A world's turn is shown at its reference point, from that point's axis.
bool world_turn_fill(Zor_action* action, Zor_object*, Inputs* in)
{
    in->data2 = &in->offset;
    return (in->second = reference(action, &n_d2con_world_rota_scale_p)) != nullptr;
}

// An image point's offset from the image's first pixel corner, which the
// record takes as a point in the new point's world.
template <int Other>
bool image_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    const D2con_bitmap_rec* b = zor_record_of<D2con_bitmap>(reference(action, &n_d2con_point_bitmap_bitmap));
    const D2con_point_rec* r = zor_record_of<D2con_point>(result);
    const world_2d_rec* bw = b != nullptr ? d2con_world_record_of(b->world) : nullptr;
    const world_2d_rec* rw = r != nullptr ? d2con_world_record_of(r->world) : nullptr;
    if (bw == nullptr || rw == nullptr)
        return false;
    static_cast<g2d_drawable&>(in->corner) = *r;
    GDGVector corner = b->ref;
    bw->intern_to_view(&corner);
    rw->view_to_intern(&corner);
    in->corner.set_point(corner);
    GDGVector q = r->get_point();
    rw->intern_to_view(&q);
    bw->view_to_intern(&q);
    double u = 0, v = 0;
    bw->unscale_rotate_vector(q.x - b->ref.x, q.y - b->ref.y, &u, &v);
    in->flag = std::fabs(Other == 1 ? v : u) > 0.00001 ? 1 : 0;
    in->first = result;
    in->data1 = &in->flag;
    in->data2 = &in->corner;
    return true;
}

// The new world and its reference, each at its origin.
template <zor_node_rec* Reference>
bool world_pair_fill(Zor_action* action, Zor_object* result, Inputs* in)
{
    in->first = result;
    in->value_shown = false;
    return (in->second = reference(action, Reference)) != nullptr;
}

// A first world's turn is shown at its origin point.
bool origin_turn_fill(Zor_action*, Zor_object* result, Inputs* in)
{
    in->data2 = &in->offset;
    Zor_object* origin = d2con_find_world_origin(result);
    return (in->second = origin != nullptr && origin->eval() ? origin : nullptr) != nullptr;
}

const Shown shown[] = {
    {&n_d2con_point_relative_dx, 0, Drawn::distance, offset_fill<&n_d2con_point_relative_p, 1>, 6,
     &n_d2con_point_relative_dy, 7, Joined::while_shown},
    {&n_d2con_point_relative_dy, 1, Drawn::distance, offset_fill<&n_d2con_point_relative_p, 2>, 7, nullptr, 0,
     Joined::never},
    {&n_d2con_point_bitmap_dx, 0, Drawn::distance, image_fill<1>, 6, &n_d2con_point_bitmap_dy, 7,
     Joined::while_image_axes},
    {&n_d2con_point_bitmap_dy, 1, Drawn::distance, image_fill<2>, 7, nullptr, 0, Joined::never},
    {&n_d2con_point_samey_deltax, 0, Drawn::distance, offset_fill<&n_d2con_point_samey_p1, 0>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_point_samex_deltay, 1, Drawn::distance, offset_fill<&n_d2con_point_samex_p1, 0>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_point_pool_le, 3, Drawn::distance, from_point_fill<&n_d2con_point_pool_p1, nullptr>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_point_pool_an, 13, Drawn::angle, from_point_fill<&n_d2con_point_pool_p1, nullptr>, 0,
     &n_d2con_point_pool_le, 9, Joined::while_made},
    {&n_d2con_point_lengthonline_le, 7, Drawn::distance,
     from_point_fill<&n_d2con_point_lengthonline_p, &n_d2con_point_lengthonline_l>, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_oldlengthonl_le, 7, Drawn::distance,
     from_point_fill<&n_d2con_point_oldlengthonl_p, &n_d2con_point_oldlengthonl_l>, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointonellip_a, 14, Drawn::angle,
     on_element_fill<&n_d2con_point_pointonellip_e, &n_d2con_point_pointonellip_abs_or_rel, false>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_point_pointbetween_p, 18, Drawn::mark, between_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointofline_p, 19, Drawn::mark, on_element_fill<&n_d2con_point_pointofline_l, nullptr, true>, 0,
     nullptr, 0, Joined::never},
    {&n_d2con_point_pointofcircl_p, 20, Drawn::mark,
     on_element_fill<&n_d2con_point_pointofcircl_c, &n_d2con_point_pointofcircl_abs_or_rel, true>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_point_pointofellip_p, 21, Drawn::mark, on_element_fill<&n_d2con_point_pointofellip_e, nullptr, true>,
     0, nullptr, 0, Joined::never},
    {&n_d2con_line_alfatgcircle_a, 13, Drawn::angle, line_angle_fill, 0, &n_d2con_line_alfatgcircle_l, 9,
     Joined::always},
    {&n_d2con_line_alfatgcircle_l, 3, Drawn::distance, line_ends_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_alfatgcirclel_a, 13, Drawn::angle, line_angle_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_angleuptoline_a, 13, Drawn::angle, line_angle_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_pointalfaleng_w, 13, Drawn::angle, line_angle_fill, 0, &n_d2con_line_pointalfaleng_l, 9,
     Joined::always},
    {&n_d2con_line_pointalfaleng_l, 3, Drawn::distance, line_ends_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_perpendic_le, 4, Drawn::distance, line_ends_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_parallellengt_le, 6, Drawn::distance, parallel_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_rota_scale_sx, 25, Drawn::label, world_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_rota_scale_sy, 25, Drawn::label, world_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samey_deltax, 25, Drawn::label, world_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_firstrota_s, 26, Drawn::label, world_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samex_deltay, 25, Drawn::label, world_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samey_pos, 5, Drawn::pair, world_pair_fill<&n_d2con_world_samey_w>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_world_samex_pos, 5, Drawn::pair, world_pair_fill<&n_d2con_world_samex_w>, 0, nullptr, 0,
     Joined::never},
    {&n_d2con_world_rota_scale_r, 17, Drawn::angle, world_turn_fill, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_firstrota_an, 17, Drawn::angle, origin_turn_fill, 0, nullptr, 0, Joined::never},
};

// The reasons for which a relative point's offset, and an image point's
// offset, show the axes of their reference instead of the offset.
bool shows_axes(const Dbm_reason* reason)
{
    return reason == &dbm_cursor_reason || reason == dia_show_reason;
}

bool shows_image_axes(const Dbm_reason* reason)
{
    return shows_axes(reason) || reason == dia_property_reason;
}

bool joins(const Shown& s, Zor_action* action, const Dbm_reason* reason)
{
    switch (s.joined) {
    case Joined::never:
        return false;
    case Joined::while_shown:
        return shows_axes(reason);
    case Joined::while_image_axes:
        return shows_image_axes(reason);
    case Joined::while_made:
        return action->first_exec_on() || action->get_flag(d2con_draft_recompute_flag);
    case Joined::always:
        return true;
    }
    return false;
}

// The parameters placing points on elements: their helper's mode follows
// the element (line, circle, ellipse, contour, spline); an angle has none on
// a line, contour or spline.
struct On_element_shown {
    zor_node_rec* node;
    zor_node_rec* branches[5];
    int modes[5];  // 0: nothing is shown
};

const On_element_shown on_element_shown[] = {
    {&n_d2con_point_pointoneleme_by_el_le,
     {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     {6, 9, 10, 11, 12}},
    {&n_d2con_point_pointoneleme_by_el_pr,
     {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     {19, 20, 21, 22, 23}},
    {&n_d2con_point_pointoneleme_by_el_an,
     {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     {0, 15, 14, 0, 0}},
    {&n_d2con_point_lengthonelem_le,
     {&n_d2con_point_lengthonelem_on_el_li, &n_d2con_point_lengthonelem_on_el_ci, &n_d2con_point_lengthonelem_on_el_el,
      &n_d2con_point_lengthonelem_on_el_co, &n_d2con_point_lengthonelem_on_el_s},
     {6, 9, 10, 11, 12}},
};

// The mode of the element's kind, 0 for none (no element, or an angle on a
// line, contour or spline).
int mode_on_element(const On_element_shown& e, Zor_action* action, Zor_object** element)
{
    for (int i = 0; i < 5; ++i)
        if ((*element = action->select_obj_par(e.branches[i])) != nullptr)
            return e.modes[i];
    return 0;
}

void show_on_element(const On_element_shown& e, Zor_par* par, Zor_action* action, zor_boolean remove,
                     Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (reason == &dbm_no_reason)
        return;
    Zor_object* element = nullptr;
    const int mode = mode_on_element(e, action, &element);
    if (mode == 0)
        return;
    Zor_object* value = par->get_object();
    Zor_object* result = action->select_result();
    const bool from_foot = e.node == &n_d2con_point_lengthonelem_le;
    Zor_object* foot_of = from_foot ? action->select_obj_par(&n_d2con_point_lengthonelem_po) : nullptr;
    if (result != nullptr && element != nullptr && value != nullptr && result->eval() && element->eval() &&
        (!from_foot || (foot_of != nullptr && foot_of->eval()))) {
        const bool angle = e.node == &n_d2con_point_pointoneleme_by_el_an;
        const bool proportion = e.node == &n_d2con_point_pointoneleme_by_el_pr;
        // Circles and ellipses count from the world's axis when absolute
        // (never from the foot of a point).
        const bool round = mode == 9 || mode == 10 || mode == 14 || mode == 15 || mode == 20 || mode == 21;
        const int32_t absolute =
            !from_foot &&
                    action->select_enum_par(&n_d2con_point_pointoneleme_abs_or_rel) != &n_d2con_abs_or_rel_relative
                ? 1
                : 0;
        show_info_rec helper;
        helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
        if (angle || proportion)
            helper.set_text(e.node, nullptr);
        helper.set(remove ? 1 : 0, viewport, mode, result, foot_of, angle ? 0.0 : d2con_show_value_number(value),
                   element, round ? &absolute : nullptr);
        if (angle)
            helper.call_angle();
        else if (proportion)
            helper.call_mark();
        else
            helper.call_draw();
        // The element's direction, counted from its end for a relative
        // place and for a length from a foot.
        if (!d2con_status_suppressed())
            d2con_show_display().draft_direction(element, remove != 0, viewport,
               from_foot ||
                   action->select_enum_par(&n_d2con_point_pointoneleme_abs_or_rel) == &n_d2con_abs_or_rel_relative);
    }
    if (!remove && d2con_show_status_allowed(reason))
        d2con_show_value_status(value, true, nullptr);
}

void draw_row(const Shown& s, Zor_object* value, Zor_action* action, Zor_object* result, uint8_t erase,
              Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    Inputs in;
    if (s.fill == nullptr || !s.fill(action, result, &in))
        return;
    double shown_value = in.value_shown ? d2con_show_value_number(value) : 0.0;
    if (s.mode == 17) {
        shown_value = std::fmod(shown_value, 2 * GDG_PI);
        if (shown_value < 0)
            shown_value += 2 * GDG_PI;
    }
    // A dialog's reason is no template: only its reserved modes are handed
    // on, anything else takes the standard operations.
    show_info_rec helper;
    helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    switch (s.drawn) {
    case Drawn::label:
        helper.set_text(s.node, nullptr);
        helper.set_values(erase, viewport, s.mode, shown_value, in.data1, nullptr);
        helper.show_in_d2_viewport();
        return;
    case Drawn::pair:
        helper.set_pair(erase, viewport, s.mode, in.first, in.second, shown_value, in.data1, in.data2);
        helper.call_draw();
        return;
    case Drawn::distance:
    case Drawn::angle:
    case Drawn::mark:
        helper.set(erase, viewport, s.mode, in.first, in.second, shown_value, in.data1, in.data2);
        if (s.drawn == Drawn::distance)
            helper.call_draw();
        else if (s.drawn == Drawn::angle)
            helper.call_angle();
        else
            helper.call_mark();
        return;
    }
}

// The axes of the reference of a relative point or an image point: its
// position and its world; false for other rows or an unevaluated reference.
bool axes_reference(const Shown& s, Zor_action* action, GDGVector* at, Zor_object** world)
{
    if (s.node == &n_d2con_point_relative_dx) {
        const D2con_point_rec* p = zor_record_of<D2con_point>(reference(action, &n_d2con_point_relative_p));
        if (p == nullptr)
            return false;
        *at = p->get_point();
        *world = p->world;
        return true;
    }
    const D2con_bitmap_rec* b = zor_record_of<D2con_bitmap>(reference(action, &n_d2con_point_bitmap_bitmap));
    if (b == nullptr)
        return false;
    *at = b->ref;
    *world = b->world;
    return true;
}

void show_row(const Shown& s, Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
              const Dbm_reason* reason)
{
    Zor_object* value = par->get_object();
    Zor_object* result = action->select_result();
    const bool relative_x = s.node == &n_d2con_point_relative_dx;
    const bool image = s.node == &n_d2con_point_bitmap_dx || s.node == &n_d2con_point_bitmap_dy;
    const bool own = show_info_is_reserved_mode(reason);
    if (result != nullptr && result->eval() && value != nullptr && value->eval()) {
        GDGVector at;
        Zor_object* world = nullptr;
        if ((relative_x && shows_axes(reason)) || (image && shows_image_axes(reason))) {
            // Shown or followed by the cursor these offsets show the axes
            // of their reference instead.
            if (axes_reference(s, action, &at, &world))
                d2con_show_display().draft_axis(at, world, result, remove, viewport, reason);
        } else if ((relative_x || image) && !own) {
            // A template draws a relative point's x only on the status
            // query's request, an image point's offsets never.
            if (relative_x && d2con_status_suppressed())
                draw_row(s, value, action, result, remove ? 1 : 0, viewport, nullptr);
        } else if (s.mode != 17 || reason == dia_show_reason || reason == dia_selection_reason) {
            // A world's turn is drawn only while the dialog shows or
            // selects.
            draw_row(s, value, action, result, remove ? 1 : 0, viewport, reason);
        }
    }
    if (remove || !d2con_show_status_allowed(reason))
        return;
    if (s.node == &n_d2con_world_firstrota_s) {
        // A number has no record output of its own.
        if (zor_record_of<D23bs_number>(value) != nullptr)
            d2con_show_number_status(d2con_show_value_number(value));
        return;
    }
    if (s.node == &n_d2con_point_bitmap_dy) {
        // An image point's y: with its x while the axes are shown, nothing
        // for a template.
        if (!own)
            return;
        if (!shows_image_axes(reason)) {
            d2con_show_value_status(value, true, label_of(7));
            return;
        }
        const std::string joined = std::string(" ; ") + label_of(7);
        if (d2con_show_value_status(action->select_obj_par(&n_d2con_point_bitmap_dx), true, label_of(6)))
            d2con_show_value_status(value, false, joined.c_str());
        return;
    }
    if (!d2con_show_value_status(value, true, label_of(s.label)) || s.second == nullptr || !joins(s, action, reason))
        return;
    const std::string joined = std::string(" ; ") + label_of(s.second_label);
    d2con_show_value_status(action->select_obj_par(s.second), false, joined.c_str());
}

}  // namespace

void d2con_draft_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                      const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    for (const On_element_shown& e : on_element_shown)
        if (e.node == par->get_node()) {
            show_on_element(e, par, action, remove, viewport, reason);
            return;
        }
    for (const Shown& s : shown)
        if (s.node == par->get_node()) {
            show_row(s, par, action, remove, viewport, reason);
            return;
        }
}

const std::vector<zor_node_rec*>& d2con_draft_show_nodes()
{
    static const std::vector<zor_node_rec*> nodes = [] {
        std::vector<zor_node_rec*> all;
        for (const Shown& s : shown)
            all.push_back(s.node);
        for (const On_element_shown& e : on_element_shown)
            all.push_back(e.node);
        return all;
    }();
    return nodes;
}

bool d2con_show_value_status(Zor_object* value, bool replace, const char* label)
{
    if (value == nullptr || !value->eval())
        return false;
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(value))
        l->show_value(replace, label);
    else if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(value))
        a->show_value(replace, label);
    else if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(value))
        p->show_value(replace, label);
    else
        return false;
    return true;
}

double d2con_show_value_number(Zor_object* value)
{
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(value))
        return l->get_value();
    if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(value))
        return a->get_value();
    if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(value))
        return p->get_prop();
    if (const Basic_dreal* n = zor_record_of<D23bs_number>(value))
        return n->data;
    return 0.0;
}
