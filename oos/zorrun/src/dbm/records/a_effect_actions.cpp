// Effects, programmed objects and programmed actions made under a given id
// record (the model reader and the script bindings find them again this
// way), and effect actions: an ordinary action of the schema whose result is
// an effect of another action. The owner hangs the effect action on the
// effect while it executes (the drop and draft machinery does the same);
// once the owner's execution succeeded the action is closed, which computes
// the effect, and freed again, so that the effect stays its owner's.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

#include <unordered_map>

Zor_object* dbm_make_object(Zor_basket_rec* basket, zor_node_rec* node, Zor_action* creator,
                            uint32_t unique_nr, Zor_id* id);

namespace {

// The pending action of each object that has one.
std::unordered_map<const Zor_object*, Zor_action*>& pending_actions()
{
    static std::unordered_map<const Zor_object*, Zor_action*> table;
    return table;
}

Zor_basket_rec* target_basket(Zor_action* owner, Zor_basket_rec* basket)
{
    if (basket != nullptr)
        return basket;
    return owner != nullptr ? owner->get_basket() : dbm_get_active_basket();
}

// The owner's effect with an equal id: among its own effects first (they are
// not in the basket's tables before the owner's first close), else in the
// basket. An object of the id made by another action is a mixup: none.
Zor_object* find_owned_effect(Zor_action* owner, Zor_basket_rec* basket, const Zor_id* id, bool& mixup)
{
    mixup = false;
    for (Zor_object* e : owner->get_effects())
        if (e->get_id() != nullptr && e->get_id()->equals(*id))
            return e;
    Zor_object* found = basket != nullptr ? basket->find_object_by_id_record(id, false) : nullptr;
    if (found != nullptr && found->get_is_created_by() != owner) {
        dbm_severe("There is a horrible mixup of id-s of effects.");
        mixup = true;
        return nullptr;
    }
    return found;
}

Zor_object* new_effect(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node, const Zor_id* id)
{
    const Dbm_temporary_numbers numbers(owner->get_flag(flag_temporary));
    Zor_object* effect = dbm_make_object(basket, node, owner, 0, dbm_copy_id(id));
    if (effect == nullptr)
        return nullptr;
    if (owner->get_flag(flag_temporary))
        effect->set_flag(flag_temporary, true);
    owner->add_effect(effect);
    dbm_node_set_attribute(owner->get_node(), att_action_has_effects, true);
    return effect;
}

}  // namespace

Zor_object* dbm_prepare_effect(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node, Zor_id* id)
{
    if (owner == nullptr || id == nullptr)
        return nullptr;
    Zor_basket_rec* target = target_basket(owner, basket);
    bool mixup = false;
    if (Zor_object* found = find_owned_effect(owner, target, id, mixup))
        return found;
    if (mixup || target == nullptr)
        return nullptr;
    return new_effect(owner, target, node, id);
}

namespace {

// A programmed element of the id in the target basket: the one there, or a
// new one made by `make` under a copy of the id and marked programmed.
template <typename Element, typename Find, typename Make>
Element* prepare_programmed(Zor_action* owner, Zor_basket_rec* basket, Zor_id* id, Find find, Make make)
{
    if (id == nullptr)
        return nullptr;
    Zor_basket_rec* target = target_basket(owner, basket);
    if (target == nullptr)
        return nullptr;
    if (Element* found = find(target))
        return found;
    Zor_id* copy = dbm_copy_id(id);
    Element* made = make(target, copy);
    if (made == nullptr || made->get_id() != copy)
        dbm_free_id(copy);
    if (made != nullptr)
        made->set_flag(flag_programmed, true);
    return made;
}

}  // namespace

Zor_object* dbm_prepare_programmed_object(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                                          Zor_id* id)
{
    return prepare_programmed<Zor_object>(
        owner, basket, id, [&](Zor_basket_rec* target) { return target->find_object_by_id_record(id, false); },
        [&](Zor_basket_rec* target, Zor_id* copy) { return dbm_prepare_object(target, node, 0, copy, false, false); });
}

