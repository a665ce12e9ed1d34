// Script methods of bitmap widgets: each one image operation, framed by
// the widget's erase and redraw.
#include "widgets/s_bitmap.h"
#include "widgets/x_bitmap.h"
#include "forms/forms_shapes.h"

#include "raster_x/zbx_ximage.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <memory>
#include <numbers>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

Forms_Bitmap* self_of(Kex_object* object)
{
    auto* handle = static_cast<Forms_handle*>(Kex_object::element(object));
    if (handle == nullptr || handle->object == nullptr) {
        for_report_no_widget("the bitmap of this value");
        return nullptr;
    }
    return static_cast<Forms_Bitmap*>(handle->object);
}

// Arguments have the types of the parameter lists: the interpreter checked them.
int int_at(Kex_symbol_rec* args, int i)
{
    return args[i].deref()->get_integer_value();
}

bool bool_at(Kex_symbol_rec* args, int i)
{
    bool v = false;
    kex_read_boolean(args[i].deref(), &v);
    return v;
}

double real_at(Kex_symbol_rec* args, int i)
{
    double v = 0;
    kex_read_real(args[i].deref(), &v);
    return v;
}

const char* string_at(Kex_symbol_rec* args, int i)
{
    const char* text = "";
    kex_read_string(args[i].deref(), &text);
    return text;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// erase, the operation, redraw after success; the result is the operation's.
template <class Operation>
void framed(Kex_object* object, Kex_symbol_rec* result, Operation operation)
{
    Forms_Bitmap* self = self_of(object);
    if (self == nullptr)
        return;
    self->erase();
    const bool done = operation(*self);
    if (done)
        self->redraw();
    kex_return_boolean(result, done);
}

// The operation and redraw after success, without erasing first.
template <class Operation>
void painted(Kex_object* object, Kex_symbol_rec* result, Operation operation)
{
    Forms_Bitmap* self = self_of(object);
    if (self == nullptr)
        return;
    const bool done = operation(*self);
    if (done)
        self->redraw();
    kex_return_boolean(result, done);
}

// A drawing method whose colour argument is at `colour_at`.
template <class Operation>
void drawn(Kex_object* object, Kex_symbol_rec* args, int colour_at, Kex_symbol_rec* result, Operation operation)
{
    forms_image_display();
    painted(object, result, [&](Forms_Bitmap& self) {
        int pixel = 0;
        return self.color_from_group(args[colour_at], &pixel) && operation(self, pixel);
    });
}

// Of the clipboard methods' first argument: a bitmap widget's image, or
// the X widget behind any other object.
struct Clip_source {
    Forms_Bitmap* bitmap = nullptr;
    Widget widget = nullptr;
};

bool clip_source(Kex_symbol_rec& value, Clip_source& source)
{
    source.bitmap = Forms_Bitmap::of_value(&value);
    if (source.bitmap != nullptr)
        return true;
    return for_widget_from_form(value, &source.widget, false) && source.widget != nullptr;
}

void copy_or_cut(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result, bool cut)
{
    if (self_of(object) == nullptr)
        return;
    Clip_source source;
    bool done = false;
    if (clip_source(args[0], source)) {
        const int x = int_at(args, 1), y = int_at(args, 2), w = int_at(args, 3), h = int_at(args, 4);
        if (source.bitmap != nullptr)
            done = cut ? Zor_bitmap::clipboard_cut(source.bitmap, nullptr, x, y, w, h)
                       : Zor_bitmap::clipboard_copy(source.bitmap, nullptr, x, y, w, h);
        else
            done = cut ? zbm_clipboard_cut(source.widget, x, y, w, h) : zbm_clipboard_copy(source.widget, x, y, w, h);
        if (source.bitmap != nullptr)
            source.bitmap->redraw();
    }
    kex_return_boolean(result, done);
}

bool read_rgb(Kex_symbol_rec& value, int rgb[3])
{
    const Kex_symbol_rec* cell = value.deref();
    element_pointer at = nullptr;
    int count = 0;
    if (!kex_init_group_read(cell) || !kex_group_get_first(cell, &at))
        return false;
    do {
        if (count == 3 || !kex_read_integer(at->deref(), &rgb[count]) || rgb[count] < 0 || rgb[count] > 255)
            return false;
        ++count;
    } while (kex_group_next(&at));
    return count == 3;
}

} // namespace

void method_bitmap_Read(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) {
        const bool had = self.valid();
        const int old_w = self.w, old_h = self.h;
        if (!self.read_bitmap_file(string_at(args, 0)))
            return false;
        return !(bool_at(args, 1) && had) || self.resize(old_w, old_h);
    });
}

void method_bitmap_Write(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        kex_return_boolean(result, self->write_bitmap_file(string_at(args, 0), string_at(args, 1), bool_at(args, 2)));
}

