#pragma once

// The rectangles of the V3 screen: one top-level window cut into fixed
// rectangles, each a window record with a one-bit window class. The
// layout follows the top-level window's width W and height H; the hit
// tests tell which class lies at a position. No X here: the drawables are
// the X layer's ids, kept as numbers.

#include <cstdint>

// Window classes, one bit each.
namespace v3_wc {
constexpr std::uint32_t rect_all = 1u;
constexpr std::uint32_t field1 = 2u;
constexpr std::uint32_t field2 = 4u;
constexpr std::uint32_t field3 = 8u;
constexpr std::uint32_t abort = 16u;
constexpr std::uint32_t command = 32u;
constexpr std::uint32_t create = 64u;
constexpr std::uint32_t edit = 128u;
constexpr std::uint32_t del = 256u;
constexpr std::uint32_t redraw = 512u;
constexpr std::uint32_t layer = 1024u;
constexpr std::uint32_t names = 2048u;
constexpr std::uint32_t global6 = 4096u;
constexpr std::uint32_t global1 = 131072u; // global k is global1 >> (k - 1)
constexpr std::uint32_t stop = 262144u;
constexpr std::uint32_t column1 = 524288u; // column k is column1 << (k - 1)
constexpr std::uint32_t graphic = 8388608u;
constexpr std::uint32_t text = 16777216u;
constexpr std::uint32_t status = 33554432u;
constexpr std::uint32_t popup1 = 67108864u; // popup k is popup1 << (k - 1)
constexpr std::uint32_t changed = 1073741824u;
constexpr std::uint32_t nothing = 2147483648u;
} // namespace v3_wc

struct V3_window {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int text_position = 0;     // popups: non-zero while in use
    int vertical_position = 0; // text baseline; menu columns: content height
    bool cursor_shown = false;
    bool force_redraw = false;
    const void* list_head = nullptr;
    const void* list_anchor = nullptr;
    const void* selected_node = nullptr;
    std::uint32_t window_class = 0;
    unsigned long drawable = 0;
    std::int16_t highlighted_row = -1;
    std::int16_t highlighted_icon = -1;
    std::int16_t highlighted_strip = -1;
    int foreground = 0;
    int background = 0; // -1: texts without background
    int highlight = 0;
};

constexpr int v3_popup_count = 4;
constexpr int v3_popup_width = 720;
constexpr int v3_popup_height = 512;

struct V3_window_table {
    V3_window top;        // the top-level window itself
    V3_window rect_all;   // the prototype of every record
    V3_window field[3];
    V3_window abort;      // never hit, never drawn
    V3_window command, create, edit, del, redraw, layer, names;
    V3_window global[6];  // global[0] is global 1
    V3_window stop;
    V3_window column[4];
    V3_window graphic;
    V3_window text;
    V3_window status;
    V3_window popup[v3_popup_count];
    // Each popup's own saved-screen pixmap: its drawable while it is free.
    unsigned long popup_pixmap[v3_popup_count] = {};
    V3_window panel;      // frame of the left panel
    V3_window top_box;
};

V3_window_table& v3_windows();
// The classes the running dialog level accepts; open popups add theirs.
std::uint32_t& v3_accepted_classes();

// Builds the table for a top-level window of W x H and lays it out.
void v3_init_window_table(int width, int height, bool monochrome = false);
// Recomputes the fields that follow W and H (the top record's size).
void v3_layout_windows();

// Edges included; the point also lies above y + vertical position.
bool v3_point_in_rect(int x, int y, const V3_window& w);
// The class at a top-level position; inside the graphic area the position
// is made relative to it.
std::uint32_t v3_class_at(int& x, int& y);
// The class at a position relative to the graphic area.
std::uint32_t v3_graphic_class_at(int x, int y);
bool v3_any_popup_open();

// "wc_c1: column 1" and the like; "wc_invalid" for anything that is not a
// single labelled class.
const char* v3_window_class_label(std::uint32_t window_class);
// "\n*** <title>: <label>\n"
void v3_print_window_class(std::uint32_t window_class, const char* title);

// The record of a class, null when none has it.
V3_window* v3_window_of_class(std::uint32_t window_class);

// Opening a popup grid takes popup 1, else 2 when free, else 4 when 3 is
// in use, else 3; the grid height marks it in use. Answers its index.
int v3_choose_popup();
struct V3_popup_grid {
    V3_window* record = nullptr;
    int columns = 0;
    int rows = 0;
    int cell_width = 0;
    int cell_height = 0;
    int x = 0;
    int y = 0;
    unsigned long saved = 0; // the record's own pixmap (what lies under it)
};
// The table side of opening and closing a popup grid (the X layer copies
// the screen under it).
void v3_popup_open(int x, int y, int width, int height, int columns, int rows, unsigned long target,
                   V3_popup_grid& grid);
void v3_popup_close(V3_popup_grid& grid);

// A rectangle dragged in the graphic area from one corner to the other,
// in y-up coordinates of an area `graphic_height` high.
struct V3_drag_rect {
    int x = 0, y = 0, width = 0, height = 0;
};
V3_drag_rect v3_drag_rectangle(int x0, int y0, int x1, int y1, int graphic_height);

// The 1-based item of a popup grid at a position of the grid's drawable:
// row x columns + column + 1; 0 outside the grid.
int v3_grid_item_at(const V3_popup_grid& grid, int x, int y);
// The option buttons' state callbacks: false exactly for state 2, and for
// state 8.
bool v3_option_state_not_2(int state);
bool v3_option_state_not_8(int state);
