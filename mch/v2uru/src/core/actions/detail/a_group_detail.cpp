// A detail view (group_detail): the border circle copied into the detail
// world at its scale, every element, contour and hatched area of the model
// inside the border clipped and copied there (a_detail_clip.cpp), and two labels: the
// letter beside the border and the letter with the scale beside the copy.
// Everything made is collected in the result group, named after the letter.

#include "actions/detail/a_detail.h"

#include "v2uru_core/o_text.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_application.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/v2uru_classes_actions_multi.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_multi.h"
#include "v2uru_values/v_text_rec.h"

#include "basic_core/o_group.h"
#include "basic_records/v_group_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_format_number.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double full_turn = 6.283185307179586;

// The scale of the detail world as the second label shows it.
std::string scale_text(double v)
{
    // A scale below one is shown by its inverse, so 0.5 gives 1 / 0.5 = 2 after the "1 : ", while
    // 2.0 takes the other return and stands before the ": 1". Zero is kept out of this branch
    // because of the division.
    if (v < 1.0 && v != 0.0)
        return d2con_format_number("  1 : ", " ", 1.0 / v, 3, true);
    return d2con_format_number(" ", "  : 1 ", v, 3, true);
}

const zor_node_rec* const visited_types[] = {&n_d2con_line,    &n_d2con_point, &n_d2con_circle,
                                             &n_d2con_ellips,  &n_d2con_contour, &n_d2con_plane,
                                             &n_d2con_spline};

// The filter EXECUTE uses while it walks the basket; what it rejects never reaches the clipping.
bool visited_type(const Zor_object* o)
{
    // The flag is tested first, so a user object passes whatever its main type is.
    if (o->get_flag(flag_user_type))
        return true;
    for (const zor_node_rec* t : visited_types)
        if (o->get_main_type() == t)
            return true;
    return false;
}

}  // namespace

// The label text made as the text effect `number` of the border, at the
// position in the world's internal frame.
static Zor_object* create_label_text(Zor_action* action, Zor_object* border, const std::string& label,
                                     Zor_object* world, int16_t number, const GDGVector& position)
{
    // Looked up before the text is found or created, because afterwards a new label could not be
    // told from an old one. Null here means that the defaults have to be set further down.
    Zor_object* earlier = action->find_effect(false, number, 1, border);
    Zor_object* italic = nullptr;
    Zor_object* mode = nullptr;
    // Italic angle and mode are taken from the old text before its record is rewritten, and set
    // again at the end, so a new evaluation keeps them.
    if (earlier != nullptr) {
        (void)earlier->GET_PROPERTY(&n_v2uru_text_italic, italic);
        (void)earlier->GET_PROPERTY(&n_v2uru_text_mode, mode);
    }
    auto* text = dynamic_cast<V2uru_text*>(
        action->find_or_create_effect(action->get_basket(), &n_v2uru_text, number, 1, border));
    if (text == nullptr)
        return nullptr;
    const world_2d_rec* w = d2con_world_record_of(world);
    // A world without a record or with scale zero counts as 1.0, which keeps the division for the
    // height valid.
    const double view_scale = w != nullptr && w->scale != 0.0 ? w->scale : 1.0;
    Zor_key key;
    V2uru_text_rec& r = *text->access_geo(key);
    // The stored height falls as the scale grows: 2.5 in a world of scale 2, 10 in one of scale
    // 0.5.
    r.height = 5.0 / view_scale;
    r.position = position;
    r.angle = w != nullptr ? w->a : 0.0;
    r.world = world;
    r.framed = false;
    r.border = v2uru_bordertype::border_none;
    // The record may come from an earlier evaluation, so its lines are emptied before the single
    // column with the label is appended.
    r.clear_lines();
    r.append_column()->text = label.c_str();
    r.has_line_break();
    r.set_flags(0x10, false);
    // Ends the access opened by access_geo with the same key; changes to the record belong between
    // the two calls.
    text->update_geo(key, false);
    // Only a new text gets the default font and the global italic angle and mode. The font of an
    // existing text is not touched.
    if (earlier == nullptr) {
        D23bs_font_rec font;
        text->SET_PROPERTY(&n_v2uru_text_font, &font);
        italic = v2uru_italic_angle_global();
        mode = v2uru_text_prop_global();
    }
    // Either source may have left the pointer null, and the property is then not set at all.
    if (italic != nullptr)
        text->SET_PROPERTY(&n_v2uru_text_italic, italic);
    if (mode != nullptr)
        text->SET_PROPERTY(&n_v2uru_text_mode, mode);
    text->SET_PROPERTY(&n_v2uru_text_pos, &n_v2uru_textpos_enu_beginv);
    return text;
}

