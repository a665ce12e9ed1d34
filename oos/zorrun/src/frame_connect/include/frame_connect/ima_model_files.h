#pragma once

// The icon caches' side of the model files and the script bindings.

#include "runtime/zor_types.h"

// Links the table "icon_cache functions" into a program.
void ima_link_icon_functions();
// Connects the model files (icon records, user icons) to the icon caches
// and links the icon script functions.
void ima_install_model_files();
// Writes the icon cache of every application; false when one write failed.
zor_boolean ima_write_all_icons();
