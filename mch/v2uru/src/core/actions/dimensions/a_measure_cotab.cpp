// "measure_cotab": a coordinate table. Every picked point or circle gets a
// number beside it, and a table at a chosen place lists each number with
// the element's coordinates in a chosen world (X and Y, radius and angle),
// a circle's diameter, a tolerance and a comment. The result is one
// dimension of kind cotab; the rows, the numbers and the tolerance texts are
// auxiliary results (s_cotab_texts.cpp) anchored by hidden points.

#include "v2uru_core/s_cotab_texts.h"

#include "v2uru_core/o_text.h"

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_application.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/s_globals.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_core/s_dialog_state.h"
#include "v2uru_core/s_star_position.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_control_rec.h"
#include "v2uru_values/v_cotabcontrol_rec.h"
#include "v2uru_values/v_text_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_int.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_number_format.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_core/s_star_position.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
// Bit tested in EXECUTE: when this flag is set on the action, the header and the table rows are
// not made. The numbers beside the elements do not depend on it.
constexpr uint32_t no_texts_flag = 0x10000;

std::string integer_text(int32_t n)
{
    // Sixteen characters suffice for a 32-bit value: the longest, -2147483648, takes 11 and the
    // terminator one more.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

std::string label(int number, const char* fallback)
{
    // The translation may come back null, and a std::string must not be built from a null pointer,
    // so the fallback is checked for here as well as passed in.
    const char* text = mes_translate_message(v2uru_application(), number, MES_LABEL, fallback);
    return text != nullptr ? text : fallback;
}

// The column titles: number, X, Y, radius, angle, diameter, tolerance, comment.
V2uru_cotab_cells titles()
{
    // The order must match the cells that Cotab_rows::add and the reference row pass, since cells
    // are matched to titles by position alone. The diameter title is a single character that
    // bypasses translation.
    return {label(7, "#"),           label(8, "X coord"),     label(9, "Y coord"),
            label(10, "Pol. Radius"), label(11, "Pol. Angle"), std::string(1, '\x1d'),
            label(12, "Tol."),        label(13, "Comment")};
}

// One entry of the element repetition.
struct Entry {
    Zor_object* element = nullptr;
    // Points into the parameter's value and is not owned, so an entry must not outlive the
    // parameters it was read from. Null means the entry has no digits of its own.
    const D23bs_digits_rec* digits = nullptr;
    Zor_object* post = nullptr;
    Zor_object* comment = nullptr;
    Zor_object* place = nullptr;
};

std::vector<Entry> entries_of(Zor_action* action)
{
    std::vector<Entry> entries;
    // Without a repetition parameter the loop does not run and the result is an empty list, so
    // callers need no separate test.
    Zor_star* star = v2uru_star_par(action, &n_v2uru_measure_cotab_el);
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        Entry entry;
        // An element is stored under one of two alternative parameters, point or circle. The point
        // is tried first and the circle fills in when it is absent; if both are absent the element
        // stays null.
        entry.element = v2uru_member_object(e, &n_v2uru_measure_cotab_el_els_ela_p);
        if (entry.element == nullptr)
            entry.element = v2uru_member_object(e, &n_v2uru_measure_cotab_el_els_ela_c);
        if (Zor_par* d = v2uru_member_par(e, &n_v2uru_measure_cotab_el_els_digits))
            entry.digits = dynamic_cast<const D23bs_digits_rec*>(d->get_value());
        entry.post = v2uru_member_object(e, &n_v2uru_measure_cotab_el_els_post);
        entry.comment = v2uru_member_object(e, &n_v2uru_measure_cotab_el_els_com);
        entry.place = v2uru_member_object(e, &n_v2uru_measure_cotab_el_els_pos);
        entries.push_back(entry);
    }
    return entries;
}

// A point's position or a circle's centre, with the element's world.
bool element_point(Zor_object* element, GDGVector* point, Zor_object** world, double* radius)
{
    // The radius doubles as the kind marker for the caller: -1 for a point, the real radius for a
    // circle. Any other kind returns false with point and world left unwritten.
    const V2uru_measure_element e = v2uru_measure_element_of(element);
    *radius = -1.0;
    if (e.kind == V2uru_measure_element::type::point)
        *point = e.point;
    else if (e.kind == V2uru_measure_element::type::circle) {
        *point = e.circle.center;
        *radius = e.circle.radius;
    } else
        return false;
    *world = v2uru_world_of(element);
    return true;
}

