// The program settings that the module's start-up makes: the title and the
// colour schemes.

#include "d2con_core/s_app_icon.h"
#include "d2con_core/s_color_schemes.h"
#include "d2con_core/s_title.h"

#include "basic_records/s_color_schemes.h"
#include "basic_records/v_sys_globals.h"
#include "d2con_core/s_application.h"
#include "runtime/fut.h"
#include "runtime/zor_heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(D2conTitle, TitleOfABuildOnLinuxNamesPlatformAndDate)
{
    const std::string title = d2con_make_title("LINUX", "100824");
    EXPECT_EQ(title, " VORLIN Tarsel 2008 [LINUX 100824]  ");
    // The text up to and with the bracket takes 21 characters, "LINUX 100824" takes 12, and the
    // closing bracket with its two blanks 3, together 36.
    EXPECT_EQ(title.size(), 36u);
}

// The suffix goes in capitals or small letters, and just once: "X_GNU_GNU" keeps its first "_GNU".
// A name of twelve letters is cut to nine, "SOLARIS 2.6" ends before its blank, and an empty name
// stays empty.
TEST(D2conTitle, PlatformNameDropsTheGnuSuffixAndIsCutAtBlankAndNineCharacters)
{
    struct Case {
        const char* system;
        const char* platform;
    };
    for (const Case& c : {Case{"LINUX_GNU", "LINUX"}, Case{"LINUX_gnu", "LINUX"}, Case{"LINUX    ", "LINUX"},
                          Case{"SOLARIS 2.6", "SOLARIS"}, Case{"ABCDEFGHIJKL", "ABCDEFGHI"},
                          Case{"X_GNU_GNU", "X_GNU"}, Case{"", ""}})
        EXPECT_EQ(d2con_platform_name(c.system), c.platform) << c.system;
}

// The date changes from build to build, so the title is checked by its beginning, its length and
// its end.
TEST(D2conTitle, TheBuildsTitleHasThePlatformOfTheModelFilesBuildLine)
{
    const std::string title = d2con_build_title();
    // A search with rfind from position 0 can match at the very start or not at all, so 0 means
    // that the title begins with this text.
    ASSERT_EQ(title.rfind(" VORLIN Tarsel 2008 [LINUX ", 0), 0u) << title;
    // The beginning takes 27 characters and the end 3, which leaves 6 for the date.
    EXPECT_EQ(title.size(), 36u) << title;
    // The beginning asserted above makes the title at least 27 characters long, so the subtraction
    // cannot wrap below zero.
    EXPECT_EQ(title.substr(title.size() - 3), "]  ");
}

TEST(D2conIcon, IconHasItsSizeAndPixelsInsideTheFrame)
{
    const auto& bits = d2con_icon_bits();
    // At 13 bytes a row, enough for 104 pixels, 988 bytes make 76 rows.
    EXPECT_EQ(bits.size(), 988u);
    // Pixels of the corners are set, padding bits of a row (100 to 103) are not.
    EXPECT_TRUE(bits[0] & 1);
    // Byte 12 of a row holds the pixels 96 to 103 with the lowest bit first, so the mask 0xf0
    // picks out 100 to 103.
    for (int row = 0; row < d2con_icon_height; ++row)
        EXPECT_EQ(bits[static_cast<std::size_t>(row * d2con_icon_row_bytes + 12)] & 0xf0, 0) << row;
}

// The list of schemes belongs to the class options_class and not to one object, so a test that
// installs schemes would change what the next one finds. It is therefore reset both before and
// after each test.
class D2conColorSchemes : public ::testing::Test {
protected:
    void SetUp() override { options_class::reset_schemes(); }
    void TearDown() override { options_class::reset_schemes(); }
};

