// Display names and the reference counts of open displays.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "forms/forms_display.h"

#include <sys/utsname.h>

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

TEST(DisplayList, ToolkitDisplaysAreSharedAndClosedByTheToolkit)
{
    ZOR_GUI_REQUIRE_DISPLAY(name, 24);
    XtToolkitInitialize();
    XtAppContext context = XtCreateApplicationContext();
    static char program[] = "displays";
    char* argv[] = {program, nullptr};
    int argc = 1;
    Display* opened = for_open_display(context, name.c_str(), program, "Kex", nullptr, 0, &argc, argv);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(for_display_references(opened), 1);
    // The same server by name is that connection.
    EXPECT_EQ(for_open_display_by_name(name.c_str()), opened);
    EXPECT_EQ(for_display_references(opened), 2);
    for_close_display(opened);
    EXPECT_EQ(for_display_references(opened), 1);
    for_close_display(opened);
    EXPECT_EQ(for_display_references(opened), 0);

    int none_argc = 1;
    Display* none = for_open_display(context, "no-such-host.invalid:7", program, "Kex", nullptr, 0, &none_argc, argv);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(for_display_references(none), 0);
    // The toolkit no longer holds the display, so the context goes without a second close.
    XtDestroyApplicationContext(context);
}

} // namespace
