// The structure features on a window without a display: what the boxes
// say and how they are framed, the tree following the model's events
// (creation, removal, a move into another user object), the view commands
// on picked elements, and the picks of the structure windows' strategy.

#include <gtest/gtest.h>

#include "structure_fixture.h"

#include "lavis_display/s_generic_strat.h"
#include "lavis_display/s_lavis_strat.h"
#include "lavis_display/s_struct_feat.h"
#include "lavis_display/s_view_commands.h"

#include "lavis_core/s_display.h"
#include "lavis_core/s_struct_info.h"
#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_records/v_selection_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "runtime/mes_print.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Colour names as distinct indices, over the display side installed.
class Named_colours : public Lavis_display_interface {
public:
    explicit Named_colours(Lavis_display_interface* real) : real_(real) {}
    uint32_t color_index(const char* name) override
    {
        const auto it = indices_.find(name);
        if (it != indices_.end())
            return it->second;
        const auto index = static_cast<uint32_t>(indices_.size() + 1);
        indices_[name] = index;
        return index;
    }
    void view_command(Lavis_view_command c, const Basic_selection_rec* a, const Basic_selection_rec* b,
                      zor_boolean& ok) override
    {
        real_->view_command(c, a, b, ok);
    }
    uint32_t of(const char* name) { return color_index(name); }

private:
    Lavis_display_interface* real_;
    std::map<std::string, uint32_t> indices_;
};

class StructFeatures : public StructureFixture {
protected:
    xb_node_class* root() { return window_->tree()->get_root(); }
    // The event as the strategy dispatches it.
    void event(int code, Zor_object* object)
    {
        lavis_strat_event = code;
        void* reason = nullptr;
        lavis_method_features().handle_state_change(object, false, false, window_.get(), &reason);
    }
    // The window position of the element's box centre, after a layout.
    void at(xb_node_class* node, Basic_selection_rec* pick)
    {
        xb_viewport_class* tree = window_->tree();
        tree->get_root()->layout(true, tree);
        int32_t x = 0, y = 0, px = 0, py = 0;
        EXPECT_TRUE(tree->get_root()->get_position(tree, node, &x, &y));
        tree->tree_to_window(x + node->get_width() / 2, y + node->get_height() / 2, &px, &py);
        pick->press = pick->release = {double(px), double(py), window_.get()};
    }
};

TEST_F(StructFeatures, BoxesShowTheNameOrDefaultNameAndTheShapeSaysWhetherTheyHoldUserObjects)
{
    Zor_object* a = user("A");
    Zor_object* unnamed = user("X");
    unnamed->set_name("", false);
    user("inside", a->get_user_rec());
    struct_info* info = window_->info();
    EXPECT_EQ(*info->get_row_text(a, 0), "A");
    EXPECT_EQ(*info->get_row_text(unnamed, 0), "Default_name");
    EXPECT_FALSE(info->get_row_text(a, 1).has_value());
    EXPECT_EQ(info->get_shape(a), 4);
    EXPECT_EQ(info->get_shape(unnamed), 1);
    EXPECT_EQ(info->get_shape(view_), 2);
    EXPECT_TRUE(info->is_shown(a));
    EXPECT_FALSE(info->is_shown(view_));
}

TEST_F(StructFeatures, TheActiveLayersBoxHasTheActiveFrameColour)
{
    Lavis_display_interface* real = &lavis_display();
    Named_colours colours(real);
    lavis_install_display(&colours, "test");
    {
        struct_info info;
        Zor_object* a = user("A");
        Zor_object* b = user("B");
        dbm_set_active_basket(a->get_user_rec());
        EXPECT_EQ(info.get_frame_color(a), colours.of("red"));
        EXPECT_EQ(info.get_frame_color(b), colours.of("black"));
        EXPECT_EQ(info.get_row_fill_color(a, 0), colours.of("gold"));
        EXPECT_EQ(info.get_background_color(), colours.of("khaki4"));
        EXPECT_EQ(info.get_row_text_color(), colours.of("sienna2"));
        dbm_set_active_basket(model_->get_user_rec());
    }
    lavis_install_display(real, "lavis display");
}

