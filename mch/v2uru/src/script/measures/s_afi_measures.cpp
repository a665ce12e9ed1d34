// The dimension functions of the table "d2 functions": each runs one
// dimension action of the module, with the action's own list or with the
// list of the earlier release converted (the text parameters font, italic
// and prop inserted, positions given as groups made position objects).

#include "common/s_afi_common.h"
#include "measures/s_afi_measures.h"
#include "table/s_afi_functions.h"

#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/s_measure_data.h"
#include "v2uru_values/v_position_records.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"

#include <cmath>
#include <string>

namespace {

constexpr double half_pi = 1.5707963267948966;

const char* const three_items = "old syntax : (control,pre,post,comment,h,dm,short,c,pos)\n"
                                "or to use new syntax : (control,pre,post,comment,font,italic,prop,h,dm,short,c,pos)";
const char* const old_points = "control,pre,pos,comment,h,dm,p1,p2,pos";

// The converted list begins with the caller's first four cells, the three
// text parameters and the height (old 5).
Afi_cells text_start(Kex_symbol_rec* args)
{
    Afi_cells cells;
    // Reads args[0] to args[4], so the caller must have checked the count. Five old cells become
    // eight new ones: control, pre, post, comment, font, italic, prop, h. The converters append
    // from the ninth cell on, and the action depends on that order.
    for (int i = 0; i < 4; ++i)
        cells.push_back(afi_copy(args[i]));
    afi_add_text_parameters(&cells, args[4]);
    return cells;
}

// pos(v): a group becomes a position object, anything else stays; false
// when the group gave none.
bool add_position(Kex_symbol_rec* self, const Kex_symbol_rec& value, Afi_cells* cells)
{
    // Only groups are converted. A ready position object, or any other single value, is passed on
    // for the action to judge.
    if (!kex_init_group_read(value.deref())) {
        cells->push_back(afi_copy(value));
        return true;
    }
    // The conversion goes through a cell of its own, so the caller's result stays untouched until
    // the dimension action runs. For a group of the wrong form afi_posmeas_length has already
    // reported the error, and the caller only has to stop.
    Kex_symbol_rec made;
    if (!afi_posmeas_length(self, value, &made))
        return false;
    Zor_object* position = afi_object_of(made);
    if (position == nullptr)
        return false;
    cells->push_back(afi_object(position));
    return true;
}

// The angle parallel to the dimension's points: the object of the action
// "angle_measparallel".
bool add_parallel_angle(Afi_cells* cells)
{
    // The action takes no arguments, hence the empty list. If it gives no object, no cell is added
    // and the caller must not run the dimension, since every later cell would be one place off.
    Afi_cells none;
    Zor_object* angle = afi_run_for_object(&n_v2uru_angle_measparallel, none);
    if (angle == nullptr)
        return false;
    cells->push_back(afi_object(angle));
    return true;
}

// Both syntaxes: the new list passes unchanged, the old one is converted by
// `convert` (false: nothing runs), any other count is the argument error.
template <class Convert>
void two_lists(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, zor_node_rec* node,
               int old_count, int new_count, const char* text, Convert convert)
{
    // The two syntaxes are told apart by their count alone, so old_count and new_count must
    // differ. The new list goes to the action as it stands, with no check here.
    if (count == new_count) {
        afi_call_action(node, args, count, result);
        return;
    }
    // Besides reporting the error, this guards the fixed indices used by text_start and by
    // `convert`, which do not check the count again.
    if (count != old_count) {
        afi_wrong_arguments(self, text);
        return;
    }
    // `convert` has to bring the eight starting cells up to new_count. When it returns false the
    // action is not run and `result` is not written here.
    Afi_cells cells = text_start(args);
    if (convert(cells))
        afi_call_action(node, cells, result);
}

// The three dimensions of old list (…, h, dm, short, c, pos).
void sector_kind(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, zor_node_rec* node)
{
    // Nine old cells become twelve: eight from text_start, then dm, short and c copied from 5 to
    // 7, then the position made from cell 8.
    two_lists(self, args, count, result, node, 9, 12, three_items, [&](Afi_cells& cells) {
        for (int i : {5, 6, 7})
            cells.push_back(afi_copy(args[i]));
        return add_position(self, args[8], &cells);
    });
}

// Whether the position object was given as a length, and that length.
bool length_position(const Kex_symbol_rec& cell, double* length)
{
    Zor_object* object = afi_object_of(cell);
    if (!afi_is_of(object, n_v2uru_posmeas))
        return false;
    // The position's record tells how it was given: `is_value` is set for a length. For a position
    // given any other way the answer is false and `length` keeps its old value.
    const auto* record = dynamic_cast<const V2uru_posmeas_rec*>(object->GET_OBJVAL(&n_v2uru_posmeas_val));
    if (record == nullptr || !record->is_value)
        return false;
    *length = record->value;
    return true;
}

}  // namespace

