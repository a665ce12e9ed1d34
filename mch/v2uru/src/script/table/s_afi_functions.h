/*
 * Declares the 67 built-ins that a script of the drawing module can call, all with one signature
 * so that a single table of name and function pointer can hold them. A call arrives through that
 * table with its argument cells. The function checks their count and kinds itself, then mostly
 * hands over to an action or changes objects and views directly. Functions with an answer write it
 * to the result cell, and some leave that cell alone. The cells are only passed by pointer, so a
 * forward declaration of their class is enough here.
 */
#pragma once

// The functions of the table "d2 functions", each named after its script
// name (output_savesection's after the action it runs). Every one takes
// the called function's own cell, the argument cells, their count and the
// result cell.

class Kex_symbol_rec;

// Takes one file name and opens the file's text in the text editor. It reports an error in batch
// mode and when there is no editor, and it gives no result.
void d2_afi_read_textblock_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_world_to_screen_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_world_from_screen_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_trans_to_world_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_trans_from_world_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_trans_world_to_world_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes one integer, the degree handed to the popup, and returns a degree from 1 to 4. Batch mode
// has no popup, so there it ends in an error.
void d2_afi_popup_degree_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes a group of objects, x, y, a catch radius and a boolean that asks for the nearest hit
// instead of the first one. Wrong arguments raise no error here: the result cell stays as it was,
// just as when nothing is hit.
void d2_afi_search_point_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes an object and a colour given as a name, a number or {r, g, b}. Layers are accepted too and
// go the way of the color_layer function.
void d2_afi_color_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Accepts only objects with the user type flag and reports any other as a wrong argument. The
// journal calls it by its script name to colour such an object again, so its two arguments must
// keep their order.
void d2_afi_color_layer_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_drawing_attributes_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_draw_line_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_draw_circle_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_draw_rectangle_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_inrect_duplicatecopy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_inrect_separate_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_inrect_cut_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_inrect_copy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_inrect_mirror_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_inrect_co_table_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_model_outofselset_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_scetch_makecont_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_scetch_makeplane_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_length_distmeasl_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_circle_arconcircleangles_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Both spline functions take either the action's four cells or three cells without the second one,
// the style, which is then filled in with a default.
void d2_afi_spline_periodic_urbs_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_spline_nonper_urbs_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes one to four cells; those left out at the end reach the grid action as empty cells. The
// grid is that of the current viewport.
void d2_afi_drawing_raster_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes a string with one letter for each kind of object, and optionally the view to change.
// Without a view it looks for a construction window itself.
void d2_afi_drawing_drawconstruction_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes "point_arrow" or "slash_arrow" and gives that kind to the dimensions of the active model
// that already bear one of the two.
void d2_afi_drawing_point_or_slash_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_posmeas_length_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_pointpointhor_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_pointpointvert_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_pointpoint_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_plc1plc2_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_radiusofsect_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_diamofcircle_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_angle2lines_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_angle3points_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_anglesector_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_arclength_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_chain_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_scetch_online_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_scetch_parallel_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_scetch_chain_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_measure_cotab_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_optional_test_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_optional_digits_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_optional_posmeas_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_comment_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_form_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_reference_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_raw_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_cone_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_section_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_weld_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_spanner_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Takes eight arguments from programs, or the eleven cells of the action itself, which is how a
// journal line calls it. The same holds for the copying function below, whose second to fifth
// arguments have another meaning.
void d2_afi_symbol_balloon_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_symbol_balcopy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_posmeas_baly_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_posmeas_balx_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_rawval_xvalue_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_rawval_x1x2value_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_rawval_valdummy_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_viewport_abs_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void d2_afi_write_name_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// Does nothing and leaves its result alone; the name stays callable from scripts.
void d2_afi_logo_button_func(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
