// The display strategy on viewports without a display: which drawing calls
// reach an object's visualisation method, and the graphic-state word it
// leaves behind.

#include "bdi_fixture.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_group.h"
#include "frame/g_strategy.h"
#include "runtime/mes_print.h"
#include "basic_schema/basic_nodes_objects.h"

#include <sys/wait.h>

namespace {
using Log = std::vector<std::string>;

// Adds nothing to the base fixture, whose helpers (open, created_dot, data_, viewports_) the tests
// share; it only gives them a suite name of their own.
class Strategy : public Bdi_test {};

}  // namespace

TEST_F(Strategy, TheFirstDrawingDrawsInEveryUsableViewportAndOnlyOnce)
{
    // Both viewports are open, and the second made unusable, before the dot exists, because
    // created_dot already runs the first drawing.
    Bdi_viewport* shown = open();
    Bdi_viewport* hidden = open();
    hidden->viewable = false;
    Zor_object* dot = created_dot("a");
    // A log line names the method called, the dot and its flags: "h" for highlighted, "e" for
    // erasing, "-" for a flag that is off. Two viewports but one line: the hidden one got no call.
    EXPECT_EQ(bas_dot_log(), (Log{"draw a --"}));
    const uint32_t state = dot->graphic_state();
    EXPECT_TRUE(gra_is_shown(state));
    EXPECT_FALSE(dot->first_draw_on());
    // The viewport that cannot be drawn into still knows the dot is there.
    for (Bdi_viewport* vp : {shown, hidden}) {
        EXPECT_TRUE(gra_is_present(state, vp));
        EXPECT_TRUE(gra_is_visible(state, vp));
        EXPECT_TRUE(gra_is_direct(state, vp));
    }
    bas_dot_log().clear();
    // The creation used up the first drawing (first_draw_on is false by now), so a second request
    // returns false and reaches no viewport.
    EXPECT_FALSE(gra_draw_object_first_time(dot, data_));
    EXPECT_TRUE(bas_dot_log().empty());
}

TEST_F(Strategy, AnObjectNeverDrawnIsNeitherRemovedRestoredNorChanged)
{
    open();
    // Made directly and not through created_dot, so no first drawing has happened and the state
    // word is still 0. Each call below has to return false and leave that word alone, although a
    // viewport is open.
    Zor_object* dot = dots_.make(basket(), "new");
    EXPECT_FALSE(gra_remove_object(dot, data_));
    EXPECT_FALSE(gra_restore_object(dot, data_));
    EXPECT_FALSE(gra_highlight_object(dot, data_));
    EXPECT_TRUE(bas_dot_log().empty());
    EXPECT_EQ(dot->graphic_state(), 0u);
}