// An action of the id but of another node is not the one asked for: none.
Zor_action* dbm_prepare_programmed_action(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                                          Zor_id* id)
{
    bool other = false;
    Zor_action* action = prepare_programmed<Zor_action>(
        owner, basket, id,
        [&](Zor_basket_rec* target) {
            Zor_action* found = target->find_action_by_id_record(id);
            other = found != nullptr && found->get_node() != node;
            return found;
        },
        [&](Zor_basket_rec* target, Zor_id* copy) { return dbm_prepare_action(target, node, 0, true, copy, false); });
    return other ? nullptr : action;
}

// ---- pending actions ----------------------------------------------------------------------

Zor_action* dbm_pending_action_of(const Zor_object* object)
{
    auto& table = pending_actions();
    auto it = table.find(object);
    return it != table.end() ? it->second : nullptr;
}

zor_boolean dbm_hang_pending_action(Zor_object* object, Zor_action* action)
{
    if (object == nullptr || action == nullptr)
        return false;
    Zor_action*& slot = pending_actions()[object];
    if (slot != nullptr && slot != action) {
        // One action per object: a second would never be closed.
        dbm_severe("dbm_hang_pending_action : the object has a pending action already");
        return false;
    }
    slot = action;
    return true;
}

void dbm_close_pending_action(Zor_object* object)
{
    auto& table = pending_actions();
    auto it = table.find(object);
    if (it == table.end())
        return;
    Zor_action* action = it->second;
    // The effect's own creator covers it in the journal.
    zor_boolean journal = dbm_protocol_on();
    dbm_toggle_protocol(false);
    action->close(false, true);
    table.erase(object);
    if (action->select_result() == object)
        action->set_result(nullptr);
    dbm_free_action(action, false, false);
    dbm_toggle_protocol(journal);
}

void dbm_drop_pending_action(Zor_object* object)
{
    auto& table = pending_actions();
    auto it = table.find(object);
    if (it == table.end())
        return;
    Zor_action* action = it->second;
    table.erase(it);
    if (action->select_result() == object)
        action->set_result(nullptr);
    dbm_free_action(action, false, false);
}

void dbm_unhang_pending_action(Zor_action* action)
{
    if (action == nullptr)
        return;
    Zor_object* result = action->select_result();
    if (result == nullptr)
        return;
    auto& table = pending_actions();
    auto it = table.find(result);
    if (it == table.end() || it->second != action)
        return;
    table.erase(it);
    // The result is the owner's effect, never this action's.
    action->set_result(nullptr);
}

Zor_action* dbm_find_effect_action(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node, Zor_id* id)
{
    if (id == nullptr || node == nullptr)
        return nullptr;
    zor_node_rec* result_node = cdl_get_result_object_node(node);
    if (result_node == nullptr || dbm_node_has_attribute(node, att_action_void)) {
        dbm_severe("Effect action without result not yet implemented !");
        return nullptr;
    }
    Zor_basket_rec* target = target_basket(owner, basket);
    Zor_object* effect = nullptr;
    if (owner == nullptr) {
        effect = target != nullptr ? target->find_object_by_id_record(id, false) : nullptr;
        if (effect == nullptr || effect->get_is_created_by() == nullptr) {
            dbm_severe("Unable to find effect of drop action");
            return nullptr;
        }
        owner = effect->get_is_created_by();
    } else {
        bool mixup = false;
        effect = find_owned_effect(owner, target, id, mixup);
        if (mixup || target == nullptr)
            return nullptr;
        if (effect == nullptr)
            effect = new_effect(owner, target, result_node, id);
        if (effect == nullptr)
            return nullptr;
    }
    // Asked for again: the owner produces it again.
    effect->set_flag(flag_hidden_effect, false);
    if (Zor_action* pending = dbm_pending_action_of(effect)) {
        if (pending->get_node() == node)
            return pending;
        dbm_severe("There is a horrible mixup of id-s of effects.");
        return nullptr;
    }
    Zor_action* action = dbm_prepare_action(effect->get_basket(), node, 0, false, nullptr,
                                            owner->get_flag(flag_temporary));
    if (action == nullptr)
        return nullptr;
    action->set_result(effect);
    dbm_hang_pending_action(effect, action);
    return action;
}
