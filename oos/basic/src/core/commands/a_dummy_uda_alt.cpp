// The alternatives of user-defined actions: their pre and post actions are
// the program's "pre_par_" and "post_par_" procedures of the alternative's
// node. The pre action remembers that node for the action, since by the
// post action the dialog may have put the chosen branch in the
// alternative's place.

#include "basic_core/s_uda_par_controls.h"

#include "s_ud_forwarding.h"
#include "s_uda_served.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_uda_rec.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/zor_heap.h"

namespace {

// The tag that makes the entries this file's own.
constinit const char alternative_tag = 0;

Basic_uda_rec* record_of(const zor_node_rec* uda)
{
    return dynamic_cast<Basic_uda_rec*>(basic_ud_definition_of(uda));
}

class Basic_user_dummy_alt_par : public Zor_alt {
public:
    void PRE_ACTION(Zor_action* action, const Dbm_reason* reason) override
    {
        basic_user_dummy_alt_pre_act(this, action, reason);
    }
    void POST_ACTION(Zor_action* action, const Dbm_reason* reason) override
    {
        basic_user_dummy_alt_post_act(this, action, reason);
    }
};

}  // namespace

Zor_par* basic_make_user_dummy_alt_par(zor_node_rec*) { return new Basic_user_dummy_alt_par; }

void basic_user_dummy_alt_pre_act(Zor_par* alternative, Zor_action* action, const Dbm_reason* reason)
{
    if (!basic_dialog_or_kex(reason) || alternative == nullptr)
        return;
    zor_node_rec* node = alternative->get_node();
    zor_node_rec* uda = basic_uda_node_of_par_node(node);
    if (uda == nullptr) {
        basic_uda_report("basic_user_dummy_alt_pre_act", " --> Unable to find UDA node from par node !");
        return;
    }
    glob_zor_heap.put_data(node, action, nullptr, &alternative_tag);
    basic_uda_call_procedure(action, record_of(uda), "pre_par_", node->name);
}

void basic_user_dummy_alt_forget(Zor_action* action) { glob_zor_heap.remove_data(action, nullptr, &alternative_tag); }

void basic_user_dummy_alt_post_act(Zor_par*, Zor_action* action, const Dbm_reason* reason)
{
    if (!basic_dialog_or_kex(reason))
        return;
    auto* node = static_cast<zor_node_rec*>(glob_zor_heap.get_data(action, nullptr, &alternative_tag));
    zor_node_rec* uda = basic_uda_node_of_par_node(node);
    if (uda == nullptr) {
        basic_uda_report("basic_user_dummy_alt_post_act", " --> Unable to find UDA node from par node !");
        return;
    }
    glob_zor_heap.remove_data(action, nullptr, &alternative_tag);
    basic_uda_call_procedure(action, record_of(uda), "post_par_", node->name);
}
