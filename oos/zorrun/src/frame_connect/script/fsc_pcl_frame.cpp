// The frame installed into the script bindings: with the main window open,
// the functions that need the screen work on it instead of refusing.

#include "frame/fsc_bridge.h"
#include "script/fsc_attributes.h"

#include "frame/col_engine.h"
#include "frame/fsc_script.h"
#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"
#include "frame/win_startup.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "script/fsc_connect.h"
#include "frame_connect/his_viewer.h"

#include "pcl/pcl_hooks.h"

#include "kex/kex.h"

#include <cstring>

namespace {

// Puts the frame behind two interfaces of the script bindings. One object forwards screen,
// drawing, viewport and layer calls to the fsc functions, the display strategy and the frame's
// view module. The other answers attribute requests: it opens the display if the name needs it,
// tries the frame's own answer, and otherwise passes the request to the interface that was
// installed before it. fsc_install_interfaces() puts both in place and links that chain.
class Frame_for_scripts final : public Pcl_frame_interface {
public:
    // A script that asks for the screen gets it: a batch run opens its
    // display now.
    zor_boolean has_screen() override
    {
        // The answer is read after the attempt to open, so it tells whether the screen is open
        // now, not whether it was open when the script asked.
        win_need_display();
        return fsc::screen_open();
    }

    // The graphics of the objects that scripts make, change and delete go
    // through the display strategy.
    void reeval_object_if_drawable_and_not_deleted(Zor_object* object) override
    {
        gra_reeval_object_if_drawable_and_not_deleted(object, &gra_common_context);
    }
    void draw_object_first_time_if_drawable(Zor_object* object) override
    {
        // On a false return the object is evaluated here directly, without the display strategy.
        if (!gra_draw_object_first_time_if_drawable(object, &gra_common_context))
            object->eval();
    }
    void erase_object_if_drawable(Zor_object* object) override
    {
        gra_erase_object_if_drawable(object, &gra_common_context);
    }
    zor_boolean is_drawn_in_viewport(Zor_object* object, Zor_object* view) override
    {
        auto* window = static_cast<Zor_viewport_window*>(fsc::viewport_of_view(view));
        // All of these must hold. The order matters: a view without a viewport is ruled out before
        // the window is passed on, and the graphic state is only asked of objects whose main type
        // has the drawable attribute.
        return window != nullptr && dbm_node_has_attribute(object->get_main_type(), att_object_drawable) &&
               gra_is_present(object->graphic_state(), window) && gra_is_shown(object->graphic_state());
    }

    // The bindings tell update_display from flush_all; here both come down to the same flush.
    void update_display() override { fsc::flush_all(); }
    void redraw_all() override { fsc::redraw_all(); }
    void flush_all() override { fsc::flush_all(); }
    void synchronize(zor_boolean on) override { fsc::synchronize(on); }
    void process_pending_events() override { fsc::process_pending_events(); }
    void update_viewport(int number) override { fsc::update_viewport(number); }

    void window_operation(int operation) override { fsc::window_operation(operation); }
    zor_boolean main_window_position(int* x, int* y) override { return fsc::main_window_position(x, y); }
    void set_main_title(const char* title) override { fsc::set_main_title(title); }
    const char* program_title() override { return fsc::program_title(); }
    void post_own_event(Zor_event* event) override
    {
        // Decided anew for each event: with an open screen it goes to the frame, otherwise the
        // base class handles it. Unlike has_screen(), this does not call win_need_display() first.
        if (fsc::screen_open())
            fsc::post_own_event(event);
        else
            Pcl_frame_interface::post_own_event(event);
    }
    int read_key(zor_boolean wait) override { return fsc::read_key(wait); }
    int choice_popup(const char* text, int flag1, int flag2, int default_index, int last) override
    {
        return frame_script().choice_popup(text, flag1, flag2, default_index, last);
    }

    Zor_object* view_of_viewport(int number) override { return fsc::view_of_viewport(number); }
    Zor_object* view_of_window(void* viewport) override { return fsc::view_of_window(viewport); }
    void* viewport_of_view(Zor_object* view) override { return fsc::viewport_of_view(view); }
    void viewport_to_world(void* viewport, double x, double y, double out[6]) override
    {
        // With a null viewport nothing is written, so the caller's six values stay as they were.
        if (viewport != nullptr)
            fsc::viewport_to_world(viewport, x, y, out);
    }
    void world_to_viewport(void* viewport, const double in[3], double out[2]) override
    {
        // As above, a null viewport leaves both output values untouched.
        if (viewport != nullptr)
            fsc::world_to_viewport(viewport, in, out);
    }
    // A view's layer flags are the display module's.
    zor_boolean view_layer_flags(Zor_object* view, Zor_object* layer, zor_boolean* pick, zor_boolean* show) override
    {
        return frame_view().view_layer_flags(view, layer, pick, show);
    }
    void set_view_layer_flags(Zor_object* view, Zor_object* layer, zor_boolean pick, zor_boolean show) override
    {
        frame_view().set_view_layer_flags(view, layer, pick, show);
    }
    void set_layer_display_state(Zor_object* layer, zor_boolean visible, zor_boolean selectable) override
    {
        frame_view().set_layer_display_state(layer, visible, selectable);
    }
    zor_boolean current_viewport_cursor(Zor_object** view, double* x, double* y) override
    {
        return fsc::current_viewport_cursor(view, x, y);
    }
};

// One object for the whole program; fsc_install_interfaces() compares its address to see whether
// it is already installed.
Frame_for_scripts frame_for_scripts;

// The attributes of the frame's script types; the others go on to the
// interface installed before.
class Frame_attributes final : public Pcl_attribute_interface {
public:
    // The next interface in the chain, not owned. Null ends the chain, and a request that gets
    // this far is then reported as not answered.
    Pcl_attribute_interface* before = nullptr;

