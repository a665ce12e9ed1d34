// The command that makes a user object: named, its own basket unlocked and
// open, tied to the model that holds it; never the active layer. The
// command drops its action, so the user object stays without a creator and
// nothing draws it for the first time: once the command is closed, the
// command itself has it drawn, so that the windows show it.

#include "lavis_core/lavis_classes_actions_lavis.h"

#include "basic_core/a_layer.h"
#include "basic_core/o_user.h"
#include "basic_records/v_shortstring.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"

#include "lavis_core/s_display.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <cstdint>

namespace {

// The user object the last successful run made, found again by its
// number in its basket (a failed close may have freed it meanwhile).
struct Made {
    Zor_basket_rec* basket = nullptr;
    uint32_t unique_nr = 0;
};

Made& made()
{
    static Made last;
    return last;
}

}  // namespace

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
    made() = ok ? Made{user->get_basket(), user->get_unique_nr()} : Made{};
}

void Lavis_udo_create::POST_ACTION(const Dbm_reason*)
{
    const Made last = made();
    made() = Made{};
    if (last.basket == nullptr || dbm_reference_is_dangling(last.basket))
        return;
    Zor_object* user = last.basket->find_object_by_id(last.unique_nr);
    if (user != nullptr && user->first_draw_on() && !user->deleted_on())
        lavis_display().draw_first_time(user);
}
