// The history viewer inside a frame program under the test servers at depth
// 8 and 24: a model's history shown by show_history, a text file shown for
// editing and saved back, the picture above the text (drawn, dragged) and
// the search dialog's searches. The positions the searches start from are
// tested without a display.

#include <gtest/gtest.h>

#include "gui_harness.h"
#include "script_run.h"
#include "fault_injection.h"

#include "frame_connect/his_viewer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using script_test::Script_run;

// The text the viewer showed at the n-th viewer_state() (from 0).
std::string shown_text(const std::string& log, int n)
{
    std::size_t at = 0;
    for (int i = 0; i <= n; ++i) {
        at = log.find("viewer text <<", at);
        if (at == std::string::npos)
            return "(no state " + std::to_string(n) + ")";
        at += 14;
    }
    const std::size_t end = log.find(">>\n", at);
    return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class ViewerAtDepth : public ::testing::TestWithParam<int> {};

TEST_P(ViewerAtDepth, ShowHistoryShowsTheModelsHistoryNewestFirstAndAnEmptyNameCloses)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // A file of an earlier run would not continue this model's history.
    std::remove("h.mod");
    Script_run run(display);
    run.start("`visible before: ` [history_viewer_visible()] nl\n"
              "show_history(\"h.mod\", true, true)\n"
              "viewer_state()\n"
              "`visible: ` [history_viewer_visible()] nl\n"
              "show_history(\"h.mod\", true, false, \"1\")\n"
              "viewer_state()\n"
              "show_history(\"\")\n"
              "`visible after: ` [history_viewer_visible()] nl\n"
              "viewer_state()\n"
              "show_history(\"h.mod\", true)\n"
              "`visible again: ` [history_viewer_visible()] nl\n"
              "viewer_state()\n",
              {"-history", "h.mod"});
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find("visible before: false\n"), std::string::npos) << log;
    EXPECT_NE(log.find("viewer 1 rows 40 picture 0 editable 0 save none\n"), std::string::npos) << log;
    EXPECT_NE(log.find("visible: true\n"), std::string::npos) << log;
    EXPECT_NE(log.find("visible after: false\n"), std::string::npos) << log;
    EXPECT_NE(log.find("viewer 0 rows 0"), std::string::npos) << log;
    // Closed, then built anew.
    EXPECT_NE(log.find("visible again: true\n"), std::string::npos) << log;
    EXPECT_NE(shown_text(log, 3).find("1] user"), std::string::npos) << log;
    // With the preview asked for and no picture, the box comes first; the
    // second save (version 2) before the first.
    const std::string all = shown_text(log, 0);
    EXPECT_EQ(all.rfind(" ----", 0), 0u) << all;
    EXPECT_NE(all.find("Sorry, preview not possible."), std::string::npos) << all;
    const std::size_t v2 = all.find("2] user"), v1 = all.find("1] user");
    ASSERT_NE(v2, std::string::npos) << all;
    ASSERT_NE(v1, std::string::npos) << all;
    EXPECT_LT(v2, v1) << all;
    // Up to version 1, without the box.
    const std::string first = shown_text(log, 1);
    EXPECT_EQ(first.find("Sorry"), std::string::npos) << first;
    EXPECT_EQ(first.find("2] user"), std::string::npos) << first;
    EXPECT_NE(first.find("1] user"), std::string::npos) << first;
}

TEST_P(ViewerAtDepth, ATextFileIsShownEditableAndSavedBackToItsFile)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    std::ofstream("notes.txt") << "first line\nsecond line\n";
    Script_run run(display);
    run.start("file_show(\"notes.txt\")\n"
              "viewer_state()\n"
              "`step save` nl\n"
              "k = read_key()\n"
              "viewer_menu(0, 2)\n"
              "`saved` nl\n"
              "viewer_show(\"a notice\")\n"
              "viewer_state()\n");
    // The saved file is the viewer's text, written anew.
    ASSERT_EQ(run.wait_line("step save"), "step save") << run.log();
    std::ofstream("notes.txt", std::ios::trunc) << "changed meanwhile\n";
    run.next("step save");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find("viewer 1 rows 40 picture 0 editable 1 save shown\n"), std::string::npos) << log;
    EXPECT_EQ(shown_text(log, 0), "first line\nsecond line\n");
    EXPECT_NE(log.find("Written history information on (UNIX-)textfile '"), std::string::npos) << log;
    std::ifstream saved("notes.txt");
    std::stringstream content;
    content << saved.rdbuf();
    EXPECT_EQ(content.str(), "first line\nsecond line\n");
    // A later text is not editable, and Save is gone.
    EXPECT_NE(log.find("viewer 1 rows 40 picture 0 editable 0 save hidden\n"), std::string::npos) << log;
}

