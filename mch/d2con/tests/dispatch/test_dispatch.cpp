// The dispatchers of the parameters' controls decide by the type of a
// stand-in viewport (a window object without its X window): d2con's own
// parameters are served in the 2D viewport and the structure view only;
// the parameters of basic, d23bs and lavis first go to their own modules.

// gtest first: the X headers the display side brings define names it uses.
#include <gtest/gtest.h>

#include "d2con_dispatch/d2con_dispatch.h"
#include "obj_fixture.h"

#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_core/s_par_feedback.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"
#include "d2con_schema/d2con_controls.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_optional.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"
#include "runtime/zor_pick_coord.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// What the stand-in routines saw, in order: "<who> <node name>".
std::vector<std::string>& seen()
{
    static std::vector<std::string> calls;
    return calls;
}
std::string name_of(const Zor_par* par) { return par != nullptr && par->get_node()->name ? par->get_node()->name : "?"; }

// Stands for d23bs's own feedback. It logs the parameter alone, so an entry does not tell which
// viewport the call was for; the tests know that from the order of their calls.
void feedback(Zor_par* par, Zor_action*, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    seen().push_back("d23bs-show " + name_of(par));
}
// The routines the owning modules' cursor controls hand out.
void owner_move(Display*, Window, GC, zor_dreal, zor_dreal, void*) {}
// Writes move but leaves drag as it got it. A test can thus read from move that the owner's
// routine ran last, and from drag what d2con had preset before it.
void d23bs_cursor(Zor_par* par, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC, zor_fref_cursor_routine* move,
                  zor_fref_cursor_routine*, void**, void**, zor_boolean, const Dbm_reason*)
{
    seen().push_back("d23bs-cursor " + name_of(par));
    *move = &owner_move;
}
void basic_cursor(Zor_par* par, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC, zor_fref_cursor_routine* move,
                  zor_fref_cursor_routine*, void**, void**, zor_boolean, const Dbm_reason*)
{
    seen().push_back("basic-cursor " + name_of(par));
    *move = &owner_move;
}
// What lavis_cursor returns: true means that lavis has served the viewport and the dispatch is to
// stop there. SetUp puts it back to false.
bool lavis_answer = false;
zor_boolean lavis_cursor(Zor_par* par, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC,
                         zor_fref_cursor_routine*, zor_fref_cursor_routine*, void**, void**, zor_boolean,
                         const Dbm_reason*)
{
    seen().push_back("lavis-cursor " + name_of(par));
    return lavis_answer;
}
// The structure cursor is installed as an object with a virtual method, not as a plain function,
// so this one only passes the call on. Log entry and answer are those of lavis_cursor.
struct Structure_cursor : D2con_structure_cursor_interface {
    zor_boolean cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window,
                       GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                       void** drag_data, zor_boolean start, const Dbm_reason* reason) override
    {
        return lavis_cursor(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start, reason);
    }
};

// The remove flag becomes the last word of the entry: true gives "show dx before", false gives
// "show dx after". This lets a test check that the dispatcher hands the flag on unchanged.
void own_show(Zor_par* par, Zor_action*, zor_boolean remove, Zor_viewport_window*, const Dbm_reason*)
{
    seen().push_back(std::string("show ") + name_of(par) + (remove ? " before" : " after"));
}
// A property is shown without a parameter object, so the name comes straight from the node, which
// must have one here.
void own_show_prop(zor_node_rec* node, Zor_object*, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    seen().push_back(std::string("show-prop ") + node->name);
}
void own_cursor(Zor_par* par, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC, zor_fref_cursor_routine*,
                zor_fref_cursor_routine*, void**, void**, zor_boolean, const Dbm_reason*)
{
    seen().push_back("cursor " + name_of(par));
}
void own_draft(Zor_par* par, Zor_action*, zor_viewport_coord*, zor_viewport_coord*, zor_node_list_rec**, zor_boolean*)
{
    seen().push_back("draft " + name_of(par));
}

