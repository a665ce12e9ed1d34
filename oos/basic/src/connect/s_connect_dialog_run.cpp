// The run's questions to the basic module: the directory of a written
// file joining the location table, and the action a temporary action
// event carries. Write access to a layer opened read-only stays the
// reservation service's (the file layer's), as the reservations do.

#include "s_connect.h"

#include "basic_records/v_node_reference.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "dialog_run/dia_run.h"
#include "file_io/loc_type_locator.h"

namespace {

class Connect_run : public Dia_run_interface {
public:
    void update_location_table(const char* path) override
    {
        if (path != nullptr && path[0] != 0)
            glob_type_locator().add_directory_of_new_file(path);
    }
    zor_node_rec* action_of_event(Zor_event* event) override
    {
        const auto* reference =
            dynamic_cast<const Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr);
        zor_node_rec* node = reference != nullptr ? reference->node : nullptr;
        return node != nullptr && node->typ == appl_actions_of_application ? node : nullptr;
    }
};

} // namespace

void basic_connect_dialog_run()
{
    static Connect_run run;
    dia_install_run_services(&run, basic_connect_owner);
}