TEST_P(ViewerAtDepth, APictureAppearsAboveTheShorterTextAndFollowsADrag)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("viewer_show(\"plain\")\n"
              "viewer_state()\n"
              "viewer_show(\"with picture\", true)\n"
              "viewer_state()\n"
              "viewer_drawing()\n"
              "`step drag` nl\n"
              "k = read_key()\n"
              "viewer_drawing()\n"
              "`step back` nl\n"
              "k = read_key()\n"
              "viewer_show(\"plain again\")\n"
              "viewer_state()\n");
    const std::string drawing = run.wait_line("drawing ");
    ASSERT_EQ(drawing.rfind("drawing ", 0), 0u) << run.log();
    unsigned long window = 0;
    int x = 0, y = 0, h = 0, v = 0;
    std::istringstream(drawing.substr(8)) >> window >> x >> y >> h >> v;
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);

    // The stripes are on the screen: black from the top, white below.
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    ASSERT_GE(shot.height, 60);
    auto grey = [&](int px, int py) {
        const std::size_t i = (std::size_t(py) * std::size_t(shot.width) + std::size_t(px)) * 3;
        return (shot.rgb[i] + shot.rgb[i + 1] + shot.rgb[i + 2]) / 3;
    };
    EXPECT_LT(grey(50, 10), 60);
    EXPECT_GT(grey(50, 30), 200);
    EXPECT_LT(grey(50, 50), 60);

    // A drag up and to the left by (40, 30) scrolls by as much.
    ASSERT_EQ(run.wait_line("step drag"), "step drag") << run.log();
    const std::string sx = std::to_string(x + 200), sy = std::to_string(y + 200);
    const std::string ex = std::to_string(x + 160), ey = std::to_string(y + 170);
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", sx, sy, "mousedown", "1", "mousemove", ex, ey, "mouseup", "1"},
                            display),
              0);
    run.next("step drag");
    ASSERT_EQ(run.wait_line("step back"), "step back") << run.log();
    run.next("step back");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find("viewer 1 rows 40 picture 0"), std::string::npos) << log;
    EXPECT_NE(log.find("viewer 1 rows 11 picture 1"), std::string::npos) << log;
    const std::size_t second = log.find("drawing ", log.find("step drag"));
    ASSERT_NE(second, std::string::npos) << log;
    std::istringstream after(log.substr(second + 8));
    int x2 = 0, y2 = 0, h2 = 0, v2 = 0;
    after >> window >> x2 >> y2 >> h2 >> v2;
    EXPECT_EQ(h2, 40) << log;
    EXPECT_EQ(v2, 30) << log;
    // The text alone again: 40 rows, no picture.
    const std::size_t last = log.rfind("viewer 1 rows");
    EXPECT_EQ(log.compare(last, 27, "viewer 1 rows 40 picture 0 "), 0) << log;
}