// The modules registered (and a first model made), the owners' controls replaced by the stand-ins
// above, then d2con's dispatchers installed over them: once a process.
void set_up()
{
    // The flag is set before the work starts, so a set-up that throws half way is not tried again
    // by the next test.
    static bool done = false;
    if (done)
        return;
    done = true;
    obj_register();
    d23bs_install_par_controls();
    d23bs_set_par_feedback(&feedback);
    d23bs_set_cursor_handler(&d23bs_cursor);
    for (zor_node_rec* node : {&n_basic_view_zoom_in_rect, &n_basic_view_pan_dist})
        dbm_par_spec(node)->cursor_control_par = reinterpret_cast<zor_fref_par_control>(&basic_cursor);
    // Static because the dispatchers call it in later tests, long after set_up has returned.
    static Structure_cursor structure_cursor;
    d2con_install_structure_cursor(&structure_cursor, "test");
    d2con_dispatch_install();
}

// Only the type node differs from one viewport to the next, so a different answer of a dispatcher
// can come from nothing else.
std::unique_ptr<Zor_viewport_window> viewport_of(zor_node_rec* type)
{
    return std::make_unique<Zor_viewport_window>(nullptr, "vp", true, type, false, 0, false, 0, false, 10, false, 10);
}

// The first two are of the types d2con serves, the last two of the basic module's types, used for
// the refusals. The struct owns the windows; tests hand out bare pointers that are good until the
// test ends.
struct Viewports {
    std::unique_ptr<Zor_viewport_window> d2 = viewport_of(&n_d2con_d2_viewport);
    std::unique_ptr<Zor_viewport_window> structure = viewport_of(&n_lavis_structure);
    std::unique_ptr<Zor_viewport_window> x_2d = viewport_of(&n_basic_x_2d_viewport);
    std::unique_ptr<Zor_viewport_window> x_3d = viewport_of(&n_basic_x_3d_viewport);
};

// A parameter object of the node, made by the node's own factory.
std::unique_ptr<Zor_par> par_of(zor_node_rec* node) { return std::unique_ptr<Zor_par>(dbm_par_spec(node)->make_inst(node)); }

// Reads a control from the node's spec and casts it back to its real type. F must be the very type
// the control was stored from, as calling through another function type is undefined. A control
// that is not set comes back as null, so check it before a call where that can happen.
template <class F>
F member(zor_node_rec* node, zor_fref_par_control Zor_par_node_spec::*m)
{
    return reinterpret_cast<F>(dbm_par_spec(node)->*m);
}

class Dispatch : public testing::Test {
protected:
    // gtest makes a new fixture object for each test, so the viewports are fresh, but the log, the
    // lavis answer and the installed controls belong to the process. The first two are reset here;
    // handlers that a test replaces are not.
    void SetUp() override
    {
        set_up();
        seen().clear();
        lavis_answer = false;
    }
    Viewports vp;
};

}  // namespace

TEST_F(Dispatch, TheServedTypesAreTheTwoViewportTypesByNodeNumber)
{
    // The dispatcher's number constants are compared with the numbers of the nodes themselves, so
    // a renumbered schema fails here and not as a viewport that is silently not served.
    EXPECT_EQ(n_d2con_d2_viewport.number, d2con_d2_viewport_number);
    EXPECT_EQ(n_lavis_structure.number, d2con_structure_viewport_number);
    EXPECT_EQ(n_basic_x_2d_viewport.number, 16565);
    EXPECT_EQ(n_basic_x_3d_viewport.number, 16567);
    EXPECT_EQ(d2con_vp_kind(vp.d2.get()), D2con_vp_kind::d2_viewport);
    EXPECT_EQ(d2con_vp_kind(vp.structure.get()), D2con_vp_kind::structure);
    EXPECT_EQ(d2con_vp_kind(vp.x_2d.get()), D2con_vp_kind::none);
    EXPECT_EQ(d2con_vp_kind(vp.x_3d.get()), D2con_vp_kind::none);
    // No viewport at all counts as a type that is not served.
    EXPECT_EQ(d2con_vp_kind(nullptr), D2con_vp_kind::none);
}

