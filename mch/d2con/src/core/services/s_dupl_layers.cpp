// The layers of a duplicated selection: found in the model, walked for
// what they hold, and dissolved into the layer above them.

#include "d2con_core/s_dupl_layers.h"

#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_dupl_steps.h"

#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {

void collect(Zor_basket_rec* basket, bool layers_only, bool deleted, std::vector<Zor_object*>& into)
{
    struct Walk {
        bool layers_only;
        std::vector<Zor_object*>* into;
    } walk{layers_only, &into};
    basket->traverse_by_type(nullptr, nullptr, true, false, deleted, true,
                             [](Zor_object* o, void* data) {
                                 auto* w = static_cast<Walk*>(data);
                                 if (!w->layers_only || (o->is_layer() && o->get_user_rec() != nullptr))
                                     w->into->push_back(o);
                             },
                             &walk);
}

}  // namespace

std::vector<Zor_object*> dupl3_layers_of_model(Zor_basket_rec* model)
{
    std::vector<Zor_object*> layers;
    if (model != nullptr)
        collect(model, true, false, layers);
    std::erase_if(layers, [](Zor_object* l) { return !dupl3_is_local(l); });
    return layers;
}

std::vector<Zor_object*> dupl3_layer_members(Zor_object* layer)
{
    std::vector<Zor_object*> members;
    if (layer != nullptr && layer->get_user_rec() != nullptr)
        collect(layer->get_user_rec(), false, false, members);
    return members;
}

bool dupl3_dissolve_layer(Zor_basket_rec* basket, Zor_object* layer)
{
    Zor_action* remove = dupl_create_action(basket, &n_basic_layer_delete);
    if (remove == nullptr)
        return false;
    Basic_layer_ref ref;
    ref.layer = layer;
    remove->store_value_par(&ref, &n_basic_layer_delete_layer);
    remove->store_enum_par(&n_basic_delete_enum_move, &n_basic_layer_delete_mode);
    return remove->close(true, true);
}
