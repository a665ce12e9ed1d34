#include "dialog/dialog.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"

#include <cstring>

// What the script bindings ask of the dialog manager, as far as the dialog
// state and its registries answer it; the rest keeps the batch behaviour.

namespace {

class Dialog_for_scripts : public Pcl_dialog_interface {
public:
    zor_boolean gui_ready() override { return dia_is_gui_ready(); }
    zor_boolean search_par_pick_pos(Zor_par* par, zor_pick_coord* coord) override
    {
        return dia_search_par_pick_pos(par, coord);
    }
    zor_boolean consume_pending_event(const char* name) override
    {
        if (!dia_has_event() || name == nullptr)
            return false;
        Zor_event* pending = dia_poll_event();
        const zor_node_rec* node = pending != nullptr ? pending->get_node() : nullptr;
        if (node == nullptr || node->name == nullptr || std::strcmp(node->name, name) != 0)
            return false;
        dia_accept_event();
        return true;
    }
};

} // namespace

void dia_install_interfaces()
{
    static Dialog_for_scripts scripts;
    pcl_install_dialog(&scripts, "dialog");
    dia_install_event_translation();
}
