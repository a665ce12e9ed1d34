// Browsing: from the object groups to a parameter's value, an object
// parameter followed down and back up, the checks of the action and
// parameter chosen; the model is never changed.

#include "dia_select_fixture.h"
#include "dia_test_actions.h"
#include "dia_test_events.h"
#include "dia_windows_fixture.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Stands in for the browse windows and writes each call down as a short string or flag, in the
// order it comes. Tests compare these lists with the whole sequence they expect, so an extra or
// missing call shows as well as a wrong one.
class Recording_browse_windows : public Dia_browse_windows_interface {
public:
    void show_arrow(int window, Arrow arrow) override
    {
        // Indexed by the enumerator's value, so the names must keep the order of Arrow. Window 3
        // with a down arrow is recorded as "3down".
        const char* names[] = {"none", "up", "down", "result"};
        arrows.push_back(std::to_string(window) + names[static_cast<int>(arrow)]);
        // The object parameter being browsed when its down arrow shows.
        if (arrow == Arrow::down && dia_get_current_par() != nullptr)
            followed.push_back(dbm_object_name(dia_get_current_par()->get_object()));
        // Runs after the arrow and the object are recorded, so a test can post its next event at
        // the moment an object parameter is being browsed.
        if (arrow == Arrow::down && on_down)
            on_down();
    }
    // The parameter column as "cell,cell@highlighted".
    void show_pars(const std::vector<zor_node_rec*>& nodes, zor_node_rec* highlighted) override
    {
        std::string line;
        for (zor_node_rec* n : nodes)
            line += (line.empty() ? "" : ",") + std::string(dbm_node_name(n));
        // With nothing highlighted the line ends in the bare "@", so it cannot be mistaken for one
        // with a marked cell.
        pars.push_back(line + "@" + (highlighted != nullptr ? dbm_node_name(highlighted) : ""));
    }
    std::vector<std::string> pars;
    std::function<void()> on_down;
    std::vector<std::string> followed;
    void show_quit_icon(zor_boolean on) override { quit.push_back(on); }
    std::vector<std::string> arrows;
    std::vector<bool> quit;
};

// Tests post a whole series of events first and then call the browse, which takes them one by one
// in its waits. The series, or a hook or timer that runs during the browse, has to supply the
// event that ends it.
class Browse : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        dia_install_browse_windows(&windows, "test");
        dia_reset_state(dia_create_mode);
    }
    void TearDown() override
    {
        // The dialog holds a pointer to the windows member, so it is taken back before the fixture
        // goes.
        dia_install_browse_windows(nullptr, nullptr);
        dia_reset_state(dia_inactive_mode);
        Sel_fixture::TearDown();
    }
    // Makes an object by evaluating a kex expression. A failed evaluation is reported but does not
    // stop the test, so callers that depend on the object assert that it is not null.
    static Zor_object* run(const std::string& expression)
    {
        Kex_program_area area;
        Kex_symbol_rec result;
        EXPECT_EQ(area.kex_evaluate_expression(expression.c_str(), &result, 0, 1, 0), 0) << expression;
        return pcl_read_object(&result);
    }
    void post_node(const char* event, zor_node_rec* node) { post_type(event, node); }
    void post_action(Zor_action* action)
    {
        auto* e = new Sel_test_event(ev("act_rec_event"));
        e->action = action;
        eve_own_message(e);
    }
    std::string dump() const { return geo_dump_model(dbm_get_active_basket()); }
    // The quit icon must have been shown and hidden exactly once since the recording began, so a
    // test that browses twice has to start a new recording between the two.
    void expect_left_as_before(const std::string& before)
    {
        EXPECT_EQ(dump(), before);
        EXPECT_FALSE(dia_has_event());
        EXPECT_TRUE(mask_is_clear());
        EXPECT_FALSE(dia_is_browse_dialog());
        EXPECT_EQ(dia_highlighted_objects().count(), 0);
        EXPECT_EQ(windows.quit, (std::vector<bool>{true, false}));
    }
    bool logged(const std::string& line) const
    {
        return std::find(windows.pars.begin(), windows.pars.end(), line) != windows.pars.end();
    }
    Recording_browse_windows windows;
};

