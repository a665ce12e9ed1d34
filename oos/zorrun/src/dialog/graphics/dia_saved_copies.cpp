/*
 * Keeps copies of free objects so that their values from before an edit stay available. The
 * callback makes a copy for each set object parameter whose object no action created, and puts it
 * into the caller's record. Live records are chained through one global head; a record leaves the
 * chain and frees its copies when it is destroyed.
 */
#include "dialog/dia_show.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

namespace {

which_objects_or_objvals* woo_head = nullptr;

// The object values of a type and its bases, copied without notification.
void copy_objvals(Zor_object* target, Zor_object* source, const zor_node_rec* type, int depth)
{
    // The depth limit ends the climb through the base types even if they form a loop.
    if (type == nullptr || depth > 64)
        return;
    for (zor_node_rec* ov = cdl_get_objvals_of_object(type); ov != nullptr; ov = ov->right) {
        Zor_value* to = target->GET_OBJVAL(ov);
        const Zor_value* from = source->GET_OBJVAL(ov);
        if (to != nullptr && from != nullptr)
            to->COPY(from, 0);
    }
    for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(type); base != nullptr; base = base->right)
        if (base->down != type)
            copy_objvals(target, source, base->down, depth + 1);
}

void free_copy(Zor_object* copy)
{
    if (copy == nullptr)
        return;
    // The copy's own parameter list has to go before the object it belongs to.
    if (copy->get_master_action() != nullptr)
        copy->free_par_sequence();
    dbm_free_object(copy, 1);
}

} // namespace

which_objects_or_objvals::which_objects_or_objvals() : nextwoo(woo_head) { woo_head = this; }

// Unlinked from wherever it stands, since records need not be destroyed in the reverse order of
// their making.
which_objects_or_objvals::~which_objects_or_objvals()
{
    for (which_objects_or_objvals** link = &woo_head; *link != nullptr; link = &(*link)->nextwoo) {
        if (*link == this) {
            *link = nextwoo;
            break;
        }
    }
    free_woo_list();
}

// The record takes over the object: free_woo_list() frees it. The new entry goes to the front.
void which_objects_or_objvals::add_entry(Zor_par* par, Zor_object* old_object)
{
    list = new which_objects_or_objval_el{par, old_object, list};
}

void which_objects_or_objvals::free_woo_list()
{
    while (list != nullptr) {
        which_objects_or_objval_el* e = list;
        list = e->next;
        free_copy(e->saved_old_obj);
        delete e;
    }
}

const which_objects_or_objvals* dia_woo_chain() { return woo_head; }

void dia_save_free_object_cb(Zor_par* par, void* record)
{
    auto* woo = static_cast<which_objects_or_objvals*>(record);
    if (woo == nullptr || par == nullptr || !par->is_objectpar() || !par->is_set())
        return;
    Zor_object* old = par->get_object();
    // An object with a creating action is not free and needs no copy.
    if (old == nullptr || old->get_is_created_by() != nullptr)
        return;
    Zor_object* copy =
        dbm_prepare_object(old->get_basket(), old->get_main_type(), 0, nullptr, false, true);
    if (copy == nullptr)
        return;
    copy_objvals(copy, old, old->get_main_type(), 0);
    woo->add_entry(par, copy);
    // Relies on add_entry() having put the new entry at the front.
    woo->list->object = old;
}