// The command that makes a user object drops its action: the object has no
// creator that would draw it, so the command has it drawn once it is
// closed; a refused command draws nothing.
TEST_F(StructFeatures, AUserObjectMadeByTheCommandIsDrawnForTheFirstTime)
{
    struct First_draws : Lavis_display_interface {
        void draw_first_time(Zor_object* object) override { drawn.push_back(object); }
        std::vector<Zor_object*> drawn;
    } first_draws;
    Lavis_display_interface* real = &lavis_display();
    lavis_install_display(&first_draws, "test");
    testing::internal::CaptureStdout();
    const int status = kex_run_program_text("u = udo_create(false, \"Made\")\nr = udo_create(false, \"\")\n");
    const std::string out = testing::internal::GetCapturedStdout();
    lavis_install_display(real, "lavis display");
    EXPECT_EQ(status, 0) << out;
    Zor_object* made = model_->get_user_rec()->find_object_by_name("Made");
    ASSERT_NE(made, nullptr) << out;
    EXPECT_EQ(first_draws.drawn, std::vector<Zor_object*>{made});
    EXPECT_NE(out.find("No name was specified"), std::string::npos) << out;
}

TEST_F(StructFeatures, TheTreeFollowsCreationRemovalAndMoves)
{
    Zor_object* a = user("A");
    event(lavis_ev_create, a);
    EXPECT_EQ(tree_text(window_.get()), "-/A ");
    // Made inside a shown layer: a child of the layer's element.
    Zor_object* c = user("C", a->get_user_rec());
    event(lavis_ev_create, c);
    Zor_object* b = user("B");
    event(lavis_ev_create, b);
    EXPECT_EQ(tree_text(window_.get()), "-/A A/C -/B ");
    // Removed: its shown sub-objects go up in its place.
    Zor_object* d = user("D", c->get_user_rec());
    event(lavis_ev_create, d);
    EXPECT_EQ(tree_text(window_.get()), "-/A A/C C/D -/B ");
    event(lavis_ev_remove, c);
    EXPECT_EQ(tree_text(window_.get()), "-/A A/D -/B ");
    // Moved into B: the element moves, no second one is made.
    d->set_basket(b->get_user_rec());
    event(lavis_ev_assign_viewport, d);
    EXPECT_EQ(tree_text(window_.get()), "-/A -/B B/D ");
    // A state change refreshes the box: the name shows.
    d->set_name("D2", false);
    event(lavis_ev_state_change, d);
    xb_list_class list;
    root()->collect_nodes_of_object(&list, d);
    ASSERT_EQ(list.count(), 1);
    EXPECT_STREQ(static_cast<xb_node_class*>(list.first())->get_content()->get_row_text(0), "D2");
    // An object of no user type is no element.
    event(lavis_ev_create, view_);
    EXPECT_EQ(tree_text(window_.get()), "-/A -/B B/D2 ");
}

