#pragma once

// The icon caches' side of the model files and the script bindings.

#include "runtime/zor_types.h"

// Registers the table "icon_cache functions" (idempotent).
void ima_register_icon_functions();
// Connects the model files (icon records, user icons) to the icon caches
// and registers the icon script functions.
void ima_install_model_files();
// Writes the icon cache of every application; false when one write failed.
zor_boolean ima_write_all_icons();