// The first label is the letter; the second adds the prefix, the scale of
// its world and the suffix.
static Zor_object* create_label(Zor_action* action, Zor_object* border, Zor_object* letter, Zor_object* prefix,
                                Zor_object* suffix, Zor_object* world, const GDGVector& position)
{
    if (prefix == nullptr && suffix == nullptr)
        return create_label_text(action, border, v2uru_string_of(letter), world, 3, position);
    const world_2d_rec* w = d2con_world_record_of(world);
    // With prefix "Detail", letter "Z" and a world of scale 2 the label starts with "Detail Z",
    // followed by the 2 : 1 form from scale_text and then the suffix. A world without a record is
    // shown as scale 1.
    const std::string label = std::string(v2uru_string_of(prefix)) + " " + v2uru_string_of(letter) +
                              scale_text(w != nullptr ? w->scale : 1.0) + v2uru_string_of(suffix);
    return create_label_text(action, border, label, world, 4, position);
}

// A label's position: an absolute coordinate is relative to `centre` in the
// world's turn, one placed on a point stands where the point is.
static GDGVector label_position(Zor_object* coordinate, const world_2d_rec& world, const GDGVector& centre,
                                zor_boolean& ok)
{
    // The position as it stands is also the fallback, returned when the coordinate was made by an
    // action but is not placed on a point.
    GDGVector p = v2uru_coord_of(coordinate);
    // No creating action marks an absolute coordinate, whose values are used as an offset from the
    // centre.
    if (coordinate != nullptr && coordinate->get_is_created_by() == nullptr) {
        double x = p.x;
        double y = p.y;
        // The offset is turned before the centre is added. In a world turned by 90 degrees (cos 0,
        // sin 1) the offset (10, 0) becomes (0, 10), so the label keeps its place relative to the
        // world's axes.
        if (world.rotated) {
            x = p.x * world.cos - p.y * world.sin;
            y = p.x * world.sin + p.y * world.cos;
        }
        return {x + centre.x, y + centre.y, p.z + centre.z};
    }
    bool point_evaluates = false;
    // Whether the point could be evaluated goes back to the caller through ok; the position is
    // returned in either case.
    if (v2uru_placed_on_point(coordinate, &point_evaluates)) {
        ok = point_evaluates;
        return v2uru_placed_position(coordinate, world);
    }
    return p;
}

// In the dialog the letter starts as "Z": a hidden string object of the
// action that only the parameter shows.
void V2uru_group_detail_str::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    // Other reasons for the call leave the parameter alone, so the default letter appears only
    // when a dialog is prepared.
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    // A letter that is already set is kept.
    Zor_par* par = action->find_par(&n_v2uru_group_detail_str);
    if (par == nullptr || par->is_set())
        return;
    if (Zor_object* letter = d23bs_create_object_with_string(&n_d23bs_string, action, 1, "Z", true, true, true))
        action->store_object_par(letter, &n_v2uru_group_detail_str);
}

// A new letter object of the dialog reads "Z".
void V2uru_group_detail_str::INIT_OBJ_PAR(Zor_action*)
{
    if (Zor_object* letter = get_object())
        d23bs_set_object_value(letter, "Z");
}

