#pragma once

// The V3 window layer on plain Xlib: one top-level window cut into the
// rectangles of the window table (v3_screen/v3_windows.h), its own colour
// map and colour indices, one text font, the text and status windows, and
// the wait for the user's next answer with recording and replay. Every
// drawing operation does nothing in batch mode.

#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"

#include <cstdint>
#include <string>

// The start-up options this layer reads; the dialog's start-up fills them.
struct V3_xwin_options {
    bool synchronous = false;
    bool x_crosshair = false; // the server's cross-hair instead of drawn lines
    bool iconic = false;
    bool cyrillic = false;
    bool chinese = false;
    bool monochrome = false;
    bool multicolor = false;  // no private colour map; monochrome without free planes
    int width = 0;            // both at least 1: the window's size
    int height = 0;
};
V3_xwin_options& v3_xwin_options();

// 1 on success, 0 with the message printed. In batch mode only the
// display is opened and a running interactive system looked for.
int xwin_open_display();
bool xwin_interactive_system_present();
void xwin_set_font_path(const std::string& directory);
void xwin_display_logo();
void xwin_restore_colormap();
void xwin_normal_cursor();
void xwin_busy_cursor();
// The connection and the top-level window, for the converter (an X
// Display* and Window; null and 0 before the start-up).
void* xwin_display();
unsigned long xwin_main_window();
// One-bit pixmaps for the graphic window, 0 in batch mode or on failure.
unsigned long xwin_create_bitmap(const unsigned char* bits, int width, int height);
unsigned long xwin_read_bitmap_file(const char* path);
// The item of the grid under the last position when no key is pending
// and the last answer was no 'C' or 'c': its index and its key character
// (the index-th of `keys`); sets the item-chosen flag.
bool xwin_menu_item_at_pointer(char& key, int& index, const char* keys, const V3_popup_grid& grid);
bool& xwin_item_chosen();
// Closes the display (tests and the end of a run).
void xwin_close_display();

// Colours by index.
int xwin_color_count();
bool xwin_true_color();
bool xwin_monochrome();
unsigned long xwin_pixel(int index);
struct V3_color_record {
    unsigned long pixel = 0;
    std::uint16_t red = 0, green = 0, blue = 0;
};
int xwin_query_colors(int count, int extra, V3_color_record* records);
void xwin_store_colors(int count, int extra, V3_color_record* records);
void xwin_shift_color(int index, int red_step, int green_step, int blue_step);

// Rectangles.
void xwin_draw_frame(V3_window& w);
void xwin_draw_all_frames();
void xwin_clear_text_area(V3_window& w);
void xwin_clear_window(V3_window& w);
void xwin_clear_rest(V3_window& w);
void xwin_draw_icon(V3_window& w, unsigned long sheet, int icon, int row);
void xwin_draw_icon_data(V3_window& w, const unsigned char* bits, int row);
void xwin_copy_icon(V3_window& w, unsigned long sheet, int icon, int row);
void xwin_open_popup(int x, int y, int width, int height, int columns, int rows, unsigned long target,
                     V3_popup_grid& grid);
void xwin_close_popup(V3_popup_grid& grid);

// Text.
int xwin_draw_text(V3_window& w, const char* text);
bool xwin_font_is_loaded(const char* name);
void xwin_select_font(const char* name);
void xwin_restore_font();
int xwin_cell_width();
void xwin_draw_cursor(V3_window& w);
void xwin_set_cursor_visible(V3_window& w, bool show);
void xwin_move_cursor(V3_window& w, int cells);
void xwin_move_text_cursor(int cells);
void xwin_show_text_cursor(bool show);
void xwin_center_text_cursor();

// Text popups (the layout of v3_screen/v3_text_popup.h): the default
// field's number, -1 without one or in batch mode.
int xwin_text_popup(int x, int y, const char* text, unsigned long target, V3_popup_grid& grid);
void xwin_draw_popup_line(const V3_popup_grid& grid, const char* text, int length, int line, int& x, int& y);
void xwin_draw_field_box(int line_x, int baseline, int first, int last, bool is_default, unsigned long drawable);
// The field under the current event's position, 0 when none.
int xwin_popup_text_hit(const char* text, const V3_popup_grid& grid);
// 256 characters in 8 rows of 32.
void xwin_char_table_popup(int columns, int rows, unsigned long target, V3_popup_grid& grid, bool& done,
                           const unsigned char* characters);

// The bottom line.
void xwin_write_text_window(const char* text);
void xwin_clear_text_window();
void xwin_show_status_window_text(const char* text);
void xwin_clear_status_window();
void xwin_print_value(const char* format, double value);
void xwin_show_message(const char* text);
void xwin_switch_show_activity(bool on);
void xwin_show_percent(int percent);
void xwin_show_activity(bool start, bool stop);

// Pointer feedback at a position in the graphic area, drawn with
// exclusive or: a second call at the same place removes it.
using V3_feedback = void (*)(int x, int y);
void xwin_crosshair_feedback(int x, int y);
void xwin_rubber_rectangle_feedback(int x, int y);
void xwin_corner_feedback(int x, int y);
void xwin_arrow_feedback(int x, int y);
void xwin_circle_feedback(int x, int y);
void xwin_graphic_cursor();
void xwin_set_graphic_feedback(V3_feedback feedback);
V3_feedback xwin_graphic_feedback();
void xwin_set_popup_feedback(V3_feedback feedback);
// The cross-hair where the graphic area accepts input, else the circle.
void xwin_choose_motion_feedback();
void xwin_track_pointer();
// The dialog's event step, which the rectangle drag runs once (the bare
// wait until one is installed).
using V3_main_loop_step = void (*)();
void xwin_set_main_loop_step(V3_main_loop_step step);
// Drags a rectangle from the last pick position to the next answer.
bool xwin_get_rectangle(V3_drag_rect& rectangle);

// Input.
void xwin_wait_event();
bool xwin_add_key_binding(const char* text);
char xwin_translate_key(std::uint32_t keysym);
void xwin_save_last_event();
// Answers go to the model's log file (its writer writes while logging is
// on); the start-up sets this.
void xwin_record_to_log();
// Every answer goes to this event record file instead ("" goes back to
// the log).
bool xwin_record_to(const std::string& path);
// The recorded answers to replay, read from a file, or from what the
// model file read last brought after its log trailer (true when there
// are some).
bool xwin_replay_from(const std::string& path);
bool xwin_replay_from_log();
bool xwin_interrupted();
void xwin_edit_field_key(V3_window& w, std::uint32_t keysym, int capacity, char* text, int& length, int& cursor,
                         char fill);
