// The forms function FormBitmap and the image built-in "bitmap_draw", which
// draws an image file into a widget and keeps it there across exposures.
#include "widgets/s_bitmap.h"
#include "widgets/x_bitmap.h"

#include "raster/zbm_script_hooks.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"

#include "frame/col_engine.h"
#include "frame/zor_color.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>

#include <memory>
#include <string>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The argument text FormBitmap reports when a check fails. Trailing arguments may be left off,
// since the function takes from none to six.
constexpr const char* expect_bitmap =
    "group Data, object Parent, integer Left, integer Top, integer Width, integer Height";

// The interactive program keeps the colour state as it was around the
// making of a bitmap widget: colours its image adds do not stay.
class Colour_state_kept {
public:
    // The engine setting is read once and kept in on, so the destructor restores exactly when the
    // constructor saved, even if the setting changes in between.
    Colour_state_kept() : on(zor_program_behaviour().engine)
    {
        if (on)
            col_save_color_state();
    }
    ~Colour_state_kept()
    {
        if (on)
            col_restore_color_state();
    }
    // A copy would restore the colour state a second time for a single save.
    Colour_state_kept(const Colour_state_kept&) = delete;
    Colour_state_kept& operator=(const Colour_state_kept&) = delete;

private:
    bool on;
};

} // namespace

// Reads the arguments in order, with ok stopping all further reading at the first bad one. The
// bitmap stays in the unique_ptr until adopt, so an early return frees it, and kept restores the
// colour state on either way out.
void FormBitmap(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    auto bitmap = std::make_unique<Forms_Bitmap>();
    const Colour_state_kept kept;
    // Seven or more arguments fail here, which also keeps the loop over numbers within its four
    // places.
    bool ok = argc <= 6;
    if (ok && argc > 0) {
        ok = args[0].deref()->type() == symbol_group;
        // A group it cannot read leaves the image empty; the call stands.
        if (ok)
            bitmap->read_from_symbol(&args[0]);
    }
    if (ok && argc > 1) {
        Widget parent = nullptr;
        ok = for_widget_from_form(args[1], &parent, true) && parent != nullptr;
        if (ok) {
            bitmap->take_widget(parent);
            bitmap->Parent = *args[1].deref();
        }
    }
    int numbers[4] = {0, 0, 0, 0};
    // Left and Top (i of 2 and 3) may be 0, while Width and Height (4 and 5) must be above 0. So
    // args[2] of 0 passes and args[4] of 0 is refused.
    for (int i = 2; ok && i < argc; ++i)
        ok = kex_read_integer(args[i].deref(), &numbers[i - 2]) && (i < 4 ? numbers[i - 2] >= 0 : numbers[i - 2] > 0);
    if (!ok) {
        for_report_invalid_parameters(expect_bitmap);
        return;
    }
    if (argc > 2)
        bitmap->x = numbers[0];
    if (argc > 3)
        bitmap->y = numbers[1];
    // The size takes effect only when width and height are both given. An image read from the
    // group is resized to it; without one, set gets the size and no pixel data.
    if (argc > 5) {
        if (bitmap->valid())
            bitmap->resize(numbers[2], numbers[3]);
        else
            bitmap->set(numbers[2], numbers[3], 8, 0, nullptr);
    }
    *result = Forms_Bitmap::adopt(std::move(bitmap))->own_value;
}

// ---- bitmap_draw ---------------------------------------------------------------

