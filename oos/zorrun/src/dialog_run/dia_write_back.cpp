// "-writeback": the model of every loaded layer goes back to its file at the
// end of the run. A layer that is not to be written, or has no file, is
// passed over; a write that is refused or fails is reported, and the run
// ends with a failure status, so that a batch job never loses a model
// without saying so.

#include "dialog_run/dia_run.h"

#include "dialog/dia_layer.h"
#include "dialog/dia_create_hooks.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_save.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <memory>
#include <string>

Zor_dynstring Dia_run_interface::layer_file_name(Zor_object* layer)
{
    Zor_basket_rec* basket = layer->get_user_rec();
    if (basket == nullptr || basket->file_name.is_empty())
        return Zor_dynstring();
    Zor_dynstring expanded;
    fut_extend_filename(basket->file_name, &expanded);
    return expanded;
}

zor_boolean Dia_run_interface::grant_write_access(const char* path) { return fil_basic().may_write(path); }

zor_node_rec* Dia_run_interface::action_of_event(Zor_event* event)
{
    auto* node = event != nullptr ? static_cast<zor_node_rec*>(dia_event_data().event_item(event)) : nullptr;
    return node != nullptr && node->typ == appl_actions_of_application ? node : nullptr;
}

Dia_run_interface& dia_run_services() { return zor_interface_slot<Dia_run_interface>().get(); }

Dia_run_interface* dia_install_run_services(Dia_run_interface* services, const char* owner)
{
    return zor_interface_slot<Dia_run_interface>().install(services, owner);
}

namespace {

void refused(const char* text, const char* path)
{
    const std::string line = std::string("ERROR: dia_write_back_layer - ") + text;
    mes_report_error(nullptr, 0, MES_ERROR, line.c_str(), path);
}

} // namespace

zor_boolean dia_write_back_layer(Zor_object* layer)
{
    Zor_basket_rec* basket = layer != nullptr ? layer->get_user_rec() : nullptr;
    Dia_run_interface& services = dia_run_services();
    if (basket == nullptr || services.not_to_be_written(layer))
        return true;
    const Zor_dynstring path = services.layer_file_name(layer);
    if (path.is_empty())
        return true;
    const bool read_only = basket->read_only;
    if (read_only && !services.grant_write_access(path.content())) {
        refused("no write access to  %s  ; the layer was not written back", path.content());
        return false;
    }
    Zor_basket_rec* previous = nullptr;
    Fil_save_request request;
    request.kind = dbm_blob_kind("model");
    request.comment = "saved in -write_back";
    request.message = "write_back";
    request.save_evaluated = 0;
    // The layer is the active one while it is written.
    request.before_write = [&] {
        services.record_access(path.content());
        previous = dbm_get_active_basket();
        dia_set_active_layer(basket);
        services.record_settings_file_name(path.content());
    };
    const Fil_save_result result = fil_save_model(layer, path.content(), request);
    const bool ok = result == Fil_save_result::saved;
    if (result == Fil_save_result::refused) {
        refused("the file history of  %s  refuses the write; the layer was not written back", path.content());
    } else {
        // A stopped save said so itself: its file is as it was.
        if (ok)
            services.update_location_table(path.content());
        else if (result != Fil_save_result::stopped)
            refused("the model could not be written to  %s", path.content());
        if (previous != nullptr && !dbm_reference_is_dangling(previous))
            dia_set_active_layer(previous);
    }
    if (read_only)
        services.release_write_access(path.content());
    return ok;
}
