#pragma once

// The lock of an object type while its definition is edited: no object of
// it, nor of a type derived from it, may be made meanwhile.

#include "dbm/dbm_defs.h"

// Sets (true) or removes (false) att_object_locked on the type and on every
// type that derives from it, depth first in the order of the derived types.
void basic_lock_object_type(zor_node_rec* type, zor_boolean set);