// A point of one world carried into another through their view.
GDGVector carried(GDGVector p, const world_2d_rec* from, const world_2d_rec* to)
{
    // Worlds are not converted directly: the point goes from the first world's internal
    // coordinates to the view, then from the view into the second's. A null world leaves out its
    // half of the way.
    if (from != nullptr)
        from->intern_to_view(&p);
    if (to != nullptr)
        to->view_to_intern(&p);
    return p;
}

// A place given as an offset from `base`, or on a point (then the point's
// view position in the world).
GDGVector offset_place(Zor_object* coordinate, const GDGVector& base, const world_2d_rec* world)
{
    // Two meanings of one coordinate object are told apart here. As an offset it is added to the
    // base: base (10, 20) and offset (3, -2) give (13, 18). Placed on a point, the base is
    // ignored.
    bool point_evaluates = false;
    if (v2uru_placed_on_point(coordinate, &point_evaluates))
        return world != nullptr ? v2uru_placed_position(coordinate, *world) : v2uru_coord_of(coordinate);
    return base + v2uru_coord_of(coordinate);
}

const posttext_rec* posttext_of(Zor_object* post)
{
    // Null when the object does not evaluate or carries no posttext record. Otherwise the pointer
    // leads into that object's own record and must not be kept beyond it.
    const auto* r = v2uru_evaluates(post) ? v2uru_record_of<V2uru_posttext_rec>(post) : nullptr;
    return r != nullptr ? &r->data() : nullptr;
}

bool same_scale(const world_2d_rec& a, const world_2d_rec& b)
{
    // Compared exactly, without a tolerance, so even a tiny difference between the factors counts
    // as a different scale.
    return a.scale == b.scale && a.scale_x == b.scale_x && a.scale_y == b.scale_y;
}

// The result is used as a divisor for text heights, so a missing world or a zero scale counts as
// 1. A height of 3.5 in a world of scale 2 becomes 1.75.
double view_scale(const world_2d_rec* w) { return w != nullptr && w->scale != 0.0 ? w->scale : 1.0; }

// The dimension's text style: its own slant and proportion, else the
// module's (texts always carry both); h comes back as the text height's
// object.
V2uru_cotab_style text_style(V2uru_measure* result, V2uru_measure_rec* m, Zor_object*& h)
{
    V2uru_cotab_style style;
    // Read from the record that the caller has opened, whereas slant, proportion and height come
    // through the result's properties.
    style.font = m->get_font();
    (void)result->GET_PROPERTY(&n_v2uru_measure_italic, style.italic);
    (void)result->GET_PROPERTY(&n_v2uru_measure_mode, style.mode);
    (void)result->GET_PROPERTY(&n_v2uru_measure_h, h);
    if (style.italic == nullptr)
        style.italic = v2uru_italic_angle_global();
    if (style.mode == nullptr)
        style.mode = v2uru_text_prop_global();
    return style;
}

// The rows of the table below the header: one an element, each with its
// number beside the element and its tolerance texts.
struct Cotab_rows {
    // The members are filled by position from EXECUTE, so their order is part of the contract:
    // swapping A, dw and w would still compile, as all three are doubles. A is the height scaled
    // for the table's world, w the unscaled one.
    Zor_action* action;
    // Control and style are references to locals of EXECUTE, so a Cotab_rows must not outlive that
    // call.
    const V2uru_cotabcontrol_rec& control;
    const V2uru_cotab_style& style;
    double A, dw, w;
    Zor_object* where_world_object;
    const world_2d_rec* orig_world;
    GDGVector S, U;
    double header_width;
    bool rows;
    GDGVector row_at{};
    // The row last written, at first the reference row. Its block height decides how far down the
    // next row starts.
    const V2uru_text* previous = nullptr;
    int32_t nr = 0;
    bool scale_told = false;

