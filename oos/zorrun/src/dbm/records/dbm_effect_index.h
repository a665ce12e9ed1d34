#pragma once

// An action's effects by id, for the look-up of an effect that is not in its
// basket's id table (an action that is still new keeps its effects there
// only). It mirrors the action's effect list: the action enters and removes
// effects with the list and enters an effect again when its id changes.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

struct Zor_id;

class Dbm_effect_index {
public:
    // The list newest first, as the action keeps it.
    explicit Dbm_effect_index(const std::vector<Zor_object*>& effects);

    void add(Zor_object* effect);
    // By the key it was entered under, whatever its id is now.
    void remove(Zor_object* effect);
    // Under its id as it is now, keeping its place among older and newer.
    void rekey(Zor_object* effect);
    // The newest effect of an equal id that is not in its basket's id table.
    Zor_object* find(const Zor_id& key) const;

private:
    struct Entry {
        uint64_t key;
        uint64_t order;    // of entry: the newest the highest
        bool keyed;        // false while the effect has no id
    };
    using Bucket = std::vector<std::pair<uint64_t, Zor_object*>>;    // by order

    static Entry entry_for(const Zor_object* effect, uint64_t order);
    void enter(Zor_object* effect, const Entry& entry);

    std::unordered_map<uint64_t, Bucket> buckets_;
    std::unordered_map<Zor_object*, Entry> entries_;
    uint64_t next_order_ = 0;
};
