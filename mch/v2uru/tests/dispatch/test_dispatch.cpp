// The control routines of the module's parameters and properties decide by
// the type of a stand-in viewport (a window object without its X window):
// they serve the construction module's 2D viewport and the structure view
// only, hand the request unchanged to the node's handler, and in any other
// viewport decline without touching the caller's out-arguments. Which nodes
// have which routine follows from their attributes, without exception.

// gtest first: the X headers the display side brings define names it uses.
#include <gtest/gtest.h>

#include "v2c_setup.h"
#include "v2s_fixture.h"

#include "v2uru_connect/v2uru_connect.h"
#include "v2uru_dispatch/v2uru_dispatch.h"
#include "v2uru_schema/v2uru_controls.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_multi.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"

#include "v2uru_core/s_linked_mode.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_pick_coord.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A node number carries this value above its low 14 bits, so the module's nodes run from 3919 *
// 16384 = 64208896 through 64225279.
constexpr int32_t application = 3919;

// What the stand-in handlers saw, in order.
std::vector<std::string>& seen()
{
    // Built at the first call and kept until the process ends, so the log outlives each fixture;
    // SetUp has to empty it, or one test would see the calls of another.
    static std::vector<std::string> calls;
    return calls;
}
// A null parameter or a node without a name gives "?"; the parameter's node itself is dereferenced
// unchecked and must exist.
std::string name_of(const Zor_par* par) { return par != nullptr && par->get_node()->name ? par->get_node()->name : "?"; }

// The reason is compared by address, so " cursor" appears only when the caller passes
// dbm_cursor_reason itself. An erase with it on a node named scale logs "show scale erase cursor".
void own_show(Zor_par* par, Zor_action*, zor_boolean remove, Zor_viewport_window*, const Dbm_reason* reason)
{
    seen().push_back("show " + name_of(par) + (remove ? " erase" : " draw") + (reason == &dbm_cursor_reason ? " cursor" : ""));
}
// A property's routine gets the node in place of a parameter, so the name is read from it directly
// and must not be null. The erase flag is not logged.
void own_show_prop(zor_node_rec* node, Zor_object* object, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    seen().push_back(std::string("show-prop ") + node->name + (object == nullptr ? " no object" : " object"));
}
// Does nothing; the tests only compare its address to see that own_cursor's result reached the
// caller.
void move_routine(Display*, Window, GC, zor_dreal, zor_dreal, void*) {}
// Writes the move routine and nothing else. The drag routine and both data pointers stay as the
// caller set them, which lets a test tell a handler's own output from a value the dispatch might
// have put there.
void own_cursor(Zor_par* par, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC, zor_fref_cursor_routine* move,
                zor_fref_cursor_routine*, void**, void**, zor_boolean start, const Dbm_reason*)
{
    seen().push_back("cursor " + name_of(par) + (start ? " up" : " down"));
    *move = &move_routine;
}
// Logs the x of both positions, cut to int, so a test can see that they arrive in order: x 1 and x
// 3 give "draft scale 1 3". The node list and the done flag are left alone on purpose, as the
// draft test checks that they keep their initial values.
void own_draft(Zor_par* par, Zor_action*, zor_viewport_coord* first, zor_viewport_coord* second, zor_node_list_rec**,
               zor_boolean*)
{
    seen().push_back("draft " + name_of(par) + " " + std::to_string(int(first->x)) + " " +
                     std::to_string(int(second->x)));
}

// Runs the registration once per process, however many tests call it. The flag is set before the
// two calls, so a call that throws is not repeated by the next test.
void set_up()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    v2c_register();
    v2uru_connect_install();
}

std::unique_ptr<Zor_viewport_window> viewport_of(zor_node_rec* type)
{
    // Only the node type differs between the viewports made here, so a difference in how a routine
    // treats them comes from the type alone.
    return std::make_unique<Zor_viewport_window>(nullptr, "vp", true, type, false, 0, false, 0, false, 10, false, 10);
}

// The node must have a parameter spec, since the result of dbm_par_spec is used unchecked. The
// caller owns the new instance.
std::unique_ptr<Zor_par> par_of(zor_node_rec* node) { return std::unique_ptr<Zor_par>(dbm_par_spec(node)->make_inst(node)); }

