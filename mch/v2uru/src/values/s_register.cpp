#include "v2uru_values/s_register.h"

// The records that are written so far register here; until then the
// schema's own value classes stand for them.
void v2uru_register_records() {}