TEST_P(Browse, FromTheGroupsToAValueThatAValueEventDoesNotChange)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    ASSERT_NE(a, nullptr);
    const std::string before = dump();
    post_pick(50, 50, 50, 50);
    post_node("prop_or_par_event", geo().par(geo().a_point_xy, "x"));
    // The parameter browsed holds 50; 99 is a value an editor would have stored, so finding 50
    // afterwards shows that the browse dropped it.
    auto* other = new Geo_real;
    other->v = 99;
    post_value(other); // swallowed
    post("quit_browse");
    dia_browse();
    expect_left_as_before(before);
    EXPECT_EQ(geo_point(a)->pos.x, 50);
    // Where the browse started: the first group, the module's (its first
    // type is the user object).
    EXPECT_EQ(dia_browse_remembered_group(), cdl_get_objectgroups_of_application(geo().basic));
    EXPECT_EQ(dia_browse_remembered_type(), geo().o_user);
}

TEST_P(Browse, DownFollowsAnObjectParameterAndUpComesBack)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    // The name is what search_obj("a") finds in the next expression, and what the recording lists
    // when the object is followed.
    a->set_name("a");
    Zor_object* b = run("point_offset(search_obj(\"a\"), 30.0)");
    ASSERT_NE(b, nullptr);
    const std::string before = dump();
    post_node("prop_or_par_event", geo().par(geo().a_point_offset, "p"));
    post("down_event");
    post("up_event");
    post("quit_browse");
    dia_browse_object(b, false);
    expect_left_as_before(before);
    // The first 3down offers the descent into a and 2up the way back. The second 3down is p shown
    // again after the return, and the last 3none clears it when the browse quits.
    EXPECT_EQ(windows.arrows, (std::vector<std::string>{"3down", "2up", "3none", "2none", "3down", "3none"}));
}

TEST_P(Browse, AVictimReferringToTheObjectAndAnActionOfAnotherObjectAreRefused)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* b = run("point_offset(search_obj(\"a\"), 30.0)");
    run("point_shift(search_obj(\"a\"), 2.0)");
    // The shift is the only action that changed a, which also makes the front() below valid.
    ASSERT_EQ(a->get_is_manip_by().size(), 1u);
    Zor_action* shift = a->get_is_manip_by().front()->get_owner();
    const std::string before = dump();
    post_action(b->get_is_created_by()); // neither made nor changed a
    post_action(shift);
    // The p of the shift is a itself, the object being browsed, so going into it would lead back
    // to the same place; this gives message 40.
    post_node("prop_or_par_event", geo().par(geo().a_point_shift, "p"));
    post("sel_deselect_event"); // anything: ends the victim's wait, then the browse
    dia_add_input_mask(ev("sel_deselect_event"));
    dia_browse_object(a, false);
    EXPECT_EQ(reported(), (std::vector<std::string>{"19 The selected action was not found for the current object",
                                                    "40 This victim parameter can not be browsed"}));
    // Checked here without expect_left_as_before(), which demands that no event is pending and the
    // mask is clear; here the ending event is still waiting and must be accepted by the test.
    EXPECT_EQ(dump(), before);
    ASSERT_TRUE(dia_has_event());
    dia_accept_event();
}

