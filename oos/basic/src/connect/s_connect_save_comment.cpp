// The comment question of a save on the display: the file history asks the
// dialog for the comment of the next save (the quit dialog's saves, the
// saving offer after an edit, a save begun in the dialog). The question is
// the comment value's own form, which shows the file's history beside the
// input field. Everything else, and the question in batch, goes on to the
// display installed before (the history viewer, or the batch behaviour).

#include "s_connect.h"

#include "basic_records/v_comment.h"
#include "basic_schema/basic_nodes.h"

#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "file_io/fil_hooks.h"
#include "runtime/fut.h"

#include <memory>

namespace {

class Save_comment_display final : public Fil_display_interface {
public:
    Fil_display_interface* before = nullptr;

    zor_boolean ask_comment(Zor_dynstring* comment) override
    {
        if (fut_batch || !dia_is_gui_ready() || comment == nullptr)
            return next().ask_comment(comment);
        std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_comment));
        auto* text = dynamic_cast<Basic_comment*>(value.get());
        if (text == nullptr)
            return false;
        text->general = false;
        text->data = *comment;
        zor_boolean ok = true;
        dia_sub_select_simple_value(&n_basic_comment, value.get(), &ok, nullptr, false);
        if (ok)
            *comment = text->data;
        return ok;
    }

    zor_boolean has_display() override { return next().has_display(); }
    zor_boolean dialog_active() override { return next().dialog_active(); }
    zor_boolean reset_views(Zor_basket_rec* basket) override { return next().reset_views(basket); }
    void full_redisplay() override { next().full_redisplay(); }
    void post_load_refresh(Zor_basket_rec* basket) override { next().post_load_refresh(basket); }
    void detach_view_display(Zor_object* view, zor_boolean detach) override
    {
        next().detach_view_display(view, detach);
    }
    void* open_box(const char* text) override { return next().open_box(text); }
    zor_boolean stop_pressed(void* box) override { return next().stop_pressed(box); }
    void close_box(void* box) override { next().close_box(box); }
    zor_boolean select(const char* title, const std::vector<Zor_dynstring>& lines, int default_line,
                       int* chosen) override
    {
        return next().select(title, lines, default_line, chosen);
    }
    int choice(const char* text) override { return next().choice(text); }
    void show_history(const char* file, zor_boolean preview, const char* text, const char* version) override
    {
        next().show_history(file, preview, text, version);
    }
    void text_viewer(const char* text, const char* save_target) override { next().text_viewer(text, save_target); }
    zor_boolean show_bitmap(const char* file, const char* text) override { return next().show_bitmap(file, text); }
    zor_boolean popup_exists() override { return next().popup_exists(); }
    std::vector<Zor_dynstring> picture_version_strings(const char* file) override
    {
        return next().picture_version_strings(file);
    }
    zor_boolean ask_overwrite(const char* file_name, const char* question) override
    {
        return next().ask_overwrite(file_name, question);
    }
    void post_open_events() override { next().post_open_events(); }

private:
    Fil_display_interface& next() { return before != nullptr ? *before : fallback; }
    Fil_display_interface fallback;
};

Save_comment_display save_comment_display;

} // namespace

void basic_connect_save_comment()
{
    if (&fil_display() == &save_comment_display)
        return;
    Fil_display_interface* before = fil_install_display(&save_comment_display, basic_connect_owner);
    save_comment_display.before = before != &save_comment_display ? before : nullptr;
}
