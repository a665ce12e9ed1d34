// The commands that place a text: one line at a point (text_absolute), one
// line at a point with its own angle (text_anglepos), a block of a text
// file (text_block), a line along a line, circle, ellipse or contour
// (text_onelement) and a framed table of lines (text_frame). Each keeps
// auxiliary points at corners of the text's block: numbers 0 and 1 (the
// beginning and the end of the base line) for single lines, 0 to 3 for
// blocks and frames.

#include "v2uru_core/s_annotation_inputs.h"
#include "actions/annotations/a_text_commands.h"

#include "v2uru_core/o_text.h"
#include "v2uru_core/v2uru_classes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "d23bs_values/v_styletype_rec.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The block point kinds of the corner points 0 to 3: endv, endt, beginv,
// begint (the record's kind is 3 x column + row, the row counted from the
// top).
constexpr int32_t corner_kinds[] = {8, 6, 2, 0};
// The action flag that keeps an action from making its corner points.
constexpr uint32_t no_corner_points = 0x10000;

// The world of the reference point and its rotation and scale.
struct Placement {
    Zor_object* world = nullptr;
    double angle = 0.0;
    double scale = 1.0;
};

Placement placement_of(Zor_object* point)
{
    Placement p;
    p.world = v2uru_world_of(point);
    if (const world_2d_rec* w = d2con_world_record_of(p.world)) {
        p.angle = w->a;
        p.scale = w->scale != 0.0 ? w->scale : 1.0;
    }
    return p;
}

// The text of one line (a block's whole text for text_block) as the
// record's first column.
void set_single_text(V2uru_text_rec& r, const char* text)
{
    r.clear_lines();
    r.append_column()->text = text;
    r.has_line_break();
}

}  // namespace

int32_t v2uru_text_corner_kind(int32_t number)
{
    return number >= 0 && number < 4 ? corner_kinds[number] : -1;
}

void v2uru_text_update_corner_point(V2uru_text_rec& text, Zor_action* action, int32_t number, bool hide)
{
    if (action == nullptr || (action->flags() & no_corner_points) != 0 || number < 0 || number > 3)
        return;
    Zor_object* result = action->select_result();
    if (result == nullptr)
        return;
    auto* point = dynamic_cast<D2con_point*>(
        action->find_or_create_effect(action->get_basket(), &n_d2con_point, static_cast<int16_t>(number), 1, result));
    if (point == nullptr)
        return;
    Zor_key key;
    D2con_point_rec* p = point->access_geo(key);
    p->set_point(text.block_point(corner_kinds[number]));
    p->world = text.world;
    p->set_flags(0x10, hide || std::fabs(text.height) < 0.00001);
    point->update_geo(key, false);
}

namespace {

void refresh_corners(V2uru_text_rec& r, Zor_action* action, int32_t count)
{
    for (int32_t n = 0; n < count; ++n)
        v2uru_text_update_corner_point(r, action, n, r.textpos == corner_kinds[n]);
}

// The common steps of the single-line commands once the text is known.
void place_line(Zor_action* action, Zor_object* point, Zor_object* scale, const char* text, double own_angle,
                bool with_own_angle, int32_t corners, zor_boolean& ok, GDGCurve* path, Zor_object* space)
{
    v2uru_check_input(point, ok);
    auto* result = dynamic_cast<V2uru_text*>(action->select_result());
    if (!ok || result == nullptr) {
        ok = false;
        return;
    }
    const Placement place = placement_of(point);
    Zor_key key;
    V2uru_text_rec& r = *result->access_geo(key);
    set_single_text(r, text);
    r.position = v2uru_point_of(point);
    r.world = place.world;
    r.angle = (with_own_angle ? own_angle : 0.0) + place.angle;
    r.height = std::fabs(v2uru_length_of(scale)) / place.scale;
    r.border = v2uru_bordertype::border_none;
    r.framed = false;
    if (path != nullptr) {
        r.char_spacing = v2uru_length_of(space);
        r.set_carrier_copy(path);
    }
    refresh_corners(r, action, corners);
    result->update_geo(key, false);
}

}  // namespace

void V2uru_text_absolute::EXECUTE(zor_boolean& ok)
{
    Zor_object* st = select_obj_par(&n_v2uru_text_absolute_st);
    Zor_object* pk = select_obj_par(&n_v2uru_text_absolute_pk);
    Zor_object* scale = select_obj_par(&n_v2uru_text_absolute_scale);
    place_line(this, pk, scale, v2uru_string_of(st), 0.0, false, 2, ok, nullptr, nullptr);
}

void V2uru_text_anglepos::EXECUTE(zor_boolean& ok)
{
    Zor_object* st = select_obj_par(&n_v2uru_text_anglepos_st);
    Zor_object* pk = select_obj_par(&n_v2uru_text_anglepos_pk);
    Zor_object* scale = select_obj_par(&n_v2uru_text_anglepos_scale);
    Zor_object* a = select_obj_par(&n_v2uru_text_anglepos_a);
    place_line(this, pk, scale, v2uru_string_of(st), v2uru_angle_normalized(a), true, 2, ok, nullptr, nullptr);
}