TEST_P(Browse, TheElementsOfARepetitionFollowOneAnotherAndWrapAround)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* b = run("point_xy(70.0, 50.0)");
    b->set_name("b");
    Zor_object* m = run("point_mid({search_obj(\"a\"), search_obj(\"b\")})");
    ASSERT_NE(m, nullptr);
    const std::string before = dump();
    zor_node_rec* pts = geo().par(m->get_is_created_by()->get_node(), "pts");
    post_node("prop_or_par_event", pts);
    post("star_next_event"); // b
    post("star_next_event"); // a again
    post("quit_browse");
    dia_browse_object(m, false);
    expect_left_as_before(before);
    // Each element in turn, as an object parameter with its down arrow.
    EXPECT_EQ(windows.followed, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_P(Browse, TheCreatingActionOfAnObjectWithPropertiesListsTheProperties)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* mk = run("mark_at(search_obj(\"a\"), \"slow\", 4.0)");
    ASSERT_NE(mk, nullptr);
    const std::string before = dump();
    post_node("prop_or_par_event", cdl_get_properties_of_object(geo().o_marker)); // target
    post("quit_browse");
    // Kept to compare the pointer itself afterwards: a browse that put another sequence in its
    // place could leave the dump unchanged.
    Zor_par* properties = mk->get_master_action();
    dia_browse_object(mk, false);
    expect_left_as_before(before);
    EXPECT_EQ(windows.followed, std::vector<std::string>{"a"});
    EXPECT_EQ(mk->get_master_action(), properties) << "the object's own property sequence stays";
}

TEST_P(Browse, AnEnumerationWaitsForOneEventAndAFieldChosenDoesNotChangeIt)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* mk = run("mark_at(search_obj(\"a\"), \"slow\", 4.0)");
    ASSERT_NE(mk, nullptr);
    // The tag is the marker's second property, after target.
    zor_node_rec* tag = cdl_get_properties_of_object(geo().o_marker)->right;
    zor_node_rec* fast = cdl_get_enum_fields_of_enum(geo().en_mode);
    const std::string before = dump();
    post_node("prop_or_par_event", tag);
    post_node("enum_event", fast); // swallowed
    post("quit_browse");           // ends the next wait and stays for the browse
    dia_browse_object(mk, false);
    expect_left_as_before(before);
    EXPECT_TRUE(logged("tag@tag"));
    // The marker was made with "slow", the field to the right of fast. Had the posted enum_event
    // been taken as an edit, the tag would now be fast itself.
    EXPECT_EQ(static_cast<Geo_marker*>(mk)->tag, fast->right);
}

TEST_P(Browse, AnAnyObjectParameterIsFollowedDownAndBackUpLikeAnObjectParameter)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* any = dia_test_run(geo().a_point_any, {dia_test_object(a)});
    ASSERT_NE(any, nullptr);
    const std::string before = dump();
    post_node("prop_or_par_event", geo().par(geo().a_point_any, "o"));
    post("down_event");
    post("up_event");
    post("quit_browse");
    dia_browse_object(any, false);
    expect_left_as_before(before);
    // The same sequence as for an ordinary object parameter: down, up and the parameter shown
    // again.
    EXPECT_EQ(windows.arrows, (std::vector<std::string>{"3down", "2up", "3none", "2none", "3down", "3none"}));
    EXPECT_EQ(windows.followed, (std::vector<std::string>{"a", "a"}));
}

// Reads the text window while the browse waits, then quits the browse.
struct Seen {
    std::string prompt, text;
};
void read_and_quit(XtPointer data, XtIntervalId*)
{
    auto* seen = static_cast<Seen*>(data);
    char prompt[256] = {}, text[256] = {};
    zor_boolean input = false;
    glob_win_tw->get_text(prompt, text, &input);
    seen->prompt = prompt;
    seen->text = text;
    // Posted only after the text is read, because the browse gives the window its former text back
    // when it ends.
    eve_own_message(dbm_new_event(geo().basic_event("quit_browse")));
}

