#pragma once

// A batch of redefinitions: a command that redefines many objects in one go
// (cutting a selection loose from its constructions) opens one around them,
// so that the work of each redefinition does not grow with the size of the
// families around it.
//
// While a batch is open:
// - The families of the objects it was opened with carry the batch's marker
//   (one walk for all of them). The marked set is closed under the family
//   links: whatever a marked element reaches is marked. So an object
//   without the marker is in the family of no marked object, and the loop
//   check of a redefinition of a marked object by an unmarked one needs no
//   walk; every other case is checked as without a batch. After each
//   redefinition the links the redefined object took over (and those of a
//   creator it left) are followed under the same marker, so the set stays
//   closed.
// - A redefined object is invalidated alone; its family is invalidated when
//   the batch closes, in one walk for all of them that enters no element
//   twice. Until then the families below the redefined objects still count
//   as evaluated.
// The objects to redefine and those they are redefined by exist when the
// batch opens: an object made later by a marked element's links would not
// carry the marker. Batches do not nest: one opened inside another leaves
// everything to the outer one.

#include "dbm/dbm_defs.h"

#include <span>
#include <unordered_set>
#include <vector>

class Dbm_redefine_batch {
public:
    explicit Dbm_redefine_batch(std::span<Zor_object* const> objects);
    // Invalidates the families of the objects redefined meanwhile.
    ~Dbm_redefine_batch();
    Dbm_redefine_batch(const Dbm_redefine_batch&) = delete;
    Dbm_redefine_batch& operator=(const Dbm_redefine_batch&) = delete;

    // The open batch, or nullptr.
    static Dbm_redefine_batch* open();

    // ---- for the redefinitions ----------------------------------------------
    // True when `by` is certainly not in the family of `redefined`.
    bool rules_out_family(const Zor_object* redefined, const Zor_object* by) const;
    bool covers(const Zor_object* object) const;
    // `redefined` now has the links of the object it was redefined by;
    // `covered`: one of the two carried the marker before; `left`: a creator
    // that lost it and stays.
    void redefined(Zor_object* redefined, bool covered, Zor_action* left);
    // Takes over the invalidation of the family of `redefined`.
    void defer_invalidation(Zor_object* redefined);
    // An object freed while the batch is open (called before the object's
    // markers are forgotten).
    void forget(Zor_object* freed);
    // Invalidates the families deferred so far, now: before an evaluation
    // inside the batch that may read what lies below a redefined object.
    void flush();

private:
    void invalidate_deferred();
    void follow(Zor_object* object);
    void follow(Zor_action* action);

    bool active_ = false;
    int family_marker_;
    // Carried by the objects of deferred_, so that an object is deferred
    // once and a freed object needs no look-up unless it was deferred.
    int deferred_marker_;
    std::vector<Zor_object*> deferred_;
    // Deferred objects freed since (rare): passed over.
    std::unordered_set<const Zor_object*> freed_;
};
