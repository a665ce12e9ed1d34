// The module's popups built on the test X servers (depth 8 and 24): the
// viewport types' popups open with the entries their rules show, an entry
// the rules hide has no button, and a user entry's button runs its handler.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "basic_core/basic_register.h"
#include "basic_popups/basic_popups.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dialog/dia_select.h"
#include "frame/frame_display_life.h"
#include "runtime/fut.h"

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <Xm/DrawingA.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace {

class Basic_popups_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display_name_ = gui::display_for_depth(GetParam());
        if (display_name_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " reachable";
        static bool registered = false;
        if (!registered) {
            registered = true;
            fut_batch = true;
            basic_module_register();
            dbm_init_applications();
            basic_popups_register();
        }
        XtToolkitInitialize();
        context_ = XtCreateApplicationContext();
        int argc = 0;
        // Each case opens its own connection: one at the address of a closed
        // one (of the other depth) would get the toolkit's colours and fonts
        // of that server.
        display_ = frame_open_toolkit_display(context_, display_name_.c_str(), "popups", "Zor", &argc, nullptr);
        ASSERT_NE(display_, nullptr);
        shell_ = XtVaAppCreateShell("popups", "Zor", applicationShellWidgetClass, display_, XmNwidth, 200, XmNheight,
                                    150, nullptr);
        area_ = XtVaCreateManagedWidget("area", xmDrawingAreaWidgetClass, shell_, nullptr);
        XtRealizeWidget(shell_);
        pump(300);
    }
    void TearDown() override
    {
        if (shell_ != nullptr)
            XtDestroyWidget(shell_);
        if (display_ != nullptr)
            XtCloseDisplay(display_);
        if (context_ != nullptr)
            XtDestroyApplicationContext(context_);
    }
    void pump(int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            while (XtAppPending(context_) != 0)
                XtAppProcessEvent(context_, XtIMAll);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The popup of the node, opened at a position of the area (with the
    // popup of another node as its cascade).
    Widget open(const char* name, const char* cascade = nullptr)
    {
        Widget popup = basic_popup_open(basic_popup_node(name), area_);
        if (popup == nullptr)
            return nullptr;
        if (cascade != nullptr)
            basic_popup_open_into(basic_popup_node(cascade), area_, popup);
        XButtonPressedEvent press{};
        press.type = ButtonPress;
        press.display = display_;
        press.window = XtWindow(area_);
        press.root = DefaultRootWindow(display_);
        Window child = 0;
        XTranslateCoordinates(display_, XtWindow(area_), press.root, 20, 20, &press.x_root, &press.y_root, &child);
        press.x = press.y = 20;
        press.button = Button3;
        XmMenuPosition(popup, &press);
        XtManageChild(popup);
        pump(400);
        return popup;
    }

    // The popup's window as drawn: a loaded server may not have drawn it yet
    // when the first picture is taken (all black), so look again for a while.
    // The popup's picture once the server has drawn it: a loaded server can
    // take seconds, and a half-drawn popup is not all black. The events are
    // pumped meanwhile, since this process draws the popup.
    bool drawn_shot(Widget popup, const std::string& reference_png, gui::Image& shot)
    {
        gui::Image reference;
        const bool have_reference = gui::read_png(reference_png, reference);
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (!gui::screenshot(display_name_, XtWindow(XtParent(popup)), shot))
                return false;
            const bool drawn =
                std::any_of(shot.rgb.begin(), shot.rgb.end(), [](std::uint8_t c) { return c != 0; });
            if (drawn && (!have_reference || gui::similar(shot, reference)))
                return true;
            pump(100);
        }
        return true;
    }

    std::string display_name_;
    XtAppContext context_ = nullptr;
    Display* display_ = nullptr;
    Widget shell_ = nullptr;
    Widget area_ = nullptr;
};

TEST_P(Basic_popups_gui, TheViewportPopupsOpenWithTheEntriesTheirRulesShow)
{
    for (const char* name : {"viewing_2d", "viewing_3d"}) {
        Widget popup = open(name);
        ASSERT_NE(popup, nullptr) << name;
        const bool three_d = std::string(name) == "viewing_3d";
        EXPECT_EQ(XtNameToWidget(popup, "move") != nullptr, three_d) << name;
        EXPECT_EQ(XtNameToWidget(popup, "resize") != nullptr, three_d) << name;
        EXPECT_NE(XtNameToWidget(popup, "pan"), nullptr) << name;
        EXPECT_NE(XtNameToWidget(popup, "zoom_in"), nullptr) << name;
        // Every button runs something: an action entry its temporary
        // action, a user entry the handler its element callback gave it.
        for (const char* entry : {"pan", "quick_edit", "front"})
            EXPECT_EQ(XtHasCallbacks(XtNameToWidget(popup, entry), XmNactivateCallback), XtCallbackHasSome)
                << name << " " << entry;
        gui::Image shot;
        const std::string reference = std::string(POPUP_REFERENCES) + "/" + name + ".png";
        ASSERT_TRUE(drawn_shot(popup, reference, shot)) << name;
        EXPECT_TRUE(gui::matches_reference(shot, reference,
                                           std::string("popup_") + name + "_" + std::to_string(GetParam())));
        XtUnmanageChild(popup);
        pump(100);
    }
}

// The selector's popup in its single mode, the viewport type's popup as
// its cascade.
TEST_P(Basic_popups_gui, TheSelectionPopupCarriesTheViewportsPopupAsACascade)
{
    dia_sel_put_select_mode(4);
    Widget popup = open("select", "viewing_2d");
    dia_sel_put_select_mode(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(XtNameToWidget(popup, "next"), nullptr);
    EXPECT_NE(XtNameToWidget(popup, "move_to_layer"), nullptr);
    EXPECT_EQ(XtNameToWidget(popup, "delete_all"), nullptr);
    EXPECT_NE(XtNameToWidget(popup, "viewing_2d"), nullptr);
    gui::Image shot;
    const std::string reference = std::string(POPUP_REFERENCES) + "/select.png";
    ASSERT_TRUE(drawn_shot(popup, reference, shot));
    EXPECT_TRUE(gui::matches_reference(shot, reference,
                                       "popup_select_" + std::to_string(GetParam())));
    XtUnmanageChild(popup);
    pump(100);
}

INSTANTIATE_TEST_SUITE_P(Depths, Basic_popups_gui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
