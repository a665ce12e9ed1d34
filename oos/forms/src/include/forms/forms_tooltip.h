#pragma once

// Tooltips of the form widgets and their hash table by widget.

#include <X11/Intrinsic.h>

#include <string>

// Tooltip texts keyed by widget: a chained hash table whose bucket is the
// widget address modulo the bucket count. A traversal (for_each) refuses
// every change made from inside its callback.
struct tooltip_hash_table_entry {
    Widget widget = nullptr;
    std::string text;
    tooltip_hash_table_entry* next = nullptr;
};

class tooltip_hash_table {
public:
    explicit tooltip_hash_table(int bucket_count = 111) { init(bucket_count); }
    ~tooltip_hash_table();
    tooltip_hash_table(const tooltip_hash_table&) = delete;
    tooltip_hash_table& operator=(const tooltip_hash_table&) = delete;

    void init(int bucket_count);
    void add(Widget widget, const char* text);
    void remove(Widget widget);
    const char* get_text(Widget widget) const;
    bool contains(Widget widget) const;
    void clean();
    using callback = void (*)(Widget widget, const char* text, void* user_data);
    void for_each(callback fn, void* user_data);
    void stop() { stop_ = true; }
    int get_count() const { return count_; }
    int bucket_of(Widget widget) const;
    void print(const char* title = nullptr);

private:
    int buckets_count_ = 0;
    int count_ = 0;
    tooltip_hash_table_entry** buckets_ = nullptr;
    bool stop_ = false;
    bool traversing_ = false;
};

// The tooltip manager: a small text window near the pointer while it rests
// on a widget that has a tooltip text. Everything is class-wide; an object
// of a class derived from it is a plug-in that answers the text for an
// event itself (windows whose tooltips depend on what lies under the
// pointer). The event loops pass every X event to pick_and_show_tooltip.
//
// States: idle (no label, no show timer), waiting (show timer running),
// shown (label exists, hide timer running). The label is destroyed and
// forgotten in one step, and a destroyed target or label is forgotten by
// its destroy callback, so no state ever names a dead widget.
class Forms_Tooltip {
public:
    Forms_Tooltip() = default;
    virtual ~Forms_Tooltip() = default;
    Forms_Tooltip(const Forms_Tooltip&) = delete;
    Forms_Tooltip& operator=(const Forms_Tooltip&) = delete;

    virtual const char* get_class_name() const = 0;
    virtual void hide_tooltip() = 0;
    virtual bool accepts_event(const XEvent* event) = 0;
    // The text for the event as a new array (the manager deletes it with
    // delete[]), or null.
    virtual char* show_tooltip(const XEvent* event) = 0;

    Forms_Tooltip* next = nullptr;

    // ---- Settings and plug-ins
    static bool get_enabled();
    static void set_enabled(bool on);
    static int get_delay();
    static int get_second_delay();
    static int get_min_delay() { return 100; }
    static int get_max_delay() { return 15000; }
    // Absolute values, kept between the minimum and the maximum delay.
    static void set_delay(int milliseconds);
    static void set_second_delay(int milliseconds);
    static void add_plug_in(Forms_Tooltip* plug_in);
    static Forms_Tooltip* first_plug_in();
    // While set, every event closes the tooltip and nothing is shown.
    static void set_resize_active(bool on);
    static bool get_resize_active();
    static bool accepts_widget(Widget) { return true; }
    static int get_count();
    // The interactive program's timing: moving from one tooltip to the next
    // hides the first at once and shows the next after 200 ms, and the
    // tooltip stands on the first bulletin board wider than 120 and higher
    // than 30 pixels. Set once by the program's main; the same switch as
    // zor_program_behaviour().engine.
    static void set_engine_timing(bool on);
    static bool get_engine_timing();

    // ---- Texts of widgets
    static const char* find(Widget widget);
    static bool exists(Widget widget);
    static void add(Widget widget, const char* text);
    static void remove(Widget widget);
    static void remove_all();
    static tooltip_hash_table& table();

    // ---- The manager
    static void init_graphics(XtAppContext context, Widget top);
    static bool is_shown();
    static Widget get_tooltip_widget();
    static Widget get_target_widget();
    static Widget get_target_parent();
    static void set_target_widget(Widget widget);
    static void reset_target_widget(Widget widget);
    static void set_target_parent(Widget widget);
    static void reset_target_parent(Widget widget);
    static void pick_and_show_tooltip(XEvent* event);
    static void show_tooltip_widget(int x, int y, const char* text, bool changed);
    static void widget_text(int x, int y, const char* text, bool changed);
    static void create_tooltip_widget(int x, int y, const char* text);
    static void close_tooltip(bool by_user);
    static std::string get_text();
    // Makes the text current (a plug-in's timer found a new one).
    static void set_text(const char* text);
    static void print_for_debug(const char* text);

    // ---- Layout (root coordinates)
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Without a font, characters count 12 x 12 pixels.
    static Size compute_tooltip_size(const char* text, const XFontStruct* font);
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;  // clipped or the size's own
        int height = 0;
        bool width_clipped = false;
        bool height_clipped = false;
    };
    static Placement compute_tooltip_position(Size size, int pointer_x, int pointer_y, Box parent, int screen_width,
                                              int screen_height);
};

// Makes the frame's event loops pass every event to the pointer record and
// the tooltip manager (once the frame's display is open).
void for_watch_frame_events(const char* owner);
