// The families of markings kept for the next marking of the same object
// (see dbm_kept.h).

#include "traversal/dbm_kept.h"

#include "records/dbm_eval_state.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

void dbm_uneval_family_walk(Zor_object* start, int marker);
void dbm_uneval_kept_action(Zor_action* action);

namespace {

struct Kept_family {
    Zor_object* start = nullptr;
    Dbm_kept_stamp stamp;
    uint64_t number = 0;  // new at each keep
    std::vector<Zor_object*> objects;  // the start object first
    // Beside each object its creator, or none when it has none or holds a
    // model (see dbm_uneval_kept_objects): links, kept with the family.
    std::vector<Zor_action*> creators;
    std::vector<Zor_action*> actions;  // those the objects' steps do not unevaluate
    // The runs of the objects after the start, made while dbm_nesting_serial
    // was `runs_at` (the baskets' slots hold while it does).
    std::vector<Dbm_kept_run> runs;
    uint64_t runs_at = 0;
};

// A few objects are moved again and again (the points a user drags); the
// families of the last ones are kept, the oldest replaced first.
constexpr std::size_t kept_families = 4;
// A family larger than this is walked every time rather than held.
constexpr std::size_t most_kept_elements = std::size_t{1} << 23;

// The counts of the state when the last marking from a kept family ended.
struct Marking_stamp {
    uint64_t family = 0;
    uint64_t serial = 0;
    uint64_t object_flips = 0;
    uint64_t action_flips = 0;
};

struct Kept_state {
    std::array<Kept_family, kept_families> families;
    std::size_t next = 0;
    uint64_t numbers = 0;
    Marking_stamp last;
    int check = -1;  // -1: the environment not read yet
};

Kept_state& state()
{
    static Kept_state s;
    return s;
}

// Whether the family holds for the graph as it is now.
bool holds(Kept_family& f)
{
    return dbm_kept_holds(f.stamp, [&f](Dbm_touched& touched) { touched.lists(f.objects, f.creators, f.actions); });
}

Kept_family* find(Zor_object* start)
{
    for (Kept_family& f : state().families)
        if (f.start == start && holds(f))
            return &f;
    return nullptr;
}

bool walk_could_be_kept(const std::vector<Zor_object*>& objects, const std::vector<Zor_action*>& actions)
{
    if (objects.size() + actions.size() > most_kept_elements)
        return false;
    for (Zor_action* a : actions)
        if (a->first_exec_on() && !a->get_flag(flag_in_basket))
            return false;
    for (Zor_object* o : objects) {
        if (!o->get_flag(flag_user_type))
            continue;
        Zor_basket_rec* record = o->get_user_rec();
        if (record != nullptr && record->members_in_family)
            return false;
    }
    return true;
}

// Whether the marking of the family's objects unevaluates the action
// already: it created one of them (other than the start, whose step the
// caller takes), and that object's step unevaluates its creator unless the
// object holds flag_no_uneval (a change of which raises the serial). Asked
// while the walk's marker is still set on what it marked.
bool unevaluated_by_its_result(const Zor_action* action, const Zor_object* start, int marker)
{
    const Zor_object* result = action->select_result();
    return result != nullptr && result != start && result->has_marker(marker) &&
           result->get_is_created_by() == action && !result->get_flag(flag_no_uneval);
}

// The actions a marking must still step on itself: a chain of
// constructions is then one pass over its objects, not a second one over
// their creators.
void drop_actions_of_results(std::vector<Zor_action*>& actions, const Zor_object* start, int marker)
{
    std::erase_if(actions, [&](const Zor_action* a) { return unevaluated_by_its_result(a, start, marker); });
}

// What dbm_uneval_kept_objects is told of each object's creator.
Zor_action* kept_creator(const Zor_object* object)
{
    return object->get_user_rec() == nullptr ? object->get_is_created_by() : nullptr;
}

// False when a creator's address does not fit an object's pending word as
// it is, which the marking takes for granted.
bool keep_creators(Kept_family& f)
{
    f.creators.resize(f.objects.size());
    std::transform(f.objects.begin(), f.objects.end(), f.creators.begin(), kept_creator);
    return std::all_of(f.creators.begin(), f.creators.end(), Zor_object::fits_pending_word);
}

// The runs of the family's objects after its start, as they are now.
std::vector<Dbm_kept_run> runs_of(const Kept_family& f)
{
    std::vector<Dbm_kept_run> runs;
    for (std::size_t i = 1; i < f.objects.size(); ++i) {
        const Zor_object* o = f.objects[i];
        Dbm_kept_run run;
        if (f.creators[i] != nullptr) {
            run.step = o->get_flag(flag_no_uneval) ? Dbm_kept_step::keeps_creator : Dbm_kept_step::to_creator;
            run.slot = o->basket_slot();
        }
        if (runs.empty() || runs.back().step != run.step || runs.back().slot != run.slot)
            runs.push_back(run);
        runs.back().end = static_cast<uint32_t>(i);
    }
    return runs;
}

void keep_runs(Kept_family& f)
{
    f.runs = runs_of(f);
    f.runs_at = dbm_nesting_serial;
}

template <class T>
std::vector<T*> sorted(std::vector<T*> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// The walk beside the kept family: both must mark the same elements.
void check_against_walk(const Kept_family& f)
{
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    dbm_uneval_family_walk(f.start, marker);
    std::vector<Zor_object*> objects;
    std::vector<Zor_action*> actions;
    const bool listed = dbm_marked_elements(marker, objects, actions);
    drop_actions_of_results(actions, f.start, marker);
    dbm_release_marker(marker);
    const bool creators_kept =
        std::equal(f.objects.begin(), f.objects.end(), f.creators.begin(), f.creators.end(),
                   [](const Zor_object* o, const Zor_action* c) { return kept_creator(o) == c; }) &&
        (f.runs_at != dbm_nesting_serial || f.runs == runs_of(f));
    if (listed && creators_kept && sorted(objects) == sorted(f.objects) && sorted(actions) == sorted(f.actions))
        return;
    mes_error_printf("dbm: the kept family of an object of type %s differs from its walk%s "
                     "(%zu objects and %zu actions kept, %zu and %zu walked)\n",
                     f.start->get_main_type() != nullptr ? f.start->get_main_type()->name : "?",
                     creators_kept ? "" : " or from its objects' creators and baskets", f.objects.size(),
                     f.actions.size(), objects.size(), actions.size());
    std::abort();
}

// Whether the family's elements are in the state that a marking from it
// leaves (see Dbm_kept_marking), read from them.
bool left_as_kept(const Kept_family& f)
{
    for (const Zor_object* o : f.objects) {
        if (o->evaluated_on() || o->first_eval_on())
            return false;
        const Zor_action* creator = o->get_is_created_by();
        if (creator != nullptr && !o->get_flag(flag_no_uneval) && creator->evaluated_on())
            return false;
    }
    for (const Zor_action* a : f.actions)
        if (a->evaluated_on())
            return false;
    return true;
}

}  // namespace

void dbm_check_kept(bool on)
{
    state().check = on ? 1 : 0;
}

bool dbm_kept_checked()
{
    Kept_state& s = state();
    if (s.check < 0) {
        const char* env = std::getenv("ZOR_DBM_CHECK_KEPT");
        s.check = env != nullptr && *env != '\0' && std::strcmp(env, "0") != 0 ? 1 : 0;
    }
    return s.check != 0;
}

void dbm_forget_kept()
{
    dbm_forget_kept_visits();
    for (Kept_family& f : state().families)
        f = Kept_family{};
    state().next = 0;
    state().last = {};
}

void dbm_forget_kept_start(const Zor_object* start)
{
    for (Kept_family& f : state().families)
        if (f.start == start)
            f = Kept_family{};
    dbm_forget_kept_orders(start);
    dbm_forget_kept_visits(start);
}

void dbm_keep_family(Zor_object* start, int marker, bool walk_was_clean)
{
    if (!walk_was_clean || start == nullptr)
        return;
    Kept_state& s = state();
    Kept_family* f = nullptr;
    for (Kept_family& k : s.families)
        if (k.start == start)
            f = &k;
    for (Kept_family& k : s.families)
        if (f == nullptr && k.start == nullptr)
            f = &k;
    if (f == nullptr) {
        f = &s.families[s.next];
        s.next = (s.next + 1) % kept_families;
    }
    if (!dbm_marked_elements(marker, f->objects, f->actions) || !walk_could_be_kept(f->objects, f->actions) ||
        f->objects.empty() || f->objects.front() != start) {
        *f = Kept_family{};
        return;
    }
    drop_actions_of_results(f->actions, start, marker);
    if (!keep_creators(*f)) {
        *f = Kept_family{};
        return;
    }
    keep_runs(*f);
    f->start = start;
    f->stamp = dbm_kept_stamp_now();
    f->number = ++s.numbers;
    // The walk has left what a marking from the family leaves, unless one
    // of its objects waits for its first evaluation: stamped alike, so that
    // the evaluation that follows (the first after the family's marking,
    // which records its order) can make what the next one asks of it.
    s.last = left_as_kept(*f) ? Marking_stamp{f->number, dbm_graph_serial, dbm_object_eval_flips,
                                              dbm_action_eval_flips}
                              : Marking_stamp{};
}

bool dbm_mark_kept_family(Zor_object* start)
{
    Kept_family* f = find(start);
    if (f == nullptr)
        return false;
    if (dbm_kept_checked())
        check_against_walk(*f);
    // Marked again with nothing evaluated since (a value set after the
    // marking of an edit marks the family once more): every element is
    // as the marking leaves it but the start, which was asked again.
    if (dbm_last_kept_marking().family == f->number) {
        start->uneval_alone();
        return true;
    }
    // The walk's first step on its start object is uneval_alone, taken
    // last; the others as the walk visits them.
    // The elements are scattered over a large model: each is asked for some
    // places ahead, so that the stores do not wait one by one.
    constexpr std::size_t ahead = 16;
    const std::size_t actions = f->actions.size();
    if (f->runs_at != dbm_nesting_serial)
        keep_runs(*f);
    const bool settled = dbm_uneval_kept_objects(std::span<Zor_object* const>(f->objects).subspan(1),
                                                 std::span<Zor_action* const>(f->creators).subspan(1), f->runs);
    for (std::size_t i = 0; i < actions; ++i) {
        if (i + ahead < actions)
            __builtin_prefetch(f->actions[i + ahead], 1);
        dbm_uneval_kept_action(f->actions[i]);
    }
    start->uneval_alone();
    // What the marking left is known while nothing changes it: a check of
    // the same objects' state that follows need not read them again.
    Kept_state& s = state();
    if (settled && !start->first_eval_on())
        s.last = {f->number, dbm_graph_serial, dbm_object_eval_flips, dbm_action_eval_flips};
    else
        s.last = {};
    return true;
}

Dbm_kept_marking dbm_kept_family_numbered(uint64_t family)
{
    if (family == 0)
        return {};
    for (const Kept_family& f : state().families)
        if (f.number == family && f.stamp.serial == dbm_graph_serial)
            return {f.number, f.objects, f.actions};
    return {};
}

Dbm_kept_marking dbm_last_kept_marking()
{
    const Marking_stamp& m = state().last;
    if (m.family == 0 || m.serial != dbm_graph_serial || m.object_flips != dbm_object_eval_flips ||
        m.action_flips != dbm_action_eval_flips)
        return {};
    return dbm_kept_family_numbered(m.family);
}