TEST_F(Dispatch, TheControlTableGivesEachFamilyItsMembers)
{
    // Rows are counted by kind. The members field of a row is a set of bits: the property bit
    // tells whether its show and draft controls sit in the prop or in the par fields of the spec,
    // the other bits tell which controls it has.
    int show_par = 0, show_prop = 0, cursor = 0, draft_par = 0, draft_prop = 0;
    for (const d2con_par_control& c : d2con_par_controls) {
        const bool prop = (c.members & d2con_control_property) != 0;
        const Zor_par_node_spec* spec = dbm_par_spec(c.node);
        // ASSERT and not EXPECT, because the checks below read through the pointer.
        ASSERT_NE(spec, nullptr) << c.node->name;
        if ((c.members & d2con_control_show) != 0) {
            ++(prop ? show_prop : show_par);
            EXPECT_NE(prop ? spec->show_control_prop : spec->show_control_par, nullptr) << c.node->name;
        } else {
            EXPECT_EQ(spec->show_control_par, nullptr) << c.node->name;
        }
        if ((c.members & d2con_control_cursor) != 0) {
            ++cursor;
            EXPECT_NE(spec->cursor_control_par, nullptr) << c.node->name;
        }
        // Cursor and draft controls exactly where the node carries the attribute.
        EXPECT_EQ((c.members & d2con_control_cursor) != 0, dbm_node_has_attribute(c.node, att_par_cursor));
        EXPECT_EQ((c.members & d2con_control_draft) != 0, dbm_node_has_attribute(c.node, att_par_draft));
        if ((c.members & d2con_control_draft) != 0) {
            ++(prop ? draft_prop : draft_par);
            EXPECT_NE(prop ? spec->draft_control_prop : spec->draft_control_par, nullptr) << c.node->name;
        }
    }
    // The totals pin the size of the table, so a row added or removed means a change here too.
    // They don't add up to the number of rows: a row with both show and draft is counted once in
    // each, giving 181 show controls (173 + 8) and 131 draft controls (124 + 7).
    EXPECT_EQ(show_par, 173);
    EXPECT_EQ(show_prop, 8);
    EXPECT_EQ(cursor, 19);
    EXPECT_EQ(draft_par, 124);
    EXPECT_EQ(draft_prop, 7);
    EXPECT_EQ(d2con_sub_applic_count(), 57);
    // A draft-only parameter gets no show control, a show-only one no draft.
    EXPECT_EQ(dbm_par_spec(&n_d2con_world_first_pos)->show_control_par, nullptr);
    EXPECT_EQ(dbm_par_spec(&n_d2con_optional_z_z)->draft_control_par, nullptr);
}

