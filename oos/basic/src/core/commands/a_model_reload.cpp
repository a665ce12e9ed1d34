// "model_reload": reads a read-only model's own file again into it, taking
// write access on the way when asked.

#include "commands/s_model_read_into.h"
#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <memory>

using namespace basic_cmd;

void Basic_model_reload::EXECUTE(zor_boolean& ok)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = model_of(this, n_basic_model_reload_model);
    const bool read_only = boolean_of(this, n_basic_model_reload_read_only);
    if (!ok)
        return;
    Zor_basket_rec* basket = basket_of(model);
    if (basket == nullptr) {
        ok = false;
        return;
    }
    if (basket->file_name.is_empty()) {
        mes_report_error(application(), 80, MES_WARNING, "Model is not yet saved");
        ok = false;
        return;
    }
    if (!basket->read_only) {
        mes_report_error(application(), 81, MES_WARNING, "Model is already reserved for write access");
        ok = false;
        return;
    }
    std::unique_ptr<Zor_value> copy;
    if (Zor_value* remembered = loc_get_symb_name(model_kind(), model)) {
        copy.reset(dbm_new_value(remembered->get_node()));
        if (copy)
            copy->COPY(remembered, 0);
    }
    if (!copy)
        copy.reset(file_value(basket->file_name, model_kind()));
    Zor_dynstring path;
    const int32_t number = static_cast<int32_t>(model->get_unique_nr());
    const bool reserved = copy && (read_only ? loc_preread_zor_blob(true, copy.get(), number, &path, model_kind())
                                             : loc_checkout_zor_blob(true, copy.get(), number, &path, model_kind()));
    if (!reserved) {
        ok = false;
        return;
    }
    const zor_boolean loading = dbm_loading_model;
    dbm_loading_model = true;
    dbm_set_active_basket(basket);
    loc_set_access(copy.get(), model_kind(), model, false);
    bool loaded = false;
    {
        Zor_fil_model_input_class reader(model_kind(), basket, path, read_only, Zor_fil_model_input_class::source_file,
                                         nullptr, true);
        if (reader.ok())
            reader.read(read_only, false);
        loaded = reader.ok();
    }
    loc_unset_access(copy.get(), model_kind(), false);
    if (active != nullptr && !dbm_reference_is_dangling(active))
        dbm_set_active_basket(active);
    if (loaded) {
        basket->read_only = read_only;
        if (fut_cleanup)
            dbm_cleanup_model(basket);
        set_active_layer(basket);
        loc_set_symb_name(copy.get(), model_kind(), model);
        basic_drop_active_layer_marks(basket);
        // The model is now what its file holds: a later save checks the
        // file against this history, not the one of the first load.
        glob_zor_history.remove_history(basket);
        glob_zor_history.store_history_if_needed(basket, model_kind(), path, 0);
    } else {
        if (!read_only)
            loc_uncheckout_zor_blob(path, copy.get(), model_kind());
        ok = false;
    }
    if (read_only)
        loc_postread_zor_blob(path, copy.get(), model_kind());
    dbm_loading_model = loading;
}