bool afi_posmeas_length(Kex_symbol_rec* self, const Kex_symbol_rec& value, Kex_symbol_rec* result)
{
    const Kex_symbol_rec* cell = value.deref();
    // A value that is not a group goes to the length action unchanged. Success is judged by
    // whether the result holds an object.
    if (!kex_init_group_read(cell)) {
        Afi_cells cells{afi_copy(*cell)};
        afi_call_action(&n_v2uru_posmeas_length, cells, result);
        return afi_object_of(*result) != nullptr;
    }
    // A group is read as {flag, value}. {true, 12.5} makes a position from the length 12.5, and
    // {false, {1, 2, 0}} makes one from that point. Elements after those needed are ignored.
    const std::vector<const Kex_symbol_rec*> parts = afi_elements(*cell);
    bool flag = false;
    double length = 0.0;
    if (parts.size() >= 2 && kex_read_boolean(parts[0], &flag)) {
        if (flag && kex_read_real(parts[1], &length)) {
            Afi_cells cells{afi_real(length)};
            afi_call_action(&n_v2uru_posmeas_length, cells, result);
            return afi_object_of(*result) != nullptr;
        }
        // Also reached when the flag is true but the second element is not a real; the test of
        // `flag` below then sends it to the argument error. The size is tested before the three
        // elements are indexed.
        const std::vector<const Kex_symbol_rec*> xyz = afi_elements(*parts[1]);
        double x = 0.0, y = 0.0, z = 0.0;
        if (!flag && xyz.size() >= 3 && kex_read_real(xyz[0], &x) && kex_read_real(xyz[1], &y) &&
            kex_read_real(xyz[2], &z)) {
            Afi_cells cells{afi_group({afi_real(x), afi_real(y), afi_real(z)})};
            afi_call_object(&n_v2uru_posmeas, cells, result);
            return afi_object_of(*result) != nullptr;
        }
    }
    // Reached by groups that are too short, that do not begin with a boolean, or whose value does
    // not fit the flag.
    afi_wrong_arguments(self, "(group) or (real)");
    return false;
}

void d2_afi_posmeas_length_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count != 1) {
        afi_wrong_arguments(self, "(group) or (real)");
        return;
    }
    afi_posmeas_length(self, args[0], result);
}

void d2_afi_measure_arclength_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    sector_kind(self, args, count, result, &n_v2uru_measure_arclength);
}

void d2_afi_measure_anglesector_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    sector_kind(self, args, count, result, &n_v2uru_measure_anglesecto);
}

void d2_afi_measure_radiusofsect_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    sector_kind(self, args, count, result, &n_v2uru_measure_radiusofse);
}

void d2_afi_measure_diamofcircle_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The order changes as well as the length: the old list has dm, c, a after the height, the new
    // one a, dm, c. That is why the cells are taken as 7, 5, 6.
    two_lists(self, args, count, result, &n_v2uru_measure_diamofcirc, 9, 12,
              "old syntax : (control,pre,post,comment,h,dm,c,a,pos)\n"
              "or to use new syntax : (control,pre,post,comment,font,italic,prop,h,a,dm,c,pos)",
              [&](Afi_cells& cells) {
                  for (int i : {7, 5, 6})
                      cells.push_back(afi_copy(args[i]));
                  return add_position(self, args[8], &cells);
              });
}

void d2_afi_measure_angle2lines_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    two_lists(self, args, count, result, &n_v2uru_measure_angle2line, 11, 14,
              "old syntax : (control,pre,post,comment,h,dm,short,l1,l2,pos,sel)\n"
              "or to use new syntax : (control,pre,post,comment,font,italic,prop,h,dm,short,l1,l2,pos,sel)",
              [&](Afi_cells& cells) {
                  for (int i : {5, 6, 7, 8})
                      cells.push_back(afi_copy(args[i]));
                  if (!add_position(self, args[9], &cells))
                      return false;
                  // The selection follows the position in both lists, so it can be copied only
                  // after the position has been added. Together this gives 8 + 4 + 1 + 1 = 14
                  // cells.
                  cells.push_back(afi_copy(args[10]));
                  return true;
              });
}

