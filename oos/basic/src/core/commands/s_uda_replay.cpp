// Which saved values of the running executions are still needed: an entry
// belongs to the instance and the action whose transfer made it, and is
// done once that action's execution has ended.

#include "basic_core/s_uda_run.h"

#include "dbm/dbm_marker.h"

#include <algorithm>

bool basic_uda_dummy_entries_done()
{
    const Basic_uda_context& c = basic_uda_context();
    Zor_object* object = basic_udot_prop_context().user_object;
    Zor_action* action = c.executing_action;
    if (c.marker == dbm_invalid_marker || (object == nullptr && action == nullptr))
        return false;
    return std::all_of(c.saved_values.begin(), c.saved_values.end(), [&](const Basic_uda_saved_entry& e) {
        const bool mine = (object != nullptr && e.object == object) || (action != nullptr && e.action == action);
        return !mine || e.done;
    });
}

void basic_uda_saved_values_done(const Zor_action* action)
{
    for (Basic_uda_saved_entry& e : basic_uda_context().saved_values)
        if (action != nullptr && e.action == action)
            e.done = true;
}
