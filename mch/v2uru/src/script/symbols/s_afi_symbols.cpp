// The symbol functions of the table "d2 functions": welds, leaders with a
// text, section lines, tapers, raw symbols, form symbols and reference
// marks, each run by its symbol action with the action's own list or with
// the earlier release's list converted (the text parameters font, italic
// and modus put before the height; leader positions and taper offsets
// computed from the points and from the width of a text in Helvetica).

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"

#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_compatibility.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_text_rec.h"

#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_coord_rec.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "dbm/zor_object.h"
#include "grs/grs_font.h"
#include "kex/kex_symbol.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr double pi = 3.141592653589793;
// A full turn in radians, twice pi; used to bring angles into the range from 0 up to one turn.
constexpr double period = 6.283185307179586;

// Cells of the four symbol text parameters with the given height.
Afi_cells text_start(const Kex_symbol_rec& height)
{
    // Lists converted from the old form begin with these cells, so callers start from this and
    // append the action's other parameters in order.
    Afi_cells cells;
    afi_add_text_parameters(&cells, height);
    return cells;
}

// The width in Helvetica of a string, or of the text of a text object; 0
// for anything else.
double text_width(const Kex_symbol_rec& cell)
{
    // A plain string is tried first, then the first text of a text object. The width is not scaled
    // by a height; callers that need that multiply it themselves.
    const char* text = kex_get_string_readonly(cell.deref());
    if (text == nullptr) {
        Zor_object* object = afi_object_of(cell);
        if (afi_is_of(object, n_v2uru_text))
            if (const auto* record = dynamic_cast<const V2uru_text_rec*>(object->GET_OBJVAL(&n_v2uru_text_geo)))
                text = record->first_text();
    }
    return text != nullptr ? grs_font_text_width("Helvetica", text) : 0.0;
}

// A coordinate object of the base module (a coord or a world coord).
bool afi_is_coord(const Zor_object* object)
{
    return afi_is_of(object, n_d23bs_coord) || afi_is_of(object, n_d23bs_wcoord);
}

// The x of a coordinate object; false for another cell.
bool coord_x(const Kex_symbol_rec& cell, double* x)
{
    Zor_object* object = afi_object_of(cell);
    if (!afi_is_coord(object))
        return false;
    // Both kinds of coordinate are read through the same value node. x is written only on success,
    // so a caller's preset value survives a false answer.
    const auto* record = dynamic_cast<const D23bs_coord_rec*>(object->GET_OBJVAL(&n_d23bs_wcoord_val));
    if (record == nullptr)
        return false;
    *x = record->x;
    return true;
}

// The cell has a value.
bool given(const Kex_symbol_rec& cell) { return cell.deref()->type() != symbol_invalid; }

// The old leader (p1, p2, s, scale) of symbol_comment and symbol_spanner.
void old_leader(Kex_symbol_rec* self, Kex_symbol_rec* args, Kex_symbol_rec* result, const char* arrow,
                const char* text)
{
    // Computes where the text has to start so that it sits beyond the second point, seen in the
    // direction from the first point to the second, then runs the comment action with the full
    // list.
    GDGVector first, second;
    if (!afi_point_position(args[0], &first) || !afi_point_position(args[1], &second)) {
        afi_wrong_arguments(self, text);
        return;
    }
    double phi = std::atan2(second.y - first.y, second.x - first.x);
    // atan2 answers from -pi to pi; this shifts negative angles up by a turn. For -pi/2 the floor
    // of -0.25 is -1, which gives 3*pi/2. The sector tests below rely on phi not being negative.
    phi -= period * std::floor(phi / period);
    double scale = 1.0;
    if (!kex_read_real(args[3].deref(), &scale))
        scale = 1.0;
    // Half the text's width at the given height: a width of 4 with scale 3.5 gives 7.
    const double q = text_width(args[2]) * 0.5 * scale;
    double u = 0.0, v = 0.0;
    // Four sectors of a quarter turn choose the offset (u, v) from the second point. Right: no
    // shift in x, half a height down. Up: centred. Left: the full width back, half a height down.
    // Down: centred, a full height down. With q 7 and scale 3.5, phi = pi gives (-14, -1.75). The
    // exact diagonals belong to the up and down sectors.
    if (phi < pi / 4) {
        v = -0.5 * scale;
    } else if (phi <= 3 * pi / 4) {
        u = -q;
    } else if (phi < 5 * pi / 4) {
        u = -2 * q;
        v = -0.5 * scale;
    } else if (phi <= 7 * pi / 4) {
        u = -q;
        v = -scale;
    } else {
        v = -0.5 * scale;
    }
    // The height goes on as the caller's own cell, not as the number read above; the fallback 1.0
    // serves only the offset.
    Afi_cells cells = text_start(args[3]);
    // Eight cells behind the four text parameters make the twelve that the action's own list has.
    // The second point is passed twice on purpose of the list's layout, once for each of two
    // neighbouring parameters.
    for (Kex_symbol_rec cell : {afi_text(arrow), afi_real(0.0), afi_copy(args[2]), afi_copy(args[0]), afi_real(1.0),
                                afi_copy(args[1]), afi_copy(args[1]), afi_group({afi_real(u), afi_real(v)})})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_symbol_comment, cells, result);
}