    // False when the element has neither a point nor a circle.
    bool add(const Entry& entry)
    {
        // The step is the measured height of the row above, not a fixed pitch, so a taller row
        // pushes the following ones down. Without rows the position stays at the table's place.
        if (rows && previous != nullptr)
            row_at = row_at - U * previous->record()->block_height();
        // Auxiliary results are requested by a number together with an element: here 5 to 12 for
        // each element, while EXECUTE uses 1 to 4 with the table's place. A new kind of auxiliary
        // result needs a number of its own.
        Zor_object* anchor = v2uru_cotab_aux_point(action, 5, entry.element, row_at, where_world_object);
        // Raised before use, because nr starts as the reference's number: with a reference of 0
        // the elements are numbered 1, 2, 3.
        ++nr;
        const std::string number = integer_text(nr);
        int32_t d = control.digits;
        bool z = control.show_zeros;
        // Digits and trailing-zero choice are taken over together, and only for 0 to 9 digits.
        // With a value such as -1 both stay as the table's control sets them.
        if (entry.digits != nullptr && entry.digits->get_digits() >= 0 && entry.digits->get_digits() <= 9) {
            d = entry.digits->get_digits();
            z = entry.digits->get_zeros();
        }
        GDGVector P;
        Zor_object* element_world = nullptr;
        double radius = -1.0;
        if (!element_point(entry.element, &P, &element_world, &radius))
            return false;
        const world_2d_rec* ew = d2con_world_record_of(element_world);
        // The negative radius of a point leaves the diameter cell empty; a circle of radius 12.5
        // lists 25.
        const std::string diameter = radius >= 0.0 ? d23bs_format_number(2.0 * radius, d, z) : std::string();
        // The flag lives in this object, which EXECUTE makes anew, so the warning appears at most
        // once a run however many elements differ.
        if (!scale_told && ew != nullptr && !same_scale(*ew, *orig_world)) {
            scale_told = true;
            mes_report_error(d2con_application(), 120, MES_WARNING, "The scale of the coordinate systems is different");
        }
        const posttext_rec* post = posttext_of(entry.post);
        // Only a fit goes into the tolerance column. The other kinds leave that cell empty; their
        // texts are handled by the two small cells further down.
        const std::string tolerance = post != nullptr && post->kind == posttext_rec::pfit ? post->text1.content() : "";
        const std::string comment = v2uru_evaluates(entry.comment) ? v2uru_string_of(entry.comment) : "";

        // The place is an offset from the element's point in the element's own world, which is why
        // the anchor is made in that world and not in the table's.
        Zor_object* number_at =
            v2uru_cotab_aux_point(action, 7, entry.element, offset_place(entry.place, P, ew), element_world);
        // Made whether or not the table has rows, so the elements keep their numbers when the
        // table is not drawn. The height is divided by the element's world scale, not the table's.
        v2uru_cotab_cell_text(action, 8, entry.element, style, &n_v2uru_textpos_enu_beginv, w / view_scale(ew),
                              number_at, number, false);

        // The two tolerance texts start one header width along the row, at half the row's text
        // height. With A = 10 the upper anchor lies 6.3 below the row's position and the lower one
        // 12.3, with texts 5 high.
        const GDGVector upper = row_at + S * header_width - U * (0.63 * A);
        Zor_object* upper_at = v2uru_cotab_aux_point(action, 9, entry.element, upper, where_world_object);
        // A missing tolerance object is treated like the kind pnul, so the tests below need no
        // null check of their own.
        const int32_t kind = post != nullptr ? post->kind : posttext_rec::pnul;
        // The last argument becomes false only if the table shows tolerances and the kind is
        // pminandmax. The lower text accepts pminismax too, so that kind uses the lower place
        // alone.
        if (rows)
            v2uru_cotab_cell_text(action, 10, entry.element, style, &n_v2uru_textpos_enu_beginv, 0.5 * A, upper_at,
                                  post != nullptr ? post->text2.content() : "",
                                  !(control.tol && kind == posttext_rec::pminandmax));
        const GDGVector lower = upper - U * (0.6 * A);
        Zor_object* lower_at = v2uru_cotab_aux_point(action, 11, entry.element, lower, where_world_object);
        if (rows)
            v2uru_cotab_cell_text(action, 12, entry.element, style, &n_v2uru_textpos_enu_beginv, 0.5 * A, lower_at,
                                  post != nullptr ? post->text1.content() : "",
                                  !(control.tol && (kind == posttext_rec::pminandmax || kind == posttext_rec::pminismax)));

        // The coordinates listed are relative to the chosen world's origin and turned back by its
        // rotation. Z is cleared so that the radius is the distance in the plane: (3, 4) lists
        // radius 5 and angle 53.13 degrees.
        GDGVector v = P - orig_world->origin;
        orig_world->unrotate_vector(v.x, v.y, &v.x, &v.y);
        v.z = 0.0;
        if (rows)
            previous = dynamic_cast<V2uru_text*>(
                v2uru_cotab_row_text(action, 6, entry.element, style, &n_v2uru_textpos_enu_begint, A, dw, anchor,
                                     v2uru_bordertype::border_bottom, control,
                                     {number, d23bs_format_number(v.x, d, z), d23bs_format_number(v.y, d, z),
                                      d23bs_format_number(GDGVectorLength(v), d, z),
                                      d23bs_format_number(GDGVectorAngleXY(v) * degrees_per_radian, d, z), diameter,
                                      tolerance, comment})
                    .text);
        // True also when no row was written, because without rows the points and the number are
        // still made.
        return true;
    }
};

}  // namespace