TEST_P(Browse, AnObjectWithoutCreatorShowsItsTypedObjectValue)
{
    Zor_object* p = point(50, 60);
    // The attribute sits on a schema node that other tests share, so the old word is kept and put
    // back straight after the browse, before any check.
    const uint32_t saved = geo().v_vec->codeset;
    geo().v_vec->codeset |= att_value_text_window;
    // A known text to begin with, so the last check can tell a restored window from one left empty
    // or still showing the vector.
    glob_win_tw->set_text("Before : ", "kept", false);
    const std::string before = dump();
    Seen seen;
    // Registered before the browse, which does not return until it is quit. Xt calls timeouts from
    // its event loop, so the reading happens while the browse waits there.
    XtAppAddTimeOut(glob_app_context, 50, read_and_quit, &seen);
    dia_browse_object(p, false);
    geo().v_vec->codeset = saved;
    expect_left_as_before(before);
    EXPECT_EQ(seen.prompt, "vec : ");
    EXPECT_EQ(seen.text, "{ 50.0, 60.0 }");
    char prompt[256] = {}, text[256] = {};
    zor_boolean input = false;
    glob_win_tw->get_text(prompt, text, &input);
    EXPECT_STREQ(text, "kept") << "the text window is given back";
}

// point_alt's alternative src and its branches.
struct Alt_nodes {
    zor_node_rec* src;
    zor_node_rec* src_point;
    zor_node_rec* src_value;
    // Members are initialised in the order they are declared, and each one here is found from the
    // one before, so src, src_point and src_value must stay in that order.
    explicit Alt_nodes(Zor_action* action)
        : src(cdl_get_pars_of_action(action->get_node())), src_point(cdl_get_pars_of_alt(src)),
          src_value(src_point->right)
    {
    }
};

TEST_P(Browse, TheBranchListOpensOnTheAlternativeAndClosesOnItsHeadOrOnUnexpand)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* b = run("point_alt(search_obj(\"a\"))");
    ASSERT_NE(b, nullptr);
    Zor_par* src_par = b->get_is_created_by()->get_pars();
    const Alt_nodes n(b->get_is_created_by());
    const std::string before = dump();
    // What the parameter and its node say while the browse waits.
    std::vector<std::string> open;
    // Queues an event that notes the state when its turn comes, between the posted picks around
    // it. It refers to locals of the test, so every probe has to run before the test returns.
    auto probe = [&] {
        eve_own_message(new Probe_event([&] {
            // Two digits, the parameter's own flag and then the node's attribute: "11" is an open
            // list, "00" a closed one, and "10" or "01" would mean that the two disagree.
            open.push_back(std::to_string(src_par->is_expanded()) +
                           std::to_string(dbm_node_has_attribute(n.src, att_par_expand)));
        }));
    };
    post_node("prop_or_par_event", n.src); // the action's parameter: its browse starts
    probe();
    post_node("prop_or_par_event", n.src); // opens
    probe();
    post_node("prop_or_par_event", n.src->down); // the list head closes
    probe();
    post_node("prop_or_par_event", n.src);
    probe();
    post("alt_unexpand_event");
    probe();
    post("quit_browse");
    // The probes run inside the browse only while their event is in the input mask. It is taken
    // out again before expect_left_as_before(), which wants a clear mask.
    dia_add_input_mask(geo().e_ping);
    dia_browse_object(b, false);
    dia_remove_input_mask(geo().e_ping);
    expect_left_as_before(before);
    // Closed at the start, opened by the pick, closed by the list head, opened again, closed by
    // alt_unexpand_event.
    EXPECT_EQ(open, (std::vector<std::string>{"00", "11", "00", "11", "00"}));
    EXPECT_FALSE(src_par->is_expanded());
    EXPECT_FALSE(dbm_node_has_attribute(n.src, att_par_expand));
    // Opened on the alternative, the chosen branch is marked.
    EXPECT_TRUE(logged("src,src_point,src_value@src_point"));
    EXPECT_EQ(windows.pars.back(), "src@src");
}

