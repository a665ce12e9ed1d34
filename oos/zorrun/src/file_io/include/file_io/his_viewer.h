#pragma once

// The history viewer is a window of the interactive program; the frame
// installs it here. Without it (and always in batch mode) the script
// functions that show something refuse with message 224.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <vector>

struct His_viewer_hooks {
    // Shows a file's history (with its preview picture when asked).
    void (*show_history)(const char* file, zor_boolean preview, const char* text, const char* version) = nullptr;
    // Shows a text (an empty text closes the viewer); with a save target the
    // text is editable and can be saved back to that file.
    void (*text_viewer)(const char* text, const char* save_target) = nullptr;
    // Shows a picture file with a text; false when the file is no picture.
    zor_boolean (*show_bitmap)(const char* file, const char* text) = nullptr;
    zor_boolean (*popup_exists)() = nullptr;
    // The version texts of the backup pictures kept in a model file.
    std::vector<Zor_dynstring> (*picture_version_strings)(const char* file) = nullptr;
};
His_viewer_hooks& his_viewer_hooks();
