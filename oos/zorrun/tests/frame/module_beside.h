#pragma once

// The basic module registered in the test's own process with the geometry
// application "geo" beside it, in the order of the program's start-up: the
// module first (its events get the first ids), then geo, then the
// applications are completed. Once a process; later calls do nothing.

#include "geo_schema.h"

#include "basic_core/basic_register.h"

#include "dbm/zor_application.h"

inline void frame_test_register_module()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    basic_module_register();
    geo_build_schema();
    dbm_init_applications();
    dbm_complete_node_records();
}
