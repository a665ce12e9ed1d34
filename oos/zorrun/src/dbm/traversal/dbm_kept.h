#pragma once

// What a re-evaluation found once and uses again while the dependency graph
// stands: the family a marking reached.
//
// Moving an object (a point dragged, a length set again) marks its whole
// family unevaluated, and the next move of the same object marks the same
// family again. Which elements the marking walk reaches depends on the
// dependency graph alone: the used-by, manipulator and relation links of
// objects, their creators, the results, effects and parameters of actions,
// whether an action is still open, and the flags that steer the walk. Every
// change of one of them raises dbm_graph_serial (dbm_defs.h).
//
// Invariants of a kept family:
//  - it lists the objects and the actions that uneval_family_with_marker's
//    walk marked from its start object (the start object first), taken when
//    the graph serial had the kept value, from a walk that began and ended
//    without a stop request, met no open action and no user record whose
//    members count as its family, and had no element freed on the way;
//  - while the serial keeps that value the same walk marks the same
//    elements, so a marking of the same object applies the walk's two steps
//    (an object's pending action set back and its creator unevaluated, an
//    action unevaluated) to the listed elements instead of walking. Both
//    steps only clear state and do not depend on each other, so the order in
//    which they are applied does not matter; an action that the step of a
//    listed object (not the start) unevaluates as its creator is not listed
//    again;
//  - beside each object it holds the object's creator unless the object
//    holds a model (whose step is the walk's own): links, so that the
//    marking need not read them from the object; and the runs of objects
//    that the marking steps alike (Dbm_kept_run), made again after a move
//    of dbm_nesting_serial;
//  - a family holds only pointers; a freed element raises the serial first
//    (a scratch object, which no walk reaches, has its family as a start
//    forgotten instead), so a kept family never outlives what it lists in
//    use.
//
// With the check switched on (the environment variable ZOR_DBM_CHECK_KEPT,
// or dbm_check_kept), every use of a kept family also walks and stops the
// program with a message when the two differ.

#include "dbm/dbm_defs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// How the marking steps on a run of a kept family's objects (after its
// start), one step for all of them: each object's creator and whether it
// holds flag_no_uneval are links of the graph, and its basket moves only
// with dbm_nesting_serial, so the runs hold while both serials do.
enum class Dbm_kept_step : uint8_t {
    alone,          // no creator kept (none, or the object holds a model): the walk's own step
    to_creator,     // pending action back to the creator, the creator unevaluated
    keeps_creator,  // pending action back to the creator (flag_no_uneval)
};
struct Dbm_kept_run {
    uint32_t end = 0;   // one past the run's last object
    uint32_t slot = 0;  // its objects' basket slot; 0 for a run of alone
    Dbm_kept_step step = Dbm_kept_step::alone;
    bool operator==(const Dbm_kept_run&) const = default;
};

// The marking walk's step on one object: its pending action set back, its
// creator unevaluated unless it holds flag_no_uneval.
void dbm_uneval_object_only(Zor_object* object);
// That step on each object of a kept family after its start, with
// `creators` and `runs` as the family keeps them; answers whether none of
// the objects waits for its first evaluation.
bool dbm_uneval_kept_objects(std::span<Zor_object* const> objects, std::span<Zor_action* const> creators,
                             std::span<const Dbm_kept_run> runs);

// The family of the object kept by the walk that just marked it with
// `marker` (the conditions above are checked here).
void dbm_keep_family(Zor_object* start, int marker, bool walk_was_clean);
// Marks the object's family from a kept one; false (nothing done) when none
// holds.
bool dbm_mark_kept_family(Zor_object* start);
// The last marking taken from a kept family, while it is the last change of
// evaluation state: no evaluated or first-evaluation flag of an object and
// no evaluated flag of an action changed since (dbm_object_eval_flips,
// dbm_action_eval_flips), nor the graph (dbm_graph_serial), and none of the
// family's objects was waiting for its first evaluation. Then every listed
// object is unevaluated and not first evaluated, and every listed action and
// every creator of a listed object without flag_no_uneval is unevaluated.
struct Dbm_kept_marking {
    uint64_t family = 0;  // the family's number, new at each keep; 0: none holds
    std::span<Zor_object* const> objects;
    std::span<Zor_action* const> actions;
};
Dbm_kept_marking dbm_last_kept_marking();
// The lists of the kept family of that number while the graph is as when
// it was kept; family 0 when none is.
Dbm_kept_marking dbm_kept_family_numbered(uint64_t family);

