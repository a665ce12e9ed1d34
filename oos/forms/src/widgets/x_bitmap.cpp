// The bitmap widget on the X side: painting into the parent's window,
// the drawing handlers of Visible and the callback records of its events.
#include "widgets/x_bitmap.h"

#include "frame/zor_color.h"
#include "raster_x/zbx_ximage.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

Kex_object_type att_forms_Bitmap("FormsBitmap", forms_handle_destruct);

namespace {

// Bitmap widgets live for the process: scripts may keep values of them as
// long as they like, and the handlers of their parents point at them.
std::vector<Forms_Bitmap*>& all_bitmaps()
{
    static auto* list = new std::vector<Forms_Bitmap*>;
    return *list;
}

bool shown(Widget w)
{
    return w != nullptr && XtIsRealized(w) && XtIsManaged(w) && XtWindow(w) != 0;
}


void call_procedure(Forms_EventBinding& binding, int count)
{
    if (binding.area == nullptr || !kex_procedure_program_alive(&binding.procedure))
        return;
    Kex_symbol_rec result;
    Kex_symbol_rec* args[5] = {&binding.self, &binding.args[0], &binding.args[1], &binding.args[2], &binding.args[3]};
    binding.area->call_with(&binding.procedure, &result, count + 1, args);
}

int motion_button(unsigned int state)
{
    return (state & Button1Mask) ? 1 : (state & Button2Mask) ? 4 : (state & Button3Mask) ? 2 : 0;
}

} // namespace

void forms_image_display()
{
    // Images draw on the frame's display; a program that has only the
    // widget layer's display lends it. The X services of the images are
    // needed either way: the interactive program's first form may have
    // given them the display already (with its colour table).
    static bool installed = false;
    if (for_get_app_context() == nullptr || for_get_display() == nullptr)
        return;
    if (col_get_default_display() == nullptr)
        col_set_default_display(for_get_display());
    if (!installed) {
        installed = true;
        zbm_install_x_interfaces();
    }
}

void Forms_Bitmap::init()
{
    x = 0;
    y = 0;
    visible = false;
    transparent = false;
    Parent.set_invalid();
    set_own_type(&att_forms_Bitmap);
    forms_image_display();
}

Forms_Bitmap::Forms_Bitmap()
{
    init();
}

Forms_Bitmap::Forms_Bitmap(const Forms_Bitmap& other) : Forms_Base(), Zor_bitmap()
{
    init();
    x = other.x;
    y = other.y;
    transparent = other.transparent;
    parent_form = other.parent_form;
    if (other.valid())
        set(other, false);
    // The copy paints into the same parent once it is made visible.
    if (other.widget != nullptr)
        attach(other.widget);
}

Forms_Bitmap::Forms_Bitmap(int width, int height, const Kex_symbol_rec& colour)
{
    init();
    if (width <= 0 || height <= 0 || !set(width, height, 8, 0, nullptr) || !valid())
        return;
    int pixel = 0;
    if (color_from_group(colour, &pixel))
        clear(pixel);
    else
        reset();
}

Forms_Bitmap::~Forms_Bitmap()
{
    // Everything registered on the parent goes before the object.
    if (widget != nullptr) {
        method_RemoveCallbacks();
        remove_drawing_handlers();
        XtRemoveCallback(widget, XtNdestroyCallback, parent_destroyed, this);
        widget = nullptr;
    }
    clear_callbacks();
    Zor_bitmap::reset();
}

Forms_Bitmap* Forms_Bitmap::adopt(std::unique_ptr<Forms_Bitmap> bitmap)
{
    all_bitmaps().push_back(bitmap.get());
    return bitmap.release();
}

Forms_Bitmap* Forms_Bitmap::make()
{
    return adopt(std::make_unique<Forms_Bitmap>());
}

Forms_Bitmap* Forms_Bitmap::make(const Forms_Bitmap& other)
{
    return adopt(std::make_unique<Forms_Bitmap>(other));
}

Forms_Bitmap* Forms_Bitmap::of_value(const Kex_symbol_rec* value)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(value, &type);
    return object != nullptr && type == &att_forms_Bitmap ? static_cast<Forms_Bitmap*>(object) : nullptr;
}

bool Forms_Bitmap::color_from_group(const Kex_symbol_rec& value, int* pixel)
{
    const Kex_symbol_rec* cell = value.deref();
    int rgb[3] = {0, 0, 0};
    int count = 0;
    element_pointer at = nullptr;
    if (cell->type() != symbol_group || !kex_init_group_read(cell) || !kex_group_get_first(cell, &at))
        return false;
    do {
        if (count == 3 || !kex_read_integer(at->deref(), &rgb[count]) || rgb[count] < 0 || rgb[count] > 255)
            return false;
        ++count;
    } while (kex_group_next(&at));
    if (count != 3)
        return false;
    // Where the images' pixels are the colour indices of the display's
    // colour table (an indexed screen with the table), the colour is that
    // table's; the image's map takes the entry's colour.
    Display* d = col_get_default_display();
    Zor_colortable* table = d != nullptr ? col_find_colortable(d) : nullptr;
    if (table != nullptr && DefaultDepth(d, DefaultScreen(d)) <= 8) {
        const unsigned long index = col_translate_pixel(table->get_x_pixel(rgb[0], rgb[1], rgb[2]));
        if (index <= 255 && add_color(static_cast<int>(index))) {
            *pixel = static_cast<int>(index);
            return true;
        }
    }
    // Otherwise the image's own colour map carries the colour; painting
    // allocates it.
    return add_color(rgb[0], rgb[1], rgb[2], pixel);
}

