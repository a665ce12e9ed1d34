#include "basic_records/s_register.h"

#include "basic_records/v_model_ref.h"
#include "basic_records/v_ud_frm_dta.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_symbolic_name.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_lockfile.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_int.h"
#include "basic_records/v_real.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_longstring.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_formstring.h"
#include "basic_records/v_matrix_4_by_4.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_action_reference.h"
#include "basic_records/v_object_reference.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_layer_obj_rec.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_records/v_par_reference.h"
#include "basic_records/v_help_rec.h"
#include "basic_records/v_zor_window_ref.h"
#include "basic_records/v_color.h"
#include "basic_records/v_rm_ag_rec.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_ud_fil_tab.h"
#include "basic_records/v_dir_name.h"
#include "basic_records/v_attrib_value.h"
#include "basic_records/v_language_rec.h"
#include "basic_records/v_scheme_rec.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_key_seq_data.h"
#include "basic_records/v_sel_name.h"
#include "basic_records/v_name_list.h"
#include "basic_records/v_message_rec.h"
#include "basic_records/v_history.h"
#include "basic_records/v_func_act_grp_rec.h"
#include "basic_records/v_udot_ref.h"
#include "basic_records/v_udv_def.h"
#include "kex/kex_types.h"
#include "basic_records/v_udv_rec.h"
#include "basic_records/v_udv_ref.h"
#include "basic_records/v_univ_ptr.h"
#include "basic_records/v_value_data.h"
#include "basic_records/v_vis_meth_rec.h"
#include "basic_records/v_vptype_rec.h"
#include "basic_records/v_waste_rec.h"
#include "basic_records/vector_3d.h"
#include "basic_records/v_act_grp_rec.h"
#include "basic_records/v_objgrp_rec.h"
#include "basic_records/v_menu_rec.h"
#include "basic_records/s_file_hooks.h"
#include "basic_schema/basic_nodes_values.h"
#include "dbm/dbm_value_copy.h"
#include "dbm/zor_node.h"

void basic_register_records()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The classes in the order of the module's value nodes.
    Basic_model_ref::register_class();
    Basic_ud_frm_dta::register_class();
    Basic_selection_rec::register_class();
    Basic_symbolic_name::register_class();
    Basic_filename::register_class();
    Basic_lockinfo::register_class();
    Basic_lockfile::register_class();
    Basic_group_rec::register_class();
    Basic_boolean::register_class();
    Basic_int::register_class();
    Basic_real::register_class();
    Basic_dreal::register_class();
    Basic_shortstring::register_class();
    Basic_longstring::register_class();
    Basic_dynstring::register_class();
    Basic_comment::register_class();
    Basic_formstring::register_class();
    Basic_matrix_4_by_4::register_class();
    Basic_node_reference::register_class();
    Basic_action_reference::register_class();
    Basic_object_reference::register_class();
    Basic_layer_ref::register_class();
    Basic_layer_obj_rec::register_class();
    Basic_zor_group_rec_ref::register_class();
    Basic_par_reference::register_class();
    Basic_help_rec::register_class();
    Basic_zor_window_ref::register_class();
    Basic_color::register_class();
    Basic_rm_ag_rec::register_class();
    Basic_obj_name_rec::register_class();
    Basic_sys_globals::register_class();
    Basic_loc_table::register_class();
    Basic_ud_fil_tab::register_class();
    Basic_dir_name::register_class();
    Basic_attrib_value::register_class();
    Basic_language_rec::register_class();
    Basic_scheme_rec::register_class();
    Basic_fun_key_defs_val::register_class();
    Basic_key_seq_data::register_class();
    Basic_sel_name::register_class();
    Basic_name_list::register_class();
    Basic_message_rec::register_class();
    Basic_history::register_class();
    Basic_func_act_grp_rec::register_class();
    Basic_udot_ref::register_class();
    Basic_udv_rec::register_class();
    Basic_udv_def::register_class();
    Basic_udv_ref::register_class();
    static Kex_symbol_source udv_source("udv_rec_source", basic_udv_find_symbol);
    Basic_univ_ptr::register_class();
    Basic_value_data::register_class();
    Basic_vis_meth_rec::register_class();
    Basic_vptype_rec::register_class();
    Basic_waste_rec::register_class();
    vector_3d_register();
    Basic_act_grp_rec::register_class();
    Basic_objgrp_rec::register_class();
    Basic_menu_rec::register_class();
    // Numbers and switches are copied whole (a member-wise assignment): a
    // save fills one value of each kind for all its objects' properties.
    for (zor_node_rec* node : {&n_basic_int, &n_basic_real, &n_basic_dreal, &n_basic_boolean})
        if (const Zor_value_node_spec* spec = dbm_value_spec(node))
            dbm_declare_complete_copy(spec->make_inst);
    // The file names of the module stand for its symbolic names.
    glob_system_globals().set_filename_node(&n_basic_filename);
    basic_install_file_hooks();
}