void V2uru_measure_cotab::EXECUTE(zor_boolean& ok)
{
    ok = true;
    // Reset before each lookup, though the outcome is judged by the cast pointer: a missing value
    // or one of another type leaves the default, such as 0 for the first number.
    zor_boolean found = false;
    V2uru_cotabcontrol_rec control;
    if (const auto* c = dynamic_cast<const V2uru_cotabcontrol_rec*>(select_value_par(&n_v2uru_measure_cotab_control, found)))
        control = *c;
    found = false;
    const auto* draw_value = dynamic_cast<const Basic_boolean*>(select_value_par(&n_v2uru_measure_cotab_draw, found));
    const bool draw = draw_value != nullptr && draw_value->data;
    Zor_object* orig = select_obj_par(&n_v2uru_measure_cotab_orig);
    Zor_object* where = select_obj_par(&n_v2uru_measure_cotab_where);
    found = false;
    const auto* nr_value = dynamic_cast<const Basic_int*>(select_value_par(&n_v2uru_measure_cotab_nr, found));
    const int32_t first_nr = nr_value != nullptr ? nr_value->data : 0;
    Zor_object* origpos = select_obj_par(&n_v2uru_measure_cotab_origpos);
    auto* result = dynamic_cast<V2uru_measure*>(select_result());
    const world_2d_rec* orig_world = v2uru_evaluates(orig) ? d2con_world_record_of(orig) : nullptr;
    // Everything required is tested before the result's record is opened, so the early return
    // leaves no opened record behind.
    ok = orig_world != nullptr && v2uru_evaluates(where) && v2uru_evaluates(origpos) && result != nullptr;
    if (!ok)
        return;
    Zor_object* where_world_object = v2uru_world_of(where);
    const world_2d_rec* where_world = v2uru_world_record(where);
    const GDGVector where_at = v2uru_point_of(where);

    Zor_key key;
    // From here to update_geo at the end there must be no return, or the record would stay open.
    V2uru_measure_rec* m = result->access_geo(key);
    m->control.kind = m->kind = measure_kind::cotab;
    m->draw = draw;
    m->p1 = where_at;
    m->trans = v2uru_coord_of(origpos);
    m->trans_absolute = v2uru_is_coord_onpoint_action(origpos->get_is_created_by());

    Zor_object* h = nullptr;
    const V2uru_cotab_style style = text_style(result, m, h);
    const double w = std::fabs(v2uru_length_of(h));
    // The property height is turned into the units of the world that holds the table. The unscaled
    // w is kept because each element and the reference divide it by the scale of their own world.
    const double A = w / view_scale(where_world);
    const double dw = v2uru_cotab_digit_width(style.font.c_str(), A);

    // The numbers beside the elements are still made when this is false; only header and rows are
    // left out.
    const bool texts = get_flag(no_texts_flag) == 0 && !v2uru_dialog_state().execcursor_running();
    V2uru_cotab_row header;
    if (texts)
        header = v2uru_cotab_row_text(this, 1, where, style, &n_v2uru_textpos_enu_beginv, A, dw, where,
                                      v2uru_bordertype::border_all, control, titles());
    const auto* header_text = dynamic_cast<V2uru_text*>(header.text);
    // Both corners are stored in the chosen world's coordinates, while p1 keeps the place in its
    // own. Without a header text both come from the same point.
    m->p4 = carried(where_at, where_world, orig_world);
    m->p5 = carried(header_text != nullptr ? header_text->record()->block_point(8) : where_at, where_world, orig_world);
    m->world = orig;

    // The table follows the header's real angle: S runs along a row and U across it, and rows
    // advance against U. Without a header the angle is 0 and S is (1, 0).
    const double t = header_text != nullptr ? header_text->record()->angle : 0.0;
    const GDGVector S(std::cos(t), std::sin(t), 0.0);
    const GDGVector U = S.orthogonal();

    const std::string zero = d23bs_format_number(0.0, control.digits, control.show_zeros);
    // Starts at 1 and grows with each element handed to the table, so three elements give 4. It
    // serves only to estimate the table's extent for p2.
    int count = 1;
    const bool rows = texts && draw;
    const V2uru_text* previous = nullptr;
    // The reference row comes first because the first element's row is placed below it by its
    // block height. Its coordinates are all zero, being the origin that the others are measured
    // from.
    if (rows)
        previous = dynamic_cast<V2uru_text*>(
            v2uru_cotab_row_text(this, 2, where, style, &n_v2uru_textpos_enu_begint, A, dw, where,
                                 v2uru_bordertype::border_bottom, control,
                                 {integer_text(first_nr), zero, zero, zero, zero, "", "", label(14, "reference")})
                .text);

    Cotab_rows table{this, control, style, A, dw, w, where_world_object,
                     orig_world, S, U, header.width, rows, where_at, previous, first_nr};
    const std::vector<Entry> entries = entries_of(this);
    bool ignored = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // An entry whose element or place does not evaluate is passed over without clearing ok,
        // and it uses up no number.
        if (!v2uru_evaluates(entry.element) || !v2uru_evaluates(entry.place))
            continue;
        bool repeated = false;
        // Compared by object identity, so two different points at the same position both get a
        // row. A second row for one object would ask for auxiliary results under the same numbers
        // and element as the first.
        for (std::size_t j = 0; j < i && !repeated; ++j)
            repeated = entries[j].element == entry.element;
        if (repeated) {
            ignored = true;
            continue;
        }
        ++count;
        // A failed element makes the action fail, but the loop goes on so that the remaining
        // elements are still handled and the record is closed properly.
        if (!table.add(entry))
            ok = false;
    }
    // An estimate of 1.5 text heights a line, not the measured height of the rows: with A = 10 and
    // count 4, p2 lies 60 below p5.
    m->p2 = texts ? GDGVector(m->p5.x, m->p5.y - 1.5 * A * count, m->p5.z) : m->p5;
    if (ignored)
        mes_report_error(d2con_application(), 88, MES_WARNING, "Multiple clicks were ignored");

    // The origin gets its number in the same way as an element, also when the table itself is not
    // drawn.
    Zor_object* reference_at = v2uru_cotab_aux_point(this, 3, where, offset_place(origpos, orig_world->origin, orig_world), orig);
    v2uru_cotab_cell_text(this, 4, where, style, &n_v2uru_textpos_enu_beginv, w / view_scale(orig_world), reference_at,
                          integer_text(first_nr), false);
    result->update_geo(key, false);
}

