#pragma once

// The V3 resource files: a ".rsc" file of object trees (big-endian words,
// 24-byte object records) and an optional ".rsd" file of form names, read
// into forms of linked objects. Scroll menus are expanded into the objects
// that make them scroll at load time.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace rsc_kind {
constexpr uint16_t box = 20, text = 21, boxed_text = 22, image = 23, user = 24, invisible_box = 25, button = 26,
                   box_char = 27, string = 28, formatted_text = 29, formatted_boxed_text = 30, icon = 31,
                   title = 32, scroll_menu = 33, scroll_column = 34, scroll_bar = 35;
}
namespace rsc_flag {
constexpr uint16_t selectable = 0x1, default_ = 0x2, exit = 0x4, editable = 0x8, radio = 0x10, hidden = 0x80,
                   action = 0x400, scroll_marker = 0x800, draw_hook = 0x1000;
}
namespace rsc_state {
constexpr uint16_t selected = 0x1, outlined = 0x10, shadowed = 0x20, horizontal_bar = 0x40;
}
constexpr uint16_t rsc_none = 0xFFFF;
// Images of a form set lie side by side in a strip of this width.
constexpr int32_t rsc_image_strip_width = 1248;

struct Rsc_frame {
    uint16_t pattern = 0;
    uint16_t thickness = 0;
    bool transparent = false;
    bool inside = true;
    uint8_t character = 0;
};
struct Rsc_string {
    char text[256] = {};
    uint16_t length = 0;
    const void* user = nullptr;
    bool menu_entry = false;
};
struct Rsc_text {
    char text[80] = {};
    char templ[80] = {};
    char validation[80] = {};
    uint16_t font = 0;
    Rsc_frame frame;
    uint16_t validation_length = 0;
    int32_t text_length = 0;
    uint16_t template_length = 0;
};
struct Rsc_image {
    int32_t x = 0, y = 0, width = 0, height = 0;
    uint16_t colour = 0;
};
struct Rsc_object;
// A scroll menu's or a scroll column's record: the menu's vertical bar and
// first column, or the column's horizontal bar (none without one) and
// first entry.
struct Rsc_scroll {
    Rsc_frame frame;
    Rsc_object* bar = nullptr;
    Rsc_object* first = nullptr;
};
struct Rsc_scroll_state {
    uint16_t total = 0, visible = 0, first = 1, last = 0;
    int32_t thumb_x = 0, thumb_y = 0, thumb_width = 0, thumb_height = 0;
    bool vertical = true;
};
using Rsc_data = std::variant<std::monostate, Rsc_frame, Rsc_string, Rsc_text, Rsc_image, Rsc_scroll, Rsc_scroll_state>;

struct Rsc_form;
using Rsc_action = void (*)(Rsc_form* form, Rsc_object* object);
void rsc_no_action(Rsc_form* form, Rsc_object* object);

struct Rsc_object {
    int16_t number = 0; // generated objects: -2, -3, ...
    Rsc_action action = rsc_no_action;
    Rsc_action draw_hook = rsc_no_action;
    Rsc_object* next = nullptr;
    Rsc_object* child = nullptr;
    Rsc_object* parent = nullptr;
    uint16_t kind = 0, flags = 0, state = 0;
    Rsc_data data;
    int32_t x = 0, y = 0, width = 0, height = 0;
    // To be drawn again when the form is shown next.
    bool redraw = false;
};

// The edit focus of a form: the edited formatted text, the cursor (in
// characters), the first input position and the number of them.
struct Rsc_edit_state {
    Rsc_object* object = nullptr;
    int32_t cursor = 0;
    int32_t start = 0;
    int32_t length = 0;
    bool active = false;
};

struct Rsc_form {
    uint16_t tag = 3;
    uint16_t number = 0;
    std::string name; // at most 8 characters from the ".rsd" file
    Rsc_form* next = nullptr;
    Rsc_object* root = nullptr;
    uint16_t foreground = 0, background = 0, highlight = 0;
    void* image_strip = nullptr;
    bool shown = false;
    void* drawable = nullptr;
    bool (*hook)(Rsc_form*) = nullptr;
    Rsc_edit_state edit;
    // The objects of the form, stable in place.
    std::deque<Rsc_object> objects;
    int16_t generated = -1;
};

// The forms of one file pair, in tree order.
struct Rsc_form_list {
    std::vector<std::unique_ptr<Rsc_form>> forms;
    Rsc_form* first() const { return forms.empty() ? nullptr : forms.front().get(); }
};

// Where the forms' roots are placed: the graphic window's origin.
struct Rsc_placement {
    int32_t window_x = 0;
    int32_t window_y = 0;
};

// Builds the forms of ".rsc" bytes. Every offset and length is checked
// against the bytes: a file that points outside itself, or whose object
// links run in a circle, is refused with a message and gives no forms.
bool rsc_build_forms(std::span<const uint8_t> rsc, const std::string& file_name, Rsc_form_list* list,
                     const Rsc_placement& placement = {});
// Gives the forms their names from ".rsd" bytes; records outside the bytes
// end the walk.
void rsc_apply_names(std::span<const uint8_t> rsd, Rsc_form_list* list);

// Reads "#/v3x/<name>.rsc" and the optional ".rsd". The name becomes the
// resolved path without extension. Status: 0 both read, 2 a file could not
// be opened, 3 not read, 4 the ".rsc" is damaged (the last file tried decides).
enum : int { rsc_status_ok = 0, rsc_status_open = 2, rsc_status_read = 3, rsc_status_damaged = 4 };
void rsc_read_files(std::string* name, Rsc_form_list* list, int* status, const Rsc_placement& placement = {});

// Look-up in a depth-first walk (the object, its children, its following
// siblings).
Rsc_object* rsc_find_object(int number, Rsc_object* object);
Rsc_object* rsc_form_object(Rsc_form* form, int number);
Rsc_form* rsc_find_form(const Rsc_form_list& list, int number);

// The fill patterns 0 to 6, 16 rows of two bytes, least significant bit
// leftmost. Pattern 6 (shadows) is a half-tone; 7 and other numbers have
// no bitmap (none: a solid fill).
const uint8_t* rsc_pattern_bits(int pattern);

// The readable source of a resource file pair: one "form NAME" line per
// form, then one line per object, indented two blanks a level below its
// parent:
//   NUMBER KIND X Y WIDTH HEIGHT [flag ...] [key=value ...]
// numbered in the order of the lines (from 0 in each form), sizes in
// pixels. Kinds: box, text, boxed_text, image, user, ibox, button, boxchar,
// string, ftext, fboxed_text, icon, title. Flags: selectable, default,
// exit, editable, radio, hidden, action, scroll (a box that is a scroll
// menu), drawhook, selected, outlined, shadowed, hbar. Keys: text,
// template, valid (quoted), font, char, thickness (negative: outside),
// pattern, transparent (0 or 1), image (width in bytes x lines).
struct Rsc_compiled {
    std::vector<uint8_t> rsc;
    std::vector<uint8_t> rsd;
};
bool rsc_compile_source(const std::string& text, Rsc_compiled* out, std::string* error);
// Writes "<directory>/v3x/<name>.rsc" and ".rsd" for every "<name>.txt" of
// the sources folder.
bool rsc_write_installation(const std::string& directory, const std::string& sources);
