/*
 * Lets KEX scripts work on the global icon_editor. A symbol source maps names to two object types,
 * and the tables further down tie script names to small functions. A method function takes its
 * arguments by position, calls the editor and, where there is an answer, puts it into the result
 * record as an integer, a boolean or a group; the object it is called on is ignored, since there
 * is one editor. Attributes come as a getter and a setter. The setters return true even for a
 * value they do not accept, so a script learns of a bad value at most through an error message.
 */
#include "frame/icon_editor.h"

#include "frame/ima_icon_cache.h"
#include "kex/kex.h"
#include "raster/zor_bitmap.h"

#include <cmath>
#include <cstring>
#include <numbers>

// The script view of the icon editor: the global names "icon_editor"
// (type "IconEditor") and "icon" (type "Icon"). The methods that need the
// dialog's picture boxes, fonts or the image clipboard come with the
// display.

namespace {

// Static objects of one file are built in the order they are defined, so both types exist before
// the tables below that point at them.
Kex_object_type icon_editor_type("IconEditor");
Kex_object_type icon_type("Icon");

// The built-in "icon_editor" and the dialog's own procedures "icon_editor"
// and "icon" hide the first two names inside the dialog programs, which
// therefore reach the editor as "icon_editor_object".
void find_editor_symbol(const char* name, Kex_symbol_rec* result)
{
    // The comparison is exact, including case, and an unknown name leaves the result untouched.
    // Both types wrap the same editor object; the type alone decides which methods a script can
    // call.
    if (std::strcmp(name, "icon_editor") == 0 || std::strcmp(name, "icon_editor_object") == 0)
        result->set_object(&icon_editor_type, &icon_editor);
    else if (std::strcmp(name, "icon") == 0)
        result->set_object(&icon_type, &icon_editor);
}

Kex_symbol_source editor_source("icon_editor_source", find_editor_symbol);

int int_at(Kex_symbol_rec* args, int i)
{
    // Preset to 0 and returned without testing the read, so an argument that cannot be read is
    // meant to count as 0.
    int32_t value = 0;
    kex_read_integer(args[i].deref(), &value);
    return value;
}

const char* text_at(Kex_symbol_rec* args, int i) { return kex_get_string_readonly(args[i].deref()); }

void return_pair(Kex_symbol_rec* result, int a, int b)
{
    // The group has to be started before the first element is stored. Scripts see the elements in
    // the order a, b.
    kex_init_group_return(result);
    for (int v : {a, b}) {
        Kex_symbol_rec cell;
        cell.set_integer(v);
        kex_store_group_symbol(result, &cell);
    }
}

// Reads a group of exactly n integers.
bool read_integers(const Kex_symbol_rec* value, int n, int* out)
{
    // The length is tested before anything is written, because out has room for just n values: a
    // group of three is refused when two are wanted.
    if (!kex_init_group_read(value) || kex_group_length(value) != n)
        return false;
    element_pointer at = nullptr;
    int i = 0;
    for (bool more = kex_group_get_first(value, &at); more; more = kex_group_next(&at)) {
        int32_t v = 0;
        // An element that is no integer ends the read with out partly filled, as with {5, "x"},
        // where 5 is already stored. Callers therefore read into a local array and copy it only on
        // success.
        if (!kex_read_integer(at, &v))
            return false;
        out[i++] = v;
    }
    return i == n;
}

// ---- methods --------------------------------------------------------------------------------

void m_draw_point(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    // The positions read here have to agree with the parameter list given for the method in
    // editor_methods; the same goes for the functions below.
    icon_editor.method_draw_point(int_at(a, 0), int_at(a, 1), int_at(a, 2));
}
void m_draw_line(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_draw_line(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3), int_at(a, 4));
}
void m_draw_box(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_draw_box(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3), int_at(a, 4));
}
void m_draw_circle(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_draw_circle(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3), int_at(a, 4));
}
void m_fill_area(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_fill_area(int_at(a, 0), int_at(a, 1), int_at(a, 2));
}
void m_redraw(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.redraw(); }
void m_clear(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_clear(); }
// A script's request is forced, so the preview is drawn even if no pixel changed since the last
// time.
void m_draw_icon_area(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.draw_icon_area(true); }
void m_pick_foreground(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    // The script gets a palette index, or -1 if the colour is not in the palette or there is no
    // valid bitmap.
    kex_return_integer(r, icon_editor.method_pick_foreground(int_at(a, 0), int_at(a, 1)));
}
void m_pick_color(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    int index = 0, red = 0, green = 0, blue = 0;
    icon_editor.method_pick_color(int_at(a, 0), int_at(a, 1), &index, &red, &green, &blue);
    kex_init_group_return(r);
    // The group has four elements in each case; without a valid bitmap they are -1, 0, 0, 0.
    for (int v : {index, red, green, blue}) {
        Kex_symbol_rec cell;
        cell.set_integer(v);
        kex_store_group_symbol(r, &cell);
    }
}
void m_invert(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_invert(); }
void m_greyscale(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_set_greyscale(); }
void m_black_and_white(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_set_black_and_white(); }
void m_zoom_in(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    kex_return_boolean(r, icon_editor.method_zoom_in(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3)));
}
void m_pan(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    kex_return_boolean(r, icon_editor.method_pan(int_at(a, 0), int_at(a, 1)));
}
void m_mirror_x(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_mirror_x(); }
void m_mirror_y(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_mirror_y(); }
void m_rotate(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    double degrees = 0;
    // If the angle cannot be read, the picture is not turned, but an undo step is still stored.
    if (kex_read_real(a[0].deref(), &degrees))
        icon_editor.method_rotate(degrees);
    else if (icon_editor.bitmap != nullptr)
        icon_editor.bitmap->store_undo();
}
void m_undo(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec* r) { kex_return_boolean(r, icon_editor.method_undo()); }
void m_redo(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec* r) { kex_return_boolean(r, icon_editor.method_redo()); }
// This and get_load_icon hand out the flags from init_session, by which a dialog program can tell
// how it was started.
void m_get_select_icon(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec* r) { kex_return_boolean(r, icon_editor.select_icon); }
void m_get_load_icon(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec* r) { kex_return_boolean(r, icon_editor.load_icon); }
void m_load_file(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    kex_return_boolean(r, icon_editor.method_load_file(text_at(a, 0)));
}
void m_save_file(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    kex_return_boolean(r, icon_editor.method_save_file(text_at(a, 0)));
}
void return_count(Kex_symbol_rec* r, int count)
{
    // The count goes out as a group with one element, not as a plain integer: 12 icons give {12}.
    kex_init_group_return(r);
    Kex_symbol_rec cell;
    cell.set_integer(count);
    kex_store_group_symbol(r, &cell);
}
void m_load_directory(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    return_count(r, Zor_icon_cache::read_directory(text_at(a, 0), text_at(a, 1)));
}
void m_load_bitmap_file(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    return_count(r, Zor_icon_cache::read_loaded_icons(text_at(a, 0)));
}
void m_load_user_icons(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec* r)
{
    return_count(r, Zor_icon_cache::read_user_icons());
}
void m_icon_edit(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) {}
void m_draw_ellips(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_draw_ellips(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3), int_at(a, 4));
}
void m_vectorize(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*) { icon_editor.method_vectorize(); }
// The size of a rendered text or a copied area, or an empty group.
void return_size(Kex_symbol_rec* r, bool done, int width, int height)
{
    // A script can tell failure by the length of the group: 0 if nothing was done, 2 otherwise,
    // even when a size is 0.
    if (done)
        return_pair(r, width, height);
    else
        kex_init_group_return(r);
}
void m_enter_text(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    int width = 0, height = 0;
    // The call stands in its own statement so that width and height are filled before they are
    // passed on by value.
    const bool done = icon_editor.method_enter_text(text_at(a, 0), &width, &height);
    return_size(r, done, width, height);
}
void m_text_area(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_text_area(int_at(a, 0), int_at(a, 1), int_at(a, 2));
}
void m_copy_area(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    // Also a statement of its own: C++ leaves the order of evaluating arguments open, so inside
    // the return_size call the box could be read before the copy has set it.
    const bool done = icon_editor.method_copy_area(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3));
    return_size(r, done, icon_editor.copy_paste_box[0], icon_editor.copy_paste_box[1]);
}
void m_cut_area(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec* r)
{
    // Kept apart from the next line for the same reason as in m_copy_area.
    const bool done = icon_editor.method_cut_area(int_at(a, 0), int_at(a, 1), int_at(a, 2), int_at(a, 3));
    return_size(r, done, icon_editor.copy_paste_box[0], icon_editor.copy_paste_box[1]);
}
void m_paste_area(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    icon_editor.method_paste_area(int_at(a, 0), int_at(a, 1));
}

