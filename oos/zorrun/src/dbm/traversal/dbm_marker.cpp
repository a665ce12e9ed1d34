#include "dbm/dbm_marker.h"

#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/hashtable.h"

#include <unordered_map>
#include <vector>

namespace {

// The elements marked with each marker, so that releasing it clears exactly
// those bits. Constant-initialised apart from the state: a save records two
// million marks, each without the state's look-up.
constinit std::vector<Zor_object*> marked_objects[dbm_marker_count];
constinit std::vector<Zor_action*> marked_actions[dbm_marker_count];

struct Marker_state {
    uint32_t in_use = 0;
    // Elements freed while marked: left in the lists (taking them out would
    // search a list that may hold a whole model) and passed over on release.
    // Each freed address maps to the length of the list when it was last
    // freed: an entry made at or after that place is a new element marked at
    // the same address, one made before it is the freed element. Marking
    // stays a push onto the list. Objects and actions apart: an action made
    // where an object was freed must not make the object's stale entry look
    // alive.
    std::unordered_map<const void*, std::size_t> freed_objects[dbm_marker_count];
    std::unordered_map<const void*, std::size_t> freed_actions[dbm_marker_count];
};

// Marks cleared by their owner's last pass (dbm_marker_clear): when every
// recorded mark went that way, the release has nothing to walk. Apart from
// the state, so that a clear needs no look-up of it.
constinit std::size_t cleared[dbm_marker_count] = {};

Marker_state& state()
{
    static Marker_state s;
    return s;
}

}  // namespace

int dbm_alloc_marker()
{
    Marker_state& s = state();
    for (int m = 0; m < dbm_marker_count; ++m) {
        if ((s.in_use & (1u << m)) == 0) {
            s.in_use |= 1u << m;
            return m;
        }
    }
    dbm_severe("no more data structure markers available");
    return dbm_invalid_marker;
}

namespace {
// The elements a marker was set on, scattered over a large model: each is
// asked for some places ahead, so that the stores do not wait one by one.
template <class Element>
void clear_marks(const std::vector<Element*>& elements, int marker,
                 const std::unordered_map<const void*, std::size_t>& freed)
{
    constexpr std::size_t ahead = 16;
    const std::size_t n = elements.size();
    if (!freed.empty()) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto at = freed.find(elements[i]);
            if (at == freed.end() || i >= at->second)
                elements[i]->clear_marker(marker);
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n) {
            // The mark lies in the element's first two cache lines.
            const char* at = reinterpret_cast<const char*>(elements[i + ahead]);
            __builtin_prefetch(at, 1);
            __builtin_prefetch(at + 64, 1);
        }
        elements[i]->clear_marker(marker);
    }
}
}  // namespace

namespace {
bool all_cleared(const Marker_state& s, int marker)
{
    return s.freed_objects[marker].empty() && s.freed_actions[marker].empty() &&
           cleared[marker] == marked_objects[marker].size() + marked_actions[marker].size();
}

template <class Element>
void set_marks(const std::vector<Element*>& elements, int marker,
               const std::unordered_map<const void*, std::size_t>& freed)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto at = freed.find(elements[i]);
        if (at == freed.end() || i >= at->second)
            elements[i]->mark_again(marker);
    }
}

template <class Element>
void clear_one(Element* element, int marker)
{
    if (marker < 0 || marker >= dbm_marker_count || !element->has_marker(marker))
        return;
    element->clear_marker(marker);
    ++cleared[marker];
}
}  // namespace

void dbm_release_marker(int& marker)
{
    if (marker < 0 || marker >= dbm_marker_count)
        return;
    Marker_state& s = state();
    if (!all_cleared(s, marker)) {
        clear_marks(marked_objects[marker], marker, s.freed_objects[marker]);
        clear_marks(marked_actions[marker], marker, s.freed_actions[marker]);
    }
    cleared[marker] = 0;
    marked_objects[marker].clear();
    marked_actions[marker].clear();
    s.freed_objects[marker].clear();
    s.freed_actions[marker].clear();
    s.in_use &= ~(1u << marker);
    marker = dbm_invalid_marker;
}

void dbm_marker_clear(int marker, Zor_object* object) { clear_one(object, marker); }

void dbm_marker_clear(int marker, Zor_action* action) { clear_one(action, marker); }

void dbm_marker_restore(int marker)
{
    if (marker < 0 || marker >= dbm_marker_count)
        return;
    Marker_state& s = state();
    if (cleared[marker] == 0)
        return;
    set_marks(marked_objects[marker], marker, s.freed_objects[marker]);
    set_marks(marked_actions[marker], marker, s.freed_actions[marker]);
    cleared[marker] = 0;
}

void dbm_marker_record(int marker, Zor_object* object)
{
    marked_objects[marker].push_back(object);
}

void dbm_marker_record(int marker, Zor_action* action)
{
    marked_actions[marker].push_back(action);
}

bool dbm_marked_elements(int marker, std::vector<Zor_object*>& objects, std::vector<Zor_action*>& actions)
{
    if (marker < 0 || marker >= dbm_marker_count)
        return false;
    Marker_state& s = state();
    if (!s.freed_objects[marker].empty() || !s.freed_actions[marker].empty() || cleared[marker] != 0)
        return false;
    objects = marked_objects[marker];
    actions = marked_actions[marker];
    return true;
}

int dbm_markers_in_use()
{
    int n = 0;
    for (uint32_t bits = state().in_use; bits != 0; bits &= bits - 1)
        ++n;
    return n;
}

// A freed element stays in the marker lists it is in: noted, so that the
// release passes over it.
// An element whose mark its owner cleared early is still in the lists too:
// with such a marker, every freed element is noted.
void dbm_marker_forget(Zor_object* object)
{
    Marker_state& s = state();
    for (int m = 0; m < dbm_marker_count; ++m)
        if (object->has_marker(m) || cleared[m] != 0) {
            s.freed_objects[m].insert_or_assign(object, marked_objects[m].size());
            object->clear_marker(m);
        }
}

void dbm_marker_forget(Zor_action* action)
{
    Marker_state& s = state();
    for (int m = 0; m < dbm_marker_count; ++m)
        if (action->has_marker(m) || cleared[m] != 0) {
            s.freed_actions[m].insert_or_assign(action, marked_actions[m].size());
            action->clear_marker(m);
        }
}

// One stop request for every traversal of the process, the runtime's.

