// The sketch functions of the table "d2 functions": dimension chains made
// from a few picked items with every text and layout parameter fixed, and
// three shortcuts to construction actions.

#include "common/s_afi_common.h"
#include "table/s_afi_functions.h"

#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include "kex/kex_symbol.h"

namespace {

// A real handed to an angle parameter is read in degrees (as the vertical
// distance's 90.0 is): the quarter turn of a vertical chain.
constexpr double quarter_turn = 90.0;

// control, pre, post, comment and the text parameters with the height 3.5;
// false when no post text could be made.
bool fixed_values(Afi_cells* cells)
{
    Afi_cells none;
    Zor_object* post = afi_run_for_object(&n_v2uru_posttext_pnul, none);
    if (post == nullptr)
        return false;
    Kex_symbol_rec control;
    kex_init_group_return(&control);
    cells->push_back(control);
    cells->push_back(afi_text(""));
    cells->push_back(afi_object(post));
    cells->push_back(afi_text(""));
    afi_add_text_parameters(cells, afi_real(3.5));
    return true;
}

// {{head, {0.0, 0.0}} ...} of the heads in order; empty for no group.
Kex_symbol_rec head_pairs(const Kex_symbol_rec& heads)
{
    std::vector<Kex_symbol_rec> pairs;
    for (const Kex_symbol_rec* head : afi_elements(heads))
        pairs.push_back(afi_group({afi_object(afi_object_of(*head)), afi_group({afi_real(0.0), afi_real(0.0)})}));
    return afi_group(pairs);
}

// 0 along x for true, a quarter turn for false; false for no boolean.
bool axis_angle(const Kex_symbol_rec& cell, double* angle)
{
    bool horizontal = false;
    if (!kex_read_boolean(cell.deref(), &horizontal))
        return false;
    *angle = horizontal ? 0.0 : quarter_turn;
    return true;
}

}  // namespace

void d2_afi_scetch_chain_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    if (count != 4) {
        afi_wrong_arguments(self, "p1, p3, a, head_selected");
        return;
    }
    Afi_cells on_point{afi_copy(args[1])};
    Zor_object* position = afi_run_for_object(&n_v2uru_posmeas_onpoint, on_point);
    Afi_cells cells;
    if (position == nullptr || !fixed_values(&cells))
        return;
    for (Kex_symbol_rec cell : {afi_copy(args[2]), afi_real(0.0), afi_copy(args[0]), head_pairs(args[3]),
                                afi_object(position)})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_measure_relative, cells, result);
}

void d2_afi_scetch_parallel_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* text = "ref_p, head_selected, pos, hor_var";
    double angle = 0.0;
    if (count != 4 || !axis_angle(args[3], &angle)) {
        afi_wrong_arguments(self, text);
        return;
    }
    Afi_cells cells;
    if (!fixed_values(&cells))
        return;
    for (Kex_symbol_rec cell : {afi_real(angle), afi_real(7.0), afi_copy(args[0]), head_pairs(args[1]), afi_copy(args[2])})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_measure_relative, cells, result);
}

void d2_afi_scetch_online_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    double angle = 0.0;
    if (count != 3 || !axis_angle(args[2], &angle)) {
        afi_wrong_arguments(self, "head_selected ,pos, hor_ver");
        return;
    }
    Afi_cells cells;
    if (!fixed_values(&cells))
        return;
    for (Kex_symbol_rec cell : {afi_real(angle), head_pairs(args[0]), afi_copy(args[1])})
        cells.push_back(cell);
    afi_call_action(&n_v2uru_measure_chain, cells, result);
}

void d2_afi_scetch_makeplane_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    afi_call_action(&n_d2con_plane_tracing, args, count, result);
}

void d2_afi_scetch_makecont_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    afi_call_action(&n_d2con_contour_tracing, args, count, result);
}

void d2_afi_circle_arconcircleangles_func(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    afi_call_action(&n_d2con_circle_arconcirang, args, count, result);
}
