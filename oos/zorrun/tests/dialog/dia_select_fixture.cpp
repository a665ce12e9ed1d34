/*
 * Builds the small world the selection tests run in: a real main window and viewport on the test X
 * server, with doubles installed behind them for the views, the viewports' button events, the pick
 * strategy and the selection records. A case queues events through the post methods; when the
 * dialogs read one, the doubles cast it back to Sel_test_event and answer from the record it
 * carries. The picks walk the points of the active basket. The doubles and the fixture's methods
 * share the variables of the unnamed namespace, so a setter called in a case changes what a double
 * answers next. SetUp installs the doubles before a case, and TearDown drops what is still queued,
 * removes them and clears that shared state.
 */
#include "dia_select_fixture.h"
#include "dia_test_actions.h"
#include "dia_test_events.h"
#include "dia_test_text.h"
#include "dia_test_viewport.h"
#include "dia_test_put_back.h"

#include "dia_test_display.h"
#include "gui_harness.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/eve_messages.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Filled by collect once SetUp has made it the visualiser, and emptied by the next SetUp.
std::vector<std::string> warnings;
// Puts the argument in place of the first "%s" and the number in front: 12 with "no %s here" and
// "point" is stored as "12 no point here". The number and blank in front are what
// Edit_fixture::warned looks for.
void collect(Zor_application*, int number, int, const char* text, const char* argument)
{
    std::string t = text != nullptr ? text : "";
    if (argument != nullptr) {
        // Without a "%s" in the text the argument is left out; a null text leaves the number and a
        // blank.
        const std::size_t at = t.find("%s");
        if (at != std::string::npos)
            t.replace(at, 2, argument);
    }
    warnings.push_back(std::to_string(number) + " " + t);
}

// One user, always the active one; every view evaluates and shows it.
int the_user = 0;
// The address of this int, like that of the_user, is cast to a pointer and serves as an identity.
// Nothing here reads through it, and it must stay that way, since no real view or user lies behind
// it.
int the_view = 0;
class Fake_models : public Frame_view_interface {
public:
    // A null view does not evaluate; any other does, whichever it is.
    zor_boolean view_evaluates(Basic_view* v) override { return v != nullptr; }
    Zor_viewport_window* view_window(Basic_view*) override { return window; }
    void view_set_window(Basic_view*, Zor_viewport_window* w) override { window = w; }
    Basic_user* view_user(Basic_view*) override { return reinterpret_cast<Basic_user*>(&the_user); }
    Basic_user* active_user() override { return reinterpret_cast<Basic_user*>(&the_user); }
    // One slot for whatever view is passed, so the last window set is the answer for them all.
    Zor_viewport_window* window = nullptr;
};
Fake_models models;

// A square around the position, edges included: from (10, 10) a point at (14, 6) is near, one at
// (14.5, 10) is not.
bool near(const Geo_point* p, double x, double y) { return std::fabs(p->pos.x - x) <= 4 && std::fabs(p->pos.y - y) <= 4; }

// Stores the points of the active basket that pass the test, in basket order. Objects that are no
// points and points marked deleted are passed over, and without an active basket nothing is
// stored.
template <class Test>
void visit_points(Test test, Zor_group_rec* result)
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (Geo_point* p = geo_point(o); p != nullptr && !o->deleted_on() && test(p))
            result->store_object(o);
}

Zor_object* user_object = nullptr;
Basic_user* last_pick_user = nullptr;

// Picks the points near the position, or inside the rectangle; a user
// object is found anywhere.
class Picking_strategy : public Zor_graphical_strategy {
public:
    // Answers the count of the whole result group, so objects the caller already had in it are
    // counted too.
    int PICK(zor_node_rec* type, zor_node_list_rec*, const zor_pick_coord& at, Zor_group_rec* result,
             Basic_user* user, void**) override
    {
        // This branch returns before last_pick_user is set, so a pick for a user object does not
        // overwrite the user noted by the last pick of points.
        if (type == geo().o_user) {
            if (user_object != nullptr)
                result->store_object(user_object);
            return result->count();
        }
        last_pick_user = user;
        visit_points([&](const Geo_point* p) { return near(p, at.pick_pos[0], at.pick_pos[1]); }, result);
        return result->count();
    }
    // Takes a as the corner with the smaller coordinates and b as the one with the larger, edges
    // included. With a at (0, 0) and b at (100, 50) a point at (100, 50) is found; with the two
    // exchanged it is not. The user passed is not noted in last_pick_user.
    int PICK_IN_RECTANGLE(zor_node_rec*, zor_node_list_rec*, const zor_pick_coord& a, const zor_pick_coord& b,
                          Zor_group_rec* result, Basic_user*, void**) override
    {
        visit_points(
            [&](const Geo_point* p) {
                return p->pos.x >= a.pick_pos[0] && p->pos.x <= b.pick_pos[0] && p->pos.y >= a.pick_pos[1] &&
                       p->pos.y <= b.pick_pos[1];
            },
            result);
        return result->count();
    }
    zor_boolean STATE_CHANGE(Zor_object*, uint32_t, void**) override { return true; }
};

