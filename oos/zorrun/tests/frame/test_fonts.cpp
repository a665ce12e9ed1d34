// The font table on the test servers and the help entries.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "frame/zor_font_table.h"

#include "runtime/mes_print.h"

#include <string>

namespace {

// Checks the numbered help entries and the font table, which keeps loaded fonts for each display.
// Help entries are set through free functions, so the test resets them at both ends. The font test
// opens two displays, compares the pointers it gets, and makes the table forget each display
// before closing it.
TEST(HelpEntries, SetReplacesGetCopies)
{
    fra_help_init(false);
    // The preset text shows that a failed lookup leaves both strings alone.
    Zor_dynstring first("unchanged"), second("unchanged");
    EXPECT_FALSE(fra_get_help_entry(7, &first, &second));
    EXPECT_TRUE(first == "unchanged");
    fra_set_help_entry("a", "b", 7);
    fra_set_help_entry("c", "d", 7);
    fra_add_help_entry("e", "f", 8);
    ASSERT_TRUE(fra_get_help_entry(7, &first, &second));
    EXPECT_TRUE(first == "c");
    EXPECT_TRUE(second == "d");
    ASSERT_TRUE(fra_get_help_entry(8, &first, &second));
    EXPECT_TRUE(first == "e");
    fra_help_init(false);
    EXPECT_FALSE(fra_get_help_entry(7, &first, &second));
}

TEST(FontTable, FontsAreLoadedOncePerDisplay)
{
    ZOR_GUI_REQUIRE_DISPLAY(name24, 24);
    ZOR_GUI_REQUIRE_DISPLAY(name8, 8);
    Display* a = gui::open_display(name24);
    Display* b = gui::open_display(name8);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Zor_font_table table;
    {
        Mes_print_capture capture;
        XFontStruct* courier = table.load_or_search(a, "default_font");
        ASSERT_NE(courier, nullptr);
        // The default font must load without a message, unlike the fallback to it further down.
        EXPECT_EQ(capture.text(), "");
    }
    XFontStruct* fixed = table.load_or_search(a, "fixed");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(table.load_or_search(a, "fixed"), fixed);
    // A font of one display is never handed out for another.
    XFontStruct* other = table.load_or_search(b, "fixed");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, fixed);
    EXPECT_NE(other->fid, 0u);
    {
        Mes_print_capture capture;
        EXPECT_EQ(table.load_or_search(a, "-no-such-font-*"), table.get_default_font(a));
        EXPECT_NE(capture.text().find("Unable to load font : -no-such-font-*"), std::string::npos);
    }
    // Font structures belong to a connection, so the table has to drop them while it is still
    // open.
    table.forget_display(a);
    table.forget_display(b);
    XCloseDisplay(a);
    XCloseDisplay(b);
}

} // namespace
