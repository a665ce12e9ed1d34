// The bookkeeping of a replay of a generic user-defined action: whether
// the parameter entries it recorded for its object and its action are all
// handled.

#include "basic_core/s_uda_run.h"

#include "dbm/dbm_marker.h"

#include <algorithm>

bool basic_uda_dummy_entries_done()
{
    const Basic_uda_context& c = basic_uda_context();
    if (c.replay_marker == dbm_invalid_marker || (c.replay_object == nullptr && c.generic_action == nullptr))
        return false;
    return std::all_of(c.recorded_entries.begin(), c.recorded_entries.end(), [&](const Basic_uda_recorded_entry& e) {
        const bool mine = (c.replay_object != nullptr && e.object == c.replay_object) ||
                          (c.generic_action != nullptr && e.action == c.generic_action);
        return !mine || e.done;
    });
}
