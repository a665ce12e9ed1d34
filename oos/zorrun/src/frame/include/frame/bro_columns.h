#pragma once

// The structure browser's column methods: each turns a schema node, a
// reference list or a model object into the cells of a column window
// (draw), finds the cell of an item (highlight) and tells which item a cell
// shows (decode). The three routines of a method walk the same cell list,
// so an implicit node, a skipped objval or a suppressed property shifts
// nothing in one of them that it does not shift in the others.
//
// Markers ("abs", "star_t", "alt_t", "sel" ...) are the fields of the basic
// module's icon enumeration "icons" (the module names its own "icon"),
// found by name; a marker missing there is drawn as its name.

#include "frame/zor_column_window.h"

extern zor_column_method_rec dui_lin_node_expl_col_meth;
extern zor_column_method_rec dui_lin_down_node_expl_col_meth;
extern zor_column_method_rec dui_lin_down_node_all_col_meth;
extern zor_column_method_rec dui_abs_lin_down_node_col_meth;
extern zor_column_method_rec dui_one_node_col_meth;
extern zor_column_method_rec dui_obj_act_col_meth;
extern zor_column_method_rec dui_rec_act_col_meth;
extern zor_column_method_rec dui_abs_rec_act_col_meth;
extern zor_column_method_rec dui_parameter_col_meth;
extern zor_column_method_rec dui_pars_no_props_col_meth;
extern zor_column_method_rec dui_effect_pars_col_meth;
extern zor_column_method_rec dui_star_edit_col_meth;
extern zor_column_method_rec dui_empty_col_meth;

// The icon enumeration: the one named "icons", else the basic module's
// "icon"; null when there is neither.
zor_node_rec* bro_marker_enumeration();
// The marker node of that name, null when the icon enumeration lacks it.
zor_node_rec* bro_marker_node(const char* name);

// Schema predicates of the dialog manager and the browser.
zor_boolean dui_node_has_attribute_explicit(const zor_node_rec* node);
zor_boolean dui_value_has_input_methods(const zor_node_rec* value);
// Whether an object's value (the value node below an objval) is typed in
// the text window: a value with att_value_text_window, or the basic
// module's plain number "dreal", from which a number object is made as a
// length is made from the length typed.
zor_boolean dui_objval_value_is_typed(const zor_node_rec* value);
zor_boolean dui_objvals_of_object_typ_have_input_methods(const zor_node_rec* type);
zor_boolean dui_only_one_objval_of_object_typ_has_input_methods(const zor_node_rec* type);
zor_boolean dui_object_typ_has_or_inherited_props(const zor_node_rec* type);
zor_boolean dui_action_has_pars_or_props(const zor_node_rec* action);
zor_boolean dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(const zor_node_rec* type);
zor_boolean dui_object_typ_has_or_inherited_rec_actions(const zor_node_rec* type);
zor_boolean simple_alt_par(const zor_node_rec* alternative);
