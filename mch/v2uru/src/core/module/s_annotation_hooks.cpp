// The module's answers to the construction module's annotation questions
// (see v2uru_core/s_annotation_hooks.h).

#include "v2uru_core/s_annotation_hooks.h"

#include "v2uru_core/s_avoid_mult_plotting.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_multi.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "d2con_core/s_annotation_hooks.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"

#include <vector>

namespace {

// A thin adapter: the construction module calls these overrides, and the answers come from the
// free functions below, which other code can call without the object.
class V2uru_annotation_hooks : public D2con_annotation_hooks {
public:
    bool is_adjust_profile() override { return v2uru_hook_is_adjust_profile(); }
    bool shows_name(const Zor_action* action) override { return v2uru_hook_is_symbol_name(action); }
    // The plotter compares each line with those of this plot only.
    void plot_begins() override { v2uru_reset_avoid_mult_plotting(); }
    void update_details() override { v2uru_hook_update_details(); }
};

// Gives null when no basket is active, which v2uru_hook_update_details takes as nothing to do.
Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

}  // namespace

bool v2uru_hook_is_adjust_profile()
{
    // No command may be running, so the pointer is tested before its node is read.
    const Zor_action* running = pcl_dialog().current_action();
    return running != nullptr && running->get_node() == &n_v2uru_adjust_profile;
}

bool v2uru_hook_is_symbol_name(const Zor_action* action)
{
    return action != nullptr && action->get_node() == &n_v2uru_symbol_name;
}

void v2uru_hook_update_details()
{
    Zor_basket_rec* model = active_model();
    if (model == nullptr)
        return;
    // The walk changes the model: the details are taken first. A preview
    // belongs to its command, which evaluates it itself.
    std::vector<Zor_object*> details;
    // The callback captures nothing, so the list reaches it through the data pointer and is cast
    // back there. Actions without a result are skipped.
    model->traverse_actions(
            [](Zor_action* action, void* data) {
                if (action != nullptr && action->get_node() == &n_v2uru_group_detail &&
                    !action->get_flag(flag_temporary) && action->select_result() != nullptr)
                    static_cast<std::vector<Zor_object*>*>(data)->push_back(action->select_result());
            },
            &details);
    for (Zor_object* result : details) {
        // Evaluating one detail can change the model, so a result collected earlier may be deleted
        // by the time its turn comes.
        if (result->deleted_on())
            continue;
        // The old picture is erased while the object still has its old shape; then the result is
        // marked for evaluation, evaluated and drawn again. Evaluating first would leave the erase
        // working with the new shape.
        pcl_frame().erase_object_if_drawable(result);
        result->uneval_family();
        (void)result->eval();
        pcl_frame().reeval_object_if_drawable_and_not_deleted(result);
    }
}

void v2uru_install_annotation_hooks()
{
    // The hooks object is static because its address is handed over and must stay valid after this
    // function returns.
    static V2uru_annotation_hooks hooks;
    d2con_install_annotation_hooks(&hooks, "v2uru");
}
