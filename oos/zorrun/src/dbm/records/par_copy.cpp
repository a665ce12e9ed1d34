// Resolving alternative parameters and copying parameter trees.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hooks.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "records/dbm_eval_state.h"

#include <optional>

namespace {

void report_alt()
{
    dbm_report(16, dbm_class_error, "An 'alt' parameter may not exist anymore at this stage");
}

bool node_in_alt(const zor_node_rec* alt, const zor_node_rec* node)
{
    for (zor_node_rec* n = cdl_get_pars_of_alt(alt); n != nullptr; n = n->right)
        if (n == node)
            return true;
    return false;
}

// An alternative may become one of its entries; a parameter of another kind
// is re-resolved only to a node below its own, inside its container.
bool legal_choice(const Zor_par* par, const zor_node_rec* container_node, const zor_node_rec* node)
{
    if (par->kind() == typ_alt)
        return node_in_alt(par->get_node(), node);
    return container_node != nullptr && dbm_x_subparnode_of_y(par->get_node(), container_node) &&
           dbm_x_subparnode_of_y(node, par->get_node());
}

Zor_par* resolve_in(Zor_par* par, zor_node_rec* node, Zor_par* container, const zor_node_rec* container_node,
                    Zor_action* action)
{
    if (node == nullptr || !legal_choice(par, container_node, node)) {
        dbm_severe("Alt node could not be resolved, illegal subnode!");
        return nullptr;
    }
    Zor_par* fresh = dbm_prepare_par(node, true, action);
    if (fresh == nullptr)
        return nullptr;
    if (!Zor_sequence::replace_in(container, par, fresh, false, true)) {
        delete fresh;
        return nullptr;
    }
    return fresh;
}

}  // namespace

Zor_par* Zor_par::resolve(zor_node_rec* node, Zor_action* action)
{
    if (action == nullptr)
        return nullptr;
    Zor_sequence holder;
    holder.set_list(action->get_pars());
    Zor_par* fresh = resolve_in(this, node, &holder, action->get_node(), action);
    action->set_pars(holder.take_list());
    return fresh;
}

Zor_par* Zor_par::resolve_in_sequence(zor_node_rec* node, Zor_sequence* sequence, Zor_action* action)
{
    if (sequence == nullptr)
        return nullptr;
    return resolve_in(this, node, sequence, sequence->get_node(), action);
}

Zor_par* Zor_par::resolve_in_star(zor_node_rec* node, Zor_star* star, Zor_action* action)
{
    if (star == nullptr)
        return nullptr;
    return resolve_in(this, node, star, star->get_node(), action);
}

// ---- copying ----------------------------------------------------------------------------

namespace {

// Copies the content of a source parameter into its destination `d`; a
// container copies its members pairwise (the destination's shape follows
// the source: star elements are added and dropped, a sequence is filled).
class Par_copier : public Dbm_par_visitor {
public:
    Par_copier(Zor_par* d, Zor_action* action, Zor_object* object, Zor_par** root, zor_boolean locate)
        : d_(d), action_(action), object_(object), root_(root), locate_(locate) {}

    void visit_value(Zor_par* s, zor_node_rec* node) override
    {
        if (d_->get_value() != nullptr && s->get_value() != nullptr) {
            Zor_key key;
            Zor_value* value = d_->access_value(key);
            value->COPY(s->get_value(), 0);
            d_->update_value(key);
            d_->set_value_set(s->is_value_set());
        }
        if (object_ != nullptr)
            object_->SET_PROPERTY(node, s->get_value());
    }
    void visit_enum(Zor_par* s, zor_node_rec* node) override
    {
        d_->set_enum(s->get_enum());
        if (object_ != nullptr)
            object_->SET_PROPERTY(node, s->get_enum());
    }
    void visit_object(Zor_par* s, zor_node_rec* node) override
    {
        d_->set_object(s->get_object());
        if (locate_) {
            dbm_display().copy_par_pick_pos(s, d_);
        }
        if (object_ != nullptr)
            object_->set_object_property(s->get_object(), node);
    }
    bool enter_star(Zor_par* s, zor_node_rec*) override
    {
        if (dbm_par_kind(d_) != Dbm_par_kind::star)
            return false;
        auto* target = static_cast<Zor_star*>(d_);
        Zor_par* t = target->first();
        Zor_par* last_kept = nullptr;
        for (Zor_par* m = dbm_par_members(s); m != nullptr; m = m->get_next()) {
            if (t == nullptr) {
                Zor_par* element = dbm_prepare_par(m->get_node(), false, action_);
                if (element == nullptr)
                    continue;
                target->append_par(element);
                t = element;
            }
            Zor_par* cell = t;
            m->copy_par(&cell, action_, nullptr, nullptr, target, root_, locate_);
            last_kept = cell;
            t = cell->get_next();
        }
        // Elements beyond the end of the source go.
        while (t != nullptr) {
            Zor_par* next = t->get_next();
            target->remove_par(t);
            delete t;
            t = next;
        }
        if (last_kept == nullptr)
            target->set_list(nullptr);
        return false;
    }
    bool enter_sequence(Zor_par* s, zor_node_rec*) override
    {
        if (dbm_par_kind(d_) != Dbm_par_kind::sequence)
            return false;
        auto* target = static_cast<Zor_sequence*>(d_);
        if (target->first() == nullptr)
            dbm_prepare_par_list(target, cdl_get_pars_of_sequence(target->get_node()), action_, true);
        Zor_par* t = target->first();
        for (Zor_par* m = dbm_par_members(s); m != nullptr && t != nullptr; m = m->get_next()) {
            Zor_par* cell = t;
            m->copy_par(&cell, action_, nullptr, target, nullptr, root_, locate_);
            t = cell->get_next();
        }
        return false;
    }
    bool enter_alt(Zor_par*, zor_node_rec*) override
    {
        report_alt();
        return false;
    }

private:
    Zor_par* d_;
    Zor_action* action_;
    Zor_object* object_;
    Zor_par** root_;
    zor_boolean locate_;
};

}  // namespace

