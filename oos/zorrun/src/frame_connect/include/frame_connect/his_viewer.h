#pragma once

// The history viewer: one non-modal window of the interactive program that
// shows a text, optionally under a picture (a file's history with its
// preview, a notice, a text file to edit and save back, a raster picture
// with its description). Its File menu saves the text as a UNIX or Windows
// text file (or back to the file it shows for editing), its Search menu
// searches with '*' patterns, its Help menu says what it shows. There is
// at most one viewer; every call replaces what it shows. Without a display
// nothing is shown.

#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <string>

// Shows the text and the picture (none: the text alone, in 40 rows; with a
// picture 11 rows under it); an empty text closes the viewer. The picture
// stays the caller's and is current only during the call.
void his_text_viewer(const char* text, XImage* picture);
// The whole file without picture; false when it cannot be read or is empty.
zor_boolean his_text_viewer_file(const char* file_name);
// A file's history up to the version text (empty: all), after the leading
// text; with `preview` and no picture the box that says why there is none.
void his_show_history(const char* file_name, zor_boolean preview, const char* leading, const char* version);
zor_boolean his_viewer_exists();
// The file that the next viewer call shows for editing (and saves back to).
void his_set_save_target(const char* file_name);
// The picture later exposures and scrolls redraw (none: nothing).
void his_set_current_picture(XImage* picture);

// The menus' values: File 0 save as UNIX text, 1 as Windows text (both ask
// for a name), 2 save back to the save target, 3 close; Search 0 the search
// dialog, 1 to the top, 2 to the bottom; Help 0.
void his_file_menu(int value);
void his_search_menu(int value);
void his_help_menu();
// The search dialog's buttons: forward (true) or backward from the
// insertion position; "Not found" in its result field when nothing matched.
void his_search(const char* pattern, zor_boolean forward);
// How Save as asks for the name of a new text file: with the pattern and
// the directory, the name chosen, empty when cancelled. The program
// installs the frame's file selection; by default the toolkit's file
// selection dialog asks.
using His_file_selection = std::string (*)(const char* pattern, const char* directory);
void his_set_file_selection(His_file_selection selection);
// Writes the viewer's text to the file (carriage returns before the line
// ends with `windows`); false when nothing was written.
zor_boolean his_save_text(const char* file_name, zor_boolean windows);

// Where a search starts and what it finds, on the viewer's text: forward
// from one after the insertion position and then from the beginning;
// backward before the position one left of it and then in the whole text.
zor_boolean his_search_forward(const std::string& text, int insertion, const char* pattern, int* start, int* end);
zor_boolean his_search_backward(const std::string& text, int insertion, const char* pattern, int* start, int* end);

// The viewer's widgets (null while it does not exist), for the program
// around it and its tests.
struct His_viewer_widgets {
    Widget form = nullptr;
    Widget text = nullptr;
    Widget picture_window = nullptr;
    Widget drawing_area = nullptr;
    Widget save_entry = nullptr;
    Widget search_dialog = nullptr;
    Widget search_output = nullptr;
};
His_viewer_widgets his_viewer_widgets();

// The frame's viewer becomes the model files' display of histories.
void his_install_viewer();
