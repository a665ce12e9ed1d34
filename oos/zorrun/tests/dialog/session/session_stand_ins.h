#pragma once

// What the basic module gives an interactive session, in small, for the
// session demo on the test schema: one viewport on the model whose
// drawing-area pixels are the model's coordinates, a strategy that picks
// the schema's points there, the viewport's clicks as the dialog's events
// and its popup menu with the entries "Undo" and "Indirect" (the indirect
// selection), the items the column windows' events carry, the object types
// of the edit mode in the first column window, and the browsed object's
// actions and parameters in the second and third.

#include "../dia_test_events.h"
#include "../dia_test_highlights.h"
#include "../dia_test_viewport.h"
#include "geo_schema.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_browse.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "frame_menu/dui_menu.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/eve_messages.h"
#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_viewport_window.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes_print.h"

#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <X11/Intrinsic.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace session_demo {

// A click or drag in the viewport: the press and the release.
class Pick_event : public Zor_event {
public:
    using Zor_event::Zor_event;
    zor_viewport_coord press, release;
};

// One user, always the active one; the viewport shows it.
class Views : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* v) override { return v != nullptr; }
    Zor_viewport_window* view_window(Basic_view*) override { return window; }
    void view_set_window(Basic_view*, Zor_viewport_window* w) override { window = w; }
    Basic_user* view_user(Basic_view*) override { return user(); }
    Basic_user* active_user() override { return user(); }
    Widget create_popup(Zor_viewport_window* viewport) override
    {
        if (popup == nullptr && viewport != nullptr && viewport->get_drawing_widget() != nullptr) {
            // Posted by the viewport's press handler only, never by Motif
            // itself.
            Arg args[1];
            XtSetArg(args[0], XmNpopupEnabled, XmPOPUP_DISABLED);
            popup = XmCreatePopupMenu(viewport->get_drawing_widget(), const_cast<char*>("session_popup"), args, 1);
            for (const Entry& entry : entries) {
                Widget button = XmCreatePushButton(popup, const_cast<char*>(entry.label), nullptr, 0);
                XtAddCallback(button, XmNactivateCallback, post, const_cast<char*>(entry.event));
                XtManageChild(button);
            }
        }
        return popup;
    }
    // The entry's button while the menu is shown.
    Widget shown_entry(const std::string& label) const
    {
        if (popup == nullptr || !XtIsManaged(popup))
            return nullptr;
        return XtNameToWidget(popup, label.c_str());
    }
    static Basic_user* user()
    {
        static int token = 0;
        return reinterpret_cast<Basic_user*>(&token);
    }
    Zor_viewport_window* window = nullptr;

private:
    struct Entry {
        const char* label;
        const char* event;
    };
    static constexpr Entry entries[] = {{"Undo", "undo_event"}, {"Indirect", "sel_indirect_event"}};
    static void post(Widget, XtPointer event, XtPointer)
    {
        eve_own_message(dbm_new_event(geo().basic_event(static_cast<const char*>(event))));
    }
    Widget popup = nullptr;
};

// Picks the live points of the active model within 4 units of the position,
// or inside the rectangle.
class Point_picking : public Highlighting_strategy {
public:
    int PICK(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& at, Zor_group_rec* result, Basic_user*,
             void**) override
    {
        visit([&](const Geo_point* p) {
            return std::fabs(p->pos.x - at.pick_pos[0]) <= 4 && std::fabs(p->pos.y - at.pick_pos[1]) <= 4;
        }, result);
        return result->count();
    }
    int PICK_IN_RECTANGLE(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& a, const zor_pick_coord& b,
                          Zor_group_rec* result, Basic_user*, void**) override
    {
        visit([&](const Geo_point* p) {
            return p->pos.x >= std::fmin(a.pick_pos[0], b.pick_pos[0]) &&
                   p->pos.x <= std::fmax(a.pick_pos[0], b.pick_pos[0]) &&
                   p->pos.y >= std::fmin(a.pick_pos[1], b.pick_pos[1]) &&
                   p->pos.y <= std::fmax(a.pick_pos[1], b.pick_pos[1]);
        }, result);
        return result->count();
    }
    zor_boolean RESTORE(Zor_object*, void**) override { return true; }

protected:
    // Every highlight is printed as "highlight <x> <y>".
    void highlighted(const Geo_point& point) override
    {
        mes_printf("highlight %g %g\n", point.pos.x, point.pos.y);
        mes_flush();
    }

private:
    template <class Test>
    static void visit(Test test, Zor_group_rec* result)
    {
        Zor_basket_rec* basket = dbm_get_active_basket();
        for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
             o = Zor_basket_rec::next_object(o))
            if (Geo_point* p = geo_point(o); p != nullptr && !o->deleted_on() && test(p))
                result->store_object(o);
    }
};

