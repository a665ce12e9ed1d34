#pragma once

// Keyed access to an object's value record. An accessor hands out the live
// record and fills the access record with the key it was taken for (and,
// where the object value asks for one, a copy of the record as it was);
// after changing the record in place the caller hands the access record back
// to the matching update, which checks the key, writes the journal entry of
// the edit when asked and frees the copy.

#include "dbm/dbm_defs.h"

struct objval_access_rec {
    Zor_value* old_value = nullptr;  // owned
    zor_node_rec* key = nullptr;

    objval_access_rec() = default;
    objval_access_rec(const objval_access_rec&) = delete;
    objval_access_rec& operator=(const objval_access_rec&) = delete;
    ~objval_access_rec();
};

// The update's common steps: false (and the severe error "You're updating
// this objval with the wrong key !") when the key is not `expected`;
// otherwise the journal entry of an edit of the object when `protocol` is set
// and the object is not waiting for its first evaluation.
zor_boolean basic_update_objval(Zor_object* object, const objval_access_rec& access, const zor_node_rec* expected,
                                zor_boolean protocol);