// The handler slots are, in order, show of a parameter, show of a property, cursor, draft of a
// parameter and draft of a property. d2con_set_par_handlers returns the set it replaces, which the
// last line puts back, because the table outlives the test.
TEST_F(Dispatch, AnOwnParameterIsServedInTheTwoViewportTypesOnly)
{
    // The module's own handlers come back at the end.
    const D2con_par_handlers installed = d2con_set_par_handlers(&n_d2con_point_relative_dx, {&own_show, nullptr, nullptr, &own_draft, nullptr});
    const auto par = par_of(&n_d2con_point_relative_dx);
    const auto show = member<dia_show_control_par_fn>(&n_d2con_point_relative_dx, &Zor_par_node_spec::show_control_par);

    // The result says whether d2con serves the viewport's type; the log says whether the handler
    // ran. Both are checked, since one does not prove the other.
    EXPECT_TRUE(d2con_show_par_dispatch(par.get(), nullptr, true, vp.d2.get(), nullptr));
    EXPECT_TRUE(d2con_show_par_dispatch(par.get(), nullptr, false, vp.structure.get(), nullptr));
    EXPECT_FALSE(d2con_show_par_dispatch(par.get(), nullptr, true, vp.x_2d.get(), nullptr));
    EXPECT_FALSE(d2con_show_par_dispatch(par.get(), nullptr, true, vp.x_3d.get(), nullptr));
    // The spec's form reaches the same handler.
    show(par.get(), nullptr, false, vp.d2.get(), nullptr);
    show(par.get(), nullptr, false, vp.x_2d.get(), nullptr);
    // Six calls leave three entries: the 2D viewport and the structure view through the
    // dispatcher, and the 2D viewport through the spec. The spec's form returns nothing, so its
    // refusal in the basic viewport shows only as an entry that is not there.
    EXPECT_EQ(seen(), (std::vector<std::string>{"show dx before", "show dx after", "show dx after"}));

    // Draft: the viewport of the first position decides.
    seen().clear();
    zor_viewport_coord in_d2{1, 2, vp.d2.get()};
    zor_viewport_coord in_basic{3, 4, vp.x_2d.get()};
    zor_boolean ok = true;
    // The same two positions are given in both orders. With in_d2 first the handler runs and logs
    // "draft dx"; with in_basic first the answer is false and nothing is logged, though the second
    // position lies in a served viewport.
    EXPECT_TRUE(d2con_draft_par_dispatch(par.get(), nullptr, &in_d2, &in_basic, nullptr, &ok));
    EXPECT_FALSE(d2con_draft_par_dispatch(par.get(), nullptr, &in_basic, &in_d2, nullptr, &ok));
    EXPECT_EQ(seen(), std::vector<std::string>{"draft dx"});
    d2con_set_par_handlers(&n_d2con_point_relative_dx, installed);
}

namespace {
// A message reported while a case runs: "<number> <text>".
std::vector<std::string>& reported()
{
    // SetUp does not empty this one, so a test that uses it has to clear it first.
    static std::vector<std::string> messages;
    return messages;
}
// Takes the place of the process's message visualiser. The number is kept along with the text so
// that a test pins both, and a null text is stored as an empty one.
void keep_message(Zor_application*, int number, int, const char* text, const char*)
{
    reported().push_back(std::to_string(number) + " " + (text != nullptr ? text : ""));
}
}  // namespace

// A position of the module's own input given in a window of another type
// (the basic module's 2D viewport of a model saved before) says where the
// input is taken; in the module's viewport, or for an input the module
// drafts nothing of, nothing is said; messages switched off (a live
// preview) say nothing either.
TEST_F(Dispatch, ADraftInAWindowOfAnotherTypeSaysWhereTheInputIsTaken)
{
    d2con_set_par_handlers(&n_d2con_point_relative_dx, {nullptr, nullptr, nullptr, &own_draft, nullptr});
    const auto par = par_of(&n_d2con_point_relative_dx);
    // This node has a show control but no draft control, so it stands for an input that the module
    // drafts nothing of.
    const auto plain = par_of(&n_d2con_optional_z_z);
    reported().clear();
    // The visualiser is shared by the whole process. The old one is kept here and put back before
    // the results are compared.
    const message_visualiser saved = mes_set_visualiser(&keep_message);
    zor_viewport_coord in_d2{1, 2, vp.d2.get()};
    zor_viewport_coord in_basic{3, 4, vp.x_2d.get()};
    zor_boolean ok = true;
    EXPECT_TRUE(d2con_draft_par_dispatch(par.get(), nullptr, &in_d2, &in_d2, nullptr, &ok));
    EXPECT_TRUE(reported().empty());
    EXPECT_FALSE(d2con_draft_par_dispatch(par.get(), nullptr, &in_basic, &in_basic, nullptr, &ok));
    EXPECT_FALSE(d2con_draft_par_dispatch(plain.get(), nullptr, &in_basic, &in_basic, nullptr, &ok));
    {
        // disable_messages fills quiet and enable_messages takes it back, so the two calls must
        // share the variable. Within the pair the same refused draft as above has to stay silent.
        message_visualiser quiet = nullptr;
        disable_messages(&quiet);
        EXPECT_FALSE(d2con_draft_par_dispatch(par.get(), nullptr, &in_basic, &in_basic, nullptr, &ok));
        enable_messages(quiet);
    }
    mes_set_visualiser(saved);
    // Three drafts are refused but one message is expected: the one for plain and the one made
    // with messages off add none. The log likewise holds the single draft that was served.
    EXPECT_EQ(reported(), std::vector<std::string>{
                              "141 This input is taken in a 2D construction viewport (d2_viewport), not in this window"});
    EXPECT_EQ(seen(), std::vector<std::string>{"draft dx"});
    d2con_set_par_handlers(&n_d2con_point_relative_dx, {});
}

