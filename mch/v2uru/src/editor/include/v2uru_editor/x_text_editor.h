#pragma once

// The text file editor window: a Motif main window with a menu bar (File,
// Edit, View, Help) over a scrolled multi-line text, and five dialogs (load,
// insert, save as, jump to line, find). It is built inside a widget that the
// caller gives; the caller keeps the text widget and reads the text from it
// when it wants it. Menus, loading and saving, search, tab expansion and
// scrolling are all served here, in Xt callbacks.
//
// One editor at a time: building a second window replaces the state of the
// first (the text widget, the dialogs, the menu entries, the file name and
// the search pattern). The state is dropped when its window is destroyed.
//
// Failures are warnings on the error stream ("Warning: ..."); the editor
// stays usable and a failed load leaves the text as it was.

#include <X11/Intrinsic.h>

// The client codes of the menu entries and the dialogs.
enum Text_editor_code : int {
    text_editor_help = 200,
    text_editor_load = 201,
    text_editor_insert = 202,
    text_editor_save = 203,
    text_editor_cut = 204,
    text_editor_copy = 205,
    text_editor_paste = 206,
    text_editor_clear = 207,
    text_editor_replace = 208,
    text_editor_file_top = 209,
    text_editor_file_end = 210,
    text_editor_page_down = 211,
    text_editor_page_up = 212,
    text_editor_jump = 213,
    text_editor_find_dialog = 214,
    text_editor_find_next = 215,
    text_editor_tab_blank = 216,
    text_editor_load_dialog = 300,
    text_editor_insert_dialog = 301,
    text_editor_save_dialog = 302,
    text_editor_unused_dialog = 303,
    text_editor_jump_dialog = 304,
    text_editor_search_dialog = 305,
};

struct Text_editor_window {
    Widget main_window = nullptr;
    Widget text = nullptr;
};

// Builds the editor in the parent with the initial text (none: empty).
Text_editor_window text_editor_create_window(Widget parent, const char* initial_text);

// The pieces, for those that drive the editor as a user would.
Widget text_editor_create_text(Widget parent);
Widget text_editor_create_menu_bar(Widget main_window);
// The nearest dialog shell or application shell above the widget, or none.
Widget text_editor_find_shell(Widget widget);

// The callbacks; client data is the code.
void text_editor_menu_callback(Widget widget, XtPointer code, XtPointer call);
void text_editor_ok_callback(Widget widget, XtPointer code, XtPointer call);
void text_editor_cancel_callback(Widget widget, XtPointer code, XtPointer call);

// The operations behind them, on the editor in force.
bool text_editor_load_file(bool insert);
bool text_editor_save_file();
void text_editor_find(const char* dialog_value, bool from_dialog, Time time);
void text_editor_jump_to_line(const char* dialog_value);
void text_editor_page(bool down);
void text_editor_tab_to_blank();

// The dialog of a code (300-305), or none.
Widget text_editor_dialog(int code);
// The current file name, or none before the first load, insert or save.
const char* text_editor_file_name();
