// The parameters of user-defined actions. Each stands for something in the
// definition model (an object, a property of an object, a parameter of a
// definition action) or is served by the action's KEX program; the dialog
// operations are handed on to what it stands for, or to the program's
// procedure of the operation and the parameter node's name.

#include "basic_core/s_uda_run.h"

#include "s_ud_forwarding.h"
#include "s_uda_served.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_dynstring.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/zor_pick_coord.h"

#include <memory>
#include <string>

namespace {

using Served = Basic_uda_served;
using Served_by = Basic_uda_served_by;

Served_by served_by(const Zor_par* par, const char* routine) { return basic_uda_served_by(par, routine); }
const char* name_of(const Zor_par* par) { return basic_uda_par_name(par); }
void severe(const char* routine, const char* what) { basic_uda_report(routine, what); }

class Basic_user_dummy_par : public Zor_object_par {
public:
    ~Basic_user_dummy_par() override
    {
        // The cursor controller may still call the routines this parameter
        // installed (to take the shape away): they then find no target.
        Basic_uda_context& context = basic_uda_context();
        if (context.cursor_par == this) {
            context.cursor_par = nullptr;
            context.cursor_action = nullptr;
        }
        // A value parameter's value is this parameter's own.
        if (kind() == typ_value) {
            delete get_value();
            put_content(nullptr);
        }
    }

    void CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok) override
    {
        if (reason != &dbm_check_for_dialog && reason != &dbm_check_for_kex)
            return;
        Served_by s = served_by(this, "Basic_user_dummy_par::check_par");
        if (s.how == Served::kex) {
            Basic_uda_call_args args;
            args.par = this;
            ok = basic_uda_call_procedure(action, s.record, "check_par_", name_of(this), args);
        }
    }

    const char* GET_PROMPT_FOR_PAR(Zor_action* action) override
    {
        Served_by s = served_by(this, "Basic_user_dummy_par::get_prompt_for_par");
        if (s.how != Served::kex)
            return "";
        // One text for every prompt of the process: a procedure that sets
        // none leaves the previous prompt.
        static Basic_dynstring* prompt = new Basic_dynstring;
        Basic_uda_call_args args;
        args.par = this;
        args.value = prompt;
        basic_uda_call_procedure(action, s.record, "get_prompt_par_", name_of(this), args);
        return prompt->data.content();
    }

    void INIT_VAL_PAR(Zor_action* action) override
    {
        Served_by s = served_by(this, "Basic_user_dummy_par::init_val_par");
        if (s.how != Served::kex)
            return;
        Zor_key key;
        Basic_uda_call_args args;
        args.par = this;
        args.value = access_value(key);
        if (args.value != nullptr)
            basic_uda_call_procedure(action, s.record, "init_par_", name_of(this), args);
        update_value(key);
    }

    void INIT_OBJ_PAR(Zor_action* action) override
    {
        Served_by s = served_by(this, "Basic_user_dummy_par::init_obj_par");
        if (s.how != Served::kex)
            return;
        Basic_uda_call_args args;
        args.par = this;
        basic_uda_call_procedure(action, s.record, "init_par_", name_of(this), args);
    }

    void TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value, void (*function)(Zor_value*, void*),
                             void* data) override
    {
        Served_by s = served_by(this, "Basic_user_dummy_par::traverse_values_par");
        if (s.how == Served::delegated && s.info->kind == prop_or_par_act_par) {
            if (Zor_par* target = basic_uda_target_par(s.info))
                target->TRAVERSE_VALUES_PAR(s.info->action, value, function, data);
            return;
        }
        if (s.how != Served::kex || value == nullptr)
            return;
        Basic_uda_context& context = basic_uda_context();
        Basic_uda_keep<void (*)(Zor_value*, void*)> callback(context.traversal, function);
        Basic_uda_keep<void*> callback_data(context.traversal_data, data);
        // The procedure hands candidates on; the value itself comes back as
        // it was.
        std::unique_ptr<Zor_value> saved = basic_ud_copy_value(value);
        message_visualiser visualiser = disable_messages();
        Basic_uda_call_args args;
        args.par = this;
        args.value = value;
        basic_uda_call_procedure(action, s.record, "traverse_values_par_", name_of(this), args);
        enable_messages(visualiser);
        if (saved)
            value->COPY(saved.get(), 0);
    }

    zor_boolean SELECT(Zor_action* action) override
    {
        Basic_uda_depth depth;
        Served_by s = served_by(this, "Basic_user_dummy_par::select_par");
        if (s.how == Served::delegated && s.info->kind == prop_or_par_act_par)
            return select_by_target(action, s);
        if (s.how != Served::kex)
            return false;
        Zor_key key;
        Zor_value* value = is_valuepar() ? access_value(key) : nullptr;
        Basic_uda_call_args args;
        args.par = this;
        basic_uda_call_procedure(action, s.record, "select_par_", name_of(this), args);
        if (value != nullptr)
            update_value(key);
        return true;
    }

    void PRE_ACTION(Zor_action* action, const Dbm_reason* reason) override { pre_or_post(action, reason, true); }
    void POST_ACTION(Zor_action* action, const Dbm_reason* reason) override { pre_or_post(action, reason, false); }