// Each list ends with a zero entry, which is how its length is known; a method without parameters
// has that entry alone. Lists are shared by methods with the same parameters, so changing one
// changes them all.
constexpr method_par_info none[] = {{0, 0, nullptr}};
constexpr method_par_info two[] = {{1, symbol_integer, nullptr}, {1, symbol_integer, nullptr}, {0, 0, nullptr}};
constexpr method_par_info three[] = {
    {1, symbol_integer, nullptr}, {1, symbol_integer, nullptr}, {1, symbol_integer, nullptr}, {0, 0, nullptr}};
constexpr method_par_info four[] = {{1, symbol_integer, nullptr}, {1, symbol_integer, nullptr},
                                    {1, symbol_integer, nullptr}, {1, symbol_integer, nullptr},
                                    {0, 0, nullptr}};
constexpr method_par_info five[] = {{1, symbol_integer, nullptr}, {1, symbol_integer, nullptr},
                                    {1, symbol_integer, nullptr}, {1, symbol_integer, nullptr},
                                    {1, symbol_integer, nullptr}, {0, 0, nullptr}};
constexpr method_par_info real_arg[] = {{1, symbol_real, nullptr}, {0, 0, nullptr}};
constexpr method_par_info text_arg[] = {{1, symbol_string, nullptr}, {0, 0, nullptr}};
constexpr method_par_info two_texts[] = {{1, symbol_string, nullptr}, {1, symbol_string, nullptr}, {0, 0, nullptr}};
// The only list with a group among its parameters; it belongs to the "edit" method of the type
// "Icon".
constexpr method_par_info icon_edit_args[] = {
    {1, symbol_integer, nullptr}, {1, symbol_integer, nullptr}, {1, symbol_group, nullptr}, {0, 0, nullptr}};

