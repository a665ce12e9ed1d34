// The parameters of the duplication commands: the number of copies, and
// what a skipped extension, copy-or-cut switch and world stand for.

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/s_globals.h"

#include "basic_records/v_dreal.h"
#include "d23bs_core/o_number.h"

#include "dbm/zor_keyed_record.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"

namespace {

// Fewer than one copy is refused, whatever asks.
void check_count(Zor_object* number, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason == &dbm_check_for_dialog || reason == &dbm_check_for_kex)
        ok = true;
    const Basic_dreal* n = zor_record_of<D23bs_number>(number);
    if (n != nullptr && !(n->data >= 1.0)) {
        mes_report_error(d2con_application(), 39, MES_WARNING, "Number is negative");
        ok = false;
    }
}

}  // namespace

void D2con_multi_duplicate_n::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_count(get_object(), reason, ok);
}

// A skipped extension is the module's "_d".
zor_boolean D2con_multi_duplicate_name_ext::SKIP(Zor_action*)
{
    set_object(globals_d2con_get_d_string());
    return true;
}

zor_boolean D2con_multi_duplicatemir_name_ext::SKIP(Zor_action*)
{
    set_object(globals_d2con_get_d_string());
    return true;
}

zor_boolean D2con_multi_duplicate_copycut::SKIP(Zor_action*)
{
    set_enum(&n_d2con_copy_paste_enu_copy);
    return true;
}

zor_boolean D2con_multi_duplicatemir_copycut::SKIP(Zor_action*)
{
    set_enum(&n_d2con_copy_paste_enu_copy);
    return true;
}

zor_boolean D2con_copy_paste_copy_copycut::SKIP(Zor_action*)
{
    set_enum(&n_d2con_copy_paste_enu_copy);
    return true;
}

zor_boolean D2con_multi_duplicate_w::SKIP(Zor_action*)
{
    set_object(d2con_get_first_world());
    return true;
}

zor_boolean D2con_multi_duplicatemir_w::SKIP(Zor_action*)
{
    set_object(d2con_get_first_world());
    return true;
}
