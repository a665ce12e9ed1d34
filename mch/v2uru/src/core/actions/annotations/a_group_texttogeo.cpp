// One character of a text turned into construction geometry
// (group_texttogeo): the strokes of the character's outline become
// absolute lines, circles, arcs and splines of the construction module,
// collected in the command's result group. Each object keeps its number
// within the command (line i, circle or arc i + 8192, spline i + 16384 for
// the stroke i), so that a later execution updates it in place with the
// properties the user gave it meanwhile.

#include "v2uru_core/s_annotation_inputs.h"
#include "actions/annotations/a_texttogeo.h"

#include "v2uru_core/o_text.h"
#include "v2uru_core/v2uru_classes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_values/v_text_rec.h"
#include "v2uru_values/v_text_values.h"

#include "basic_core/o_group.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_group_rec.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_prop_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_absolute.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "grs/grs_drawfull.h"
#include "grs/grs_font.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Turns one character of a text into construction geometry and keeps the result group in step with
// the text. EXECUTE locates the character by its number and compares it with the character and
// font chosen earlier. On a match the font delivers the outline strokes and
// v2uru_texttogeo_create_geometry makes the objects, with v2uru_stroke_spline building the curves;
// otherwise the group is emptied and deleted. The choice is a V2uru_textproperty, filled by SELECT
// or, while its font is still empty, by EXECUTE.
constexpr int16_t circle_numbers = 8192;
// The number ranges of the three kinds stay apart as long as the stroke index is below 8192; the
// numbers are passed on as int16_t, which ends at 32767.
constexpr int16_t spline_numbers = 16384;

// Finds the object that an earlier execution made under this number. The callers take null to mean
// a new object and then keep their default properties.
Zor_object* earlier(Zor_action* action, int32_t number)
{
    return action->find_effect_v(true, static_cast<int16_t>(number), 0, nullptr);
}

}  // namespace

// The points serve as control points of a curve with equal weights. The end knots are repeated, so
// the curve starts at the first point and ends at the last, while inner points in general only
// attract it. On false the spline is left untouched.
bool v2uru_stroke_spline(const std::vector<GDGVector>& points, GDGNurbs& spline)
{
    const int32_t count = static_cast<int32_t>(points.size());
    // A stroke of fewer than two points is no curve.
    if (count < 2)
        return false;
    // Two points give a straight segment, three a quadratic curve, four or more a cubic one.
    const int16_t degree = static_cast<int16_t>(std::min(3, count - 1));
    std::vector<double> knots;
    for (int k = 0; k <= degree; ++k)
        knots.push_back(0.0);
    // Inner knots are one apart. Five points have degree 3 and the knots 0 0 0 0 1 2 2 2 2, nine
    // in all, which is the required points + degree + 1. Two points have no inner knot: 0 0 1 1.
    for (int k = 1; k <= count - degree - 1; ++k)
        knots.push_back(k);
    for (int k = 0; k <= degree; ++k)
        knots.push_back(count - degree);
    const std::vector<double> weights(points.size(), 1.0);
    spline = GDGNurbs(degree, std::span<const GDGVector>(points), std::span<const double>(weights),
                      std::span<const double>(knots));
    return true;
}