// Runs in a fixed order: check the inputs, open and empty the group's list, copy the border, clip
// the model's objects, make both labels, then close the list and name the group. A failure in a
// later step clears ok, which skips the steps that depend on it.
void V2uru_group_detail::EXECUTE(zor_boolean& ok)
{
    const zor_node_rec* win = select_enum_par(&n_v2uru_group_detail_win);
    Zor_object* border = v2uru_chosen(this, {&n_v2uru_group_detail_window_cir, &n_v2uru_group_detail_window_cont});
    Zor_object* detail_world = select_obj_par(&n_v2uru_group_detail_w);
    Zor_object* letter = select_obj_par(&n_v2uru_group_detail_str);
    Zor_object* tp1 = select_obj_par(&n_v2uru_group_detail_tp1);
    Zor_object* pre_t = select_obj_par(&n_v2uru_group_detail_pre_t);
    Zor_object* post_t = select_obj_par(&n_v2uru_group_detail_post_t);
    Zor_object* tp2 = select_obj_par(&n_v2uru_group_detail_tp2);

    const world_2d_rec* detail = d2con_world_record_of(detail_world);
    // Equal scales are required because the border's radius is multiplied by scale_x alone; with
    // unequal scales the circle would have to become an ellipse. An ok that arrives false stays
    // false.
    if (ok)
        ok = detail != nullptr && detail->check_equal_scales();
    auto* group = dynamic_cast<Basic_group*>(select_result());
    if (!ok || group == nullptr) {
        ok = false;
        return;
    }
    objval_access_rec access;
    // From a successful get_list onwards there is no early return: failures only clear ok, so that
    // update_list at the end is reached with the same access record.
    Basic_group_rec* list = group->get_list(access);
    if (list == nullptr) {
        ok = false;
        return;
    }
    detail_info_rec info(this, detail_world);
    // The group is filled anew on each evaluation; without the clearing, members of the previous
    // run would remain beside the new ones.
    list->clear();
    // A temporary action (a preview) stores nothing.
    const bool real = !get_flag(flag_temporary);
    if (real)
        info.group = list;

    // A missing border gives a null type, which matches neither circle nor contour and ends in the
    // last branch with ok false.
    const zor_node_rec* type = border != nullptr ? border->get_main_type() : nullptr;
    const auto* circle = v2uru_record_of<D2con_cir_rec>(border);
    const world_2d_rec* border_world = circle != nullptr ? d2con_world_record_of(circle->world) : nullptr;
    if (type == &n_d2con_circle && circle != nullptr) {
        // When ok is still true after this branch, circle and border_world are both non-null. The
        // label code below dereferences them and relies on that.
        ok = border_world != nullptr && border_world->check_equal_scales();
        if (ok && circle->is_arc()) {
            mes_report_error(v2uru_application(), 27, 2, "Arc as border of a detail view is not allowed");
            ok = false;
        }
        if (ok) {
            // Effect number 1 of the border is the copy, so a later evaluation finds the same
            // circle again and changes it in place.
            auto* copy = dynamic_cast<D2con_circle*>(find_or_create_effect(get_basket(), &n_d2con_circle, 1, 1, border));
            if (copy == nullptr) {
                ok = false;
            } else {
                Zor_key key;
                D2con_cir_rec* r = copy->access_geo(key);
                // The border's geometry is taken over first, then centre, radius and angles are
                // replaced: a radius of 20 in a detail world of scale 2 becomes 40 around that
                // world's origin.
                r->assign_geometry(*circle);
                r->set(detail->origin, circle->radius * detail->scale_x, detail->a, 0.0, full_turn);
                r->update_arc_flag();
                r->world = detail_world;
                // Asked before the update. Only the first evaluation copies the border's
                // properties, so later changes to the copy's own properties survive, whereas the
                // user attributes are copied each time.
                const bool first = copy->first_eval_on();
                copy->update_geo(key, false);
                if (first)
                    copy->copy_props(border);
                v2uru_copy_user_attributes(border, copy);
                copy->SET_PROPERTY(&n_d2con_circle_axes, &n_d2con_withaxes_no_axes);
                // Gives a point that surely lies outside the border circle: centre (0, 0) and
                // radius 20 lead to (30, 30).
                const double reach = circle->radius + 10.0;
                info.set_border(border, copy,
                                {circle->center.x + reach, circle->center.y + reach, circle->center.z});
                if (real)
                    list->store_object(copy);
                // The copy is made even when no window is wanted, since info and the group refer
                // to it. It is then only marked deleted, and the mark is taken back when the
                // choice changes.
                if (win == &n_v2uru_detail_window_no_detail_window) {
                    if (!copy->deleted_on())
                        copy->set_deleted();
                } else if (copy->deleted_on()) {
                    copy->set_undeleted();
                }
            }
        }
    } else if (type == &n_d2con_contour) {
        if (const world_2d_rec* w = v2uru_world_record(border))
            (void)w->check_equal_scales();
        mes_report_error(v2uru_application(), 28, 2, "Contour as border of a detail view is not yet implemented");
        ok = false;
    } else {
        // Reached without a border, with one of another type, or with a circle whose record could
        // not be read.
        ok = false;
    }

    if (ok) {
        // A preview shows the border copy and the labels but skips the costly part, the clipped
        // contents.
        if (real) {
            // The copies change the basket: the candidates are taken first,
            // with those of the model's layers and user objects.
            std::vector<Zor_object*> candidates;
            get_basket()->traverse_by_type(
                    nullptr, nullptr, true, true, true, true,
                    [](Zor_object* o, void* data) {
                        // The lambda captures nothing, so the vector reaches it through the data
                        // pointer.
                        if (visited_type(o))
                            static_cast<std::vector<Zor_object*>*>(data)->push_back(o);
                    },
                    &candidates);
            for (Zor_object* o : candidates)
                v2uru_detail_visit_object(o, info);
        }
        // The first label is placed relative to the border's centre in the border's world, the
        // second relative to the detail world's origin. Both are made in a preview too, but enter
        // the group only in a real run.
        const GDGVector p1 = label_position(tp1, *border_world, circle->center, ok);
        if (Zor_object* label = create_label(this, border, letter, nullptr, nullptr, circle->world, p1); label && real)
            list->store_object(label);
        const GDGVector p2 = label_position(tp2, *detail, detail->origin, ok);
        if (Zor_object* label = create_label(this, border, letter, pre_t, post_t, detail_world, p2); label && real)
            list->store_object(label);
    }
    group->update_list(access, false);
    const char* name = v2uru_string_of(letter);
    // An empty letter would leave the group without a usable name, so the action's unique number
    // is written as decimal text instead; 32 characters hold any long.
    if (name[0] != '\0') {
        group->set_name(name);
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(get_unique_nr()));
        group->set_name(number);
    }
}
