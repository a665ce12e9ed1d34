// A viewport changes to another model through a view of that model: the
// view lives in the model it shows, so the viewport's own view cannot
// simply be pointed elsewhere.

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {
// Whether the ring lists the user object first, as one built from it does.
bool ring_of(const layer_view_entry* ring, const Zor_object* user)
{
    return ring != nullptr && ring->layer == user;
}
}  // namespace

Zor_object* basic_show_model_in_viewport(Zor_viewport_window* viewport, Zor_object* user,
                                         const Basic_view_rec& from, const char* name)
{
    Zor_basket_rec* content = user != nullptr ? user->get_user_rec() : nullptr;
    if (viewport == nullptr || content == nullptr || !user->is_of_type(&n_basic_user))
        return nullptr;
    Basic_view* view = basic_as_view(dbm_create_object(content, &n_basic_view));
    if (view == nullptr)
        return nullptr;
    objval_access_rec access;
    Basic_view_rec* record = view->get_info(access);
    basic_copy_view_record_unshown(record, &from);
    if (record->model != user || !ring_of(record->layer_spec, user)) {
        record->model = user;
        basic_layer_ring_free(&record->layer_spec);
        record->layer_spec = basic_layer_ring_build(user);
    }
    view->update_info(access, false);
    view->close(true, true);
    if (name != nullptr && *name != 0)
        view->set_name(name);
    Zor_action* set = dbm_create_pseudo_interactive_action(content, &n_basic_view_set);
    if (set == nullptr)
        return view;
    set->store_object_par(view, &n_basic_view_set_view);
    Basic_selection_rec vp;
    vp.press.viewport = vp.release.viewport = viewport;
    set->store_value_par(&vp, &n_basic_view_set_vp);
    Basic_boolean save;
    save.data = false;
    set->store_value_par(&save, &n_basic_view_set_save);
    Basic_shortstring no_name;
    set->store_value_par(&no_name, &n_basic_view_set_name);
    set->close(false, true);
    return view;
}