// The name selection's form as the test fills and answers it: its text
// holds the names of the objects chosen.
std::map<std::string, Zor_object*> names;
// The members by group object, set by set_contents; a group not listed has none.
std::map<Zor_object*, std::vector<Zor_object*>> contents;

// Null for a null event and for one that is not a Sel_test_event; the doubles then answer that
// nothing is carried.
Sel_test_event* as_test(Zor_event* event) { return dynamic_cast<Sel_test_event*>(event); }

// The press is recorded as the viewport's handler records it, just before
// the release is read: in the module's place, which reads the record alone,
// so that the picks the cases queue record their presses in turn.
class Coordinates : public Dia_value_events_interface {
public:
    // Answers false and leaves both coordinates untouched when the event has no record, as with
    // one queued by post.
    zor_boolean select_coordinates(Zor_event* event, zor_viewport_coord* first, zor_viewport_coord* second) override
    {
        Sel_test_event* e = as_test(event);
        if (e == nullptr || !e->has_record)
            return false;
        *first = e->press;
        *second = e->release;
        // Passes the modifiers of this very event with its press, so two queued picks with
        // different shift values do not mix.
        if (auto* vp = static_cast<Zor_viewport_window*>(e->press.viewport))
            glob_cursor_controller.set_press_data(vp, e->press.x, e->press.y, 1, e->shift, false);
        return true;
    }
};
Coordinates coordinates;
// What the coordinates double replaced, kept so that TearDown can hand it back.
Dia_value_events_interface* module_value_events = nullptr;

bool icons_option = false;
// The definition mode of user-defined actions, and the user object whose
// record asks for its user actions to be loaded.
bool defining_user_actions = false;
Zor_object* user_with_actions = nullptr;

class Selection_records : public Dia_select_interface {
public:
    zor_boolean cursor_icons_option() override { return icons_option; }
    zor_boolean defining_user_action() override { return defining_user_actions; }
    // The null test matters: user_with_actions is null by default, and a null user would otherwise
    // match it.
    zor_boolean user_actions_to_load(Zor_object* user) override { return user != nullptr && user == user_with_actions; }
    zor_boolean carried_group(Zor_event* event, Zor_group_rec* into) override
    {
        Sel_test_event* e = as_test(event);
        if (e == nullptr)
            return false;
        *into = e->group;
        // Any test event counts as carrying a group, even an empty one, and the assignment
        // replaces what the caller's group held.
        return true;
    }
    zor_node_rec* carried_type(Zor_event* event) override { return as_test(event) ? as_test(event)->type : nullptr; }
    Zor_object* carried_object(Zor_event* event) override
    {
        return as_test(event) ? as_test(event)->object : nullptr;
    }
    Zor_action* carried_action(Zor_event* event) override
    {
        return as_test(event) ? as_test(event)->action : nullptr;
    }
    // Copies the press, the release and the modifiers onto a new event of the given node. The
    // group, type, object, action and viewport are not taken along.
    Zor_event* copy_selection_event(zor_node_rec* node, Zor_event* from) override
    {
        Sel_test_event* e = as_test(from);
        if (e == nullptr)
            return nullptr;
        auto* copy = new Sel_test_event(node);
        copy->has_record = e->has_record;
        copy->press = e->press;
        copy->release = e->release;
        copy->shift = e->shift;
        return copy;
    }
    zor_boolean name_selection(const Zor_group_rec& group, const char* name) override
    {
        named_group = group;
        named_as = name != nullptr ? name : "";
        return true;
    }
    Zor_group_rec named_group;
    std::string named_as;
    // The name selection's value: a text, which offers no input of its own.
    Zor_value* new_sel_name() override { return new Geo_text; }
    // Writes the names in the order of the chosen objects: with "a" for one point and "b" for
    // another, choosing the second and then the first gives "b a". An object without an entry in
    // names is left out, and one entered twice appears under both names.
    void fill_sel_name(Zor_value* value, const Zor_group_rec* chosen, Zor_object*, Zor_viewport_window*,
                       zor_node_rec*, zor_node_list_rec*, zor_boolean) override
    {
        std::string text;
        for (int i = 0; chosen != nullptr && i < chosen->count(); ++i)
            for (const auto& [name, o] : names)
                if (o == chosen->at(i))
                    text += (text.empty() ? "" : " ") + name;
        static_cast<Geo_text*>(value)->text = text;
    }
    void sel_name_chosen(Zor_value* value, Zor_group_rec* into) override
    {
        // Splits at white space, so a name given to name_for_form must not contain any.
        std::istringstream in(static_cast<Geo_text*>(value)->text);
        for (std::string name; in >> name;)
            if (names.count(name) != 0)
                into->store_object(names[name]);
    }
    void group_members(Zor_object* group, Zor_group_rec* into) override
    {
        for (Zor_object* o : contents[group])
            into->store_object(o, true);
    }
    Zor_value* new_formstring(const char* text) override
    {
        auto* t = new Geo_text;
        t->text = text;
        return t;
    }
    // The cast is unchecked: the value must be a Geo_text, as new_formstring and new_sel_name make
    // it.
    std::string formstring_text(Zor_value* value) override { return static_cast<Geo_text*>(value)->text; }
};
Selection_records selection_records;