TEST_P(Browse, APickInsideTheChosenBranchBrowsesItByItsKind)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    {
        SCOPED_TRACE("object branch: followed down and back up");
        Zor_object* b = run("point_alt(search_obj(\"a\"))");
        const Alt_nodes n(b->get_is_created_by());
        const std::string before = dump();
        post_node("prop_or_par_event", n.src);
        post_node("prop_or_par_event", n.src_point);
        post("down_event");
        post("up_event");
        post("quit_browse");
        dia_browse_object(b, false);
        expect_left_as_before(before);
        EXPECT_EQ(windows.followed, (std::vector<std::string>{"a", "a"})) << "before and after the descent";
        EXPECT_EQ(windows.arrows, (std::vector<std::string>{"3down", "2up", "3none", "2none", "3down", "3none"}));
        EXPECT_TRUE(logged("src,src_point,src_value@src_point"));
    }
    // A new recording for the second browse, since the quit flags would otherwise add up to four.
    // Assigning to the member keeps its address, so the pointer installed in SetUp stays good.
    windows = Recording_browse_windows();
    {
        SCOPED_TRACE("value branch: a value given for it is swallowed");
        Zor_object* c = run("point_alt(4.0)");
        const Alt_nodes n(c->get_is_created_by());
        const std::string before = dump();
        post_node("prop_or_par_event", n.src);
        post_node("prop_or_par_event", n.src_value);
        auto* other = new Geo_real;
        other->v = 99;
        post_value(other);
        post("quit_browse");
        dia_browse_object(c, false);
        expect_left_as_before(before);
        // The point made from the value 4.0 has it as its x; the swallowed 99 would show here.
        EXPECT_EQ(geo_point(c)->pos.x, 4);
        EXPECT_TRUE(logged("src_value@src_value")) << "the value branch's own browse highlights it";
        EXPECT_TRUE(windows.followed.empty());
    }
}

TEST_P(Browse, APickInsideAnotherBranchShowsTheChosenOneInstead)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* b = run("point_alt(search_obj(\"a\"))");
    const Alt_nodes n(b->get_is_created_by());
    const std::string before = dump();
    post_node("prop_or_par_event", n.src);
    post_node("prop_or_par_event", n.src_value); // not what was chosen
    // The posted event for the point branch comes next; once its object
    // parameter is browsed, the user quits.
    windows.on_down = [this] { post("quit_browse"); };
    dia_browse_object(b, false);
    expect_left_as_before(before);
    EXPECT_EQ(windows.followed, std::vector<std::string>{"a"});
    // The second search starts from this entry, so the test proves the order: the picked value
    // branch is marked first and the point branch, the one really chosen, after it.
    const auto marked_value = std::find(windows.pars.begin(), windows.pars.end(), "src,src_point,src_value@src_value");
    ASSERT_NE(marked_value, windows.pars.end());
    EXPECT_NE(std::find(marked_value, windows.pars.end(), "src,src_point,src_value@src_point"), windows.pars.end());
    EXPECT_EQ(b->get_is_created_by()->get_pars()->get_node(), n.src_point) << "the branch is not changed";
}

