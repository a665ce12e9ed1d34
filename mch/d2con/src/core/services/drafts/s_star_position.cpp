/*
 * Remembers for an action which object its star position stood at, and posts that position again
 * later. d2con_remember_star_position finds the object among the star's entries and puts it into a
 * map, from which restore takes it once or forget drops it. Objects are kept by number and model
 * instead of by pointer, so restore looks them up afresh.
 */
#include "d2con_core/s_star_position.h"

#include "d2con_core/s_copy_queries.h"
#include "d2con_core/s_core_interfaces.h"

#include "basic_core/s_command_ui.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <algorithm>

#include <map>
#include <utility>

namespace {

// By the action and its unique number, the remembered object's unique
// number and model: an object freed meanwhile is not posted.
struct Remembered {
    // The number is looked up within the model, so the two belong together.
    uint32_t object_nr = 0;
    Zor_basket_rec* basket = nullptr;
};

// An entry stays until restore or forget erases it; a further put for the same action replaces it.
std::map<std::pair<const Zor_action*, uint32_t>, Remembered>& cells()
{
    static std::map<std::pair<const Zor_action*, uint32_t>, Remembered> remembered;
    return remembered;
}

// The unique number keeps a new action at a reused address from finding an old entry. The action
// must not be null.
std::pair<const Zor_action*, uint32_t> key_of(Zor_action* action) { return {action, action->get_unique_nr()}; }

}  // namespace

void d2con_star_position_put(Zor_action* action, Zor_object* object)
{
    if (action == nullptr || object == nullptr || object->get_basket() == nullptr)
        return;
    cells()[key_of(action)] = Remembered{object->get_unique_nr(), object->get_basket()->get_model()};
}

bool d2con_star_position_restore(Zor_action* action)
{
    if (action == nullptr)
        return false;
    const auto cell = cells().find(key_of(action));
    if (cell == cells().end())
        return false;
    const Remembered remembered = cell->second;
    // The entry goes before the lookup, so a failed restore is not tried again.
    cells().erase(cell);
    // The object is looked up again: it may have gone with an undo since.
    Zor_basket_rec* model = action->get_basket() != nullptr ? action->get_basket()->get_model() : nullptr;
    // The remembered model is compared and never followed, since it may be gone.
    Zor_object* object = model != nullptr && model == remembered.basket
                             ? model->find_object_by_id(remembered.object_nr, true)
                             : nullptr;
    return object != nullptr && basic_command_ui().post_star_position(object);
}

void d2con_star_position_forget(Zor_action* action)
{
    if (action != nullptr)
        cells().erase(key_of(action));
}

bool d2con_star_position_held(Zor_action* action)
{
    return action != nullptr && cells().count(key_of(action)) != 0;
}

std::vector<Zor_object*> d2con_located_objects(Zor_object* object)
{
    std::vector<Zor_object*> located;
    if (Zor_object* source = d2con_group_copy_source(object, false))
        located.push_back(source);
    return located;
}

bool d2con_remember_star_position(Zor_action* action, zor_node_rec* star_node)
{
    if (action == nullptr || star_node == nullptr)
        return false;
    const std::vector<Zor_object*> located = d2con_located_objects(d2con_core_display().edited_object());
    if (located.empty())
        return false;
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    // The first entry whose object is located wins; empty entries are passed over.
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        Zor_object* o = e->get_object();
        if (o != nullptr && std::find(located.begin(), located.end(), o) != located.end()) {
            d2con_star_position_put(action, o);
            return true;
        }
    }
    return false;
}
