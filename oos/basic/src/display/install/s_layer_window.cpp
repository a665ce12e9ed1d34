/*
 * Gathers the objects that go with a layer into or out of a window, after switching the layer's
 * own presence there; acting on the returned objects is left to the caller.
 */
#include "install/s_layer_window.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"

std::vector<Zor_object*> basic_layer_window_members(Zor_object* layer, Zor_object* model,
                                                    Zor_viewport_window* window, bool enters)
{
    std::vector<Zor_object*> objects;
    Zor_basket_rec* content = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (content == nullptr || window == nullptr)
        return objects;
    // The model itself has no presence to switch, yet its objects are still collected below.
    if (layer != model) {
        if (enters)
            gra_set_owner_visible(layer, window);
        else
            gra_set_owner_not_visible(layer, window);
    }
    // Copied: what the callers do to the objects may change the basket.
    for (Zor_object* o : content->objects_in_order())
        if (!o->is_layer() && (!enters || !o->deleted_on()))
            objects.push_back(o);
    return objects;
}
