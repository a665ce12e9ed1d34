// A frame program with the four browser columns over the browser tests'
// application, started as the program starts (the basic module first, the
// browser's application after it), for the graphical tests. Column 1 lists the action group, column
// 2 the parameters of the action clicked in column 1, column 3 the
// recursive actions of "shape", column 4 the repetition tools. Every column
// has a popup menu ("set_prop", "select", "edit_icon").
// Commands arrive as texts from other clients (started with
// --accept-foreign); the program answers on stdout:
//   "where N"        -> "where <n> <root x> <root y> <rows>"
//   "state N"        -> "state <n> depth <d> first <row> high <positions> hatch <positions>"
//   "scroll N D"     -> scrolls column N in direction D; "scrolled <n> <first row>"
//   "prompt N P"     -> "prompt <n> <text>": the tooltip text of cell P
//   "delete_mode"    -> column 1 chooses objects for deletion; "deleting"
//   "group_popups"   -> column 3 opens the object-group popup (current group
//                       g_main of g_main and g_aux); "grouped"
//   "entry NAME"     -> "entry <name> <root x> <root y> <width> <height>" of an
//                       entry of the last object-group popup (where it was
//                       last shown), "entry <name> none" without one
// and prints what the columns do:
//   "event <class> <item>", "popup <column> <cell>", "menu <entry>".

#include "../demo_main.h"
#include "../demo_start.h"
#include "bro_schema.h"

#include "frame/bro_columns.h"
#include "frame/bro_group_popups.h"
#include "frame/bro_hooks.h"
#include "frame/bro_send.h"
#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame_connect/frame_connect.h"

#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

Zor_column_window* columns[4] = {};
Widget last_group_popup = nullptr;
int dialog_mode = 0;

const char* item_name(void* item)
{
    auto* node = static_cast<zor_node_rec*>(item);
    return node != nullptr && node->name != nullptr ? node->name : "?";
}

void show(int n, void* nodes, const zor_column_method_rec& method, zor_fref_send_column_routine sender,
          void* item = nullptr)
{
    Zor_column_window* c = columns[n];
    Widget menu = static_cast<Widget>(nullptr);
    zor_fref_popup_column_routine routine = nullptr;
    c->get_contents(nullptr, nullptr, nullptr, nullptr, &menu, &routine, nullptr, false);
    c->set_contents(nodes, method.draw_funct, method.high_funct, method.decode_funct, nullptr, sender, menu,
                    routine, item);
}

void menu_entry_cb(Widget w, XtPointer, XtPointer)
{
    mes_printf("menu %s\n", XtName(w));
    mes_flush();
}

// The dialog manager of the demo: it prints the events and fills column 2
// when an action is chosen.
class Demo_browser : public Frame_browser_interface {
public:
    zor_boolean post_event(Bro_event event, void* item) override
    {
        mes_printf("event %s %s\n", bro_event_class_name(event), item_name(item));
        mes_flush();
        if (event == Bro_event::action) {
            columns[0]->clear_highlight(item);
            show(1, item, dui_parameter_col_meth, dui_send_prop_or_par_event_star_next);
        }
        return true;
    }
    zor_node_rec* anchor_node() override { return anchor; }
    void set_anchor_node(zor_node_rec* node) override { anchor = node; }
    zor_node_rec* current_object_group_node() override { return bro().g_main; }
    std::vector<zor_node_rec*> explicit_object_groups() override { return {bro().g_main, bro().g_aux}; }
    void popup_set_sensitive(zor_node_rec*, const char* element, zor_boolean on) override
    {
        mes_printf("sensitive %s %d\n", element, on ? 1 : 0);
    }
    // The popup node's own entries.
    Widget popup_fill(zor_node_rec*, Widget, Widget popup) override
    {
        last_group_popup = popup;
        for (const char* entry : {"remove_objgrp", "edit_objgrp"}) {
            Widget b = XtVaCreateManagedWidget(entry, xmPushButtonGadgetClass, popup, nullptr);
            XtAddCallback(b, XmNactivateCallback, menu_entry_cb, nullptr);
        }
        return popup;
    }

private:
    zor_node_rec* anchor = nullptr;
};

class Demo_window_dialog : public Frame_window_dialog_interface {
public:
    int mode() override { return dialog_mode; }
};

class Demo_program : public Frame_program_interface {
public:
    void shutdown() override
    {
        mes_print("ended\n");
        mes_flush();
        std::exit(0);
    }
};

std::intptr_t popup_routine(Zor_window* window, void* menu, double x, double y)
{
    auto* c = static_cast<Zor_column_window*>(window);
    mes_printf("popup %s %d\n", XtName(c->get_widget()), c->cell_index_at(static_cast<int>(x), static_cast<int>(y)));
    mes_flush();
    return reinterpret_cast<std::intptr_t>(menu);
}