Kex_object_type* editor = &icon_editor_type;

// A row ties the script name to the type, the result type, the parameter list and the function.
// Scripts depend on the string, which may differ from the function's name, as with "set_greyscale"
// and m_greyscale. symbol_invalid stands for methods without a result, but also for some that do
// fill the result record, such as "get_select_icon" and "load_directory".
Kex_method_decl editor_methods[] = {
    {"draw_point", editor, symbol_invalid, nullptr, three, m_draw_point},
    {"draw_line", editor, symbol_invalid, nullptr, five, m_draw_line},
    {"draw_box", editor, symbol_invalid, nullptr, five, m_draw_box},
    {"draw_circle", editor, symbol_invalid, nullptr, five, m_draw_circle},
    {"fill_area", editor, symbol_invalid, nullptr, three, m_fill_area},
    {"redraw", editor, symbol_invalid, nullptr, none, m_redraw},
    {"clear", editor, symbol_invalid, nullptr, none, m_clear},
    {"draw_icon_area", editor, symbol_invalid, nullptr, none, m_draw_icon_area},
    {"pick_foreground", editor, symbol_integer, nullptr, two, m_pick_foreground},
    {"pick_color", editor, symbol_group, nullptr, two, m_pick_color},
    {"invert", editor, symbol_invalid, nullptr, none, m_invert},
    {"set_greyscale", editor, symbol_invalid, nullptr, none, m_greyscale},
    {"set_black_and_white", editor, symbol_invalid, nullptr, none, m_black_and_white},
    {"zoom_in", editor, symbol_boolean, nullptr, four, m_zoom_in},
    {"pan", editor, symbol_boolean, nullptr, two, m_pan},
    {"mirror_x", editor, symbol_invalid, nullptr, none, m_mirror_x},
    {"mirror_y", editor, symbol_invalid, nullptr, none, m_mirror_y},
    {"rotate", editor, symbol_invalid, nullptr, real_arg, m_rotate},
    {"undo", editor, symbol_boolean, nullptr, none, m_undo},
    {"redo", editor, symbol_boolean, nullptr, none, m_redo},
    {"get_select_icon", editor, symbol_invalid, nullptr, none, m_get_select_icon},
    {"get_load_icon", editor, symbol_invalid, nullptr, none, m_get_load_icon},
    {"load_file", editor, symbol_boolean, nullptr, text_arg, m_load_file},
    {"save_file", editor, symbol_boolean, nullptr, text_arg, m_save_file},
    {"load_directory", editor, symbol_invalid, nullptr, two_texts, m_load_directory},
    {"load_bitmap_file", editor, symbol_invalid, nullptr, text_arg, m_load_bitmap_file},
    {"load_user_icons", editor, symbol_invalid, nullptr, none, m_load_user_icons},
    {"draw_ellips", editor, symbol_invalid, nullptr, five, m_draw_ellips},
    {"enter_text", editor, symbol_group, nullptr, text_arg, m_enter_text},
    {"text_area", editor, symbol_invalid, nullptr, three, m_text_area},
    {"vectorize", editor, symbol_invalid, nullptr, none, m_vectorize},
    {"copy_area", editor, symbol_group, nullptr, five, m_copy_area},
    {"cut_area", editor, symbol_group, nullptr, five, m_cut_area},
    {"paste_area", editor, symbol_invalid, nullptr, two, m_paste_area},
};