TEST_F(D2conColorSchemes, StartUpReplacesTheChildSchemesAndScreendumpByTheModulesTen)
{
    options_class options;
    d2con_install_color_schemes(options);
    // The first three names are kept from the list before start-up, and the ten from "yellowlight"
    // to "screendump" are the module's. Their order counts, as the vectors are compared element by
    // element.
    const std::vector<std::string> expected = {"win",        "classic",   "antique",     "yellowlight",
                                               "yellowblue", "yellowdark", "bluedark",   "bluelight",
                                               "greydark",   "greylight", "classicdark", "classiclight",
                                               "screendump"};
    EXPECT_EQ(options.get_scheme_names(), expected);
    EXPECT_EQ(options.get_current_scheme(), "win");
    // A second start-up leaves the same list.
    d2con_install_color_schemes(options);
    EXPECT_EQ(options.get_scheme_names(), expected);
}

// A selection survives start-up when its name is still in the list afterwards. "boy" and "girl"
// are gone by then and fall back to "win", while "screendump" is replaced under the same name and
// stays selected.
TEST_F(D2conColorSchemes, SelectionAfterStartUp)
{
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"screendump", "screendump"}, Case{"boy", "win"}, Case{"girl", "win"},
                          Case{"antique", "antique"}, Case{"classic", "classic"}}) {
        // The install in the previous round has changed the shared list, so without this reset
        // "boy" and "girl" would be missing before they could be configured.
        options_class::reset_schemes();
        options_class options;
        options.take_configured_scheme(c.before);
        d2con_install_color_schemes(options);
        EXPECT_EQ(options.get_current_scheme(), c.after) << c.before;
        EXPECT_FALSE(options.fixed()) << c.before;
    }
    // The selected screendump's lines are the module's.
    options_class::reset_schemes();
    options_class options;
    // A scheme set this way leaves fixed() true after the install, unlike one taken from the
    // configuration in the loop above.
    options.set_current_scheme("screendump");
    d2con_install_color_schemes(options);
    EXPECT_TRUE(options.fixed());
    EXPECT_EQ(options.give_fallbacks(), d2con_color_scheme_lines("screendump"));
}

TEST_F(D2conColorSchemes, EachSchemeHasItsLineCountFontLinesAndClosingSet)
{
    struct Case {
        const char* name;
        std::size_t lines;
        const char* last;
        const char* background;
    };
    // The schemes share their closing lines by kind, light or dark. "yellowblue" ends like a dark
    // one but has a background of its own, and "screendump" has its own values, written with a
    // blank before the colon.
    const char* light_bg = "Zor*col_hiding_background:  208 208 208";
    const char* dark_bg = "Zor*col_hiding_background:   10  10  10";
    const char* light_last = "Zor*col_hiding_priority_4:  172 156 244";
    const char* dark_last = "Zor*col_hiding_priority_4:   85  75 175";
    for (const Case& c : {Case{"yellowlight", 33, light_last, light_bg},
                          Case{"yellowblue", 32, dark_last, "Zor*col_hiding_background:    0   0  85"},
                          Case{"yellowdark", 32, dark_last, dark_bg}, Case{"bluedark", 31, dark_last, dark_bg},
                          Case{"bluelight", 30, light_last, light_bg}, Case{"greydark", 30, dark_last, dark_bg},
                          Case{"greylight", 31, light_last, light_bg}, Case{"classicdark", 24, dark_last, dark_bg},
                          Case{"classiclight", 25, light_last, light_bg},
                          Case{"screendump", 26, "Zor*col_hiding_priority_4 :   0   0   0",
                               "Zor*col_hiding_background : 255 255 255"}}) {
        const std::vector<std::string> lines = d2con_color_scheme_lines(c.name);
        // The count is asserted before the lines are indexed, since a shorter list would make the
        // places read below invalid.
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        EXPECT_EQ(lines[0], "Zor*fontList:-adobe-courier-medium-r-normal--12-120-75-75-m-70-iso8859-1") << c.name;
        EXPECT_EQ(lines[1], "Zor*menu_bar*fontList:-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1") << c.name;
        // The closing set is the last six lines, from the background to priority 4. For
        // "yellowlight" with 33 lines it starts at index 27.
        EXPECT_EQ(lines[lines.size() - 6], c.background) << c.name;
        EXPECT_EQ(lines.back(), c.last) << c.name;
    }
    // A name that the module has no scheme for gives an empty list and not an error.
    EXPECT_TRUE(d2con_color_scheme_lines("boy").empty());
}

