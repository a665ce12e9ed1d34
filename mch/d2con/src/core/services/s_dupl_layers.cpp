// The layers of a duplicated selection: found in the model, walked for
// what they hold, and dissolved into the layer above them.

#include "d2con_core/s_dupl_layers.h"

#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_layer_bits.h"

#include "basic_core/a_user_type.h"
#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"


namespace {

// The callback captures nothing and gets its filter and its target through the data pointer, so
// the walk record has to live until the traversal returns. Found objects are appended; what the
// vector already holds stays.
void collect(Zor_basket_rec* basket, bool layers_only, bool deleted, std::vector<Zor_object*>& into)
{
    struct Walk {
        bool layers_only;
        std::vector<Zor_object*>* into;
    } walk{layers_only, &into};
    basket->traverse_by_type(nullptr, nullptr, true, false, deleted, true,
                             [](Zor_object* o, void* data) {
                                 auto* w = static_cast<Walk*>(data);
                                 // A layer without a content basket is passed over when only
                                 // layers are wanted, so callers can rely on get_user_rec() for
                                 // the layers they receive.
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
    // The traversal does not know about locality, so layers that are not local are taken out
    // afterwards.
    std::erase_if(layers, [](Zor_object* l) { return !dupl3_is_local(l); });
    return layers;
}

// Members of every kind are given, nested layers included where the traversal reaches them. A null
// layer or one without content gives an empty vector, not an error.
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
    // Both parameters have to be in place before the action is closed, as closing is what carries
    // it out. The move mode is what keeps the members instead of deleting them with their layer.
    remove->store_value_par(&ref, &n_basic_layer_delete_layer);
    remove->store_enum_par(&n_basic_delete_enum_move, &n_basic_layer_delete_mode);
    return remove->close(true, true);
}

bool dupl3_is_opened_udo(const Zor_object* object)
{
    return object != nullptr && object->is_udot_instance() && object->is_layer();
}

// The callback cannot end the traversal, so it runs through the whole layer; once a member of the
// group is found, the rest is passed without looking it up in the set.
bool dupl3_layer_holds_selection(Zor_object* layer, const std::unordered_set<Zor_object*>& group)
{
    if (layer == nullptr || layer->get_user_rec() == nullptr || group.empty())
        return false;
    struct Walk {
        const std::unordered_set<Zor_object*>* group;
        bool found = false;
    } walk{&group};
    layer->get_user_rec()->traverse_by_type(nullptr, nullptr, true, false, false, true,
                                            [](Zor_object* o, void* data) {
                                                auto* w = static_cast<Walk*>(data);
                                                if (!w->found && w->group->count(o) != 0)
                                                    w->found = true;
                                            },
                                            &walk);
    return walk.found;
}

// True also means that there was nothing to close; false is left for a conversion that failed.
// dupl3_reopen_layer is the counterpart and uses the same convention.
bool dupl3_close_opened_udo(Zor_object* object)
{
    if (!dupl3_is_opened_udo(object))
        return true;
    Zor_basket_rec* content = object->get_user_rec();
    // An external one stays as it is: it is copied as what its file holds
    // and is not opened again.
    if (content->external || content->external_pending)
        return true;
    if (!basic_layer_convert_to_user(object, false, false))
        return false;
    // The mark is set only after the conversion succeeded, and it is what dupl3_reopen_layer looks
    // for later. A deleted object gets no mark and so stays closed.
    if (!object->deleted_on())
        dupl3_set_layer_bits(object, dupl3_layer_reopen, true);
    return true;
}

bool dupl3_reopen_layer(Zor_object* object)
{
    if (object == nullptr || !object->get_flag(flag_user_type) || !dupl3_get_layer_bits(object, dupl3_layer_reopen))
        return true;
    if (!basic_udo_convert_to_layer(object, false))
        return false;
    // Cleared last, so an object whose conversion fails keeps its mark and can be tried again,
    // while a reopened one is not converted twice.
    dupl3_set_layer_bits(object, dupl3_layer_reopen, false);
    return true;
}

bool dupl3_reopen_layers(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return false;
    // The objects, deleted ones included, are gathered before the first conversion, so that no
    // conversion changes the basket while it is being traversed.
    std::vector<Zor_object*> users;
    collect(basket, false, true, users);
    bool ok = true;
    // Ends at the first failure; the objects after it are left closed with their marks still set.
    for (auto o = users.begin(); ok && o != users.end(); ++o)
        ok = dupl3_reopen_layer(*o);
    return ok;
}
