#include "basic_core/s_show_model.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <vector>

zor_boolean basic_show_user_in_viewport(Zor_viewport_window* viewport, Zor_object* user)
{
    const Basic_view* shown = viewport != nullptr ? basic_shown_view(viewport) : nullptr;
    if (shown == nullptr || user == nullptr || !user->is_of_type(&n_basic_user))
        return false;
    // The viewport's geometry, type and vis methods, with the model's
    // layers at their default flags; the shown view stays as it is.
    Basic_view_rec from;
    from.COPY(shown->record(), 0);
    basic_layer_ring_free(&from.layer_spec);
    return basic_show_model_in_viewport(viewport, user, from, nullptr) != nullptr;
}

void basic_show_user_in_windows_of_model(Zor_object* model, Zor_object* user)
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
