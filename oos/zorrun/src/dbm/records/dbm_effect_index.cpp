/*
 * Keeps an action's effects findable by id: one map leads from a hash of the id to a bucket of
 * effects sorted by age, the other from the effect to the hash and age it was entered with. The
 * second map lets an effect be taken out or moved after its id has changed. A look-up hashes the
 * id asked for and compares the ids in that one bucket.
 */
#include "records/dbm_effect_index.h"

#include "dbm/zor_id.h"
#include "dbm/zor_object.h"

#include <algorithm>

namespace {

// The fields that decide equality, mixed: the ids' own hash is a sum, which
// the keys of one action (numbers counting up) make collide often.
uint64_t mix(const Zor_id& id)
{
    uint64_t h = 0x9e3779b97f4a7c15ull;
    auto step = [&h](uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
    };
    step(id.owner_nr);
    // Both numbers share one word: semantic_nr 2 with count 3 gives 0x20003. The cast to 16 bits
    // keeps a negative semantic_nr from spreading into the upper bits.
    step(uint64_t(uint16_t(id.semantic_nr)) << 16 | id.count);
    for (uint16_t i = 0; i < id.count; ++i)
        step(id.refs()[i].unique_nr);
    return h;
}

}  // namespace

Dbm_effect_index::Dbm_effect_index(const std::vector<Zor_object*>& effects)
{
    // Walked from the back so that the oldest gets the lowest order: a list C, B, A gives A 0, B 1
    // and C 2.
    for (auto it = effects.rbegin(); it != effects.rend(); ++it)
        add(*it);
}

void Dbm_effect_index::enter(Zor_object* effect, const Entry& entry)
{
    // Noted even without an id, so that a later rekey finds the effect and its order.
    entries_[effect] = entry;
    if (!entry.keyed)
        return;
    Bucket& bucket = buckets_[entry.key];
    // A new effect lands at the end, but a rekeyed one keeps its old order: with 2 it goes between
    // 1 and 4.
    auto at = std::upper_bound(bucket.begin(), bucket.end(), entry.order,
                               [](uint64_t order, const auto& e) { return order < e.first; });
    bucket.insert(at, {entry.order, effect});
}

// The entry of an effect under its id as it is now.
Dbm_effect_index::Entry Dbm_effect_index::entry_for(const Zor_object* effect, uint64_t order)
{
    const Zor_id* id = effect->get_id();
    return {id != nullptr ? mix(*id) : 0, order, id != nullptr};
}

void Dbm_effect_index::add(Zor_object* effect)
{
    enter(effect, entry_for(effect, next_order_++));
}

void Dbm_effect_index::remove(Zor_object* effect)
{
    auto entry = entries_.find(effect);
    if (entry == entries_.end())
        return;
    // Copied, since the erase destroys the entry.
    const Entry was = entry->second;
    entries_.erase(entry);
    if (!was.keyed)
        return;
    auto bucket = buckets_.find(was.key);
    if (bucket == buckets_.end())
        return;
    Bucket& list = bucket->second;
    list.erase(std::remove_if(list.begin(), list.end(), [effect](const auto& e) { return e.second == effect; }),
               list.end());
    if (list.empty())
        buckets_.erase(bucket);
}

void Dbm_effect_index::rekey(Zor_object* effect)
{
    auto entry = entries_.find(effect);
    if (entry == entries_.end())
        return;
    const uint64_t order = entry->second.order;
    remove(effect);
    enter(effect, entry_for(effect, order));
}

Zor_object* Dbm_effect_index::find(const Zor_id& key) const
{
    auto bucket = buckets_.find(mix(key));
    if (bucket == buckets_.end())
        return nullptr;
    const Bucket& list = bucket->second;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Zor_object* e = it->second;
        // Different ids may share a hash, so the ids themselves decide.
        if (!e->get_flag(flag_in_basket) && e->get_id() != nullptr && e->get_id()->equals(key))
            return e;
    }
    return nullptr;
}
