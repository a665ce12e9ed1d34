#pragma once

// Actions of a test schema made as a user would make them: parameters set by
// name, then closed. `Schema` answers par(action node, name); `Real` is its
// real value type, made from a double.

#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"

#include <initializer_list>
#include <utility>

// The closed action, or none (it is freed again) when closing fails.
template <class Real, class Schema>
Zor_action* schema_run_action(const Schema& schema, zor_node_rec* action_node,
                              std::initializer_list<std::pair<const char*, double>> values,
                              std::initializer_list<std::pair<const char*, Zor_object*>> objects,
                              zor_boolean force = false)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), action_node);
    if (a == nullptr)
        return nullptr;
    for (const auto& [name, value] : values) {
        Real v(value);
        a->store_value_par(&v, schema.par(action_node, name));
    }
    for (const auto& [name, object] : objects)
        a->store_object_par(object, schema.par(action_node, name));
    if (!a->close(force, true)) {
        dbm_free_action(a, true, true);
        return nullptr;
    }
    return a;
}

// An action whose only parameter is a star of objects, run over `points`:
// its result, or none.
inline Zor_object* schema_run_star_action(zor_node_rec* action_node, std::initializer_list<Zor_object*> points)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), action_node);
    if (a == nullptr)
        return nullptr;
    auto* star = static_cast<Zor_star*>(a->get_pars());
    for (Zor_object* p : points) {
        Zor_par* element = star->prepare_star_element(a);
        element->set_object(p);
        star->append_par(element);
    }
    if (!a->close(false, true)) {
        dbm_free_action(a, true, true);
        return nullptr;
    }
    return a->select_result();
}
