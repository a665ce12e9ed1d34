// A view's flags of its model and layers, as the scripts read and set them:
// the view's layer list changes and its viewport follows.

#include "install/s_frame_view.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

zor_boolean Basic_frame_view::view_layer_flags(Zor_object* view, Zor_object* layer, zor_boolean* pick,
                                               zor_boolean* show)
{
    auto* v = dynamic_cast<Basic_view*>(view);
    if (v == nullptr || v->record() == nullptr || layer == nullptr)
        return false;
    const layer_view_entry* e = basic_layer_ring_find(v->record()->layer_spec, layer);
    if (e == nullptr)
        return false;
    if (pick != nullptr)
        *pick = e->selectable != 0;
    if (show != nullptr)
        *show = e->visible != 0;
    return true;
}

void Basic_frame_view::set_view_layer_flags(Zor_object* view, Zor_object* layer, zor_boolean pick, zor_boolean show)
{
    auto* v = dynamic_cast<Basic_view*>(view);
    if (v == nullptr || v->record() == nullptr || layer == nullptr)
        return;
    // A model's own entry sits in front of its layers' entries.
    if (layer->get_basket() == dbm_global_basket())
        v->set_model_flags(layer, pick, show, true, true, false);
    else
        v->set_layer_flags(layer, pick, show, true, true, false);
}

void Basic_frame_view::set_layer_display_state(Zor_object* layer, zor_boolean visible, zor_boolean selectable)
{
    if (auto* user = dynamic_cast<Basic_user*>(layer))
        user->set_display_flags(selectable, visible);
}
