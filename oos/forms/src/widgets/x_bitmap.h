#pragma once

// The bitmap widget: an image that a script shows in the window of another
// widget (its parent) at a position of its own, and that listens to the
// button and motion events of that parent.
//
// Invariants: `widget` is the parent's widget or none; while it is set, the
// bitmap's destroy callback sits on it, so that its death empties the
// callback lists and forgets the widget before anything else can touch
// them. The callback records are owned by their lists and are registered
// on `widget` exactly while a widget is set. A bitmap widget lives for the
// rest of the process (scripts never delete one); the parent may go first.

#include "core/forms_internal.h"

#include "raster/zor_bitmap.h"

#include <memory>
#include <vector>

extern Kex_object_type att_forms_Bitmap;

class Forms_Bitmap : public Forms_Base, public Zor_bitmap {
public:
    // A procedure bound to Click, DoubleClick or Move.
    enum class Event { click, double_click, move };
    struct Callback {
        Event kind = Event::click;
        Forms_EventBinding binding;
        Time series_start = 0;
        bool in_series = false;
    };

    Forms_Bitmap();
    Forms_Bitmap(const Forms_Bitmap& other);
    Forms_Bitmap(int width, int height, const Kex_symbol_rec& colour);
    ~Forms_Bitmap() override;
    // Takes the other's image, parent widget, form, place, visibility,
    // transparency and Parent; the own procedures move to the new parent.
    Forms_Bitmap& operator=(const Forms_Bitmap& other);
    // The same image in the same place of the same parent.
    bool operator==(const Forms_Bitmap& other) const;
    // This widget's own image, or one equal to it.
    bool operator==(const Zor_bitmap& image) const;
    void print_for_debug(const char* label) const;

    // New bitmap widgets are made here; they live for the process.
    static Forms_Bitmap* make();
    static Forms_Bitmap* make(const Forms_Bitmap& other);
    static Forms_Bitmap* adopt(std::unique_ptr<Forms_Bitmap> bitmap);
    // The live bitmap widget of a script value, else null.
    static Forms_Bitmap* of_value(const Kex_symbol_rec* value);

    bool redraw();
    bool erase();
    bool AddCallbacks();
    bool method_RemoveCallbacks();
    bool translate_event_position(int event_x, int event_y, int* image_x, int* image_y) const;

    // Takes the widget directly (FormBitmap): no handler is registered
    // beyond the destroy callback.
    void take_widget(Widget w);
    bool set_Parent(const Kex_symbol_rec& value);
    void set_Visible(bool value);
    bool add_callback(Event kind, const Kex_symbol_rec& procedure);
    void DetachParent();
    void clear_callbacks();

    // The image index of a colour group of three integers 0-255; false for
    // any other value.
    bool color_from_group(const Kex_symbol_rec& value, int* pixel);

    int x = 0;
    int y = 0;
    bool visible = false;
    bool transparent = false;
    Kex_symbol_rec Parent;

private:
    void init();
    void attach(Widget w);
    void forget_widget();
    void remove_drawing_handlers();
    void paint();
    static void parent_destroyed(Widget w, XtPointer client, XtPointer call);
    static void map_handler(Widget w, XtPointer client, XEvent* event, Boolean* go_on);
    static void expose_handler(Widget w, XtPointer client, XEvent* event, Boolean* go_on);
    std::vector<std::unique_ptr<Callback>>& list_of(Event kind);
    static void event_handler(Widget w, XtPointer client, XEvent* event, Boolean* go_on);

    std::vector<std::unique_ptr<Callback>> click_callbacks;
    std::vector<std::unique_ptr<Callback>> double_click_callbacks;
    std::vector<std::unique_ptr<Callback>> move_callbacks;
    bool map_pending = false;
    bool expose_registered = false;
};

// Used by the event handlers: the image coordinates of an event position of
// a bitmap widget, true only inside the image; other objects keep the event
// coordinates and answer true.
bool forms_bitmap_event_position(const Kex_symbol_rec& object, int event_x, int event_y, int* x, int* y);

// Makes the widget layer's display the images' display when no frame has
// given them one.
void forms_image_display();
