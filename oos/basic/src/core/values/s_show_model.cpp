#include "basic_core/s_show_model.h"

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

#include <vector>

zor_boolean basic_show_user_in_viewport(Zor_viewport_window* viewport, Zor_object* user)
{
    Basic_view* shown = viewport != nullptr ? basic_shown_view(viewport) : nullptr;
    Zor_basket_rec* content = user != nullptr ? user->get_user_rec() : nullptr;
    if (content == nullptr || !user->is_of_type(&n_basic_user) || shown == nullptr)
        return false;
    Basic_view* view = basic_as_view(dbm_create_object(content, &n_basic_view));
    if (view == nullptr)
        return false;
    // The viewport's geometry, type and vis methods, with the model's
    // layers at their default flags; the shown view stays as it is.
    objval_access_rec access;
    Basic_view_rec* record = view->get_info(access);
    basic_copy_view_record_unshown(record, shown->record());
    record->model = user;
    basic_layer_ring_free(&record->layer_spec);
    record->layer_spec = basic_layer_ring_build(user);
    view->update_info(access, false);
    view->close(true, true);
    Zor_action* set = dbm_create_pseudo_interactive_action(content, &n_basic_view_set);
    if (set == nullptr)
        return false;
    set->store_object_par(view, &n_basic_view_set_view);
    Basic_selection_rec vp;
    vp.press.viewport = vp.release.viewport = viewport;
    set->store_value_par(&vp, &n_basic_view_set_vp);
    Basic_boolean save;
    save.data = false;
    set->store_value_par(&save, &n_basic_view_set_save);
    Basic_shortstring name;
    set->store_value_par(&name, &n_basic_view_set_name);
    return set->close(false, true);
}

void basic_show_user_in_viewports_of_model(Zor_object* model, Zor_object* user)
{
    Zor_basket_rec* basket = model != nullptr ? model->get_user_rec() : nullptr;
    if (basket == nullptr || user == nullptr || user == model)
        return;
    // The windows first: showing the other model changes the views' records.
    std::vector<Zor_viewport_window*> windows;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (Basic_view* view = o->deleted_on() ? nullptr : basic_as_view(o))
            if (view->record() != nullptr && view->record()->window != nullptr)
                windows.push_back(view->record()->window);
    for (Zor_viewport_window* window : windows)
        basic_show_user_in_viewport(window, user);
}