TEST_F(Strategy, HighlightingDrawsOverAColourScreenAndErasesFirstOnAMonochromeOne)
{
    // The calls expected on one kind of screen, in order. On colour a single drawing covers the
    // old picture. On monochrome the old picture goes first: "draw a -e" then "highlight a -" to
    // mark, "highlight a e" then "draw a --" to unmark.
    struct Case {
        bool mono;
        Log highlight, unhighlight, erase_marked;
    };
    const Case cases[] = {
        {false, {"draw a h-"}, {"draw a --"}, {"draw a he"}},
        {true, {"draw a -e", "highlight a -"}, {"highlight a e", "draw a --"}, {"highlight a e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mono ? "monochrome" : "colour");
        // Drops the viewport of the round before; otherwise the new dot would be drawn in both and
        // the log would mix the two kinds of screen.
        viewports_.clear();
        open(400, 300, c.mono);
        Zor_object* dot = created_dot("a");
        bas_dot_log().clear();
        gra_highlight_object(dot, data_);
        EXPECT_EQ(bas_dot_log(), c.highlight);
        EXPECT_TRUE(gra_is_marked(dot->graphic_state()));
        bas_dot_log().clear();
        // A plain drawing of a marked dot is what ends the highlight, so the dot has to be
        // highlighted again before the erasing below.
        gra_draw_object(dot, data_);
        EXPECT_EQ(bas_dot_log(), c.unhighlight);
        // Erasing a highlighted object erases what the screen shows.
        gra_highlight_object(dot, data_);
        bas_dot_log().clear();
        gra_erase_object(dot, data_);
        EXPECT_EQ(bas_dot_log(), c.erase_marked);
        EXPECT_FALSE(gra_is_shown(dot->graphic_state()));
        EXPECT_FALSE(gra_is_marked(dot->graphic_state()));
    }
}

TEST_F(Strategy, RemovingTakesTheObjectOffTheScreenAndRestoringBringsItBack)
{
    Bdi_viewport* vp = open();
    Zor_object* dot = created_dot("a");
    bas_dot_log().clear();
    // Removing goes further than erasing the picture: the present and visible bits for the
    // viewport are cleared too, and restoring has to set the present bit again.
    gra_remove_object(dot, data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw a -e"}));
    EXPECT_FALSE(gra_is_present(dot->graphic_state(), vp));
    EXPECT_FALSE(gra_is_visible(dot->graphic_state(), vp));
    EXPECT_FALSE(gra_is_shown(dot->graphic_state()));
    bas_dot_log().clear();
    gra_restore_object(dot, data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw a --"}));
    EXPECT_TRUE(gra_is_present(dot->graphic_state(), vp));
    EXPECT_TRUE(gra_is_shown(dot->graphic_state()));
}

TEST_F(Strategy, ALayerKeepsItsPresentBitsAndIgnoresViewportChanges)
{
    Bdi_viewport* vp = open();
    auto* layer = dbm_create_object(basket(), &n_basic_user);
    layer->get_user_rec()->pick_through = true;
    layer->close(false, true);
    // What follows holds for layers only; an ordinary object loses its present bit when it is
    // removed, so the test stops here if this is none.
    ASSERT_TRUE(layer->is_layer());
    gra_draw_object_first_time(layer, data_);
    // Set by hand, so that the checks do not depend on what the first drawing did with the bit.
    gra_set_present(layer, vp);
    gra_remove_object(layer, data_);
    EXPECT_TRUE(gra_is_present(layer->graphic_state(), vp));
    gra_remove_viewport(layer, vp, data_);
    EXPECT_TRUE(gra_is_present(layer->graphic_state(), vp));
}

TEST_F(Strategy, AnObjectMovedIntoALayerThatAViewportDoesNotShowIsErasedThere)
{
    Bdi_viewport* vp = open();
    Zor_object* dot = created_dot("a");
    Zor_object* from = model_;
    auto* to = dbm_create_object(basket(), &n_basic_user);
    to->close(false, true);
    bas_dot_log().clear();
    // The old layer comes before the new one. The dot stands in the model, which the viewport
    // shows, and moves to a layer not present there: it is erased and its present bit cleared. The
    // swapped call below undoes both.
    gra_layer_change(dot, from, to, data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw a -e"}));
    EXPECT_FALSE(gra_is_present(dot->graphic_state(), vp));
    // And back: drawn again.
    bas_dot_log().clear();
    gra_layer_change(dot, to, from, data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw a --"}));
    EXPECT_TRUE(gra_is_present(dot->graphic_state(), vp));
}

TEST_F(Strategy, APickKeepsTheNearestObjectsWithinTheTolerance)
{
    Bdi_viewport* vp = open();
    Zor_object* a = created_dot("a");
    Zor_object* b = created_dot("b");
    Zor_object* c = created_dot("c");
    zor_pick_coord at;
    // Only the viewport is filled in: the distances come from the table set in each round, not
    // from a position.
    at.pick_vpc.viewport = vp;
    struct Case {
        double a, b, c;
        std::vector<Zor_object*> picked;
    };
    // 2.0 and 2.000001 differ by 0.000001, a tenth of this tolerance, so a and b tie and both are
    // kept. With c at 1.0 the gap is far wider, and c alone remains.
    basic_pick_tolerance = 0.00001;
    const Case cases[] = {
        {2.0, 2.000001, 9.0, {a, b}},  // equally near within the tolerance
        {2.0, 2.000001, 1.0, {c}},     // a nearer one replaces both
        {5.0, 3.0, 4.0, {b}},
    };
    for (const Case& k : cases) {
        bas_dot_distance() = {{"a", k.a}, {"b", k.b}, {"c", k.c}};
        // A fresh group for each round, so that the count covers this pick alone.
        Zor_group_rec result;
        gra_pick(dots_.type, nullptr, at, &result, nullptr, data_);
        ASSERT_EQ(result.count(), int(k.picked.size()));
        for (int i = 0; i < result.count(); ++i)
            EXPECT_EQ(result.at(i), k.picked[std::size_t(i)]);
    }
    basic_pick_tolerance = 0;
    // Only what is on the screen there competes.
    gra_erase_object(a, data_);
    // At distance 0.0 the erased a would win if it still took part; b at 3.0 is the nearest of
    // those left. The type is given through a node list this time, with the direct argument null.
    bas_dot_distance() = {{"a", 0.0}, {"b", 3.0}, {"c", 4.0}};
    Zor_group_rec result;
    zor_node_list_rec list;
    list.ref = dots_.type;
    gra_pick(nullptr, &list, at, &result, nullptr, data_);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0), b);
}

TEST_F(Strategy, ARectanglePickTakesEveryObjectInsideInTheOrderOfTheModel)
{
    Bdi_viewport* vp = open();
    Zor_object* a = created_dot("a");
    created_dot("b");
    Zor_object* c = created_dot("c");
    // b lies between a and c in the model but outside the rectangle, so c moves up to index 1 of
    // the result.
    bas_dot_inside() = {{"a", true}, {"b", false}, {"c", true}};
    zor_pick_coord first, second;
    first.pick_vpc.viewport = vp;
    second.pick_vpc.viewport = vp;
    Zor_group_rec result;
    gra_pick_in_rectangle(dots_.type, nullptr, first, second, &result, nullptr, data_);
    ASSERT_EQ(result.count(), 2);
    EXPECT_EQ(result.at(0), a);
    EXPECT_EQ(result.at(1), c);
}

TEST_F(Strategy, APickWithoutATypeIsRefusedAndOneWithBothStopsTheProgram)
{
    Bdi_viewport* vp = open();
    created_dot("a");
    zor_pick_coord at;
    at.pick_vpc.viewport = vp;
    Zor_group_rec result;
    {
        // The inner block limits the capture to the refused pick, ahead of the exit test below.
        Mes_print_capture out;
        gra_pick(nullptr, nullptr, at, &result, nullptr, data_);
        EXPECT_NE(out.text().find("Pick anything cannot be supported because there could be 'pick_complex' objects."),
                  std::string::npos)
            << out.text();
    }
    EXPECT_EQ(result.count(), 0);
    zor_node_list_rec list;
    list.ref = dots_.type;
    // Runs in a child process, so the stop does not end the test program. A death by signal passes
    // as well as a non-zero exit status; only a normal exit with 0 fails.
    EXPECT_EXIT(gra_pick(dots_.type, &list, at, &result, nullptr, data_),
                [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "");
}

TEST_F(Strategy, AViewportOfTheModuleGivesItsTypesTheirMethodsForItsType)
{
    Bdi_viewport* vp = open();
    const int n = vp->get_vp_number();
    // The method is looked up by the object's type together with the viewport's number, so one
    // type can have different methods in different viewports.
    EXPECT_EQ(basic_vis_method_node(&n_basic_group, n), &n_basic_group_full);
    EXPECT_EQ(basic_vis_method_node(&n_basic_user, n), &n_basic_user_full);
    EXPECT_TRUE(basic_type_visible(&n_basic_group, n));
    EXPECT_TRUE(basic_type_direct(&n_basic_group, n));
    // Scalars have no method: they are shown nowhere.
    EXPECT_EQ(basic_vis_method_node(&n_basic_scalar, n), nullptr);
    // A type without a method for the viewport counts as invisible there, not as an error.
    EXPECT_FALSE(basic_type_visible(&n_basic_scalar, n));
}

TEST_F(Strategy, AGroupIsDrawnThroughItsMembersWhenTheStrategyDrawsIt)
{
    open();
    Zor_object* a = created_dot("a");
    auto* group = static_cast<Basic_group*>(dbm_create_object(basket(), &n_basic_group));
    // The member goes in before the group is closed and drawn. Its own creation has already logged
    // a drawing, hence the clear below.
    group->list()->store_object(a);
    group->close(false, true);
    bas_dot_log().clear();
    // The group logs no line of its own. Its first drawing reaches a even though a had its own
    // first drawing before, and the highlight is passed on to the member in the same way.
    gra_draw_object_first_time(group, data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw a --"}));
    bas_dot_log().clear();
    gra_highlight_object(group, data_);
    EXPECT_EQ(bas_dot_log(), (Log{"draw a h-"}));
}
