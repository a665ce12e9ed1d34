// "mokra_modify": dimensions picked in the drawing are changed through the
// CAD partner in linked mode. The picked dimensions go to the program
// "#/d2puf/kex/modify.kex", the partner is told to update and answers, and
// the procedure "from_update_mokra" of the link's script file imports what
// it changed. The procedures "before_modify" and "post_modify" frame the
// command (see v2uru_core/s_linked_mode.h).

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_linked_mode.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_core/s_command_ui.h"
#include "basic_records/v_selection_rec.h"

#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <fstream>
#include <memory>
#include <vector>

namespace {

void report(int number, const char* text) { mes_report_error(v2uru_application(), number, MES_ERROR, text); }

constexpr const char* import_failed = "Error occured during the import of the Mokra data for modifying the model";
constexpr const char* link_failed = "Error occured during the communication with Mokra";

// The dimensions of the action's own pick, deleted ones left out.
std::vector<Zor_object*> picked_dimensions(const Basic_selection_rec& pick)
{
    std::vector<Zor_object*> dimensions;
    for (Zor_object* object : v2uru_dimension_picker().pick(pick.press, pick.release))
        if (object != nullptr && !object->deleted_on() && object->get_main_type() == &n_v2uru_measure)
            dimensions.push_back(object);
    return dimensions;
}

// What the pointer picked last; the dialog refills it at every pick.
std::vector<Zor_object*>& last_pick()
{
    static std::vector<Zor_object*> picked;
    return picked;
}

// Runs the program with the arguments {"modify.kex", {dimensions}}; its
// status: 0 when it ran, -3 when it cannot be read, negative on its errors,
// or what it returned.
int run_modify_program(const std::vector<Zor_object*>& dimensions)
{
    Kex_symbol_rec arguments;
    arguments.set_group();
    Kex_symbol_rec name;
    name.set_string("modify.kex");
    kex_store_group_symbol(&arguments, &name);
    Kex_symbol_rec group;
    group.set_group();
    for (Zor_object* dimension : dimensions)
        kex_store_group_object(&group, &kex_zor_object_type, dimension);
    kex_store_group_symbol(&arguments, &group);

    Zor_dynstring path;
    fut_extend_filename(Zor_dynstring(v2uru_mokra_modify_script), &path);
    auto area = std::make_unique<Kex_program_area>(path.content());
    int status = area->load_status();
    if (status == 0)
        status = area->execute(&arguments);
    kex_end_program_area(std::move(area));
    return status;
}

}  // namespace

void V2uru_mokra_modify::PRE_ACTION(const Dbm_reason*)
{
    if (!v2uru_partner().is_connected()) {
        report(52, "No connection to the Mokra process");
        basic_command_ui().post_cancel_event();
        return;
    }
    // Without the link's script file the command cannot go on; the user is
    // told why, where a failed run of "before_modify" would say nothing.
    Zor_dynstring script;
    fut_extend_filename(Zor_dynstring(v2uru_mokra_script), &script);
    if (!std::ifstream(script.content()).is_open()) {
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", script.content());
        basic_command_ui().post_cancel_event();
        return;
    }
    if (v2uru_partner().run_procedure("before_modify") != 0)
        basic_command_ui().post_cancel_event();
}

// Every failure is reported and clears ok; the model keeps what the
// scripts changed before it.
void V2uru_mokra_modify::EXECUTE(zor_boolean& ok)
{
    ok = true;
    zor_boolean found = false;
    const auto* pick = dynamic_cast<const Basic_selection_rec*>(select_value_par(&n_v2uru_mokra_modify_meas, found));
    const std::vector<Zor_object*> dimensions =
        pick != nullptr ? picked_dimensions(*pick) : std::vector<Zor_object*>{};
    if (run_modify_program(dimensions) != 0) {
        report(54, import_failed);
        ok = false;
        return;
    }
    if (!v2uru_partner().send_and_wait(v2uru_notice_update)) {
        report(53, link_failed);
        ok = false;
        return;
    }
    if (v2uru_partner().run_procedure("from_update_mokra") != 0) {
        report(54, import_failed);
        ok = false;
    }
}

void V2uru_mokra_modify::POST_ACTION(const Dbm_reason*)
{
    // The pick's highlight ends with the command.
    if (!last_pick().empty()) {
        v2uru_dimension_picker().highlight({});
        last_pick().clear();
    }
    (void)v2uru_partner().run_procedure("post_modify");
}

bool v2uru_mokra_modify_draft_meas(Zor_par* meas, const zor_viewport_coord& press, const zor_viewport_coord& release)
{
    if (meas == nullptr)
        return false;
    Zor_key key;
    auto* pick = dynamic_cast<Basic_selection_rec*>(meas->access_value(key));
    if (pick == nullptr) {
        meas->update_value(key);
        return false;
    }
    pick->press = press;
    pick->release = release;
    last_pick() = picked_dimensions(*pick);
    meas->update_value(key);
    v2uru_dimension_picker().highlight(last_pick());
    return true;
}

const std::vector<Zor_object*>& v2uru_mokra_modify_last_pick() { return last_pick(); }

void V2uru_mokra_modify_meas::PRE_ACTION(Zor_action*, const Dbm_reason*) {}

// Whether the pick is set decides nothing here: the dialog asks for it.
void V2uru_mokra_modify_meas::POST_ACTION(Zor_action*, const Dbm_reason*) {}