TEST_F(Dispatch, AHandlerThatIsMissingOrDoesNothingStillCountsAsHandled)
{
    const auto par = par_of(&n_d2con_point_sketch_pos);
    zor_fref_cursor_routine move = nullptr, drag = nullptr;
    // The structure view is a served type, so the answer is true even though move stays null. The
    // caller therefore can't take true to mean that a cursor routine was set.
    EXPECT_TRUE(d2con_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.structure.get(), nullptr, &move, &drag,
                                      nullptr, nullptr, true, nullptr));
    EXPECT_EQ(move, nullptr);
    // The module's own handlers come back at the end.
    const D2con_par_handlers installed = d2con_set_par_handlers(&n_d2con_point_sketch_pos, {nullptr, nullptr, &own_cursor, nullptr, nullptr});
    EXPECT_TRUE(d2con_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.d2.get(), nullptr, &move, &drag, nullptr,
                                      nullptr, true, nullptr));
    EXPECT_FALSE(d2con_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.x_3d.get(), nullptr, &move, &drag,
                                       nullptr, nullptr, true, nullptr));
    // One entry for two calls: the 3D viewport is refused before the handler is reached.
    EXPECT_EQ(seen(), std::vector<std::string>{"cursor pos"});
    d2con_set_par_handlers(&n_d2con_point_sketch_pos, installed);
}

TEST_F(Dispatch, APropertyShowsThroughItsNode)
{
    // The module's own handlers come back at the end.
    const D2con_par_handlers installed = d2con_set_par_handlers(&n_d2con_line_z, {nullptr, &own_show_prop, nullptr, nullptr, nullptr});
    const auto show = member<dia_show_control_prop_fn>(&n_d2con_line_z, &Zor_par_node_spec::show_control_prop);
    // The pointer is called next, so a null one has to end the test here.
    ASSERT_NE(show, nullptr);
    show(&n_d2con_line_z, nullptr, false, vp.structure.get(), nullptr);
    show(&n_d2con_line_z, nullptr, false, vp.x_2d.get(), nullptr);
    // Only the structure view's call gets through. A property row fills the prop field of the spec
    // alone, hence the null show_control_par checked below.
    EXPECT_EQ(seen(), std::vector<std::string>{"show-prop z"});
    EXPECT_EQ(dbm_par_spec(&n_d2con_line_z)->show_control_par, nullptr);
    d2con_set_par_handlers(&n_d2con_line_z, installed);
}

