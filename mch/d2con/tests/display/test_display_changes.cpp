// The model's count of display changes: every change of what a viewport
// may show moves it (creation, removal, deletion, evaluation, the
// graphic-state word, the visibility of a type), while what only reads the
// model, writes the word again with the same value or notes a figure a
// viewport left out does not.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

class DisplayChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        basket_ = dbm_get_active_basket();
        ASSERT_NE(basket_, nullptr);
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
    }
    Zor_object* point(double x, double y) { return d2con_create_point_relative(origin_, x, y, false); }

    Zor_basket_rec* basket_ = nullptr;
    Zor_object* origin_ = nullptr;
    D2con_d2_viewport vp_{nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
};

TEST_F(DisplayChanges, EveryKindOfChangeMovesTheModelsCount)
{
    Zor_object* a = point(1, 1);
    Zor_object* b = point(5, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Zor_object* line = d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->eval());
    Zor_object* model = basket_->get_owner();
    ASSERT_NE(model, nullptr);
    Zor_object* spare = point(9, 9);  // nothing depends on it
    ASSERT_NE(spare, nullptr);
    // Once the basic display is installed (by an earlier test of the
    // process), a viewport opens with its types visible already.
    gra_set_type_not_visible(&n_d2con_line, &vp_);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a new point", [&] { ASSERT_NE(point(7, 7), nullptr); }},
        {"a new line", [&] { ASSERT_NE(d2con_create_line_pointpoint(b, a, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr); }},
        {"an invalidation", [&] { line->uneval(true); }},
        {"the evaluation after it", [&] { ASSERT_TRUE(line->eval()); }},
        {"deletion", [&] { line->set_deleted(); }},
        {"undeletion", [&] { line->set_undeleted(); }},
        {"present in a viewport", [&] { gra_set_present(line, &vp_); }},
        {"visible in a viewport", [&] { gra_set_visible(line, &vp_); }},
        {"shown", [&] { gra_set_shown(line); }},
        {"highlighted", [&] { gra_set_marked(line); }},
        {"no longer highlighted", [&] { gra_set_not_marked(line); }},
        {"hidden", [&] { gra_set_not_shown(line); }},
        {"not visible", [&] { gra_set_not_visible(line, &vp_); }},
        {"the model present in the viewport", [&] { gra_set_present(model, &vp_); }},
        {"a type made visible", [&] { gra_set_type_visible(&n_d2con_line, &vp_); }},
        {"a type made invisible", [&] { gra_set_type_not_visible(&n_d2con_line, &vp_); }},
        {"a whole word", [&] { line->set_graphic_state(line->graphic_state() ^ c_drawn); }},
        {"an object freed", [&] { dbm_free_object(spare, 0); }},
    };
    for (const Change& c : changes) {
        const uint64_t before = basket_->display_changes();
        c.make();
        EXPECT_GT(basket_->display_changes(), before) << c.what;
    }
}

TEST_F(DisplayChanges, ReadingEvaluatedObjectsAndRepeatedWritesLeaveTheCount)
{
    Zor_object* a = point(2, 3);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->eval());
    gra_set_present(a, &vp_);
    gra_set_visible(a, &vp_);
    gra_set_type_visible(&n_d2con_point, &vp_);
    const uint64_t before = basket_->display_changes();
    EXPECT_TRUE(a->eval());
    gra_set_present(a, &vp_);
    gra_set_visible(a, &vp_);
    gra_set_not_marked(a);
    gra_set_type_visible(&n_d2con_point, &vp_);
    a->set_flag(flag_first_draw, false);  // a flag no picture depends on
    EXPECT_EQ(basket_->display_changes(), before);

    // The viewport's own note that it left the point out changes no picture
    // but counts in the viewport.
    const uint64_t marks = vp_.not_drawn_marks();
    vp_.mark_not_drawn(a);
    EXPECT_FALSE(gra_is_visible(a->graphic_state(), &vp_));
    EXPECT_EQ(basket_->display_changes(), before);
    EXPECT_EQ(vp_.not_drawn_marks(), marks + 1);
    vp_.mark_not_drawn(a);  // already left out
    EXPECT_EQ(vp_.not_drawn_marks(), marks + 1);
}

