#pragma once

// The standard library directory (what "+" stands for in file names and
// location tables) changed from `old_path` to `new_path`: the tables'
// entries under "+" that exist only under the old directory keep it as an
// absolute path, the user's table holds "+" exactly once and no other name
// of the new directory, and the flags say which table changed an entry.
// The converter calls it too.
#include "dbm/dbm_defs.h"

void basic_set_standard_library(const char* old_path, const char* new_path, zor_boolean* user_changed,
                                zor_boolean* system_changed);