// The text of a real: the integer part, and the fraction's digits when
// there is one (as short as the real allows).
std::string real_text(double value)
{
    // Without a precision, to_chars writes the fewest digits that read back to the same value, and
    // the fixed format keeps out an exponent: 12.0 gives "12", 0.25 gives "0.25".
    char text[64];
    const std::to_chars_result made = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return made.ec == std::errc{} ? std::string(text, made.ptr) : std::to_string(static_cast<long long>(value));
}

}  // namespace

void d2_afi_symbol_weld_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The action's own list (the function hides the action's name).
    if (count == 11) {
        afi_call_action(&n_v2uru_symbol_weld, args, count, result);
        return;
    }
    if (count != 8) {
        afi_wrong_arguments(self, "symbol_weld compatibility");
        return;
    }
    // The height moves from the last place to the front and grows into four cells; with the seven
    // arguments before it that makes the action's eleven.
    Afi_cells cells = text_start(args[7]);
    for (int i = 0; i < 7; ++i)
        cells.push_back(afi_copy(args[i]));
    afi_call_action(&n_v2uru_symbol_weld, cells, result);
}

void d2_afi_symbol_spanner_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count != 4) {
        afi_wrong_arguments(self, "(p1,p2,s,scale)");
        return;
    }
    // Runs the comment action too; only the "point" end of the leader and the error text differ
    // from symbol_comment.
    old_leader(self, args, result, "point", "(p1,p2,s,scale)");
}

void d2_afi_symbol_comment_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* text = "number of arguments must be 4 or 12";
    if (count == 12)
        afi_call_action(&n_v2uru_symbol_comment, args, count, result);
    else if (count == 4)
        old_leader(self, args, result, "arrow", text);
    else
        afi_wrong_arguments(self, text);
}

void d2_afi_symbol_section_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count == 6) {
        afi_call_action(&n_v2uru_symbol_section, args, count, result);
        return;
    }
    if (count != 5) {
        afi_wrong_arguments(self, "number of arguments must be 5 or 6");
        return;
    }
    // The position of every entry.
    Kex_symbol_rec position;
    // A group gives a pair of reals in which a missing or unreadable element counts as 0: {3.0}
    // becomes {3.0, 0.0}. A coordinate object is passed as it is; with neither, position stays
    // unset and goes into the entries like that.
    if (kex_init_group_read(args[4].deref())) {
        const std::vector<const Kex_symbol_rec*> xy = afi_elements(args[4]);
        double x = 0.0, y = 0.0;
        if (!xy.empty() && !kex_read_real(xy[0], &x))
            x = 0.0;
        if (xy.size() > 1 && !kex_read_real(xy[1], &y))
            y = 0.0;
        position = afi_group({afi_real(x), afi_real(y)});
    } else if (Zor_object* coord = afi_object_of(args[4]); afi_is_coord(coord)) {
        position = afi_object(coord);
    }
    const std::vector<const Kex_symbol_rec*> points = afi_elements(args[1]);
    std::vector<Kex_symbol_rec> entries;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Kex_symbol_rec text = afi_text("");
        // The first entry carries args[2], the last one args[3], those between an empty text. With
        // a single point args[2] wins, and args[3] is used only when args[2] is not given.
        if (i == 0 && given(args[2]))
            text = afi_copy(args[2]);
        else if (i + 1 == points.size() && given(args[3]))
            text = afi_copy(args[3]);
        entries.push_back(afi_group({afi_object(afi_object_of(*points[i])), text, position}));
    }
    // Four text cells, the line kind and the entries make six, the length of the action's own
    // list.
    Afi_cells cells = text_start(args[0]);
    cells.push_back(afi_text("dotted"));
    cells.push_back(afi_group(entries));
    afi_call_action(&n_v2uru_symbol_section, cells, result);
}

void d2_afi_symbol_cone_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count == 12) {
        afi_call_action(&n_v2uru_symbol_cone, args, count, result);
        return;
    }
    if (count != 9) {
        afi_wrong_arguments(self, "number of arguments must be 7 or 9");
        return;
    }
    double x = 0.0;
    // Only x is needed from the position, either the first element of a group or the x of a
    // coordinate object; for other cells it counts as 0.
    if (kex_init_group_read(args[5].deref())) {
        const std::vector<const Kex_symbol_rec*> at = afi_elements(args[5]);
        if (at.empty() || !kex_read_real(at[0], &x))
            x = 0.0;
    } else if (!coord_x(args[5], &x)) {
        x = 0.0;
    }
    const double width = text_width(args[1]);
    Afi_cells on_point{afi_copy(args[8])};
    // The action needs a coordinate object, so one is made on the point of the last argument
    // first. Without it the function ends before the symbol action, with no argument error raised
    // here.
    Zor_object* start = afi_run_for_object(&n_d2con_coord_onpoint, on_point);
    if (start == nullptr)
        return;
    Afi_cells cells = text_start(args[4]);
    for (int i = 0; i < 4; ++i)
        cells.push_back(afi_copy(args[i]));
    // The text's width is taken off x, so that x marks the text's right end: x 10 with a width of
    // 4 gives {6, 0, 0}.
    cells.push_back(afi_group({afi_real(x - width), afi_real(0.0), afi_real(0.0)}));
    cells.push_back(afi_copy(args[6]));
    cells.push_back(afi_copy(args[7]));
    cells.push_back(afi_object(start));
    afi_call_action(&n_v2uru_symbol_cone, cells, result);
}

