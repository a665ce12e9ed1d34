/*
 * Provides the icon editor's script methods: setting up the editor, drawing a row of icons, taking
 * over a reference icon and choosing a font. ied_x_install registers them with the interpreter. A
 * script then starts with init, which needs a bitmap already present, or init_ref, which makes one
 * if there is none. Both bind the widgets and set the raster size and border in the shared
 * icon_editor, from which the list methods work out their positions. The font methods need the
 * display bound that way.
 */
#include "frame_icons/ied_x.h"

#include "ied_x_display.h"

#include "frame/ima_draw.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/zor_font_table.h"
#include "forms/forms_base.h"
#include "forms/forms_shapes.h"
#include "kex/kex.h"
#include "raster/zor_bitmap.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <Xm/Xm.h>

#include <memory>

// The icon editor's script methods that work on the dialog's picture boxes.

namespace {

// Starts from 0, so an argument that yields no integer counts as 0; the size checks in the init
// methods then reject it.
int int_at(Kex_symbol_rec* args, int i)
{
    int32_t value = 0;
    kex_read_integer(args[i].deref(), &value);
    return value;
}

Widget widget_at(Kex_symbol_rec* args, int i)
{
    Widget widget = nullptr;
    if (!for_widget_from_form(*args[i].deref(), &widget, false))
        return nullptr;
    return widget;
}

// The list's icons sit below their slot numbers where the tool shows them.
int list_offset()
{
    // Added to the y position both when the whole list is shown and when a single icon is redrawn,
    // so that the two land on the same spot.
    const bool tool = icon_editor.select_icon && !icon_editor.load_icon;
    return tool && ima_props.get_show_bitmap_index() ? 10 : 0;  // the icon font "6x10"
}

// Arguments are the raster, list and preview boxes, two integers for bind_raster and the raster
// size. Both checks come before the first change, so a refused init leaves the editor as it was. A
// missing list or preview box is accepted and just stays unbound.
void m_init(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    Widget raster = widget_at(a, 0), list = widget_at(a, 1), preview = widget_at(a, 2);
    const int size = int_at(a, 5);
    if (raster == nullptr || size <= 0) {
        mes_print("ERROR: Zor_icon_editor::init - no raster picture box or raster size.\n");
        return;
    }
    if (icon_editor.bitmap == nullptr) {
        mes_print("ERROR: Zor_icon_editor::init - no icon to edit.\n");
        return;
    }
    ied_x_bind(raster, list, preview);
    icon_editor.raster_size = size;
    // A margin of half a square, rounded down: size 9 gives 4.
    icon_editor.raster_border = size / 2;
    // The raster's foreground, as the bitmap's pixel of its colour.
    XColor colour{};
    // The widget knows its foreground as an X pixel, while the editor wants an index into the
    // bitmap's colours. XQueryColor turns the pixel into 16-bit parts, the shift by 8 reduces them
    // to the bitmap's 8 bits (65535 becomes 255), and find_color looks for that colour. If it is
    // not found, the foreground stays unchanged.
    colour.pixel = ied_x_resource_pixel(raster, XmNforeground);
    XQueryColor(XtDisplay(raster), DefaultColormap(XtDisplay(raster), DefaultScreen(XtDisplay(raster))), &colour);
    int index = -1;
    if (icon_editor.bitmap->find_color(colour.red >> 8, colour.green >> 8, colour.blue >> 8, &index) && index >= 0)
        icon_editor.foreground = static_cast<unsigned long>(index);
    icon_editor.bind_raster(int_at(a, 3), int_at(a, 4), size);
    icon_editor.set_palette_from_bitmap();
}

// Sets up the editor with a list box alone. Unlike in m_init, foreground and background are here
// the widget's X pixels themselves, not indexes into the bitmap's colours.
void m_init_ref(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    Widget list = widget_at(a, 0);
    const int size = int_at(a, 3);
    if (list == nullptr || size <= 0) {
        mes_print("ERROR: Zor_icon_editor::init_ref - no list picture box or raster size.\n");
        return;
    }
    ied_x_bind(nullptr, list, nullptr);
    icon_editor.raster_size = size;
    icon_editor.raster_border = size / 2;
    icon_editor.background = ied_x_resource_pixel(list, XmNbackground);
    icon_editor.foreground = ied_x_resource_pixel(list, XmNborderColor);
    // The box's extent in squares, with a partial square dropped: 330 pixels at size 10 give 33.
    const int w = int_at(a, 1) / size, h = int_at(a, 2) / size;
    if (icon_editor.bitmap == nullptr) {
        // own_bitmap owns the new bitmap and bitmap merely points to it. A bitmap already being
        // edited is resized in place instead, whoever owns it.
        icon_editor.own_bitmap = std::make_unique<Zor_bitmap>(std::max(w, 1), std::max(h, 1), 8, -1, nullptr);
        icon_editor.bitmap = icon_editor.own_bitmap.get();
    } else {
        icon_editor.bitmap->resize(w, h);
    }
    // Read back from the bitmap after it has its size; with equal sizes draw_preview does not
    // scale.
    icon_editor.preview_w = icon_editor.bitmap->w;
    icon_editor.preview_h = icon_editor.bitmap->h;
}

void m_show_icons(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    Widget box = widget_at(a, 0);
    if (!ied_x_drawable(box) || icon_editor.bitmap == nullptr)
        return;
    XClearWindow(XtDisplay(box), XtWindow(box));
    const int first = int_at(a, 1), count = int_at(a, 2);
    // Icons stand one raster size apart. With a width of 32 and size 8 the step is 40, the border
    // 4, and the icons start at 4, 44 and 84.
    const int step = icon_editor.bitmap->w + icon_editor.raster_size;
    int x = icon_editor.raster_border;
    for (int i = 0; i < count; ++i, x += step)
        ima_show_icon(box, x, icon_editor.raster_border + list_offset(), first + i);
    XFlush(XtDisplay(box));
}

void list_icon(Kex_symbol_rec* a, bool highlighted)
{
    Widget box = widget_at(a, 0);
    if (!ied_x_drawable(box) || icon_editor.bitmap == nullptr)
        return;
    const int step = icon_editor.bitmap->w + icon_editor.raster_size;
    // The step is a divisor below.
    if (step <= 0)
        return;
    // This is a pixel position inside the box, not a slot number. With step 40 and border 4, an x
    // of 50 gives slot (50 - 4) / 40 = 1, which is added to the first icon's number.
    const int x = int_at(a, 2);
    const int i = (x - icon_editor.raster_border) / step;
    const int left = (x / step) * step + icon_editor.raster_border;
    ima_draw_node_icon(box, left, icon_editor.raster_border + list_offset(), icon_editor.app_nr, int_at(a, 1) + i,
                       " ", highlighted);
    XFlush(XtDisplay(box));
}
void m_draw_icon(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*) { list_icon(a, false); }
void m_highlight_icon(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*) { list_icon(a, true); }

void m_select_icon(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    Zor_bitmap* image = icon_editor.bitmap;
    if (image == nullptr)
        return;
    // Stored before the bitmap is cleared or overwritten, as the undo has to hold the old picture.
    image->store_undo();
    Zor_icon_cache* references = ima_get_reference_icons();
    if (references == nullptr) {
        mes_print("ERROR: Zor_icon_editor::method_select_icon - unable to find reference icons.\n");
        return;
    }
    Zor_icon* icon = references->get_icon(int_at(a, 1));
    // An empty slot is a valid choice: it clears the edited bitmap rather than reporting an error.
    if (icon == nullptr || !icon->bitmap) {
        image->clear(-1);
    } else if (!image->set(*icon->bitmap, true)) {
        // The reference could not be taken over, so there is nothing new to redraw.
        return;
    }
    icon_editor.redraw();
}

void m_create_font_selection(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec* r)
{
    // The result is made a group before anything can return, so a script gets an empty group when
    // no display is bound.
    kex_init_group_return(r);
    Display* d = ied_x_binding().disp;
    if (d == nullptr)
        return;
    int count = 0;
    // At most 1000 names are fetched. The array belongs to Xlib and is released in one go after
    // the loop has read it.
    char** names = XListFonts(d, "*", 1000, &count);
    for (int i = 0; i < count; ++i) {
        Kex_symbol_rec name;
        name.set_string(names[i]);
        kex_store_group_symbol(r, &name);
    }
    if (names != nullptr)
        XFreeFontNames(names);
}

void m_select_font(Kex_object*, Kex_symbol_rec* a, Kex_symbol_rec*)
{
    const char* name = kex_get_string_readonly(a[0].deref());
    if (name == nullptr || *name == 0) {
        mes_report_error(nullptr, 12, MES_ERROR, "Unable to load font : %s", " ");
        return;
    }
    Display* d = ied_x_binding().disp;
    // The name is kept once the font has been loaded or found on the bound display; otherwise the
    // former text font remains.
    if (d != nullptr && glob_active_fonts.load_or_search(d, name) != nullptr)
        icon_editor.text_font = name;
}

// Building blocks of the argument tables below. Each table closes with the end entry, and its
// order has to match the indexes the method reads: in init_args the raster size is the sixth
// entry, read as a[5].
constexpr method_par_info box_arg = {1, symbol_object, &att_forms_PictureBox};
constexpr method_par_info int_arg = {1, symbol_integer, nullptr};
constexpr method_par_info end = {0, 0, nullptr};
constexpr method_par_info init_args[] = {box_arg, box_arg, box_arg, int_arg, int_arg, int_arg, end};
constexpr method_par_info init_ref_args[] = {box_arg, int_arg, int_arg, int_arg, end};
constexpr method_par_info list_args[] = {box_arg, int_arg, int_arg, end};
constexpr method_par_info show_args[] = {box_arg, int_arg, int_arg, int_arg, end};
constexpr method_par_info select_args[] = {box_arg, int_arg, end};
constexpr method_par_info none[] = {end};
constexpr method_par_info text_arg[] = {{1, symbol_string, nullptr}, end};

}  // namespace

void ied_x_install()
{
    // A second call would register every method again, so it returns at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    ied_link_script_view();
    Kex_object_type* type = ied_script_type();
    // Declarations live as long as the process, linked into the interpreter's lists.
    new Kex_method_decl("init", type, symbol_invalid, nullptr, init_args, m_init);
    new Kex_method_decl("init_ref", type, symbol_invalid, nullptr, init_ref_args, m_init_ref);
    new Kex_method_decl("draw_icon", type, symbol_invalid, nullptr, list_args, m_draw_icon);
    new Kex_method_decl("highlight_icon", type, symbol_invalid, nullptr, list_args, m_highlight_icon);
    new Kex_method_decl("show_icons", type, symbol_invalid, nullptr, show_args, m_show_icons);
    new Kex_method_decl("select_icon", type, symbol_invalid, nullptr, select_args, m_select_icon);
    // The one method here that returns something, a group; the others are declared with
    // symbol_invalid and leave their result argument alone.
    new Kex_method_decl("create_font_selection", type, symbol_group, nullptr, none, m_create_font_selection);
    new Kex_method_decl("select_font", type, symbol_invalid, nullptr, text_arg, m_select_font);
}
