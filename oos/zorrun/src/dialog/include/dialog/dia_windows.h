#pragma once

// The four title windows and four column windows of the main window, as a
// nested dialog sees them: what they show is part of the outer dialog's
// state, saved before the inner dialog redraws them and given back after.
//
// The main window hands its title windows over once they exist, with the
// routine a click on one of them runs (it posts the window's event). The
// column windows come through dia_set_column_windows. Without windows
// (batch, tests without a display) every operation here does nothing.
//
// A saved record holds each window's whole contents: for a title window
// its icon, text, event node, click routine and popup routine with their
// data and its highlight; for a column window its items, column method,
// event node, sender, popup and the highlighted cells (a copy, so that the
// window's own list may change meanwhile). Restoring puts exactly that back,
// except that a column that showed a model object (an object's actions, an
// effect's parameters) is left empty when the object went meanwhile: what
// the nested dialog ran may have closed its model.

#include "dbm/dbm_defs.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"

#include <array>
#include <memory>

inline constexpr int dia_title_window_count = 4;

void dia_set_title_windows(Zor_icon_window* first, Zor_icon_window* second, Zor_icon_window* third,
                           Zor_icon_window* fourth, Zor_icon_window::button_callback_t sender);
// Title window 1 to 4; null when there is none.
Zor_icon_window* dia_title_window(int number);

// What one column window shows, as its own get_contents hands it out.
struct dia_column_contents_rec {
    void* nodes = nullptr;
    zor_column_method_rec method;
    zor_node_rec* ev_node = nullptr;
    zor_fref_send_column_routine sender = nullptr;
    Widget popup_widget = nullptr;
    zor_fref_popup_column_routine popup = nullptr;
    std::unique_ptr<high_pos_vector> highlights;

    void take_from(Zor_column_window* window);
    // Shows it again where the window was scrolled to.
    void give_back(Zor_column_window* window);
};

struct dia_window_contents_rec {
    struct Title {
        zor_boolean saved = false;
        int applic_index = -1;
        int bitmap_index = 0;
        const char* def_str = nullptr;
        zor_node_rec* event_node = nullptr;
        Zor_icon_window::button_callback_t button_callback = nullptr;
        void* callback_data = nullptr;
        Zor_window::user_callback_t user_callback = nullptr;
        zor_boolean highlighted = false;
    };
    struct Column : dia_column_contents_rec {
        zor_boolean saved = false;
    };
    std::array<Title, dia_title_window_count> titles;
    std::array<Column, 4> columns;
    // The objects the columns showed, by basket and number.
    std::shared_ptr<class Sel_held_objects> held;
};

void dia_save_window_contents(dia_window_contents_rec* record);
// Gives every window that was saved its contents back (the highlights go
// back into the column; the record keeps its other fields).
void dia_restore_window_contents(dia_window_contents_rec* record);
// Empties the four title windows (no icon, empty text) and the four columns.
void dia_clear_window_contents();
// The same for title and column windows 2 to 4; the first of each stays.
void dia_clear_lower_window_contents();
// Redraws the parameter column (column window 3).
void dia_refresh_parameter_column();
// Takes the event nodes that the eight windows send out of the input mask.
void dia_remove_window_events_from_mask();
// The same for title windows, or column windows, `first` to 4 only.
void dia_remove_title_events_from_mask(int first);
void dia_remove_column_events_from_mask(int first);

// ---- what the dialogs show in a title window ---------------------------------
// The node's icon (its name, bitmap and application index), a click
// posting an event of `event_node` (through `sender` when given, which
// fills the event, else as a bare event of the node); `popup` builds the
// window's menu of the right button (none: no menu).
void dia_show_title_icon(int number, zor_node_rec* icon_node, zor_node_rec* event_node,
                         Zor_window::user_callback_t popup, Zor_icon_window::button_callback_t sender = nullptr);
// The icon of a marker of the basic module's icon list ("arrow_up",
// "arrow_down", "abs"), or its name when the list lacks it.
void dia_show_title_marker(int number, const char* marker, zor_node_rec* event_node);
void dia_clear_title_window(int number);
// One level down: the up arrow in title window 2 (a click sends up_event),
// title windows 3 and 4 empty.
void dia_show_up_arrow();

// The contents of all eight windows, given back at the end of a nested
// dialog. With `clear` the windows' event nodes leave the input mask and
// the windows are emptied until then (the mask is the caller's to restore:
// save it first, as the nesting rule says).
class Dia_windows_saver {
public:
    explicit Dia_windows_saver(zor_boolean clear);
    ~Dia_windows_saver();
    Dia_windows_saver(const Dia_windows_saver&) = delete;
    Dia_windows_saver& operator=(const Dia_windows_saver&) = delete;
    const dia_window_contents_rec& saved() const { return *record_; }

private:
    std::unique_ptr<dia_window_contents_rec> record_;
};
