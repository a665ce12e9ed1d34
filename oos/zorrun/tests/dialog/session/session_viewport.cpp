/*
 * Gives a dialog session one viewport on a point model and turns pointer input there into dialog
 * events. A pick event keeps the press and release coordinates, which the value hook later hands
 * back when asked about that event. The graphical strategy draws nothing: it evaluates objects,
 * picks points by their model coordinates, prints highlights and stores each object's graphic
 * state. The install function registers these parts, the open function then creates the viewport,
 * and the position queries depend on that viewport. The highlight count reads the graphic state
 * the strategy stored.
 */
#include "session_viewport.h"

#include "geo_schema.h"

#include "dbm/dbm.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_value.h"
#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes_print.h"

#include <cmath>
#include <cstdlib>

namespace {

// Null until session_viewport_open succeeds, and not reset afterwards; session_viewport_position
// fails while it is null.
Zor_viewport_window* viewport = nullptr;

// The one user and the one view: every view shows the active model.
int the_user = 0;
// Only the addresses of these two ints matter: they are cast to opaque user and view pointers to
// serve as non-null identities, so they must not be dereferenced as real objects.
int the_view = 0;
class One_view : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* v) override { return v != nullptr; }
    Zor_viewport_window* view_window(Basic_view*) override { return shown_in; }
    void view_set_window(Basic_view*, Zor_viewport_window* w) override { shown_in = w; }
    Basic_user* view_user(Basic_view*) override { return reinterpret_cast<Basic_user*>(&the_user); }
    Basic_user* active_user() override { return reinterpret_cast<Basic_user*>(&the_user); }
    Zor_viewport_window* shown_in = nullptr;
};

// A select or toggle event with the press and release it was made from.
class Pick_event : public Zor_event {
public:
    // Copies both coordinates with their viewports out of args, so the event does not depend on
    // args once it is built.
    Pick_event(zor_node_rec* node, const Frame_event_args& args)
        : Zor_event(node), press{args.x1, args.y1, args.vp1}, release{args.x2, args.y2, args.vp2}
    {
    }
    zor_viewport_coord press, release;
};

// The viewport's events; the rest goes to the events installed before.
class Viewport_events : public Frame_events_interface {
public:
    // Null until the install call has returned the previous handler; until then the kinds not
    // handled here yield no event.
    Frame_events_interface* inner = nullptr;
    Zor_event* make_event(const Frame_event_args& args) override
    {
        switch (args.kind) {
        case Frame_event_kind::select: return new Pick_event(geo().basic_event("select_event"), args);
        case Frame_event_kind::toggle: return new Pick_event(geo().basic_event("toggle_event"), args);
        case Frame_event_kind::sel_acc: return dbm_new_event(geo().basic_event("sel_acc_event"));
        case Frame_event_kind::cancel: return dbm_new_event(geo().basic_event("cancel_event"));
        default: return inner != nullptr ? inner->make_event(args) : nullptr;
        }
    }
};

class Pick_coordinates : public Dia_value_events_interface {
public:
    zor_boolean select_coordinates(Zor_event* event, zor_viewport_coord* first, zor_viewport_coord* second) override
    {
        // Events of another class, and a null event, fail the cast; false is then returned and
        // both outputs stay untouched.
        auto* pick = dynamic_cast<Pick_event*>(event);
        if (pick == nullptr)
            return false;
        *first = pick->press;
        *second = pick->release;
        return true;
    }
};

// Adds the active model's undeleted points that pass the test to result. The return value is the
// size of the whole group, so objects already in it are counted too. Without an active model
// nothing is added.
template <class Test>
int points_where(Test test, Zor_group_rec* result)
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (Geo_point* p = geo_point(o); p != nullptr && !o->deleted_on() && test(p))
            result->store_object(o);
    return result->count();
}

