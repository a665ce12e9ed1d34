// The interactive side of the dialog: questions as popups, the text line,
// the main loop with its stop question, and the save at the end.

#include "v3_start/v3_start.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_dialog/v3_dialog_columns.h"
#include "v3_dialog/v3_dialog_create.h"
#include "v3_dialog/v3_dialog_defer.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_input.h"
#include "v3_dialog/v3_dialog_mode_loops.h"
#include "v3_dialog/v3_dialog_modes.h"
#include "v3_dialog/v3_dialog_prepare.h"
#include "v3_dialog/v3_dialog_pick.h"
#include "v3_dialog/v3_dialog_popups.h"
#include "v3_model/v3_model_file.h"
#include "v3_screen/v3_desktop.h"
#include "v3_rsc/v3_file_names.h"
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

// A popup question at (x, y) of the graphic window, answered as its kind
// says (dialog_popup_answer); ask_repeat shows it again after a window
// command.
int popup_question(const std::string& text, int x, int y, V3_question kind)
{
    if (dialog_questions_silent())
        return -1;
    for (;;) {
        V3_popup_grid grid;
        const int default_field = xwin_text_popup(x, y, text.c_str(), v3_windows().graphic.drawable, grid);
        v3_accepted_classes() |= v3_wc::text | grid_classes(grid);
        dialog_main_loop_step();
        const int hit = grid.record && v3_current_event().window_class == grid.record->window_class
                            ? xwin_popup_text_hit(text.c_str(), grid)
                            : -1;
        const V3_popup_outcome out =
            dialog_popup_answer(kind, v3_current_event(), grid_classes(grid), hit, default_field);
        xwin_close_popup(grid);
        if (out.consume || out.reopen)
            consume();
        if (!out.reopen)
            return out.answer;
    }
}

// A message that waits for one event; nothing is shown in batch.
int popup_message(const std::string& text)
{
    if (v3_flags().batch)
        return -1;
    consume();
    V3_popup_grid grid;
    xwin_text_popup(50, 250, text.c_str(), v3_windows().graphic.drawable, grid);
    v3_accepted_classes() |= grid_classes(grid);
    dialog_main_loop_step();
    int answer = -1;
    if (grid.record && v3_current_event().window_class == grid.record->window_class) {
        answer = xwin_popup_text_hit(text.c_str(), grid);
        consume();
    }
    xwin_close_popup(grid);
    return answer;
}

class Interactive_dialog final : public V3_dialog {
public:
    int confirm(const std::string& text) override { return popup_question(text, 50, 250, V3_question::confirm); }
    int message(const std::string& text) override { return popup_question(text, 300, 250, V3_question::ask); }
    int ask_choice(const std::string& text) override
    {
        return popup_question(text, 300, 250, V3_question::ask_repeat);
    }
    void finish_command(v3_element*) override { dialog_finish_command(popup_message); }
    void show_status_text(const std::string& text) override { xwin_show_status_window_text(text.c_str()); }
    void clear_status_text() override { xwin_clear_status_window(); }
    void show_status_message(const std::string& text) override { xwin_show_message(text.c_str()); }
    bool name_is_acceptable(const std::string& name) override
    {
        std::string checked = name;
        return dialog_check_model_name(&checked) == 255;
    }
    std::string ask_file_name(const std::string& prompt, char mode) override
    {
        std::string chosen;
        dialog_choose_model_file(prompt, "", mode == 'r' ? v3_mode_read : v3_mode_write, &chosen);
        return chosen;
    }
    void main_window_size(int* width, int* height) override
    {
        *width = v3_windows().top.width;
        *height = v3_windows().top.height;
    }
    bool in_dialog_loop() const override { return dialog_loop_running(); }
    v3_element* nearest_element(v3_element* layer, v3_rule_node* primitive, double x, double y,
                                double* distance) override
    {
        v3_element* found = nullptr;
        dialog_pick_nearest(primitive, layer, distance, static_cast<int>(x), static_cast<int>(y), &found);
        return found;
    }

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

// A node's row in a column: its icon, else its name.
void draw_entry(V3_window& w, const v3_rule_node* node, int row)
{
    if (node->icon) {
        xwin_draw_icon_data(w, node->icon, row);
    } else {
        w.text_position = 4;
        w.vertical_position = 50 * row - 49 + 28;
        xwin_draw_text(w, node->text);
    }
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
        draw_entry(w, node, row);
    }
}