TEST_P(Browse, AnEventForSomethingElseEndsTheAlternativeAndStaysPending)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* b = run("point_alt(search_obj(\"a\"))");
    Zor_action* action = b->get_is_created_by();
    const Alt_nodes n(action);
    // A parameter of another action, so the pick cannot belong to the alternative being browsed.
    zor_node_rec* elsewhere = geo().par(geo().a_point_xy, "x");
    for (const char* ending : {"prop_or_par_event", "sel_deselect_event"}) {
        SCOPED_TRACE(ending);
        const std::string before = dump();
        dia_add_input_mask(ev("sel_deselect_event"));
        // Taken after the test's own addition, so the comparison afterwards covers just what the
        // browse does to the mask.
        zor_event_mask mask_before;
        dia_get_input_mask(&mask_before);
        post_node("prop_or_par_event", n.src); // opens the list
        if (std::string(ending) == "prop_or_par_event")
            post_node(ending, elsewhere);
        else
            post(ending);
        // Set to true so that the false expected below must have been written by the call.
        zor_boolean changed = true;
        // Called directly, without the object's browse around it, so the ending event stays
        // pending where the test can look at it.
        dia_browse_alt_par(true, b, action, nullptr, action->get_pars(), n.src, false, &changed);
        ASSERT_TRUE(dia_has_event());
        EXPECT_EQ(dia_get_next_event()->get_node(), ev(ending));
        dia_accept_event();
        zor_event_mask mask_after;
        dia_get_input_mask(&mask_after);
        EXPECT_EQ(std::memcmp(&mask_before, &mask_after, sizeof mask_before), 0) << "the mask is given back";
        dia_remove_input_mask(ev("sel_deselect_event"));
        EXPECT_FALSE(changed);
        EXPECT_FALSE(action->get_pars()->is_expanded());
        EXPECT_FALSE(dbm_node_has_attribute(n.src, att_par_expand));
        EXPECT_EQ(dia_highlighted_objects().count(), 0);
        EXPECT_EQ(dump(), before);
    }
}

TEST_P(Browse, TheAlternativesOfARepetitionAreBrowsedElementByElement)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* s = run("point_sum({search_obj(\"a\"), 4.0})");
    ASSERT_NE(s, nullptr);
    zor_node_rec* items = cdl_get_pars_of_action(s->get_is_created_by()->get_node());
    // The repetition's element is itself an alternative, so its branches are reached in two steps:
    // the star's parameter, then the first branch, with the number branch to its right.
    zor_node_rec* item = cdl_get_par_of_star(items);
    zor_node_rec* item_point = cdl_get_pars_of_alt(item);
    const std::string before = dump();
    post_node("prop_or_par_event", items);
    post_node("prop_or_par_event", item_point); // the first element's point
    post("star_next_event");
    post_node("prop_or_par_event", item_point->right); // the second element's number
    post("quit_browse");
    dia_browse_object(s, false);
    expect_left_as_before(before);
    // Only the first element has an object to follow; the second is the number 4.0 and shows no
    // down arrow.
    EXPECT_EQ(windows.followed, std::vector<std::string>{"a"});
    EXPECT_TRUE(logged("item_value@item_value"));
}

TEST_P(Browse, AModelClosedWhileTheAlternativeWaitsIsNeverTouchedAgain)
{
    // The model goes in the alternative's own wait, or in its branch's.
    for (const bool in_branch : {false, true}) {
        SCOPED_TRACE(in_branch ? "branch" : "alternative");
        Zor_object* m = geo_new_model();
        Zor_object* a = run("point_xy(50.0, 50.0)");
        a->set_name("a");
        Zor_object* b = run("point_alt(search_obj(\"a\"))");
        ASSERT_NE(b, nullptr);
        Zor_action* action = b->get_is_created_by();
        const Alt_nodes n(action);
        // Taken while the model still exists, as m cannot be asked once it is freed.
        Zor_basket_rec* gone = m->get_user_rec();
        dia_add_input_mask(geo().e_ping);
        dia_add_input_mask(ev("sel_deselect_event"));
        zor_event_mask mask_before;
        dia_get_input_mask(&mask_before);
        post_node("prop_or_par_event", n.src);
        if (in_branch)
            post_node("prop_or_par_event", n.src_point);
        // The place in the queue decides which wait the model dies in: straight after the pick of
        // src it is the alternative's, after the further pick of src_point the branch's.
        eve_own_message(new Probe_event([m] { dbm_free_object(m, 1); }));
        post("sel_deselect_event");
        dia_browse_alt_par(true, b, action, nullptr, action->get_pars(), n.src, false, nullptr);
        // Confirms that the model really went during the browse, without which the loop would
        // prove nothing.
        EXPECT_TRUE(dbm_reference_is_dangling(gone));
        zor_event_mask mask_after;
        dia_get_input_mask(&mask_after);
        EXPECT_EQ(std::memcmp(&mask_before, &mask_after, sizeof mask_before), 0);
        ASSERT_TRUE(dia_has_event());
        dia_accept_event();
        dia_remove_input_mask(geo().e_ping);
        dia_remove_input_mask(ev("sel_deselect_event"));
    }
}

