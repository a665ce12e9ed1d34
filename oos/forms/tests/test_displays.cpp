// Display names and the reference counts of open displays.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"

#include <X11/Intrinsic.h>
#include <sys/utsname.h>

#include <cstdlib>

#include <string>

namespace {

TEST(DisplayNames, EqualByNormalisedHostDisplayAndScreen)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string node = names.nodename;
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {":0", ":0.0", true},
        {":0", "unix:0", true},
        {":0", "localhost:0.0", true},
        {":0", node + ":0", true},
        {"LocalPC:0", ":0.0", true},
        {":0", ":0.1", false},
        {":1", ":10", false},       // a substring is no match
        {"far:0", ":0", false},
        {"far:0", "FAR:0.0", true},
        {"farhost:0", "far:0", false},
        {"tcp/far:3", "far:3.0", true},
        {":x", ":x", false},         // not a display name
        {"nocolon", "nocolon", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(for_display_names_equal(c.a.c_str(), c.b.c_str()), c.equal) << c.a << " vs " << c.b;
}

TEST(DisplayNames, LocalNames)
{
    EXPECT_TRUE(for_display_is_local(nullptr));
    EXPECT_TRUE(for_display_is_local(""));
    EXPECT_TRUE(for_display_is_local("localpc:0"));
    EXPECT_FALSE(for_display_is_local("somewhere.else.invalid:0"));
}

TEST(DisplayList, OneEntryPerDisplayClosedWithTheLastReference)
{
    ZOR_GUI_REQUIRE_DISPLAY(name, 24);
    // The same server written two ways is one connection.
    Display* first = for_open_display_by_name(name.c_str());
    ASSERT_NE(first, nullptr);
    const std::string other = "unix" + name + ".0";
    Display* second = for_open_display_by_name(other.c_str());
    EXPECT_EQ(second, first);
    EXPECT_EQ(for_display_references(first), 2);
    for_close_display(first);
    EXPECT_EQ(for_display_references(first), 1);
    // Still usable.
    EXPECT_GT(DisplayWidth(first, DefaultScreen(first)), 0);
    for_close_display(first);
    EXPECT_EQ(for_display_references(first), 0);
}

TEST(DisplayList, TheLayersOwnDisplayIsRegisteredAndShared)
{
    std::string why;
    if (!forms_test::use_display(24, &why))
        GTEST_SKIP() << why << " (scripts/test starts them)";
    Widget shell = for_kex_init();
    ASSERT_NE(shell, nullptr);
    Display* own = for_get_display();
    const int references = for_display_references(own);
    EXPECT_GE(references, 1);
    EXPECT_EQ(for_open_display_by_name(DisplayString(own)), own);
    EXPECT_EQ(for_display_references(own), references + 1);
    for_close_display(own);
    EXPECT_EQ(for_display_references(own), references);

    static char program[] = "displays";
    char* argv[] = {program, nullptr};
    int argc = 1;
    EXPECT_EQ(for_open_display(for_get_app_context(), "no-such-host.invalid:7", program, "Kex", nullptr, 0, &argc,
                               argv),
              nullptr);
    // The layer's display stays; its new application shell goes with the case.
    XtDestroyWidget(shell);
}

// A display of the toolkit closed with its last reference leaves the
// toolkit nothing to reach: the context still looks at its displays.
// 0 when all went as expected, else the number of the failed step.
int close_a_toolkit_display(const std::string& name)
{
    XtToolkitInitialize();
    XtAppContext context = XtCreateApplicationContext();
    static char program[] = "displays";
    char* argv[] = {program, nullptr};
    int argc = 1;
    Display* opened = for_open_display(context, name.c_str(), program, "Kex", nullptr, 0, &argc, argv);
    if (opened == nullptr)
        return 10;
    if (for_open_display_by_name(name.c_str()) != opened || for_display_references(opened) != 2)
        return 11;
    for_close_display(opened);
    if (for_display_references(opened) != 1)
        return 12;
    for_close_display(opened);
    if (for_display_references(opened) != 0)
        return 13;
    XtAppPending(context);
    XtDestroyApplicationContext(context);
    return 0;
}

// In a child process: the toolkit keeps a few bytes of every display it
// opened, which the leak check at the end of the tests would count.
TEST(DisplayList, ToolkitDisplaysAreClosedThroughTheToolkit)
{
    ZOR_GUI_REQUIRE_DISPLAY(name, 24);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(close_a_toolkit_display(name)), ::testing::ExitedWithCode(0), "");
}

} // namespace