// What a check of recorded reads (objects that need evaluation, actions
// with their evaluated flag) has still to read after a kept marking: the
// reads the marking does not answer.
struct Dbm_marking_residue {
    uint64_t family = 0;  // the marking's family it was taken for; 0: none
    std::vector<Zor_object*> objects;
    std::vector<std::pair<Zor_action*, bool>> actions;
};
// One for each of a few families (points dragged in turn), the oldest
// replaced first.
struct Dbm_marking_residues {
    std::array<Dbm_marking_residue, 4> residues;
    std::size_t next = 0;
    // Forgotten with the reads they were made from.
    void forget()
    {
        for (Dbm_marking_residue& r : residues)
            r.family = 0;
    }
};
// The residue of the reads after the last kept marking, made for its
// family from the reads unless there is one for that family already (the
// reads must be the same as when it was made: the caller forgets the
// residues with them); none when no kept marking holds.
const Dbm_marking_residue* dbm_marking_answers(const std::vector<Zor_object*>& needing,
                                               const std::vector<std::pair<Zor_action*, bool>>& actions,
                                               Dbm_marking_residues& residues);
// The residue of the reads for that kept family made ahead, by the walk
// that recorded them right after the family's marking, so that the first
// check after the next marking of the family finds it made. Nothing when
// the family is no longer kept or no marker is free.
void dbm_make_marking_residue(uint64_t family, const std::vector<Zor_object*>& needing,
                              const std::vector<std::pair<Zor_action*, bool>>& actions,
                              Dbm_marking_residues& residues);

// Forgets every kept family (tests; a schema that goes).
void dbm_forget_kept();
// Switches the check of kept families against a walk on or off.
void dbm_check_kept(bool on);
bool dbm_kept_checked();
// Forgets what a walk kept from the object as its start: its kept family
// and its kept evaluation orders (a scratch object freed without a change
// of the graph, see dbm_free_object).
void dbm_forget_kept_start(const Zor_object* start);

// What a kept record (a family, an order, a redraw's walk) knew of the
// graph when it was kept: the serials then and the place in the log of
// changes noted with their elements (traversal/dbm_graph_log.cpp).
struct Dbm_kept_stamp {
    uint64_t serial = 0;  // 0: nothing kept
    uint64_t global = 0;
    uint64_t logged = 0;
};
Dbm_kept_stamp dbm_kept_stamp_now();
// Whether every change since the stamp was noted with its elements and the
// log still holds them.
bool dbm_kept_log_answers(const Dbm_kept_stamp& stamp);
// The elements the log holds since its place `logged`, sorted, and whether
// a kept record's lists hold one of them: the lists are read, not copied
// (a kept order of a large model lists millions; a change names a few).
class Dbm_touched {
public:
    explicit Dbm_touched(uint64_t logged);
    bool found() const { return found_; }
    void element(const void* e)
    {
        if (!found_ && std::binary_search(touched_.begin(), touched_.end(), e))
            found_ = true;
    }
    template <class... Lists>
    void lists(const Lists&... l)
    {
        (list(l), ...);
    }

private:
    template <class List>
    void list(const List& l)
    {
        for (auto it = l.begin(); it != l.end() && !found_; ++it)
            element(*it);
    }
    const std::vector<const void*>& touched_;
    bool found_ = false;
};
// Whether what was kept under the stamp holds: the graph unchanged, or
// changed only by changes noted with elements none of which the record
// lists (`list` hands its lists to a Dbm_touched). The stamp then moves
// to now, so that the record is as if kept now; the next evaluation walks
// again only what a change touched.
template <class List>
bool dbm_kept_holds(Dbm_kept_stamp& stamp, List list)
{
    if (stamp.serial == dbm_graph_serial)
        return true;
    if (!dbm_kept_log_answers(stamp))
        return false;
    Dbm_touched touched(stamp.logged);
    list(touched);
    if (touched.found())
        return false;
    stamp = dbm_kept_stamp_now();
    return true;
}

// The record of a start among a few kept ones: the one `mine` answers
// for, else a free one (`free`), else the oldest in turn (`next`).
template <class Record, std::size_t N, class Mine, class Free>
Record& dbm_kept_slot(std::array<Record, N>& records, std::size_t& next, Mine mine, Free free)
{
    for (Record& r : records)
        if (mine(r))
            return r;
    for (Record& r : records)
        if (free(r))
            return r;
    Record& r = records[next];
    next = (next + 1) % N;
    return r;
}

// What a family walk reached (Dbm_family_walk::log), in the order it
// visited (and the actions it stepped into): `keepable` while the walk read nothing but links of the graph
// (no hidden effect passed by, no members of a user object, no relation
// asked for no_uneval, no open action, not stopped); `plain` while it did
// nothing but visit objects of no user type (no action or victim evaluated
// on the way, no action function). `dry`: notes only, visiting and
// evaluating nothing.
struct Dbm_walk_log {
    std::vector<Zor_object*> objects;
    std::vector<Zor_action*> actions;
    bool keepable = true;
    bool plain = true;
    bool dry = false;
};
// Forgets every kept walk of the redraw (dbm_visit_family_evaluating), or
// those from one start.
void dbm_forget_kept_visits(const void* start = nullptr);