void d2_afi_symbol_raw_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* text = "number of arguments must be 11 or 14";
    if (count == 14) {
        afi_call_action(&n_v2uru_symbol_raw, args, count, result);
        return;
    }
    double e = 0.0;
    // args[5] may be left unset, but when given it must be a real, because it is turned into a
    // text below. The count comes first to keep the read inside the list.
    if (count != 11 || (given(args[5]) && !kex_read_real(args[5].deref(), &e))) {
        afi_wrong_arguments(self, text);
        return;
    }
    // A field not given: an empty raw value, or its default text.
    auto raw_value = [](const Kex_symbol_rec& old, Kex_symbol_rec* field) {
        if (given(old)) {
            *field = afi_copy(old);
            return true;
        }
        // The action wants a raw value object even for a field left out, so an empty one is made
        // by its own action; false when that failed, which ends the caller.
        Afi_cells empty{afi_text("")};
        Zor_object* made = afi_run_for_object(&n_v2uru_rawval_x1, empty);
        *field = afi_object(made);
        return made != nullptr;
    };
    auto text_field = [](const Kex_symbol_rec& old, const char* standard) {
        return given(old) ? afi_copy(old) : afi_text(standard);
    };
    Kex_symbol_rec a, c;
    if (!raw_value(args[1], &a) || !raw_value(args[3], &c))
        return;
    Zor_object* start = afi_object_of(args[8]);
    // Compares the objects themselves, not their positions: two different points at one place are
    // not the same. Only for one shared object is args[10] passed on, otherwise 0.0 stands in its
    // place.
    const bool same = start != nullptr && start == afi_object_of(args[9]);
    // Ten cells follow the four text parameters, which gives the fourteen of the action's own
    // list; args[0] is the height.
    Afi_cells cells = text_start(args[0]);
    for (Kex_symbol_rec cell : {afi_copy(args[7]), a, text_field(args[2], ""), c, text_field(args[4], "ddummy"),
                                given(args[5]) ? afi_text(real_text(e).c_str()) : afi_text(""),
                                text_field(args[6], ""), same ? afi_copy(args[10]) : afi_real(0.0), afi_copy(args[8]),
                                afi_copy(args[9])})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_symbol_raw, cells, result);
}

void d2_afi_symbol_form_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* text = "number of arguments must be 6 or 10";
    if (count == 10) {
        afi_call_action(&n_v2uru_symbol_form, args, count, result);
        return;
    }
    // Null stands for both faults, a wrong count and a third argument that is no string, so one
    // check below covers them; args[2] is read only with count 6.
    const char* symbol = count == 6 ? kex_get_string_readonly(args[2].deref()) : nullptr;
    if (symbol == nullptr) {
        afi_wrong_arguments(self, text);
        return;
    }
    // The old name of the cylindricity symbol.
    const std::string name = std::string(symbol) == "cilindric" ? "cylindric" : symbol;
    // The old order is rearranged: the height from the end to the front, then symbol name, args[3]
    // and args[4], and only then args[0] and args[1], with a fixed offset last. Four and six cells
    // make ten.
    Afi_cells cells = text_start(args[5]);
    for (Kex_symbol_rec cell : {afi_text(name.c_str()), afi_copy(args[3]), afi_copy(args[4]), afi_copy(args[0]),
                                afi_copy(args[1]), afi_group({afi_real(13.5), afi_real(0.0)})})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_symbol_form, cells, result);
}

void d2_afi_symbol_reference_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* text = "number of arguments must be 4 or 8";
    if (count == 8) {
        afi_call_action(&n_v2uru_symbol_reference, args, count, result);
        return;
    }
    GDGVector start, bend;
    // The positions are read to refuse arguments without one and to choose the side below; the
    // action gets the original cells.
    if (count != 4 || !afi_point_position(args[0], &start) || !afi_point_position(args[1], &bend)) {
        afi_wrong_arguments(self, text);
        return;
    }
    // The frame on the side the leader comes from.
    double d = 0.0;
    // Only a slanting leader shifts the frame: from (0, 0) a bend at (10, 5) gives 2.0 and one at
    // (-10, 5) gives -2.0. A horizontal or vertical leader, compared exactly, keeps 0.
    if (start.x != bend.x && start.y != bend.y)
        d = bend.x > start.x ? 2.0 : -2.0;
    Afi_cells cells = text_start(args[3]);
    for (Kex_symbol_rec cell : {afi_copy(args[2]), afi_copy(args[0]), afi_copy(args[1]),
                                afi_group({afi_real(d), afi_real(0.0), afi_real(0.0)})})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_symbol_reference, cells, result);
}
