// "output_t32": the picked elements as a T32 exchange file, in the frame
// of a world (the writer: v2uru_core/s_t32_output.h).

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_t32_output.h"
#include "v2uru_core/v2uru_classes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "basic_records/v_filename.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_values/s_settings.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

// Carries the T32 export from its dialog to the writer. The command's PRE_ACTION and POST_ACTION
// put up and replace the status text. The PRE_ACTION of a parameter edits that parameter's value
// record in place, between access_value and update_value, so the type filter and the file name are
// ready before the user answers. EXECUTE then reads the world, the group and the file and hands
// them to V2uru_t32_output::write_file, which reports its outcome through ok.
void V2uru_output_t32::PRE_ACTION(const Dbm_reason*)
{
    d23bs_settings().show_status(
        mes_get_catalog_text(v2uru_application(), 1, 3,
                             "Transfer of contours, planes, lines, circles, ellipses, splines via T32 file"),
        true);
}

void V2uru_output_t32::POST_ACTION(const Dbm_reason*) { d23bs_settings().show_status("", true); }

// The selection takes what the writer writes; planes are offered first.
void V2uru_output_t32_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason*)
{
    Zor_key key;
    auto* group = dynamic_cast<Basic_group_rec*>(access_value(key));
    if (group != nullptr) {
        // Cleared before the appends, so the filter holds exactly these eight types whatever the
        // record allowed before.
        group->clear_allowed_types();
        for (zor_node_rec* type : {&n_basic_group, &n_d2con_point, &n_d2con_spline, &n_d2con_ellips, &n_d2con_circle,
                                   &n_d2con_line, &n_d2con_plane, &n_d2con_contour})
            dbm_append_to_nodelist(&group->allowed_types, type, true);
        group->clear_initial_sel_types();
        group->prepend_initial_sel_type(&n_d2con_plane);
    }
    // The key goes back even when the cast failed, so that access_value and update_value stay
    // paired.
    update_value(key);
}

// The file is named after the model, with the extension "t32".
void V2uru_output_t32_t32_file::PRE_ACTION(Zor_action*, const Dbm_reason*)
{
    Zor_key key;
    auto* file = dynamic_cast<Basic_filename*>(access_value(key));
    if (file != nullptr) {
        Zor_object* top = dbm_get_top_model_object(dbm_get_active_basket());
        const char* name = top != nullptr ? top->get_name() : nullptr;
        // Without a top object or a name the file name keeps its value; the extension, the filter
        // and the reason are set in either case.
        if (name != nullptr)
            file->file_name() = name;
        file->file_ext() = "t32";
        file->file_filter = "*";
        file->io_reason() = "o";
    }
    update_value(key);
}

void V2uru_output_t32::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    zor_boolean found_group = false, found_file = false;
    Zor_object* world = select_obj_par(&n_v2uru_output_t32_w);
    // A value of another type becomes null in the cast and reaches the writer as null.
    const auto* group = dynamic_cast<const Basic_group_rec*>(select_value_par(&n_v2uru_output_t32_elem_list, found_group));
    const auto* file = dynamic_cast<const Basic_filename*>(select_value_par(&n_v2uru_output_t32_t32_file, found_file));
    V2uru_t32_output::write_file(world, group, file, ok);
}
