// The fixed scene drawn by the screen driver into a pixmap and by the
// PostScript driver through Ghostscript: the two pictures agree coarsely.
#include "screen_fixture.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "grs/grs_drivers.h"
#include "grs_test_scene.h"
#include "grs_test_support.h"
#include "runtime/mes_print.h"

namespace {

using ScreenScene = ScreenFixture;

constexpr int dpi = 36;
constexpr double px_per_mm = dpi / 25.4;

gs_image rendered_scene()
{
    grs_register_drivers();
    return render_postscript("screen_scene.ps", dpi, [](grs_rec& ps) { draw_test_scene(ps); });
}

TEST_P(ScreenScene, MatchesThePostScriptRenderingCoarsely)
{
    if (!gs_available()) GTEST_SKIP() << "no Ghostscript";
    const gs_image page = rendered_scene();
    ASSERT_EQ(page.status, 0) << page.messages;
    ASSERT_FALSE(page.pixels.empty()) << page.messages;

    // Millimetres to pixels at the rendering's resolution.
    const double m[9] = {px_per_mm, 0, 0, 0, px_per_mm, 0, 0, 0, 1};
    d->open(nullptr, 0, 0, m, px_per_mm, 0, 0, nullptr);
    draw_test_scene(*d);
    d->set_transform(nullptr, 1, 0);
    grab();

    // The sheet is 151 mm high at the bottom of an A4 page; drawing y runs
    // downwards on both.
    const int top = static_cast<int>(std::lround((297 - 151) * px_per_mm));
    auto page_grey = [&](int x, int y) -> int {
        const int py = y + top;
        if (x >= page.width || py >= page.height) return 255;
        return page.at(x, py);
    };
    const int w = static_cast<int>(210 * px_per_mm), h = static_cast<int>(150 * px_per_mm);
    ASSERT_LE(w, width);
    ASSERT_LE(h, height);
    // Cells of 6 x 6 pixels must agree on whether they hold ink, up to one
    // cell: line widths differ (the screen draws thin lines, Ghostscript
    // the plot width), positions and shapes may not.
    constexpr int cell = 6;
    const int cols = w / cell, rows = h / cell;
    std::vector<char> screen_cells(static_cast<std::size_t>(cols * rows)), page_cells(screen_cells.size());
    int screen_ink = 0, page_ink = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (int y = r * cell; y < (r + 1) * cell; ++y)
                for (int x = c * cell; x < (c + 1) * cell; ++x) {
                    const std::size_t i = static_cast<std::size_t>(r * cols + c);
                    screen_cells[i] = screen_cells[i] || at(x, y).grey() < 200;
                    page_cells[i] = page_cells[i] || page_grey(x, y) < 200;
                    screen_ink += at(x, y).grey() < 128;
                    page_ink += page_grey(x, y) < 128;
                }
    auto near = [&](const std::vector<char>& g, int c, int r) {
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const int cc = c + i, rr = r + j;
                if (cc >= 0 && rr >= 0 && cc < cols && rr < rows && g[static_cast<std::size_t>(rr * cols + cc)])
                    return true;
            }
        return false;
    };
    const int cells = cols * rows;
    int differing = 0;
    std::string where;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * cols + c);
            if ((screen_cells[i] && !near(page_cells, c, r)) || (page_cells[i] && !near(screen_cells, c, r))) {
                ++differing;
                if (where.size() < 200) where += " (" + std::to_string(c * cell) + "," + std::to_string(r * cell) + ")";
            }
        }
    {
        // Kept in the test's scratch directory for a look when it fails.
        std::ofstream out("screen_scene_depth" + std::to_string(GetParam()) + ".pgm", std::ios::binary);
        out << "P5\n" << w << " " << h << "\n255\n";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.put(static_cast<char>(at(x, y).grey()));
    }
    EXPECT_LT(differing, cells / 100) << differing << " of " << cells << " cells differ:" << where;
    EXPECT_GT(screen_ink, 500);
    EXPECT_GT(page_ink, 500);
    // The grey triangle is filled alike (the screen shows the nearest
    // numbered colour of 0x808080).
    const int tx = static_cast<int>(155 * px_per_mm), ty = static_cast<int>(110 * px_per_mm);
    EXPECT_NEAR(at(tx, ty).grey(), page_grey(tx, ty), 40);
    // The filled dot at (155, 95) mm and the frame's left edge.
    EXPECT_LT(at(static_cast<int>(155 * px_per_mm), static_cast<int>(95 * px_per_mm)).grey(), 100);
    EXPECT_LT(at(static_cast<int>(std::lround(10 * px_per_mm)), static_cast<int>(75 * px_per_mm)).grey(), 100);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenScene, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "depth" + std::to_string(i.param);
                         });

}  // namespace