// The viewports' button events as the basic module makes them.
class Viewport_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& args) override
    {
        // Other kinds of event get a null name and so no event.
        const char* name = args.kind == Frame_event_kind::select   ? "select_event"
                           : args.kind == Frame_event_kind::toggle ? "toggle_event"
                                                                   : nullptr;
        zor_node_rec* node = name != nullptr ? geo().basic_event(name) : nullptr;
        if (node == nullptr)
            return nullptr;
        auto* e = new Sel_test_event(node);
        e->has_record = true;
        e->press = {args.x1, args.y1, args.vp1};
        e->release = {args.x2, args.y2, args.vp2};
        int shift = 0;
        Zor_window* w = nullptr;
        zor_dreal x = 0, y = 0;
        int button = 0;
        zor_boolean dc = false;
        // The modifiers are not in the arguments, so they come from the press the cursor
        // controller recorded for the display; without a first viewport, shift stays 0.
        if (args.vp1 != nullptr)
            glob_cursor_controller.get_press_data_for_display(args.vp1->get_x_display(), &w, &x, &y, &button,
                                                              &shift, &dc);
        e->shift = shift;
        return e;
    }
};
Viewport_events viewport_events;

// The selection's process-wide state as a fresh program has it: a case that
// puts a select mode of its own (stepping uses mode 3) must not hand it to
// the next case, whose loop would start in that mode.
void reset_selection_state()
{
    dia_sel_put_select_mode(0);
    dia_sel_put_cursor_kind(-1);
    dia_sel_put_current_selection(nullptr);
    dia_sel_put_step_object(nullptr);
}

} // namespace

// The order matters: the doubles for views and events are in place before the window opens, and
// the viewport comes last because it needs the window.
void Sel_fixture::SetUp()
{
    const std::string display = dia_test_use_display(GetParam());
    // Returns from this SetUp alone; a derived fixture must ask IsSkipped before going on, as
    // Edit_fixture does.
    if (display.empty())
        GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
    dbm_reset_global_basket();
    reset_selection_state();
    fut_batch = true;
    model_ = geo_new_model();
    frame_install_view(&models, "test");
    frame_install_events(&viewport_events, "test");
    // Mapped, so that its viewports appear (a batch run keeps it unmapped);
    // the dialogs themselves run as in batch, drawing nothing.
    fut_batch = false;
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, dia_test_make_text_window, nullptr));
    dia_install_interfaces();
    module_value_events = dia_install_value_events(&coordinates, "test");
    dia_install_select_interface(&selection_records, "test");
    gra_set_strategy(new Picking_strategy);
    dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
    // The mask starts empty, so a derived fixture adds its own events after this SetUp has
    // returned.
    dia_clear_input_mask();
    // Emptied just before the collector is set, so a case sees no message from an earlier one.
    warnings.clear();
    mes_set_visualiser(collect);

    viewport_ = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, 20, false, 20, false, 300,
                                        false, 200);
    viewport_->manage(true);
    dia_test_wait_drawable(viewport_);
    // Set before the check below, so batch mode is on again even when that check ends SetUp.
    fut_batch = true;
    ASSERT_TRUE(viewport_->is_init_graphic_ok()) << "the viewport was not mapped";
    viewport_->set_shown_object(reinterpret_cast<Basic_view*>(&the_view));
    gra_set_type_visible(geo().o_point, viewport_);
}

