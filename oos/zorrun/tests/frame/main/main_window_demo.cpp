// The main window with its areas for the graphical tests. Commands arrive
// as texts from other clients (started with --accept-foreign); the program
// answers on stdout:
//   "area NAME"          -> "area NAME x y w h" (in its parent), or "area NAME none"
//   "shadow NAME"        -> "shadow NAME <shadow thickness of its widget>"
//   "settings R R2 B L"  -> first ruler, second ruler, status at the bottom,
//                           menu on the left (0/1); lays the areas out again; "settings done"
//   "icon NAME"          -> "icon NAME <root x> <root y> <w> <h>" of a ruler or head icon
//   "tooltip"            -> "tooltip <shown 0|1> <text>"
//   "highlight NAME"     -> highlights a ruler icon; "highlighted NAME"
//   "fkey MOD KEY ACTION" -> binds a function key to the menu entry "Zoom all";
//                           "bound <key> <modifier> <action>" for what the settings
//                           received, then "accelerator <text of the entry>" or "refused"
// A press on "win_save" posts its event, which the main loop receives:
//   "received <event node name>".
//   "menu_label"         -> "menu_label <label of the View entry>" (from the fallbacks)
//   "where_viewport"     -> "viewport <root x> <root y>" of the viewport's drawing area
// Events the windows post are printed: "event key <k> <m>" and the like.

#include "../demo_main.h"
#include "../demo_start.h"
#include "frame_main/dui_function_keys.h"
#include "frame_main/dui_layout.h"
#include "frame_main/dui_tooltips.h"
#include "frame_connect/frame_connect.h"

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_status_window.h"
#include "frame/zor_text_window.h"
#include "frame/zor_viewport_window.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/CascadeB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// The flags are public because the "settings" command writes them directly; the frame reads them
// through the overridden methods.
class Demo_settings : public Frame_main_settings_interface {
public:
    zor_boolean ruler_on() override { return ruler; }
    zor_boolean ruler2_on() override { return ruler2; }
    zor_boolean status_win_at_bottom() override { return bottom; }
    // The list ends with a null pointer and is static, so it outlives the call. Its resource names
    // the widget "View" inside "menu_bar", which are the names create_menu_bar uses, so
    // "menu_label" can show that the fallback took effect.
    const char* const* give_fallbacks() override
    {
        static const char* const lines[] = {"*menu_bar.View.labelString: Ansicht", nullptr};
        return lines;
    }
    bool ruler = true, ruler2 = false, bottom = false;
};
Demo_settings settings;

// Turns what the windows report into lines on stdout and hands back no event object, so nothing
// from here has to be deleted later.
class Printing_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& e) override
    {
        // Only a key sequence prints its two numbers; for the other kinds the number of the enum
        // value has to do.
        if (e.kind == Frame_event_kind::key_seq)
            mes_printf("event key %d %d\n", e.key_number, e.modifier_code);
        else
            mes_printf("event %d\n", static_cast<int>(e.kind));
        // Flushed at once, since a reader on a pipe would otherwise wait until the output buffer
        // is full.
        mes_flush();
        return nullptr;
    }
};

class Demo_program : public Frame_program_interface {
public:
    void shutdown() override
    {
        // Printed and flushed before the exit, so a reader sees "ended" as the last answer; the
        // call does not return to its caller.
        mes_print("ended\n");
        mes_flush();
        std::exit(0);
    }
};

class Printing_function_keys : public Frame_function_keys_interface {
public:
    // Shows the key before the modifier, the other way round than the "fkey" command takes them.
    // There is no flush here: the one at the end of translate_message sends this line together
    // with the answer that follows it.
    void add_hard_coded_fun_keys(const char* key, const char* modifier, const char* action, Widget) override
    {
        mes_printf("bound %s %s %s\n", key, modifier, action);
    }
};

// Set by create_menu_bar and used by "fkey" as the entry to bind, so the menu bar has to be built
// before that command arrives.
Widget zoom_entry = nullptr;
// Set in main once the areas exist and before the main loop is entered; "where_viewport" relies on
// it.
Zor_viewport_window* viewport = nullptr;