zor_boolean V2uru_measure_cotab::SUPPRESS_PROP(zor_node_rec* property_node, Zor_object*)
{
    // These four properties still need values on the result, which
    // FILL_SUPPRESSED_PROPS_FOR_RESULT supplies. A property added here has to be added there.
    return property_node == &n_v2uru_measure_control || property_node == &n_v2uru_measure_pre ||
           property_node == &n_v2uru_measure_post || property_node == &n_v2uru_measure_comment;
}

namespace {

// The running program's own default of the property, else the model's.
Zor_object* optional_object(zor_node_rec* node, Zor_basket_rec* model)
{
    // The program's default wins over the model's, but only while a user program is active. Null
    // tells the caller that neither exists.
    if (kex_user_kex_active())
        if (Zor_object* own = dbm_find_optional_object(dbm_optional_level_kex, node))
            return own;
    Dbm_optional_found found;
    if (model != nullptr && dbm_optional_set_for_model(node, model, &found) && found.object != nullptr)
        return found.object;
    return nullptr;
}

}  // namespace

void V2uru_measure_cotab::FILL_SUPPRESSED_PROPS_FOR_RESULT()
{
    Zor_object* result = select_result();
    if (result == nullptr)
        return;
    V2uru_control_rec control;
    result->SET_PROPERTY(&n_v2uru_measure_control, &control);
    Zor_basket_rec* model = get_basket() != nullptr ? get_basket()->get_model() : nullptr;
    Zor_object* pre = optional_object(&n_v2uru_measure_pre, model);
    Zor_object* post = optional_object(&n_v2uru_measure_post, model);
    Zor_object* comment = optional_object(&n_v2uru_measure_comment, model);
    // Each fallback is created only when no default was found: an empty string for the prefix, a
    // pnul posttext for the postfix. The comment shares the prefix's object, so it must be settled
    // after it.
    if (pre == nullptr)
        pre = d23bs_create_object_with_string(&n_d23bs_string, this, 0, "", false, true, false);
    if (post == nullptr)
        post = d2con_create_with_0par(&n_v2uru_posttext_pnul, this, 0, false, true, false);
    if (comment == nullptr)
        comment = pre;
    result->set_object_property(pre, &n_v2uru_measure_pre);
    result->set_object_property(post, &n_v2uru_measure_post);
    result->set_object_property(comment, &n_v2uru_measure_comment);
}

