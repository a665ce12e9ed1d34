#pragma once

// The modules of the program ("basic", then "d23bs") registered and linked
// once per test program.

#include "basic_core/basic_register.h"
#include "d23bs_core/d23bs_register.h"

#include "dbm/zor_application.h"

inline void d23_register_modules()
{
    static const bool registered = [] {
        basic_module_register();
        d23bs_module_register();
        dbm_init_applications();
        return true;
    }();
    (void)registered;
}
