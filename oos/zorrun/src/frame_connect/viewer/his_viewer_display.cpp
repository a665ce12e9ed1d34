// The viewer as the model files' display of histories. What the display
// interface asks besides the viewer goes on to the one installed before
// (the dialog's, or the batch behaviour).

#include "frame_connect/his_viewer.h"

#include "file_io/fil_hooks.h"

namespace {

class Viewer_display final : public Fil_display_forwarding {
public:
    void show_history(const char* file, zor_boolean preview, const char* text, const char* version) override
    {
        his_show_history(file, preview, text, version);
    }
    void text_viewer(const char* text, const char* save_target) override
    {
        if (save_target != nullptr)
            his_set_save_target(save_target);
        his_text_viewer(text, nullptr);
    }
    zor_boolean popup_exists() override { return his_viewer_exists(); }
};

Viewer_display viewer_display;

} // namespace

void his_install_viewer() { viewer_display.install_over_current("frame viewer"); }
