// Object types with sub-object types in the create, edit, delete and browse
// dialogs: the level of sub-object types opened by a pick or by
// sub_obj_event, left by base_obj_event and top_obj_event; the nested
// creation of one object; a repetition of alternatives filled from one
// selection of several objects.

#include "dia_test_put_back.h"
#include "dia_edit_fixture.h"
#include "dia_mode_windows_fixture.h"

#include "dialog/dia_browse.h"
#include "dialog/dia_create.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_mode_dialogs.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <string>
#include <vector>

namespace {

std::string names(const std::vector<zor_node_rec*>& nodes)
{
    std::string out;
    for (zor_node_rec* n : nodes)
        out += (out.empty() ? "" : ",") + std::string(n != nullptr ? dbm_node_name(n) : "-");
    return out;
}

// Column window 1 of the mode dialogs as the dialogs fill it: each list
// shown ("types@highlighted", "sub" and "del" as flagged), each highlight.
class Recording_windows : public Dia_mode_windows_interface {
public:
    void show_types(const std::vector<zor_node_rec*>& types, zor_node_rec* highlighted, zor_boolean sub,
                    zor_boolean delete_mode) override
    {
        shown.push_back(names(types) + "@" + (highlighted != nullptr ? dbm_node_name(highlighted) : "") +
                        (sub ? " sub" : "") + (delete_mode ? " del" : ""));
    }
    void highlight_type(zor_node_rec* type) override { highlighted.push_back(dbm_node_name(type)); }
    void mark_types(const std::vector<zor_node_rec*>& types) override { marked.push_back(names(types)); }
    void clear_lower_windows() override { ++lower_cleared; }
    std::vector<std::string> shown, highlighted, marked;
    int lower_cleared = 0;
};

class Sub_objects : public Mode_windows_fixture<Edit_fixture, Recording_windows> {
protected:
    // A free object of the type; a circle's centre is `at`.
    static Zor_object* figure(zor_node_rec* type, Zor_object* at = nullptr)
    {
        Zor_object* o = dbm_create_object(dbm_get_active_basket(), type);
        if (at != nullptr)
            o->set_object_property(at, geo().p_circle_centre);
        o->close(true, true);
        return o;
    }
    // The objects of the type (exactly, not its sub-object types) alive in
    // the model.
    static std::vector<Zor_object*> objects_of(zor_node_rec* type)
    {
        std::vector<Zor_object*> out;
        for (Zor_object* o = dbm_get_active_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_main_type() == type && !o->deleted_on())
                out.push_back(o);
        return out;
    }
    static Zor_object* centre_of(Zor_object* o) { return static_cast<Geo_figure*>(o)->at; }
    bool text_pending_alone()
    {
        const bool text = pending("text_event");
        dia_accept_event();
        return text && eve_pending_own_messages() == 0;
    }
};

TEST(SubObjectTypes, PreselectionTakesTheFirstExplicitSubTypeOnlyWhenItAsksForInput)
{
    class Host : public Dia_create_host_interface {
    public:
        zor_boolean on = false;
        zor_boolean preselection_on() override { return on; }
    } host;
    Dia_create_host_interface* module_host = dia_install_create_host(&host, "test");
    const Geo_schema& s = geo();
    EXPECT_EQ(dia_preselect_sub_object(s.o_circle), nullptr) << "the switch is off";
    host.on = true;
    struct Case {
        zor_node_rec* type;
        zor_node_rec* expected;
    };
    const Case cases[] = {
        {s.o_circle, s.o_ring},   // ring inherits circle's property
        {s.o_figure, nullptr},    // blob is implicit; square asks for nothing
        {s.o_square, nullptr},    // no sub-object types
        {s.o_point, nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dia_preselect_sub_object(c.type), c.expected) << (c.type ? dbm_node_name(c.type) : "none");
    dia_test_put_back(dia_install_create_host, module_host);
}

TEST_P(Sub_objects, AnEditPickOfASubObjectOpensItsLevelAndEditsItAtOnce)
{
    struct Case {
        zor_node_rec* type;
        std::vector<std::string> shown;
        std::vector<std::string> highlighted;
    };
    const Case cases[] = {
        {geo().o_circle, {"blob,square,circle@circle sub"}, {"circle"}},
        // A sub-object type's own sub-object type: one level deeper.
        {geo().o_ring, {"blob,square,circle@circle sub", "ring@ring sub"}, {"circle", "ring"}},
    };
    for (const Case& c : cases) {
        windows = Recording_windows{};
        Zor_object* o = figure(c.type, point(50, 50));
        post_group({o});
        post("cancel_event"); // ends the edit of o
        post("text_event");
        const Dialog_snapshot before;
        dia_edit_type_dialog(geo().o_figure, nullptr);
        EXPECT_EQ(windows.shown, c.shown) << dbm_node_name(c.type);
        EXPECT_EQ(windows.highlighted, c.highlighted) << dbm_node_name(c.type);
        EXPECT_EQ(windows.lower_cleared, 1) << "one object edited";
        EXPECT_TRUE(reported().empty()) << reported().front();
        EXPECT_TRUE(before.unchanged());
        EXPECT_EQ(dia_highlighted_objects().count(), 0);
        EXPECT_TRUE(text_pending_alone());
    }
}

TEST_P(Sub_objects, TheSubObjectLevelWalksItsTypesOpensDeeperLevelsAndIsLeftByBaseObj)
{
    Zor_object* sq = figure(geo().o_square);
    post_group({sq});
    post("cancel_event");                        // ends the edit of sq
    post_type("object_event", geo().o_ring);     // not a sub-object type of figure
    post_type("object_event", geo().o_circle);
    post_type("sub_obj_event", geo().o_circle);  // circle's own level: ring
    post("base_obj_event");                      // back to circle
    post("base_obj_event");                      // back to figure
    post("text_event");
    const Dialog_snapshot before;
    dia_edit_type_dialog(geo().o_figure, nullptr);
    EXPECT_EQ(windows.shown, (std::vector<std::string>{"blob,square,circle@square sub", "ring@ring sub"}));
    EXPECT_EQ(windows.highlighted, (std::vector<std::string>{"square", "square", "circle", "ring"}));
    EXPECT_EQ(windows.lower_cleared, 1);
    EXPECT_EQ(reported(), std::vector<std::string>{"37 The selected object was not found as a 'sub_object'"});
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(text_pending_alone());

    // The level of the type picked under, whatever type the event names;
    // a type without sub-object types has none.
    reported().clear();
    post_type("sub_obj_event", geo().o_circle);
    post("text_event");
    dia_edit_type_dialog(geo().o_square, nullptr);
    EXPECT_EQ(reported(), std::vector<std::string>{"38 No 'sub_object' types available for this object type"});
    EXPECT_TRUE(text_pending_alone());
}

TEST_P(Sub_objects, TheDeleteLoopDeletesObjectsOfTheSubObjectLevelAndMarksTheTypesAgain)
{
    dia_reset_state(dia_delete_mode);
    dbm_append_to_nodelist(dia_get_del_obj_types(), geo().o_square, true);
    Zor_object* sq = figure(geo().o_square);
    Zor_object* c = figure(geo().o_circle, point(50, 50));
    post_type("sub_obj_event", geo().o_figure);
    post_group({sq, c}); // only squares are for deletion
    post("sel_acc_event");
    post("base_obj_event");
    post("text_event");
    zor_node_rec* type = geo().o_square;
    dia_delete_loop(&type);
    EXPECT_TRUE(sq->deleted_on());
    EXPECT_FALSE(c->deleted_on());
    EXPECT_EQ(type, geo().o_square) << "the first type for deletion";
    EXPECT_EQ(windows.shown, std::vector<std::string>{"blob,square,circle@ sub del"});
    // Marked in the sub-object list, then cleared and marked again in the
    // restored column.
    EXPECT_EQ(windows.marked, (std::vector<std::string>{"square", "", "square"}));
    EXPECT_TRUE(text_pending_alone());
}

TEST_P(Sub_objects, BrowsingAPickedSubObjectOpensItsLevelAndChangesNothing)
{
    Zor_object* c = figure(geo().o_circle, point(50, 50));
    const std::string before = geo_dump_model(dbm_get_active_basket());
    post_group({c});
    post("text_event");
    dia_browse_objects_of_type(geo().o_figure, nullptr);
    EXPECT_EQ(windows.shown, std::vector<std::string>{"blob,square,circle@circle sub"});
    EXPECT_EQ(geo_dump_model(dbm_get_active_basket()), before);
    EXPECT_EQ(dia_highlighted_objects().count(), 0);
    EXPECT_TRUE(text_pending_alone());
    // Opened without an object: the first sub-object type.
    post("text_event");
    dia_browse_sub_types(geo().o_figure, nullptr);
    EXPECT_EQ(windows.shown.back(), "blob,square,circle@blob sub");
    EXPECT_TRUE(text_pending_alone());
}

TEST_P(Sub_objects, TheCreateLevelMakesTheChosenSubObjectsAndTopObjEndsEveryLevel)
{
    dia_reset_state(dia_create_mode);
    Zor_object* centre = point(50, 50);
    post_item("object_event", geo().o_square);   // no input: made once
    post_item("object_event", geo().o_ring);     // not a sub-object type of figure
    post_item("sub_obj_event", geo().o_circle);  // circle's level
    post_item("object_event", geo().o_ring);
    post_pick(50, 50, 50, 50);                   // the ring's centre
    post_item("top_obj_event", nullptr);
    dia_add_input_mask(ev("sub_obj_event")); // the group loop's, around this level
    const Dialog_snapshot before;
    dia_create_sub_object_dialog(geo().o_figure);
    ASSERT_EQ(objects_of(geo().o_square).size(), 1u);
    ASSERT_EQ(objects_of(geo().o_ring).size(), 1u);
    EXPECT_EQ(centre_of(objects_of(geo().o_ring).front()), centre);
    EXPECT_EQ(reported(), std::vector<std::string>{"37 The selected object was not found as a 'sub_object'"});
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(pending("top_obj_event")) << "for the level above";
    dia_accept_event();
    EXPECT_EQ(eve_pending_own_messages(), 0);
}

TEST_P(Sub_objects, BaseObjLeavesTheChosenSubTypeAndASecondOneLeavesTheLevel)
{
    dia_reset_state(dia_create_mode);
    point(50, 50);
    post_item("object_event", geo().o_ring);
    post_pick(50, 50, 50, 50);
    post_item("base_obj_event", nullptr); // ring no longer chosen: the level waits
    post_item("base_obj_event", nullptr); // and is left
    post("text_event");                   // for whoever comes next
    dia_create_sub_object_dialog(geo().o_circle);
    EXPECT_EQ(objects_of(geo().o_ring).size(), 1u);
    EXPECT_FALSE(dia_has_event());
    EXPECT_EQ(eve_pending_own_messages(), 1) << "the text event was not taken";
}

TEST_P(Sub_objects, WithPreselectionTheLevelStartsAtTheFirstSubTypeThatAsksForInput)
{
    dia_reset_state(dia_create_mode);
    host_.preselection = true;
    Zor_object* centre = point(50, 50);
    post_pick(50, 50, 50, 50);            // the preselected ring's centre
    post_item("top_obj_event", nullptr);
    dia_create_sub_object_dialog(geo().o_circle);
    ASSERT_EQ(objects_of(geo().o_ring).size(), 1u);
    EXPECT_EQ(centre_of(objects_of(geo().o_ring).front()), centre);
    EXPECT_TRUE(pending("top_obj_event"));
    dia_accept_event();
    // The figure's first explicit sub-object type asks for nothing: the
    // level waits without one.
    post_item("top_obj_event", nullptr);
    dia_create_sub_object_dialog(geo().o_figure);
    EXPECT_TRUE(objects_of(geo().o_square).empty());
    EXPECT_TRUE(pending("top_obj_event"));
}

TEST_P(Sub_objects, ANestedCreationOfOneObjectAsksItsPropertiesAndKeepsTheDialogState)
{
    dia_reset_state(dia_edit_mode);
    Zor_object* centre = point(50, 50);
    post_pick(50, 50, 50, 50);
    const Dialog_snapshot before;
    zor_boolean ok = false;
    Zor_object* made = dia_sub_create_object(geo().o_circle, &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_main_type(), geo().o_circle);
    EXPECT_EQ(centre_of(made), centre);
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(dia_has_event());

    // Cancelled: nothing is left of it.
    post("cancel_event");
    const uint32_t objects = dbm_get_active_basket()->object_count();
    ok = true;
    EXPECT_EQ(dia_sub_create_object(geo().o_circle, &ok), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dbm_get_active_basket()->object_count(), objects);
    EXPECT_TRUE(before.unchanged());
    ok = true;
    EXPECT_EQ(dia_sub_create_object(nullptr, &ok), nullptr);
    EXPECT_FALSE(ok);
}

TEST_P(Sub_objects, OneSelectionFillsARepetitionOfObjectAlternativesWithObjectsOfTheirTypesOnly)
{
    dia_reset_state(dia_create_mode);
    Zor_object* a = point(50, 50);
    Zor_object* b = point(100, 50);
    Zor_object* sq = figure(geo().o_square);
    Zor_object* seg = object_of(geo().o_segment); // of neither branch
    post_group({a, seg, sq, b});
    post("sel_acc_event");
    const Dialog_snapshot before;
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_gather, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    ASSERT_NE(action, nullptr);
    std::vector<Zor_object*> items;
    for (Zor_par* e = static_cast<Zor_star*>(action->get_pars())->first(); e != nullptr; e = e->get_next())
        items.push_back(e->get_object());
    EXPECT_EQ(items, (std::vector<Zor_object*>{a, sq, b}));
    EXPECT_EQ(geo_point(result)->pos.x, 150);
    EXPECT_EQ(geo_point(result)->pos.y, 1) << "one figure";
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(before.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Depth24, Sub_objects, ::testing::Values(24));

} // namespace
