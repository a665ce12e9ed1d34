// The command that makes a new layer: a user object whose content belongs
// to the model that holds it.

#include "basic_core/a_layer.h"
#include "basic_core/basic_classes_actions_group.h"
#include "basic_core/o_user.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

zor_boolean basic_layer_create_execute(Zor_object* user, const char* name, zor_boolean active)
{
    if (user == nullptr) {
        mes_printf("ERROR: basic_layer_create_execute - specified user is null.\n");
        mes_flush();
        return false;
    }
    if (name == nullptr || *name == '\0') {
        mes_report_error(dbm_find_application("basic"), 33, 2, "No name was specified");
        return false;
    }
    Zor_basket_rec* content = user->get_user_rec();
    if (content == nullptr)
        return false;
    // Made anew, the object becomes a layer. Evaluated again later (read
    // from a file, its family changed), it keeps the kind it has come to:
    // it may have been closed into a user object since, and opening it
    // here would leave what it holds without names, those being kept by
    // the content's own model while it is closed.
    const bool made = user->first_eval_on();
    // The object is still being made: no name signals to its family yet.
    user->set_name(name, false);
    if (made) {
        content->locked = false;
        content->pick_through = true;  // from now on its model is the one around it
        content->extended = true;
    }
    // A new layer joins the views the viewports show, shown and
    // selectable: without an entry there a view draws nothing of it. Made
    // again, it keeps the entries its views have.
    if (made)
        if (auto* layer = dynamic_cast<Basic_user*>(user))
            layer->add_to_views_shown();
    // Only the command itself makes the layer the active one: made again
    // (its model read, or the layer's content read from its file) it
    // leaves the user's active layer alone.
    if (active && made)
        pcl_dialog().set_active_layer(content);
    return true;
}

void Basic_layer_create::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    auto* name = dynamic_cast<Basic_shortstring*>(select_value_par(&n_basic_layer_create_name, found));
    auto* active = dynamic_cast<Basic_boolean*>(select_value_par(&n_basic_layer_create_active, found));
    if (!ok)
        return;
    auto* user = dynamic_cast<Basic_user*>(select_result());
    if (user == nullptr) {
        ok = false;
        return;
    }
    objval_access_rec access;
    user->get_content(access);
    ok = basic_layer_create_execute(user, name != nullptr ? name->text : nullptr, active != nullptr && active->data);
    user->update_content(access, false);
}
