// The interactive side of the dialog: questions as popups, the text line,
// the main loop with its stop question, and the save at the end.

#include "v3_start/v3_start.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_dialog/v3_dialog_defer.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_model/v3_model_file.h"
#include "v3_tables/v3_tables.h"
#include "v3_xwin/v3_xwin.h"

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <cstring>

namespace {

constexpr int text_line_capacity = 120;

void consume()
{
    v3_current_event().consumed = true;
    v3_current_event().window_class = v3_wc::nothing;
}

std::uint32_t grid_classes(const V3_popup_grid& grid)
{
    return grid.record ? grid.record->window_class : 0;
}

// A popup question at (x, y) of the graphic window: the field clicked,
// the default field on a key, -1 otherwise, -2 for a window command when
// `command_answer` asks for it.
int popup_question(const std::string& text, int x, int y, bool command_answer)
{
    if (v3_flags().batch || v3_flags().no_dialog_loop)
        return -1;
    V3_popup_grid grid;
    const int default_field = xwin_text_popup(x, y, text.c_str(), v3_windows().graphic.drawable, grid);
    v3_accepted_classes() |= v3_wc::text | grid_classes(grid);
    dialog_main_loop_step();
    V3_current_event& e = v3_current_event();
    int answer = -1;
    if (grid.record && e.window_class == grid.record->window_class) {
        answer = xwin_popup_text_hit(text.c_str(), grid);
        consume();
    } else if (e.window_class == v3_wc::changed) {
        answer = command_answer ? -2 : -1;
    } else if (e.key != 0) {
        answer = default_field;
    }
    xwin_close_popup(grid);
    return answer;
}

class Interactive_dialog final : public V3_dialog {
public:
    int confirm(const std::string& text) override { return popup_question(text, 50, 250, true); }
    int message(const std::string& text) override { return popup_question(text, 300, 250, false); }
    int ask_choice(const std::string& text) override { return popup_question(text, 300, 250, false); }
    void show_status_text(const std::string& text) override { xwin_show_status_window_text(text.c_str()); }
    void clear_status_text() override { xwin_clear_status_window(); }
    void show_status_message(const std::string& text) override { xwin_show_message(text.c_str()); }
    std::string ask_file_name(const std::string& prompt, char) override
    {
        std::string line = prompt;
        xwin_clear_text_window();
        const bool accepted = dialog_read_text_line(line);
        xwin_clear_text_window();
        return accepted ? line : std::string();
    }
    void main_window_size(int* width, int* height) override
    {
        *width = v3_windows().top.width;
        *height = v3_windows().top.height;
    }
    bool in_dialog_loop() const override { return dialog_loop_running(); }
    bool has_text_input() const override { return true; }
    bool input_status_text(std::string& text) override
    {
        for (;;) {
            std::string line = text;
            if (dialog_read_text_line(line)) {
                text = line;
                return true;
            }
            // Another event broke the input off: it is dropped and the
            // question asked again.
            consume();
            xwin_clear_status_window();
        }
    }
    void switch_progress(bool on) override { xwin_switch_show_activity(on); }
    void show_progress(int percent) override { xwin_show_percent(percent); }
};

Interactive_dialog& interactive()
{
    static Interactive_dialog dialog;
    return dialog;
}

// Column 1: the element types of the loaded applications, one row of 50
// pixels each (row r from top + 50 r - 49), as icons where they have one.
void show_column_1()
{
    V3_window& w = v3_windows().column[0];
    xwin_clear_window(w);
    int row = 1;
    for (const v3_type_list* t = v3_tables().all_types; t; t = t->next, ++row) {
        const v3_rule_node* node = v3_type_node(t->application, t->primitive);
        if (!node)
            continue;
        if (node->icon) {
            xwin_draw_icon_data(w, node->icon, row);
        } else {
            w.text_position = 4;
            w.vertical_position = 50 * row - 49 + 28;
            xwin_draw_text(w, node->text);
        }
    }
}

// The fixed windows with their names where the icons would stand.
void draw_buttons()
{
    V3_window_table& t = v3_windows();
    struct Label {
        V3_window* w;
        const char* text;
    };
    const Label labels[] = {{&t.create, "cre"}, {&t.edit, "edi"},  {&t.del, "del"},   {&t.redraw, "red"},
                            {&t.layer, "lay"},  {&t.names, "nam"}, {&t.stop, "STOP"}, {&t.command, "set"}};
    // The global windows first: a narrow window lays them over the others.
    for (V3_window& g : t.global) {
        V3_window shown = g;
        shown.foreground = 4;
        xwin_draw_frame(shown);
    }
    // Without their icons the dark buttons show their names in the
    // foreground colour.
    for (const Label& l : labels) {
        V3_window shown = *l.w;
        if (shown.background == 0)
            shown.foreground = 4;
        xwin_draw_frame(shown);
        shown.text_position = 4;
        shown.vertical_position = 30;
        xwin_draw_text(shown, l.text);
    }
}

// The main loop's classes: the modes, STOP, column 1 and the redraw.
constexpr std::uint32_t loop_classes = v3_wc::create | v3_wc::edit | v3_wc::del | v3_wc::stop | v3_wc::column1 |
                                       v3_wc::redraw | v3_wc::changed;

} // namespace

void dialog_redraw_all()
{
    xwin_draw_all_frames();
    draw_buttons();
    show_column_1();
}

void dialog_install_interactive()
{
    v3_install_dialog(&interactive(), "v3 start-up");
}