void d2_afi_measure_angle3points_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    two_lists(self, args, count, result, &n_v2uru_measure_angle3poin, 11, 14,
              "old syntax : (control,pre,post,comment,h,dm,short,p1,p2,p3,pos)\n"
              "or to use new syntax : (control,pre,post,comment,font,italic,prop,h,dm,short,p1,p2,p3,pos)",
              [&](Afi_cells& cells) {
                  for (int i : {5, 6, 7, 8, 9})
                      cells.push_back(afi_copy(args[i]));
                  return add_position(self, args[10], &cells);
              });
}

void d2_afi_measure_plc1plc2_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    two_lists(self, args, count, result, &n_v2uru_measure_plc1plc2, 10, 14,
              "old syntax : (control,pre,post,comment,h,dm,plc1,plc2,pos,sel)\n"
              "or to use new syntax : (control,pre,post,comment,font,italic,prop,h,a,dm,plc1,plc2,pos,sel)",
              [&](Afi_cells& cells) {
                  // The old list has no angle, so the parallel one is put in before dm. With it
                  // ten cells become fourteen: 8 + 1 + 3 + 1 + 1.
                  if (!add_parallel_angle(&cells))
                      return false;
                  for (int i : {5, 6, 7})
                      cells.push_back(afi_copy(args[i]));
                  if (!add_position(self, args[8], &cells))
                      return false;
                  cells.push_back(afi_copy(args[9]));
                  return true;
              });
}

namespace {

// The old lists of two points that run "measure_plc1plc2" (…, h, dm, p1,
// p2, pos): the angle before dm, the side 0 at the end.
template <class Angle>
void old_points_list(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result, Angle angle)
{
    // No new syntax is accepted here, unlike in two_lists: nine cells are the only valid count.
    if (count != 9) {
        afi_wrong_arguments(self, old_points);
        return;
    }
    Afi_cells cells = text_start(args);
    // `angle` must add exactly one cell, or return false to stop the call. The finished list then
    // has 8 + 1 + 3 + 1 + 1 = 14 cells, the count measure_plc1plc2 takes in its new syntax.
    if (!angle(cells))
        return;
    for (int i : {5, 6, 7})
        cells.push_back(afi_copy(args[i]));
    if (!add_position(self, args[8], &cells))
        return;
    cells.push_back(afi_integer(0));
    afi_call_action(&n_v2uru_measure_plc1plc2, cells, result);
}

}  // namespace

void d2_afi_measure_pointpoint_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    old_points_list(self, args, count, result, [](Afi_cells& cells) { return add_parallel_angle(&cells); });
}

void d2_afi_measure_pointpointvert_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    old_points_list(self, args, count, result, [](Afi_cells& cells) {
        // The fixed angle of 90 degrees is the only difference from the point to point dimension,
        // which asks an action for its angle.
        cells.push_back(afi_real(90.0));
        return true;
    });
}

void d2_afi_measure_pointpointhor_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count != 9) {
        afi_wrong_arguments(self, old_points);
        return;
    }
    // old_points_list is not used because the points may change places and the position may change
    // sign. Both need the real coordinates, so arguments 6 and 7 must be readable as points before
    // anything is built.
    GDGVector first, second;
    if (!afi_point_position(args[6], &first) || !afi_point_position(args[7], &second)) {
        afi_wrong_arguments(self, old_points);
        return;
    }
    Afi_cells cells = text_start(args);
    cells.push_back(afi_real(0.0));
    cells.push_back(afi_copy(args[5]));
    // The points from left to right.
    const bool swap = std::fabs(v2uru_atan2(second.y - first.y, second.x - first.x)) > half_pi;
    // The points are exchanged when the direction from first to second turns more than a quarter
    // circle from the x axis. From (5, 0) to (2, 0) the angle is pi, above half_pi, so argument 7
    // goes in first; from (2, 0) to (5, 0) it is 0 and the order stays.
    cells.push_back(afi_copy(args[swap ? 7 : 6]));
    cells.push_back(afi_copy(args[swap ? 6 : 7]));
    // The position is built in a list of its own so that it can be examined and replaced before it
    // joins the others.
    Afi_cells position;
    if (!add_position(self, args[8], &position))
        return;
    // A position given as a length is measured from the other side.
    double length = 0.0;
    if (length_position(position.front(), &length)) {
        // A length of 12.5 becomes -12.5, whether or not the points were exchanged. A new position
        // object is made instead of changing the record, because the old object may be the
        // caller's own, passed in as argument 8.
        Afi_cells negated{afi_real(-length)};
        Zor_object* other = afi_run_for_object(&n_v2uru_posmeas_length, negated);
        if (other == nullptr)
            return;
        position.front() = afi_object(other);
    }
    cells.push_back(position.front());
    // The side, fixed at 0 as in old_points_list, completes the fourteen cells.
    cells.push_back(afi_integer(0));
    afi_call_action(&n_v2uru_measure_plc1plc2, cells, result);
}