void V2uru_text_block::EXECUTE(zor_boolean& ok)
{
    Zor_object* p = select_obj_par(&n_v2uru_text_block_p);
    zor_boolean found = false;
    const auto* file = dynamic_cast<const V2uru_textfile*>(select_value_par(&n_v2uru_text_block_t, found));
    Zor_object* scale = select_obj_par(&n_v2uru_text_block_scale);
    Zor_object* a = select_obj_par(&n_v2uru_text_block_a);
    place_line(this, p, scale, file != nullptr ? static_cast<const char*>(file->text) : "", v2uru_angle_normalized(a),
               true, 4, ok, nullptr, nullptr);
}

void V2uru_text_onelement::EXECUTE(zor_boolean& ok)
{
    Zor_object* st = select_obj_par(&n_v2uru_text_onelement_st);
    Zor_object* element = v2uru_chosen(this, {&n_v2uru_text_onelement_el_li, &n_v2uru_text_onelement_el_ci,
                                              &n_v2uru_text_onelement_el_el, &n_v2uru_text_onelement_el_co});
    Zor_object* p = select_obj_par(&n_v2uru_text_onelement_p);
    Zor_object* space = select_obj_par(&n_v2uru_text_onelement_space);
    Zor_object* scale = select_obj_par(&n_v2uru_text_onelement_scale);
    if (ok && !v2uru_evaluates(element))
        ok = false;
    V2uru_text_rec carrier;
    if (ok)
        v2uru_text_set_carrier(carrier, element);
    if (ok && (carrier.carrier == nullptr || carrier.carrier->count == 0))
        ok = false;
    place_line(this, p, scale, v2uru_string_of(st), 0.0, false, 2, ok, ok ? carrier.carrier : nullptr, space);
}

void V2uru_text_frame::EXECUTE(zor_boolean& ok)
{
    Zor_object* pk = select_obj_par(&n_v2uru_text_frame_pk);
    Zor_object* scale = select_obj_par(&n_v2uru_text_frame_scale);
    Zor_object* hframe = select_obj_par(&n_v2uru_text_frame_hframe);
    // The frame decides by its own inputs, whatever the flag came in as.
    zor_boolean local = v2uru_evaluates(pk) && v2uru_evaluates(scale) && v2uru_evaluates(hframe);
    if (local)
        v2uru_check_input(pk, local);
    auto* result = dynamic_cast<V2uru_text*>(select_result());
    Zor_object* a = select_obj_par(&n_v2uru_text_frame_a);
    if (result == nullptr || !local || !v2uru_evaluates(a)) {
        ok = false;
        return;
    }
    const Placement place = placement_of(pk);
    // The lines are read in full before the record changes: a failed frame
    // leaves its record as it was.
    struct Line {
        std::string text;
        double width;
        int32_t align;
    };
    std::vector<Line> lines;
    Zor_star* star = v2uru_star_par(this, &n_v2uru_text_frame_ts);
    for (Zor_par* tq = star != nullptr ? star->first() : nullptr; tq != nullptr; tq = tq->get_next()) {
        Zor_object* st = v2uru_member_object(tq, &n_v2uru_text_frame_ts_tq_st);
        Zor_object* length = v2uru_member_object(tq, &n_v2uru_text_frame_ts_tq_length);
        if (!v2uru_evaluates(st) || !v2uru_evaluates(length))
            continue;
        const world_2d_rec* w = d2con_world_record_of(place.world);
        const double scaled = v2uru_length_of(length) * (w != nullptr ? w->scale_x : 1.0);
        const int32_t align = v2uru_field_code(
            v2uru_member_enum(tq, &n_v2uru_text_frame_ts_tq_align),
            {&n_v2uru_frame_align_left, &n_v2uru_frame_align_middle, &n_v2uru_frame_align_right,
             &n_v2uru_frame_align_right1, &n_v2uru_frame_align_right2, &n_v2uru_frame_align_right3,
             &n_v2uru_frame_align_right4, &n_v2uru_frame_align_right5});
        lines.push_back({v2uru_string_of(st), scaled / place.scale, align});
    }
    Zor_key key;
    V2uru_text_rec& r = *result->access_geo(key);
    r.clear_lines();
    for (const Line& l : lines) {
        stringframe_rec* c = r.append_column();
        c->text = l.text.c_str();
        c->width = l.width;
        if (l.align >= 0)
            c->align = l.align;
    }
    r.has_line_break();
    r.position = v2uru_point_of(pk);
    r.angle = v2uru_angle_normalized(a) + place.angle;
    r.height = std::fabs(v2uru_length_of(scale)) / place.scale;
    r.line_spacing = std::fabs(v2uru_prop_of(hframe));
    r.world = place.world;
    const int32_t border =
        v2uru_field_code(select_enum_par(&n_v2uru_text_frame_type),
                         {&n_v2uru_bordertype_all, &n_v2uru_bordertype_top, &n_v2uru_bordertype_bottom,
                          &n_v2uru_bordertype_vertical, &n_v2uru_bordertype_none});
    if (border >= 0)
        r.border = border;
    r.framed = true;
    zor_boolean found = false;
    if (const auto* spec = dynamic_cast<const D23bs_styletype_rec*>(select_value_par(&n_v2uru_text_frame_spec, found)))
        r.frame_style = *spec;
    refresh_corners(r, this, 4);
    result->update_geo(key, false);
    ok = true;
}
