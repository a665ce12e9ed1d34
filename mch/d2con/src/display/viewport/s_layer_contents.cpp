#include "d2con_display/s_layer_contents.h"

#include "basic_display/x_viewports.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"

namespace {

std::vector<Zor_basket_rec*> contents(Zor_basket_rec* model, const Zor_viewport_window* vp)
{
    std::vector<Zor_basket_rec*> all, shown;
    if (model == nullptr)
        return shown;
    all.push_back(model);
    shown.push_back(model);
    // Layers nest as deep as a file makes them: a work list, not recursion.
    // A hidden layer's sublayers are still looked at, they have entries of
    // their own. Each basket keeps its objects that hold a basket, in its
    // order: the layers are among them, and no other object is asked.
    for (std::size_t next = 0; next < all.size(); ++next)
        for (Zor_object* o : all[next]->nested_in_order())
            if (o->is_layer() && !o->deleted_on() && o->get_user_rec() != nullptr) {
                all.push_back(o->get_user_rec());
                if (vp == nullptr || gra_is_owner_visible(o, vp))
                    shown.push_back(o->get_user_rec());
            }
    return shown;
}

}  // namespace

std::vector<Zor_basket_rec*> d2con_model_contents(Zor_basket_rec* model)
{
    return contents(model, nullptr);
}

std::vector<Zor_basket_rec*> d2con_shown_contents(Zor_basket_rec* model, const Zor_viewport_window* vp)
{
    return contents(model, vp);
}

bool d2con_in_shown_layer(const Zor_object* o, const Zor_viewport_window* vp)
{
    const Zor_basket_rec* basket = o->get_basket();
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    // The model's own objects follow the model's entry as they always did.
    if (owner == nullptr || !owner->is_layer())
        return true;
    return gra_is_owner_visible(owner, vp);
}

bool d2con_in_selectable_layer(const Zor_object* o, const Zor_viewport_window* vp)
{
    const Zor_basket_rec* basket = o->get_basket();
    return basket != nullptr && basic_is_owner_selectable(basket->get_owner(), vp);
}
