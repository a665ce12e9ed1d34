// Browsing: from the object groups to a parameter's value, an object
// parameter followed down and back up, the checks of the action and
// parameter chosen; the model is never changed.

#include "dia_select_fixture.h"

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

#include <string>

namespace {

class Recording_browse_windows : public Dia_browse_windows_interface {
public:
    void show_arrow(int window, Arrow arrow) override
    {
        const char* names[] = {"none", "up", "down", "result"};
        arrows.push_back(std::to_string(window) + names[static_cast<int>(arrow)]);
        // The object parameter being browsed when its down arrow shows.
        if (arrow == Arrow::down && dia_get_current_par() != nullptr)
            followed.push_back(dbm_object_name(dia_get_current_par()->get_object()));
    }
    std::vector<std::string> followed;
    void show_quit_icon(zor_boolean on) override { quit.push_back(on); }
    std::vector<std::string> arrows;
    std::vector<bool> quit;
};

class Browse : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dia_install_browse_windows(&windows, "test");
        dia_reset_state(dia_create_mode);
    }
    void TearDown() override
    {
        dia_install_browse_windows(nullptr, nullptr);
        dia_reset_state(dia_inactive_mode);
        Sel_fixture::TearDown();
    }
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
    void expect_left_as_before(const std::string& before)
    {
        EXPECT_EQ(dump(), before);
        EXPECT_FALSE(dia_has_event());
        EXPECT_TRUE(mask_is_clear());
        EXPECT_FALSE(dia_is_browse_dialog());
        EXPECT_EQ(dia_highlighted_objects().count(), 0);
        EXPECT_EQ(windows.quit, (std::vector<bool>{true, false}));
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
    auto* other = new Geo_real;
    other->v = 99;
    post_value(other); // swallowed
    post("quit_browse");
    dia_browse();
    expect_left_as_before(before);
    EXPECT_EQ(geo_point(a)->pos.x, 50);
    EXPECT_EQ(dia_browse_remembered_group(), geo().og_shapes);
    EXPECT_EQ(dia_browse_remembered_type(), geo().o_point);
}

TEST_P(Browse, DownFollowsAnObjectParameterAndUpComesBack)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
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
    EXPECT_EQ(windows.arrows, (std::vector<std::string>{"3down", "2up", "3none", "2none", "3down", "3none"}));
}

TEST_P(Browse, AVictimReferringToTheObjectAndAnActionOfAnotherObjectAreRefused)
{
    Zor_object* a = run("point_xy(50.0, 50.0)");
    a->set_name("a");
    Zor_object* b = run("point_offset(search_obj(\"a\"), 30.0)");
    run("point_shift(search_obj(\"a\"), 2.0)");
    ASSERT_EQ(a->get_is_manip_by().size(), 1u);
    Zor_action* shift = a->get_is_manip_by().front()->get_owner();
    const std::string before = dump();
    post_action(b->get_is_created_by()); // neither made nor changed a
    post_action(shift);
    post_node("prop_or_par_event", geo().par(geo().a_point_shift, "p"));
    post("sel_deselect_event"); // anything: ends the victim's wait, then the browse
    dia_add_input_mask(ev("sel_deselect_event"));
    dia_browse_object(a, false);
    EXPECT_EQ(reported(), (std::vector<std::string>{"19 The selected action was not found for the current object",
                                                    "40 This victim parameter can not be browsed"}));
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
    Zor_par* properties = mk->get_master_action();
    dia_browse_object(mk, false);
    expect_left_as_before(before);
    EXPECT_EQ(windows.followed, std::vector<std::string>{"a"});
    EXPECT_EQ(mk->get_master_action(), properties) << "the object's own property sequence stays";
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
    eve_own_message(dbm_new_event(geo().basic_event("quit_browse")));
}

TEST_P(Browse, AnObjectWithoutCreatorShowsItsTypedObjectValue)
{
    Zor_object* p = point(50, 60);
    const uint32_t saved = geo().v_vec->codeset;
    geo().v_vec->codeset |= att_value_text_window;
    glob_win_tw->set_text("Before : ", "kept", false);
    const std::string before = dump();
    Seen seen;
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

INSTANTIATE_TEST_SUITE_P(Depth24, Browse, ::testing::Values(24));

} // namespace
