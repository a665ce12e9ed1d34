// The clipboard's copy and paste with their windows, without a display: a
// paste goes into the model its window shows (without a window into the
// active one); a copy picked in a structure window is placed without
// displacement. A copy tells a window of another kind of itself
// ("clipboardcopy", the selection held for the time of the request), never
// a 2D construction viewport or a structure window. (A paste onto a
// layer's element in a structure window is tried in the running engine.)

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_dupl_clipboard_view.h"
#include "d2con_core/s_dupl_tool.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_display/lavis_display.h"
#include "lavis_display/o_structure.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "lavis_core/s_display.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A structure window without an X window that shows the view.
class Structure_window : public Lavis_structure {
public:
    // Links view and window both ways: the window keeps the view in corresponding_view, the view's
    // record points back to the window. Both links and the size are set before
    // basic_apply_view_to_viewport, which is handed only the window.
    Structure_window(Basic_view* view, double width, double height)
        : Lavis_structure(nullptr, "Lavis_structure", false, &n_lavis_structure, false, 0, false, 0, false, width,
                          false, height)
    {
        corresponding_view = view;
        set_view_size(width, height);
        view->record()->window = this;
        basic_apply_view_to_viewport(this);
    }
};

// A window of another kind that keeps the requests it hears, with the
// clipboard viewport group's size at that moment.
class Listening_window : public Zor_viewport_window {
public:
    explicit Listening_window(zor_node_rec* type)
        : Zor_viewport_window(nullptr, "listening", false, type, false, 0, false, 0, false, 100, false, 100)
    {
    }
    // Reads the clipboard's group and viewport during the call, because the announcement holds the
    // selection only that long. Read after the return, the group would be empty and the viewport
    // null.
    zor_boolean is_special_window(void* node, zor_boolean) override
    {
        heard.push_back(static_cast<zor_node_rec*>(node));
        held = dupl3_clipboard_group().count();
        held_here = dupl3_clipboard_viewport() == this;
        return false;
    }
    std::vector<zor_node_rec*> heard;
    // Overwritten by each request, so held and held_here describe the last one, while heard keeps
    // them all.
    int held = 0;
    bool held_here = false;
};

// Makes the point "p" at 10, 20 from the model's origin. The coordinates expected in the tests are
// worked out from this position.
const char* const model_text = R"kex(o = search_obj("origin", model())
p = point_relative(o, length_absolute(10), length_absolute(20))
name(p, "p")
)kex";

// Sets up one model with the point "p", shown by a 2D viewport and by a structure window. The
// tests run the copy and paste actions with picks in either window, then read the result back from
// the model as the points that were not there after the set-up.
class ClipboardWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        fut_batch = true;
        obj_register();
        pcl_link_units();
        basic_display_install();
        d2con_connect_install();
        lavis_display_install();
        lavis_display().init_graphics();
        Zor_basket_rec* basket = dbm_get_active_basket();
        // The active basket outlives a test, so a "p" of an earlier one may still be in it. It is
        // deleted first, so that the lookup by name below means the point just made.
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_name() != nullptr && std::string(o->get_name()) == "p")
                o->set_deleted();
        model_ = basket;
        ASSERT_EQ(kex_run_program_text(model_text), 0);
        point_ = basket->find_object_by_name("p");
        ASSERT_NE(point_, nullptr);
        auto* plane = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        ASSERT_NE(plane, nullptr);
        // This link makes the viewport a window of the model. The paste test relies on it: the
        // target follows from the window even when another model is active.
        basic_view_link_make(plane).user = basket->get_owner();
        d2_ = std::make_unique<D2_offscreen_viewport>(plane, 400, 400, 4);
        basic_apply_default_vis_methods(d2_.get());
        auto* tree = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        ASSERT_NE(tree, nullptr);
        tree->record()->init(basket->get_owner(), &n_lavis_structure, tree);
        tree->set_evaluated_in_basket();
        basic_view_link_make(tree).user = basket->get_owner();
        structure_ = std::make_unique<Structure_window>(tree, 400, 300);
        // Has to come last: copies_in counts as a copy whatever is not in this list, so the point,
        // both views and leftovers of earlier tests must be in it.
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            before_.push_back(o);
    }
    void TearDown() override
    {
        structure_.reset();
        d2_.reset();
        // The clipboard's tool is global and would otherwise carry this test's copy into the next
        // test.
        d2con_set_clipboard_tool(nullptr);
    }

    struct Pick {
        double x = 0, y = 0;
        Zor_viewport_window* window = nullptr;
    };
    static Pick at(double x, double y, Zor_viewport_window* window) { return {x, y, window}; }
    static void fill(Basic_selection_rec* record, const Pick& pick)
    {
        // Press and release are the same position, as for a click without dragging.
        record->press = record->release = {pick.x, pick.y, pick.window};
    }
    // Runs the copy command on the point, with the pick as its reference position. Both records
    // are handed over by address and live until close has returned. False means that the action
    // was not created or did not close.
    bool copy(const Pick& pick)
    {
        Zor_action* a = dbm_create_pseudo_interactive_action(model_, &n_d2con_copy_paste_copy);
        if (a == nullptr)
            return false;
        a->store_enum_par(&n_d2con_copy_paste_enu_copy, &n_d2con_copy_paste_copy_copycut);
        Basic_selection_rec where;
        fill(&where, pick);
        a->store_value_par(&where, &n_d2con_copy_paste_copy_pos1);
        Basic_group_rec list;
        list.store_object(point_);
        a->store_value_par(&list, &n_d2con_copy_paste_copy_list);
        return a->close(true, true);
    }
    bool paste(const Pick& pick)
    {
        // The action is always created in model_, even where the copy is expected elsewhere. Only
        // the pick's window or the active basket can therefore send it to another model.
        Zor_action* a = dbm_create_pseudo_interactive_action(model_, &n_d2con_copy_paste_paste);
        if (a == nullptr)
            return false;
        Basic_selection_rec where;
        fill(&where, pick);
        a->store_value_par(&where, &n_d2con_copy_paste_paste_pos2);
        return a->close(true, true);
    }
    // The points of the basket made after the set-up, as "x y".
    std::vector<std::string> copies_in(Zor_basket_rec* basket)
    {
        std::vector<std::string> found;
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            const bool made = std::find(before_.begin(), before_.end(), o) == before_.end();
            // Deleted objects and those without a point record give null and are passed over. The
            // rest are listed in basket order, rounded to whole numbers so that small floating
            // point differences do not matter.
            const D2con_point_rec* r = made && !o->deleted_on() ? zor_record_of<D2con_point>(o) : nullptr;
            if (r != nullptr)
                found.push_back(std::to_string(std::lround(r->x)) + " " + std::to_string(std::lround(r->y)));
        }
        return found;
    }

    Zor_basket_rec* model_ = nullptr;
    Zor_object* point_ = nullptr;
    std::unique_ptr<D2_offscreen_viewport> d2_;
    std::unique_ptr<Structure_window> structure_;
    std::vector<Zor_object*> before_;
};