// Return in the text window and clicks in the viewport.
class Events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& args) override
    {
        switch (args.kind) {
        case Frame_event_kind::text: return text_events.make_event(args);
        case Frame_event_kind::select:
        case Frame_event_kind::toggle: {
            auto* e = new Pick_event(
                geo().basic_event(args.kind == Frame_event_kind::select ? "select_event" : "toggle_event"));
            e->press = {args.x1, args.y1, args.vp1};
            e->release = {args.x2, args.y2, args.vp2};
            return e;
        }
        // Return and Escape in the viewport.
        case Frame_event_kind::sel_acc: return dbm_new_event(geo().basic_event("sel_acc_event"));
        case Frame_event_kind::cancel: return dbm_new_event(geo().basic_event("cancel_event"));
        default: return nullptr;
        }
    }
    Text_events text_events;
};

class Coordinates : public Dia_value_events_interface {
public:
    zor_boolean select_coordinates(Zor_event* event, zor_viewport_coord* first, zor_viewport_coord* second) override
    {
        auto* e = dynamic_cast<Pick_event*>(event);
        if (e == nullptr)
            return false;
        *first = e->press;
        *second = e->release;
        return true;
    }
};

// The item a column window's event carries is the node, action or object
// of the cell; a pick's record is copied into the events made from it.
class Selection : public Dia_select_interface {
public:
    zor_node_rec* carried_type(Zor_event* event) override { return static_cast<zor_node_rec*>(item(event)); }
    Zor_action* carried_action(Zor_event* event) override { return static_cast<Zor_action*>(item(event)); }
    Zor_object* carried_object(Zor_event* event) override { return static_cast<Zor_object*>(item(event)); }
    Zor_event* copy_selection_event(zor_node_rec* node, Zor_event* from) override
    {
        auto* e = dynamic_cast<Pick_event*>(from);
        if (e == nullptr)
            return nullptr;
        auto* copy = new Pick_event(node);
        copy->press = e->press;
        copy->release = e->release;
        return copy;
    }

private:
    static void* item(Zor_event* event)
    {
        auto* e = dynamic_cast<Item_event*>(event);
        return e != nullptr ? e->item : nullptr;
    }
};

// The edit mode's object types in the first column window, as the group
// the dialog stands on lists them.
class Mode_windows : public Dia_mode_windows_interface {
public:
    void show_types(const std::vector<zor_node_rec*>& types, zor_node_rec* highlighted, zor_boolean,
                    zor_boolean) override
    {
        Zor_column_window* column = dia_column_window(dia_column_groups);
        if (column == nullptr)
            return;
        zor_node_rec* group = dia_state().object_group_node;
        zor_node_rec* first = group != nullptr ? dbm_get_or_load_ref_objects_of_objectgroup(group) : nullptr;
        if (types.empty() || first == nullptr) {
            column->clear();
            return;
        }
        column->set_contents(first, dui_lin_down_node_expl_col_meth.draw_funct,
                             dui_lin_down_node_expl_col_meth.high_funct, dui_lin_down_node_expl_col_meth.decode_funct,
                             dia_event_node("object_event"), dui_send_object_event, nullptr,
                             dui_create_edi_obj_popup, highlighted);
    }
    void highlight_type(zor_node_rec* type) override { dia_highlight_in_column(dia_column_groups, type); }
    void clear_lower_windows() override
    {
        for (int column = dia_column_entries; column <= dia_column_values; ++column)
            dia_clear_column(column);
    }
};

