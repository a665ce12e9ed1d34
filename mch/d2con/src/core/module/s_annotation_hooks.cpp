// The slot of the annotation module's answers, and the shown names that
// follow a renamed object.

#include "d2con_core/s_annotation_hooks.h"

#include "d2con_core/s_core_interfaces.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "pcl/pcl_hooks.h"

#include <algorithm>
#include <vector>

D2con_annotation_hooks& d2con_annotation_hooks() { return zor_interface_slot<D2con_annotation_hooks>().get(); }

D2con_annotation_hooks* d2con_install_annotation_hooks(D2con_annotation_hooks* hooks, const char* owner)
{
    return zor_interface_slot<D2con_annotation_hooks>().install(hooks, owner);
}

void d2con_names_follow(Zor_object* object)
{
    // A rename while a model is read or a program runs is left to the
    // evaluation that follows it; the dialog's edit shows it at once.
    if (object == nullptr || !d2con_core_display().dialog_edits())
        return;
    // The results of the actions that take the object and show its name.
    std::vector<Zor_object*> shown;
    for (Zor_object_par* par : object->get_used_by_list()) {
        Zor_action* user = par != nullptr ? par->get_owner() : nullptr;
        Zor_object* result = user != nullptr ? user->select_result() : nullptr;
        if (result != nullptr && d2con_annotation_hooks().shows_name(user) &&
            std::find(shown.begin(), shown.end(), result) == shown.end())
            shown.push_back(result);
    }
    for (Zor_object* result : shown) {
        pcl_frame().erase_object_if_drawable(result);
        result->uneval_family();
        (void)result->eval();
        pcl_frame().reeval_object_if_drawable_and_not_deleted(result);
    }
}
