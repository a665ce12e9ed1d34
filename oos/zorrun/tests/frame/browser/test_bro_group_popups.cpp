// What the cascades of the object-group and menu popups list.

#include <gtest/gtest.h>

#include "bro_fixture.h"

#include "frame/bro_group_popups.h"
#include "frame/bro_hooks.h"
#include "frame/zor_icon_window.h"
#include "window/win_handlers.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"

#include <Xm/Xm.h>

#include <string>
#include <vector>

namespace {

// Stands in for the dialog manager: the tests set the current group, menu and group list, and
// posted collects the events as text. Posting does not change the current nodes, so a test that
// steps on has to set them itself.
class Groups : public Frame_browser_interface {
public:
    zor_node_rec* current_object_group_node() override { return group; }
    zor_node_rec* current_menu_node() override { return menu; }
    std::vector<zor_node_rec*> explicit_object_groups() override { return groups; }
    std::vector<zor_node_rec*> explicit_menus(zor_boolean temporary) override
    {
        return temporary ? std::vector<zor_node_rec*>{bro().m_temp, bro().m_temp2}
                         : std::vector<zor_node_rec*>{bro().m_main, bro().m_other};
    }
    zor_boolean post_event(Bro_event event, void* item) override
    {
        // Every posted item is read as a node and its name is used unchecked, so an event without
        // a node would crash here.
        posted += std::string(posted.empty() ? "" : ", ") + bro_event_class_name(event) + " " +
                  static_cast<zor_node_rec*>(item)->name;
        return true;
    }
    zor_node_rec* group = nullptr;
    zor_node_rec* menu = nullptr;
    std::vector<zor_node_rec*> groups;
    std::string posted;
};

// Joins the names with blanks; an empty list gives an empty string, which is how the tests state
// that a cascade has no entries.
std::string names(const std::vector<zor_node_rec*>& nodes)
{
    std::string out;
    for (const zor_node_rec* n : nodes)
        out += (out.empty() ? "" : " ") + std::string(n->name);
    return out;
}

class Group_popup_test : public Browser_test {
protected:
    void SetUp() override
    {
        // The schema is built first, then the hook gets the address of the state member. TearDown
        // goes the other way round and removes the hook before the schema goes and the fixture,
        // with state in it, is destroyed.
        Browser_test::SetUp();
        frame_install_browser(&state, "tests");
    }
    void TearDown() override
    {
        frame_install_browser(nullptr, nullptr);
        Browser_test::TearDown();
    }
    Groups state;
};

TEST_F(Group_popup_test, ChangeToListsTheOtherExplicitGroupsOnlyWhenThereAreSeveral)
{
    // The current group is left out of "change to", so a list holding g_main alone gives nothing
    // and adding g_aux gives g_aux. The "unhide" entries do not come from the list set here but
    // from the schema's implicit groups, which is why g_hidden appears in both cases.
    state.group = bro().g_main;
    state.groups = {bro().g_main};
    Bro_cascades c = bro_objectgroup_cascades();
    EXPECT_EQ(names(c.change_to), "");
    EXPECT_EQ(names(c.unhide), "g_hidden");
    state.groups = {bro().g_main, bro().g_aux};
    c = bro_objectgroup_cascades();
    EXPECT_EQ(names(c.change_to), "g_aux");

    // Without a hidden group there is no "Unhide".
    dbm_node_set_attribute(bro().g_hidden, att_objectgroup_implicit, false);
    EXPECT_TRUE(bro_objectgroup_cascades().unhide.empty());
}

TEST_F(Group_popup_test, MenusOfTheCurrentMenusKindOnly)
{
    // The current menu decides the kind. With m_temp the candidates are m_temp and m_temp2, less
    // the current one, and the hidden menu offered is the temporary one; with m_other both
    // cascades switch to the permanent menus.
    state.menu = bro().m_temp;
    Bro_cascades c = bro_menu_cascades();
    EXPECT_EQ(names(c.change_to), "m_temp2");
    EXPECT_EQ(names(c.unhide), "m_temp_hidden");
    state.menu = bro().m_other;
    c = bro_menu_cascades();
    EXPECT_EQ(names(c.change_to), "m_main");
    EXPECT_EQ(names(c.unhide), "m_hidden");
}

TEST_F(Group_popup_test, CascadeEntriesPostTheirEvents)
{
    // The callbacks are called as the toolkit would call them, with the node as client data. They
    // post whatever node they get: m_temp is not hidden, yet its unhide event goes out.
    change_objectgroup_cb(nullptr, bro().g_aux, nullptr);
    unhide_objgrp_cb(nullptr, bro().g_hidden, nullptr);
    change_menu_cb(nullptr, bro().m_other, nullptr);
    unhide_menu_cb(nullptr, bro().m_temp, nullptr);
    EXPECT_EQ(state.posted, "Basic_objgr_event g_aux, Basic_unhide_objgrp_even g_hidden, "
                            "Basic_menu_event m_other, Basic_unhide_menu_event m_temp");
    // Without a window there is no popup.
    EXPECT_EQ(dui_create_bro_objgr_popup(nullptr, nullptr, 0, 0), 0);
}

TEST_F(Group_popup_test, TheObjectGroupIconStepsToTheNextGroupAndWraps)
{
    state.groups = {bro().g_main, bro().g_aux};
    state.group = bro().g_main;
    dui_send_objgr_event(nullptr, nullptr);
    state.group = bro().g_aux;
    dui_send_objgr_event(nullptr, nullptr);
    EXPECT_EQ(state.posted, "Basic_objgr_event g_aux, Basic_objgr_event g_main");
    // Without explicit groups there is nothing to step to, so no event is posted and the text
    // stays as it was.
    state.groups.clear();
    dui_send_objgr_event(nullptr, nullptr);
    EXPECT_EQ(state.posted, "Basic_objgr_event g_aux, Basic_objgr_event g_main");
}

// The menu icon's press: the first button steps to the next menu of the
// current one's kind, the middle button to the previous one, both wrapping.
TEST_F(Group_popup_test, TheMenuIconStepsForwardWithTheFirstButtonAndBackWithTheMiddleOne)
{
    Zor_icon_window icon(nullptr, "menu", false, 0, false, 0, 28, 28);
    icon.set_contents(0, 0, "menu", nullptr, dui_send_menu_event, nullptr, nullptr, false);
    // Feeds a button press through the window layer's input callback, with the icon window as
    // client data, so the sender learns the button in the same way as in a running program. No
    // widget is needed.
    const auto press = [&](unsigned int button) {
        XEvent event{};
        event.xbutton.type = ButtonPress;
        event.xbutton.button = button;
        XmDrawingAreaCallbackStruct cbs{};
        cbs.reason = XmCR_INPUT;
        cbs.event = &event;
        dwi_button_input_cb(nullptr, &icon, &cbs);
    };
    // The expected events in order: m_main steps on to m_other, m_other wraps to m_main, the
    // middle button takes m_other back to m_main, then m_main wraps back to m_other, and m_temp2
    // wraps to m_temp without leaving the temporary menus.
    state.menu = bro().m_main;
    press(Button1);
    state.menu = bro().m_other;
    press(Button1);
    press(Button2);
    state.menu = bro().m_main;
    press(Button2);
    state.menu = bro().m_temp2;
    press(Button1);
    EXPECT_EQ(state.posted, "Basic_menu_event m_other, Basic_menu_event m_main, Basic_menu_event m_main, "
                            "Basic_menu_event m_other, Basic_menu_event m_temp");
    // Outside a press nothing tells of a button.
    EXPECT_EQ(dwi_icon_button(), 0);
}

} // namespace