void Forms_Bitmap::paint()
{
    forms_image_display();
    zbm_draw(*this, widget, x, y, w, h, transparent, true, false, false);
}

bool Forms_Bitmap::redraw()
{
    if (visible && shown(widget) && valid() && x >= 0 && y >= 0)
        paint();
    return true;
}

bool Forms_Bitmap::erase()
{
    if (visible && shown(widget) && valid() && x >= 0 && y >= 0)
        zbm_clear(widget, x, y, w, h);
    return true;
}

bool Forms_Bitmap::translate_event_position(int event_x, int event_y, int* image_x, int* image_y) const
{
    if (!valid() || widget == nullptr || x < 0 || y < 0) {
        *image_x = -1;
        *image_y = -1;
        return false;
    }
    *image_x = event_x - x;
    *image_y = event_y - y;
    return *image_x >= 0 && *image_x < w && *image_y >= 0 && *image_y < h;
}

bool forms_bitmap_event_position(const Kex_symbol_rec& object, int event_x, int event_y, int* x, int* y)
{
    const Forms_Bitmap* bitmap = Forms_Bitmap::of_value(&object);
    if (bitmap == nullptr) {
        *x = event_x;
        *y = event_y;
        return true;
    }
    return bitmap->translate_event_position(event_x, event_y, x, y);
}

// ---- Parent ------------------------------------------------------------------

void Forms_Bitmap::attach(Widget w)
{
    widget = w;
    if (w != nullptr)
        XtAddCallback(w, XtNdestroyCallback, parent_destroyed, this);
}

void Forms_Bitmap::forget_widget()
{
    if (widget != nullptr)
        XtRemoveCallback(widget, XtNdestroyCallback, parent_destroyed, this);
    widget = nullptr;
}

void Forms_Bitmap::parent_destroyed(Widget, XtPointer client, XtPointer)
{
    // The widget takes its handlers with it; the records and the widget
    // must not be touched again.
    auto* self = static_cast<Forms_Bitmap*>(client);
    self->widget = nullptr;
    self->map_pending = false;
    self->expose_registered = false;
    self->visible = false;
    self->clear_callbacks();
    self->Parent.set_invalid();
}

void Forms_Bitmap::take_widget(Widget w)
{
    if (w == widget)
        return;
    forget_widget();
    attach(w);
}

bool Forms_Bitmap::set_Parent(const Kex_symbol_rec& value)
{
    Widget w = nullptr;
    if (!for_widget_from_form(value, &w, true) || w == nullptr) {
        Zor_dynstring text;
        const bool has_text = value.deref()->convert_to_string(text) && !text.is_empty();
        mes_printf("ERROR: Forms_Bitmap::set_Parent - unsuitable object of type '%s' was specified.\n",
                   has_text ? text.content() : "Invalid");
        return false;
    }
    erase();
    if (w != widget) {
        if (widget != nullptr) {
            method_RemoveCallbacks();
            // The drawing handlers stay with the old parent in spirit, but
            // they would paint this image there: they go with it.
            remove_drawing_handlers();
        }
        forget_widget();
        attach(w);
        AddCallbacks();
    }
    Parent = *value.deref();
    redraw();
    return true;
}

void Forms_Bitmap::DetachParent()
{
    if (widget != nullptr) {
        method_RemoveCallbacks();
        remove_drawing_handlers();
    }
    forget_widget();
    Parent.set_invalid();
    visible = false;
}

// ---- Visible -----------------------------------------------------------------

void Forms_Bitmap::remove_drawing_handlers()
{
    if (widget != nullptr) {
        if (map_pending)
            XtRemoveEventHandler(widget, StructureNotifyMask, False, map_handler, this);
        if (expose_registered)
            XtRemoveEventHandler(widget, ExposureMask, False, expose_handler, this);
    }
    map_pending = false;
    expose_registered = false;
}

void Forms_Bitmap::map_handler(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    auto* self = static_cast<Forms_Bitmap*>(client);
    if (event != nullptr && event->type != MapNotify)
        return;
    XtRemoveEventHandler(w, StructureNotifyMask, False, map_handler, self);
    self->map_pending = false;
    if (self->widget == w && self->valid() && self->x >= 0 && self->y >= 0 && XtWindow(w) != 0)
        self->paint();
}

