// The help window under an X server: a page of every record kind drawn
// into the graphic area, centred when the area is wider than the window,
// compared with a reference picture.

#include "gui_harness.h"

#include "v3_pixels.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes a help page byte by byte, has the probe draw it in an 1100x800 window, then checks the
// position it logs and the pixels of a screenshot. Page appends letters and numbers to a byte
// string, and every_kind() uses it to write the records. Scratch holds the page, the log and the
// probe's home, and removes them when the test ends, also after a failed assertion.
struct Scratch {
    Scratch()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/v3help.XXXXXX";
        path = mkdtemp(pattern.data());
        fs::create_directories(path / "home");
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return (path / name).string(); }
    fs::path path;
};

struct Page {
    std::string b;
    Page& c(char letter)
    {
        b.push_back(letter);
        return *this;
    }
    // The high byte goes first whatever the host's order: s(640) appends 0x02 0x80.
    Page& s(int v)
    {
        b.push_back(static_cast<char>((v >> 8) & 0xff));
        b.push_back(static_cast<char>(v & 0xff));
        return *this;
    }
    Page& l(int v) { return s(v >> 16).s(v & 0xffff); }
};

std::string every_kind()
{
    Page p;
    p.c('l').s(40).s(60).s(640).s(60);
    p.c('s').s(2).c('l').s(40).s(80).s(640).s(80).c('s').s(0);
    p.c('c').s(120).s(250).s(60);
    p.c('a').s(420).s(250).s(360).s(190).s(300).s(250); // counterclockwise: the upper half
    // Four points for a triangle: the last repeats the first and closes the outline.
    p.c('p').s(4).s(480).s(300).s(560).s(200).s(640).s(300).s(480).s(300);
    p.c('t').s(10).s(0).s(0).s(0).l(0);
    p.b += "Help page\rsecond line";
    // The zero separates this text from the letter of the next record; the last text ends with the
    // page instead.
    p.b.push_back('\0');
    p.c('b').s(60).s(400).l(5);
    p.b += "intro";
    return p.b;
}

TEST(V3HelpWindow, APageIsDrawnCentredInAWideArea)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Scratch scratch;
    const std::string page = scratch.file("page.hlp");
    // The stream is a temporary, so the file is flushed and closed before the probe starts to read
    // it.
    std::ofstream(page, std::ios::binary) << every_kind();
    const std::string log = scratch.file("probe.log");
    gui::Program probe;
    ASSERT_TRUE(probe.start({V3_HELP_PROBE, "--size", "1100x800", page}, display,
                            {"HOME=" + (scratch.path / "home").string()}, log));
    ASSERT_EQ(gui::wait_for_line(log, "ready", 0, 20), "ready") << gui::read_file(log);
    const unsigned long window = gui::wait_window(display, " VORLIN Tarsel 2010 ");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.wait_quiet("the help page"));

    int x = 0, y = 0, gx = 0, gy = 0, gw = 0, gh = 0;
    const std::string placed = gui::wait_for_line(log, "help at", 0);
    ASSERT_EQ(std::sscanf(placed.c_str(), "help at %d %d in graphic %d %d %d %d", &x, &y, &gx, &gy, &gw, &gh), 6)
        << placed;
    // Without spare width the next check would not show any centring. An area 900 wide puts the
    // page at x = 100.
    ASSERT_GT(gw, 700);
    EXPECT_EQ(x, (gw - 700) / 2);
    EXPECT_EQ(y, gh > 500 ? (gh - 500) / 2 : 5);

    gui::Image image;
    ASSERT_TRUE(gui::screenshot(display, window, image));
    const gui::Image help = gui::crop(image, gx + x, gy + y, 701, 501);
    // The fill, the frame and the footer line in the two help colours.
    const Rgb fill = pixel(help, 2, 2);
    EXPECT_EQ(pixel(help, 300, 30), fill);
    EXPECT_FALSE(pixel(help, 5, 100) == fill);
    EXPECT_FALSE(pixel(help, 300, 465) == fill);
    // The page's own coordinates start 5 inside the window, so the line recorded at y = 60 shows
    // at 65 here.
    EXPECT_EQ(pixel(help, 5, 100), pixel(help, 300, 65)); // the first line record
    EXPECT_FALSE(pixel(help, 65, 405) == fill);         // the link dot
    EXPECT_TRUE(gui::matches_reference(help, std::string(ZOR_TEST_DATA) + "/reference/v3_help_page.png",
                                       "v3_help_page"));
    probe.terminate();
}

} // namespace