// Writes of graphic-state words alone are listed since a count, oldest
// first, with the word before and after; any other change since that count
// (or a change that concerns every model) answers false.
TEST_F(DisplayChanges, GraphicStateWritesAreListedUntilAnotherChange)
{
    Zor_object* a = point(2, 3);
    Zor_object* b = point(4, 1);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    const uint64_t since = basket_->display_changes();
    std::span<const Zor_graphic_state_change> writes;
    ASSERT_TRUE(basket_->graphic_state_changes_since(since, &writes));
    EXPECT_TRUE(writes.empty());

    const uint32_t a_before = a->graphic_state();
    gra_set_marked(a);
    gra_set_present(b, &vp_);
    gra_set_marked(a);  // the same word again: no write
    const uint64_t middle = basket_->display_changes();
    gra_set_not_marked(a);
    EXPECT_GT(basket_->display_changes(), since);
    ASSERT_TRUE(basket_->graphic_state_changes_since(since, &writes));
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].object, a);
    EXPECT_EQ(writes[0].before, a_before);
    EXPECT_TRUE(gra_is_marked(writes[0].after));
    EXPECT_EQ(writes[1].object, b);
    EXPECT_TRUE(gra_is_present(writes[1].after, &vp_));
    EXPECT_EQ(writes[2].object, a);
    EXPECT_FALSE(gra_is_marked(writes[2].after));
    ASSERT_TRUE(basket_->graphic_state_changes_since(middle, &writes));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].object, a);

    struct Other {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Other> others = {
        {"a point created", [&] { ASSERT_NE(point(7, 7), nullptr); }},
        {"a point deleted", [&] { b->set_deleted(); }},
        {"a type made visible", [&] { gra_set_type_visible(&n_d2con_line, &vp_); gra_set_type_not_visible(&n_d2con_line, &vp_); }},
    };
    for (const Other& o : others) {
        const uint64_t at = basket_->display_changes();
        gra_set_marked(a);
        o.make();
        EXPECT_FALSE(basket_->graphic_state_changes_since(at, &writes)) << o.what;
        // What came after it is listed again.
        const uint64_t after = basket_->display_changes();
        gra_set_not_marked(a);
        ASSERT_TRUE(basket_->graphic_state_changes_since(after, &writes)) << o.what;
        EXPECT_EQ(writes.size(), 1u) << o.what;
    }
}

TEST_F(DisplayChanges, MoreWritesThanTheListKeepsStillTellThatOnlyGraphicStatesChanged)
{
    Zor_object* a = point(2, 3);
    ASSERT_NE(a, nullptr);
    const uint64_t since = basket_->display_changes();
    EXPECT_TRUE(basket_->only_graphic_states_changed_since(since));
    // Far more writes than the list keeps.
    for (int i = 0; i < 200000; ++i)
        a->set_graphic_state(a->graphic_state() ^ c_highlight);
    std::span<const Zor_graphic_state_change> writes;
    EXPECT_FALSE(basket_->graphic_state_changes_since(since, &writes));
    EXPECT_TRUE(basket_->only_graphic_states_changed_since(since));
    // A value change is another matter.
    a->uneval(true);
    EXPECT_FALSE(basket_->only_graphic_states_changed_since(since));
    const uint64_t after = basket_->display_changes();
    EXPECT_TRUE(basket_->only_graphic_states_changed_since(after));
}

// Writes beyond the list are summed up in the bits they changed, for the
// readers that need no more; the writes after them are listed again.
TEST_F(DisplayChanges, WritesTheListHasNoRoomForAreToldByTheBitsTheyChanged)
{
    Zor_object* const a = point(2, 3);
    Zor_object* const b = point(4, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    uint32_t visible = 0;
    gra_set_visible(&visible, &vp_);
    const uint64_t since = basket_->display_changes();
    std::span<const Zor_graphic_state_change> writes;
    uint32_t unlisted = ~0u;
    ASSERT_TRUE(basket_->graphic_state_changes_since(since, &writes, &unlisted));
    EXPECT_EQ(unlisted, 0u);
    for (int i = 0; i < 200001; ++i)
        a->set_graphic_state(a->graphic_state() ^ visible);
    gra_set_marked(b);
    ASSERT_TRUE(basket_->graphic_state_changes_since(since, &writes, &unlisted));
    EXPECT_EQ(unlisted, visible);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().object, b);
    EXPECT_TRUE(gra_is_marked(writes.back().after));
    // Only the writes listed came after this count.
    const uint64_t later = basket_->display_changes();
    gra_set_not_marked(b);
    ASSERT_TRUE(basket_->graphic_state_changes_since(later, &writes, &unlisted));
    EXPECT_EQ(unlisted, 0u);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].object, b);
    // Bits of several kinds add up.
    for (int i = 0; i < 70000; ++i)
        a->set_graphic_state(a->graphic_state() ^ c_highlight);
    ASSERT_TRUE(basket_->graphic_state_changes_since(since, &writes, &unlisted));
    EXPECT_EQ(unlisted, visible | c_highlight);
    // Another change ends what any reader from before can be told.
    a->uneval(true);
    EXPECT_FALSE(basket_->graphic_state_changes_since(since, &writes, &unlisted));
    const uint64_t after = basket_->display_changes();
    gra_set_marked(b);
    ASSERT_TRUE(basket_->graphic_state_changes_since(after, &writes, &unlisted));
    EXPECT_EQ(unlisted, 0u);
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(DisplayChanges, ABasketMadeWhereAFreedOneWasDoesNotTakeUpItsCount)
{
    auto* first = new Zor_basket_rec();
    first->note_display_change();
    const uint64_t seen = first->display_changes();
    delete first;
    Zor_basket_rec second;
    EXPECT_GT(second.display_changes(), seen);
}

}  // namespace
