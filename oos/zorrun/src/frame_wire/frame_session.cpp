// The one place where an interactive program connects the frame's libraries
// that live above the frame itself.
#include "frame_wire/frame_session.h"
#include "frame_wire/frame_session_attributes.h"

#include "frame_icons/ied_x.h"
#include "frame_connect/his_viewer.h"
#include "frame_connect/ima_model_files.h"
#include "frame_mdi/zor_mdi_shell_window.h"

#include "frame_main/dui_layout.h"
#include "frame_menu/dui_kex_form.h"
#include "frame_menu/dui_menu.h"
#include "frame_popups/for_popups.h"
#include "frame/bro_popups.h"
#include "frame/frame_hooks.h"
#include "frame/ima_icon_cache.h"
#include "frame/vp_hooks.h"
#include "frame/ima_props.h"
#include "frame/win_startup.h"

#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"
#include "forms/forms_base.h"
#include "forms/forms_status_line.h"
#include "forms/forms_tooltip.h"
#include "dbm/dbm_hooks.h"
#include "file_io/fil_hooks.h"
#include "grs/cgm_generator.h"
#include "kex/kex_host.h"
#include "pcl/pcl_hooks.h"
#include "raster/zbm_display.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The viewer's Save as asks through the frame's file selection, the form
// the installation's selection program builds.
std::string frame_file_selection(const char* pattern, const char* directory)
{
    Zor_dynstring chosen;
    if (!for_select_filename(pattern, directory, chosen, -1, -1, true))
        return {};
    return chosen.content();
}

// The tooltip text goes to the dialog manager's status line (once the
// dialog windows exist; before, there is none).
class Dialog_status_line : public Forms_status_line_interface {
public:
    bool get_text(std::string* text) override
    {
        std::unique_ptr<char, decltype(&std::free)> label(dia_get_status_label_text(), &std::free);
        if (label == nullptr)
            return false;
        *text = label.get();
        return true;
    }
    void show_text(const char* text) override { dia_show_prompt(text, true); }
    void clear() override { dia_clear_status_line(); }
};

// The viewports' double click while editing is the menu's quick edit; the
// rest of what the windows ask stays with the dialog manager.
class Quick_edit_window_dialog : public Frame_window_dialog_interface {
public:
    explicit Quick_edit_window_dialog(Frame_window_dialog_interface* inner) : inner_(inner) {}
    int mode() override { return inner_->mode(); }
    zor_boolean asking_value() override { return inner_->asking_value(); }
    void quick_edit(Zor_viewport_window* window, double x, double y) override
    {
        dui_quick_edit_at(window, static_cast<int>(x), static_cast<int>(y));
    }
    zor_boolean sub_create_action(zor_node_rec* action) override { return inner_->sub_create_action(action); }
    unsigned int key_modifier_mask() override { return inner_->key_modifier_mask(); }

private:
    Frame_window_dialog_interface* inner_;
};

// Messages of the interactive program: printed as before (a log keeps
// them), and the errors, warnings and notes shown in the status line too,
// where the user works. The message boxes that wait for Continue stay for
// the fatal path: a missed pick must not stop the next one.
void session_visualiser(Zor_application* application, int number, int mes_class, const char* text,
                        const char* argument)
{
    mes_print_visualiser(application, number, mes_class, text, argument);
    if (text != nullptr && *text != 0 &&
        (mes_class == MES_ERROR || mes_class == MES_WARNING || mes_class == MES_INFO))
        dia_show_message_in_status(text);
}

bool connected = false;

// Every built-in table that the libraries above the frame give a session's
// KEX programs is registered from here, in this order; none registers itself.
// (The interpreter registers its own tables, the script widgets theirs with
// forms_install, the model floor its tables in pcl_start.)
struct Table_registration {
    const char* table;
    void (*register_table)();
};
constexpr Table_registration session_tables[] = {
    {"the_bitmap_functions", zbm_register_bitmap_functions},
    {"icon_cache functions", ima_register_icon_functions},
    {"kex_form_functions", dui_register_form_functions},
};

} // namespace

zor_boolean frame_connect_session()
{
    if (connected)
        return true;
    if (glob_app_context == nullptr || glob_app_shell == nullptr) {
        mes_print("ERROR: frame_connect_session - the display and the main window are not open.\n");
        return false;
    }
    connected = true;
    // What the libraries of an interactive program declare, for the check
    // at the start of its run once everything is installed.
    for (const auto& declarations :
         {runtime_interfaces(), kex_interfaces(), dbm_interfaces(), file_io_interfaces(), pcl_interfaces(),
          raster_interfaces(), grs_interfaces(), frame_interfaces(), forms_interfaces(), frame_popups_interfaces(),
          frame_mdi_interfaces(), dialog_interfaces(), frame_main_interfaces(), frame_menu_interfaces()})
        zor_declare_interfaces(declarations);
    // The display's services first: images, the script widgets, then the
    // tooltip engine and the MDI layer that feeds it from the frame's loops
    // (the main window's own set-up may have started the engine already).
    zbm_install_x_interfaces();
    forms_install();
    for (const Table_registration& opener : session_tables)
        opener.register_table();
    Forms_Tooltip::init_graphics(glob_app_context, glob_app_shell);
    frame_mdi_install();
    // The icons take their colours from the main window; the icon editor's
    // display draws with them.
    Zor_icon_cache::init_session(glob_app_shell, ima_props.get_icon_width(), ima_props.get_icon_height(), true);
    ied_x_install();
    // The dialog manager last: it takes over the frame's events, and its
    // status line echoes the tooltips.
    dia_install_interfaces();
    // The popups and the script forms take the program's own connection and
    // loop; the menu bar's builder has done so already where there is one.
    // Without it a script's modeless form would open a display of its own
    // that no loop serves.
    if (!for_is_initialised())
        for_init(glob_app_shell, dui_show_form, dui_get_default_position, glob_app_context, false);
    his_set_file_selection(frame_file_selection);
    // The script attributes of the tooltips and the viewports' look, in
    // front of the dialog's.
    frame_install_session_attributes();
    // Values whose forms script programs define get them by default.
    dui_install_value_forms();
    static Dialog_status_line status_line;
    for_install_status_line(&status_line, "frame session");
    static Quick_edit_window_dialog window_dialog(&frame_window_dialog());
    frame_install_window_dialog(&window_dialog, "frame session");
    // Button 3 on the layer line, once the main window's areas exist.
    dui_install_layer_status_click();
    // A program that switched its messages off keeps them off.
    if (mes_message_visualiser == mes_print_visualiser)
        mes_set_visualiser(session_visualiser);
    return true;
}

zor_boolean frame_session_connected() { return connected; }
