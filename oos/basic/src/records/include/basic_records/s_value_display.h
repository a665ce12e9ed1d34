#pragma once

// What the module's value records need of the display, the frame and the
// dialog manager, which lie above them. The display side installs its
// subclass once at start-up; the base is the batch behaviour: no colour
// table, no windows, no dialog, no forms, and the frame settings that
// configuration files carry kept in memory, so that a settings record read
// is written back unchanged.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <array>
#include <cstdint>
#include <vector>

class Kex_symbol_rec;
class Zor_viewport_window;

// The frame's and the dialog's settings that the system settings record
// carries in configuration files.
struct Basic_frame_settings {
    zor_node_rec* user_ruler_group = nullptr;  // the action group last shown in the user ruler
    Zor_dynstring look_and_feel;               // "win", "motif" or empty
    zor_boolean scrolled_work_area = false;
    zor_boolean tooltips_on = true;
    int32_t tooltip_delay_1 = 0;
    int32_t tooltip_delay_2 = 0;
    int32_t icon_width = 0;
    int32_t icon_height = 0;
    zor_boolean icons_rounded = false;
    zor_boolean icons_without_highlight = false;
    zor_boolean icons_frameless = false;
    zor_boolean icons_black_and_white = false;
    zor_boolean menu_on_the_left = false;
    zor_node_rec* current_menu = nullptr;
    zor_node_rec* current_object_group = nullptr;
};

// Which of the settings a record held, and whether the start-up-only ones
// may be applied.
struct Basic_frame_settings_read {
    zor_boolean user_ruler_group = false;
    zor_boolean look_and_feel = false;
    zor_boolean scrolled_work_area = false;
    zor_boolean tooltips = false;
    zor_boolean icons = false;
    zor_boolean menu_on_the_left = false;
    zor_boolean dialog_nodes = false;
    zor_boolean startup = false;
};

class Basic_value_display_interface {
public:
    static constexpr const char* interface_name = "basic values display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_value_display_interface() = default;

    // ---- colours ----
    // The colour word of the components (0 to 255 each): the nearest of the
    // process's numbered colours where the frame has them; the base keeps
    // the components as they are.
    virtual uint32_t color_word(int red, int green, int blue);
    // The number of colours of the display's colour table (at most 256);
    // the base has none.
    virtual int color_count() { return 0; }
    virtual zor_boolean color_by_number(int, uint32_t*) { return false; }
    // {red, green, blue} of the viewport windows 0 to 9 that exist and are
    // the first of their viewport type, in window order.
    virtual std::vector<std::array<int, 3>> viewport_backgrounds() { return {}; }

    // ---- windows and views ----
    // The program's main shell window.
    virtual void* main_window() { return nullptr; }
    // The program's current viewport, or the first existing of the ten.
    virtual Zor_viewport_window* current_viewport() { return nullptr; }
    // The view object a viewport window shows, and the window of a view.
    virtual Zor_object* view_of_window(Zor_viewport_window*) { return nullptr; }
    virtual Zor_viewport_window* window_of_view(Zor_object*) { return nullptr; }

    // ---- the dialog ----
    // The action node of the command whose dialog is running.
    virtual zor_node_rec* running_action_node() { return nullptr; }
    // Whether the dialog runs (its windows exist and take commands).
    virtual zor_boolean interactive() { return false; }
    // Whether questions can be asked: a display and its popups, also while
    // the program still starts (the models of the command line load before
    // the dialog runs).
    virtual zor_boolean can_ask() { return false; }
    // A choice message of buttons "[...]"; the button chosen from 0, -1
    // when nobody answered.
    virtual int choice(Zor_application*, int /*number*/, int /*mes_class*/, const char* /*text*/,
                       const char* /*argument*/)
    {
        return -1;
    }
    virtual void bell() {}
    // Closes an action that a record made (the dialog's close; the base
    // closes it in the model), telling whether it posts; its result.
    virtual zor_boolean close_action(Zor_action* action, zor_boolean post);
    // Runs the create dialog of an action node as a nested dialog; the base
    // has none.
    virtual zor_boolean sub_create_action(zor_node_rec*) { return false; }
    // The same for the create dialog of an object type.
    virtual zor_boolean sub_create_object(zor_node_rec*) { return false; }
    // The STOP button of an operation that may be interrupted.
    virtual void stop_begin() {}
    virtual zor_boolean stop_requested() { return false; }
    virtual void stop_end() {}

    // ---- icons in script cells ----
    // Appends the icon of the indices to a group; false when there is none.
    virtual zor_boolean write_icon(Kex_symbol_rec*, int16_t /*applic_index*/, int16_t /*bitmap_index*/)
    {
        return false;
    }
    // Stores a cell as a user icon and gives its indices.
    virtual zor_boolean read_icon(const Kex_symbol_rec*, int16_t*, int16_t*) { return false; }

    // ---- forms ----
    // The value's dialog part in a dialog that other values share, and its
    // dialog of its own; the base builds nothing.
    virtual void* combinable_form(Zor_value*, void* /*parent*/, void* /*confirm*/, void* /*check*/) { return nullptr; }
    virtual void form(Zor_value*, void* /*dialog*/) {}

    // ---- the main window ----
    // Its size and its position relative to its shell's position on the
    // screen; false when there is no application window.
    virtual zor_boolean main_window_geometry(double*, double*, double*, double*) { return false; }
    // Whether a start-up geometry was given already, and giving one.
    virtual zor_boolean startup_geometry_given() { return !startup_geometry_.is_empty(); }
    virtual void set_startup_geometry(const char* geometry) { startup_geometry_ = geometry; }
    const Zor_dynstring& startup_geometry() const { return startup_geometry_; }

    // ---- the frame's settings in configuration files ----
    virtual void get_frame_settings(Basic_frame_settings* settings) { *settings = frame_settings_; }
    virtual void apply_frame_settings(const Basic_frame_settings& settings, const Basic_frame_settings_read& read);

protected:
    Basic_frame_settings frame_settings_;
    Zor_dynstring startup_geometry_;
};

Basic_value_display_interface& basic_value_display();
// Null puts the base back; answers the one installed before.
Basic_value_display_interface* basic_install_value_display(Basic_value_display_interface* display, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> basic_records_interfaces();