// Indexes count from 0 and differ between schemes, so a line added or removed shifts the places
// after it. Some are the last line before the closing set: "yellowlight" has 33 lines, the set
// starts at 33 - 6 = 27, and its highlight colour stands at 26.
TEST_F(D2conColorSchemes, LinesOfTheSchemesInTheirPlaces)
{
    const std::vector<std::string> yellow = d2con_color_scheme_lines("yellowlight");
    EXPECT_EQ(yellow[2], "Zor*menu_bar*background:#b4b4b4");
    EXPECT_EQ(yellow[8], "Zor*menu_pane*background:#b4b4b4");
    EXPECT_EQ(yellow[19], "Zor*D2con_d2_viewport*topShadowColor:grey85");
    EXPECT_EQ(yellow[26], "Zor*highlightColor:#000000");
    const std::vector<std::string> blue = d2con_color_scheme_lines("bluedark");
    EXPECT_EQ(blue[2], "Zor*menu_bar: grey");
    EXPECT_EQ(blue[17], "Zor*D2con_d2_viewport*bottomShadowColor:#00003C");
    EXPECT_EQ(blue[24], "Zor*highlightColor:red");
    const std::vector<std::string> light = d2con_color_scheme_lines("bluelight");
    EXPECT_EQ(light[16], "Zor*background:#0e1f44");
    EXPECT_EQ(light[17], "Zor*foreground:#ffe894");
    const std::vector<std::string> grey = d2con_color_scheme_lines("greylight");
    EXPECT_EQ(grey[16], "Zor*D2con_d2_viewport*topShadowColor:grey85");
    const std::vector<std::string> classic = d2con_color_scheme_lines("classiclight");
    EXPECT_EQ(classic[11], "Zor*ima_icon*armColor:bisque1");
    EXPECT_EQ(classic[12], "Zor*D2con_d2_viewport*topShadowColor:grey85");
    EXPECT_EQ(classic[18], "Zor*bottomShadowColor:cornsilk4");
    const std::vector<std::string> dump = d2con_color_scheme_lines("screendump");
    EXPECT_EQ(dump[2], "Zor*menu_bar*background:gray98");
    EXPECT_EQ(dump[19], "Zor*Lavis_structure*topShadowColor:grey85");
}

TEST_F(D2conColorSchemes, TheProgramTakesTheModulesTitleSchemesAndConfigurationNames)
{
    d2con_init_program_settings();
    EXPECT_EQ(std::string(fut_application_title.content()), d2con_build_title());
    EXPECT_STREQ(fut_icon_name.content(), "VORLIN Tarsel");
    // The program's name is found under the title as the frame holds it,
    // also after a second start-up.
    d2con_init_program_settings();
    // The heap entry is looked up by the pointer of the title and not by an equal text, so the
    // pointer is fetched again after the second start-up, which may have set the title anew.
    const char* title = fut_application_title.content();
    const auto* name = static_cast<const char*>(glob_zor_heap.get_data(title, title, title));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "VORLIN Tarsel");
    Basic_sys_globals& settings = glob_system_globals();
    EXPECT_STREQ(settings.config_dir_name.content(), "d2con_config");
    EXPECT_STREQ(settings.config_file_name.content(), "d2con");
    EXPECT_STREQ(settings.get_model_ext().content(), "mod");
    // Two start-ups still leave 13 schemes, the three kept and the module's ten.
    EXPECT_EQ(settings.options.get_scheme_names().size(), 13u);
}

}  // namespace
