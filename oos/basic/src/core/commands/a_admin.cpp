// The administration command (the write reservations and work areas of
// the user or the site, edited in the lock information's form) and the
// waste-basket command, whose work is all done in its form.

#include "basic_core/basic_classes_actions_configure.h"
#include "basic_records/s_login.h"
#include "basic_records/v_lockinfo.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/his_entry.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <algorithm>
#include <vector>

namespace {

bool for_user(const Zor_action* action)
{
    return action->select_enum_par(&n_basic_admin_user_or_system) != &n_basic_config_enum_system;
}

bool held_by(const Zor_dynstring& reservation, const Zor_dynstring& user)
{
    return Zor_history_entry(reservation).user == user;
}

bool listed(const std::vector<Zor_dynstring>& list, const Zor_dynstring& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Outside administrator mode the edit may change only the user's own
// reservations: the others' and the site's work areas stay as they are.
// True when the edit tried to change more.
bool keep_what_is_not_the_users(const Basic_lockinfo& stored, Basic_lockinfo& edited)
{
    const Zor_dynstring me = basic_login_name();
    bool refused = edited.list_areas != stored.list_areas;
    std::vector<Zor_dynstring> merged;
    for (const Zor_dynstring& e : stored.list_internal)
        if (!held_by(e, me)) {
            merged.push_back(e);
            refused = refused || !listed(edited.list_internal, e);
        }
    for (const Zor_dynstring& e : edited.list_internal) {
        if (held_by(e, me))
            merged.push_back(e);
        else
            refused = refused || !listed(stored.list_internal, e);
    }
    edited.list_internal = merged;
    edited.list_areas = stored.list_areas;
    return refused;
}

}  // namespace

void Basic_admin::PRE_ACTION(const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog && reason != &dbm_pre_or_post_for_kex)
        return;
    Basic_lockinfo& held = basic_lockinfo();
    held.user_or_system = for_user(this);
    Zor_key key;
    zor_boolean found = false;
    if (Zor_value* info = access_value_par(&n_basic_admin_info, key, found))
        info->COPY(&held, 0);
    update_value_par(key);
}

void Basic_admin::POST_ACTION(const Dbm_reason* /*reason*/) {}

void Basic_admin_user_or_system::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if ((reason == &dbm_pre_or_post_for_dialog || reason == &dbm_pre_or_post_for_kex) && is_set())
        basic_lockinfo().user_or_system = for_user(action);
}

void Basic_admin::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* info = dynamic_cast<Basic_lockinfo*>(select_value_par(&n_basic_admin_info, found));
    if (!ok)
        return;
    if (info == nullptr) {
        ok = false;
        return;
    }
    Basic_lockinfo& held = basic_lockinfo();
    Basic_lockinfo edited;
    edited.COPY(info, 0);
    if (!fut_admin && keep_what_is_not_the_users(held, edited))
        mes_report_error(dbm_find_application("basic"), 0, 2,
                         "Only the administrator (-admin) changes the reservations of other users and the work "
                         "areas: they are kept as they were.");
    held.COPY(&edited, 0);
    if (!held.save())
        ok = false;
    held.check_loaded_files();
}

void Basic_wastebasket::PRE_ACTION(const Dbm_reason* /*reason*/) {}
void Basic_wastebasket::POST_ACTION(const Dbm_reason* /*reason*/) {}

// The form of "content" did the work; executing changes nothing.
void Basic_wastebasket::EXECUTE(zor_boolean& /*ok*/)
{
    zor_boolean found = false;
    select_value_par(&n_basic_wastebasket_content, found);
}
