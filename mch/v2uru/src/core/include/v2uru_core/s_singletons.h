#pragma once

// The module's single instances live in the same static slots and on the
// same destruction list as the basic module's: the list destroys the newest
// first, so the module's go before those of the modules it was built on.

#include "basic_core/s_singletons.h"