Widget make_popup(Widget parent)
{
    Widget menu = XmCreatePopupMenu(parent, const_cast<char*>("popup_menu"), nullptr, 0);
    for (const char* entry : {"set_prop", "select", "edit_icon"}) {
        Widget b = XtVaCreateManagedWidget(entry, xmPushButtonGadgetClass, menu, nullptr);
        XtAddCallback(b, XmNactivateCallback, menu_entry_cb, nullptr);
    }
    return menu;
}

std::string positions_of(const high_pos_vector& list)
{
    std::string out;
    for (const high_pos_list& e : list)
        out += (out.empty() ? "" : ",") + std::to_string(e.pos);
    return out.empty() ? "-" : out;
}

std::string positions_of(const std::vector<int>& list)
{
    std::string out;
    for (int p : list)
        out += (out.empty() ? "" : ",") + std::to_string(p);
    return out.empty() ? "-" : out;
}

Zor_column_window* column(int n) { return n >= 1 && n <= 4 ? columns[n - 1] : nullptr; }

class Commands : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event**, zor_boolean) override
    {
        std::istringstream in(text);
        std::string command;
        int n = 0;
        in >> command >> n;
        Zor_column_window* c = column(n);
        if (command == "where" && c != nullptr) {
            Position rx = 0, ry = 0;
            XtTranslateCoords(c->get_widget(), 0, 0, &rx, &ry);
            mes_printf("where %d %d %d %d\n", n, rx, ry, c->get_grid().rows);
        } else if (command == "state" && c != nullptr) {
            mes_printf("state %d depth %d first %d high %s hatch %s\n", n, c->get_depth(), c->get_grid().first_row,
                       positions_of(c->get_high_list()).c_str(), positions_of(c->get_hatch_list()).c_str());
        } else if (command == "scroll" && c != nullptr) {
            int direction = 0;
            in >> direction;
            c->scroll(direction);
            mes_printf("scrolled %d %d\n", n, c->get_grid().first_row);
        } else if (command == "prompt" && c != nullptr) {
            int pos = 0;
            in >> pos;
            int x = 0, y = 0;
            c->cell_position(pos, &x, &y);
            char* prompt = c->get_prompt(x + 1, y + 1);
            mes_printf("prompt %d %s\n", n, prompt != nullptr ? prompt : "(none)");
            std::free(prompt);
        } else if (command == "group_popups") {
            columns[2]->set_user_callback(nullptr, dui_create_bro_objgr_popup);
            mes_print("grouped\n");
        } else if (command == "entry") {
            // The rest of the line: entry names may hold blanks.
            std::string name = std::string(text).substr(std::strlen("entry"));
            name.erase(0, name.find_first_not_of(' '));
            // The cascade's menu shares the popup's menu shell.
            Widget w = last_group_popup != nullptr ? XtNameToWidget(XtParent(last_group_popup), ("*" + name).c_str()) : nullptr;
            if (w != nullptr) {
                Position rx = 0, ry = 0;
                Dimension width = 0, height = 0;
                XtTranslateCoords(w, 0, 0, &rx, &ry);
                XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
                mes_printf("entry %s %d %d %d %d\n", name.c_str(), rx, ry, width, height);
            } else {
                mes_printf("entry %s none\n", name.c_str());
            }
        } else if (command == "delete_mode") {
            dialog_mode = 2;
            show(0, bro().group, dui_lin_down_node_expl_col_meth, dui_send_add_or_remove_object_event);
            mes_print("deleting\n");
        }
        mes_flush();
        return true;
    }
};

void create_areas(Zor_top_level_shell_window* top)
{
    const char* names[4] = {"win_c1", "win_c2", "win_c3", "win_c4"};
    for (int i = 0; i < 4; ++i) {
        columns[i] = new Zor_column_window(top, names[i], false, 8 + 40 * i, false, 8, 28, 28, 1, 0, 1, false);
        columns[i]->manage(true);
        columns[i]->set_user_callback(make_popup(columns[i]->get_widget()), popup_routine);
    }
    show(0, bro().group, dui_lin_down_node_expl_col_meth, dui_send_action_event);
    show(1, nullptr, dui_empty_col_meth, nullptr);
    show(2, bro().o_shape, dui_rec_act_col_meth, dui_send_recurs_act_event);
    show(3, nullptr, dui_star_edit_col_meth, dui_send_star_event);
}

} // namespace

int main(int argc, char** argv)
{
    Engine_program_settings settings;
    settings.application_title = "Zor browser demo";
    settings.areas = create_areas;
    settings.own_steps = {{"the browser's application", Engine_step_place::applications, bro_register_beside_module}};
    if (!frame_demo::start_up(argc, argv, settings))
        return 2;
    dbm_store_tooltip_of_node(bro().a_shape_move, "Move a shape");
    // In place of the dialog manager's, which the start-up's wiring installs.
    static Demo_browser browser;
    static Demo_window_dialog window_dialog;
    frame_install_browser(&browser, "browser_demo");
    frame_install_window_dialog(&window_dialog, "browser_demo");
    static Demo_program program;
    static Commands commands;
    frame_install_program(&program, "browser_demo");
    frame_install_dialog(&commands, "browser_demo");
    win_set_main_title("browser");
    frame_demo::run();
}
