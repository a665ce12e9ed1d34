// Operations that the modules call under names of their own: each is the
// framework operation it names, with the arguments of its callers.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

zor_boolean Zor_par::exchange_par(Zor_par* holder, Zor_par* old_par, Zor_par* new_par, int flags)
{
    return Zor_sequence::replace_in(holder, old_par, new_par, (flags & dbm_exchange_move_registration) != 0,
                                    (flags & dbm_exchange_destroy_old) != 0);
}

Zor_object* dbm_new_object(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node, int16_t semantic_nr,
                           int count, Zor_object* const* objects)
{
    // Reported and refused here: the programmed-object path treats a wrong
    // node as a programming error that ends the run.
    if (node == nullptr || node->typ != appl_objects_of_application) {
        dbm_severe("Cannot allocate an object with this descriptor!");
        return nullptr;
    }
    return dbm_new_programmed_object(owner, basket, node, semantic_nr, count, objects);
}

// Answers the first parameter, in visiting order, whose node is the given one, or null when none
// is.
Zor_par* dbm_find_par_by_visit(Zor_action* action, const zor_node_rec* node)
{
    if (action == nullptr || node == nullptr)
        return nullptr;
    struct Search {
        const zor_node_rec* node;
        Zor_par* found = nullptr;
    } search{node};
    action->traverse_pars([](Zor_par* par, void* data) {
        auto* s = static_cast<Search*>(data);
        // The test on found keeps the first hit if further parameters are still visited after the
        // stop request.
        if (s->found == nullptr && par->get_node() == s->node) {
            s->found = par;
            dbm_stop_traverse();
        }
    }, &search, true, true);
    // Withdraws the stop request, which could otherwise cut short a later traversal.
    dbm_cancel_stop_traverse();
    return search.found;
}

// Sets each user attribute of source on target, with references redirected into the given model
// where possible. A source without flag_user_attrib is passed over at once.
void Zor_object::copy_user_attribs(Zor_object* source, Zor_object* target, Zor_basket_rec* model)
{
    if (source == nullptr || target == nullptr || !source->get_flag(flag_user_attrib))
        return;
    struct Copy {
        Zor_object* target;
        Zor_basket_rec* model;
    } copy{target, model};
    source->traverse_user_attribs([](const Dbm_attrib_entry& entry, void* data) {
        auto* c = static_cast<Copy*>(data);
        // An object of another model is replaced by the one with the same unique number in the
        // given model. If there is none, or no model is given, the reference stays as it is.
        Zor_object* referenced = entry.referenced;
        if (referenced != nullptr && c->model != nullptr && referenced->get_model() != c->model)
            if (Zor_object* counterpart = c->model->find_object_by_id(referenced->get_unique_nr(), true))
                referenced = counterpart;
        // The answer in refused is not read, so the remaining attributes are copied either way.
        zor_boolean refused = false;
        c->target->set_user_attrib(entry.name.content(), referenced, refused, entry.text.content(), entry.type,
                                   false, true);
    }, &copy);
}
