// The viewer as the model files' display of histories. What the display
// interface asks besides the viewer goes on to the one installed before
// (the dialog's, or the batch behaviour).

#include "frame_connect/his_viewer.h"

#include "file_io/fil_hooks.h"

namespace {

class Viewer_display final : public Fil_display_interface {
public:
    Fil_display_interface* before = nullptr;

    Fil_display_interface& next() { return before != nullptr ? *before : fallback; }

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

    zor_boolean has_display() override { return next().has_display(); }
    zor_boolean dialog_active() override { return next().dialog_active(); }
    zor_boolean reset_views(Zor_basket_rec* basket) override { return next().reset_views(basket); }
    void full_redisplay() override { next().full_redisplay(); }
    void post_load_refresh(Zor_basket_rec* basket) override { next().post_load_refresh(basket); }
    void* open_box(const char* text) override { return next().open_box(text); }
    zor_boolean stop_pressed(void* box) override { return next().stop_pressed(box); }
    void close_box(void* box) override { next().close_box(box); }
    zor_boolean select(const char* title, const std::vector<Zor_dynstring>& lines, int default_line,
                       int* chosen) override
    {
        return next().select(title, lines, default_line, chosen);
    }
    int choice(const char* text) override { return next().choice(text); }
    zor_boolean show_bitmap(const char* file, const char* text) override { return next().show_bitmap(file, text); }
    std::vector<Zor_dynstring> picture_version_strings(const char* file) override
    {
        return next().picture_version_strings(file);
    }
    zor_boolean ask_overwrite(const char* file_name, const char* question) override
    {
        return next().ask_overwrite(file_name, question);
    }
    zor_boolean ask_comment(Zor_dynstring* comment) override { return next().ask_comment(comment); }
    void post_open_events() override { next().post_open_events(); }

private:
    Fil_display_interface fallback;
};

Viewer_display viewer_display;

} // namespace

void his_install_viewer()
{
    if (&fil_display() == &viewer_display)
        return;
    Fil_display_interface* before = fil_install_display(&viewer_display, "frame viewer");
    viewer_display.before = before != &viewer_display ? before : nullptr;
}
