// The one action class of every user-defined action node: executing it
// replays the definition model with the action's parameters (carried into
// the template), evaluates the definition's result again and copies its
// values into the action's own result; the action's KEX program, when it
// has one, takes part through its "execute", "pre_action",
// "post_action" and "suppress_property" procedures.

#include "basic_core/s_uda_run.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

class Basic_dummy_uda : public Zor_action {
public:
    Basic_dummy_uda(Zor_basket_rec* basket, uint32_t unique_nr, Zor_id* id, zor_boolean make_result,
                    zor_node_rec* node)
        : Zor_action(basket, node, unique_nr, id, make_result, node)
    {
    }
    void EXECUTE(zor_boolean& ok) override;
    zor_boolean SUPPRESS_PROP(zor_node_rec* property_node, Zor_object* object) override;
    void PRE_ACTION(const Dbm_reason* reason) override;
    void POST_ACTION(const Dbm_reason* reason) override;
};

bool dialog_or_kex(const Dbm_reason* reason)
{
    return reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex;
}

struct Transfer_all {
    bool complete = true;
};

// Every parameter of the action goes into the definition.
void transfer(Zor_par* par, void* data)
{
    auto* all = static_cast<Transfer_all*>(data);
    if (par->is_objectpar() && par->get_object() == nullptr)
        all->complete = false;
    if (prop_or_par_info_rec* info = basic_ud_description_of(par->get_node()))
        basic_uda_transfer_par_value(info, par, true);
}

// The definition's result replayed into the action's result.
bool replay_result(Zor_action* action, Basic_uda_rec* record)
{
    Basic_uda_result* info = record->result();
    if (info == nullptr || info->kind != Basic_uda_result::by_obj || info->object == nullptr)
        return true;
    Zor_object* template_result = info->object;
    const bool ok = template_result->eval();
    basic_uda_copy_objvals(template_result, action->select_result(), 0);
    return ok;
}

}  // namespace

void Basic_dummy_uda::EXECUTE(zor_boolean& ok)
{
    Basic_uda_context& context = basic_uda_context();
    Basic_uda_rec* record = basic_uda_record_of(this);
    if (record == nullptr) {
        ok = false;
        return;
    }
    {
        Basic_uda_keep<Zor_action*> executing(context.executing_action, this);
        Basic_uda_keep<Zor_basket_rec*> model(context.definition_model, record->basket);
        Basic_uda_depth depth;
        Zor_basket_rec* active = dbm_get_active_basket();
        if (ok && record->basket != nullptr) {
            dbm_set_active_basket(record->basket);
            Transfer_all all;
            traverse_pars(transfer, &all);
            if (!all.complete)
                ok = false;
            else if (!replay_result(this, record))
                ok = false;
        }
        dbm_set_active_basket(active);

        if (ok && record->with_kex) {
            // Another action of the same definition keeps its program (and
            // its variables) while this one runs in a fresh one.
            void* detached = nullptr;
            const bool closing = context.closing_action == this;
            if (!closing) {
                detached = record->program;
                record->program = nullptr;
            }
            ok = basic_uda_call_procedure(this, record, "execute", nullptr);
            if (!closing) {
                basic_uda_release_program(this);
                record->program = detached;
            }
        }
    }
    // The end of an outermost execution: what it saved goes.
    if (context.definition_model == nullptr)
        basic_uda_release_saved_values();
}

zor_boolean Basic_dummy_uda::SUPPRESS_PROP(zor_node_rec* property_node, Zor_object* object)
{
    Basic_uda_rec* record = basic_uda_record_of(this);
    if (record == nullptr || !record->with_kex)
        return false;
    Basic_uda_call_args args;
    args.object = object;
    args.property = property_node;
    return basic_uda_call_procedure(this, record, "suppress_property", nullptr, args);
}

void Basic_dummy_uda::PRE_ACTION(const Dbm_reason* reason)
{
    if (dialog_or_kex(reason))
        basic_uda_call_procedure(this, basic_uda_record_of(this), "pre_action", nullptr);
}

void Basic_dummy_uda::POST_ACTION(const Dbm_reason* reason)
{
    if (dialog_or_kex(reason))
        basic_uda_call_procedure(this, basic_uda_record_of(this), "post_action", nullptr);
}

Zor_action* basic_make_dummy_uda(Zor_basket_rec* basket, uint32_t unique_nr, Zor_id* id, zor_boolean make_result,
                                 zor_node_rec* node)
{
    return new Basic_dummy_uda(basket, unique_nr, id, make_result, node);
}