void method_bitmap_Resize(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) { return self.resize(int_at(args, 0), int_at(args, 1)); });
}

void method_bitmap_Extend(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) { return self.extend(int_at(args, 0), int_at(args, 1)); });
}

void method_bitmap_Snapshot(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    Forms_Bitmap* self = self_of(object);
    if (self == nullptr)
        return;
    kex_return_boolean(result, true);
    Widget source = nullptr;
    if (!for_widget_from_form(args[0], &source, false) || source == nullptr) {
        mes_print("ERROR: Forms_Bitmap::method_Snapshot - unable to get widget from first parameter.\n");
        return;
    }
    const bool had = self->valid();
    const int old_w = self->w, old_h = self->h;
    const int w = int_at(args, 3), h = int_at(args, 4);
    self->erase();
    if (!zbm_snapshot(*self, source, std::max(0, int_at(args, 1)), std::max(0, int_at(args, 2)), w > 0 ? w : -1,
                      h > 0 ? h : -1))
        return;
    if (bool_at(args, 5) && had && !self->resize(old_w, old_h))
        return;
    self->redraw();
}

void method_bitmap_Duplicate(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        *result = Forms_Bitmap::make(*self)->own_value;
}

void method_bitmap_SubImage(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    Forms_Bitmap* self = self_of(object);
    if (self == nullptr)
        return;
    std::unique_ptr<Zor_bitmap> part(
        self->get_sub_image(int_at(args, 0), int_at(args, 1), int_at(args, 2), int_at(args, 3), real_at(args, 4), true));
    if (!part || !part->valid()) {
        mes_print("ERROR: Forms_Bitmap::method_GetSubImage - failed to get sub image.\n");
        return;
    }
    Forms_Bitmap* made = Forms_Bitmap::make();
    made->copy(*part);
    *result = made->own_value;
}

void method_bitmap_Copy(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    copy_or_cut(object, args, result, false);
}

void method_bitmap_Cut(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    copy_or_cut(object, args, result, true);
}

void method_bitmap_Paste(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    if (self_of(object) == nullptr)
        return;
    Clip_source target;
    bool done = false;
    if (clip_source(args[0], target)) {
        const int x = int_at(args, 1), y = int_at(args, 2);
        const bool transparent = bool_at(args, 3);
        if (target.bitmap != nullptr) {
            done = Zor_bitmap::clipboard_paste(target.bitmap, nullptr, x, y, transparent, false);
            if (done)
                target.bitmap->redraw();
        } else {
            done = zbm_clipboard_paste(target.widget, x, y, transparent, false);
        }
    }
    kex_return_boolean(result, done);
}

void method_bitmap_Undo(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) { return self.undo(int_at(args, 0)); });
}

void method_bitmap_Redo(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    framed(object, result, [](Forms_Bitmap& self) { return self.redo(); });
}

void method_bitmap_StoreUndo(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        kex_return_boolean(result, self->store_undo());
}

void method_bitmap_ClearUndo(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        kex_return_boolean(result, self->clear_undo(int_at(args, 0)));
}

void method_bitmap_Redraw(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        kex_return_boolean(result, self->redraw());
}

void method_bitmap_Erase(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        kex_return_boolean(result, self->erase());
}

void method_bitmap_DrawText(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 3, result, [&](Forms_Bitmap& self, int pixel) {
        const char* font = string_at(args, 4);
        return self.draw_text(string_at(args, 0), int_at(args, 1), int_at(args, 2), *font != '\0' ? font : nullptr,
                              pixel, bool_at(args, 6), radians(real_at(args, 5)));
    });
}

void method_bitmap_DrawPoint(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 2, result,
          [&](Forms_Bitmap& self, int pixel) { return self.draw_point(int_at(args, 0), int_at(args, 1), pixel); });
}

void method_bitmap_DrawLine(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 4, result, [&](Forms_Bitmap& self, int pixel) {
        return self.draw_line(int_at(args, 0), int_at(args, 1), int_at(args, 2), int_at(args, 3), pixel, true, false);
    });
}

void method_bitmap_DrawCircle(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 3, result, [&](Forms_Bitmap& self, int pixel) {
        return self.draw_circle(int_at(args, 0), int_at(args, 1), int_at(args, 2), pixel, true, false);
    });
}

void method_bitmap_DrawEllips(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 4, result, [&](Forms_Bitmap& self, int pixel) {
        return self.draw_ellips(int_at(args, 0), int_at(args, 1), int_at(args, 2), int_at(args, 3), pixel, true, false);
    });
}

void method_bitmap_DrawRectangle(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 4, result, [&](Forms_Bitmap& self, int pixel) {
        return self.draw_rectangle(int_at(args, 0), int_at(args, 1), int_at(args, 2), int_at(args, 3), pixel, true,
                                   false);
    });
}

