#include "basic_records/v_func_act_grp_rec.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_func_act_grp_rec, "func_act_grp_rec")

Basic_func_act_grp_rec::Basic_func_act_grp_rec() = default;
Basic_func_act_grp_rec::~Basic_func_act_grp_rec() = default;

Basic_func_act_grp_rec& Basic_func_act_grp_rec::operator=(const Basic_func_act_grp_rec&) = default;

BASIC_MEMBER_COPY(Basic_func_act_grp_rec)

// The node is kept whatever it is; only an action group or the head of the
// list of action groups is a choice.
zor_boolean Basic_func_act_grp_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_node(at, &act_grp))
        return false;
    return act_grp != nullptr &&
           (act_grp->typ == appl_actiongroups_of_application || act_grp->typ == -appl_actiongroups_of_application);
}

void Basic_func_act_grp_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_node(cell, act_grp);
}

zor_boolean Basic_func_act_grp_rec::READ_FROM_FILE(Zor_fil_model_input_class*)
{
    return true;
}

zor_boolean Basic_func_act_grp_rec::WRITE_TO_FILE(Zor_fil_model_output_class*)
{
    return true;
}

BASIC_NODE_OF(Basic_func_act_grp_rec, n_basic_func_act_grp_rec)
BASIC_STUB_COMPARISON(Basic_func_act_grp_rec)

void Basic_func_act_grp_rec::register_class()
{
    basic_record_pool<Basic_func_act_grp_rec>("func_act_grp_rec");
    basic_register_script_type(
        "Basic_func_act_grp_rec",
        {{"act_grp", basic_get_node<Basic_func_act_grp_rec, &Basic_func_act_grp_rec::act_grp>, basic_read_only}});
    static const Zor_version stamp("oos/basic/src/v_func_act_grp_rec", __DATE__, __TIME__);
}