// A menu bar with one entry that function keys are bound to.
Widget create_menu_bar(Widget main_window)
{
    Widget bar = XmCreateMenuBar(main_window, const_cast<char*>("menu_bar"), nullptr, 0);
    // The pane stays unmanaged: the cascade button pops it up through XmNsubMenuId.
    Widget pane = XmCreatePulldownMenu(bar, const_cast<char*>("view_pane"), nullptr, 0);
    XtVaCreateManagedWidget("View", xmCascadeButtonWidgetClass, bar, XmNsubMenuId, pane, nullptr);
    zoom_entry = XtVaCreateManagedWidget("Zoom all", xmPushButtonWidgetClass, pane, nullptr);
    // The bar is managed last, when its children are in place, so that it is laid out once with
    // all of them.
    XtManageChild(bar);
    return bar;
}

// Looks in the table of areas first and among the ruler icons after that, so one name space serves
// the "area", "shadow" and "icon" commands. Callers have to test the result for null.
Zor_window* area_named(const std::string& name)
{
    struct Named {
        const char* name;
        Zor_window* window;
    };
    // Built anew on each call, so it holds the current values of the window pointers; a static
    // table would keep those of the first call.
    const Named areas[] = {{"win_gw", glob_win_gw}, {"win_m1", glob_win_m1},   {"win_m1t", glob_win_m1t}, {"win_m1c", glob_win_m1c},
                           {"win_c1", glob_win_c1},   {"win_c4", glob_win_c4},   {"win_t1", glob_win_t1},
                           {"win_t4", glob_win_t4},   {"win_m2", glob_win_m2},   {"win_m3", glob_win_m3},
                           {"win_m3c", glob_win_m3c}, {"win_tw", glob_win_tw},   {"win_iw", glob_win_iw},
                           {"win_lw", glob_win_lw},   {"win_ww", glob_win_ww}};
    // A name found here ends the search even if its window is null; the icons are then not asked.
    for (const Named& a : areas)
        if (name == a.name)
            return a.window;
    return dui_ruler_icon(name.c_str());
}

