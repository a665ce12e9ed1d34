// How the layers of a copy are shown: the flags a layer has in the view
// that shows the source model go with it as bits of its mark, and are
// given to it in every view of the model it is pasted into.

#include "d2con_core/s_dupl_layers.h"

#include "d2con_core/s_layer_bits.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/v_view_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <vector>

namespace {

constexpr int viewport_count = 10;

// The view the duplication viewport showed when it was set. The window
// itself is not kept: it may be closed before the copy reads the layers'
// flags, while the view object stays (a released view is only marked
// deleted).
Basic_view* duplication_view = nullptr;

}  // namespace

void dupl3_set_duplication_viewport(Zor_viewport_window* viewport)
{
    duplication_view = viewport != nullptr ? basic_shown_view(viewport) : nullptr;
}

Dupl3_duplication_viewport_scope::Dupl3_duplication_viewport_scope(Zor_viewport_window* viewport)
{
    dupl3_set_duplication_viewport(viewport);
}

Dupl3_duplication_viewport_scope::~Dupl3_duplication_viewport_scope()
{
    dupl3_set_duplication_viewport(nullptr);
}

Basic_view* dupl3_find_view(Zor_object* model_object)
{
    if (duplication_view != nullptr && !duplication_view->deleted_on() && duplication_view->record() != nullptr)
        return duplication_view;
    if (model_object == nullptr)
        return nullptr;
    for (int n = 0; n < viewport_count; ++n)
        if (Basic_view* view = basic_shown_view(basic_view_ui().viewport_of_number(n));
            view != nullptr && view->record() != nullptr && view->record()->model == model_object)
            return view;
    return nullptr;
}

void dupl3_store_layer_display(const std::vector<Zor_object*>& layers, Basic_view* view)
{
    if (view == nullptr || view->record() == nullptr)
        return;
    for (Zor_object* layer : layers)
        if (const layer_view_entry* e = basic_layer_ring_find(view->record()->layer_spec, layer)) {
            dupl3_set_layer_bits(layer, dupl3_layer_shown, e->visible != 0);
            dupl3_set_layer_bits(layer, dupl3_layer_selectable, e->selectable != 0);
        }
}

void dupl3_show_layer_in_view(Zor_object* layer, Basic_view* view)
{
    if (layer == nullptr || view == nullptr || !layer->is_layer() || layer->deleted_on())
        return;
    const bool shown = dupl3_get_layer_bits(layer, dupl3_layer_shown);
    const bool selectable = dupl3_get_layer_bits(layer, dupl3_layer_selectable);
    {
        objval_access_rec access;
        Basic_view_rec* record = view->get_info(access);
        if (basic_layer_ring_find(record->layer_spec, layer) == nullptr)
            basic_layer_ring_insert(&record->layer_spec, layer, selectable ? 1 : 0, shown ? 1 : 0);
        view->update_info(access, false);
    }
    view->set_layer_flags(layer, selectable, shown, true, true, false);
}

void dupl3_restore_layer_display(const std::vector<Zor_object*>& layers, Basic_view* view)
{
    if (view != nullptr && view->record() != nullptr && view->get_basket() != nullptr) {
        // Every view of the model that holds the view.
        std::vector<Zor_object*> views;
        view->get_basket()->get_model()->traverse_by_type(
            &n_basic_view, nullptr, true, false, false, true,
            [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, &views);
        for (Zor_object* o : views)
            if (Basic_view* v = basic_as_view(o);
                v != nullptr && v->record() != nullptr && v->record()->model == view->record()->model)
                for (Zor_object* layer : layers)
                    dupl3_show_layer_in_view(layer, v);
    }
    for (Zor_object* layer : layers)
        dupl3_remove_layer_bits(layer);
}

std::optional<uint8_t> dupl3_model_view_flags(Zor_object* model_object, Basic_view* view)
{
    if (model_object == nullptr || view == nullptr || view->record() == nullptr)
        return std::nullopt;
    const layer_view_entry* e = basic_layer_ring_find(view->record()->layer_spec, model_object);
    if (e == nullptr)
        return std::nullopt;
    return static_cast<uint8_t>((e->visible != 0 ? dupl3_layer_shown : 0) |
                                (e->selectable != 0 ? dupl3_layer_selectable : 0));
}

void dupl3_set_model_view_flags(Zor_object* model_object, uint8_t flags)
{
    Basic_view* view = dupl3_find_view(model_object);
    if (view == nullptr || view->record() == nullptr || view->record()->model != model_object)
        return;
    view->set_model_flags(model_object, (flags & dupl3_layer_selectable) != 0, (flags & dupl3_layer_shown) != 0,
                          true, true, false);
}