Kex_method_decl icon_methods[] = {
    {"edit", &icon_type, symbol_group, nullptr, icon_edit_args, m_icon_edit},
};

// ---- attributes -----------------------------------------------------------------------------

void get_preview_size(Kex_symbol_rec*, const char*, Kex_symbol_rec* r)
{
    return_pair(r, icon_editor.preview_w, icon_editor.preview_h);
}
zor_boolean set_preview_size(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    int size[2] = {0, 0};
    // Both sizes change together or not at all. A value that is not a group of two integers is
    // passed over without a message.
    if (read_integers(value->deref(), 2, size)) {
        icon_editor.preview_w = size[0];
        icon_editor.preview_h = size[1];
    }
    return true;
}

void get_text_angle(Kex_symbol_rec*, const char*, Kex_symbol_rec* r)
{
    // The editor keeps the angle in radians while scripts see degrees, so the getter and the
    // setter must convert in opposite directions.
    kex_return_real(r, icon_editor.text_angle * 180 / std::numbers::pi);
}
zor_boolean set_text_angle(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    double degrees = 0;
    // A value that is no number is reported and the old angle stays. The return value is true here
    // as well, so the message is the only sign.
    if (!kex_read_real(value->deref(), &degrees)) {
        kex_command_error("ERROR: icon_editor.text_angle - wrong syntax.\n"
                          "       Syntax: icon_editor.text_angle = real:text_angle.",
                          999);
        return true;
    }
    // 90 degrees are stored as about 1.5708.
    icon_editor.text_angle = degrees * std::numbers::pi / 180;
    return true;
}

void get_palette(Kex_symbol_rec*, const char*, Kex_symbol_rec* r)
{
    // Reading the palette rebuilds it from the bitmap first, so colours drawn since the last read
    // show up. The read is therefore not free of effects: it can recolour the background and
    // replace the foreground.
    icon_editor.set_palette_from_bitmap();
    kex_init_group_return(r);
    // Must follow the rebuild, as it counts the new entries. Without a bitmap it prints an error
    // and gives 0, and the script gets an empty group.
    const int count = icon_editor.get_nr_palette_colors();
    for (int i = 0; i < count; ++i) {
        // Each colour is a group of its own inside the result. A black drawing on white gives {{0,
        // 0, 0}, {255, 255, 255}}, with the background last.
        Kex_symbol_rec colour;
        kex_init_group_return(&colour);
        for (int v : {icon_editor.ra[i], icon_editor.ga[i], icon_editor.ba[i]}) {
            Kex_symbol_rec cell;
            cell.set_integer(v);
            kex_store_group_symbol(&colour, &cell);
        }
        kex_store_group_symbol(r, &colour);
    }
}
// An assignment is accepted and has no effect; single entries are changed through the foreground
// attribute instead.
zor_boolean set_palette(Kex_symbol_rec*, const char*, Kex_symbol_rec*) { return true; }

