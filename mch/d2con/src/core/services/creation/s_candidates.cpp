/*
 * Highlights the objects of given types in a model while a dialog action wants one picked, and
 * tells others whether an object is such a candidate. One shared state holds the model, the
 * action, the highlighted types and a count for each object. The pre-action function switches a
 * type on and the post-action function switches it off, both through d2con_highlight_candidates.
 * One model at a time is highlighted.
 */
#include "d2con_core/s_candidates.h"

#include "d2con_core/s_drawing.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

struct Candidates {
    bool display = true;
    Zor_basket_rec* model = nullptr;
    // The action that last switched a type on. It is only compared, never followed.
    Zor_action* action = nullptr;
    std::vector<zor_node_rec*> types;
    // The objects highlighted as candidates, with the number of highlighted
    // types each is one of. Only compared, never followed.
    std::unordered_map<const Zor_object*, int> objects;
};

Candidates& candidates()
{
    static Candidates c;
    return c;
}

void show_type(Zor_basket_rec* model, zor_node_rec* type, bool on)
{
    if (model == nullptr || type == nullptr)
        return;
    // The objects are collected first, so that no highlighting runs in the middle of the
    // traversal.
    std::vector<Zor_object*> objects;
    model->traverse_by_type(type, nullptr, false, false, false, false,
                            [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); },
                            &objects);
    // An object counts as a candidate while it is drawn either way, so that
    // the drawing can tell a candidate's highlight from any other.
    auto& counts = candidates().objects;
    for (Zor_object* o : objects) {
        if (on)
            ++counts[o];
        d2con_drawing().highlight_candidate(o, on);
        if (!on) {
            // An object that belongs to two highlighted types goes from 2 to 1 here and stays a
            // candidate; at 0 its entry is removed.
            const auto found = counts.find(o);
            if (found != counts.end() && --found->second <= 0)
                counts.erase(found);
        }
    }
}

}  // namespace

bool d2con_candidate_display() { return candidates().display; }

bool d2con_is_candidate(const Zor_object* object)
{
    const Candidates& c = candidates();
    return object != nullptr && c.objects.find(object) != c.objects.end();
}

void d2con_set_candidate_display(bool on) { candidates().display = on; }

void d2con_highlight_candidates(Zor_basket_rec* model, zor_node_rec* type, Zor_action* action, bool on)
{
    Candidates& c = candidates();
    if (on) {
        // The display setting is tested only for switching on, so highlighting that is already
        // shown can still be removed after the setting has been turned off.
        if (!c.display || fut_batch || model == nullptr || type == nullptr)
            return;
        // Another model's highlighting goes first.
        if (c.model != nullptr && c.model != model) {
            for (zor_node_rec* t : c.types)
                show_type(c.model, t, false);
            c.types.clear();
            c.objects.clear();
        }
        c.model = model;
        c.action = action;
        if (std::find(c.types.begin(), c.types.end(), type) == c.types.end())
            c.types.push_back(type);
        show_type(model, type, true);
        return;
    }
    if (c.types.empty())
        return;
    // The action that owns the highlighting ends it for all types, whatever type is passed.
    // Another action, or none, removes just the given type below.
    if (action != nullptr && action == c.action) {
        for (zor_node_rec* t : c.types)
            show_type(c.model, t, false);
        c.types.clear();
        // Objects that the traversal no longer meets would keep their counts, so the rest is
        // dropped here.
        c.objects.clear();
        c.action = nullptr;
        c.model = nullptr;
        return;
    }
    const auto found = std::find(c.types.begin(), c.types.end(), type);
    if (found == c.types.end())
        return;
    c.types.erase(found);
    show_type(c.model, type, false);
}

void d2con_candidates_pre_action(Zor_action* action, const Dbm_reason* reason, zor_node_rec* type)
{
    if (action != nullptr && reason == &dbm_pre_or_post_for_dialog)
        d2con_highlight_candidates(action->get_basket(), type, action, true);
}

// Passes the same action as the pre-action function did, so the highlighting normally goes as a
// whole. The reason is compared by address, so only that very object stands for the dialog.
void d2con_candidates_post_action(Zor_action* action, const Dbm_reason* reason, zor_node_rec* type)
{
    if (action != nullptr && reason == &dbm_pre_or_post_for_dialog)
        d2con_highlight_candidates(action->get_basket(), type, action, false);
}
