// Objects made from values for an action call's parameters: held back from
// the journal until the action's creation statement writes them as their
// values.

#include "dbm/dbm_journal_value_objects.h"

#include "journal/dbm_value_objects_state.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

struct Waiting {
    Zor_object* object;
    Zor_action* action;
    Zor_basket_rec* basket;
    uint32_t unique_nr;
};

struct Value_objects {
    // The action whose call is open (innermost).
    Zor_action* open = nullptr;
    std::vector<Waiting> waiting;
    // Numbers of the objects that a statement wrote as values: numbers are
    // never given out twice in a run, pointers may be.
    std::unordered_set<uint32_t> written;
};

Value_objects& state()
{
    static Value_objects s;
    return s;
}

std::vector<Waiting>::iterator find_waiting(const Zor_object* object)
{
    std::vector<Waiting>& w = state().waiting;
    return std::find_if(w.begin(), w.end(), [object](const Waiting& e) { return e.object == object; });
}

}  // namespace

Dbm_value_objects_scope::Dbm_value_objects_scope(Zor_action* action) : outer_(state().open)
{
    state().open = action;
}

Dbm_value_objects_scope::~Dbm_value_objects_scope()
{
    Value_objects& s = state();
    Zor_action* const action = s.open;
    s.open = outer_;
    std::vector<Waiting> left;
    for (auto it = s.waiting.begin(); it != s.waiting.end();) {
        if (it->action == action) {
            left.push_back(*it);
            it = s.waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Not written by the action's statement: each gets its own, as though
    // it had been journalled when it was closed. One freed meanwhile (a
    // failed call) is no longer in its basket.
    for (const Waiting& w : left)
        if (w.basket != nullptr && w.basket->find_object_by_id(w.unique_nr) == w.object)
            w.object->protocol_reference();
}

zor_boolean dbm_value_objects_wait_for(const Zor_action* action)
{
    return action != nullptr && state().open == action && dbm_protocol_on();
}

void dbm_note_value_object(Zor_action* action, Zor_object* object)
{
    if (object == nullptr || !dbm_value_objects_wait_for(action))
        return;
    state().waiting.push_back(Waiting{object, action, object->get_basket(), object->get_unique_nr()});
}

bool dbm_value_object_waits_for(const Zor_object* object, const Zor_action* action)
{
    auto it = find_waiting(object);
    return it != state().waiting.end() && it->action == action;
}

bool dbm_value_object_waits(const Zor_object* object)
{
    return find_waiting(object) != state().waiting.end();
}

void dbm_value_object_release(const Zor_object* object)
{
    auto it = find_waiting(object);
    if (it != state().waiting.end())
        state().waiting.erase(it);
}

void dbm_value_object_written(const Zor_object* object)
{
    dbm_value_object_release(object);
    state().written.insert(object->get_unique_nr());
}

bool dbm_value_object_was_written(const Zor_object* object)
{
    return state().written.count(object->get_unique_nr()) != 0;
}