void get_foreground(Kex_symbol_rec*, const char*, Kex_symbol_rec* r)
{
    kex_return_integer(r, icon_editor.get_palette_foreground());
}
zor_boolean set_foreground(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    // Stored ahead of reading the value, because giving an entry a new colour can recolour the
    // picture.
    if (icon_editor.bitmap != nullptr)
        icon_editor.bitmap->store_undo();
    const Kex_symbol_rec* cell = value->deref();
    int32_t index = -1;
    // The value comes in two forms. A plain integer such as 2 selects that palette entry with its
    // present colour, which the three -1 arguments ask for; a negative one is ignored.
    if (kex_read_integer(cell, &index)) {
        if (index >= 0)
            icon_editor.set_palette_foreground(index, -1, -1, -1);
        return true;
    }
    // The second form is the index with a colour, such as {2, {255, 0, 0}}. A value that fits
    // neither form is dropped without a message.
    if (!kex_init_group_read(cell) || kex_group_length(cell) != 2)
        return true;
    element_pointer at = nullptr;
    kex_group_get_first(cell, &at);
    if (!kex_read_integer(at, &index) || index < 0)
        return true;
    // The result needs no test: the length of 2 checked above guarantees a second element, and at
    // now points to the inner colour group.
    kex_group_next(&at);
    int rgb[3] = {0, 0, 0};
    // The palette stores bytes, in which 256 would turn into 0, so larger components are refused.
    // A component of -1 passes and selects the entry unchanged.
    if (read_integers(at, 3, rgb) && rgb[0] < 256 && rgb[1] < 256 && rgb[2] < 256)
        icon_editor.set_palette_foreground(index, rgb[0], rgb[1], rgb[2]);
    return true;
}

void get_copy_paste_box(Kex_symbol_rec*, const char*, Kex_symbol_rec* r)
{
    return_pair(r, icon_editor.copy_paste_box[0], icon_editor.copy_paste_box[1]);
}
zor_boolean set_copy_paste_box(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    int box[2] = {0, 0};
    // A wrong value is reported and the old box stays, since the numbers are read into a local
    // array first.
    if (!read_integers(value->deref(), 2, box)) {
        kex_command_error("ERROR: icon_editor.copy_paste_box - wrong syntax.\n"
                          "       Syntax: {   icon_editor.copy_paste_box = { integer:width, integer:height   }.",
                          999);
        return true;
    }
    // The same two fields supply the size that copy_area and cut_area return, so a script can read
    // here what it last copied or set.
    icon_editor.copy_paste_box[0] = box[0];
    icon_editor.copy_paste_box[1] = box[1];
    return true;
}

// A row holds the script name, the type, the getter and the setter, in that order; swapping the
// last two would not compile, as their return types differ.
Kex_attrib_decl editor_attributes[] = {
    {"preview_size", editor, get_preview_size, set_preview_size},
    {"text_angle", editor, get_text_angle, set_text_angle},
    {"palette", editor, get_palette, set_palette},
    {"foreground", editor, get_foreground, set_foreground},
    {"copy_paste_box", editor, get_copy_paste_box, set_copy_paste_box},
};

}  // namespace

// The body has no work to do. Referring to this function from another file is enough to have this
// object file linked from a static library, and with it the tables above, which sit in an unnamed
// namespace and cannot be named from outside.
void ied_link_script_view() {}

// Gives other files the address of the type object, which they cannot reach by name.
Kex_object_type* ied_script_type() { return &icon_editor_type; }