TEST_F(Dispatch, AD23bsShowParameterGoesToD23bsFirstThenToTheViewportsAddition)
{
    const auto par = par_of(&n_d23bs_length_sum_l1);
    // In the basic viewport d23bs handles it; d2con adds nothing.
    EXPECT_TRUE(d2con_foreign_show_dispatch(par.get(), nullptr, false, vp.x_2d.get(), nullptr));
    // In the 2D viewport d2con's addition runs d23bs's feedback.
    EXPECT_TRUE(d2con_foreign_show_dispatch(par.get(), nullptr, false, vp.d2.get(), nullptr));
    // The structure view shows nothing.
    EXPECT_TRUE(d2con_foreign_show_dispatch(par.get(), nullptr, false, vp.structure.get(), nullptr));
    // Three calls answer true but only two leave an entry, as the structure view counts as handled
    // without showing anything. The return value alone would not tell these cases apart.
    EXPECT_EQ(seen(), (std::vector<std::string>{"d23bs-show l1", "d23bs-show l1"}));

    seen().clear();
    // The counterpart to the sum's length: also handled in the 2D viewport, but without d23bs's
    // feedback being run.
    const auto quotient = par_of(&n_d23bs_angle_qotient_a);
    EXPECT_TRUE(d2con_foreign_show_dispatch(quotient.get(), nullptr, false, vp.d2.get(), nullptr));
    EXPECT_TRUE(seen().empty()) << "the quotient's angle shows nothing in the 2D viewport";

    // The node's spec holds the dispatcher now, and still makes its own class.
    const auto show = member<dia_show_control_par_fn>(&n_d23bs_length_sum_l1, &Zor_par_node_spec::show_control_par);
    // The log was found empty just above, so the one entry expected next comes from this call
    // through the spec.
    show(par.get(), nullptr, false, vp.d2.get(), nullptr);
    EXPECT_EQ(seen(), std::vector<std::string>{"d23bs-show l1"});
    EXPECT_TRUE(d2con_serves_foreign_node(&n_d23bs_length_sum_l1));
    // The node now points to another spec object than the schema's static one, yet with the same
    // make_inst, so parameters are still made as the class the owner expects. A show parameter is
    // not given a cursor control along the way.
    EXPECT_NE(dbm_par_spec(&n_d23bs_length_sum_l1), &s_d23bs_length_sum_l1);
    EXPECT_EQ(dbm_par_spec(&n_d23bs_length_sum_l1)->make_inst, s_d23bs_length_sum_l1.make_inst);
    EXPECT_EQ(dbm_par_spec(&n_d23bs_length_sum_l1)->cursor_control_par, nullptr);
}

TEST_F(Dispatch, AD23bsCursorParameterGetsThePresetAndTheOwnersRoutineWins)
{
    struct Case {
        zor_node_rec* node;
        Zor_viewport_window* viewport;
        zor_boolean handled;
        zor_fref_cursor_routine drag;  // what the outputs hold after the call
        std::vector<std::string> calls;
    };
    // A real routine serves as the mark for "not written". It differs from null and from the
    // rubber line, so a drag that was cleared can be told from one that was left alone.
    const zor_fref_cursor_routine untouched = &win_cursor_none;
    const std::vector<Case> cases = {
        // The basic viewport: d23bs's own link, no preset.
        {&n_d23bs_output_plotscaled_leftup, vp.x_2d.get(), true, untouched, {"d23bs-cursor leftup"}},
        {&n_d23bs_output_plotscaled_leftup, vp.d2.get(), true, &win_cursor_rubber_line, {"d23bs-cursor leftup"}},
        {&n_d23bs_output_plotscaled_leftup, vp.structure.get(), true, &win_cursor_rubber_line, {"d23bs-cursor leftup"}},
        // The view centre presets nothing.
        {&n_d23bs_view_center_c, vp.d2.get(), true, untouched, {"d23bs-cursor c"}},
    };
    for (const Case& c : cases) {
        seen().clear();
        const auto par = par_of(c.node);
        zor_fref_cursor_routine move = untouched, drag = untouched;
        void* move_data = &move;
        void* drag_data = &drag;
        EXPECT_EQ(d2con_foreign_cursor_dispatch(par.get(), true, nullptr, nullptr, c.viewport, nullptr, &move, &drag,
                                                &move_data, &drag_data, true, nullptr),
                  c.handled);
        EXPECT_EQ(move, &owner_move) << c.node->name;
        EXPECT_EQ(drag, c.drag) << c.node->name;
        EXPECT_EQ(seen(), c.calls);
    }
}

