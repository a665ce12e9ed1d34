#include "dialog/dia_pending.h"

#include "dialog/dia_create_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

namespace {

zor_node_list_rec* pending = nullptr;

// The marks of the pending parameters show in the parameter column.
void redraw() { dia_redraw_par_column(); }

Zor_basket_rec* active_model()
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    return basket != nullptr ? basket->get_model() : nullptr;
}

void drop(zor_node_rec* node)
{
    dbm_remove_from_nodelist(&pending, node);
    dbm_node_set_attribute(node, att_par_hatch_optional, false);
}

// The parameter standing for a node among a level's parameters: the node's
// own, or the branch chosen from an alternative.
Zor_par* par_in(Zor_par* content, const zor_node_rec* node)
{
    for (Zor_par* p = content; p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}

// Walks `first` and its siblings; true when anything left the list. `find`
// gives the parameter of a node: the action's, or while an action is being
// created (no action yet) the one the dialog holds for it.
template <typename Find>
bool store(const Find& find, zor_node_rec* first, zor_boolean force, int depth)
{
    bool changed = false;
    for (zor_node_rec* node = first; node != nullptr && pending != nullptr; node = node->right) {
        if (node->typ == appl_alt_of_par && depth < 64)
            changed |= store(find, cdl_get_pars_of_alt(node), force, depth + 1);
        if (!dbm_node_in_nodelist(node, pending, false))
            continue;
        Zor_par* par = find(node);
        if (par == nullptr)
            continue;
        if (par->is_set()) {
            dbm_set_optional_on(node, par, active_model());
            drop(node);
            changed = true;
        } else if (force) {
            drop(node);
            changed = true;
        }
    }
    return changed;
}

} // namespace

void dia_set_pending_optional(zor_node_rec* node, zor_boolean on)
{
    if (node == nullptr)
        return;
    dbm_node_set_attribute(node, att_par_hatch_optional, on);
    if (on) {
        if (pending == nullptr)
            pending = dbm_new_nodelist(node);
        else
            dbm_add_to_nodelist(&pending, node, true);
    } else {
        dbm_set_optional_off(node, active_model(), false);
        dbm_remove_from_nodelist(&pending, node);
    }
    redraw();
}

void dia_store_pending_optionals(Zor_action* action, zor_node_rec* first, zor_boolean force)
{
    if (pending == nullptr || action == nullptr)
        return;
    if (store([action](zor_node_rec* node) { return action->find_par(node); }, first, force, 0))
        redraw();
}

void dia_store_pending_optionals_of(Zor_par* content, zor_node_rec* first, zor_boolean force)
{
    if (pending == nullptr || content == nullptr)
        return;
    if (store([content](zor_node_rec* node) { return par_in(content, node); }, first, force, 0))
        redraw();
}

const zor_node_list_rec* dia_pending_optionals() { return pending; }

void dia_clear_pending_optionals()
{
    for (zor_node_list_rec* e = pending; e != nullptr; e = e->next)
        dbm_node_set_attribute(e->ref, att_par_hatch_optional, false);
    dbm_free_nodelist(&pending);
}

