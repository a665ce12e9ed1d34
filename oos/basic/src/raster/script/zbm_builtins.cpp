/*
 * Connects script calls to bitmap operations. The handlers that work on image files check and read
 * their arguments in order, load the picture with read_image, work on it in memory and then write
 * a file or fill the result symbol. A failure at any of these steps ends in syntax_error, so an
 * unreadable file and a wrong argument type produce the same message. Drawing into widgets and
 * changing icons are passed on to the hooks behind zbm_script() and zbm_icons(). Programs reach
 * the handlers through the table at the end, which zbm_register_bitmap_functions installs.
 */
#include "raster/zor_bitmap.h"

#include "kex/kex.h"
#include "kex/kex_system_types.h"
#include "raster/zbm_icon_hooks.h"
#include "raster/zbm_script_hooks.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>

// The table "the_bitmap_functions": the built-ins through which programs
// read, inspect, convert, cut and draw image files. Drawing into widgets
// ("bitmap_draw") is done by the widget layer, which installs it.

namespace {

// Does no bounds check of its own, so callers must compare i with count first.
const Kex_symbol_rec* arg(Kex_symbol_rec* args, int i) { return args[i].deref(); }

// Reads argument i as a string and returns false when it is absent, has another type, or is empty
// although non_empty is set. In that last case out has already been overwritten.
bool string_arg(Kex_symbol_rec* args, int count, int i, std::string* out, bool non_empty)
{
    if (i >= count || arg(args, i)->type() != symbol_string)
        return false;
    *out = arg(args, i)->get_string_value();
    return !non_empty || !out->empty();
}

// Leaves out untouched when the argument is absent or not an integer, so a default set by the
// caller survives.
bool int_arg(Kex_symbol_rec* args, int count, int i, int* out)
{
    if (i >= count || arg(args, i)->type() != symbol_integer)
        return false;
    *out = arg(args, i)->get_integer_value();
    return true;
}

bool bool_arg(Kex_symbol_rec* args, int count, int i, bool* out)
{
    if (i >= count || arg(args, i)->type() != symbol_boolean)
        return false;
    *out = arg(args, i)->get_boolean_value();
    return true;
}

// Reports a failed call together with the expected form. It is the common exit for failures in
// this table, whatever their cause.
void syntax_error(const char* name, const char* syntax)
{
    const std::string text = std::string("ERROR: KEX function '") + name + "':\n       Syntax: " + syntax;
    kex_command_error(text.c_str(), 999);
}

// An image read from a file; null when it is not a valid image.
std::unique_ptr<Zor_bitmap> read_image(const std::string& name)
{
    auto image = std::make_unique<Zor_bitmap>();
    // set loads the file and valid then checks the outcome; either failure frees the image and
    // yields null, so callers have a single test to make.
    if (!image->set(name.c_str()) || !image->valid())
        return nullptr;
    return image;
}

void bitmap_info(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    std::string name;
    std::unique_ptr<Zor_bitmap> image;
    if (string_arg(args, count, 0, &name, false))
        image = read_image(name);
    // The image is still null when the argument was no string or the file could not be read, and
    // the short-circuit keeps write_info_to_symbol from being called on it.
    if (!image || !image->write_info_to_symbol(result))
        syntax_error("bitmap_info", "bitmap_info (string:filename \\[,boolean:colored] )");
}

void bitmap_to_kex(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    std::string name;
    bool colored = true;
    std::unique_ptr<Zor_bitmap> image;
    // The second argument is optional, but if present it must be a boolean; otherwise the file is
    // not even opened. Without it colored stays true.
    if (string_arg(args, count, 0, &name, false) && (count < 2 || bool_arg(args, count, 1, &colored)))
        image = read_image(name);
    if (!image || !image->write_to_symbol(result, colored, false, true, false, 15, -1))
        syntax_error("bitmap_to_kex", "bitmap_to_kex (string:filename)");
}

void bitmap_convert(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The result is set to false first, so the error paths need not set it; true is stored only
    // after the output file has been written.
    kex_return_boolean(result, 0);
    std::string input, output, type;
    int width = -1, height = -1;
    bool mirror_x = false, mirror_y = false;
    bool ok = count >= 3 && string_arg(args, count, 0, &input, true) && string_arg(args, count, 1, &output, true) &&
              string_arg(args, count, 2, &type, false);
    // Optional arguments count in pairs: width and height are read from five arguments on, the two
    // mirror flags from seven on. A call with four arguments therefore ignores the fourth and
    // keeps the size.
    if (ok && count >= 5)
        ok = int_arg(args, count, 3, &width) && int_arg(args, count, 4, &height);
    if (ok && count >= 7)
        ok = bool_arg(args, count, 5, &mirror_x) && bool_arg(args, count, 6, &mirror_y);
    std::unique_ptr<Zor_bitmap> image = ok ? read_image(input) : nullptr;
    // Resizing needs both sides positive and a real change of size; the default of -1 skips it. ok
    // stays true in that case, and the later steps run on the picture as loaded.
    if (image && width > 0 && height > 0 && (width != image->w || height != image->h))
        ok = image->resize(width, height);
    if (image && ok && mirror_x)
        image->mirror_at_x_axis();
    if (image && ok && mirror_y)
        image->mirror_at_y_axis();
    if (image && ok && image->write_bitmap_file(output.c_str(), type.c_str(), true)) {
        kex_return_boolean(result, 1);
        return;
    }
    syntax_error("bitmap_convert", "bitmap_convert (string:input_filename, string:output_filename, "
                                   "string:output_type \\[, int:width, int:height] )");
}

void bitmap_sub_image(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    kex_return_boolean(result, 0);
    std::string input, output, type;
    int x = 0, y = 0, w = 0, h = 0;
    double scale = 1.0;
    // The && chain stops at the first bad argument. The output type may be an empty string, while
    // both file names must not be.
    bool ok = count >= 7 && string_arg(args, count, 0, &input, true) && string_arg(args, count, 1, &output, true) &&
              string_arg(args, count, 2, &type, false) && int_arg(args, count, 3, &x) && int_arg(args, count, 4, &y) &&
              int_arg(args, count, 5, &w) && int_arg(args, count, 6, &h);
    if (ok && count >= 8)
        ok = kex_read_real(arg(args, 7), &scale);
    std::unique_ptr<Zor_bitmap> image = ok ? read_image(input) : nullptr;
    // get_sub_image hands over ownership, so its result goes straight into a unique_ptr. Clipping
    // to the picture happens there, which is why the rectangle is not checked here.
    std::unique_ptr<Zor_bitmap> part(image ? image->get_sub_image(x, y, w, h, scale, true) : nullptr);
    if (part && part->valid() && part->write_bitmap_file(output.c_str(), type.c_str(), true)) {
        kex_return_boolean(result, 1);
        return;
    }
    syntax_error("bitmap_sub_image", "bitmap_sub_image (string:input_filename, string:output_filename, string:output_type, "
                                     "int:x, int:y, int:width, int:height \\[,scale] )");
}

void bitmap_draw(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    // The hook reports by its return value whether it handled the call; false leads to the syntax
    // message.
    if (zbm_script().bitmap_draw(self, args, count, result))
        return;
    syntax_error("bitmap_draw", "bitmap_draw (string:filename, Form|Zor_viewport_window|Window:widget, \\[,int:x, "
                                "int:y, int:w, int:h, boolean:transparent] )");
}

void bitmap_draw_in_bitmap(Kex_symbol_rec*, Kex_symbol_rec*  args, int count, Kex_symbol_rec*)
{
    std::string source_name, target_name, result_name, type;
    // These defaults suit Zor_bitmap::draw: a start of -1 becomes 0 there, and a size of -1
    // becomes the size of the source. Scripts may thus leave out the position, the size, or both.
    int x = -1, y = -1, w = -1, h = -1;
    bool transparent = false;
    bool ok = string_arg(args, count, 0, &source_name, false) && string_arg(args, count, 1, &target_name, false) &&
              string_arg(args, count, 2, &result_name, false) && string_arg(args, count, 3, &type, false);
    if (ok && count >= 6)
        ok = int_arg(args, count, 4, &x) && int_arg(args, count, 5, &y);
    if (ok && count >= 8)
        ok = int_arg(args, count, 6, &w) && int_arg(args, count, 7, &h);
    if (ok && count >= 9)
        ok = bool_arg(args, count, 8, &transparent);
    std::unique_ptr<Zor_bitmap> source = ok ? read_image(source_name) : nullptr;
    // The target is read only if the source could be loaded. Drawing changes just the copy in
    // memory, and the outcome goes to result_name, so the target file keeps its content unless
    // both names are the same.
    std::unique_ptr<Zor_bitmap> target = source ? read_image(target_name) : nullptr;
    if (target && source->draw(*target, x, y, w, h, transparent, false) &&
        target->write_bitmap_file(result_name.c_str(), type.c_str(), true))
        return;
    syntax_error("bitmap_draw_in_bitmap",
                 "bitmap_draw_in_bitmap (string:src_filename, string:target_filename, string:result_filename, \\[, "
                 "string:result_type, int:x, int:y, int:w, int:h, boolean:transparent] )");
}

void bitmap_change_icon(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    std::string file, application;
    int index = 0;
    // count is tested last in this chain but still before argument 2 is touched below.
    bool ok = string_arg(args, count, 0, &file, true) && string_arg(args, count, 1, &application, true) && count >= 3;
    if (ok) {
        void* node = nullptr;
        // The third argument may be a node object, whose icon index is looked up through the hook,
        // or a plain integer index. The node form is tried first.
        if (kex_read_object(arg(args, 2), &node, &kex_node_type))
            ok = zbm_icons().node_bitmap_index(node, &index);
        else
            ok = int_arg(args, count, 2, &index);
    }
    // Index 0 is refused whether it was given directly or came from a node. The main window is
    // redrawn only after the change succeeded.
    if (ok && index != 0 && zbm_icons().change_icon(file.c_str(), application.c_str(), index)) {
        zbm_icons().redraw_main_window();
        return;
    }
    syntax_error("bitmap_change_icon",
                 "bitmap_change_icon (string:filename, string:application_name, node:node | int:icon_index)");
}

void bitmap_save_icons(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    std::string application;
    if (string_arg(args, count, 0, &application, true) && zbm_icons().save_icons(application.c_str()))
        return;
    syntax_error("bitmap_save_icons", "bitmap_save_icons (string:application_name)");
}

// Each row pairs the name used in scripts with its handler, and all handlers share one signature.
// The null row closes the list, so new entries go above it.
const kex_func_rec the_bitmap_functions[] = {
    {"bitmap_info", bitmap_info},
    {"bitmap_draw", bitmap_draw},
    {"bitmap_draw_in_bitmap", bitmap_draw_in_bitmap},
    {"bitmap_change_icon", bitmap_change_icon},
    {"bitmap_save_icons", bitmap_save_icons},
    {"bitmap_to_kex", bitmap_to_kex},
    {"bitmap_convert", bitmap_convert},
    {"bitmap_sub_image", bitmap_sub_image},
    {nullptr, nullptr},
};

}  // namespace

// Registered when a program asks for it, once: a static table of this file
// would be left out of any program that uses nothing else of the file.
void zbm_register_bitmap_functions()
{
    // A static local is constructed on the first call and kept until the program ends, so repeated
    // calls do not register the table again.
    static Kex_function_table table("the_bitmap_functions", the_bitmap_functions);
}

