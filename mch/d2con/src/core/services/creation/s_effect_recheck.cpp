// The contour or plane of a construction checked again after one of its
// pieces changed.

#include "d2con_core/s_effect_recheck.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_values/s_contour_order.h"

#include "dbm/dbm_defs.h"
#include "dbm/dbm_eval.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <algorithm>

// Finds the action that created an object and, when the object is one of its effects, works out
// the plane or contour that the action has as its result again. True also means that there was
// nothing to recheck: no action, no other result, or a result of another type. False comes only
// from install_areas or d2con_contour_finish.
bool d2con_recheck_effect_result(Zor_object* object, bool redraw)
{
    Zor_action* action = object != nullptr ? object->get_is_created_by() : nullptr;
    if (action == nullptr)
        return true;
    const std::vector<Zor_object*>& effects = action->get_effects();
    Zor_object* result = action->select_result();
    if (result == nullptr || result == object || std::find(effects.begin(), effects.end(), object) == effects.end())
        return true;
    const bool ask = action->first_exec_on() && !result->get_flag(flag_just_loaded);
    bool ok = true;
    if (auto* plane = dynamic_cast<D2con_plane*>(result)) {
        Zor_key key;
        D2con_plane_rec* record = plane->access_geo(key);
        ok = record->install_areas(ask);
        plane->update_geo(key, false);
    } else if (auto* contour = dynamic_cast<D2con_contour*>(result)) {
        Zor_key key;
        D2con_contour_rec* record = contour->access_geo(key);
        // The chain of parts is taken off the record first, so d2con_contour_finish gets it as an
        // argument while the record holds none.
        contourpart_rec* first = record->first_part;
        record->first_part = nullptr;
        ok = d2con_contour_finish(*record, first, ask);
        contour->update_geo(key, false);
    } else {
        return true;
    }
    // After a failure the geometry has still been updated, but the graphics are left as they were.
    if (ok && redraw) {
        dbm_uneval_family_graphics(result, nullptr);
        dbm_reeval_family_graphics(result, nullptr);
    }
    return ok;
}
