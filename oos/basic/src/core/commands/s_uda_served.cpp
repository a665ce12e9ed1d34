/*
 * Finds out who serves a dialog parameter of a user-defined action and moves the values given so
 * far into the definition. The lookup goes from the parameter's node to its action node, then to
 * the definition record and the description, whose kind picks the result. The hand-over takes its
 * action node and description from that result, so the lookup has to come first.
 */
#include "s_uda_served.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"

#include <string>

void basic_uda_report(const char* routine, const char* what)
{
    fau_severe_error((std::string(routine) + what).c_str());
}

const char* basic_uda_par_name(const Zor_par* par)
{
    zor_node_rec* node = par != nullptr ? par->get_node() : nullptr;
    return node != nullptr && node->name != nullptr ? node->name : "";
}

Basic_uda_served_by basic_uda_served_by(const Zor_par* par, const char* routine)
{
    Basic_uda_served_by s;
    s.uda = par != nullptr ? basic_uda_node_of_par_node(par->get_node()) : nullptr;
    if (s.uda == nullptr) {
        basic_uda_report(routine, " --> Unable to find UDA node from par node !");
        return s;
    }
    s.record = dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(s.uda));
    s.info = basic_ud_description_of(par->get_node());
    if (s.info == nullptr) {
        // A missing description is accepted when the record has with_kex set; otherwise it is
        // reported and how stays nobody.
        if (s.record != nullptr && s.record->with_kex)
            s.how = Basic_uda_served::kex;
        else
            basic_uda_report(routine, " --> Unable to find par_info_rec from par node !");
        return s;
    }
    if (s.info->kind == prop_or_par_node)
        s.how = Basic_uda_served::kex;
    else if (s.info->kind == prop_or_par_obj_prop || s.info->kind == prop_or_par_act_par)
        s.how = Basic_uda_served::delegated;
    else
        s.how = Basic_uda_served::plain;
    return s;
}

void basic_uda_hand_over(Zor_action* action, Zor_par* par, const Basic_uda_served_by& s, const char* routine,
                         bool par_last)
{
    const std::string missing = std::string(routine) + " --> Unable to find par_info_rec from par node !";
    // par is skipped here so that it is not transferred twice: the call below puts it in after its
    // siblings.
    basic_ud_transfer_set_pars(action != nullptr ? action->get_pars() : nullptr, par_last ? par : nullptr, s.uda,
                               missing.c_str());
    if (par_last)
        basic_uda_transfer_par_value(s.info, par, true);
}