void V2uru_measure_cotab::PRE_ACTION(const Dbm_reason* reason)
{
    // The position in the element repetition is noted while the dialog edits the action. The
    // PRE_ACTION of the repetition restores it and POST_ACTION drops it again, whatever its
    // reason.
    if (reason == &dbm_pre_or_post_for_dialog && v2uru_dialog_state().editing())
        v2uru_remember_star_position(this, &n_v2uru_measure_cotab_el,
                                     {&n_v2uru_measure_cotab_el_els_ela_p, &n_v2uru_measure_cotab_el_els_ela_c});
}

void V2uru_measure_cotab::POST_ACTION(const Dbm_reason*)
{
    if (v2uru_dialog_state().editing())
        d2con_star_position_forget(this);
}

void V2uru_measure_cotab_el::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && v2uru_dialog_state().editing())
        (void)d2con_star_position_restore(action);
}

void V2uru_measure_cotab_el_els_digits::INIT_VAL_PAR(Zor_action*)
{
    // Opened and committed unchanged, so that the value exists as a record.
    Zor_key key;
    (void)access_value(key);
    update_value(key);
}

void V2uru_measure_cotab_el_els_digits::PRE_ACTION(Zor_action*, const Dbm_reason*) {}
void V2uru_measure_cotab_el_els_digits::POST_ACTION(Zor_action*, const Dbm_reason*) {}

bool v2uru_cotab_number_offset(Zor_action* action, Zor_object* place, const GDGVector& view, GDGVector* offset)
{
    if (action == nullptr || place == nullptr)
        return false;
    // The entry is recognised by the identity of its place object. A place belonging to no entry
    // returns false and leaves the offset unwritten.
    for (const Entry& entry : entries_of(action)) {
        if (entry.place != place)
            continue;
        GDGVector P;
        Zor_object* world = nullptr;
        double radius = 0.0;
        if (!element_point(entry.element, &P, &world, &radius))
            return false;
        *offset = d2con_view_to_world(view, world) - P;
        // The reverse of offset_place for an offset: with the element at (10, 20), a view position
        // that maps to (13, 18) gives (3, -2). The offset is flat, so z is cleared.
        offset->z = 0.0;
        return true;
    }
    return false;
}

bool v2uru_cotab_reference_offset(Zor_action* action, const GDGVector& view, GDGVector* offset)
{
    Zor_object* orig = action != nullptr ? action->select_obj_par(&n_v2uru_measure_cotab_orig) : nullptr;
    const world_2d_rec* w = orig != nullptr ? d2con_world_record_of(orig) : nullptr;
    // Without a chosen world or its record there is no origin to measure from, so the offset is
    // left as it was.
    if (w == nullptr)
        return false;
    *offset = d2con_view_to_world(view, orig) - w->origin;
    offset->z = 0.0;
    return true;
}