// Reads one command from each text and prints its answer. A text with an unknown command prints
// nothing but is still reported as handled, and the event slot is left untouched in every case.
class Commands : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event**, zor_boolean) override
    {
        std::istringstream in(text);
        // Words are split at white space; a missing argument leaves the name empty, which then
        // goes through the same lookup as other names.
        std::string command, name;
        in >> command;
        if (command == "area") {
            in >> name;
            if (Zor_window* w = area_named(name))
                mes_printf("area %s %g %g %g %g\n", name.c_str(), w->get_x(), w->get_y(), w->get_width(),
                           w->get_height());
            else
                mes_printf("area %s none\n", name.c_str());
        } else if (command == "shadow") {
            in >> name;
            Zor_window* w = area_named(name);
            // Stays 0 for an unknown name or a window without a widget, so the answer does not
            // tell these from a real thickness of 0. The type has to be Dimension, because
            // XtVaGetValues writes a value of the resource's own size through the address.
            Dimension shadow = 0;
            if (w != nullptr && w->get_widget() != nullptr)
                XtVaGetValues(w->get_widget(), XmNshadowThickness, &shadow, nullptr);
            mes_printf("shadow %s %d\n", name.c_str(), shadow);
        } else if (command == "settings") {
            // Values left out at the end keep these defaults: "settings" alone means the first
            // ruler on and the rest off, and "settings 0 1" hides the first ruler, shows the
            // second and keeps the status and the menu at 0.
            int r = 1, r2 = 0, b = 0, l = 0;
            in >> r >> r2 >> b >> l;
            settings.ruler = r != 0;
            settings.ruler2 = r2 != 0;
            settings.bottom = b != 0;
            glob_menu_is_on_the_left = l != 0;
            // The flags are stored before this point because the layout asks for them through the
            // settings interface. The rulers are shown or hidden first, then the areas are
            // calculated and redefined, and the update starting at glob_win_gw comes last;
            // "settings done" tells the client that all of it has run.
            glob_win_m2->manage(settings.ruler);
            glob_win_m3->manage(settings.ruler2);
            dui_calculate_first_level_son_areas(glob_win_gw);
            dui_redefine_first_level_son_areas();
            glob_win_gw->update_size_and_position();
            mes_print("settings done\n");
        } else if (command == "icon") {
            in >> name;
            Zor_window* w = area_named(name);
            if (w != nullptr && w->get_widget() != nullptr) {
                // Unlike "area", this gives the position on the root window, so a test can move
                // the pointer there. The widget's own corner (0, 0) is what gets translated.
                Position rx = 0, ry = 0;
                XtTranslateCoords(w->get_widget(), 0, 0, &rx, &ry);
                mes_printf("icon %s %d %d %g %g\n", name.c_str(), rx, ry, w->get_width(), w->get_height());
            } else {
                mes_printf("icon %s none\n", name.c_str());
            }
        } else if (command == "tooltip") {
            // The text comes last on the line because it may contain blanks.
            mes_printf("tooltip %d %s\n", Forms_Tooltip::is_shown() ? 1 : 0, Forms_Tooltip::get_text().c_str());
        } else if (command == "fkey") {
            // The action is a single word, since reading stops at white space; the order is
            // modifier, key, action.
            std::string modifier, key, action;
            in >> modifier >> key >> action;
            if (dui_add_function_key(zoom_entry, modifier.c_str(), key.c_str(), action.c_str())) {
                XmString text = nullptr;
                // Asking for the accelerator text gives a copy that belongs to the caller, as does
                // the unparsed plain text, so both are released after printing.
                XtVaGetValues(zoom_entry, XmNacceleratorText, &text, nullptr);
                // Without an accelerator text this stays null and an empty text is printed; XtFree
                // accepts the null pointer.
                char* plain = text != nullptr ? static_cast<char*>(XmStringUnparse(text, nullptr, XmCHARSET_TEXT,
                                                                                   XmCHARSET_TEXT, nullptr, 0,
                                                                                   XmOUTPUT_ALL))
                                              : nullptr;
                mes_printf("accelerator %s\n", plain != nullptr ? plain : "");
                XtFree(plain);
                XmStringFree(text);
            } else {
                mes_print("refused\n");
            }
        } else if (command == "menu_label") {
            // The lookup goes by widget name, which stays "View" whatever label is displayed; the
            // label itself comes from the resources, here "Ansicht".
            Widget cascade = XtNameToWidget(glob_menu_bar, "View");
            XmString text = nullptr;
            if (cascade != nullptr)
                XtVaGetValues(cascade, XmNlabelString, &text, nullptr);
            char* plain = text != nullptr ? static_cast<char*>(XmStringUnparse(text, nullptr, XmCHARSET_TEXT,
                                                                               XmCHARSET_TEXT, nullptr, 0,
                                                                               XmOUTPUT_ALL))
                                          : nullptr;
            mes_printf("menu_label %s\n", plain != nullptr ? plain : "");
            XtFree(plain);
            XmStringFree(text);
        } else if (command == "where_viewport") {
            Position rx = 0, ry = 0;
            // The drawing area inside the viewport is translated, not the outer window, so the
            // answer is the root position of the drawing's own origin.
            XtTranslateCoords(viewport->get_drawing_widget(), 0, 0, &rx, &ry);
            mes_printf("viewport %d %d\n", rx, ry);
        } else if (command == "highlight") {
            in >> name;
            // Only ruler icons are looked up here, not the areas. The answer is printed even when
            // no icon has the name, so it confirms the command and not the highlight.
            if (Zor_icon_window* icon = dui_ruler_icon(name.c_str()))
                icon->set_highlight(true);
            mes_printf("highlighted %s\n", name.c_str());
        }
        // One flush for all branches, including the "bound" line printed while a function key is
        // being added.
        mes_flush();
        return true;
    }
};