// The type of the row of column 1 under the pointer (row r from top +
// 50 r - 49); null when the click lies below the types.
v3_rule_node* column_1_type_at_pointer()
{
    const V3_window& c1 = v3_windows().column[0];
    const int picked = (v3_current_event().y - c1.y + 49) / 50;
    const v3_type_list* t = v3_tables().all_types;
    for (int row = 1; t && row < picked; ++row)
        t = t->next;
    return t ? v3_type_node(t->application, t->primitive) : nullptr;
}

// Column 2: the definitions of the type (row r from top + 50 r - 49).
void show_column_2(v3_rule_node* type)
{
    V3_window& w = v3_windows().column[1];
    xwin_clear_window(w);
    int row = 1;
    for (const v3_rule_node* d = v3_first_child(type); d; d = d->next2)
        if (!v3_flag(d, 69, 0)) // hidden definitions take no row
            draw_entry(w, d, row++);
    w.selected_node = type;
}

// The definition of column 2 under the pointer, of the type it shows.
v3_rule_node* column_2_entry()
{
    const V3_window& w = v3_windows().column[1];
    const auto* type = static_cast<const v3_rule_node*>(w.selected_node);
    if (!type)
        return nullptr;
    return const_cast<v3_rule_node*>(column_entry_at(v3_first_child(type), w.y, v3_current_event().y));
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
                                       v3_wc::redraw | v3_wc::status | v3_wc::changed;

// What the modes and their parameter input answer besides: the other
// columns, the drawing, the fields, the global icons, names, layers and
// the rectangle; popups and the text line add their own.
constexpr std::uint32_t global_icons = v3_wc::global1 | v3_wc::global1 >> 1 | v3_wc::global1 >> 2 |
                                       v3_wc::global1 >> 3 | v3_wc::global1 >> 4 | v3_wc::global6;
constexpr std::uint32_t mode_classes = loop_classes | v3_wc::column1 << 1 | v3_wc::column1 << 2 |
                                       v3_wc::column1 << 3 | v3_wc::graphic | v3_wc::text | v3_wc::rect_all |
                                       v3_wc::field1 | v3_wc::field2 | v3_wc::field3 | v3_wc::layer |
                                       v3_wc::names | global_icons;

int status_position = 1;

enum class Loop_mode { create, edit, del };

// Asks the loaded applications whether the type (and definition) may be
// selected; false when one refuses.
bool selection_allowed(v3_rule_node* type, v3_rule_node* definition)
{
    dialog_selection_flags() = {};
    for (int a = 0; a <= v3_tables().last_application && !dialog_selection_flags().stop; ++a)
        if (dialog_bound_table(a)) {
            dialog_hook_select(a, type, definition);
            if (dialog_selection_flags().veto)
                return false;
        }
    return true;
}

v3_rule_node* first_type()
{
    for (const v3_type_list* t = v3_tables().all_types; t; t = t->next)
        if (v3_rule_node* node = v3_type_node(t->application, t->primitive); node && !v3_flag(node, 69, 0))
            return node;
    return nullptr;
}

// A definition without parameters and without direct input makes its
// element without waiting for an event: create mode on it would make
// elements without end, so the loop waits for a choice instead.
bool creates_without_input(v3_rule_node* type)
{
    const v3_rule_node* definition = dialog_first_definition(type);
    return !definition || (!v3_first_child(definition) && !v3_flag(definition, 68, 1));
}

// One run of the mode's dialog on the type; the loop waits itself when
// the mode cannot run.
void run_mode(Loop_mode mode, v3_rule_node* type)
{
    if (!type || (mode == Loop_mode::create && creates_without_input(type))) {
        dialog_main_loop_step();
        return;
    }
    v3_accepted_classes() = mode_classes;
    switch (mode) {
    case Loop_mode::create: dialog_create_mode(type); break;
    case Loop_mode::edit: dialog_edit_mode(type); break;
    case Loop_mode::del: dialog_delete_mode(type); break;
    }
}

// The status window shows the model's name.
std::string model_text()
{
    return std::filesystem::path(dialog_model_name()).filename().string();
}

} // namespace

