#pragma once

// A small window that shows one icon of the icon cache and acts as a
// button: pressing it posts its framework event or starts an action, and
// it stays highlighted while what it started runs. Icon windows may form a
// group of which at most one is highlighted.

#include "runtime/zor_interfaces.h"
#include "frame/zor_shell_window.h"

#include <cstdint>
#include <string>

class hashtable_rec;
struct zor_node_rec;

class Zor_icon_window : public Zor_window {
public:
    using button_callback_t = void (*)(Zor_icon_window* window, void* callback_data);

    Zor_icon_window(Zor_shell_window* parent, const char* name, zor_boolean x_relative, zor_dreal x,
                    zor_boolean y_relative, zor_dreal y, int width, int height);
    ~Zor_icon_window() override;

    void redraw() override;
    void clear() override;
    zor_boolean is_a(const char* class_name) const override;
    Zor_window* update_x_window() override;

    virtual void draw_icon_at(zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y, int width,
                              int height);
    virtual void set_contents(int applic_index, int bitmap_index, const char* def_str, zor_node_rec* event_node,
                              button_callback_t button_callback, void* callback_data, user_callback_t user_callback,
                              zor_boolean highlighted);
    virtual void get_contents(int* applic_index, int* bitmap_index, const char** def_str, zor_node_rec** event_node,
                              button_callback_t* button_callback, void** callback_data, user_callback_t* user_callback,
                              zor_boolean* highlighted) const;
    virtual void set_highlight(zor_boolean on);

    zor_node_rec* get_ev_node() const { return event_node; }
    const char* get_def_str() const { return def_str; }
    int get_applic_index() const { return applic_index; }
    int get_bitmap_index() const { return bitmap_index; }
    zor_boolean is_highlighted() const { return (state & flag_highlighted) != 0; }
    button_callback_t get_button_callback() const { return button_callback; }
    void* get_callback_data() const { return user_data; }
    hashtable_rec* get_icon_group() const { return icon_group; }
    zor_boolean set_icon_group(hashtable_rec* group);
    Zor_icon_window* get_highlighted_in_group() const;

    zor_boolean call_action(zor_node_rec* action_node);
    zor_boolean call_kex_action(const char* file, int argc, char** argv);
    // A copy of the text the caller frees with free(); null when none: the
    // text the installed icon texts give the window, else its own text.
    char* get_tooltip() const;
    // The basic module's action node that the window's command stands for
    // ("locator_table_update" for all but the toolbar's file and view
    // commands); null while the window is not managed or shows no icon.
    zor_node_rec* get_action_node() const;
    void dump(const char* label) const;

private:
    static constexpr std::uint8_t flag_highlighted = 1u << 0;
    static constexpr std::uint8_t flag_init_graphic_ok = 1u << 1;
    void leave_group();
    // The cell over the whole window, highlighted or not.
    void draw_cell(zor_boolean highlighted);
    // Steps that every press starts with; true when they settled the press.
    zor_boolean cancel_running(zor_boolean* result);

    int applic_index = -1;
    int bitmap_index = 0;
    const char* def_str = nullptr;
    std::uint8_t state = 0;
    zor_node_rec* event_node = nullptr;
    button_callback_t button_callback = nullptr;
    hashtable_rec* icon_group = nullptr;
};

zor_boolean dwi_call_userdefined_icon_action(Zor_icon_window* window);

// What the icon windows of the main window stand for, which only the main
// window knows: their tooltip texts (which may follow the highlight or the
// dialog) and the names of their commands' action nodes. The main window
// installs it; without it every icon window answers with its own text.
class Frame_icon_texts_interface {
public:
    static constexpr const char* interface_name = "frame icon texts";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_icon_texts_interface() = default;
    // True when the window has a text of its own here; *text may stay
    // empty then (a head icon without a current parameter).
    virtual zor_boolean tooltip(const Zor_icon_window* /*window*/, std::string* /*text*/) { return false; }
    // The name of the basic module's action node of the window's command;
    // null for the default.
    virtual const char* action_node_name(const Zor_icon_window* /*window*/) { return nullptr; }
};
Frame_icon_texts_interface& frame_icon_texts();
Frame_icon_texts_interface* frame_install_icon_texts(Frame_icon_texts_interface* texts, const char* owner);
zor_boolean dwi_call_applications_node_event(zor_node_rec* node);

// The mouse button (1 or 2) of the press that an icon window's button
// callback is answering; 0 outside such a callback.
int dwi_icon_button();