// Rebuilds the group from the linked list of strokes, with start as the character's position. The
// index i also counts strokes that yield no object, so a stroke left out does not shift the
// numbers of those behind it.
void v2uru_texttogeo_create_geometry(Zor_action* action, Zor_object* text, const GDGVector& start,
                                     const grs_geometry_node* strokes, Basic_group_rec& group)
{
    group.clear();
    Zor_object* world = v2uru_world_of(text);
    const world_2d_rec* w = d2con_world_record_of(world);
    const double rotation = w != nullptr ? w->a : 0.0;
    int32_t i = 0;
    for (const grs_geometry_node* node = strokes; node != nullptr; node = node->next, ++i) {
        std::vector<GDGVector> p;
        // The y of a stroke point changes sign before the start is added: the point (2, 3) with
        // the start (10, 20) becomes (12, 17).
        for (const Point& q : node->points)
            p.push_back({q.x + start.x, -q.y + start.y, start.z});
        Zor_object* made = nullptr;
        switch (node->kind) {
        case 0: {
            if (p.size() < 2)
                break;
            D2con_line_rec record;
            record.world = world;
            // When the record refuses the two points, made stays null and the stroke is left out
            // of the group.
            if (!record.set_two_points(p[0], p[1]))
                break;
            // These defaults serve a new line. For a line from an earlier execution GET_PROPERTY
            // replaces them, because the create call below is handed the values in either case and
            // would otherwise reset the line.
            Zor_object* z = d2con_get_zero_length();
            D23bs_styletype_rec style;
            zor_node_rec* end = &n_d2con_endless_is_limited;
            if (Zor_object* before = earlier(action, i)) {
                (void)before->GET_PROPERTY(&n_d2con_line_z, z);
                (void)before->GET_PROPERTY(&n_d2con_line_spec, &style);
                (void)before->GET_PROPERTY(&n_d2con_line_end, end);
            }
            made = d2con_create_absolute_line(record, action, z, &style, end, static_cast<int16_t>(i), true, false);
            break;
        }
        case 1:
        case 2: {
            // Kind 1 is a full circle with its centre in p[0] and its radius in the node. Kind 2
            // is an arc whose centre, start and end are p[0], p[1] and p[2], so it needs three
            // points.
            if (p.empty() || (node->kind == 2 && p.size() < 3))
                break;
            D2con_cir_rec record;
            record.world = world;
            if (node->kind == 1) {
                record.set(p[0], node->radius, rotation, 0.0, 6.283185307179586);
            } else {
                // The arc begins as a full circle whose radius is the distance from centre to
                // start, and set_ends then trims it. The middle point can be taken only from the
                // trimmed record, and the arc is then laid through start, middle and end.
                record.set(p[0], GDGVectorLength(GDGVectorSub(p[1], p[0])), rotation, 0.0, 6.283185307179586);
                record.set_ends(p[1], p[2]);
                const GDGVector middle = record.pm();
                bool ok = true;
                GDGArcThrough3Points(record, p[1], middle, p[2], false, true, rotation, ok);
            }
            record.update_arc_flag();
            // The offset makes the kind part of the number. If stroke 3 was a line and is now a
            // circle, the search for 8195 does not come upon the old line, whose properties are
            // not those of a circle.
            const int32_t number = i + circle_numbers;
            Zor_object* z = d2con_get_zero_length();
            D23bs_styletype_rec style;
            zor_node_rec* axes = &n_d2con_withaxes_no_axes;
            if (Zor_object* before = earlier(action, number)) {
                (void)before->GET_PROPERTY(&n_d2con_circle_z, z);
                (void)before->GET_PROPERTY(&n_d2con_circle_spec, &style);
                (void)before->GET_PROPERTY(&n_d2con_circle_axes, axes);
            }
            made = d2con_create_absolute_circle(record, action, z, axes, &style, static_cast<int16_t>(number), true,
                                                false);
            break;
        }
        case 3: {
            GDGNurbs curve;
            if (!v2uru_stroke_spline(p, curve))
                break;
            const int32_t number = i + spline_numbers;
            Zor_object* z = d2con_get_zero_length();
            D23bs_styletype_rec style;
            if (Zor_object* before = earlier(action, number)) {
                (void)before->GET_PROPERTY(&n_d2con_spline_z, z);
                (void)before->GET_PROPERTY(&n_d2con_spline_spec, &style);
            }
            // The spline is made as an effect directly and filled by hand: curve, world and
            // properties go in first, then update_geo closes the access opened by access_geo.
            auto* spline = dynamic_cast<D2con_spline*>(action->create_effect(
                action->get_basket(), &n_d2con_spline, static_cast<int16_t>(number), 0, nullptr));
            if (spline == nullptr)
                break;
            Zor_key key;
            D2con_spline_rec* r = spline->access_geo(key);
            // The cast assigns just the curve part of the record; its other fields are not
            // touched, so the world is set separately.
            static_cast<GDGNurbs&>(*r) = curve;
            r->world = world;
            d2con_object_store_property(spline, z, &n_d2con_spline_z);
            d2con_object_store_property(spline, &style, &n_d2con_spline_spec);
            spline->update_geo(key, false);
            made = spline;
            break;
        }
        default:
            break;
        }
        // Strokes of an unknown kind or with too few points arrive here with made still null and
        // are skipped.
        if (made != nullptr)
            group.store_object(made);
    }
}