// Also runs after a skipped or failed SetUp, so each step must bear that its counterpart never
// ran.
void Sel_fixture::TearDown()
{
    mes_set_visualiser(nullptr);
    // Whatever a case left queued is dropped unseen.
    dia_accept_event();
    dia_clear_input_mask();
    // Polling leaves the event in place, so it has to be accepted for the loop to move on.
    while (dia_poll_event() != nullptr)
        dia_accept_event();
    // Deleted while the doubles are still installed, so a call made on the way out still reaches
    // them. After a skip the pointer is null and the delete does nothing.
    delete viewport_;
    viewport_ = nullptr;
    dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
    gra_set_strategy(nullptr);
    dia_sel_forget_delete_all();
    dia_install_select_interface(nullptr, nullptr);
    dia_test_put_back(dia_install_value_events, module_value_events);
    dia_uninstall_interfaces();
    frame_install_events(nullptr, nullptr);
    frame_install_view(nullptr, nullptr);
    // This list, names and contents hold plain pointers to objects, so they are emptied before the
    // basket is reset below.
    dia_highlighted_objects().clear();
    names.clear();
    contents.clear();
    icons_option = false;
    defining_user_actions = false;
    user_with_actions = nullptr;
    user_object = nullptr;
    ::last_pick_user = nullptr;
    // Drops the current selection and the step object while their basket still stands.
    reset_selection_state();
    dbm_reset_global_basket();
}

// The name is set on the object itself; the name selection's form does not offer it until
// name_for_form enters it too.
Zor_object* Sel_fixture::point(double x, double y, const char* name)
{
    Zor_object* o = dia_test_free_point(x, y);
    if (name != nullptr)
        o->set_name(name);
    return o;
}

Zor_object* Sel_fixture::object_of(zor_node_rec* type)
{
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), type);
    o->close(true, true);
    return o;
}

zor_node_rec* Sel_fixture::ev(const char* name) const
{
    zor_node_rec* node = geo().basic_event(name);
    // An unknown name fails the case without ending it, and the null node is still returned.
    EXPECT_NE(node, nullptr) << name;
    return node;
}

// The event has no record and an empty group: select_coordinates refuses it, while carried_group
// accepts it.
void Sel_fixture::post(const char* name) { eve_own_message(new Sel_test_event(ev(name))); }

// Press and release both lie in the fixture's viewport; a plain click gives the same position
// twice, a rectangle its two corners.
void Sel_fixture::post_pick(double x1, double y1, double x2, double y2, int shift, const char* name)
{
    auto* e = new Sel_test_event(ev(name));
    e->has_record = true;
    e->press = {x1, y1, viewport_};
    e->release = {x2, y2, viewport_};
    e->shift = shift;
    eve_own_message(e);
}

// The event holds pointers, so the objects must still exist when it is read.
void Sel_fixture::post_group(const std::vector<Zor_object*>& objects)
{
    auto* e = new Sel_test_event(ev("zor_group_rec_event"));
    for (Zor_object* o : objects)
        e->group.store_object(o);
    eve_own_message(e);
}

void Sel_fixture::post_type(const char* name, zor_node_rec* type)
{
    auto* e = new Sel_test_event(ev(name));
    e->type = type;
    eve_own_message(e);
}

// Made from its node by dbm_new_event rather than as a Sel_test_event, because the value travels
// in the event itself and not in a record.
void Sel_fixture::post_value(Zor_value* value)
{
    Zor_event* e = dbm_new_event(geo().e_value);
    e->set_value(value);
    eve_own_message(e);
}

// Looks at every word of the mask, so a single event left in it gives false.
bool Sel_fixture::mask_is_clear()
{
    zor_event_mask mask;
    dia_get_input_mask(&mask);
    for (uint32_t w : mask.words)
        if (w != 0)
            return false;
    return true;
}

// Keeps the group's order, so a comparison with a vector also checks the order of selection.
std::vector<Zor_object*> Sel_fixture::members(const Zor_group_rec& group)
{
    std::vector<Zor_object*> out;
    for (int i = 0; i < group.count(); ++i)
        out.push_back(group.at(i));
    return out;
}

// The live list, not a copy: a case may clear it midway to look at later warnings alone.
std::vector<std::string>& Sel_fixture::reported() { return warnings; }

void Sel_fixture::set_cursor_icons_option(bool on) { icons_option = on; }
void Sel_fixture::set_user_object(Zor_object* user) { user_object = user; }
// The leading :: is needed, since the bare name would mean this method.
Basic_user* Sel_fixture::last_pick_user() const { return ::last_pick_user; }

// A name used again replaces the object entered before.
void Sel_fixture::name_for_form(const char* name, Zor_object* object) { names[name] = object; }
void Sel_fixture::set_contents(Zor_object* group, const std::vector<Zor_object*>& members) { contents[group] = members; }

// Refers to the double's own record, so the next naming changes what a kept reference shows.
const Zor_group_rec& Sel_fixture::named_group() const { return selection_records.named_group; }
const std::string& Sel_fixture::named_as() const { return selection_records.named_as; }

void Sel_fixture::post_text(const std::string& text) { eve_own_message(dia_test_text_event(text)); }

// Sets both values at once; a null user turns the loading off whatever the mode.
void Sel_fixture::set_user_actions_to_load(bool defining, Zor_object* user)
{
    defining_user_actions = defining;
    user_with_actions = user;
}
