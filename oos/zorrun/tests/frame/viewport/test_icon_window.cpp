// Icon windows without a display: pressing, groups and their events.

#include <gtest/gtest.h>

#include "frame/ima_draw.h"
#include "frame/vp_hooks.h"
#include "frame/zor_icon_window.h"

#include "dbm/zor_node.h"
#include "runtime/hashtable.h"

#include <string>
#include <vector>

namespace {

// Puts a recording events interface in place of a real one and checks which events a press on an
// icon window asks for. The fixture installs the recorder before each of its tests and removes it
// afterwards; the tests then press windows through call_action and compare the kinds and nodes
// kept, in the order they came. Highlight, group membership and the returned value are read from
// the windows themselves. The last test needs none of this and checks how icon pixels are scaled.
class Recorder : public Frame_events_interface {
public:
    // Gives no event back, so nothing beyond the two lists changes. Both grow together: the same
    // index in kinds and nodes belongs to one call.
    Zor_event* make_event(const Frame_event_args& e) override
    {
        kinds.push_back(e.kind);
        nodes.push_back(e.node);
        return nullptr;
    }
    std::vector<Frame_event_kind> kinds;
    std::vector<zor_node_rec*> nodes;
};

class IconWindows : public ::testing::Test {
protected:
    void SetUp() override { frame_install_events(&recorder, "test"); }
    // The recorder dies with the fixture, so the pointer to it must not stay installed.
    void TearDown() override { frame_install_events(nullptr, nullptr); }
    Recorder recorder;
    zor_node_rec node_a, node_b;
};

TEST_F(IconWindows, PressingARunningActionCancelsItOnly)
{
    Zor_icon_window w(nullptr, "icon", false, 0, false, 0, 28, 28);
    w.set_contents(1, 3, "Go", &node_a, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(w.is_highlighted());
    EXPECT_TRUE(w.call_action(nullptr));
    EXPECT_FALSE(w.is_highlighted());
    // Compares the whole list: a node event for node_a beside the cancel would fail here.
    EXPECT_EQ(recorder.kinds, std::vector<Frame_event_kind>{Frame_event_kind::cancel});
}

TEST_F(IconWindows, PressingAnotherMemberOfAGroupCancelsAndPostsItsEvent)
{
    // Declared before the windows and so destroyed after them, because each window takes itself
    // out of the group when it goes.
    hashtable_rec group;
    Zor_icon_window running(nullptr, "a", false, 0, false, 0, 28, 28);
    Zor_icon_window pressed(nullptr, "b", false, 30, false, 0, 28, 28);
    Zor_icon_window silent(nullptr, "c", false, 60, false, 0, 28, 28);
    running.set_contents(1, 1, "A", &node_a, nullptr, nullptr, nullptr, true);
    pressed.set_contents(1, 2, "B", &node_b, nullptr, nullptr, nullptr, false);
    silent.set_contents(1, 3, "C", nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(running.set_icon_group(&group));
    pressed.set_icon_group(&group);
    silent.set_icon_group(&group);
    // A null group is refused and leaves the membership as it was; the count of 3 further down
    // still includes this window.
    EXPECT_FALSE(running.set_icon_group(nullptr));
    EXPECT_EQ(pressed.get_highlighted_in_group(), &running);

    EXPECT_TRUE(pressed.call_action(nullptr));
    EXPECT_FALSE(pressed.is_highlighted()) << "the new icon is not highlighted";
    ASSERT_EQ(recorder.kinds.size(), 2u);
    EXPECT_EQ(recorder.kinds[0], Frame_event_kind::cancel);
    EXPECT_EQ(recorder.kinds[1], Frame_event_kind::node);
    EXPECT_EQ(recorder.nodes[1], &node_b);

    // Without an event of its own only the cancel goes, and the press failed.
    recorder.kinds.clear();
    // The recorder only notes a cancel, so "running" is still highlighted and this press cancels
    // it once more.
    EXPECT_FALSE(silent.call_action(nullptr));
    EXPECT_EQ(recorder.kinds, std::vector<Frame_event_kind>{Frame_event_kind::cancel});

    // A window that goes leaves its group.
    {
        Zor_icon_window other(nullptr, "d", false, 0, false, 0, 28, 28);
        other.set_contents(1, 4, "D", nullptr, nullptr, nullptr, nullptr, true);
        other.set_icon_group(&group);
        EXPECT_EQ(zor_list_count(&group), 4);
    }
    EXPECT_EQ(zor_list_count(&group), 3);
    // "other" was highlighted too, but having left it is no longer found.
    EXPECT_EQ(silent.get_highlighted_in_group(), &running);
    running.set_highlight(false);
    EXPECT_EQ(silent.get_highlighted_in_group(), nullptr);
}

TEST_F(IconWindows, APressWithoutHandlerEndsUnhighlighted)
{
    Zor_icon_window w(nullptr, "icon", false, 0, false, 0, 28, 28);
    w.set_contents(1, 1, "E", &node_a, nullptr, nullptr, nullptr, false);
    // No toolbar program and no application takes the event.
    EXPECT_FALSE(w.call_action(nullptr));
    EXPECT_FALSE(w.is_highlighted());
    Zor_icon_window none(nullptr, "icon", false, 0, false, 0, 28, 28);
    none.set_contents(1, 1, "F", nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(none.call_action(nullptr)) << "neither event nor action: reported, and true";
    // The first press failed before make_event was ever asked, although it had a node.
    EXPECT_TRUE(recorder.kinds.empty());
}

TEST(IconScaling, NearestPixelAndRefusedSizes)
{
    const std::vector<std::uint8_t> two_by_two = {1, 2, 3, 4};
    // Each source pixel becomes a 2 x 2 block, so every row of four appears twice.
    EXPECT_EQ(ima_scale_indices(two_by_two, 2, 2, 4, 4),
              (std::vector<std::uint8_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
    EXPECT_EQ(ima_scale_indices(two_by_two, 2, 2, 1, 1), std::vector<std::uint8_t>{1});
    EXPECT_TRUE(ima_scale_indices(two_by_two, 3, 2, 4, 4).empty()) << "fewer pixels than the size says";
    EXPECT_TRUE(ima_scale_indices(two_by_two, 2, 2, 0, 4).empty());
    // The product of -2 and -2 is 4 and matches the pixel count, so the sign needs a check of its
    // own.
    EXPECT_TRUE(ima_scale_indices(two_by_two, -2, -2, 4, 4).empty());
}

} // namespace