namespace {

// An image drawn into a widget, redrawn after every exposure; it goes with
// the widget.
struct Draw_request {
    Zor_bitmap image;
    Widget widget = nullptr;
    // These stay -1 when the script leaves them out, and zbm_draw receives them as they are.
    int x = -1, y = -1, w = -1, h = -1;
    bool transparent = false;
    bool map_pending = false;
};

// The first drawing, the map handler and the expose handler all come through here, so each uses
// the place and size stored in the request.
void draw_request(Draw_request& request)
{
    forms_image_display();
    zbm_draw(request.image, request.widget, request.x, request.y, request.w, request.h, request.transparent, true,
             false, false);
}

// Does the first drawing for a widget that had no window on screen when the script called.
// StructureNotifyMask also brings resizes and unmappings, which leave the handler in place to wait
// for MapNotify.
void request_mapped(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    auto* request = static_cast<Draw_request*>(client);
    if (event != nullptr && event->type != MapNotify)
        return;
    // Xt finds the handler by function and client data together, so another request waiting on the
    // same widget keeps its own.
    XtRemoveEventHandler(w, StructureNotifyMask, False, request_mapped, client);
    request->map_pending = false;
    if (XtWindow(w) != 0)
        draw_request(*request);
}

// One exposure can arrive as several Expose events whose count falls to 0. With three rectangles
// the counts are 2, 1, 0, and only the last one redraws, once for the whole image.
void request_exposed(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    if (event != nullptr && event->type == Expose && event->xexpose.count == 0 && XtWindow(w) != 0)
        draw_request(*static_cast<Draw_request*>(client));
}

// The request's only delete once the handlers hold it. It runs as the widget is destroyed, when
// its event handlers go too.
void request_widget_destroyed(Widget, XtPointer client, XtPointer)
{
    delete static_cast<Draw_request*>(client);
}

void draw_file_into_widget(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    auto request = std::make_unique<Draw_request>();
    const char* file = nullptr;
    bool ok = argc >= 2 && argc <= 7 && kex_read_string(args[0].deref(), &file) &&
              for_widget_from_form(args[1], &request->widget, false) && request->widget != nullptr;
    int* numbers[4] = {&request->x, &request->y, &request->w, &request->h};
    // The numbers are taken in pairs: four or five arguments give x and y, six or seven give all
    // four, fewer give none.
    const int read = argc >= 6 ? 4 : argc >= 4 ? 2 : 0;
    for (int i = 0; ok && i < read; ++i)
        ok = kex_read_integer(args[2 + i].deref(), numbers[i]);
    if (ok && argc == 7)
        ok = kex_read_boolean(args[6].deref(), &request->transparent);
    // The file is loaded last, after the other arguments have passed.
    if (ok)
        ok = request->image.set(file) && request->image.valid();
    if (!ok) {
        kex_command_error("ERROR: KEX function 'bitmap_draw':\n       Syntax: bitmap_draw (string:filename, "
                          "Form|Zor_viewport_window|Window:widget, \\[,int:x, int:y, int:w, int:h, "
                          "boolean:transparent] )",
                          999);
        return;
    }
    Widget w = request->widget;
    // From here the widget's callbacks hold the request, and request_widget_destroyed frees it.
    // Until this point the unique_ptr frees it on an error.
    Draw_request* kept = request.release();
    // Without a window there is nothing to draw into, so the first drawing waits for the widget to
    // be mapped.
    if (!XtIsRealized(w) || !XtIsManaged(w) || XtWindow(w) == 0) {
        kept->map_pending = true;
        XtAddEventHandler(w, StructureNotifyMask, False, request_mapped, kept);
    } else {
        draw_request(*kept);
    }
    // Added in both cases, so that later exposures redraw the image however the first drawing came
    // about.
    XtAddEventHandler(w, ExposureMask, False, request_exposed, kept);
    XtAddCallback(w, XtNdestroyCallback, request_widget_destroyed, kept);
}

// The widget layer's side of the images' script view.
class Widget_images final : public Zbm_script_interface {
public:
    const Zor_bitmap* image_of_value(const Kex_symbol_rec* value) override { return Forms_Bitmap::of_value(value); }
    // Returns true even when the arguments were bad; draw_file_into_widget has then already
    // reported the error.
    zor_boolean bitmap_draw(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result) override
    {
        draw_file_into_widget(self, args, count, result);
        return true;
    }
};

} // namespace

void forms_install_image_functions()
{
    // Static, because zbm_install_script gets its address and the object must outlive this call.
    static Widget_images images;
    zbm_install_script(&images, "forms");
    zbm_register_bitmap_functions();
}