void method_bitmap_DrawFilledRectangle(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    drawn(object, args, 4, result, [&](Forms_Bitmap& self, int pixel) {
        return self.draw_filled_box(int_at(args, 0), int_at(args, 1), int_at(args, 2), int_at(args, 3), pixel);
    });
}

void method_bitmap_DrawBitmap(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    painted(object, result, [&](Forms_Bitmap& self) {
        Forms_Bitmap* other = Forms_Bitmap::of_value(&args[0]);
        return other != nullptr && other->draw(self, int_at(args, 1), int_at(args, 2), int_at(args, 3),
                                               int_at(args, 4), bool_at(args, 5), false);
    });
}

void method_bitmap_DrawShape(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    forms_image_display();
    painted(object, result, [&](Forms_Bitmap& self) {
        Kex_object_type* type = nullptr;
        Forms_Base* base = Forms_Base::from_value(&args[0], &type);
        if (base == nullptr || type != &att_forms_Shape)
            return false;
        const auto* shape = static_cast<const Forms_Shape*>(base);
        // The shape's colour as a colour of this image, like the colours of
        // the other drawing methods; without one the image's black.
        int pixel = -1;
        if (shape->border_color.is_defined()) {
            int r = 0, g = 0, b = 0;
            shape->border_color.get_rgb(&r, &g, &b);
            Kex_symbol_rec rgb;
            kex_init_group_return(&rgb);
            for (int c : {r, g, b}) {
                Kex_symbol_rec component;
                component.set_integer(c);
                kex_store_group_symbol(&rgb, &component);
            }
            if (!self.color_from_group(rgb, &pixel))
                return false;
        }
        return self.draw_shape(shape->shape_type, shape->left, shape->top, shape->width, shape->height, pixel, true,
                               false) != 0;
    });
}

void method_bitmap_GetColor(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    Forms_Bitmap* self = self_of(object);
    if (self == nullptr)
        return;
    const int x = int_at(args, 0), y = int_at(args, 1);
    if (!self->valid() || x < 0 || y < 0 || x >= self->w || y >= self->h) {
        mes_print("ERROR: Forms_Bitmap::method_GetColor - bitmap is invalid or specified coordinates too large.\n");
        kex_init_group_return(result);
        return;
    }
    int red = 0, green = 0, blue = 0;
    self->get_pixel(x, y, &red, &green, &blue);
    kex_init_group_return(result);
    for (int part : {red, green, blue}) {
        Kex_symbol_rec cell;
        cell.set_integer(part);
        kex_store_group_symbol(result, &cell);
    }
}

void method_bitmap_ChangeColor(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    painted(object, result, [&](Forms_Bitmap& self) {
        int from[3] = {0, 0, 0}, to[3] = {0, 0, 0}, pixel = 0;
        return read_rgb(args[0], from) && read_rgb(args[1], to) &&
               self.change_color(from[0], from[1], from[2], to[0], to[1], to[2], &pixel);
    });
}

void method_bitmap_Invert(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    painted(object, result, [](Forms_Bitmap& self) { return self.invert(self.transparent); });
}

void method_bitmap_ZoomIn(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) {
        int first[2] = {int_at(args, 0), int_at(args, 1)};
        int second[2] = {first[0] + int_at(args, 2), first[1] + int_at(args, 3)};
        return self.zoom_in(first, second);
    });
}

void method_bitmap_Rotate(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) {
        const int centre[2] = {int_at(args, 1), int_at(args, 2)};
        const bool no_centre = centre[0] == -1 || centre[1] == -1;
        return self.rotate(radians(real_at(args, 0)), no_centre ? nullptr : centre);
    });
}

void method_bitmap_Pan(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    framed(object, result, [&](Forms_Bitmap& self) { return self.pan(int_at(args, 0), int_at(args, 1)); });
}

void method_bitmap_MirrorX(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    framed(object, result, [](Forms_Bitmap& self) { return self.mirror_at_x_axis(); });
}

void method_bitmap_MirrorY(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    framed(object, result, [](Forms_Bitmap& self) { return self.mirror_at_y_axis(); });
}

// The image in a viewing window of its own, the title above its
// description; nothing is painted here.
void method_bitmap_View(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object))
        kex_return_boolean(result, self->view(string_at(args, 0)));
}

void method_bitmap_DetachParent(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object)) {
        self->DetachParent();
        kex_return_boolean(result, true);
    }
}

void method_bitmap_RemoveCallbacks(Kex_object* object, Kex_symbol_rec*, Kex_symbol_rec* result)
{
    if (Forms_Bitmap* self = self_of(object)) {
        const bool done = self->method_RemoveCallbacks();
        self->clear_callbacks();
        kex_return_boolean(result, done);
    }
}