void Zor_par::copy_par(Zor_par** destination, Zor_action* action, Zor_object* object, Zor_sequence* sequence,
                       Zor_star* star, Zor_par** root, zor_boolean locate)
{
    Zor_par* d = *destination;
    if (d == nullptr)
        return;
    Zor_par* container = sequence != nullptr ? static_cast<Zor_par*>(sequence) : static_cast<Zor_par*>(star);
    // A destination resolved to another entry of an alternative (another
    // object type, or a branch of another kind) takes the source's shape;
    // in an action's list and in an object's property list alike.
    bool replace = (action != nullptr || object != nullptr) && kind() != typ_alt && d->kind() != typ_alt &&
                   get_node() != d->get_node();
    if ((d->kind() == typ_alt || replace) && container != nullptr) {
        Zor_par* fresh = dbm_prepare_par(get_node(), false, action);
        if (fresh != nullptr) {
            bool move = replace && action != nullptr && kind() == typ_object && d->kind() == typ_object &&
                        !action->first_exec_on();
            if (Zor_sequence::replace_in(container, d, fresh, move, true)) {
                d = fresh;
                *destination = fresh;
            } else {
                delete fresh;
            }
        }
    }
    if (root != nullptr && *root == this)
        *root = d;
    Par_copier copier(d, action, object, root, locate);
    dbm_walk_par(this, copier);
    d->set_given(is_given());
}

void Zor_par::copy_parlist(Zor_action* action, Zor_par** root, zor_boolean locate)
{
    if (action == nullptr)
        return;
    // The list of a scratch action (a backup, a draft copy) is read by no
    // walk; a link the copy makes is a change all the same.
    std::optional<Dbm_loose_pars_scope> loose;
    if (dbm_scratch_action(action))
        loose.emplace();
    Zor_sequence target;
    target.set_list(action->get_pars());
    Zor_par* t = target.first();
    for (Zor_par* s = this; s != nullptr && t != nullptr; s = s->get_next()) {
        Zor_par* cell = t;
        s->copy_par(&cell, action, nullptr, &target, nullptr, root, locate);
        t = cell->get_next();
    }
    action->set_pars(target.take_list());
}

void Zor_object::copy_property_list(Zor_par* source_first, Zor_par** root)
{
    if (get_master_action() == nullptr) {
        dbm_severe("Property list should be prepared in the destination object, before it can be copied !!!");
        return;
    }
    // A property list is no link of the graph (see build_par_sequence).
    const Dbm_loose_pars_scope loose;
    Zor_sequence target;
    target.set_list(get_master_action());
    // The holder owns the list while it is copied into: an alternative in it
    // is exchanged for its branch, and the property setters must not find
    // the old head through the object meanwhile.
    set_master_action(nullptr);
    Zor_par* t = target.first();
    for (Zor_par* s = source_first; s != nullptr && t != nullptr; s = s->get_next()) {
        Zor_par* cell = t;
        s->copy_par(&cell, nullptr, this, &target, nullptr, root, false);
        t = cell->get_next();
    }
    set_master_action(target.take_list());
}

void dbm_copy_par(Zor_par* destination, Zor_par* source)
{
    if (destination == nullptr || source == nullptr)
        return;
    if (source->kind() == typ_alt) {
        report_alt();
        return;
    }
    Zor_par* cell = destination;
    source->copy_par(&cell, nullptr, nullptr, nullptr, nullptr, nullptr, false);
}