// The browse shows the object's actions in the action column and the
// parameters of the action (or one of them highlighted) in the parameter
// column.
class Browse_windows : public Dia_browse_windows_interface {
public:
    void show_actions(Zor_object* object, Zor_action* current) override
    {
        if (Zor_column_window* column = dia_column_window(dia_column_entries))
            column->set_contents(object, dui_obj_act_col_meth.draw_funct, dui_obj_act_col_meth.high_funct,
                                 dui_obj_act_col_meth.decode_funct, dia_event_node("act_rec_event"),
                                 dui_send_act_rec_event, nullptr, dui_create_bro_act_rec_popup, current);
    }
    void show_pars(const std::vector<zor_node_rec*>& nodes, zor_node_rec* highlighted) override
    {
        Zor_column_window* column = dia_column_window(dia_column_pars);
        if (column == nullptr)
            return;
        zor_node_rec* action_node = dia_state().action_node;
        if (nodes.empty() || action_node == nullptr) {
            column->clear();
            return;
        }
        if (nodes.size() == 1 && shows(column, nodes.front())) {
            column->clear_highlight(highlighted);
            return;
        }
        column->set_contents(action_node, dui_parameter_col_meth.draw_funct, dui_parameter_col_meth.high_funct,
                             dui_parameter_col_meth.decode_funct, dia_event_node("prop_or_par_event"),
                             dui_send_prop_or_par_event, nullptr, dui_create_bro_par_popup, highlighted);
    }

private:
    static bool shows(Zor_column_window* column, zor_node_rec* node)
    {
        for (int pos = 1; column->is_filled_cell(pos); ++pos) {
            zor_column_type type = zor_column_type_invalid;
            if (column->get_cell_object(pos, &type) == node)
                return true;
        }
        return false;
    }
};

// Opens the viewport on the model at (x, y) of the work window and waits
// until it can be drawn into.
inline Zor_viewport_window* open_viewport(Views& views, int x, int y, int w, int h)
{
    auto* viewport = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, x, false, y, false, w,
                                             false, h);
    viewport->manage(true);
    dia_test_wait_drawable(viewport);
    static int view = 0;
    viewport->set_shown_object(reinterpret_cast<Basic_view*>(&view));
    views.window = viewport;
    gra_set_type_visible(geo().o_point, viewport);
    // Made before the first press, as the module makes its menus.
    views.create_popup(viewport);
    return viewport;
}

// Where a point lies on the screen, in the viewport: the point of that name,
// or "#n" for the n-th point of the active model.
inline bool object_on_screen(Zor_viewport_window* viewport, const std::string& name, Position* x, Position* y)
{
    const int wanted = name.size() > 1 && name[0] == '#' ? std::atoi(name.c_str() + 1) : 0;
    int n = 0;
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o)) {
        Geo_point* p = geo_point(o);
        if (p == nullptr || o->deleted_on())
            continue;
        ++n;
        if (wanted > 0 ? n != wanted : o->get_name() == nullptr || name != o->get_name())
            continue;
        double vx = 0, vy = 0;
        viewport->world_to_viewport(p->pos.x, p->pos.y, 0, &vx, &vy);
        XtTranslateCoords(viewport->get_drawing_widget(), static_cast<Position>(std::lround(vx)),
                          static_cast<Position>(std::lround(vy)), x, y);
        return true;
    }
    return false;
}

// Where a position of the viewport's drawing area lies on the screen.
inline bool viewport_on_screen(Zor_viewport_window* viewport, int vx, int vy, Position* x, Position* y)
{
    if (viewport->get_drawing_widget() == nullptr)
        return false;
    XtTranslateCoords(viewport->get_drawing_widget(), static_cast<Position>(vx), static_cast<Position>(vy), x, y);
    return true;
}

// How many objects of the active model are shown highlighted now.
inline int highlighted_count()
{
    int n = 0;
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && (o->graphic_state() & c_highlight) != 0)
            ++n;
    return n;
}

} // namespace session_demo
