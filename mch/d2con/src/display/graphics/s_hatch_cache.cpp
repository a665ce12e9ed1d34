#include "d2con_display/s_hatch_cache.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace {

// Where an area's lines are kept: one place an area of a plane for the
// screens and one for the plots.
struct Place {
    const Zor_object* plane = nullptr;
    uint32_t area = 0;
    bool plot = false;
    bool operator==(const Place&) const = default;
};

struct Place_hash {
    std::size_t operator()(const Place& p) const noexcept
    {
        return std::hash<const void*>{}(p.plane) ^ (std::size_t{p.area} * 0x9E3779B97F4A7C15ull) ^ (p.plot ? 1u : 0u);
    }
};

struct Kept {
    D2con_hatch_key key;
    D2con_kept_hatch hatch;
};

// The areas kept of one model and the display count they were kept at;
// the model is only compared, never read: a model found again at that
// address is one whose objects were made since, which moved its count.
struct Model_hatches {
    const Zor_basket_rec* model = nullptr;
    uint64_t since = 0;
    std::unordered_map<Place, Kept, Place_hash> areas;
};

// Models drawn in turn; more than this, and the longest kept goes.
constexpr std::size_t most_models = 8;

bool use = true;
std::size_t uses = 0;
std::vector<Model_hatches> models;

Model_hatches* find_model(Zor_basket_rec* basket)
{
    const Zor_basket_rec* model = basket->get_model();
    auto it = std::find_if(models.begin(), models.end(), [&](const Model_hatches& m) { return m.model == model; });
    return it != models.end() ? &*it : nullptr;
}

// The model's kept areas, none kept any more when it changed since.
Model_hatches& current_model(Zor_basket_rec* basket)
{
    Model_hatches* m = find_model(basket);
    if (m == nullptr) {
        if (models.size() >= most_models)
            models.erase(models.begin());
        models.push_back({basket->get_model(), basket->display_changes(), {}});
        return models.back();
    }
    if (!basket->only_graphic_states_changed_since(m->since)) {
        m->areas.clear();
        m->since = basket->display_changes();
    }
    return *m;
}

}  // namespace

const D2con_kept_hatch* d2con_kept_hatch(Zor_object* plane, const D2con_hatch_key& key)
{
    Zor_basket_rec* basket = plane != nullptr ? plane->get_basket() : nullptr;
    if (!use || basket == nullptr)
        return nullptr;
    Model_hatches& m = current_model(basket);
    const auto it = m.areas.find(Place{plane, key.area, key.plot});
    if (it == m.areas.end() || !(it->second.key == key))
        return nullptr;
    ++uses;
    return &it->second.hatch;
}

void d2con_keep_hatch(Zor_object* plane, const D2con_hatch_key& key, D2con_kept_hatch hatch)
{
    Zor_basket_rec* basket = plane != nullptr ? plane->get_basket() : nullptr;
    if (!use || basket == nullptr)
        return;
    // Kept only for the model as the lookup saw it: lines made across a
    // change of the model might already be out of date.
    Model_hatches* m = find_model(basket);
    if (m == nullptr || !basket->only_graphic_states_changed_since(m->since))
        return;
    m->areas.insert_or_assign(Place{plane, key.area, key.plot}, Kept{key, std::move(hatch)});
}

void d2con_use_hatch_cache(bool on)
{
    use = on;
    uses = 0;
    models.clear();
}

bool d2con_hatch_cache_on() { return use; }

std::size_t d2con_kept_hatch_count()
{
    std::size_t n = 0;
    for (const Model_hatches& m : models)
        n += m.areas.size();
    return n;
}

std::size_t d2con_kept_hatch_uses() { return uses; }
