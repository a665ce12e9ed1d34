// The table "d2 functions" of the drawing module: 67 built-ins in their
// order, registered once a process, and the stamp of the unit.

#include "v2uru_script/v2uru_script.h"

#include "table/s_afi_functions.h"

#include "dbm/dbm_record_lanes.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {

// Each row pairs the name a script calls with the function that answers it. The row of two nulls
// ends the list: the loop in keep_measure_arguments_apart knows no count and stops at the null
// name, so new rows go before it. The names "color_layer" and "drawing_point_or_slash" are also
// what the functions themselves write to the journal, so renaming such a row alone would leave
// journalled calls under a name the table no longer holds.
const kex_func_rec d2_functions[] = {
    {"read_textblock", d2_afi_read_textblock_func},
    {"world_to_screen", d2_afi_world_to_screen_func},
    {"world_from_screen", d2_afi_world_from_screen_func},
    {"trans_to_world", d2_afi_trans_to_world_func},
    {"trans_from_world", d2_afi_trans_from_world_func},
    {"trans_world_to_world", d2_afi_trans_world_to_world_func},
    {"popup_degree", d2_afi_popup_degree_func},
    {"search_point", d2_afi_search_point_func},
    {"color", d2_afi_color_func},
    {"color_layer", d2_afi_color_layer_func},
    {"drawing_attributes", d2_afi_drawing_attributes_func},
    {"draw_line", d2_afi_draw_line_func},
    {"draw_circle", d2_afi_draw_circle_func},
    {"draw_rectangle", d2_afi_draw_rectangle_func},
    {"inrect_duplicatecopy", d2_afi_inrect_duplicatecopy_func},
    {"inrect_separate", d2_afi_inrect_separate_func},
    {"inrect_cut", d2_afi_inrect_cut_func},
    {"inrect_copy", d2_afi_inrect_copy_func},
    {"inrect_mirror", d2_afi_inrect_mirror_func},
    {"inrect_co_table", d2_afi_inrect_co_table_func},
    {"output_savesection", d2_afi_model_outofselset_func},
    {"scetch_makecont", d2_afi_scetch_makecont_func},
    {"scetch_makeplane", d2_afi_scetch_makeplane_func},
    {"length_distmeasl", d2_afi_length_distmeasl_func},
    {"circle_arconcircleangles", d2_afi_circle_arconcircleangles_func},
    {"spline_periodic_urbs", d2_afi_spline_periodic_urbs_func},
    {"spline_nonper_urbs", d2_afi_spline_nonper_urbs_func},
    {"drawing_raster", d2_afi_drawing_raster_func},
    {"drawing_drawconstruction", d2_afi_drawing_drawconstruction_func},
    {"drawing_point_or_slash", d2_afi_drawing_point_or_slash_func},
    {"posmeas_length", d2_afi_posmeas_length_func},
    {"measure_pointpointhor", d2_afi_measure_pointpointhor_func},
    {"measure_pointpointvert", d2_afi_measure_pointpointvert_func},
    {"measure_pointpoint", d2_afi_measure_pointpoint_func},
    {"measure_plc1plc2", d2_afi_measure_plc1plc2_func},
    {"measure_radiusofsect", d2_afi_measure_radiusofsect_func},
    {"measure_diamofcircle", d2_afi_measure_diamofcircle_func},
    {"measure_angle2lines", d2_afi_measure_angle2lines_func},
    {"measure_angle3points", d2_afi_measure_angle3points_func},
    {"measure_anglesector", d2_afi_measure_anglesector_func},
    {"measure_arclength", d2_afi_measure_arclength_func},
    {"measure_chain", d2_afi_measure_chain_func},
    {"scetch_online", d2_afi_scetch_online_func},
    {"scetch_parallel", d2_afi_scetch_parallel_func},
    {"scetch_chain", d2_afi_scetch_chain_func},
    {"measure_cotab", d2_afi_measure_cotab_func},
    {"optional_test", d2_afi_optional_test_func},
    {"optional_digits", d2_afi_optional_digits_func},
    {"optional_posmeas", d2_afi_optional_posmeas_func},
    {"symbol_comment", d2_afi_symbol_comment_func},
    {"symbol_form", d2_afi_symbol_form_func},
    {"symbol_reference", d2_afi_symbol_reference_func},
    {"symbol_raw", d2_afi_symbol_raw_func},
    {"symbol_cone", d2_afi_symbol_cone_func},
    {"symbol_section", d2_afi_symbol_section_func},
    {"symbol_weld", d2_afi_symbol_weld_func},
    {"symbol_spanner", d2_afi_symbol_spanner_func},
    {"symbol_balloon", d2_afi_symbol_balloon_func},
    {"symbol_balcopy", d2_afi_symbol_balcopy_func},
    {"posmeas_baly", d2_afi_posmeas_baly_func},
    {"posmeas_balx", d2_afi_posmeas_balx_func},
    {"rawval_xvalue", d2_afi_rawval_xvalue_func},
    {"rawval_x1x2value", d2_afi_rawval_x1x2value_func},
    {"rawval_valdummy", d2_afi_rawval_valdummy_func},
    {"viewport_abs", d2_afi_viewport_abs_func},
    {"write_name", d2_afi_write_name_func},
    {"logo_button", d2_afi_logo_button_func},
    {nullptr, nullptr},
};

// A dimension's makers keep their records apart from the geometry's; what
// the call's arguments make (its text height and angle written in the
// call) is the dimension's alone and lies with it.
int enter_measure_arguments() { return dbm_select_record_lane(1); }
// Takes the lane that enter_measure_arguments returned, so the lane of before the call is selected
// again rather than a fixed one.
void leave_measure_arguments(int lane_before) { dbm_select_record_lane(lane_before); }
// Lives as long as the process, because its address is handed over for each dimension function and
// not a copy.
const Kex_arguments_scope measure_arguments{enter_measure_arguments, leave_measure_arguments};

// Goes by the script name alone: twelve of the rows start with the prefix, from
// "measure_pointpointhor" to "measure_cotab". "posmeas_length" does not, so its arguments get no
// scope. A new row whose name starts with the prefix is taken in without further work.
void keep_measure_arguments_apart()
{
    // As an array and not a pointer, it lets sizeof give the length: 9 with the closing zero, so 8
    // characters are compared.
    static constexpr char prefix[] = "measure_";
    for (const kex_func_rec* f = d2_functions; f->name != nullptr; ++f)
        if (std::strncmp(f->name, prefix, sizeof prefix - 1) == 0)
            kex_set_arguments_scope(f->name, &measure_arguments);
}

}  // namespace

// May be called again without harm: the static locals are made on the first call only, in the
// order they are written. The casts to void below just keep the compiler from warning of unused
// variables.
void v2uru_register_functions()
{
    static const Kex_function_table table("d2 functions", d2_functions);
    // The date and time are those of compiling this unit, so a change in the functions' own
    // sources does not renew them.
    static const Zor_version stamp("mch/v2uru/src/s_afi", __DATE__, __TIME__);
    // Stands after the table because the scopes are set by function name. The comma expression
    // turns a call without a value into an initialiser, which makes it run once.
    static const bool kept_apart = (keep_measure_arguments_apart(), true);
    (void)table;
    (void)stamp;
    (void)kept_apart;
}

// Gives the rows themselves without registering them; a caller walks them up to the null name, as
// no count comes along.
const kex_func_rec* v2uru_d2_functions() { return d2_functions; }
