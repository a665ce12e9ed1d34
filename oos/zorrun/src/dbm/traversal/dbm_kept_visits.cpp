// The family walk of a redraw without a screen, kept for the next change
// of the same element, and the evaluations its visits cause taken as one.
//
// Without a screen, a redraw after a change visits the family of the
// changed element and evaluates each object it reaches that is not deleted
// (one outermost evaluation each, in the walk's order). Which objects the
// walk reaches, and in which order, depends on the graph alone
// (dbm_graph_serial) while the walk reads nothing else (keepable, see
// Dbm_walk_log) and its visits change no link.
//
// Invariants of kept visits (a few, one a start and walk's switches):
//  - the objects listed are those a walk with the same switches reached
//    from the start, in its order, at the kept serial, with the same
//    evaluation-free mode; it was keepable, and plain unless noted;
//  - while the serial holds, the same walk reaches the same objects in the
//    same order. For a plain walk (nothing done on the way but the visits,
//    no object of a user type), visiting with a visit that evaluates each
//    object not deleted and does nothing to an evaluated one is evaluating
//    the listed objects that are not deleted in turn, each on its own: that
//    is done as one outermost evaluation over the list
//    (dbm_eval_objects_in_order, whose order is kept in turn), and the
//    visits are left out when it left each of them evaluated and the graph
//    as it was;
//  - a walk not yet kept is first taken dry (noting only): a plain one is
//    then kept and evaluated so; any other is walked with its visits, and
//    a kept record without objects says so while the serial holds;
//  - kept visits hold pointers only: a freed element raises the serial (a
//    scratch object, which no walk reaches, has those from it forgotten).

#include "traversal/dbm_kept.h"

#include "records/dbm_eval_state.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_eval_stop.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// The walk's switches that choose what it reaches.
struct Switches {
    bool skip_users = false;
    bool victims = false;
    bool skip_products = false;
    bool hidden = false;
    bool evaluates = false;  // actions with effects evaluated on the way
    bool operator==(const Switches&) const = default;
};

Switches switches_of(const Dbm_family_walk& walk)
{
    return {walk.skip_users != 0, walk.victims != 0, walk.skip_products != 0, walk.hidden != 0,
            walk.evaluate != 0 && !dbm_evaluation_free_mode};
}

struct Kept_visits {
    const void* start = nullptr;
    Zor_object* first = nullptr;  // visited before the walk
    Switches switches;
    Dbm_kept_stamp stamp;
    bool plain = false;
    std::vector<Zor_object*> objects;
    std::vector<Zor_action*> actions;  // those the walk stepped into
    // None of the objects lies in a model another object holds (whose
    // owners an evaluation of an evaluated object evaluates), while the
    // nesting serial is `nesting_at`.
    bool not_nested = false;
    uint64_t nesting_at = 0;
    // The objects not deleted, in the same order (none when it would be
    // `objects`), while the count of deleted flags changed
    // (dbm_deleted_flips) is `deleted_at`; its version for the evaluation's
    // kept order (0: none made).
    std::vector<Zor_object*> listed;
    bool some_deleted = false;
    uint64_t deleted_at = 0;
    uint64_t version = 0;
};

constexpr std::size_t kept_walks = 4;

struct Kept_state {
    std::array<Kept_visits, kept_walks> walks;
    std::size_t next = 0;
};

Kept_state& state()
{
    static Kept_state s;
    return s;
}

// Whether the walk holds for the graph as it is now.
bool holds(Kept_visits& k)
{
    // What a walk that is not plain reached is not listed.
    if (!k.plain)
        return k.stamp.serial == dbm_graph_serial;
    return dbm_kept_holds(k.stamp, [&k](Dbm_touched& touched) {
        touched.element(k.start);
        touched.element(k.first);
        touched.lists(k.objects, k.actions);
    });
}

Kept_visits* find(const void* start, const Zor_object* first, const Switches& switches)
{
    for (Kept_visits& k : state().walks)
        if (k.start == start && k.first == first && k.switches == switches && holds(k))
            return &k;
    return nullptr;
}

Kept_visits& slot_for(const void* start, const Switches& switches)
{
    return dbm_kept_slot(
        state().walks, state().next, [&](const Kept_visits& k) { return k.start == start && k.switches == switches; },
        [](const Kept_visits& k) { return k.start == nullptr; });
}

void mark_start(Zor_object* start, int marker) { start->set_marker(marker); }
void mark_start(Zor_action* start, int marker) { start->set_marker(marker); }

// The walk as Zor_object::traverse_family (or the action's) takes it.
template <class Start>
void walk_from(Start* start, Dbm_family_walk walk)
{
    const Dbm_scoped_marker marker;
    if (!marker.valid())
        return;
    mark_start(start, marker.get());
    walk.marker = marker.get();
    dbm_cancel_stop_traverse();
    walk.run_from(start);
}