// Reads one routine slot of a node's spec and gives it back its real signature. The slots share
// one general type and the cast checks nothing, so F must be the signature that belongs to the
// slot named by m; a call through a wrong one is undefined. An empty slot stays null, which the
// ASSERT_NE checks rely on.
template <class F>
F member(zor_node_rec* node, zor_fref_par_control Zor_par_node_spec::*m)
{
    return reinterpret_cast<F>(dbm_par_spec(node)->*m);
}

// The module's nodes with a parameter spec (parameters, results and
// properties), each once, wherever they hang in the joined tree.
std::vector<zor_node_rec*> parameter_nodes()
{
    // A node can be met more than once in the tree; the set lets only the first meeting through,
    // so the counts taken from this list are counts of distinct nodes. The order is that of the
    // first meetings.
    std::vector<zor_node_rec*> nodes;
    std::set<const zor_node_rec*> met;
    for (const zor_node_rec* n : v2s_whole_tree().nodes)
        if (dbm_par_spec(n) != nullptr && met.insert(n).second)
            nodes.push_back(const_cast<zor_node_rec*>(n));
    return nodes;
}

// Each test gets fresh viewports. They are members and so exist before SetUp runs, which for the
// first test means before the module is registered: building them must not depend on set_up().
class V2uru_dispatch : public testing::Test {
protected:
    void SetUp() override
    {
        set_up();
        seen().clear();
    }
    std::unique_ptr<Zor_viewport_window> d2 = viewport_of(&n_d2con_d2_viewport);
    std::unique_ptr<Zor_viewport_window> structure = viewport_of(&n_lavis_structure);
    // These two types are the counterexamples, in which a routine has to decline.
    std::unique_ptr<Zor_viewport_window> x_2d = viewport_of(&n_basic_x_2d_viewport);
    std::unique_ptr<Zor_viewport_window> x_3d = viewport_of(&n_basic_x_3d_viewport);
};