TEST_F(StructFeatures, ShowingASubStructureTogglesAndExpandingAddsOneLevel)
{
    Zor_object* a = user("A");
    Zor_object* c = user("C", a->get_user_rec());
    user("E", c->get_user_rec());
    Lavis_struct_feat f;
    xb_node_class* ea = f.create_element(window_.get(), root(), a, nullptr);
    zor_boolean ok = true;
    Basic_selection_rec pick;
    at(ea, &pick);
    lavis_run_view_command(Lavis_view_command::expand_one_level, &pick, nullptr, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(tree_text(window_.get()), "-/A A/C ");
    lavis_run_view_command(Lavis_view_command::show_substructure, &pick, nullptr, ok);
    EXPECT_EQ(tree_text(window_.get()), "-/A ");
    at(root()->first_child(), &pick);
    lavis_run_view_command(Lavis_view_command::show_substructure, &pick, nullptr, ok);
    EXPECT_EQ(tree_text(window_.get()), "-/A A/C C/E ");
    EXPECT_TRUE(ok);
}

TEST_F(StructFeatures, ViewCommandsRefuseOtherWindowsAndPicksOfNothing)
{
    Mes_print_capture captured;
    zor_boolean ok = true;
    Basic_selection_rec nowhere;
    nowhere.press.viewport = nullptr;
    lavis_run_view_command(Lavis_view_command::centre, &nowhere, nullptr, ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(captured.text().find("This kind of operation is only allowed on structure windows"), std::string::npos);
    ok = true;
    Basic_selection_rec empty;
    empty.press = empty.release = {10, 10, window_.get()};
    lavis_run_view_command(Lavis_view_command::expand_one_level, &empty, nullptr, ok);
    EXPECT_TRUE(ok);  // counts as done without effect
    EXPECT_NE(captured.text().find("No structure element selected"), std::string::npos);
    // A window cannot be its own detail; a box of no width is too small.
    Basic_selection_rec box;
    box.press = {10, 10, window_.get()};
    box.release = {60, 40, window_.get()};
    Basic_selection_rec detail;
    detail.press = detail.release = {5, 5, window_.get()};
    lavis_run_view_command(Lavis_view_command::make_detail, &box, &detail, ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(captured.text().find("This box is too small"), std::string::npos) << captured.text();
    Shown_structure other(view_, 300, 200);
    detail.press = detail.release = {5, 5, &other};
    box.release.x = box.press.x;
    ok = true;
    lavis_run_view_command(Lavis_view_command::make_detail, &box, &detail, ok);
    EXPECT_FALSE(ok);
    // The detail of an overview cannot be turned alone.
    box.release.x = 80;
    ok = true;
    lavis_run_view_command(Lavis_view_command::make_detail, &box, &detail, ok);
    EXPECT_TRUE(ok) << captured.text();
    EXPECT_EQ(other.tree()->get_overview(), window_->tree());
    Basic_selection_rec on_detail;
    on_detail.press = on_detail.release = {5, 5, &other};
    lavis_run_view_command(Lavis_view_command::toggle_direction, &on_detail, nullptr, ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(captured.text().find("Please set direction in the overview window"), std::string::npos);
    // Making the overview a detail of its own detail is a cycle.
    Basic_selection_rec back_box;
    back_box.press = {10, 10, &other};
    back_box.release = {60, 40, &other};
    Basic_selection_rec back_detail;
    back_detail.press = back_detail.release = {5, 5, window_.get()};
    ok = true;
    lavis_run_view_command(Lavis_view_command::make_detail, &back_box, &back_detail, ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(captured.text().find("Cyclic structure details are not possible"), std::string::npos);
}

TEST_F(StructFeatures, APickInAStructureWindowReturnsTheObjectOfTheNearestElement)
{
    Zor_object* a = user("A");
    Zor_object* b = user("B");
    Lavis_struct_feat f;
    xb_node_class* ea = f.create_element(window_.get(), root(), a, nullptr);
    xb_node_class* eb = f.create_element(window_.get(), root(), b, nullptr);
    lavis_strat_class strategy;
    for (auto [node, object] : {std::pair{ea, a}, std::pair{eb, b}}) {
        Basic_selection_rec pick;
        at(node, &pick);
        zor_pick_coord coord;
        coord.pick_vpc = pick.press;
        Zor_group_rec result;
        EXPECT_EQ(strategy.PICK(nullptr, nullptr, coord, &result, nullptr, nullptr), 1);
        ASSERT_EQ(result.count(), 1);
        EXPECT_EQ(result.at(0), object);
    }
    // A rectangle round both boxes, corners in either order.
    xb_viewport_class* tree = window_->tree();
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    tree->tree_to_window(-1000, -1000, &x0, &y0);
    tree->tree_to_window(1000, 1000, &x1, &y1);
    zor_pick_coord first, second;
    first.pick_vpc = {double(x1), double(y1), window_.get()};
    second.pick_vpc = {double(x0), double(y0), window_.get()};
    Zor_group_rec inside;
    EXPECT_EQ(strategy.PICK_IN_RECTANGLE(nullptr, nullptr, first, second, &inside, nullptr, nullptr), 2);
    // Another window: nothing.
    Zor_group_rec none;
    zor_pick_coord elsewhere;
    EXPECT_EQ(strategy.PICK(nullptr, nullptr, elsewhere, &none, nullptr, nullptr), 0);
    EXPECT_TRUE(none.is_empty());
}

}  // namespace