TEST_P(ViewerAtDepth, TheSearchDialogWrapsForwardAndSearchesBackwardFromTheEnd)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("viewer_show(\"alpha abc beta\\nabc gamma\\n\")\n"
              "viewer_search(\"abc\", true, 12)\n"
              "viewer_search(\"abc\", true)\n"
              "viewer_search(\"abc\", false, 0)\n"
              "viewer_search(\"zz*\", true)\n"
              "viewer_menu(1, 2)\n"
              "viewer_search(\"*ta\", false)\n"
              "viewer_menu(0, 3)\n"
              "viewer_show(\"x abc\")\n"
              "viewer_search(\"abc\", true, 0)\n");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    // Past the first abc: the second (15-17); then around to the first (6-8).
    EXPECT_NE(log.find("search 18 []\nsearch 9 []\n"), std::string::npos) << log;
    // Backward from 0 covers the whole text from its end.
    EXPECT_NE(log.find("search 15 []\n"), std::string::npos) << log;
    EXPECT_NE(log.find("search 15 [Not found]\n"), std::string::npos) << log;
    // From the bottom backwards, the word that ends in "ta".
    EXPECT_NE(log.find("search 10 []\n"), std::string::npos) << log;
    // A viewer built anew after Cancel has its own search dialog.
    EXPECT_NE(log.find("search 5 []\nstatus 0"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, ViewerAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

// Save onto what cannot take the text (a directory or a FIFO nobody reads
// in the file's place) reports the failure and keeps the viewer with its
// text, so that it can be saved once the file can be written again.
TEST(ViewerSave, AFailedSaveIsReportedAndTheViewerKeepsTheText)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    const std::string file = "failing.txt";
    std::filesystem::remove_all(file);
    std::ofstream(file) << "kept text\n";
    Script_run run(display);
    run.start("file_show(\"failing.txt\")\n"
              "`step directory` nl\n"
              "k = read_key()\n"
              "viewer_menu(0, 2)\n"
              "viewer_state()\n"
              "`step fifo` nl\n"
              "k = read_key()\n"
              "viewer_menu(0, 2)\n"
              "viewer_state()\n"
              "`step file` nl\n"
              "k = read_key()\n"
              "viewer_menu(0, 2)\n"
              "viewer_state()\n");
    ASSERT_EQ(run.wait_line("step directory"), "step directory") << run.log();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    run.next("step directory");
    ASSERT_EQ(run.wait_line("step fifo"), "step fifo") << run.log();
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    run.next("step fifo");
    ASSERT_EQ(run.wait_line("step file"), "step file") << run.log();
    std::filesystem::remove(file);
    std::ofstream(file) << "a plain file again\n";
    run.next("step file");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    const std::string refused = file + "  cannot be opened for write access";
    const std::size_t first = log.find(refused);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(refused, first + 1), std::string::npos) << log;
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(shown_text(log, n), "kept text\n") << n;
    EXPECT_EQ(log.find("viewer 0 rows"), std::string::npos) << log;
    EXPECT_NE(log.find("Written history information on (UNIX-)textfile '", first), std::string::npos) << log;
    EXPECT_EQ(script_test::read_all(file), "kept text\n");
}

// A full disk, as a file-size limit that the program inherits: the save is
// reported as failed and the file keeps its old content.
TEST(ViewerSave, ASaveBeyondTheFileSizeLimitIsReportedAndTheOldFileStays)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    const std::string file = "large.txt";
    const std::string old_content = "old\n" + std::string(40000, 'x') + "\n";
    std::ofstream(file) << old_content;
    Script_run run(display);
    {
        // Only the program is started under the limit.
        File_size_limit limit(32768);
        run.start("file_show(\"large.txt\")\n"
                  "viewer_menu(0, 2)\n"
                  "viewer_state()\n");
    }
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find(file + "  cannot be opened for write access"), std::string::npos) << log;
    EXPECT_EQ(log.find("Written history information"), std::string::npos) << log;
    EXPECT_EQ(script_test::read_all(file), old_content);
}

TEST(ViewerSearch, ForwardStartsAfterTheInsertionAndWrapsBackwardStopsBeforeIt)
{
    const std::string text = "abc x abc";
    int start = 0, end = 0;
    ASSERT_TRUE(his_search_forward(text, 0, "abc", &start, &end));
    EXPECT_EQ(start, 6);
    ASSERT_TRUE(his_search_forward(text, 6, "abc", &start, &end));
    EXPECT_EQ(start, 0) << "wraps to the beginning";
    ASSERT_TRUE(his_search_forward(text, 9, "abc", &start, &end));
    EXPECT_EQ(start, 0) << "nothing left after the end";
    ASSERT_TRUE(his_search_backward(text, 8, "abc", &start, &end));
    EXPECT_EQ(start, 0) << "the match the insertion is in is not found backwards";
    ASSERT_TRUE(his_search_backward(text, 0, "abc", &start, &end));
    EXPECT_EQ(start, 6);
    EXPECT_FALSE(his_search_backward(text, 4, "zz", &start, &end));
}

} // namespace