// Compares three sources for each parameter node: the attributes in the schema, the bits in the
// v2uru_par_controls table and the slots in the node's spec. Any two of them drifting apart fails
// with the node's name.
TEST_F(V2uru_dispatch, EveryRoutineFollowsTheNodesAttributesWithoutException)
{
    // Keyed by node, so a node entered twice in the table would keep only its last bits and lower
    // the size checked below.
    std::map<const zor_node_rec*, uint8_t> listed;
    for (const v2uru_par_control& c : v2uru_par_controls)
        listed[c.node] = c.members;
    int show_par = 0, show_prop = 0, cursor = 0, draft = 0, parameters = 0;
    for (zor_node_rec* n : parameter_nodes()) {
        const Zor_par_node_spec* spec = dbm_par_spec(n);
        ++parameters;
        // The show attribute sits on the type below the parameter, not on the parameter itself. A
        // node without a type below counts as not shown.
        const zor_node_rec* type = n->down;
        const bool shows = type != nullptr && ((dbm_object_spec(type) != nullptr &&
                                                dbm_node_has_attribute(type, att_object_show)) ||
                                               (dbm_value_spec(type) != nullptr &&
                                                dbm_node_has_attribute(type, att_value_show)));
        const auto at = listed.find(n);
        // A node missing from the table gets 0, so the checks below then demand that it has none
        // of the attributes and that its slots are empty.
        const uint8_t members = at != listed.end() ? at->second : 0;
        // Decides which of the two show slots must be filled; the other one has to be null, so no
        // node has both.
        const bool property = (members & v2uru_control_property) != 0;
        EXPECT_EQ((members & v2uru_control_draft) != 0, dbm_node_has_attribute(n, att_par_draft)) << n->name;
        EXPECT_EQ((members & v2uru_control_cursor) != 0, dbm_node_has_attribute(n, att_par_cursor)) << n->name;
        EXPECT_EQ((members & v2uru_control_show) != 0, shows) << n->name;
        // The slots hold routines exactly where the table says.
        EXPECT_EQ(spec->show_control_par != nullptr, !property && shows) << n->name;
        EXPECT_EQ(spec->show_control_prop != nullptr, property && shows) << n->name;
        EXPECT_EQ(spec->cursor_control_par != nullptr, (members & v2uru_control_cursor) != 0) << n->name;
        EXPECT_EQ(spec->draft_control_par != nullptr, (members & v2uru_control_draft) != 0) << n->name;
        // Properties have show routines only: these two slots must be empty on every node.
        EXPECT_EQ(spec->cursor_control_prop, nullptr) << n->name;
        EXPECT_EQ(spec->draft_control_prop, nullptr) << n->name;
        // Each comparison adds 0 or 1, so the sums count filled slots.
        show_par += spec->show_control_par != nullptr;
        show_prop += spec->show_control_prop != nullptr;
        cursor += spec->cursor_control_par != nullptr;
        draft += spec->draft_control_par != nullptr;
    }
    // Fixed totals catch what the loop cannot, such as an empty tree, which would pass every check
    // above. A schema change that adds or drops a parameter or routine has to change them too. The
    // sum is 58 + 9 + 3 + 67 = 137 routines on 96 nodes, as some nodes have more than one.
    EXPECT_EQ(parameters, 372);
    EXPECT_EQ(listed.size(), 96u);
    EXPECT_EQ(show_par, 58);
    EXPECT_EQ(show_prop, 9);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(draft, 67);
    EXPECT_EQ(show_par + show_prop + cursor + draft, 137);

    // The properties with a show routine, and the nodes of both other kinds.
    std::vector<std::string> properties;
    // A property without a type below would get a leading "?" and fail the comparison. Names are
    // not unique, so italic stands three times and mode twice; the nine entries agree with the
    // show_prop count.
    for (const v2uru_par_control& c : v2uru_par_controls)
        if ((c.members & v2uru_control_property) != 0)
            properties.push_back(std::string(c.node->down != nullptr ? "" : "?") + c.node->name);
    std::sort(properties.begin(), properties.end());
    EXPECT_EQ(properties, (std::vector<std::string>{"h", "height", "italic", "italic", "italic", "mode", "mode",
                                                     "modus", "post"}));
    // Equality of the whole value also proves the absent bits: this node has neither a show
    // routine nor the property mark. A node missing from the table makes at() throw, which fails
    // the test.
    EXPECT_EQ(listed.at(&n_v2uru_mokra_modify_meas), v2uru_control_cursor | v2uru_control_draft);
    EXPECT_EQ(listed.at(&n_v2uru_measure_witnessben_nr), v2uru_control_cursor | v2uru_control_draft);
    EXPECT_EQ(listed.at(&n_v2uru_group_detail_tp1), v2uru_control_draft);
    EXPECT_EQ(listed.at(&n_v2uru_adjust_profile_s_ss_ssa_ssal), v2uru_control_show);
    EXPECT_EQ(listed.at(&n_v2uru_text_absolute_scale), v2uru_control_show | v2uru_control_draft);
}

TEST_F(V2uru_dispatch, NoNodeOfAnotherModuleGetsTheModulesRoutines)
{
    // SetUp has already installed the routines, so this is the state after one installation; the
    // second one below must leave the other module's slot as it is.
    const auto before = member<dia_show_control_par_fn>(&n_d2con_point_relative_dx,
                                                        &Zor_par_node_spec::show_control_par);
    v2uru_install_par_controls();
    EXPECT_EQ(member<dia_show_control_par_fn>(&n_d2con_point_relative_dx, &Zor_par_node_spec::show_control_par),
              before);
    for (const v2uru_par_control& c : v2uru_par_controls)
        EXPECT_EQ(c.node->number >> 14, application) << c.node->name;
}

TEST_F(V2uru_dispatch, AShowIsServedInTheTwoViewportTypesAndDeclinedElsewhere)
{
    // The handlers go by position: parameter show, property show, cursor, draft, and a fifth left
    // null here. They are kept per node beyond the test, hence the reset to an empty set at the
    // end.
    d2con_set_par_handlers(&n_v2uru_text_absolute_scale, {&own_show, nullptr, nullptr, &own_draft, nullptr});
    const auto par = par_of(&n_v2uru_text_absolute_scale);
    const auto show = member<dia_show_control_par_fn>(&n_v2uru_text_absolute_scale,
                                                      &Zor_par_node_spec::show_control_par);
    ASSERT_NE(show, nullptr);
    show(par.get(), nullptr, false, d2.get(), nullptr);
    show(par.get(), nullptr, true, structure.get(), &dbm_cursor_reason);
    show(par.get(), nullptr, false, x_2d.get(), nullptr);
    show(par.get(), nullptr, false, x_3d.get(), nullptr);
    // Four calls, two entries: the calls for the 2D and 3D basic viewports never reached own_show.
    EXPECT_EQ(seen(), (std::vector<std::string>{"show scale draw", "show scale erase cursor"}));
    // The dispatch reports by its result whether it served the request. These calls come after the
    // log is compared, because the served one adds an entry of its own.
    EXPECT_TRUE(d2con_show_par_dispatch(par.get(), nullptr, false, structure.get(), nullptr));
    EXPECT_FALSE(d2con_show_par_dispatch(par.get(), nullptr, false, x_2d.get(), nullptr));
    d2con_set_par_handlers(&n_v2uru_text_absolute_scale, {});
}

