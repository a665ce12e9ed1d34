// The marking of a kept family's objects (see dbm_kept.h): the walk's step
// on each object, chosen once for each run of them.

#include "traversal/dbm_kept.h"

#include "dbm/dbm_basket_slots.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// The elements are scattered over a large model: each object and its
// creator, written with it, are asked for some places ahead, the creator
// from its own list, without waiting for the object; of the creator only
// the line of its flags, the one word written (its record starts in the
// line before more often than not). A step is some thirty instructions; at
// 10^6 objects a line comes every few nanoseconds, and 64 places keep more
// of them on their way than 32 did (the marking of a chain of 10^6 some
// 30 % faster).
constexpr std::size_t ahead = 64;

// The words the marking writes of an object and its creator (none in the
// list for an object it marks alone), asked for ahead; EveryCreator: the
// list holds one for each object. Always inline: a call to a function of
// prefetches alone may be dropped as one without effects before it is
// inlined.
template <bool EveryCreator>
[[gnu::always_inline]] inline void ask_for_marked(const Zor_object* object, const Zor_action* creator)
{
    object->ask_for_state();
    if (EveryCreator || creator != nullptr)
        creator->ask_for_flags();
}

// The runs in turn, with the places of the lists (`creators` beside
// `objects`) asked for ahead. Each display note that the walk would make of
// a basket, one after another with nothing in between that reads them, is
// made once after the runs of that basket's objects, by its slot (0: none):
// a basket's address is read only there. An object in no basket with a
// creator takes the same step as one in a basket (the walk's note would
// reach no basket: the creator is kept only for an object that holds none),
// without a note. The flips of evaluated flags, which nothing reads during
// the marking either, are counted once at its end.
template <bool EveryCreator>
bool mark_runs(std::span<Zor_object* const> objects, std::span<Zor_action* const> creators,
               std::span<const Dbm_kept_run> runs)
{
    const std::size_t n = objects.size();
    // The first places, which no step asks for, before the walk.
    for (std::size_t i = 0; i < std::min(ahead, n); ++i)
        ask_for_marked<EveryCreator>(objects[i], creators[i]);
    const std::size_t asking = n > ahead ? n - ahead : 0;  // the places whose step asks ahead
    std::size_t i = 0;
    uint32_t unnoted = 0;
    uint32_t seen = 0;  // the objects' flags, or-ed
    uint64_t object_flips = 0;
    uint64_t action_flips = 0;
    const auto walk = [&](std::size_t end, auto step) __attribute__((always_inline)) {
        for (const std::size_t asked = std::min(end, asking); i < asked; ++i) {
            ask_for_marked<EveryCreator>(objects[i + ahead], creators[i + ahead]);
            step(objects[i], creators[i]);
        }
        for (; i < end; ++i)
            step(objects[i], creators[i]);
    };
    // The pending action set back to the creator: a family is kept only
    // with creators whose addresses fit its word (dbm_keep_family).
    const auto reset_to = [&](Zor_object* object, Zor_action* creator) __attribute__((always_inline)) {
        if (!Zor_object::fits_pending_word(creator))
            __builtin_unreachable();
        seen |= object->flags();
        if (object->reset_to_creator_uncounted(creator))
            ++object_flips;
    };
    for (const Dbm_kept_run& run : runs) {
        const uint64_t flipped = object_flips;
        switch (run.step) {
        case Dbm_kept_step::alone:
            walk(run.end, [&](Zor_object* object, Zor_action*) __attribute__((always_inline)) {
                seen |= object->flags();
                dbm_uneval_object_only(object);
            });
            break;
        case Dbm_kept_step::to_creator:
            walk(run.end, [&](Zor_object* object, Zor_action* creator) __attribute__((always_inline)) {
                reset_to(object, creator);
                if (creator->clear_evaluated_uncounted())
                    ++action_flips;
            });
            break;
        case Dbm_kept_step::keeps_creator:
            walk(run.end, reset_to);
            break;
        }
        if (object_flips != flipped && run.slot != unnoted && run.slot != 0) {
            if (unnoted != 0)
                dbm_basket_slot_table[unnoted]->note_display_change();
            unnoted = run.slot;
        }
    }
    dbm_object_eval_flips += object_flips;
    dbm_action_eval_flips += action_flips;
    if (unnoted != 0)
        dbm_basket_slot_table[unnoted]->note_display_change();
    return (seen & flag_first_eval) == 0;
}

}  // namespace

bool dbm_uneval_kept_objects(std::span<Zor_object* const> objects, std::span<Zor_action* const> creators,
                             std::span<const Dbm_kept_run> runs)
{
    const bool every_creator =
        std::none_of(runs.begin(), runs.end(), [](const Dbm_kept_run& r) { return r.step == Dbm_kept_step::alone; });
    return every_creator ? mark_runs<true>(objects, creators, runs) : mark_runs<false>(objects, creators, runs);
}