private:
    // The definition action's parameter selects, with what the parameters
    // before this one hold in the definition and their pick positions at
    // the parameters of the definition that use what they stand for.
    zor_boolean select_by_target(Zor_action* action, const Served_by& s)
    {
        Zor_par* target = basic_uda_target_par(s.info);
        if (target == nullptr || action == nullptr)
            return false;
        Basic_transfer_scope transfers;
        zor_node_rec* section = s.record != nullptr ? s.record->par_section() : nullptr;
        for (zor_node_rec* n = section != nullptr ? section->right : nullptr; n != nullptr && n != get_node();
             n = n->right) {
            prop_or_par_info_rec* info = basic_ud_description_of(n);
            Zor_par* given = action->find_par(n);
            if (info == nullptr || given == nullptr)
                continue;
            basic_uda_transfer_par_value(info, given, false);
            if (n->typ == appl_ref_object_of_par)
                hand_on_pick_position(given, definition_object(info));
        }
        const zor_boolean selected = target->SELECT(s.info->action);
        dbm_copy_par_contents(this, target);
        return selected;
    }

    // The object of the definition an object parameter's description
    // stands for.
    static Zor_object* definition_object(const prop_or_par_info_rec* info)
    {
        switch (info->kind) {
        case prop_or_par_obj: return info->object;
        case prop_or_par_obj_prop: {
            Zor_object* held = nullptr;
            const zor_node_rec* type = info->node != nullptr ? info->node->down : nullptr;
            if (info->object != nullptr && type != nullptr && type->typ == appl_objects_of_application &&
                info->object->GET_PROPERTY(info->node, held))
                return held;
            return nullptr;
        }
        case prop_or_par_act_par: {
            Zor_par* target = basic_uda_target_par(info);
            return target != nullptr && info->node != nullptr && info->node->typ == appl_ref_object_of_par
                       ? target->get_object()
                       : nullptr;
        }
        default: return nullptr;
        }
    }

    static void hand_on_pick_position(Zor_par* given, Zor_object* object)
    {
        zor_pick_coord where;
        if (object == nullptr || !basic_uda_cursor().par_pick_position(given, &where))
            return;
        Basic_uda_cursor_interface& dialog = basic_uda_cursor();
        for (Zor_object_par* user : object->get_used_by_list())
            dialog.push_par_pick_position(user, where);
        for (Zor_object_par* manipulator : object->get_is_manip_by())
            dialog.push_par_pick_position(manipulator, where);
    }

    void pre_or_post(Zor_action* action, const Dbm_reason* reason, bool pre)
    {
        if (!basic_dialog_or_kex(reason))
            return;
        const char* routine = pre ? "Basic_user_dummy_par::pre_action_par" : "Basic_user_dummy_par::post_action_par";
        Served_by s = served_by(this, routine);
        if (s.how == Served::nobody)
            return;
        Basic_transfer_scope transfers;
        Basic_uda_context& context = basic_uda_context();
        Basic_uda_keep<Zor_action*> executing(context.executing_action, action);
        Basic_uda_keep<Zor_basket_rec*> model(context.definition_model,
                                              pre ? context.definition_model
                                                  : (s.record != nullptr ? s.record->basket : nullptr));
        Basic_uda_depth depth;
        if (s.how == Served::plain) {
            severe(routine, " --> Invalid par_info_rec for par node !");
            return;
        }
        if (s.how == Served::kex) {
            basic_uda_call_procedure(action, s.record, pre ? "pre_par_" : "post_par_", name_of(this));
            return;
        }
        if (!pre && !is_set())
            return;
        Basic_active_basket_keep active(s.record != nullptr ? s.record->basket : nullptr);
        // What the user gave so far goes into the definition, this
        // parameter last.
        basic_uda_hand_over(action, this, s, routine, true);
        basic_forward_pre_or_post(s.info, reason, pre);
        basic_uda_fetch_par_value(s.info, this);
    }
};

// Sequences and repetitions: their pre- and post-actions are the program's.
template <class Base>
class Basic_user_dummy_container : public Base {
public:
    explicit Basic_user_dummy_container(const char* class_name) : class_name_(class_name) {}
    void PRE_ACTION(Zor_action* action, const Dbm_reason* reason) override { call(action, reason, true); }
    void POST_ACTION(Zor_action* action, const Dbm_reason* reason) override { call(action, reason, false); }

protected:
    void call(Zor_action* action, const Dbm_reason* reason, bool pre)
    {
        if (!basic_dialog_or_kex(reason))
            return;
        zor_node_rec* node = this->get_node();
        zor_node_rec* uda = basic_uda_node_of_par_node(node);
        if (uda == nullptr) {
            severe((std::string(class_name_) + (pre ? "::pre_action_par" : "::post_action_par")).c_str(),
                   " --> Unable to find UDA node from par node !");
            return;
        }
        basic_uda_call_procedure(action, dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(uda)),
                                 pre ? "pre_par_" : "post_par_", node != nullptr ? node->name : nullptr);
    }

private:
    const char* class_name_;
};

class Basic_user_dummy_star_par : public Basic_user_dummy_container<Zor_star> {
public:
    Basic_user_dummy_star_par() : Basic_user_dummy_container<Zor_star>("Basic_user_dummy_star_par") {}
    // The repetition's state changes are the dialog's alone.
    void STATE_CHANGE(Zor_action*, Zor_par*, int) override {}
};

}  // namespace

zor_node_rec* basic_uda_node_of_par_node(const zor_node_rec* par_node)
{
    zor_node_rec* node = basic_udot_node_of_prop_node(par_node);
    return node != nullptr && node->typ == appl_actions_of_application ? node : nullptr;
}

Zor_par* basic_make_user_dummy_par(zor_node_rec*) { return new Basic_user_dummy_par; }
Zor_par* basic_make_user_dummy_seq_par(zor_node_rec*)
{
    return new Basic_user_dummy_container<Zor_sequence>("Basic_user_dummy_seq_par");
}
Zor_par* basic_make_user_dummy_star_par(zor_node_rec*) { return new Basic_user_dummy_star_par; }
