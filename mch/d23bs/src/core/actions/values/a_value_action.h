#pragma once

// What every value action of the module shares: the record of an object
// parameter read through its object class, and the result's record taken
// with a key and given back when EXECUTE ends (the update writes no journal
// line; a failed action leaves the record as it found it).

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_application.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_value.h"

// The result's record of an action under a key while EXECUTE runs.
template <class Object>
using D23bs_result = Zor_keyed_result<Object, &Object::access_val, &Object::update_val>;
