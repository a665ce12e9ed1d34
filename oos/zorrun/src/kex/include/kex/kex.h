#pragma once

// The script interpreter KEX: value cells, registration of object types and
// built-in functions, program areas and runs, errors, line sinks and the
// small text readers.
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "kex/kex_system_types.h"
#include "kex/kex_program.h"
#include "kex/kex_error.h"
#include "kex/kex_host.h"
#include "kex/kex_textline.h"
#include "kex/psr.h"
