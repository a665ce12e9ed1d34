/*
 * Backs the target tests with a single process-wide call log and with small helpers that read,
 * write and create through the parameter and action interfaces.
 */
#include "bas_targets.h"

#include "basic_records/v_dreal.h"

#include "dbm/zor_par.h"

std::vector<Bas_target_call>& bas_target_calls()
{
    static std::vector<Bas_target_call> log;
    return log;
}

double bas_dreal_of(const Zor_par* par)
{
    auto* d = dynamic_cast<Basic_dreal*>(par != nullptr ? par->get_value() : nullptr);
    return d != nullptr ? d->data : -1;
}

void bas_set_dreal(Zor_par* par, double value)
{
    // The access and the update share this key; the update runs even when no dreal was found.
    Zor_key key;
    if (auto* d = dynamic_cast<Basic_dreal*>(par->access_value(key)))
        d->data = value;
    par->update_value(key);
}

Zor_action* bas_make_gauge(Zor_basket_rec* basket, uint32_t nr, Zor_id* id, zor_boolean result, zor_node_rec* node)
{
    return new Bas_gauge(basket, node, nr, id, result, node);
}
