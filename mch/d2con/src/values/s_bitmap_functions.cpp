// The script functions of bitmap objects: "bitmap_save" writes the
// displayed image to a raster file, "bitmap_pick" answers the pixel under a
// window position of a view, "bitmap_change_color" registers a colour
// change in the options.

#include "d2con_values/s_bitmap_functions.h"
#include "d2con_values/s_hooks.h"

#include "d2con_values/v_bitmap_rec.h"

#include "basic_records/v_pattern.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_error.h"
#include "kex/kex_types.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "raster/zor_bitmap.h"
#include "runtime/fut.h"

#include <string>

namespace {

void error(const char* text)
{
    kex_command_error(text, 999);
}

// The record of a bitmap object argument; none for another argument.
D2con_bitmap_rec* bitmap_of(Kex_symbol_rec* cell)
{
    Zor_object* object = nullptr;
    // The test for a null main type matters beyond the dereference: if the bitmap node were null
    // as well, the comparison would accept an object without a type. The cast then yields none
    // when the stored value is of another class.
    if (cell == nullptr || !kex_read_object(cell->deref(), &object, &kex_zor_object_type) || object == nullptr ||
        object->get_main_type() == nullptr ||
        object->get_main_type() != d2con_node_of_index(d2con_node_index::bitmap))
        return nullptr;
    return dynamic_cast<D2con_bitmap_rec*>(d2con_object_value(object, d2con_node_index::bitmap_geo));
}

// Answers a boolean once the arguments are accepted; wrong arguments raise the syntax error and
// leave the result unset. The scaling and writing work on a raster copy, so the record's image is
// not changed.
void bitmap_save(Kex_symbol_rec*, Kex_symbol_rec* args, int n, Kex_symbol_rec* result)
{
    D2con_bitmap_rec* r = n > 2 ? bitmap_of(&args[0]) : nullptr;
    Zor_dynstring name, type;
    if (r == nullptr || !kex_read_string(args[1].deref(), &name) || name.is_empty() ||
        !kex_read_string(args[2].deref(), &type)) {
        error("ERROR: KEX function 'bitmap_save':\n       Syntax: bitmap_save (Zor_object:bitmap, string:filename, "
              "string:type \\[, int:width, int:height] )");
        return;
    }
    // Changes the name in place, so it must come before the name is handed to the writer.
    fut_extend_filename(name);
    // The displayed image, in a copy of its own.
    Zor_bitmap raster;
    bool ok = d2con_image_to_raster(*r, &raster);
    // The size is optional and counts only as a pair: with four arguments the lone width is
    // ignored. Values that are not integers or not positive do not raise an error; the image is
    // then saved at its own size, as it is when the size given equals that size.
    int w = 0, h = 0;
    if (ok && n > 4 && kex_read_integer(args[3].deref(), &w) && kex_read_integer(args[4].deref(), &h) && w > 0 &&
        h > 0 && (w != raster.w || h != raster.h))
        ok = raster.resize(w, h);
    // d2con_image_to_raster has put the rows top down already, as files
    // hold them.
    ok = ok && raster.write_bitmap_file(name.content(), type.content(), true);
    kex_return_boolean(result, ok);
    if (!ok)
        error("ERROR: KEX function 'bitmap_save' failed.");
}

// Appends the colour as a nested group of three integers from 0 to 255, the high bytes of the
// components: 0xff00 is stored as 255.
void store_colour(Kex_symbol_rec* group, const Basic_colormap_entry& e)
{
    Kex_symbol_rec colour;
    kex_init_group_return(&colour);
    for (int c : {e.red >> 8, e.green >> 8, e.blue >> 8})
        basic_store_integer(&colour, c);
    kex_store_group_symbol(group, &colour);
}

// The result is the group {px, py, {red, green, blue}}, filled only after a successful pick.
// Exactly four arguments are accepted, and the last must be an object whose main type is named
// "view".
void bitmap_pick(Kex_symbol_rec*, Kex_symbol_rec* args, int n, Kex_symbol_rec* result)
{
    D2con_bitmap_rec* r = n == 4 ? bitmap_of(&args[0]) : nullptr;
    double x = 0.0, y = 0.0;
    Zor_object* view = nullptr;
    if (r == nullptr || !kex_read_real(args[1].deref(), &x) || !kex_read_real(args[2].deref(), &y) ||
        !kex_read_object(args[3].deref(), &view, &kex_zor_object_type) || view == nullptr ||
        view->get_main_type() == nullptr || view->get_main_type()->name == nullptr ||
        std::string(view->get_main_type()->name) != "view") {
        error("ERROR: KEX function 'bitmap_pick':\n       Syntax: bitmap_pick (Zor_object:bitmap, real:x, real:y, "
              "Zor_object:view)");
        return;
    }
    D2con_values_display_interface& display = d2con_values_display();
    // A trial call without a target point: it finds out whether this view can convert window
    // positions at all, so that an unsuitable view gets its own message instead of a failed pick.
    if (!display.bitmap_window_to_intern(view, r->world, 0.0, 0.0, nullptr)) {
        error("ERROR: KEX function 'bitmap_pick':\nnot yet implemented for selected viewport type.");
        return;
    }
    double px = 0.0, py = 0.0;
    Basic_colormap_entry colour;
    // Binds the view and the bitmap's world, so that pick_pixel deals with window positions and
    // converted points only.
    const auto to_intern = [&](double wx, double wy, GDGVector* p) {
        return display.bitmap_window_to_intern(view, r->world, wx, wy, p);
    };
    if (!r->pick_pixel(to_intern, x, y, &px, &py, &colour)) {
        // A bitmap without a world, or with wmm or hmm not above 0.001, fails without a message
        // and without a result; scripts must expect an unset result here.
        if (r->world != nullptr && r->wmm > 0.001 && r->hmm > 0.001)
            error("ERROR: KEX function 'bitmap_pick':\npick failed.");
        return;
    }
    kex_init_group_return(result);
    basic_store_real(result, px);
    basic_store_real(result, py);
    store_colour(result, colour);
}

// Needs at least three arguments and ignores further ones. The outcome of the registration is
// returned as a boolean, and a refusal raises an error as well.
void bitmap_change_color(Kex_symbol_rec*, Kex_symbol_rec* args, int n, Kex_symbol_rec* result)
{
    D2con_bitmap_rec* r = n > 2 ? bitmap_of(&args[0]) : nullptr;
    Basic_colormap_entry from, to;
    if (r == nullptr || !d2con_read_color_entry(&args[1], &from) || !d2con_read_color_entry(&args[2], &to)) {
        error("ERROR: KEX function 'bitmap_change_color':\n       Syntax: bitmap_change_color (Zor_object:bitmap, "
              "color:old_color, color:new_color)");
        return;
    }
    const bool ok = r->change_bitmap_color(&from, &to);
    kex_return_boolean(result, ok);
    if (!ok)
        error("ERROR: KEX function 'bitmap_change_color' failed.");
}

// The table is handed over without a count, so the pair of nulls must stay last; new functions go
// in front of it.
const kex_func_rec the_bitmap_d2con_functions[] = {
    {"bitmap_save", bitmap_save},
    {"bitmap_pick", bitmap_pick},
    {"bitmap_change_color", bitmap_change_color},
    {nullptr, nullptr},
};
}  // namespace

// The static table is built on the first call and lives until the program ends; calling again
// registers nothing new.
void d2con_register_bitmap_functions()
{
    static Kex_function_table table("the_bitmap_d2con_functions", the_bitmap_d2con_functions);
}
