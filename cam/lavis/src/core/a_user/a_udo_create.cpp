// The command that makes a user object: named, its own basket unlocked and
// open, tied to the model that holds it; never the active layer.

#include "lavis_core/lavis_classes.h"

#include "basic_core/a_layer.h"
#include "basic_core/o_user.h"
#include "basic_records/v_shortstring.h"
#include "lavis_schema/lavis_nodes.h"

#include "dbm/zor_action.h"

void Lavis_udo_create::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    zor_boolean found = false;
    auto* name = dynamic_cast<Basic_shortstring*>(select_value_par(&n_lavis_udo_create_name, found));
    auto* user = dynamic_cast<Basic_user*>(select_result());
    if (user == nullptr) {
        ok = false;
        return;
    }
    objval_access_rec access;
    user->get_content(access);
    ok = basic_layer_create_execute(user, name != nullptr ? name->text : nullptr, false);
    user->update_content(access, false);
}
