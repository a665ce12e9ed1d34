// What the module's start-up computes before it hands it to the process or
// the display: the bitmap search path entry, the runs of a dash list line
// and the font path with the module font folders.

// gtest first: the X headers the display side brings define names it uses.
#include <gtest/gtest.h>

#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_module_fonts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(D23bs_start_up, TheBitmapFolderComesAfterWhatTheSearchPathHeld)
{
    EXPECT_EQ(d23bs_bitmap_path_entry(nullptr, "/inst/d23bs/bitmaps"), "XBMLANGPATH=/inst/d23bs/bitmaps/%B");
    EXPECT_EQ(d23bs_bitmap_path_entry("/x/%B", "/inst/d23bs/bitmaps"),
              "XBMLANGPATH=/x/%B:/inst/d23bs/bitmaps/%B");
}

TEST(D23bs_start_up, ADashListLineGivesAlternatingDrawnAndGapRuns)
{
    using Runs = std::optional<std::vector<uint16_t>>;
    const struct {
        const char* line;
        Runs runs;
    } cases[] = {
        {"----  --  ", std::vector<uint16_t>{4, 2, 2, 2}},
        {"  --", std::vector<uint16_t>{0, 2, 2}},
        {"-", std::vector<uint16_t>{1}},
        {"- - ", std::vector<uint16_t>{1, 1, 1, 1}},
        {"", std::vector<uint16_t>{}},
        {"--  \r", std::vector<uint16_t>{2, 2}},
        {"-x-", std::nullopt},
        {"--\t--", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d23bs_dash_runs(c.line), c.runs) << '"' << c.line << '"';
}

TEST(D23bs_start_up, TheFontPathTakesEachFolderThatHoldsFontsOnce)
{
    const char* tmp = std::getenv("TMPDIR");
    const fs::path base = fs::path(tmp != nullptr ? tmp : "/tmp") / "d23bs_fonts";
    fs::remove_all(base);
    for (const char* folder : {"full", "other", "empty"})
        fs::create_directories(base / folder);
    std::ofstream(base / "full" / "fonts.dir") << "0\n";
    std::ofstream(base / "other" / "fonts.dir") << "0\n";
    const std::string full = (base / "full").string(), other = (base / "other").string(),
                      empty = (base / "empty").string(), missing = (base / "missing").string();
    const std::vector<std::string> path = {"/usr/share/fonts/X11/misc", other};

    // Every module folder that holds something and is not on the path yet.
    EXPECT_EQ(d23bs_font_path_with(path, nullptr, {full, empty, missing, other, full}),
              (std::vector<std::string>{"/usr/share/fonts/X11/misc", other, full}));
    // The folder named by the environment alone, under the same conditions.
    EXPECT_EQ(d23bs_font_path_with(path, full.c_str(), {empty}),
              (std::vector<std::string>{"/usr/share/fonts/X11/misc", other, full}));
    EXPECT_EQ(d23bs_font_path_with(path, empty.c_str(), {full}), path);
    EXPECT_EQ(d23bs_font_path_with(path, other.c_str(), {full}), path);
    fs::remove_all(base);
}