bool dialog_read_text_line(std::string& buffer)
{
    const std::size_t bar = buffer.find('|');
    const std::string prompt = buffer.substr(0, bar);
    const std::string fallback = bar == std::string::npos ? std::string() : buffer.substr(bar + 1);
    V3_window& w = v3_windows().text;
    xwin_write_text_window(prompt.c_str());
    char text[text_line_capacity + 1] = {};
    std::strncpy(text, fallback.c_str(), text_line_capacity);
    int length = static_cast<int>(std::strlen(text));
    int cursor = 0;
    const int start = w.text_position;
    xwin_draw_text(w, text);
    w.text_position = start;
    const std::uint32_t saved_mask = v3_accepted_classes();
    v3_accepted_classes() |= v3_wc::text;
    bool accepted = false;
    bool edited = false;
    for (;;) {
        xwin_set_cursor_visible(w, true);
        dialog_main_loop_step();
        V3_current_event& e = v3_current_event();
        xwin_set_cursor_visible(w, false);
        if (e.window_class == v3_wc::changed) {
            // The dialog was drawn again: the line with it.
            xwin_write_text_window(prompt.c_str());
            w.text_position = start;
            xwin_draw_text(w, text);
            w.text_position = start + cursor * std::max(xwin_cell_width(), 1);
            consume();
            continue;
        }
        if (e.key == 0 && (e.character == 'c' || e.character == 'C')) {
            e.key = XK_Return;
            e.window_class = v3_wc::text;
        }
        if (e.window_class == v3_wc::text && e.key == 0 && v3_xwin_options().chinese) {
            // The input tool of this option is not part of the system.
            xwin_show_message("input tool not installed");
            consume();
            continue;
        }
        if (e.window_class != v3_wc::text || e.key == 0)
            break; // left for the caller
        if (e.key == XK_Return || e.key == XK_KP_Enter) {
            accepted = true;
        } else {
            xwin_edit_field_key(w, e.key, text_line_capacity, text, length, cursor, ' ');
            edited = true;
        }
        text[length] = 0;
        consume();
        // A full line is taken as it stands.
        if (!accepted && length > 79 && (e.key < 0xff00 || e.key > 0xffff)) {
            v3_dialog().ring_bell(100);
            accepted = edited = true;
        }
        if (accepted)
            break;
    }
    v3_accepted_classes() = saved_mask;
    buffer = accepted && edited ? std::string(text, static_cast<std::size_t>(length)) : fallback;
    return accepted;
}

int dialog_ask_stop()
{
    V3_current_event& e = v3_current_event();
    if (e.window_class != v3_wc::stop || e.consumed)
        return 0;
    consume();
    xwin_clear_text_window();
    std::string line = "stop ? |yes";
    const bool accepted = dialog_read_text_line(line);
    xwin_clear_text_window();
    const bool yes = accepted && (line.empty() || std::strchr("yYjJ", line[0]) != nullptr);
    v3_current_event().window_class = v3_wc::create;
    v3_current_event().consumed = false;
    return yes ? 1 : 0;
}

void dialog_interactive_loop()
{
    v3_accepted_classes() = 0;
    dialog_loop_running() = true;
    dialog_clear_deferred_command();
    dialog_selection_flags() = {};
    for (int a = 0; a <= v3_tables().last_application && !dialog_selection_flags().stop; ++a)
        if (dialog_bound_table(a)) {
            dialog_hook_select(a, nullptr, nullptr);
            if (dialog_selection_flags().veto) {
                dialog_loop_running() = false;
                return;
            }
        }
    dialog_redraw_all();
    xwin_clear_text_window();
    const std::string shown = std::filesystem::path(dialog_model_name()).filename().string();
    xwin_show_status_window_text(shown.c_str());
    v3_current_event().window_class = v3_wc::create;
    v3_current_event().consumed = false;
    long pass = 0;
    for (;;) {
        dialog_run_deferred_command();
        V3_current_event& e = v3_current_event();
        if (dialog_ask_stop() == 1)
            break;
        switch (e.window_class) {
        case v3_wc::changed:
        case v3_wc::redraw:
        case v3_wc::create:
        case v3_wc::edit:
        case v3_wc::del:
        case v3_wc::column1:
            consume();
            break;
        default:
            break;
        }
        if (++pass % 49 == 0) {
            dialog_selection_flags().stop = false;
            for (int a = 0; a <= v3_tables().last_application && !dialog_selection_flags().stop; ++a)
                if (dialog_bound_table(a))
                    dialog_hook_idle(a);
        }
        v3_accepted_classes() = loop_classes;
        dialog_main_loop_step();
    }
    consume();
    dialog_loop_running() = false;
}

bool dialog_save_at_exit()
{
    if (!v3_top_layer)
        return false;
    const std::string model = dialog_model_name();
    for (;;) {
        std::string line = "save as ? |" + model;
        xwin_clear_text_window();
        const bool accepted = dialog_read_text_line(line);
        xwin_clear_text_window();
        if (accepted && !line.empty()) {
            if (line.size() > 5 && line.compare(line.size() - 4, 4, ".top") == 0)
                line.resize(line.size() - 4);
            return fil_write_all(v3_top_layer, line.c_str());
        }
        // Declining asks whether to leave without saving (answer 2).
        const char* question = v3_prompt_text(132);
        if (v3_dialog().message(*question ? question : "save the model ?%< yes >  [ no ]%") == 2)
            return false;
    }
}
