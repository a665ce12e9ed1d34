// A model's own elements numbered anew in a session of a given identity.

#include "dbm/dbm_renumber.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t counter_mask = 0xffff;
// Marked (node) and temporary numbers have bits above the session's.
constexpr uint32_t beyond_session = 0xf8000000u;

// A basket with its elements in their order of entry, and which of them
// keep their numbers.
struct Held {
    Zor_basket_rec* basket;
    std::vector<Zor_object*> objects;
    std::vector<Zor_action*> actions;
    // The model of the definition whose instance holds the basket, when
    // it does: elements numbered as that model's stand for its elements.
    Zor_basket_rec* definition;
    std::vector<bool> objects_kept = {};
    std::vector<bool> actions_kept = {};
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
        const std::span<Zor_object* const> in_order = b->objects_in_order();
        const std::vector<Zor_object*> objects(in_order.begin(), in_order.end());
        for (Zor_action* a = b->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            all[i].actions.push_back(a);
        all[i].objects = objects;
        // (Entries go on at the end: `all` may move.)
        for (Zor_object* o : objects)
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

// The journal's variables of the elements it named already, as they are
// now: their names follow the numbers (theirs, their instance's).
std::vector<std::string> journal_names(const std::vector<Held>& held)
{
    std::vector<std::string> names;
    if (!dbm_protocol_on())
        return names;
    for (const Held& h : held) {
        for (Zor_object* o : h.objects)
            names.push_back(o->get_flag(flag_already_protocolled) ? dbm_object_variable(o) : std::string());
        for (Zor_action* x : h.actions)
            names.push_back(x->get_flag(flag_already_protocolled) ? dbm_action_variable(x) : std::string());
    }
    return names;
}

// Each element the journal named is named again under its new name, so
// that the statements after (the define's own among them) and a replay,
// which may number it otherwise, find it.
void rename_in_journal(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::set<std::pair<std::string, std::string>> written;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (!before[i].empty() && before[i] != after[i] && written.emplace(before[i], after[i]).second)
            dbm_protocol_printf("%s = %s\n", after[i].c_str(), before[i].c_str());
    if (!written.empty())
        dbm_protocol_end_statement();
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
    // False for a number of the session: the model holds it already.
    auto take = [&](uint32_t number, bool stands_for_definition) {
        if ((number & beyond_session) == 0 && (number >> 16) == uint32_t(session))
            return false;
        if (own(number) && !stands_for_definition)
            old_numbers.push_back(number);
        return true;
    };
    for (Held& h : held) {
        for (Zor_object* o : h.objects) {
            const uint32_t number = o->get_unique_nr();
            h.objects_kept.push_back(h.definition != nullptr && h.definition->find_object_by_id(number, true) != nullptr);
            if (!take(number, h.objects_kept.back()))
                return false;
        }
        for (Zor_action* x : h.actions) {
            const uint32_t number = x->get_unique_nr();
            h.actions_kept.push_back(h.definition != nullptr && h.definition->find_action_by_id(number) != nullptr);
            if (!take(number, h.actions_kept.back()))
                return false;
        }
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

    const std::vector<std::string> named = journal_names(held);
    // Out of their baskets while their numbers and ids change: the tables
    // find them by both. Entered again in the order they stood.
    for (const Held& h : held) {
        for (Zor_action* x : h.actions)
            h.basket->remove(x);
        for (Zor_object* o : h.objects)
            h.basket->remove(o);
    }
    for (const Held& h : held) {
        for (std::size_t i = 0; i < h.objects.size(); ++i) {
            Zor_object* o = h.objects[i];
            if (h.objects_kept[i])
                continue;
            if (const auto it = numbers.find(o->get_unique_nr()); it != numbers.end())
                o->set_unique_number(it->second);
            rename(o->get_id(), numbers);
        }
        // An action's effects take its new number as their ids' owner.
        for (std::size_t i = 0; i < h.actions.size(); ++i) {
            Zor_action* x = h.actions[i];
            if (h.actions_kept[i])
                continue;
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
    if (!named.empty())
        rename_in_journal(named, journal_names(held));
    return true;
}
