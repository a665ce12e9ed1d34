// A model's own elements numbered anew in a session of a given identity.

#include "dbm/dbm_renumber.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t counter_mask = 0xffff;
// Marked (node) and temporary numbers have bits above the session's.
constexpr uint32_t beyond_session = 0xf8000000u;

// A basket with its elements in their order of entry.
struct Held {
    Zor_basket_rec* basket;
    std::vector<Zor_object*> objects;
    std::vector<Zor_action*> actions;
    // The model of the definition whose instance holds the basket, when
    // it does: elements numbered as that model's stand for its elements.
    Zor_basket_rec* definition;
};

Zor_basket_rec* definition_of(const Zor_object* owner)
{
    if (owner == nullptr || owner->get_main_type() == nullptr)
        return nullptr;
    auto* record = static_cast<Zor_user_definition_rec*>(
            dbm_get_info_from_node(owner->get_main_type(), glob_udot_or_uda_info_id));
    return record != nullptr ? record->basket : nullptr;
}

// The basket and those its objects hold, outermost first.
std::vector<Held> baskets_from(Zor_basket_rec* basket)
{
    std::vector<Held> all;
    all.push_back({basket, {}, {}, nullptr});
    for (std::size_t i = 0; i < all.size(); ++i) {
        Zor_basket_rec* b = all[i].basket;
        const std::span<Zor_object* const> objects = b->objects_in_order();
        all[i].objects.assign(objects.begin(), objects.end());
        for (Zor_action* a = b->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            all[i].actions.push_back(a);
        for (Zor_object* o : all[i].objects)
            if (Zor_basket_rec* inner = o->get_user_rec(); inner != nullptr && inner->get_owner() == o)
                all.push_back({inner, {}, {}, definition_of(o)});
    }
    return all;
}

bool own(uint32_t number)
{
    return number != 0 && (number & beyond_session) == 0 && glob_id_manager.is_own_number(int32_t(number));
}

void rename(Zor_id* id, const std::unordered_map<uint32_t, uint32_t>& numbers)
{
    if (id == nullptr)
        return;
    auto renamed = [&](uint32_t number) {
        const auto it = numbers.find(number);
        return it != numbers.end() ? it->second : number;
    };
    id->owner_nr = renamed(id->owner_nr);
    for (uint16_t i = 0; i < id->count; ++i)
        id->refs()[i].unique_nr = renamed(id->refs()[i].unique_nr);
}

}  // namespace

bool dbm_renumber_own_elements(Zor_basket_rec* basket, int32_t a, int32_t b, int32_t c)
{
    if (basket == nullptr)
        return false;
    const int session = glob_id_manager.get_session_index(a, b, c);
    if (session < 0 || session > 0xfff)
        return false;
    std::vector<Held> held = baskets_from(basket);
    std::vector<uint32_t> old_numbers;
    auto take = [&](uint32_t number, bool stands_for_definition) {
        if ((number & beyond_session) == 0 && (number >> 16) == uint32_t(session))
            return false;
        if (own(number) && !stands_for_definition)
            old_numbers.push_back(number);
        return true;
    };
    for (const Held& h : held) {
        for (Zor_object* o : h.objects)
            if (!take(o->get_unique_nr(),
                      h.definition != nullptr && h.definition->find_object_by_id(o->get_unique_nr(), true) != nullptr))
                return false;
        for (Zor_action* x : h.actions)
            if (!take(x->get_unique_nr(),
                      h.definition != nullptr && h.definition->find_action_by_id(x->get_unique_nr()) != nullptr))
                return false;
    }
    std::sort(old_numbers.begin(), old_numbers.end());
    old_numbers.erase(std::unique(old_numbers.begin(), old_numbers.end()), old_numbers.end());
    if (old_numbers.empty())
        return true;
    if (old_numbers.size() >= counter_mask)
        return false;
    std::unordered_map<uint32_t, uint32_t> numbers;
    for (std::size_t k = 0; k < old_numbers.size(); ++k)
        numbers.emplace(old_numbers[k], uint32_t(session) << 16 | uint32_t(k + 1));

    // Out of their baskets while their numbers and ids change: the tables
    // find them by both. Entered again in the order they stood.
    for (const Held& h : held) {
        for (Zor_action* x : h.actions)
            h.basket->remove(x);
        for (Zor_object* o : h.objects)
            h.basket->remove(o);
    }
    for (const Held& h : held) {
        for (Zor_object* o : h.objects) {
            if (const auto it = numbers.find(o->get_unique_nr()); it != numbers.end())
                o->set_unique_number(it->second);
            rename(o->get_id(), numbers);
        }
        // An action's effects take its new number as their ids' owner.
        for (Zor_action* x : h.actions) {
            if (const auto it = numbers.find(x->get_unique_nr()); it != numbers.end())
                x->set_unique_number(it->second);
            rename(x->get_id(), numbers);
        }
    }
    for (const Held& h : held) {
        for (Zor_object* o : h.objects) {
            h.basket->append(o);
            if (o->get_id() != nullptr && o->get_is_created_by() != nullptr)
                o->get_is_created_by()->effect_id_changed(o);
        }
        for (Zor_action* x : h.actions)
            h.basket->append(x);
    }
    return true;
}
