/*
 * Brackets a structural change to a parameter list. Edit_target takes the old state down with
 * uneval before the change and brings the new one up with reeval after it, going through the
 * action or the object's property list as action_mode says. Par_list_copy keeps the earlier list
 * in a temporary action, so it can be copied back. The free functions keep sequences, object
 * registrations and the parameter column in step with the exchanged parameters.
 */
#include "edit/dia_edit_struct.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_edit.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_edit_star.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_support.h"
#include "dialog/dia_create_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/zor_column_window.h"
#include "runtime/mes.h"

#include <memory>

namespace dia_edit_struct {

zor_boolean Edit_target::family() const { return !dbm_node_has_attribute(node, att_par_local_evaluation); }

int Edit_target::mode() const { return action_mode ? dia_action_mode : dia_object_mode; }

void Edit_target::uneval() const
{
    if (action_mode)
        dia_uneval_action_for_edit(action, family());
    else {
        // Relations go while the list still has its old content; reeval enters them again from the
        // changed list.
        dia_release_property_list(object);
        dia_uneval_object_unless_handled(object, node);
    }
}

void Edit_target::reeval() const
{
    if (action_mode) {
        action->finish_pars();
        dia_reeval_action_after_edit(action, true, family(), nullptr);
    } else {
        // The properties are written before the re-evaluation, so the object is evaluated with the
        // new content of its list.
        dia_write_property_list(object);
        dia_reeval_object_for_par(object, node);
    }
}

void Edit_target::pre_action(Zor_par* par) const
{
    // The attribute is read from the target's node, not from par's own, so a parameter carrying
    // another node still follows the edited one.
    if (par != nullptr && dbm_node_has_attribute(node, att_par_pre_action))
        dia_create_detail::pre_or_post(true, action_mode, par, action, object);
}

void Edit_target::post_action(Zor_par* par) const
{
    if (par != nullptr && dbm_node_has_attribute(node, att_par_post_action))
        dia_create_detail::pre_or_post(false, action_mode, par, action, object);
}

void Par_list_copy::make(Zor_action* action, Zor_par** root)
{
    // An earlier copy goes first, so an action that is null or has no parameters leaves this empty
    // and *root unchanged.
    free();
    if (action == nullptr || action->get_pars() == nullptr)
        return;
    copy_ = dbm_prepare_action(action->get_basket(), action->get_node(), 0, true, nullptr, true);
    if (copy_ != nullptr)
        action->get_pars()->copy_parlist(copy_, root, false);
}

void Par_list_copy::restore_into(Zor_action* action, Zor_par** root) const
{
    // An empty copy leaves the action and *root alone. The copy itself survives a restore until
    // free, make or give_up.
    if (copy_ == nullptr || action == nullptr || copy_->get_pars() == nullptr)
        return;
    copy_->get_pars()->copy_parlist(action, root, false);
}

void Par_list_copy::free()
{
    if (copy_ != nullptr)
        dbm_free_action(copy_, true, true);
    copy_ = nullptr;
}

void follow_head(Zor_par* sequence_par, Zor_par* old_head, Zor_action* action)
{
    if (sequence_par == nullptr || !sequence_par->is_sequencepar() || action == nullptr)
        return;
    auto* sequence = static_cast<Zor_sequence*>(sequence_par);
    // Example: the sequence starts at A and the action's list now starts at B, so the sequence is
    // set to B. A sequence starting elsewhere, or an unchanged head, is left alone.
    if (sequence->first() == old_head && action->get_pars() != old_head)
        sequence->set_list(action->get_pars());
}

bool par_holds_object(Zor_par* par, const Zor_object* object)
{
    struct Find : Dbm_par_visitor {
        const Zor_object* wanted;
        bool found = false;
        explicit Find(const Zor_object* o) : wanted(o) {}
        void visit_object(Zor_par* p, zor_node_rec*) override
        {
            if (p->get_object() == wanted) {
                found = true;
                stop();
            }
        }
    } find(object);
    // A null object answers false at once; otherwise an object parameter still without an object
    // would match it.
    if (par != nullptr && object != nullptr)
        dbm_walk_par(par, find);
    return find.found;
}

void delete_unlinked(Zor_par* chain)
{
    struct Forget : Dbm_par_each {
        void visit(Zor_par* p, zor_node_rec*) override { p->set_linked(false); }
    } forget;
    // The flags must be cleared while the chain still exists, hence the walk before the deletion.
    dbm_walk_pars(chain, forget);
    Zor_par::delete_chain(chain);
}

void refill_par_column(void* mark)
{
    Zor_column_window* column = dia_column_window(dia_column_pars);
    if (column == nullptr)
        return;
    void* nodes = nullptr;
    zor_column_method_rec method{};
    zor_node_rec* event_node = nullptr;
    zor_fref_send_column_routine sender = nullptr;
    Widget popup = nullptr;
    zor_fref_popup_column_routine popup_routine = nullptr;
    std::unique_ptr<high_pos_vector> saved;
    column->get_contents(&nodes, &method, &event_node, &sender, &popup, &popup_routine, &saved, true);
    // Without nodes there is nothing to refill, and the mark is not highlighted either.
    if (nodes == nullptr)
        return;
    column->set_contents_keep_position(nodes, method.draw_funct, method.high_funct, method.decode_funct, event_node,
                                       sender, popup, popup_routine, saved, false);
    dia_highlight_in_column(dia_column_pars, mark);
}

void warn_victim() { mes_report_error(nullptr, 21, MES_WARNING, "This victim parameter can not be edited"); }

} // namespace dia_edit_struct

Zor_par* dia_find_level_par(Zor_par* first, const zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    if (node->typ != appl_alt_of_par)
        return dbm_find_par_of_node(first, node);
    // A resolved alternative carries the node of its branch.
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        if (p->get_node() == node)
            return p;
        // With branches b1 and b2, a parameter carrying b2 matches on the second step. The outer
        // loop runs over the parameters, so the first fitting one in list order wins, whichever
        // branch it took.
        for (zor_node_rec* b = cdl_get_pars_of_alt(node); b != nullptr; b = b->right)
            if (p->get_node() == b)
                return p;
    }
    return nullptr;
}