TEST_F(V2uru_dispatch, ADraftDecidesByTheFirstPositionsViewportAndADeclinedOneLeavesItsOutputs)
{
    d2con_set_par_handlers(&n_v2uru_text_absolute_scale, {nullptr, nullptr, nullptr, &own_draft, nullptr});
    const auto par = par_of(&n_v2uru_text_absolute_scale);
    const auto draft = member<dia_draft_control_par_fn>(&n_v2uru_text_absolute_scale,
                                                        &Zor_par_node_spec::draft_control_par);
    ASSERT_NE(draft, nullptr);
    zor_viewport_coord in_d2{1, 2, d2.get()};
    zor_viewport_coord in_basic{3, 4, x_2d.get()};
    zor_boolean done = false;
    zor_node_list_rec* nodes = nullptr;
    // The same two positions in both orders: with the first in the 2D viewport the draft is served
    // although the second lies elsewhere, and swapped it is declined. Only the first call is
    // logged, with x 1 and 3.
    draft(par.get(), nullptr, &in_d2, &in_basic, &nodes, &done);
    draft(par.get(), nullptr, &in_basic, &in_d2, &nodes, &done);
    EXPECT_EQ(seen(), std::vector<std::string>{"draft scale 1 3"});
    // The handler left done false: handled all the same.
    EXPECT_FALSE(done);
    EXPECT_EQ(nodes, nullptr);
    // True although done is still false: the result says that a handler took the request, while
    // done is the handler's own answer.
    EXPECT_TRUE(d2con_draft_par_dispatch(par.get(), nullptr, &in_d2, &in_d2, &nodes, &done));
    d2con_set_par_handlers(&n_v2uru_text_absolute_scale, {});
}

TEST_F(V2uru_dispatch, ACursorIsSetUpInAServedViewportOnlyAndADeclinedOneLeavesTheRoutines)
{
    d2con_set_par_handlers(&n_v2uru_measure_witnessben_nr, {nullptr, nullptr, &own_cursor, nullptr, nullptr});
    const auto par = par_of(&n_v2uru_measure_witnessben_nr);
    const auto cursor = member<dia_par_cursor_fn>(&n_v2uru_measure_witnessben_nr,
                                                  &Zor_par_node_spec::cursor_control_par);
    ASSERT_NE(cursor, nullptr);
    // Recognisable starting values. The data pointers begin at a real address and not at null, so
    // that a routine clearing them would be noticed as well.
    const zor_fref_cursor_routine untouched = &win_cursor_none;
    zor_fref_cursor_routine move = untouched, drag = untouched;
    int marker = 0;
    void* move_data = &marker;
    void* drag_data = &marker;
    cursor(par.get(), true, nullptr, nullptr, x_3d.get(), nullptr, &move, &drag, &move_data, &drag_data, true, nullptr);
    EXPECT_EQ(move, untouched);
    EXPECT_EQ(drag, untouched);
    EXPECT_EQ(move_data, &marker);
    EXPECT_EQ(drag_data, &marker);
    EXPECT_TRUE(seen().empty());
    // Served this time, with start false, which own_cursor logs as "down".
    cursor(par.get(), true, nullptr, nullptr, d2.get(), nullptr, &move, &drag, &move_data, &drag_data, false, nullptr);
    EXPECT_EQ(seen(), std::vector<std::string>{"cursor nr down"});
    EXPECT_EQ(move, &move_routine);
    // own_cursor sets only the move routine, so the drag routine must still be the caller's.
    EXPECT_EQ(drag, untouched);
    d2con_set_par_handlers(&n_v2uru_measure_witnessben_nr, {});
}