// Takes down the text's font, italic angle, width and the given character. EXECUTE later compares
// the font and the character with the text to see whether the choice still holds.
void v2uru_text_fill_textproperty(V2uru_textproperty& value, Zor_object* text, const char* character)
{
    D23bs_font_rec font;
    value.font = text != nullptr && text->GET_PROPERTY(&n_v2uru_text_font, &font) ? static_cast<const char*>(font.data)
                                                                                  : "";
    Zor_object* italic = nullptr;
    value.italic_angle = 0.0;
    if (text != nullptr && text->GET_PROPERTY(&n_v2uru_text_italic, italic))
        value.italic_angle = v2uru_angle_normalized(italic);
    Zor_object* mode = nullptr;
    value.width_factor = text != nullptr && text->GET_PROPERTY(&n_v2uru_text_mode, mode) ? v2uru_prop_of(mode) : 0.0;
    // One byte is kept, as unsigned; EXECUTE casts the same way, so bytes above 127 compare equal
    // even where char is signed.
    value.character = character != nullptr ? static_cast<uint8_t>(*character) : 0;
}

namespace {

// The sign is dropped and the value rounded to the nearest integer: -2.6 gives 3. An object
// without a number gives 0.
int32_t position_of(Zor_object* nr)
{
    const auto* n = v2uru_record_of<Basic_dreal>(nr);
    return n != nullptr ? static_cast<int32_t>(std::lround(std::fabs(n->data))) : 0;
}

}  // namespace

