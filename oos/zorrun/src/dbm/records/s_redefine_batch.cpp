#include "dbm/dbm_redefine_batch.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

namespace {
Dbm_redefine_batch* open_batch = nullptr;
}  // namespace

Dbm_redefine_batch::Dbm_redefine_batch(std::span<Zor_object* const> objects)
    : family_marker_(dbm_invalid_marker), deferred_marker_(dbm_invalid_marker)
{
    if (open_batch != nullptr)
        return;
    family_marker_ = dbm_alloc_marker();
    if (family_marker_ != dbm_invalid_marker)
        deferred_marker_ = dbm_alloc_marker();
    // Without its markers every redefinition goes on as on its own.
    if (deferred_marker_ == dbm_invalid_marker) {
        dbm_release_marker(family_marker_);
        return;
    }
    active_ = true;
    open_batch = this;
    for (Zor_object* o : objects) {
        if (o == nullptr || o->has_marker(family_marker_))
            continue;
        o->set_marker(family_marker_);
        follow(o);
    }
}

Dbm_redefine_batch::~Dbm_redefine_batch()
{
    if (!active_)
        return;
    open_batch = nullptr;
    dbm_release_marker(family_marker_);
    invalidate_deferred();
    dbm_release_marker(deferred_marker_);
}

void Dbm_redefine_batch::invalidate_deferred()
{
    Dbm_scoped_marker seen;
    for (Zor_object* o : deferred_) {
        if (!freed_.empty() && freed_.count(o) != 0)
            continue;
        if (!seen.valid())
            o->uneval(true);
        else if (!o->has_marker(seen.get()))
            o->uneval_family_with_marker(seen.get());
    }
    deferred_.clear();
    freed_.clear();
}

void Dbm_redefine_batch::flush()
{
    if (!active_ || deferred_.empty())
        return;
    invalidate_deferred();
    // The objects invalidated may be deferred again: their marks go. The
    // marker just given back is free to take again.
    dbm_release_marker(deferred_marker_);
    deferred_marker_ = dbm_alloc_marker();
}

Dbm_redefine_batch* Dbm_redefine_batch::open()
{
    return open_batch;
}

bool Dbm_redefine_batch::covers(const Zor_object* object) const
{
    return active_ && object != nullptr && object->has_marker(family_marker_);
}

bool Dbm_redefine_batch::rules_out_family(const Zor_object* redefined, const Zor_object* by) const
{
    return covers(redefined) && by != nullptr && !covers(by);
}

void Dbm_redefine_batch::redefined(Zor_object* redefined, bool covered, Zor_action* left)
{
    if (!active_)
        return;
    if (covered && redefined != nullptr) {
        if (!redefined->has_marker(family_marker_))
            redefined->set_marker(family_marker_);
        follow(redefined);
    }
    if (left != nullptr && left->has_marker(family_marker_))
        follow(left);
}

void Dbm_redefine_batch::defer_invalidation(Zor_object* redefined)
{
    if (redefined->has_marker(deferred_marker_))
        return;
    // A new object at the address of a deferred one freed before.
    if (!freed_.empty())
        freed_.erase(redefined);
    redefined->set_marker(deferred_marker_);
    deferred_.push_back(redefined);
}

void Dbm_redefine_batch::forget(Zor_object* freed)
{
    if (freed->has_marker(deferred_marker_))
        freed_.insert(freed);
}

// The links of the loop check's look-up, so that the marked set is the
// union of the families it would find.
void Dbm_redefine_batch::follow(Zor_object* object)
{
    dbm_cancel_stop_traverse();
    dbm_family_lookup_walk(family_marker_).run_from(object);
}

void Dbm_redefine_batch::follow(Zor_action* action)
{
    dbm_cancel_stop_traverse();
    dbm_family_lookup_walk(family_marker_).run_from(action);
}