// The modify command's pick: the crosshair to move, a rubber line to drag,
// in the 2D viewport.
TEST_F(V2uru_dispatch, TheLinkedModifyPickHasTheCrosshairAndARubberLine)
{
    const auto par = par_of(&n_v2uru_mokra_modify_meas);
    const auto cursor = member<dia_par_cursor_fn>(&n_v2uru_mokra_modify_meas, &Zor_par_node_spec::cursor_control_par);
    ASSERT_NE(cursor, nullptr);
    zor_fref_cursor_routine move = &win_cursor_none, drag = &win_cursor_none;
    int marker = 0;
    void* move_data = &marker;
    void* drag_data = &marker;
    cursor(par.get(), true, nullptr, nullptr, d2.get(), nullptr, &move, &drag, &move_data, &drag_data, true, nullptr);
    EXPECT_EQ(move, &win_cursor_crosshair);
    EXPECT_EQ(drag, &win_cursor_rubber_line);
    EXPECT_EQ(move_data, nullptr);
    EXPECT_EQ(drag_data, nullptr);
}

// The release in the 2D viewport becomes the pick of the parameter.
TEST_F(V2uru_dispatch, TheLinkedModifyPickIsTakenAtTheRelease)
{
    // Overrides nothing, so the picker answers with the interface's defaults.
    struct Nothing_found : V2uru_dimension_picker_interface {
    } picker;
    // The previous picker is kept and put back at the end, because the installed one is a local
    // object that is gone once the test returns.
    V2uru_dimension_picker_interface* before = v2uru_install_dimension_picker(&picker, "test");
    const auto par = par_of(&n_v2uru_mokra_modify_meas);
    // The parameter is given a selection record as its value before the draft runs; the positions
    // are read back from that value afterwards.
    par->set_kind(typ_value);
    par->set_content(dbm_new_value(&n_basic_selection_rec));
    const auto draft = member<dia_draft_control_par_fn>(&n_v2uru_mokra_modify_meas, &Zor_par_node_spec::draft_control_par);
    ASSERT_NE(draft, nullptr);
    zor_viewport_coord press{3, 4, d2.get()}, release{30, 40, d2.get()};
    zor_boolean ok = false;
    draft(par.get(), nullptr, &press, &release, nullptr, &ok);
    EXPECT_TRUE(ok);
    // The cast gives null if the parameter holds no value of this type, so the positions are read
    // only after the check.
    const auto* pick = dynamic_cast<const Basic_selection_rec*>(par->get_value());
    ASSERT_NE(pick, nullptr);
    // Exact comparison is sound here, as small whole numbers have exact doubles. The press gives
    // 3, 4 and the release 30, 40, so a swap of the two or of x and y would show.
    EXPECT_EQ(std::vector<double>({pick->press.x, pick->press.y, pick->release.x, pick->release.y}),
              (std::vector<double>{3, 4, 30, 40}));
    v2uru_install_dimension_picker(before, "test");
}

TEST_F(V2uru_dispatch, APropertysShowGetsThePropertyNodeAndTheObject)
{
    // The handler goes in the second position, the one for property shows; the slot read below is
    // show_control_prop, not show_control_par.
    d2con_set_par_handlers(&n_v2uru_measure_italic, {nullptr, &own_show_prop, nullptr, nullptr, nullptr});
    const auto show = member<dia_show_control_prop_fn>(&n_v2uru_measure_italic, &Zor_par_node_spec::show_control_prop);
    ASSERT_NE(show, nullptr);
    // The null object is passed through and logged as "no object". The second call, in the basic
    // 2D viewport, adds nothing, so one entry remains.
    show(&n_v2uru_measure_italic, nullptr, false, structure.get(), nullptr);
    show(&n_v2uru_measure_italic, nullptr, false, x_2d.get(), nullptr);
    EXPECT_EQ(seen(), std::vector<std::string>{"show-prop italic no object"});
    d2con_set_par_handlers(&n_v2uru_measure_italic, {});
}

TEST_F(V2uru_dispatch, TheModulesInterfacesAreDeclared)
{
    std::vector<std::string> names;
    for (const Zor_interface_declaration& d : zor_declared_interfaces())
        names.push_back(d.name);
    // Only these three names must be present; other declared interfaces and their order do not
    // matter.
    for (const char* name : {"v2uru measure services", "v2uru partner", "v2uru text file form"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
