// A line or header of a parts list whose action still lacks parameters
// after the place, the balloon and the header's texts went in: the user is
// told which ones and asked whether to enter them; each is then asked as
// one parameter of the user-defined action. Without a dialog (batch mode,
// or while a KEX program has switched messages off) the list stops with a
// message naming them.

#include "v2uru_core/s_bom.h"

#include "v2uru_core/s_application.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <string>
#include <vector>

namespace {

std::vector<Zor_par*> missing_parameters(Zor_action* action)
{
    std::vector<Zor_par*> missing;
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (!p->is_set())
            missing.push_back(p);
    return missing;
}

std::string names_of(const std::vector<Zor_par*>& pars)
{
    std::string names;
    for (Zor_par* p : pars) {
        if (!names.empty())
            names += ", ";
        names += dbm_node_name(p->get_node());
    }
    return names;
}

bool can_ask()
{
    return pcl_dialog().gui_ready() && pcl_frame().has_screen() && !kex_disable_messages_called();
}

}  // namespace

std::string v2uru_bom_missing_text(Zor_action* entry, bool header)
{
    const std::vector<Zor_par*> missing = missing_parameters(entry);
    if (missing.empty())
        return {};
    return std::string("The parts list's ") + (header ? "header" : "line") + " \"" +
           dbm_node_name(entry->get_node()) + "\" lacks the parameters: " + names_of(missing);
}

bool v2uru_complete_bom_entry(Zor_action* entry, bool header)
{
    const std::string lacks = v2uru_bom_missing_text(entry, header);
    if (lacks.empty())
        return true;
    if (!can_ask()) {
        mes_report_error(v2uru_application(), 0, MES_ERROR, "%s", lacks.c_str());
        return false;
    }
    const std::string question = lacks + ".\nEnter them now ? [Enter] [Stop the list]";
    if (pcl_frame().choice_popup(question.c_str(), -1, -1, 1, 1) != 1)
        return false;
    for (Zor_par* p : missing_parameters(entry))
        if (!pcl_dialog().ask_parameter(p, p->get_node(), entry, nullptr) || !p->is_set())
            return false;
    return true;
}
