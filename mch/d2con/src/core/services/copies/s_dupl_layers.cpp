// The layers of a duplicated selection: found in the model, walked for
// what they hold, flattened under the model and dissolved into it; the
// user-defined objects opened as layers closed and opened again.

#include "d2con_core/s_dupl_layers.h"

#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_layer_bits.h"

#include "basic_core/a_user_type.h"
#include "basic_core/o_user.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <unordered_set>


namespace {

// The walk only gathers. What the callers convert, move or dissolve is done afterwards on the
// finished list, so no traversal runs over a model that is changing. With layers_only set, a layer
// without a record of its own is left out, so get_user_rec() can be used on what comes back.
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

// An external layer's content read from its file, the file not taken.
bool load_read_only(Zor_object* layer)
{
    Zor_action* load = dupl_create_action(layer->get_basket(), &n_basic_layer_load_externa);
    if (load == nullptr)
        return false;
    Basic_layer_ref ref;
    ref.layer = layer;
    load->store_value_par(&ref, &n_basic_layer_load_externa_layer);
    Basic_boolean readonly;
    readonly.data = true;
    load->store_value_par(&readonly, &n_basic_layer_load_externa_readonly);
    return load->close(true, true);
}

}  // namespace

// Hidden layers are not asked for, and layers that are not local are dropped after the walk. A
// null model gives an empty list, the same answer as a model without layers.
std::vector<Zor_object*> dupl3_layers_of_model(Zor_basket_rec* model)
{
    std::vector<Zor_object*> layers;
    if (model != nullptr)
        collect(model, true, false, layers);
    std::erase_if(layers, [](Zor_object* l) { return !dupl3_is_local(l); });
    return layers;
}

// Nothing is filtered by type here, so a sublayer counts as a member like any other object. A null
// layer, or one without a record, gives an empty list.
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
    // The move mode is what makes this a dissolving: the content leaves the layer instead of being
    // deleted with it.
    remove->store_enum_par(&n_basic_delete_enum_move, &n_basic_layer_delete_mode);
    return remove->close(true, true);
}

bool dupl3_is_opened_udo(const Zor_object* object)
{
    return object != nullptr && object->is_udot_instance() && object->is_layer();
}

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
                                                // The callback returns nothing and so cannot end the
                                                // walk; once an object is found, the remaining calls
                                                // just skip the lookup.
                                                if (!w->found && w->group->count(o) != 0)
                                                    w->found = true;
                                            },
                                            &walk);
    return walk.found;
}

// True means that nothing is left to close, so an object that was not open counts as success.
bool dupl3_close_opened_udo(Zor_object* object)
{
    if (!dupl3_is_opened_udo(object))
        return true;
    Zor_basket_rec* content = object->get_user_rec();
    // An external one not read yet goes as what its file holds, read
    // without taking the file.
    const bool external = content->external || content->external_pending;
    if (content->external && content->file_name.is_empty() && !load_read_only(object))
        return false;
    if (!basic_layer_convert_to_user(object, false, false))
        return false;
    // The copy holds what was read and no longer the file, which is the
    // source's; it is opened again where it is pasted, so that what it
    // holds is placed as a layer's.
    if (external) {
        content->external = false;
        content->external_pending = false;
        content->file_name = "";
    }
    // The bit is what dupl3_reopen_layer looks for after pasting. A deleted object does not get it
    // and so stays closed.
    if (!object->deleted_on())
        dupl3_set_layer_bits(object, dupl3_layer_reopen, true);
    return true;
}

bool dupl3_close_opened_udos(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return false;
    std::vector<Zor_object*> users;
    // The objects are listed before the first one is closed, because closing changes the very
    // state that is tested for each of them.
    collect(basket, false, false, users);
    bool ok = true;
    for (Zor_object* u : users)
        if (dupl3_is_opened_udo(u))
            ok = dupl3_close_opened_udo(u);
    return ok;
}

bool dupl3_reopen_layer(Zor_object* object)
{
    if (object == nullptr || !object->get_flag(flag_user_type) || !dupl3_get_layer_bits(object, dupl3_layer_reopen))
        return true;
    if (!basic_udo_convert_to_layer(object, false))
        return false;
    // The bit is cleared only after the conversion succeeded, so an object that failed is still
    // marked for another try.
    dupl3_set_layer_bits(object, dupl3_layer_reopen, false);
    return true;
}

