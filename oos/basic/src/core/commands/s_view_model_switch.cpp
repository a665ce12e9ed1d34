// A viewport changes to another model through a view of that model: the
// view lives in the model it shows, so the viewport's own view cannot
// simply be pointed elsewhere.

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_window.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {
constexpr int viewport_count = 10;

// The view shows the user object with the record's geometry, type and vis
// methods; the ring is the user object's own unless the record's is.
void take_record(Basic_view* view, Zor_object* user, const Basic_view_rec& from);

// "view_set" shows the view in the viewport, the view shown before kept.
void run_view_set(Zor_action* set, Zor_object* view, Zor_viewport_window* viewport)
{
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
}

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
    take_record(view, user, from);
    if (name != nullptr && *name != 0)
        view->set_name(name);
    if (Zor_action* set = dbm_create_pseudo_interactive_action(content, &n_basic_view_set))
        run_view_set(set, view, viewport);
    return view;
}

void basic_show_user_in_viewports_of_model(Zor_object* model, Zor_object* user, Zor_action* action,
                                           zor_boolean delete_unshown)
{
    Zor_basket_rec* content = user != nullptr ? user->get_user_rec() : nullptr;
    if (model == nullptr || content == nullptr || action == nullptr)
        return;
    int16_t k = 0;
    for (int n = 0; n < viewport_count; ++n) {
        Zor_viewport_window* viewport = basic_view_ui().viewport_of_number(n);
        const Basic_view* shown = basic_shown_view(viewport);
        if (shown == nullptr || shown->record()->model != model)
            continue;
        // The action's products by number: a replay finds them again.
        Basic_view* view = basic_as_view(dbm_new_object(action, content, &n_basic_view, k, 0, nullptr));
        Zor_action* set = dbm_new_action(action, content, &n_basic_view_set, k, 0, nullptr);
        ++k;
        if (view == nullptr)
            continue;
        Basic_view_rec from;
        from.COPY(shown->record(), 0);
        basic_layer_ring_free(&from.layer_spec);
        take_record(view, user, from);
        if (set != nullptr)
            run_view_set(set, view, viewport);
        if (delete_unshown && !view->is_shown())
            view->set_deleted();
    }
}

namespace {
void take_record(Basic_view* view, Zor_object* user, const Basic_view_rec& from)
{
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
}
}  // namespace