TEST_F(ClipboardWindows, APasteGoesIntoTheModelItsWindowShows)
{
    ASSERT_TRUE(copy(at(10, 20, d2_.get())));
    Zor_object* other = dbm_new_model("other", "", true, false, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // What the new model holds from the start is added to the list, so that none of it is taken
    // for a copy.
    for (Zor_object* o = other->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        before_.push_back(o);
    dbm_set_active_basket(other->get_user_rec());
    ASSERT_TRUE(paste(at(10, 20, d2_.get())));
    // The paste is picked where the copy was, at 10, 20, so the displacement is zero and the copy
    // lies on the original. The other model is active here and still gets nothing.
    EXPECT_EQ(copies_in(model_), std::vector<std::string>{"10 20"});
    EXPECT_TRUE(copies_in(other->get_user_rec()).empty());
    // Without a window: into the active model.
    ASSERT_TRUE(paste(at(15, 20, nullptr)));
    // The pick moved from 10, 20 to 15, 20, a displacement of 5, 0, which puts the copy at 15, 20.
    EXPECT_EQ(copies_in(other->get_user_rec()), std::vector<std::string>{"15 20"});
    EXPECT_EQ(dbm_get_active_basket(), other->get_user_rec());
    // The next set-up takes the active basket as its model, so the first model has to be active
    // again.
    dbm_set_active_basket(model_);
}

TEST_F(ClipboardWindows, ACopyPickedInAStructureWindowIsPlacedWithoutDisplacement)
{
    // Picked in the 2D viewport: moved from the copy's pick to the paste's.
    ASSERT_TRUE(copy(at(10, 10, d2_.get())));
    ASSERT_TRUE(paste(at(30, 40, d2_.get())));
    // From 10, 10 to 30, 40 is a displacement of 20, 30, so the point at 10, 20 is copied to 30,
    // 50.
    EXPECT_EQ(copies_in(model_), std::vector<std::string>{"30 50"});
    // Picked in the structure window: where the original is.
    ASSERT_TRUE(copy(at(50, 50, structure_.get())));
    ASSERT_TRUE(paste(at(30, 40, d2_.get())));
    const std::vector<std::string> both = copies_in(model_);
    // The first copy is still there and comes first. Had the structure window's pick at 50, 50
    // counted, the displacement of -20, -10 would have put the second at -10, 10 instead of 10,
    // 20.
    EXPECT_EQ(both, (std::vector<std::string>{"30 50", "10 20"}));
}

TEST_F(ClipboardWindows, OnlyAWindowOfAnotherKindHearsOfACopy)
{
    Zor_group_rec selection;
    selection.store_object(point_);
    // The selection is not empty here, so the silence can only come from the window's type.
    for (zor_node_rec* type : {&n_d2con_d2_viewport, &n_lavis_structure}) {
        Listening_window window(type);
        dupl3_announce_clipboard_copy(selection, &window);
        EXPECT_TRUE(window.heard.empty()) << type->name;
    }
    Listening_window other(&n_basic_x_3d_viewport);
    // The window that does hear the next announcement stays silent here, so an empty selection
    // alone is enough to suppress the request.
    dupl3_announce_clipboard_copy(Zor_group_rec(), &other);
    EXPECT_TRUE(other.heard.empty()) << "an empty selection";
    dupl3_announce_clipboard_copy(selection, &other);
    // Exactly one entry: the earlier empty announcement added none, and this one asks once.
    ASSERT_EQ(other.heard, std::vector<zor_node_rec*>{&n_d2con_d2_multi_purpose_clipboardcopy});
    EXPECT_EQ(other.held, 1);
    EXPECT_TRUE(other.held_here);
    // Held only for the time of the request.
    EXPECT_TRUE(dupl3_clipboard_group().is_empty());
    EXPECT_EQ(dupl3_clipboard_viewport(), nullptr);
}

}  // namespace