bool dupl3_reopen_layers(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return false;
    std::vector<Zor_object*> users;
    collect(basket, false, true, users);
    bool ok = true;
    // The first failure ends the loop, and the objects behind it keep their reopen bit. Hidden
    // objects are in the list too, unlike when closing.
    for (auto o = users.begin(); ok && o != users.end(); ++o)
        ok = dupl3_reopen_layer(*o);
    return ok;
}

// ---- dissolving the layers of a copy -----------------------------------------------------------

namespace {

// Tests the type alone, so it holds whether or not the object is opened as a layer. Null gives
// false, which lets the result of model_owner_of be passed in directly.
bool is_udo_type(const Zor_object* o)
{
    return o != nullptr && cdl_node_is_udot_node(o->get_main_type());
}

// The object that holds the model the object lies in.
Zor_object* model_owner_of(const Zor_object* o)
{
    Zor_basket_rec* model = o != nullptr ? o->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

// The model a layer or a model's object stands for: a model's own content
// for its object, the model the layer lies in for a layer.
Zor_basket_rec* model_of_user(Zor_object* user)
{
    Zor_basket_rec* content = user->get_user_rec();
    return content != nullptr && !content->pick_through ? content : user->get_model();
}

// Clears a lock for the time of one layer action and puts it back.
class Unlocked {
public:
    // The earlier state is remembered, not assumed. When two guards are nested on one basket, the
    // inner one finds it unlocked and leaves it unlocked; only the outer one puts the lock back.
    explicit Unlocked(Zor_basket_rec* basket) : basket_(basket), was_(basket != nullptr && basket->locked)
    {
        if (basket_ != nullptr)
            basket_->locked = false;
    }
    ~Unlocked()
    {
        if (basket_ != nullptr)
            basket_->locked = was_;
    }
    // A copy would write the remembered state a second time, possibly while the first guard still
    // needs the basket unlocked.
    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;

private:
    Zor_basket_rec* basket_;
    zor_boolean was_;
};

// The layers dupl3_delete_layers may work on: those of the basket's own model, neither in a nested
// model nor belonging to a user-defined type. The record is tested here because later steps use it
// unchecked.
bool is_treated_layer(Zor_object* o, Zor_basket_rec* basket)
{
    return o->is_layer() && o->get_user_rec() != nullptr && o->get_model() == basket->get_model() &&
           !o->in_nested_model() && !is_udo_type(o) && !is_udo_type(model_owner_of(o));
}

}  // namespace

void dupl3_move_action(Zor_action* action, Zor_basket_rec* basket)
{
    if (action == nullptr || basket == nullptr)
        return;
    // Taken out first, then appended, so that the action is never in two baskets at once; it ends
    // up last in the new one.
    action->remove_from_basket();
    action->append_to_basket(basket);
}

// True also when there is nothing to move, such as a layer already under the parent or one of
// another model. The opened user-defined objects beside the layer are closed before the second
// group of tests, so they may be closed even if no move follows.
bool dupl3_move_sublayer(Zor_basket_rec* basket, Zor_object* layer, Zor_object* parent)
{
    if (basket == nullptr || layer == nullptr || parent == nullptr || layer == parent || !layer->is_layer() ||
        parent->get_user_rec() == nullptr)
        return true;
    bool ok = dupl3_close_opened_udos(layer->get_basket());
    Zor_basket_rec* from = layer->get_basket();
    if (from == dbm_global_basket() || is_udo_type(layer) || is_udo_type(parent) ||
        is_udo_type(model_owner_of(layer)) || is_udo_type(model_of_user(parent)->get_owner()) ||
        from == parent->get_user_rec() || layer->get_model() != model_of_user(parent))
        return ok;
    // Both guards need names: an unnamed one would end with its statement and restore the lock
    // before the action runs.
    const Unlocked layer_lock(layer->get_user_rec());
    const Unlocked parent_lock(parent->get_user_rec());
    Zor_action* move = dupl_create_action(basket, &n_basic_layer_move_sublaye);
    if (move == nullptr)
        return false;
    Basic_layer_ref to_move;
    to_move.layer = layer;
    Basic_layer_ref under;
    under.layer = parent;
    move->store_value_par(&to_move, &n_basic_layer_move_sublaye_to_move);
    move->store_value_par(&under, &n_basic_layer_move_sublaye_layer);
    // The move is carried out even if the closing above failed; that failure then shows in the
    // result.
    return move->close(true, true) && ok;
}

// Layers that must stay, such as selected ones, are passed over with true. The result therefore
// does not tell whether the layer is gone.
bool dupl3_delete_layer(Zor_basket_rec* basket, Zor_object* layer)
{
    if (basket == nullptr || layer == nullptr || !layer->is_layer() || layer->get_basket() == dbm_global_basket() ||
        is_udo_type(layer) || is_udo_type(model_owner_of(layer)) || dupl3_get_layer_bits(layer, dupl3_layer_selected))
        return true;
    if (!dupl3_close_opened_udos(layer->get_basket()))
        return false;
    // This lock is cleared without a guard, since the layer is about to be dissolved; the basket
    // it lies in does get its lock back.
    layer->get_user_rec()->locked = false;
    const Unlocked parent_lock(layer->get_basket());
    return dupl3_dissolve_layer(basket, layer);
}

// Works in passes: list the objects, unhide the hidden ones, bring the layers directly under the
// model, dissolve those not selected, hide again. If L2 lies in L1, both first become direct
// sublayers of the model, so dissolving L1 no longer affects where L2 lies.
bool dupl3_delete_layers(Zor_basket_rec* basket, std::vector<Zor_object*>& selset, int debug)
{
    if (basket == nullptr || basket->get_owner() == nullptr)
        return false;
    bool ok = true;
    if (debug != 0)
        mes_printf("dupl3_delete_layers ok=%d  %s\n", int(ok), dupl3_time_text().c_str());
    Zor_object* model = basket->get_owner();
    const Unlocked model_lock(basket);
    std::vector<Zor_object*> all;
    collect(basket, false, true, all);
    std::vector<Zor_object*> layers;
    for (Zor_object* o : all) {
        if (o->get_user_rec() == nullptr)
            continue;
        // An object with neither of these two bits loses whatever other layer bits it carries;
        // with one of them it keeps all.
        if (!dupl3_get_layer_bits(o, dupl3_layer_selected) && !dupl3_get_layer_bits(o, dupl3_layer_reopen))
            dupl3_remove_layer_bits(o);
        if (is_treated_layer(o, basket))
            layers.push_back(o);
    }
    // Hidden objects go with the layer they lie in, and are hidden again
    // where they land.
    std::vector<Zor_object*> hidden;
    for (Zor_object* o : all)
        if (o->deleted_on()) {
            o->set_flag(flag_deleted, false);
            hidden.push_back(o);
        }
    for (auto l = layers.begin(); ok && l != layers.end(); ++l)
        ok = dupl3_move_sublayer(basket, *l, model);
    std::unordered_set<Zor_object*> gone;
    for (auto l = layers.begin(); ok && l != layers.end(); ++l) {
        Zor_object* layer = *l;
        // Tested here as well as in dupl3_delete_layer, whose true for a selected layer would
        // otherwise get it recorded as gone.
        if (dupl3_get_layer_bits(layer, dupl3_layer_selected))
            continue;
        ok = dupl3_delete_layer(basket, layer);
        if (!ok)
            break;
        gone.insert(layer);
        basic_layer_remove_from_views(layer);
        std::vector<Zor_action*> actions;
        // The actions are listed first, because moving one takes it out of the chain that
        // next_action follows.
        for (Zor_action* a = layer->get_user_rec()->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            actions.push_back(a);
        for (Zor_action* a : actions)
            dupl3_move_action(a, basket);
        // Gone, it leaves its name to the layer it was copied from.
        layer->set_name("", false);
    }
    // The caller's selection must not keep pointers to dissolved layers.
    std::erase_if(selset, [&gone](Zor_object* o) { return gone.count(o) != 0; });
    // Runs after a failure too, so that what was unhidden above does not stay visible. Dissolved
    // and selected layers are left as they are.
    for (Zor_object* o : hidden)
        if (gone.count(o) == 0 && !dupl3_get_layer_bits(o, dupl3_layer_selected) && !o->deleted_on())
            o->set_flag(flag_deleted, true);
    return ok;
}
