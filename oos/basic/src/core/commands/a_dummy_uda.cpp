// The one action class of every user-defined action node: executing it
// replays the definition model with the action's parameters (carried into
// the template), evaluates the definition's result again and copies its
// values into the action's own result, and makes the definition's
// interactive effects again as the action's products (the same objects at
// every execution); the action's KEX program, when it
// has one, takes part through its "execute", "pre_action",
// "post_action" and "suppress_property" procedures.

#include "basic_core/s_ud_schema.h"
#include "basic_core/s_uda_par_controls.h"
#include "basic_core/s_uda_run.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"

#include <vector>

namespace {

class Basic_dummy_uda : public Zor_action {
public:
    Basic_dummy_uda(Zor_basket_rec* basket, uint32_t unique_nr, Zor_id* id, zor_boolean make_result,
                    zor_node_rec* node)
        : Zor_action(basket, node, unique_nr, id, make_result, node)
    {
    }
    // An alternative asked for without its post action leaves no node
    // behind for a later action at this address.
    ~Basic_dummy_uda() override { basic_user_dummy_alt_forget(this); }
    void EXECUTE(zor_boolean& ok) override;
    zor_boolean SUPPRESS_PROP(zor_node_rec* property_node, Zor_object* object) override;
    void FILL_SUPPRESSED_PROPS_FOR_RESULT() override;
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
    Zor_object* result = action->select_result();
    // The result's own properties (the user may have set them) are what
    // the definition's result is evaluated with, and what it keeps.
    const bool props = result != nullptr && basic_ud_schema().has_or_inherits_props(result->get_main_type());
    if (props)
        basic_uda_copy_properties_in(result, template_result);
    const bool ok = template_result->eval();
    if (props)
        basic_uda_copy_properties_in(result, template_result);
    basic_uda_copy_objvals(template_result, result, 0);
    // A content whose actions reach outside it is copied again through a
    // file, so that those actions come along (with their outside objects
    // taken from the action's parameters by the relink).
    const bool by_file = basic_uda_copies_by_file(template_result, result, action->first_exec_on());
    if (by_file) {
        Basic_uda_file_copy scope(result);
        basic_uda_copy_objvals(template_result, result, 0);
    }
    basic_uda_relink_copy(template_result, result, action, record->basket, by_file);
    basic_uda_copy_definition_for(action, action->select_result(), record->basket);
    return ok;
}

// An effect of the definition (a member of its interactive effects) made
// again in the user's model: the action's product of the effect's semantic
// number, found when the action made it before, else new.
void apply_effect(Zor_object* effect, Zor_action* action, Basic_uda_rec* record)
{
    int16_t number = record->effect_number(effect);
    if (number == 0) {
        fau_severe_error("No semantic number found for effect of UDA");
        number = ++record->last_effect_number;
        record->set_effect_number(effect, number);
    }
    const bool fresh = action->find_effect_v(false, number, 0, nullptr) == nullptr;
    Zor_object* made = action->create_effect(action->get_basket(), effect->get_main_type(), number, 0, nullptr);
    if (made == nullptr)
        return;
    // As for the result: a product made before keeps its properties; a new
    // one takes the effect's, its objects in the user's model.
    const bool props = basic_ud_schema().has_or_inherits_props(made->get_main_type());
    if (!fresh && props) {
        // The effect's own properties are kept before a product's go in,
        // so that the definition can have them back.
        record->keep_effect_sequence(effect);
        basic_uda_copy_properties_in(made, effect);
    }
    effect->eval();
    if (!fresh && props)
        basic_uda_copy_properties_in(made, effect);
    basic_uda_copy_objvals(effect, made, 1);
    const bool by_file = basic_uda_copies_by_file(effect, made, fresh);
    if (by_file) {
        Basic_uda_file_copy scope(made);
        basic_uda_copy_objvals(effect, made, 1);
    }
    basic_uda_relink_copy(effect, made, action, record->basket, by_file);
    if (fresh && props)
        basic_uda_copy_properties_out(effect, made);
    if (fresh && effect->get_flag(flag_name) && effect->get_name() != nullptr)
        made->set_name(effect->get_name());
    if (effect->get_flag(flag_user_attrib))
        Zor_object::copy_user_attribs(effect, made, action->get_model());
}

void apply_effects(Zor_action* action, Basic_uda_rec* record)
{
    if (record->effects == nullptr)
        return;
    record->effects->eval();
    record->number_effects();
    if (Zor_group_rec* members = basic_ud_group_of(record->effects))
        for (int i = 0; i < members->count(); ++i)
            apply_effect(members->at(i), action, record);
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
        basic_uda_reload_victims(this);
        Zor_basket_rec* active = dbm_get_active_basket();
        if (ok && record->basket != nullptr) {
            dbm_set_active_basket(record->basket);
            Transfer_all all;
            traverse_pars(transfer, &all);
            if (!all.complete) {
                ok = false;
            } else {
                basic_uda_prepare_victims(this);
                if (!replay_result(this, record))
                    ok = false;
                basic_uda_fetch_victims(this, record->basket);
            }
            if (ok)
                apply_effects(this, record);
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
        basic_uda_saved_values_done(this);
    }
    // What was saved goes at the end of an outermost execution, or when
    // what encloses this one (an execution or an instance's property
    // evaluation) needs none of it any more.
    const bool enclosed = context.definition_model != nullptr || basic_udot_prop_context().udot_template != nullptr;
    if (context.marker != dbm_invalid_marker && (!enclosed || basic_uda_dummy_entries_done()))
        basic_uda_release_saved_values();
}

zor_boolean Basic_dummy_uda::SUPPRESS_PROP(zor_node_rec* property_node, Zor_object* object)
{
    Basic_uda_rec* record = basic_uda_record_of(this);
    if (record == nullptr || property_node == nullptr)
        return false;
    Basic_uda_result* info = record->result();
    if (object != nullptr && object == select_result() && info != nullptr &&
        info->kind == Basic_uda_result::by_obj && info->object != nullptr) {
        // The result stands for the definition's: what that one's action
        // leaves out, this one leaves out where it can be taken over.
        Zor_object* template_result = info->object;
        Zor_action* creator = template_result->get_is_created_by();
        if (creator == nullptr || !creator->SUPPRESS_PROP(property_node, template_result))
            return false;
        zor_node_rec* type = property_node->down;
        switch (type != nullptr ? type->typ : -1) {
        case appl_values_of_application: return !dbm_node_has_attribute(type, att_value_ref_object);
        case appl_enums_of_application: return true;
        case appl_objects_of_application: {
            record->store_result_properties();
            Zor_object* held = nullptr;
            if (!template_result->GET_PROPERTY(property_node, held) || held == nullptr)
                return false;
            Zor_basket_rec* model = get_model();
            if (model != nullptr && model->find_counterpart(record->basket, held) != nullptr)
                return true;
            // An object the model lacks is left out when filling it takes
            // no more than its one input value: nothing makes it, and its
            // type has no properties to ask.
            Basic_ud_schema_interface& schema = basic_ud_schema();
            zor_node_rec* held_type = held->get_main_type();
            return held->get_is_created_by() == nullptr && schema.only_one_objval_with_input(held_type) &&
                   !schema.has_or_inherits_props(held_type);
        }
        default: return false;
        }
    }
    // Only a program answers for the rest; an action without one (whose
    // file has no program beside it) is not given one for the question.
    if (!record->with_kex)
        return false;
    Basic_uda_call_args args;
    args.object = object;
    args.property = property_node;
    return basic_uda_call_procedure(this, record, "suppress_property", nullptr, args);
}

namespace {
// Property N of the definition's result taken over by the action's result,
// by the kind of N's type; an object is the model's counterpart of the one
// the definition's result holds, made with its values when the model has
// none.
void take_property(Zor_action* action, Basic_uda_rec* record, Zor_object* from, Zor_object* into, Zor_par* par)
{
    zor_node_rec* node = par->get_node();
    zor_node_rec* type = node != nullptr ? node->down : nullptr;
    switch (type != nullptr ? type->typ : -1) {
    case appl_values_of_application:
        if (Zor_value* value = par->get_value(); value != nullptr && from->GET_PROPERTY(node, value))
            into->SET_PROPERTY(node, value);
        break;
    case appl_enums_of_application: {
        zor_node_rec* field = nullptr;
        if (from->GET_PROPERTY(node, field) && field != nullptr)
            into->SET_PROPERTY(node, field);
        break;
    }
    case appl_objects_of_application: {
        Zor_object* held = nullptr;
        Zor_basket_rec* model = action->get_model();
        if (!from->GET_PROPERTY(node, held) || held == nullptr || model == nullptr)
            break;
        Zor_object* counterpart = model->find_counterpart(record->basket, held);
        if (counterpart == nullptr) {
            counterpart = dbm_prepare_object(model, held->get_main_type(), held->get_unique_nr(), nullptr, false, false);
            if (counterpart == nullptr)
                break;
            basic_uda_copy_objvals(held, counterpart, 0);
            counterpart->close(true, true);
        }
        into->set_object_property(counterpart, node);
        break;
    }
    default:
        break;
    }
}

struct Suppressed {
    Basic_dummy_uda* action;
    std::vector<Zor_par*> pars;
};
}  // namespace

void Basic_dummy_uda::FILL_SUPPRESSED_PROPS_FOR_RESULT()
{
    Zor_object* result = select_result();
    Basic_uda_rec* record = basic_uda_record_of(this);
    if (result == nullptr || record == nullptr)
        return;
    Suppressed found{this, {}};
    result->traverse_par_sequence(
        [](Zor_par* par, void* data) {
            auto* s = static_cast<Suppressed*>(data);
            if (par->get_node() != nullptr && s->action->SUPPRESS_PROP(par->get_node(), s->action->select_result()))
                s->pars.push_back(par);
        },
        &found);
    Basic_uda_result* info = record->result();
    const bool from_definition = info != nullptr && info->kind == Basic_uda_result::by_obj && info->object != nullptr;
    for (Zor_par* par : found.pars) {
        if (from_definition) {
            record->store_result_properties();
            take_property(this, record, info->object, result, par);
        } else {
            basic_uda_call_procedure(this, record, "res_fill_suppress_props", nullptr);
        }
    }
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
