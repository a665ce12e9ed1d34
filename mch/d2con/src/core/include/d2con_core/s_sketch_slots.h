#pragma once

// The framework slots of the sketch actions (point, line and circle
// sketches). The input that makes their constructions lives in the display
// library, which installs its routines here; without them the actions make
// nothing.

#include "dbm/dbm_defs.h"

struct D2con_sketch_slots {
    void (*pre_action)(Zor_action* sketch) = nullptr;
    // ok: the click made a construction, which now holds the result.
    void (*execute)(Zor_action* sketch, zor_boolean& ok) = nullptr;
    // The end of the sketch, done or given up: its state is freed.
    void (*post_action)(Zor_action* sketch) = nullptr;
};

// Gives the routines installed before.
D2con_sketch_slots d2con_set_sketch_slots(const D2con_sketch_slots& slots);
const D2con_sketch_slots& d2con_sketch_slots();