// The value of the parameter being browsed, read inside the browse's wait.
class Value_probe {
public:
    void post() { eve_own_message(new Probe_event([this] { seen.push_back(current()); })); }
    std::vector<double> seen;

private:
    // Gives -1 when no parameter or value is current; the values browsed in these tests are all
    // positive, so a probe at the wrong moment stands out.
    static double current()
    {
        Zor_par* par = dia_get_current_par();
        Zor_value* value = par != nullptr ? par->get_value() : nullptr;
        return value != nullptr ? static_cast<Geo_real*>(value)->v : -1;
    }
};

TEST_P(Browse, AnEnteredSequenceElementShowsItsOwnMembers)
{
    Zor_object* t = run("point_path({{1.0, 2.0}, {3.0, 4.0}})");
    ASSERT_NE(t, nullptr);
    zor_node_rec* legs = cdl_get_pars_of_action(t->get_is_created_by()->get_node());
    zor_node_rec* lx = cdl_get_pars_of_sequence(cdl_get_par_of_star(legs));
    const std::string before = dump();
    Value_probe probe;
    post_node("prop_or_par_event", legs);
    post_node("prop_or_par_event", lx); // enters the first leg
    probe.post();
    post("star_next_event");
    post_node("prop_or_par_event", lx); // enters the second leg
    probe.post();
    post("quit_browse");
    dia_add_input_mask(geo().e_ping);
    dia_browse_object(t, false);
    dia_remove_input_mask(geo().e_ping);
    expect_left_as_before(before);
    // The x of each leg, 1.0 and 3.0. If the second entry still used the first leg's members, 1.0
    // would be seen twice.
    EXPECT_EQ(probe.seen, (std::vector<double>{1.0, 3.0}));
}

TEST_P(Browse, ASequenceBranchIsBrowsedFromItsFirstMember)
{
    Zor_object* p = run("point_at_or_xy({5.0, 6.0})");
    ASSERT_NE(p, nullptr);
    zor_node_rec* w = cdl_get_pars_of_action(p->get_is_created_by()->get_node());
    zor_node_rec* w_xy = cdl_get_pars_of_alt(w);
    // Makes sure the braces were read as the coordinate pair, since the picks below name that
    // branch's members.
    ASSERT_EQ(p->get_is_created_by()->get_pars()->get_node(), w_xy);
    zor_node_rec* wy = cdl_get_pars_of_sequence(w_xy)->right;
    const std::string before = dump();
    Value_probe probe;
    post_node("prop_or_par_event", w);
    post_node("prop_or_par_event", wy); // the branch starts at wx
    probe.post();
    // The first pick of wy only enters the branch, which begins at wx, so the first probe reads
    // 5.0; this second pick moves on to wy and the next probe reads 6.0.
    post_node("prop_or_par_event", wy);
    probe.post();
    post("quit_browse");
    dia_add_input_mask(geo().e_ping);
    dia_browse_object(p, false);
    dia_remove_input_mask(geo().e_ping);
    expect_left_as_before(before);
    EXPECT_EQ(probe.seen, (std::vector<double>{5.0, 6.0}));
    EXPECT_FALSE(p->get_is_created_by()->get_pars()->is_expanded());
}

INSTANTIATE_TEST_SUITE_P(Depth24, Browse, ::testing::Values(24));
INSTANTIATE_TEST_SUITE_P(Depth8, Browse, ::testing::Values(8));

} // namespace