TEST_F(Dispatch, ABasicCursorParameterAsksLavisFirstAndIsServedInThe2dViewportOnly)
{
    const auto par = par_of(&n_basic_view_zoom_in_rect);
    const auto cursor = member<dia_par_cursor_fn>(&n_basic_view_zoom_in_rect, &Zor_par_node_spec::cursor_control_par);
    ASSERT_NE(reinterpret_cast<void*>(cursor), reinterpret_cast<void*>(&basic_cursor));
    zor_fref_cursor_routine move = nullptr, drag = nullptr;
    // Starts as a non-null address, so that the null expected after the call shows that the preset
    // has cleared it.
    void* move_data = &move;

    // 2D viewport: lavis asked, then the preset, then the basic routine.
    EXPECT_TRUE(d2con_foreign_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.d2.get(), nullptr, &move, &drag,
                                              &move_data, nullptr, true, nullptr));
    EXPECT_EQ(seen(), (std::vector<std::string>{"lavis-cursor rect", "basic-cursor rect"}));
    EXPECT_EQ(move, &owner_move);
    // basic_cursor writes only move, so the rubber line in drag is d2con's preset, which outlived
    // the owner's call.
    EXPECT_EQ(drag, &win_cursor_rubber_line);
    EXPECT_EQ(move_data, nullptr);

    // A lavis routine that serves the viewport stops the dispatch.
    seen().clear();
    lavis_answer = true;
    // Both are cleared so that values left by the first call can't pass for new ones. Drag still
    // being null afterwards shows that lavis is asked before anything is preset.
    move = drag = nullptr;
    EXPECT_TRUE(d2con_foreign_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.d2.get(), nullptr, &move, &drag,
                                              nullptr, nullptr, true, nullptr));
    EXPECT_EQ(seen(), std::vector<std::string>{"lavis-cursor rect"});
    EXPECT_EQ(drag, nullptr);

    // The basic viewport keeps the basic routine alone, as before d2con.
    seen().clear();
    lavis_answer = false;
    // Goes through the spec, as the frame's code would. Lavis is asked here too, but says no, and
    // with no preset for this viewport drag keeps the null it had.
    cursor(par.get(), true, nullptr, nullptr, vp.x_2d.get(), nullptr, &move, &drag, nullptr, nullptr, true, nullptr);
    EXPECT_EQ(seen(), (std::vector<std::string>{"lavis-cursor rect", "basic-cursor rect"}));
    EXPECT_EQ(drag, nullptr);
}

TEST_F(Dispatch, TheLavisOverviewRectangleGetsTheFramesRoutinesInThe2dViewport)
{
    const auto par = par_of(&n_lavis_viewport_detailstr_overview_vp_rect);
    zor_fref_cursor_routine move = nullptr, drag = nullptr;
    EXPECT_TRUE(d2con_foreign_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.d2.get(), nullptr, &move, &drag,
                                              nullptr, nullptr, true, nullptr));
    EXPECT_EQ(move, &win_cursor_crosshair);
    EXPECT_EQ(drag, &win_cursor_rubber_line);
    // Cleared again, so that the null check after the refused call means that nothing was written.
    move = drag = nullptr;
    EXPECT_FALSE(d2con_foreign_cursor_dispatch(par.get(), true, nullptr, nullptr, vp.structure.get(), nullptr, &move,
                                               &drag, nullptr, nullptr, true, nullptr));
    EXPECT_EQ(move, nullptr);
}

TEST_F(Dispatch, OnlyTheTooltipFeatureNodeIsSpecial)
{
    // The number is pinned beside the answer. The other two checks show that a neighbouring node
    // of the same group and a null node are both ordinary.
    EXPECT_EQ(n_basic_basic_multi_purpos_has_tooltip.number, 17738);
    EXPECT_TRUE(d2con_viewport_is_special(&n_basic_basic_multi_purpos_has_tooltip));
    EXPECT_FALSE(d2con_viewport_is_special(&n_basic_basic_multi_purpos_skip));
    EXPECT_FALSE(d2con_viewport_is_special(nullptr));
}

TEST_F(Dispatch, AViewportWithoutAViewLeavesAPickedPositionAsItIs)
{
    // Neither value is a whole number, so snapping to a grid of step 1 would change them. Both are
    // exact in binary and must come back untouched, so comparing with == is right here.
    double p[2] = {14.5, -3.25};
    d2con_snap_to_grid(vp.d2.get(), p);
    d2con_snap_to_grid(nullptr, p);
    EXPECT_EQ(p[0], 14.5);
    EXPECT_EQ(p[1], -3.25);
}

