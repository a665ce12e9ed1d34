// Script properties and events of bitmap widgets.
#include "core/forms_script.h"
#include "widgets/s_bitmap.h"
#include "widgets/x_bitmap.h"

#include "frame/col_engine.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

bool read_int(Kex_symbol_rec* value, int& out)
{
    if (kex_read_integer(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

bool read_bool(Kex_symbol_rec* value, bool& out)
{
    if (kex_read_boolean(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

bool is_group(Kex_symbol_rec* value)
{
    if (value->deref()->type() == symbol_group)
        return true;
    for_report_wrong_type();
    return false;
}

// Left and Top: never negative; the image moves.
zor_boolean set_position(Kex_symbol_rec* object, Kex_symbol_rec* value, int Forms_Bitmap::*field, const char* message)
{
    Forms_Bitmap* self = bitmap_of(object);
    int v = 0;
    if (self == nullptr || !read_int(value, v))
        return true;
    if (v < 0) {
        mes_print(message);
        return true;
    }
    self->erase();
    self->*field = v;
    self->redraw();
    return true;
}

zor_boolean set_size(Kex_symbol_rec* object, Kex_symbol_rec* value, bool width, const char* message)
{
    Forms_Bitmap* self = bitmap_of(object);
    int v = 0;
    if (self == nullptr || !read_int(value, v))
        return true;
    if (v <= 0) {
        mes_print(message);
        return true;
    }
    self->erase();
    if (self->resize(width ? v : self->w, width ? self->h : v))
        self->redraw();
    return true;
}

void return_colour(Kex_symbol_rec* result, int red, int green, int blue)
{
    kex_init_group_return(result);
    for (int part : {red, green, blue}) {
        Kex_symbol_rec cell;
        cell.set_integer(part);
        kex_store_group_symbol(result, &cell);
    }
}

zor_boolean bind(Kex_symbol_rec* object, Kex_symbol_rec* value, Forms_Bitmap::Event kind)
{
    Forms_Bitmap* self = bitmap_of(object);
    if (self == nullptr)
        return true;
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    self->add_callback(kind, *value);
    return true;
}

} // namespace

Forms_Bitmap* bitmap_of(Kex_symbol_rec* cell)
{
    return for_object_of_type<Forms_Bitmap>(cell, att_forms_Bitmap, "the bitmap of this value");
}

void return_colour_of_index(Kex_symbol_rec* result, const Forms_Bitmap& image, int index)
{
    if (index < 0 || index > 255) {
        kex_init_group_return(result);
        return;
    }
    return_colour(result, image.r[index], image.g[index], image.b[index]);
}

void get_bitmap_Data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Forms_Bitmap* self = bitmap_of(object);
    if (self != nullptr && !self->write_to_symbol(result, true, false, true, false, 15, -1))
        mes_print("ERROR: Forms_Bitmap::get_Data - failed to write 'this' to KEX.\n");
}

zor_boolean set_bitmap_Data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Bitmap* self = bitmap_of(object);
    if (self == nullptr || !is_group(value))
        return true;
    self->erase();
    if (self->read_from_symbol(value))
        self->redraw();
    return true;
}

void get_bitmap_Parent(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Forms_Bitmap* self = bitmap_of(object);
    if (self != nullptr && self->Parent.type() != symbol_invalid)
        *result = self->Parent;
}

zor_boolean set_bitmap_Parent(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        self->set_Parent(*value);
    return true;
}

void get_bitmap_Left(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_integer(result, self->x);
}

zor_boolean set_bitmap_Left(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return set_position(object, value, &Forms_Bitmap::x, "ERROR: Forms_Bitmap::set_Left - value must be >= 0.\n");
}

void get_bitmap_Top(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_integer(result, self->y);
}

zor_boolean set_bitmap_Top(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return set_position(object, value, &Forms_Bitmap::y, "ERROR: Forms_Bitmap::set_Top - value must be >= 0.\n");
}

void get_bitmap_Width(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_integer(result, self->w);
}

zor_boolean set_bitmap_Width(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return set_size(object, value, true, "ERROR: Forms_Bitmap::set_Width - value must be > 0.\n");
}

void get_bitmap_Height(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_integer(result, self->h);
}

zor_boolean set_bitmap_Height(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return set_size(object, value, false, "ERROR: Forms_Bitmap::set_Height - value must be > 0.\n");
}

void get_bitmap_Visible(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_boolean(result, self->visible);
}

zor_boolean set_bitmap_Visible(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Bitmap* self = bitmap_of(object);
    bool v = false;
    if (self != nullptr && read_bool(value, v))
        self->set_Visible(v);
    return true;
}

void get_bitmap_Transparent(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_boolean(result, self->transparent);
}

zor_boolean set_bitmap_Transparent(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Bitmap* self = bitmap_of(object);
    bool v = false;
    if (self == nullptr || !read_bool(value, v))
        return true;
    self->erase();
    self->transparent = v;
    self->redraw();
    return true;
}

void get_bitmap_Valid(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_boolean(result, self->valid());
}

void get_bitmap_BackColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Forms_Bitmap* self = bitmap_of(object);
    if (self == nullptr)
        return;
    if (!self->valid()) {
        kex_init_group_return(result);
        return;
    }
    return_colour_of_index(result, *self, self->get_background_color());
}

zor_boolean set_bitmap_BackColor(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Bitmap* self = bitmap_of(object);
    if (self == nullptr || !is_group(value))
        return true;
    if (!self->valid()) {
        mes_print("ERROR: Forms_Bitmap::set_BackColor - cannot change background color of invalid bitmap.\n");
        return true;
    }
    // The interactive program keeps a bitmap's background in true-colour mode.
    if (zor_program_behaviour().engine && col_get_true_color_mode())
        return true;
    int pixel = 0;
    if (!self->color_from_group(*value, &pixel))
        return true;
    self->erase();
    if (self->set_background_color(static_cast<unsigned long>(pixel)))
        self->redraw();
    return true;
}

void get_bitmap_NumberOfColors(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_integer(result, self->get_number_of_colors());
}

void get_bitmap_Palette(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        self->write_colors_to_symbol(result);
}

void get_bitmap_Monochrome(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_boolean(result, self->is_black_and_white(nullptr));
}

// Assigning false leaves the image as it is: a conversion cannot be undone
// by the opposite assignment, so only true converts.
zor_boolean set_bitmap_Monochrome(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Bitmap* self = bitmap_of(object);
    bool v = false;
    if (self == nullptr || !read_bool(value, v) || !v)
        return true;
    if (self->set_black_and_white(false, self->transparent))
        self->redraw();
    return true;
}

void get_bitmap_Greyscale(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_boolean(result, self->is_greyscale());
}

zor_boolean set_bitmap_Greyscale(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Forms_Bitmap* self = bitmap_of(object);
    bool v = false;
    if (self == nullptr || !read_bool(value, v) || !v)
        return true;
    if (self->set_greyscale(self->transparent))
        self->redraw();
    return true;
}

void get_bitmap_NumberUndo(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = bitmap_of(object))
        kex_return_integer(result, self->number_steps);
}

zor_boolean set_bitmap_Click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return bind(object, value, Forms_Bitmap::Event::click);
}

zor_boolean set_bitmap_DoubleClick(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return bind(object, value, Forms_Bitmap::Event::double_click);
}

zor_boolean set_bitmap_Move(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return bind(object, value, Forms_Bitmap::Event::move);
}