// Objects are evaluated where they would be drawn; what is highlighted is
// printed.
class Point_strategy : public Zor_graphical_strategy {
public:
    void INIT_OBJ(Zor_object*) override {}
    zor_boolean CREATE(Zor_object* object, void**) override
    {
        object->eval();
        return true;
    }
    zor_boolean REEVALUATE(Zor_object* object, void**) override
    {
        object->eval();
        return true;
    }
    zor_boolean UNEVALUATE(Zor_object*, void**) override { return true; }
    zor_boolean REMOVE(Zor_object*, void**) override { return true; }
    zor_boolean RESTORE(Zor_object*, void**) override { return true; }
    zor_boolean STATE_CHANGE(Zor_object* object, uint32_t state, void**) override
    {
        // Printed at each state change that carries the highlight bit, even if the bit was set
        // before. The flush lets a reader of the output see the line at once.
        if ((state & c_highlight) != 0)
            if (Geo_point* p = geo_point(object)) {
                mes_printf("highlight %g %g\n", p->pos.x, p->pos.y);
                mes_flush();
            }
        // session_highlighted_count reads this value, so it must be stored for objects that are
        // not points as well.
        object->graphic_state() = state;
        return true;
    }
    void LAYER_CHANGE(Zor_object*, Zor_object*, Zor_object*, void**) override {}
    void ASSIGN_VIEWPORT(Zor_object*, Zor_viewport_window*, void**) override {}
    void REMOVE_VIEWPORT(Zor_object*, Zor_viewport_window*, void**) override {}
    void REDRAW(void**) override {}
    void UPDATE_DISPLAY(void**) override {}
    int PICK(zor_node_rec* type, zor_node_list_rec*, const zor_pick_coord& at, Zor_group_rec* result, Basic_user*,
             void**) override
    {
        // A null type accepts points; any other type than the point type leaves result as it came.
        if (type != nullptr && type != geo().o_point)
            return result->count();
        return points_where(
            [&](const Geo_point* p) {
                // The tolerance is a square with its border included: a point at (100, 50) is
                // picked from (104, 46) but not from (105, 50).
                return std::fabs(p->pos.x - at.pick_pos[0]) <= 4 && std::fabs(p->pos.y - at.pick_pos[1]) <= 4;
            },
            result);
    }
    int PICK_IN_RECTANGLE(zor_node_rec* type, zor_node_list_rec*, const zor_pick_coord& a, const zor_pick_coord& b,
                          Zor_group_rec* result, Basic_user*, void**) override
    {
        if (type != nullptr && type != geo().o_point)
            return result->count();
        // The corners may come in any order, as a drag can run in any direction: (30, 40) to (10,
        // 20) gives x 10 to 30 and y 20 to 40, borders included.
        const double x1 = std::fmin(a.pick_pos[0], b.pick_pos[0]), x2 = std::fmax(a.pick_pos[0], b.pick_pos[0]);
        const double y1 = std::fmin(a.pick_pos[1], b.pick_pos[1]), y2 = std::fmax(a.pick_pos[1], b.pick_pos[1]);
        return points_where(
            [&](const Geo_point* p) { return p->pos.x >= x1 && p->pos.x <= x2 && p->pos.y >= y1 && p->pos.y <= y2; },
            result);
    }
};

// Finds an object by name, or by "#n" counted from zero, so "#0" is the first object. The index
// counts objects of every type and deleted ones too, so deleting an object does not by itself
// shift the later numbers. A "#" without digits parses as 0. The model must not be null.
Zor_object* object_named(Zor_basket_rec* model, const std::string& name)
{
    const bool by_index = !name.empty() && name[0] == '#';
    const long index = by_index ? std::strtol(name.c_str() + 1, nullptr, 10) : -1;
    long n = 0;
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o), ++n) {
        if (by_index ? n == index : (o->get_name() != nullptr && name == o->get_name()))
            return o;
    }
    return nullptr;
}

} // namespace

// The schema must be ready, since its point type is used here. The three hook objects are static
// because their addresses are handed out and must outlive this call.
void session_viewport_install()
{
    static One_view view;
    frame_install_view(&view, "session viewport");
    static Viewport_events events;
    events.inner = frame_install_events(&events, "session viewport");
    static Pick_coordinates coordinates;
    dia_install_value_events(&coordinates, "session viewport");
    gra_set_strategy(new Point_strategy);
    dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
}

// Only the first successful call uses the position and size; later calls return the existing
// viewport unchanged. Without the work window the result is null, and a later call can try again.
Zor_viewport_window* session_viewport_open(int x, int y, int w, int h)
{
    if (viewport != nullptr || glob_win_gw == nullptr)
        return viewport;
    viewport = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, x, false, y, false, w, false, h);
    viewport->manage(true);
    viewport->set_shown_object(reinterpret_cast<Basic_view*>(&the_view));
    gra_set_type_visible(geo().o_point, viewport);
    return viewport;
}

// Takes x and y as pixels of the drawing area and gives root window coordinates. On false the
// outputs are not written.
bool session_viewport_position(int x, int y, Position* root_x, Position* root_y)
{
    if (viewport == nullptr || viewport->get_drawing_widget() == nullptr)
        return false;
    XtTranslateCoords(viewport->get_drawing_widget(), static_cast<Position>(x), static_cast<Position>(y), root_x,
                      root_y);
    return true;
}

// False for a null model, an unknown name, a deleted object or one that is not a point.
bool session_object_position(Zor_basket_rec* model, const std::string& name, Position* x, Position* y)
{
    Zor_object* o = model != nullptr ? object_named(model, name) : nullptr;
    Geo_point* p = o != nullptr && !o->deleted_on() ? geo_point(o) : nullptr;
    if (p == nullptr)
        return false;
    // Evaluated before its position is read, so that the coordinates used below are those of the
    // evaluated point.
    o->eval();
    // The model coordinates are used directly as drawing-area pixels, rounded to the nearest: 12.5
    // becomes 13. This holds only while the viewport shows the model unscaled and unshifted.
    return session_viewport_position(static_cast<int>(std::lround(p->pos.x)), static_cast<int>(std::lround(p->pos.y)),
                                     x, y);
}

// Counts objects of any type, not just points. Deleted objects are skipped even if their highlight
// bit is still set, and a null model gives 0.
int session_highlighted_count(Zor_basket_rec* model)
{
    int n = 0;
    for (Zor_object* o = model != nullptr ? model->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && (o->graphic_state() & c_highlight) != 0)
            ++n;
    return n;
}