// The node, its specification and the function below refer to each other: the node points to the
// specification, which makes events that point back to the node.
zor_node_rec* save_event_node = nullptr;
// Reads the node pointer only when an event is made, so the specification can be constructed
// before fill_icons has created the node. The new event belongs to the receiver; the handler in
// main deletes it.
Zor_event* make_save_event() { return new Zor_event(save_event_node); }
Zor_event_node_spec save_event_spec(make_save_event);

// Needs the windows of dui_create_areas, so it runs after the start has succeeded.
void fill_icons()
{
    save_event_node = dbm_new_node();
    save_event_node->name = "save_event";
    save_event_node->typ = appl_events_of_application;
    save_event_node->special = &save_event_spec;
    // Empty slots are skipped. Each icon gets the same click routine, but only "win_save" gets an
    // event node, so it is the one whose press leads to a "received" line.
    for (int i = 0; i < dui_ruler_icon_count; ++i)
        if (dui_ruler_icons[i] != nullptr)
            dui_ruler_icons[i]->set_contents(0, 0, dui_ruler_icon_defs[i].icon_node,
                                             std::strcmp(dui_ruler_icon_defs[i].widget_name, "win_save") == 0
                                                 ? save_event_node
                                                 : nullptr,
                                             dui_send_void_event, nullptr, nullptr, false);
    const char* heads[4] = {"Applications", "Object groups", "Objects", "Actions"};
    // The title windows get a text but neither node nor routine, so they only display it.
    Zor_icon_window* windows[4] = {glob_win_t1, glob_win_t2, glob_win_t3, glob_win_t4};
    for (int i = 0; i < 4; ++i)
        windows[i]->set_contents(0, 0, heads[i], nullptr, nullptr, nullptr, nullptr, false);
}

} // namespace

int main(int argc, char** argv)
{
    Forms_Tooltip::set_engine_timing(true);
    Forms_Tooltip::set_delay(500);
    Engine_program_settings start;
    start.application_title = "Zor main window demo";
    start.menu_bar = create_menu_bar;
    start.areas = dui_create_areas;
    start.fallbacks = dui_create_fallbacks;
    // Installed as a step of the start and not after it, so that the start can already ask for the
    // settings and the fallbacks. The objects are static because the frame goes on using them
    // after this function has returned.
    start.own_steps = {{"the demo's events, settings and function keys", Engine_step_place::interfaces, [] {
        static Printing_events events;
        frame_install_events(&events, "main_window_demo");
        frame_install_main_settings(&settings, "main_window_demo");
        static Printing_function_keys function_keys;
        frame_install_function_keys(&function_keys, "main_window_demo");
    }}};
    // A failed start ends the program with code 2, before any window pointer is used.
    if (!frame_demo::start_up(argc, argv, start))
        return 2;
    // Static like the objects above, as the installed pointers are used for as long as the main
    // loop runs.
    static Demo_program program;
    static Commands commands;
    frame_install_program(&program, "main_window_demo");
    frame_install_dialog(&commands, "main_window_demo");
    win_set_main_title("layout");
    fill_icons();
    glob_win_tw->set_text("Select object", "", true);
    glob_win_iw->set_text("Ready", true);
    glob_win_lw->set_text("Layer 1", true);
    // Created inside glob_win_ww, so it has to wait for the areas; it then lives until the program
    // ends.
    viewport = new Zor_viewport_window(glob_win_ww, "viewport", true, nullptr, false, 20, false, 20, false, 300, false,
                                       200);
    viewport->manage(true);
    // Receives the posted events and owns them: each one is deleted after its node name is
    // printed. An empty slot is ignored. A press on "win_save" gives "received save_event".
    frame_demo::run([](Zor_event* slot) {
        if (slot == nullptr)
            return;
        // An event without a node or with an unnamed node is printed as "?", so the line always
        // has a second word.
        mes_printf("received %s\n",
                   slot->get_node() != nullptr && slot->get_node()->name != nullptr ? slot->get_node()->name : "?");
        mes_flush();
        delete slot;
    });
}
