#pragma once

// What the create dialogs need around them: the four column windows of the
// main window (groups, entries, parameters, values), the data words of the
// basic module's dialog events, and the ring of the last created actions.
//
// Without dialog windows (batch, tests) the column operations do nothing;
// without the basic module no event carries an item and none is made.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <array>
#include <initializer_list>
#include <vector>
#include <memory>

class Zor_column_window;
struct zor_column_method_rec;

// ---- column windows ----------------------------------------------------------
inline constexpr int dia_column_groups = 1;
inline constexpr int dia_column_entries = 2;
inline constexpr int dia_column_pars = 3;
inline constexpr int dia_column_values = 4;
// The main window hands its column windows over once they exist (null: gone).
void dia_set_column_windows(Zor_column_window* groups, Zor_column_window* entries, Zor_column_window* pars,
                            Zor_column_window* values);
Zor_column_window* dia_column_window(int number);
void dia_clear_column(int number);
// Draws the parameter column again (its cells' marks changed), when there is one.
void dia_redraw_par_column();
// Highlights only the cell of the item.
void dia_highlight_in_column(int number, void* item);
void dia_clear_column_highlight(int number);
// The parameter column of an action node or object type, as the create
// dialogs fill it.
void dia_fill_par_column(void* node);

// ---- the events' data ------------------------------------------------------------
class Dia_event_data_interface {
public:
    static constexpr const char* interface_name = "dialog event data";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_event_data_interface() = default;
    // The item an event carries as its first data word: the node of a
    // prop_or_par_event, enum_event, recurs_act_event, menu_event ...
    virtual void* event_item(Zor_event* /*event*/) { return nullptr; }
    // A new event of the node carrying the item; none without the module.
    virtual Zor_event* make_event(zor_node_rec* /*event_node*/, void* /*item*/) { return nullptr; }
};
Dia_event_data_interface& dia_event_data();
Dia_event_data_interface* dia_install_event_data(Dia_event_data_interface* data, const char* owner);

// The basic module's event node of that name (null when it has none).
zor_node_rec* dia_event_node(const char* name);
void dia_add_mask(const char* name);
void dia_remove_mask(const char* name);
// The pending event, when it is one of that name; null otherwise.
Zor_event* dia_pending_event_named(const char* name);
// The node a pending event of that name carries; null otherwise.
zor_node_rec* dia_pending_event_node(const char* name);
// Posts an event of that name carrying the item to the program's own window;
// false when none could be made.
zor_boolean dia_post_node_event(const char* name, void* item);

// ---- the last created actions ---------------------------------------------------
inline constexpr int dia_recent_action_count = 5;
// Newest first; empty entries are null.
std::array<zor_node_rec*, dia_recent_action_count> dia_recent_actions();
void dia_note_recent_action(zor_node_rec* action_node);
void dia_clear_recent_actions();
// The model converter sets it at its start: creations are not remembered.
void dia_set_converter_mode(zor_boolean on);
zor_boolean dia_get_converter_mode();

// ---- savers ----------------------------------------------------------------------
// The whole state block and the input mask, given back on every way out.
class Dia_state_guard {
public:
    Dia_state_guard();
    ~Dia_state_guard();
    Dia_state_guard(const Dia_state_guard&) = delete;
    Dia_state_guard& operator=(const Dia_state_guard&) = delete;

private:
    std::unique_ptr<struct dia_state_rec> state_;
    std::unique_ptr<struct zor_event_mask> mask_;
};
// The select mode, given back at the end.
class Dia_select_mode_guard {
public:
    Dia_select_mode_guard();
    ~Dia_select_mode_guard();
    Dia_select_mode_guard(const Dia_select_mode_guard&) = delete;
    Dia_select_mode_guard& operator=(const Dia_select_mode_guard&) = delete;

private:
    int mode_;
};
// The input mask alone.
class Dia_mask_guard {
public:
    Dia_mask_guard();
    ~Dia_mask_guard();
    Dia_mask_guard(const Dia_mask_guard&) = delete;
    Dia_mask_guard& operator=(const Dia_mask_guard&) = delete;

private:
    std::unique_ptr<struct zor_event_mask> mask_;
};

// ---- the system settings and questions of the create dialogs --------------------
class Dia_create_host_interface {
public:
    static constexpr const char* interface_name = "dialog create host";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_create_host_interface() = default;
    // The execution-cursor and preselection switches of the system settings.
    virtual zor_boolean exec_cursor_on() { return false; }
    virtual zor_boolean preselection_on() { return false; }
    // A question with buttons in its text; answers the button pressed (from
    // 1), -1 for a click outside the box. Without the popups the text is
    // reported and the first button answers.
    virtual int question(int number, const char* text);
};
Dia_create_host_interface& dia_create_host();
Dia_create_host_interface* dia_install_create_host(Dia_create_host_interface* host, const char* owner);

// The contents of column windows (what they show, how, their highlights and
// scroll position), given back at the end of a nested dialog; with `clear`
// the windows are cleared and their event nodes leave the input mask until
// then (the mask is the caller's to restore).
class Dia_columns_saver {
public:
    Dia_columns_saver(std::initializer_list<int> numbers, zor_boolean clear);
    ~Dia_columns_saver();
    Dia_columns_saver(const Dia_columns_saver&) = delete;
    Dia_columns_saver& operator=(const Dia_columns_saver&) = delete;
    // The saved node of a column (null when none was saved).
    void* saved_nodes(int number) const;

private:
    struct Saved;
    std::vector<std::unique_ptr<Saved>> saved_;
};
