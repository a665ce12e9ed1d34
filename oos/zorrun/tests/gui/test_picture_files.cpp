// Reading and writing the PNG pictures of the graphical tests: a failure
// says what failed, so that a missing reference, a damaged one and a tool
// that failed are told apart.
#include "gui_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

gui::Image two_pixels()
{
    gui::Image image;
    image.width = 2;
    image.height = 1;
    image.rgb = {255, 0, 0, 0, 0, 255};
    return image;
}

TEST(PictureFiles, AWrittenPictureReadsBackPixelForPixel)
{
    std::string why;
    ASSERT_TRUE(gui::write_png(two_pixels(), "two.png", &why)) << why;
    gui::Image read;
    ASSERT_TRUE(gui::read_png("two.png", read, &why)) << why;
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.rgb, two_pixels().rgb);
}

// A missing reference, a damaged one (convert fails on it) and a folder
// that cannot take the picture are told apart.
TEST(PictureFiles, AFailureNamesWhatFailed)
{
    // Screenshots of failed comparisons stay in this case's directory.
    setenv("ZOR_GUI_KEEP_DIR", "kept", 1);
    std::ofstream("damaged.png") << "not a picture at all\n";
    struct Case {
        const char* path;
        std::string says;  // the start of the message
        bool with_message; // the tool's own words follow
    } cases[] = {
        {"missing.png", "no reference missing.png (", false},
        {"damaged.png", "convert damaged.png -depth 8 ppm:- ended with status 1: ", true},
    };
    for (const Case& c : cases) {
        const ::testing::AssertionResult result = gui::matches_reference(two_pixels(), c.path, "case");
        const std::string message = result.message();
        EXPECT_FALSE(result) << c.path;
        EXPECT_EQ(message.substr(0, c.says.size()), c.says) << message;
        if (c.with_message) {
            EXPECT_NE(message.find("improper image header"), std::string::npos)
                << "convert's own words are missing: " << message;
        }
    }

    std::string why;
    EXPECT_FALSE(gui::write_png(two_pixels(), "no/such/folder/x.png", &why));
    EXPECT_NE(why.find("no/such/folder/x.png"), std::string::npos) << why;
}

TEST(PictureFiles, AToolThatCannotStartIsToldFromOneThatFailed)
{
    const std::vector<std::string> argv{"zor-no-such-tool", "x"};
    std::string err;
    const int status = gui::run_tool(argv, "", nullptr, 10, &err);
    EXPECT_EQ(gui::tool_failure(argv, status, err), "zor-no-such-tool x could not be started (status 127)");
    const std::vector<std::string> failing{"sh", "-c", "echo broken >&2; exit 3"};
    const int failed = gui::run_tool(failing, "", nullptr, 10, &err);
    EXPECT_EQ(gui::tool_failure(failing, failed, err), "sh -c echo broken >&2; exit 3 ended with status 3: broken");
}

} // namespace