void V2uru_group_texttogeo::EXECUTE(zor_boolean& ok)
{
    Zor_object* t = select_obj_par(&n_v2uru_group_texttogeo_t);
    Zor_object* nr = select_obj_par(&n_v2uru_group_texttogeo_nr);
    Zor_par* sel_par = find_par(&n_v2uru_group_texttogeo_sel);
    if (!ok)
        return;
    auto* group = dynamic_cast<Basic_group*>(select_result());
    auto* text = v2uru_record_of<V2uru_text_rec>(t);
    if (group == nullptr || text == nullptr || !v2uru_evaluates(t) || !v2uru_evaluates(nr)) {
        ok = false;
        return;
    }
    // get_list opens the group's list, so each way out after the null check below has to pass
    // through update_list.
    objval_access_rec access;
    Basic_group_rec* list = group->get_list(access);
    if (list == nullptr) {
        ok = false;
        return;
    }
    const grs_font_rec* font = grs_font_rec_find(text->get_font());
    const int32_t n = position_of(nr);
    double angle = text->angle;
    GDGVector at;
    std::size_t offset = 0;
    const stringframe_rec* column = nullptr;
    // The search gets the text's own angle as the starting value and fills in position, offset and
    // column; the last two are used only after it succeeds.
    ok = font != nullptr && text->locate_character(n, font, &angle, &at, &offset, &column);
    if (!ok) {
        char number[32];
        std::snprintf(number, sizeof number, "%d", n);
        std::string message = "Position of the character in the text to big: ";
        message += number;
        mes_report_error(dbm_find_application("v2uru"), 26, 2, message.c_str());
        group->update_list(access, false);
        return;
    }
    const char* character = static_cast<const char*>(column->text) + offset;
    auto* sel = sel_par != nullptr ? dynamic_cast<V2uru_textproperty*>(sel_par->get_value()) : nullptr;
    // An empty font marks a choice that was opened but not filled, as SKIP leaves it. It is filled
    // here from the text as it is now, then read again so that the comparison below sees the new
    // value.
    if (sel != nullptr && static_cast<const char*>(sel->font)[0] == '\0') {
        Zor_key key;
        if (auto* v = dynamic_cast<V2uru_textproperty*>(sel_par->access_value(key))) {
            v2uru_text_fill_textproperty(*v, t, character);
            sel_par->update_value(key);
        }
        sel = dynamic_cast<V2uru_textproperty*>(sel_par->get_value());
    }
    D23bs_font_rec text_font;
    const char* font_name = t->GET_PROPERTY(&n_v2uru_text_font, &text_font) ? static_cast<const char*>(text_font.data)
                                                                            : "";
    // Without a choice the geometry is made regardless. With one, character and font must both
    // match: if an edit turns the chosen A into a B, the group is emptied. Width and italic angle
    // are not compared, so the geometry simply follows changes to them.
    const bool chosen = sel == nullptr || (sel->character == static_cast<uint8_t>(*character) &&
                                           std::string(static_cast<const char*>(sel->font)) == font_name);
    if (chosen) {
        grs_geometry_node* strokes = nullptr;
        font->glyph_geometry(&grs_box_device(), character, angle, text->height, text->width_factor(),
                             v2uru_angle_normalized(text->italic), text->mirror, &strokes);
        v2uru_texttogeo_create_geometry(this, t, at, strokes, *list);
        // The strokes belong to this method. They can be freed here because the points were copied
        // while the objects were made.
        grs_geometry_free(strokes);
        char name[48];
        // The third character of a text, if it is an A, names the group A_3.
        std::snprintf(name, sizeof name, "%c_%ld", *character, static_cast<long>(n));
        group->update_list(access, false);
        group->set_name(name);
        // An earlier execution may have deleted the group because the character did not match; it
        // comes back once it does.
        if (group->deleted_on())
            group->set_undeleted();
        return;
    }
    // The group is emptied and marked as deleted, not removed, so that a later execution can fill
    // and undelete it.
    list->clear();
    group->update_list(access, false);
    group->set_deleted();
}

// ---- the character chosen ---------------------------------------------------------------------

void V2uru_group_texttogeo_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value*, void (*)(Zor_value*, void*), void*)
{
    // One value only: what the character is when it is chosen.
}

// Returns true even if the character could not be located. The value then stays as it was, and
// EXECUTE fills it if its font is still empty.
zor_boolean V2uru_group_texttogeo_sel::SELECT(Zor_action* action)
{
    Zor_key key;
    auto* value = dynamic_cast<V2uru_textproperty*>(access_value(key));
    if (value == nullptr)
        return false;
    Zor_object* t = action != nullptr ? action->select_obj_par(&n_v2uru_group_texttogeo_t) : nullptr;
    Zor_object* nr = action != nullptr ? action->select_obj_par(&n_v2uru_group_texttogeo_nr) : nullptr;
    auto* text = v2uru_record_of<V2uru_text_rec>(t);
    // Only a new command chooses; an existing one keeps its choice.
    if (text != nullptr && v2uru_evaluates(t) && v2uru_evaluates(nr) && action->first_exec_on()) {
        double angle = text->angle;
        GDGVector at;
        std::size_t offset = 0;
        const stringframe_rec* column = nullptr;
        if (text->locate_character(position_of(nr), grs_font_rec_find(text->get_font()), &angle, &at, &offset,
                                   &column))
            v2uru_text_fill_textproperty(*value, t, static_cast<const char*>(column->text) + offset);
    }
    update_value(key);
    return true;
}

zor_boolean V2uru_group_texttogeo_sel::SKIP(Zor_action*)
{
    // Opening and closing the value marks the parameter set; the execution
    // fills it on its first run.
    Zor_key key;
    if (access_value(key) == nullptr)
        return false;
    update_value(key);
    return true;
}