void d2_afi_measure_chain_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The own list of the action "measure_chain", which this function hides
    // from programs: its journal lines replay.
    if (count == 11) {
        // This count has to be caught before two_lists, which knows only 10 and 13 and would
        // report 11 as an error.
        afi_call_action(&n_v2uru_measure_chain, args, count, result);
        return;
    }
    // Both lists handled here run measure_relative, not measure_chain.
    two_lists(self, args, count, result, &n_v2uru_measure_relative, 10, 13,
              "old syntax : (control,pre,post,comment,h,dm,p1,p3,a,p2)\n"
              "or to use new syntax : (control,pre,post,comment,font,italic,prop,h,a,{{p,dm}{p,dm}},pos)",
              [&](Afi_cells& cells) {
                  // The old p3 is not passed on as a point: it becomes the position on which the
                  // dimension lies. It is made first, so a failure stops the conversion before any
                  // cell is added.
                  Afi_cells on_point{afi_copy(args[7])};
                  Zor_object* position = afi_run_for_object(&n_v2uru_posmeas_onpoint, on_point);
                  if (position == nullptr)
                      return false;
                  // After the eight starting cells come the old angle, the fixed real 0.0, p1, the
                  // group of pairs and the position, thirteen cells in all.
                  cells.push_back(afi_copy(args[8]));
                  cells.push_back(afi_real(0.0));
                  cells.push_back(afi_copy(args[6]));
                  std::vector<Kex_symbol_rec> pair{afi_object(afi_object_of(args[9]))};
                  // The pair is p2 with its dm. An object or a group is kept as given, and an
                  // invalid symbol, meaning no value, becomes {0.0, 0.0}. Any other kind adds
                  // nothing, leaving the point alone in its group.
                  const Kex_symbol_rec* dm = args[5].deref();
                  if (Zor_object* object = afi_object_of(*dm))
                      pair.push_back(afi_object(object));
                  else if (kex_init_group_read(dm))
                      pair.push_back(afi_copy(*dm));
                  else if (dm->type() == symbol_invalid)
                      pair.push_back(afi_group({afi_real(0.0), afi_real(0.0)}));
                  // The action takes a list of pairs, so the single pair is wrapped once more:
                  // {{p2, dm}}.
                  cells.push_back(afi_group({afi_group(pair)}));
                  cells.push_back(afi_object(position));
                  return true;
              });
}

void d2_afi_measure_cotab_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The action's own list (the function hides the action's name).
    if (count == 11) {
        afi_call_action(&n_v2uru_measure_cotab, args, count, result);
        return;
    }
    // The text is read only with eight arguments, so a null `table` stands for a wrong count as
    // well as for a third argument that is not a string.
    const char* table = count == 8 ? kex_get_string_readonly(args[2].deref()) : nullptr;
    // Only the exact words "draw_table" and "no_table" are accepted; they become the boolean true
    // or false in the new list.
    const bool draw = table != nullptr && std::string(table) == "draw_table";
    if (table == nullptr || (!draw && std::string(table) != "no_table")) {
        afi_wrong_arguments(self, "measure_cotab compatibility");
        return;
    }
    // The font and two reals are fixed, and the first two old arguments change places: args[1]
    // goes before args[0]. The table word is replaced by its boolean. With the five cells copied
    // below the list has eleven, the same count as the action's own list above.
    Afi_cells cells{afi_text("Helvetica"), afi_real(0.0), afi_real(1.0), afi_copy(args[1]), afi_copy(args[0]),
                    afi_boolean(draw)};
    for (int i = 3; i < 8; ++i)
        cells.push_back(afi_copy(args[i]));
    afi_call_action(&n_v2uru_measure_cotab, cells, result);
}
