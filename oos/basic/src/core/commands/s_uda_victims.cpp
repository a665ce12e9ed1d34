// The victims of a user-defined action: the objects of its parameters that
// the definition manipulates. Their definition objects are replayed from
// their first manipulation on (their own making would undo what the
// parameter carried in) and the parameter objects take the outcome back
// (basic_core/s_uda_run.h).

#include "basic_core/s_uda_run.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"

#include "dbm/dbm_eval.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

namespace {

struct Victim {
    Zor_par* par = nullptr;
    prop_or_par_info_rec* info = nullptr;
};

// The action's object parameters whose nodes make them victims, with their
// descriptions.
std::vector<Victim> victims_of(Zor_action* action)
{
    std::vector<Victim> found;
    for (Zor_par* p = action != nullptr ? action->get_pars() : nullptr; p != nullptr; p = p->get_next())
        if (p->is_objectpar() && dbm_node_has_attribute(p->get_node(), att_par_victim))
            found.push_back(Victim{p, basic_ud_description_of(p->get_node())});
    return found;
}

// The definition object a description stands for: the target of an object,
// the object of the target action's parameter.
Zor_object* definition_object(const prop_or_par_info_rec* info)
{
    if (info == nullptr)
        return nullptr;
    if (info->kind == prop_or_par_obj)
        return info->object;
    if (info->kind == prop_or_par_act_par)
        if (Zor_par* target = basic_uda_target_par(info))
            return target->get_object();
    return nullptr;
}

}  // namespace

void basic_uda_reload_victims(Zor_action* action)
{
    for (const Victim& v : victims_of(action)) {
        Zor_object* given = v.par->get_object();
        if (given == nullptr || !given->get_flag(flag_user_type))
            continue;
        Zor_object* stands = definition_object(v.info);
        Zor_basket_rec* content = given->get_user_rec();
        if (stands != nullptr && stands->get_main_type() != given->get_main_type() && content != nullptr &&
            content->object_only)
            dbm_load_user_actions(given);
    }
}

void basic_uda_prepare_victims(Zor_action* action)
{
    for (const Victim& v : victims_of(action)) {
        if (v.info == nullptr || v.info->kind != prop_or_par_obj || v.info->object == nullptr)
            continue;
        Zor_object* target = v.info->object;
        const std::vector<Zor_object_par*>& manipulators = target->get_is_manip_by();
        target->set_next_pending(manipulators.empty() ? nullptr : manipulators.front()->get_owner());
        if (Zor_action* creator = target->get_is_created_by())
            creator->set_flag(flag_evaluated, true);
    }
}

void basic_uda_fetch_victims(Zor_action* action, Zor_basket_rec* definition_model)
{
    for (const Victim& v : victims_of(action)) {
        if (v.info == nullptr || v.info->kind != prop_or_par_obj || v.info->object == nullptr)
            continue;
        Zor_object* target = v.info->object;
        Zor_object* given = v.par->get_object();
        target->eval();
        basic_uda_fetch_par_value(v.info, v.par);
        const bool by_file = basic_uda_copies_by_file(target, given, action->first_exec_on());
        if (by_file) {
            Basic_uda_file_copy scope(given);
            basic_uda_fetch_par_value(v.info, v.par);
        }
        basic_uda_relink_copy(target, given, action, definition_model, by_file);
    }
}
