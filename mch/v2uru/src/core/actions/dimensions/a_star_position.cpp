// Which entry of a row's or a table's repetition an edit starts from: the
// piece the user picked is an effect or auxiliary result of the action,
// keyed by the entries' elements, so its key names the entry.

#include "v2uru_core/s_star_position.h"

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_dialog_state.h"

#include "d2con_core/s_star_position.h"

#include "dbm/zor_action.h"
#include "dbm/zor_id.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

bool in_key(const Zor_id& id, const Zor_object* object)
{
    const Zor_id_ref* refs = id.refs();
    for (uint16_t i = 0; i < id.count; ++i)
        if (refs[i].object == object && refs[i].unique_nr == object->get_unique_nr())
            return true;
    return false;
}

// The entry's element: its member of one of the nodes (an alternative's
// chosen branch stands in the entry as that branch's parameter).
Zor_object* element_of(Zor_par* entry, std::initializer_list<zor_node_rec*> elements)
{
    for (zor_node_rec* node : elements)
        if (Zor_object* object = v2uru_member_object(entry, node))
            return object;
    return nullptr;
}

}  // namespace

void v2uru_remember_star_position_of(Zor_action* action, zor_node_rec* star,
                                     std::initializer_list<zor_node_rec*> elements, Zor_object* picked)
{
    const Zor_id* id = picked != nullptr ? picked->get_id() : nullptr;
    Zor_star* entries = action != nullptr ? v2uru_star_par(action, star) : nullptr;
    if (id == nullptr || entries == nullptr)
        return;
    for (Zor_par* e = entries->first(); e != nullptr; e = e->get_next()) {
        Zor_object* object = element_of(e, elements);
        if (object != nullptr && in_key(*id, object)) {
            d2con_star_position_put(action, object);
            return;
        }
    }
}

void v2uru_remember_star_position(Zor_action* action, zor_node_rec* star,
                                  std::initializer_list<zor_node_rec*> elements)
{
    v2uru_remember_star_position_of(action, star, elements, v2uru_dialog_state().current_object());
}