// The dry walk from the start, kept: its objects when it is plain and
// keepable, else only that it is not (its visits are walked meanwhile).
template <class Start>
Kept_visits& look_up(Start* start, Zor_object* first, const Dbm_family_walk& walk)
{
    Dbm_walk_log log;
    log.dry = true;
    Dbm_family_walk dry = walk;
    dry.log = &log;
    walk_from(start, dry);
    const Switches switches = switches_of(walk);
    Kept_visits& k = slot_for(start, switches);
    // The order of the list kept before goes with it.
    dbm_forget_kept_orders(&k);
    k.start = start;
    k.first = first;
    k.switches = switches;
    k.stamp = dbm_kept_stamp_now();
    k.plain = log.plain && log.keepable && (first == nullptr || !first->get_flag(flag_user_type));
    k.nesting_at = 0;
    k.version = 0;
    k.objects.clear();
    k.actions.clear();
    if (k.plain) {
        if (first != nullptr)
            k.objects.push_back(first);
        k.objects.insert(k.objects.end(), log.objects.begin(), log.objects.end());
        k.actions.swap(log.actions);
    }
    return k;
}

bool none_nested(Kept_visits& k)
{
    if (k.nesting_at != dbm_nesting_serial) {
        k.not_nested = std::none_of(k.objects.begin(), k.objects.end(), dbm_in_owned_nested_model);
        k.nesting_at = dbm_nesting_serial;
    }
    return k.not_nested;
}

uint64_t list_versions = 0;

// The objects the visits evaluate: those not deleted.
const std::vector<Zor_object*>& listed(Kept_visits& k)
{
    if (k.version == 0 || k.deleted_at != dbm_deleted_flips) {
        k.listed.clear();
        k.some_deleted = std::any_of(k.objects.begin(), k.objects.end(), [](const Zor_object* o) { return o->deleted_on(); });
        if (k.some_deleted)
            std::copy_if(k.objects.begin(), k.objects.end(), std::back_inserter(k.listed),
                         [](const Zor_object* o) { return !o->deleted_on(); });
        k.listed.shrink_to_fit();
        k.deleted_at = dbm_deleted_flips;
        k.version = ++list_versions;
    }
    return k.some_deleted ? k.listed : k.objects;
}

// The visits of a plain kept walk done as one evaluation; false when the
// visits must still be made (nothing evaluated when an object's own
// evaluation would differ from the walk's, see dbm_eval_objects_in_order).
bool evaluate_as_visited(Kept_visits& k)
{
    if (dbm_eval_stopped() || !none_nested(k))
        return false;
    const std::vector<Zor_object*>& objects = listed(k);
    const uint64_t serial = dbm_graph_serial;
    const Dbm_in_order done = dbm_eval_objects_in_order(&k, k.version, objects);
    if (done == Dbm_in_order::not_run || serial != dbm_graph_serial)
        return false;
    return done == Dbm_in_order::all_evaluated ||
           std::all_of(objects.begin(), objects.end(), [](const Zor_object* o) { return o->evaluated_on(); });
}

// The dry walk beside the kept one: both must reach the same objects in
// the same order.
template <class Start>
void check_against_walk(Start* start, const Dbm_family_walk& walk, const Kept_visits& k)
{
    Dbm_walk_log log;
    log.dry = true;
    Dbm_family_walk dry = walk;
    dry.log = &log;
    walk_from(start, dry);
    const bool plain = log.plain && log.keepable;
    const std::size_t from = k.first != nullptr ? 1 : 0;
    if (plain == k.plain &&
        (!plain || std::equal(log.objects.begin(), log.objects.end(), k.objects.begin() + from, k.objects.end())))
        return;
    mes_error_printf("dbm: the kept walk of a redraw differs from its walk (%zu objects kept, %zu walked)\n",
                     k.objects.size(), log.objects.size());
    std::abort();
}

template <class Start>
void visit_evaluating(Start* start, Zor_object* first, const Dbm_family_walk& walk)
{
    Kept_visits* k = find(start, first, switches_of(walk));
    if (k != nullptr && dbm_kept_checked())
        check_against_walk(start, walk, *k);
    if (k == nullptr)
        k = &look_up(start, first, walk);
    if (k->plain && evaluate_as_visited(*k))
        return;
    if (first != nullptr)
        walk.function(first, walk.data);
    walk_from(start, walk);
}

}  // namespace

void dbm_visit_family_evaluating(Zor_object* start, Zor_object* first, const Dbm_family_walk& walk)
{
    if (start != nullptr)
        visit_evaluating(start, first, walk);
}

void dbm_visit_family_evaluating(Zor_action* start, Zor_object* first, const Dbm_family_walk& walk)
{
    if (start != nullptr)
        visit_evaluating(start, first, walk);
}

void dbm_forget_kept_visits(const void* start)
{
    for (Kept_visits& k : state().walks)
        if (start == nullptr || k.start == start) {
            dbm_forget_kept_orders(&k);
            k = Kept_visits{};
        }
}
