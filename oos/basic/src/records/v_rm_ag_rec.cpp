#include "basic_records/v_rm_ag_rec.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_node.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_rm_ag_rec, "rm_ag_rec")

Basic_rm_ag_rec::Basic_rm_ag_rec() = default;
Basic_rm_ag_rec::~Basic_rm_ag_rec() = default;

Basic_rm_ag_rec& Basic_rm_ag_rec::operator=(const Basic_rm_ag_rec&) = default;

BASIC_MEMBER_COPY(Basic_rm_ag_rec)

zor_boolean Basic_rm_ag_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !basic_read_node(at, &menu))
        return false;
    const bool menu_ok = menu != nullptr && menu->typ == appl_menus_of_application;
    if (!kex_group_next(&at) || !basic_read_node(at, &act_grp))
        return false;
    return menu_ok && act_grp != nullptr && act_grp->typ == appl_actiongroups_of_application && kex_last_element(at);
}

void Basic_rm_ag_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_node(cell, menu);
    basic_store_node(cell, act_grp);
}

BASIC_STUB_FILE_SLOTS(Basic_rm_ag_rec)
BASIC_NODE_OF(Basic_rm_ag_rec, n_basic_rm_ag_rec)
BASIC_STUB_COMPARISON(Basic_rm_ag_rec)

void Basic_rm_ag_rec::register_class()
{
    basic_record_pool<Basic_rm_ag_rec>("rm_ag_rec");
    basic_register_script_type("Basic_rm_ag_rec", {});
    static const Zor_version stamp("oos/basic/src/v_rm_ag_rec", __DATE__, __TIME__);
}