void dialog_redraw_all()
{
    xwin_draw_all_frames();
    draw_buttons();
    show_column_1();
    if (v3_top_layer)
        dialog_show_model_text(1);
}

void dialog_install_interactive()
{
    v3_install_dialog(&interactive(), "v3 start-up");
    // The dialog engine's levels wait through the event step and read
    // names on the text line.
    dialog_set_wait(dialog_main_loop_step);
    dialog_input_state().read_text_line = dialog_read_text_line;
}

void dialog_show_model_text(int position)
{
    const std::string text = model_text();
    status_position = std::max(position, 1);
    const std::size_t from = static_cast<std::size_t>(status_position - 1);
    xwin_clear_status_window();
    xwin_show_status_window_text(from < text.size() ? text.c_str() + from : "");
}

void dialog_scroll_status()
{
    const std::uint32_t key = v3_current_event().key;
    consume();
    dialog_show_model_text(
        dialog_status_position(status_position, key, static_cast<int>(model_text().size())));
}

int dialog_popup_message(const std::string& text)
{
    return popup_message(text);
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
    dialog_last_created = nullptr;
    Loop_mode mode = Loop_mode::create;
    v3_rule_node* type = first_type();
    if (!selection_allowed(type, nullptr)) {
        dialog_loop_running() = false;
        return;
    }
    dialog_input_state().column2_entry = column_2_entry;
    // Parameter rows are counted from the top of column 3, where they show.
    v3_rule_rows().top = v3_windows().column[2].y;
    dialog_redraw_all();
    xwin_clear_text_window();
    dialog_show_model_text(1);
    v3_current_event().window_class = v3_wc::create;
    v3_current_event().consumed = false;
    long pass = 0;
    for (;;) {
        dialog_run_deferred_command();
        V3_current_event& e = v3_current_event();
        if (dialog_ask_stop() == 1)
            break;
        switch (e.window_class) {
        case v3_wc::status:
            dialog_scroll_status();
            break;
        case v3_wc::column1:
            if (v3_rule_node* picked = column_1_type_at_pointer()) {
                if (picked != type && selection_allowed(picked, nullptr))
                    type = picked;
                show_column_2(type);
            }
            consume();
            break;
        case v3_wc::create:
            mode = Loop_mode::create;
            consume();
            break;
        case v3_wc::edit:
            mode = Loop_mode::edit;
            consume();
            break;
        case v3_wc::del:
            mode = Loop_mode::del;
            consume();
            break;
        case v3_wc::changed:
        case v3_wc::redraw:
            consume();
            break;
        default:
            break;
        }
        v3_accepted_classes() = loop_classes;
        run_mode(mode, type);
        // After deleting groups a click on Edit or Create goes on with the
        // first type.
        if (mode == Loop_mode::del && type == v3_special().group &&
            (v3_current_event().window_class & (v3_wc::edit | v3_wc::create)))
            type = first_type();
        // An event no level answered is dropped, so that no mode is run
        // again on it.
        V3_current_event& left = v3_current_event();
        if (!left.consumed && !(left.window_class & loop_classes))
            consume();
        if (++pass % 49 == 0) {
            dialog_selection_flags().stop = false;
            for (int a = 0; a <= v3_tables().last_application && !dialog_selection_flags().stop; ++a)
                if (dialog_bound_table(a))
                    dialog_hook_idle(a);
        }
    }
    consume();
    dialog_input_state().column2_entry = nullptr;
    dialog_loop_running() = false;
}

bool dialog_save_at_exit()
{
    if (!v3_top_layer)
        return false;
    const std::string model = dialog_model_name();
    for (;;) {
        std::string name;
        if (dialog_choose_model_file("save as ? ", model, v3_mode_overwrite, &name))
            return fil_write_all(v3_top_layer, name.c_str());
        // Declining asks whether to leave without saving (answer 2).
        const char* question = v3_prompt_text(132);
        if (v3_dialog().message(*question ? question : "save the model ?%< yes >  [ no ]%") == 2)
            return false;
    }
}
