// The command that shows the file history of a model file in the history
// viewer.

#include "basic_core/basic_classes_actions_input.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "file_io/fil_hooks.h"
#include "file_io/his_history.h"
#include "file_io/loc_type_locator.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_dynstring.h"

void Basic_sho_history::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* file = dynamic_cast<Basic_filename*>(select_value_par(&n_basic_sho_history_fname, found));
    if (!ok)
        return;
    Zor_dynstring path;
    if (file != nullptr)
        file->get_full_name(path);
    if (path.is_empty()) {
        ok = false;
        return;
    }
    fut_extend_filename(path);
    zor_node_rec* type = glob_type_locator().get_file_type(path);
    if (type == nullptr) {
        mes_report_error(nullptr, 240, MES_ERROR, "'%s' is no model file", path.content());
        return;
    }
    if (!Zor_history::is_history_type(type)) {
        mes_report_error(nullptr, 241, MES_ERROR, "Models of type '%s' don't have any file history",
                         dbm_node_name(type));
        return;
    }
    fil_display().show_history(path, false, "", "");
}
