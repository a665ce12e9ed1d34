// The construction and base value modules' hooks that read dimensions
// (see v2uru_core/s_measure_hooks.h).

#include "v2uru_core/s_measure_hooks.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_globals.h"

#include "d23bs_core/o_length.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include <memory>

namespace {

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// Null when the measure has no world object or when that object's value is not a world record;
// callers must test for it.
const world_2d_rec* world_of(const V2uru_measure_rec& r)
{
    return r.world != nullptr ? dynamic_cast<const D2con_world_rec*>(r.world->GET_OBJVAL(&n_d2con_world_geo))
                              : nullptr;
}

}  // namespace

// A length taken from a dimension is converted back with unscale_x of the world that dimension
// belongs to. Other lengths, a null one, and a dimension without a world all go to the base
// module's own reading at the end.
double v2uru_length_value(Zor_object* length)
{
    Zor_action* creator = length != nullptr ? length->get_is_created_by() : nullptr;
    if (creator != nullptr && creator->get_node() == &n_v2uru_length_measure) {
        const auto* length_object = dynamic_cast<D23bs_length*>(length);
        const auto* measure = dynamic_cast<V2uru_measure*>(creator->select_obj_par(&n_v2uru_length_measure_meas));
        const world_2d_rec* world = measure != nullptr ? world_of(*measure->record()) : nullptr;
        if (length_object != nullptr && world != nullptr)
            return world->unscale_x(length_object->record()->get_value());
    }
    return globals_d2con_length_value(length);
}

// Stores the factor on the first level that has a control: a running user program's, then the
// model's. An inch unit gives v2uru_inch_factor, any other unit or null gives 1.0.
void v2uru_units_changed(zor_node_rec* unit)
{
    const double factor = v2uru_unit_factor(unit);
    zor_node_rec* node = &n_v2uru_measure_control;
    Zor_basket_rec* model = active_model();
    // A running user program's own setting first.
    if (kex_user_kex_active())
        if (auto* own = dynamic_cast<V2uru_control_rec*>(dbm_find_optional_value(dbm_optional_level_kex, node))) {
            own->factor = factor;
            dbm_set_optional_value(node, own, dbm_optional_level_kex, model);
            // Ends here so that the model's own control keeps its factor while the user program
            // has one.
            return;
        }
    if (model == nullptr)
        return;
    // Changes the factor alone, so the other settings of the model's control are kept.
    if (auto* set = dynamic_cast<V2uru_control_rec*>(dbm_find_optional_value(dbm_optional_level_model, node, model))) {
        set->factor = factor;
        dbm_set_optional_value(node, set, dbm_optional_level_model, model);
        return;
    }
    // Neither level has a control yet, so the model gets a new one whose other fields hold what
    // the record's constructor gives them.
    const std::unique_ptr<V2uru_control_rec> fresh(new V2uru_control_rec);
    fresh->factor = factor;
    dbm_set_optional_value(node, fresh.get(), dbm_optional_level_model, model);
}