void Forms_Bitmap::expose_handler(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    auto* self = static_cast<Forms_Bitmap*>(client);
    if (event == nullptr || event->type != Expose || event->xexpose.count != 0)
        return;
    if (self->widget == w && shown(w) && self->valid() && self->x >= 0 && self->y >= 0)
        self->paint();
}

void Forms_Bitmap::set_Visible(bool value)
{
    // False first, so that a second true registers nothing twice.
    visible = false;
    if (widget != nullptr) {
        remove_drawing_handlers();
        if (shown(widget) && valid())
            zbm_clear(widget, x, y, w, h);
    }
    if (!value)
        return;
    visible = true;
    if (widget == nullptr)
        return;
    if (!shown(widget)) {
        XtAddEventHandler(widget, StructureNotifyMask, False, map_handler, this);
        map_pending = true;
    } else {
        redraw();
    }
    XtAddEventHandler(widget, ExposureMask, False, expose_handler, this);
    expose_registered = true;
}

// ---- Events ------------------------------------------------------------------

// Click and Move records; DoubleClick records go through the series test
// first: a press within 200 ms of the press that opened the series.
void Forms_Bitmap::event_handler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    auto* record = static_cast<Callback*>(client);
    Forms_EventBinding& binding = record->binding;
    for_store_cursor_position(event);
    Forms_Bitmap* self = of_value(&binding.self);
    if (self == nullptr)
        return;
    int ex = 0, ey = 0, button = 0;
    unsigned int state = 0;
    if (event->type == ButtonPress) {
        ex = event->xbutton.x;
        ey = event->xbutton.y;
        state = event->xbutton.state;
        // The wheel and further buttons have no code: nothing runs.
        button = frm_button_code(event->xbutton.button);
        if (button == 0)
            return;
    } else if (event->type == MotionNotify) {
        ex = event->xmotion.x;
        ey = event->xmotion.y;
        state = event->xmotion.state;
        button = motion_button(state);
    } else {
        return;
    }
    int ix = 0, iy = 0;
    if (!self->translate_event_position(ex, ey, &ix, &iy))
        return;
    if (record->kind == Event::double_click) {
        const Time now = event->xbutton.time;
        if (!record->in_series || now - record->series_start > 200) {
            record->in_series = true;
            record->series_start = now;
            return;
        }
    }
    binding.args[0].set_integer(button);
    binding.args[1].set_integer(frm_shift_state(state));
    binding.args[2].set_integer(ix);
    binding.args[3].set_integer(iy);
    call_procedure(binding, 4);
}

namespace {

// The handlers select their events: a parent that does not listen to
// pointer motion itself would otherwise never report a Move.
EventMask mask_of(Forms_Bitmap::Event kind)
{
    return kind == Forms_Bitmap::Event::move ? PointerMotionMask : ButtonPressMask;
}

} // namespace

std::vector<std::unique_ptr<Forms_Bitmap::Callback>>& Forms_Bitmap::list_of(Event kind)
{
    switch (kind) {
    case Event::click: return click_callbacks;
    case Event::double_click: return double_click_callbacks;
    case Event::move: break;
    }
    return move_callbacks;
}

bool Forms_Bitmap::AddCallbacks()
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Bitmap::AddCallbacks - no parent widget exists.\n");
        return false;
    }
    for (Event kind : {Event::click, Event::double_click, Event::move})
        for (auto& record : list_of(kind))
            XtAddEventHandler(widget, mask_of(kind), False, event_handler, record.get());
    return true;
}

bool Forms_Bitmap::method_RemoveCallbacks()
{
    if (widget == nullptr) {
        mes_print("ERROR: Forms_Bitmap::method_RemoveCallbacks - no parent widget exists.\n");
        return false;
    }
    for (Event kind : {Event::click, Event::double_click, Event::move})
        for (auto& record : list_of(kind))
            XtRemoveEventHandler(widget, mask_of(kind), False, event_handler, record.get());
    return true;
}

bool Forms_Bitmap::add_callback(Event kind, const Kex_symbol_rec& procedure)
{
    static const char* const messages[] = {
        "ERROR: Forms_Bitmap::set_Click - no parent widget exists.\n",
        "ERROR: Forms_Bitmap::set_DoubleClick - no parent widget exists.\n",
        "ERROR: Forms_Bitmap::set_Move - no parent widget exists.\n",
    };
    if (widget == nullptr) {
        mes_print(messages[static_cast<int>(kind)]);
        return false;
    }
    auto record = std::make_unique<Callback>();
    record->kind = kind;
    record->binding.procedure = *procedure.deref();
    record->binding.self = own_value;
    record->binding.area = kex_get_active_program_area();
    XtAddEventHandler(widget, mask_of(kind), False, event_handler, record.get());
    auto& list = list_of(kind);
    list.insert(list.begin(), std::move(record));
    return true;
}

void Forms_Bitmap::clear_callbacks()
{
    click_callbacks.clear();
    double_click_callbacks.clear();
    move_callbacks.clear();
}