    zor_boolean get(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* result) override
    {
        // Comes before the lookups, because they read windows and viewports that need the display.
        if (asks_for_screen(type, name))
            win_need_display();
        // Null when there is no object or its cell holds something else. The three window
        // functions accept a null element: they return true and leave the result unset.
        void* element = object != nullptr ? element_of(object) : nullptr;
        // True means the request is finished, even when no value was stored; false lets it go on.
        // A viewport's "number" thus stops here, while a name that viewport_attribute() does not
        // know reaches the interface before.
        if (std::strcmp(type, "Zor_viewport_window") == 0 && fsc::viewport_attribute(element, name, result))
            return true;
        if (std::strcmp(type, "Window") == 0 && fsc::window_attribute(element, name, result))
            return true;
        if (std::strcmp(type, "Display") == 0 && fsc::display_attribute(element, name, result))
            return true;
        if (std::strcmp(type, "program") == 0 && fsc::program_attribute(name, result))
            return true;
        if (std::strcmp(type, "program") == 0 && std::strcmp(name, "icon_colors") == 0) {
            // The answer is kept instead of returned at once, because the call after it has to be
            // made on both outcomes. The interface before is only asked when the frame has no
            // colours to give.
            const bool answered = fsc::icon_colors(result) ||
                                  (before != nullptr && before->get(type, object, name, suffix, result));
            // Reading the icon colours arms the interactive program's
            // one-shot background substitution of the script widgets.
            col_note_icon_colors_read();
            return answered;
        }
        return before != nullptr && before->get(type, object, name, suffix, result);
    }
    zor_boolean set(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* value) override
    {
        if (asks_for_screen(type, name))
            win_need_display();
        // Only attributes of "program" are set by the frame itself. Setting one of a window,
        // viewport or display goes straight to the interface before, though it has opened the
        // display by then.
        if (std::strcmp(type, "program") == 0 && fsc::set_program_attribute(name, value))
            return true;
        return before != nullptr && before->set(type, object, name, suffix, value);
    }

private:
    // The windows, the display and the program's attributes of windows
    // and icons are the screen's.
    static bool asks_for_screen(const char* type, const char* name)
    {
        // For these three types the type alone decides: "Window" with "x" is true, and so is
        // "Window" with a name nobody knows.
        if (std::strcmp(type, "Zor_viewport_window") == 0 || std::strcmp(type, "Window") == 0 ||
            std::strcmp(type, "Display") == 0)
            return true;
        if (std::strcmp(type, "program") != 0)
            return false;
        // A program attribute that needs the screen must be listed here as well as answered in
        // program_attribute(), or it is looked up without the display being asked for. Names
        // outside the list give false, so reading them does not open a display in a batch run.
        for (const char* screen : {"list_viewports", "list_viewport_stack", "icon_properties", "icon_colors"})
            if (std::strcmp(name, screen) == 0)
                return true;
        return false;
    }
    static void* element_of(Kex_symbol_rec* object)
    {
        // The cell may refer to another one, so the reference is followed before the type is
        // tested. Only a cell of type symbol_object has its element pointer read.
        const Kex_symbol_rec* cell = object->deref();
        return cell->type() == symbol_object ? cell->get_object_value() : nullptr;
    }
};

Frame_attributes frame_attributes;

} // namespace

void fsc_install_interfaces()
{
    // show_history, file_show and the model files' notices reach the viewer.
    his_install_viewer();
    // The address test skips the installation when this object is already the current one.
    if (&pcl_frame() != &frame_for_scripts)
        pcl_install_frame(&frame_for_scripts, "frame");
    if (&pcl_attributes() != &frame_attributes) {
        // The call returns the interface that was replaced, which becomes the next in the chain.
        // It must not be this object itself, or get() and set() would call themselves without end
        // for each name they do not know.
        Pcl_attribute_interface* before = pcl_install_attributes(&frame_attributes, "frame");
        frame_attributes.before = before != &frame_attributes ? before : nullptr;
    }
}