TEST_F(Dispatch, TheForeignNodesKeepTheirClassesAndAttributes)
{
    struct Case {
        zor_node_rec* node;
        uint32_t codeset;
    };
    // Each node is paired with the codeset it must still have once the dispatchers are installed.
    // The value is compared whole, so a single bit gained or lost fails: 272 is 256 + 16, one bit
    // more than the nodes with 16.
    const std::vector<Case> cases = {
        {&n_basic_viewport_window_pos, 17},       {&n_basic_viewport_move_position, 16},
        {&n_basic_viewport_resize_pos, 16},       {&n_basic_view_zoom_in_rect, 16},
        {&n_basic_view_zoom_out_rect, 16},        {&n_basic_view_pan_dist, 16},
        {&n_basic_snapshot_rectangle, 16},        {&n_d23bs_view_center_c, 272},
        {&n_d23bs_output_plotscaled_leftup, 272}, {&n_d23bs_output_plotscaled_rightbottom, 272},
        {&n_d23bs_output_plotformatt_window, 16}, {&n_d23bs_output_formated_NT_sel, 16},
        {&n_d23bs_output_scaled_NT_leftup, 272},  {&n_d23bs_output_scaled_NT_rightbottom, 272},
        {&n_lavis_viewport_detailstr_overview_vp_rect, 16},
        {&n_d23bs_tab_instance_row_refer_var_refer_angle, 1},
        {&n_d23bs_tab_instance_row_refer_var_refer_length, 1},
        {&n_d23bs_tab_sub_args_argument_value_len, 128},
        {&n_d23bs_tab_sub_args_argument_value_ang, 128},
        {&n_d23bs_angle_sum_a1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(d2con_serves_foreign_node(c.node)) << c.node->name;
        EXPECT_EQ(c.node->codeset, c.codeset) << c.node->name;
        const auto par = par_of(c.node);
        ASSERT_NE(par, nullptr) << c.node->name;
        EXPECT_EQ(par->get_node(), c.node) << "made by its own class";
    }
    // The opposite case: belonging to d23bs is not enough, a node has to be among those d2con has
    // taken on.
    EXPECT_FALSE(d2con_serves_foreign_node(&n_d23bs_view_full_vp));
}

namespace {
// The node's name and index in the module's schema.
std::string full_name(const zor_node_rec* node)
{
    // The low 14 bits of the number are the index, the bits above them are cut off: 16565 gives
    // 181, as 16565 - 16384 = 181.
    return std::string(node->name != nullptr ? node->name : "?") + " (" + std::to_string(node->number & 0x3fff) + ")";
}
}  // namespace

// Every show and draft control that the schema gives a node reaches a
// routine of the module: a member without one would be served with nothing
// to show or to draft.
TEST_F(Dispatch, EveryShowAndDraftControlOfTheSchemaHasItsRoutine)
{
    // Gaps are gathered and reported together, so one run names all the controls that still need a
    // routine.
    std::vector<std::string> missing;
    for (const d2con_par_control& c : d2con_par_controls) {
        const bool prop = (c.members & d2con_control_property) != 0;
        const D2con_par_handlers h = d2con_par_handlers_of(c.node);
        // The property bit picks the slot to look at, as a property's routine sits in the prop
        // slot and its par slot may well be null. Cursor slots are left out, since a cursor
        // parameter without a handler still counts as handled.
        if ((c.members & d2con_control_show) != 0 && (prop ? h.show_prop == nullptr : h.show_par == nullptr))
            missing.push_back("show " + full_name(c.node));
        if ((c.members & d2con_control_draft) != 0 && (prop ? h.draft_prop == nullptr : h.draft_par == nullptr))
            missing.push_back("draft " + full_name(c.node));
    }
    std::string list;
    for (const std::string& m : missing)
        list += m + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " controls without a routine:\n" << list;
}
