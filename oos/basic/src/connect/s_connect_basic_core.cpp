// The module's event handlers on the display: the nested create dialogs,
// the hold and temporary dialogs, the STOP request, the optional
// parameters, the redraw and open icons, a window's refresh and the
// program's own event queue; and what a configuration's save asks of the
// display: the views the viewports show and the icon caches.

#include "s_connect.h"

#include "basic_core/o_view.h"
#include "basic_core/s_config_files.h"
#include "basic_core/s_event_dialog.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_ud_schema.h"
#include "basic_schema/basic_nodes_actions_viewing.h"

#include "dialog/dia_create.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_pending.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"
#include "dialog/dia_stop.h"
#include "frame/bro_columns.h"
#include "frame/eve_messages.h"
#include "frame/g_strategy.h"
#include "frame/ima_icon_cache.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"
#include "frame_main/dui_layout.h"
#include "frame_main/dui_ruler_data.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"

#include <cstring>

namespace {

bool dialog_up() { return !fut_batch && dia_is_gui_ready(); }

class Connect_event_dialog : public Basic_event_dialog_interface {
public:
    zor_boolean sub_create_action(zor_node_rec* node) override
    {
        if (!dialog_up())
            return false;
        zor_boolean ok = false;
        dia_sub_create_action(node, &ok);
        return ok;
    }
    zor_boolean sub_create_object(zor_node_rec* node) override
    {
        if (!dialog_up())
            return false;
        zor_boolean ok = false;
        dia_sub_create_object(node, &ok);
        return ok;
    }
    void toggle_hold() override
    {
        if (dialog_up())
            dia_toggle_hold();
    }
    void temp_dialog() override
    {
        if (dialog_up())
            dia_temporary_dialog();
    }
    void stop_interrupt() override { dia_stop_request(dia_stop_control(), nullptr); }
    void switch_optional(zor_node_rec* node, zor_boolean on) override { dia_set_pending_optional(node, on); }
    void redraw_all() override
    {
        Zor_icon_window* icon = dui_ruler_icon("win_redraw");
        if (icon != nullptr)
            icon->set_highlight(true);
        gra_redraw();
        if (icon != nullptr)
            icon->set_highlight(false);
    }
    void refresh_window(void* window) override
    {
        auto* w = static_cast<Zor_window*>(window);
        w->clear();
        w->redraw();
    }
    // Without the viewports' table at hand the undo's dialog asks for the
    // viewport.
    void zoom_undo() override { sub_create_action(&n_basic_view_undo); }
    void open_icon() override
    {
        if (Zor_icon_window* icon = dui_ruler_icon("win_open"))
            icon->call_action(nullptr);
    }
    void icon_action(zor_node_rec* event) override
    {
        const char* name = event != nullptr ? event->name : nullptr;
        for (int i = 0; name != nullptr && i < dui_ruler_icon_count; ++i)
            if (std::strcmp(dui_ruler_icon_defs[i].event_node, name) == 0) {
                if (Zor_icon_window* icon = dui_ruler_icon(dui_ruler_icon_defs[i].widget_name))
                    icon->call_action(nullptr);
                return;
            }
    }
    zor_node_rec* last_user_ruler() override { return stat_last_active_user_ruler; }
    void accept_event(zor_node_rec* event) override { dia_add_input_mask(event); }
    void post_event(Zor_event* event) override
    {
        // Without the program's window nothing would receive it.
        if (!dialog_up()) {
            delete event;
            return;
        }
        eve_own_message(event);
    }
};

// The browser's predicates of object types, for the replay of
// user-defined actions.
class Connect_ud_schema : public Basic_ud_schema_interface {
public:
    bool has_or_inherits_props(const zor_node_rec* type) override
    {
        return dui_object_typ_has_or_inherited_props(type);
    }
    bool only_one_objval_with_input(const zor_node_rec* type) override
    {
        return dui_only_one_objval_of_object_typ_has_input_methods(type);
    }
};

// Writes the icon cache file of every registered application that changed
// ("Written bitmap file '%s'.", "Bitmap file '%s' did not change." or
// "ERROR: failed to write bitmap file '%s'."); true when every one was
// written or had not changed. The caches are numbered as the applications
// are (dui_prepare_gui reads them so); each is tried even when one before
// failed. Here, not in the frame: the frame's icons go without the object
// system in the standalone interpreter.
zor_boolean save_all_icon_files()
{
    Zor_applic_array& applications = glob_applic_array();
    zor_boolean all = true;
    for (int i = 0; i < applications.count(); ++i)
        if (Zor_application* application = applications[i])
            all = Zor_icon_cache::write_to_file(i, application->get_name(), false, false) && all;
    return all;
}

// A settings file keeps the views that one of the ten viewports shows; the
// icon settings are kept across the save.
class Connect_config_ui : public Basic_config_ui_interface {
public:
    zor_boolean view_is_shown(Zor_object* view) override
    {
        if (view == nullptr)
            return false;
        for (Zor_viewport_window* viewport : glob_viewport_arr)
            if (viewport != nullptr && basic_shown_view(viewport) == view)
                return true;
        return false;
    }
    zor_boolean save_icon_files() override { return save_all_icon_files(); }
    void keep_icon_settings() override { kept_ = ima_props; }
    void restore_icon_settings() override { ima_props = kept_; }

private:
    ima_props_rec kept_;
};

} // namespace

void basic_connect_basic_core()
{
    static Connect_event_dialog dialog;
    basic_install_event_dialog(&dialog, basic_connect_owner);
    static Connect_ud_schema schema;
    basic_install_ud_schema(&schema, basic_connect_owner);
    static Connect_config_ui config;
    basic_install_config_ui(&config, basic_connect_owner);
}
