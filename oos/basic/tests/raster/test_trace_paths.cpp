// The tracer's indexed chain steps and its one-pass two-colour matrix
// against the plain steps they stand for, on pictures chosen to reach the
// awkward paths: junctions, gaps, borders, far jumps and ties.
#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"
#include "trace/zbm_trace.h"

#include "line_drawing.h"
#include "rst_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Chain = std::vector<std::pair<int, int>>;

// Black (1) on white (0).
Zor_bitmap paper(int w, int h)
{
    Zor_bitmap image(w, h, 8, 0, nullptr);
    image.init_colormap();
    image.r[0] = image.g[0] = image.b[0] = 255;
    return image;
}

void ink(Zor_bitmap& image, int x, int y, uint8_t value = 1)
{
    if (x >= 0 && y >= 0 && x < image.w && y < image.h)
        image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + static_cast<std::size_t>(x)] = value;
}

void line(Zor_bitmap& image, int x0, int y0, int x1, int y1, int width)
{
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
        const int x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
        for (int t = 0; t < width; ++t)
            ink(image, x + (std::abs(y1 - y0) > std::abs(x1 - x0) ? t : 0),
                y + (std::abs(y1 - y0) > std::abs(x1 - x0) ? 0 : t));
    }
}

struct Traced {
    std::vector<Chain> chains;
    std::vector<bool> sorted;
    std::vector<uint8_t> pixels;
};

Traced trace(const Zor_bitmap& image, bool indexed)
{
    Zor_bitmap copy(image);
    bitm_edge_array edges;
    int count = -1;
    EXPECT_TRUE(zbm_vectorize(copy, true, &count, &edges, false, indexed));
    EXPECT_EQ(count, static_cast<int>(edges.size()));
    Traced out;
    for (const auto& e : edges) {
        Chain c;
        for (const bitm_vertex* v = e->first; v; v = v->next)
            c.emplace_back(v->x, v->y);
        EXPECT_EQ(static_cast<int>(c.size()), e->stored);
        EXPECT_FALSE(e->merged);
        out.chains.push_back(std::move(c));
        out.sorted.push_back(e->sorted);
    }
    out.pixels = copy.pic;
    return out;
}

struct Picture {
    const char* what;
    int w, h;
    std::function<void(Zor_bitmap&)> draw;
};

}  // namespace

TEST(TracePathTests, IndexedStepsGiveThePlainChains)
{
    const std::vector<Picture> pictures = {
        {"touching and crossing strokes", 60, 50,
         [](Zor_bitmap& im) {
             line(im, 5, 5, 55, 45, 2);
             line(im, 5, 45, 55, 5, 1);
             line(im, 30, 2, 30, 48, 2);
             line(im, 10, 25, 50, 25, 1);
         }},
        {"one-pixel gaps", 70, 20,
         [](Zor_bitmap& im) {
             for (int x0 = 2; x0 < 66; x0 += 11)
                 line(im, x0, 10, x0 + 9, 10 + (x0 % 3), 1);
             line(im, 2, 15, 30, 15, 2);
             line(im, 32, 15, 60, 17, 2);
         }},
        {"strokes along the image borders", 40, 30,
         [](Zor_bitmap& im) {
             line(im, 0, 0, 39, 0, 1);
             line(im, 0, 0, 0, 29, 2);
             line(im, 39, 0, 39, 29, 1);
             line(im, 0, 29, 39, 29, 2);
             line(im, 0, 15, 39, 15, 1);
         }},
        // A pixel at the right border is not next to the first one of the
        // row below, nor one at the left border next to the row above's last.
        {"thin strokes along every border, crossed", 30, 24,
         [](Zor_bitmap& im) {
             line(im, 0, 0, 29, 0, 1);
             line(im, 0, 23, 29, 23, 1);
             line(im, 0, 0, 0, 23, 1);
             line(im, 29, 0, 29, 23, 1);
             line(im, 0, 9, 29, 9, 1);
             line(im, 0, 14, 29, 15, 1);
             line(im, 12, 0, 12, 23, 1);
         }},
        {"many tiny blobs", 64, 48,
         [](Zor_bitmap& im) {
             std::mt19937 random(7);
             for (int k = 0; k < 400; ++k) {
                 const int x = static_cast<int>(random() % 64), y = static_cast<int>(random() % 48);
                 const int size = static_cast<int>(random() % 3);
                 for (int dy = 0; dy <= size; ++dy)
                     for (int dx = 0; dx <= size; ++dx)
                         ink(im, x + dx, y + dy);
             }
         }},
        {"a spiral", 90, 90,
         [](Zor_bitmap& im) {
             for (double a = 0; a < 6 * 6.2832; a += 0.002) {
                 const double r = 2 + 1.9 * a;
                 ink(im, 45 + static_cast<int>(std::lround(r * std::cos(a))),
                     45 + static_cast<int>(std::lround(r * std::sin(a))));
             }
         }},
        {"noise dense enough to branch everywhere", 50, 40,
         [](Zor_bitmap& im) {
             std::mt19937 random(11);
             for (int y = 0; y < im.h; ++y)
                 for (int x = 0; x < im.w; ++x)
                     if (random() % 100 < 45)
                         ink(im, x, y);
         }},
        {"regions of three colours", 50, 40,
         [](Zor_bitmap& im) {
             for (int y = 4; y < 30; ++y)
                 for (int x = 4; x < 26; ++x)
                     ink(im, x, y, 2);
             for (int y = 12; y < 38; ++y)
                 for (int x = 20; x < 46; ++x)
                     ink(im, x, y, 3);
             line(im, 0, 39, 49, 0, 1);
         }},
        {"long thin strokes far apart, with a branch", 240, 180,
         [](Zor_bitmap& im) {
             line(im, 2, 2, 237, 177, 1);
             line(im, 237, 2, 120, 90, 1);
             line(im, 2, 170, 230, 40, 2);
         }},
        {"filled shapes and a ring", 60, 60,
         [](Zor_bitmap& im) {
             for (int y = 5; y < 25; ++y)
                 for (int x = 5; x < 30; ++x)
                     ink(im, x, y);
             for (int y = 0; y < 60; ++y)
                 for (int x = 0; x < 60; ++x) {
                     const double d = std::hypot(x - 40.0, y - 40.0);
                     if (d >= 12 && d < 15)
                         ink(im, x, y);
                 }
         }},
        // Strokes followed pixel by pixel: loops of every length around the
        // short-chain limit, paths begun at an end, and ones whose first
        // pixel lies inside the stroke (a peak) or that close on a branch.
        {"plain loops and paths", 120, 100,
         [](Zor_bitmap& im) {
             for (int r = 2; r <= 12; ++r)
                 for (int t = -r; t <= r; ++t) {
                     const int cx = 14 * ((r - 2) % 8) + 8, cy = r < 10 ? 14 : 80;
                     ink(im, cx + t, cy - (r - std::abs(t)));
                     ink(im, cx + t, cy + (r - std::abs(t)));
                 }
             line(im, 2, 32, 60, 32, 1);
             line(im, 2, 36, 9, 36, 1);
             line(im, 70, 32, 90, 52, 1);
             line(im, 90, 52, 117, 40, 1);
             line(im, 30, 60, 40, 50, 1);
             line(im, 40, 50, 60, 70, 1);
             for (int t = -6; t <= 6; ++t)
                 ink(im, 100 + t, 80 - (6 - std::abs(t)));
             line(im, 100, 74, 100, 60, 1);
         }},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.what);
        Zor_bitmap image = paper(p.w, p.h);
        p.draw(image);
        const Traced plain = trace(image, false);
        const Traced indexed = trace(image, true);
        ASSERT_FALSE(plain.chains.empty());
        EXPECT_EQ(indexed.chains, plain.chains);
        EXPECT_EQ(indexed.sorted, plain.sorted);
        EXPECT_EQ(indexed.pixels, plain.pixels);
    }
}

// Cleans a copy of `chain` on `image` with the plain and the indexed steps
// (on a grid of the chain's own cells with `grid`) and expects the same
// chains and the same cells left to the edge.
void expect_same_cleaning(const Zor_bitmap& image, const Chain& chain, int tolerance, bool grid)
{
    bitm_edge plain_edge, indexed_edge;
    for (const auto& [x, y] : chain) {
        plain_edge.store(x, y, false);
        indexed_edge.store(x, y, false);
    }
    Zor_bitmap plain_image(image), indexed_image(image);
    if (grid) {
        for (Zor_bitmap* im : {&plain_image, &indexed_image}) {
            if (im->mat2.empty())
                im->mat2 = im->pic;
            im->map.reset(static_cast<std::size_t>(im->w * im->h));
        }
        for (const bitm_vertex* v = plain_edge.first; v; v = v->next)
            plain_image.set_real_edge(&plain_edge, v->x, v->y);
        for (const bitm_vertex* v = indexed_edge.first; v; v = v->next)
            indexed_image.set_real_edge(&indexed_edge, v->x, v->y);
    }
    plain_edge.sorted = indexed_edge.sorted = true;
    plain_edge.remove_duplicates(plain_image, tolerance);
    zbm_remove_duplicates_indexed(indexed_edge, indexed_image, tolerance);
    ASSERT_EQ(indexed_edge.stored, plain_edge.stored);
    for (const bitm_vertex *a = plain_edge.first, *b = indexed_edge.first; a && b; a = a->next, b = b->next)
        ASSERT_TRUE(a->equal(b->x, b->y));
    EXPECT_EQ(indexed_edge.last->x, plain_edge.last->x);
    EXPECT_EQ(indexed_edge.sorted, plain_edge.sorted);
    if (grid) {
        for (int cy = 0; cy < image.h; ++cy)
            for (int cx = 0; cx < image.w; ++cx)
                EXPECT_EQ(indexed_image.real_edge(cx, cy) == &indexed_edge, plain_image.real_edge(cx, cy) == &plain_edge);
    }
}

TEST(TracePathTests, IndexedCleaningMatchesThePlainOneOnLoopsAndRepeats)
{
    // Chains that come back on themselves, repeat positions and jump: the
    // cleaning after connecting, with and without the grid; in the later
    // rounds one far vertex spreads the chain over the whole image.
    std::mt19937 random(3);
    for (int round = 0; round < 40; ++round) {
        Chain chain;
        if (round >= 20)
            chain.emplace_back(299, 299);
        int x = 15, y = 15;
        for (int k = 0; k < 120; ++k) {
            const int step = static_cast<int>(random() % 10);
            x = std::clamp(x + (step < 9 ? step % 3 - 1 : 4), 0, 29);
            y = std::clamp(y + (step < 9 ? step / 3 - 1 : -3), 0, 29);
            chain.emplace_back(x, y);
        }
        SCOPED_TRACE(round);
        expect_same_cleaning(paper(300, 300), chain, round % 4 < 2 ? 3 : 9, round % 2 == 1);
    }
}

TEST(TracePathTests, IndexedCleaningMatchesThePlainOneOnInkedChains)
{
    // The chain's vertices on black pixels of the working matrix, as after
    // tracing: a thin stroke that runs back beside itself, crosses itself
    // and passes other strokes' pixels, each position once, and the same
    // with a position repeated or a vertex off the ink.
    struct Case {
        const char* what;
        Chain chain;
        Chain other_ink;
        bool last_off_ink = false;
    };
    auto row = [](int x0, int x1, int y) {
        Chain c;
        for (int x = x0; x0 <= x1 ? x <= x1 : x >= x1; x += x0 <= x1 ? 1 : -1)
            c.emplace_back(x, y);
        return c;
    };
    auto joined = [](Chain a, const Chain& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"a straight stroke", row(5, 25, 5), {}},
        {"a straight stroke ending on its middle", joined(row(5, 25, 5), {{15, 5}}), {}},
        {"a stroke running back beside itself", joined(row(5, 25, 5), row(25, 5, 6)), {}},
        {"a stroke beside other ink", row(5, 25, 5), {{10, 6}, {20, 4}}},
        {"a vertex off the ink", joined(row(5, 25, 5), {{15, 7}}), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zor_bitmap image = paper(40, 40);
        for (const Chain* ink_at : {&c.chain, &c.other_ink})
            for (const auto& [x, y] : *ink_at)
                ink(image, x, y);
        if (c.last_off_ink)
            ink(image, c.chain.back().first, c.chain.back().second, 0);
        image.mat2 = image.pic;
        for (const bool grid : {false, true})
            expect_same_cleaning(image, c.chain, 3, grid);
    }
    std::mt19937 random(11);
    for (int round = 0; round < 48; ++round) {
        Zor_bitmap image = paper(40, 40);
        Chain chain;
        std::vector<char> taken(40 * 40, 0);
        int x = 2 + static_cast<int>(random() % 36), y = 2 + static_cast<int>(random() % 36);
        for (int k = 0; k < 150; ++k) {
            // Mostly straight on, sometimes turning, now and then a jump.
            const int turn = static_cast<int>(random() % 12);
            const int nx = std::clamp(x + (turn < 8 ? 1 : turn < 11 ? static_cast<int>(random() % 3) - 1 : 3), 0, 39);
            const int ny = std::clamp(y + (turn < 4 ? 0 : static_cast<int>(random() % 3) - 1), 0, 39);
            x = nx >= 39 ? static_cast<int>(random() % 8) : nx;
            y = ny;
            if (taken[static_cast<std::size_t>(y * 40 + x)])
                continue;
            taken[static_cast<std::size_t>(y * 40 + x)] = 1;
            chain.emplace_back(x, y);
        }
        for (const auto& [cx, cy] : chain)
            ink(image, cx, cy);
        for (int k = 0; k < round % 3 * 20; ++k)
            ink(image, static_cast<int>(random() % 40), static_cast<int>(random() % 40));
        const int variant = round % 8;
        if (variant == 6)
            chain.push_back(chain[chain.size() / 2]);
        if (variant == 7)
            chain.insert(chain.begin() + 3, {chain[3].first, std::min(39, chain[3].second + 2)});
        image.mat2 = image.pic;
        image.black = 1;
        image.white = 0;
        SCOPED_TRACE(round);
        expect_same_cleaning(image, chain, round % 5 == 4 ? 2 : 3, round % 2 == 1);
    }
}

TEST(TracePathTests, TwoColourMatrixMatchesBlackAndWhiteConversion)
{
    struct Case {
        const char* what;
        int w, h;
        uint8_t paper_value, ink_value;
        std::array<uint8_t, 3> paper_colour, ink_colour;
    };
    // A light and a dark colour in either role, on images big enough for a
    // border band and too small for one.
    const std::vector<Case> cases = {
        {"black on white", 30, 20, 0, 1, {255, 255, 255}, {0, 0, 0}},
        {"white strokes on black paper", 30, 20, 1, 0, {0, 0, 0}, {255, 255, 255}},
        {"dark blue on cream, other indices", 30, 20, 7, 4, {250, 240, 200}, {10, 10, 90}},
        {"light strokes on a dark colour", 30, 20, 5, 9, {40, 20, 20}, {230, 230, 100}},
        {"three pixels wide", 3, 8, 0, 1, {255, 255, 255}, {0, 0, 0}},
        // The pixels are compared eight at a time: values whose only
        // difference is the top bit, rows that end inside a word.
        {"indices 128 apart", 29, 19, 3, 131, {255, 255, 255}, {0, 0, 0}},
        {"ink at the top index", 29, 19, 0, 255, {255, 255, 255}, {20, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zor_bitmap mask = paper(c.w, c.h);
        line(mask, 1, 1, c.w - 2, c.h - 2, 2);
        line(mask, 0, c.h / 2, c.w - 1, c.h / 2, 1);
        Zor_bitmap image(mask);
        for (std::size_t i = 0; i < image.pic.size(); ++i)
            image.pic[i] = mask.pic[i] == 1 ? c.ink_value : c.paper_value;
        image.init_colormap();
        image.r[c.paper_value] = c.paper_colour[0], image.g[c.paper_value] = c.paper_colour[1],
        image.b[c.paper_value] = c.paper_colour[2];
        image.r[c.ink_value] = c.ink_colour[0], image.g[c.ink_value] = c.ink_colour[1],
        image.b[c.ink_value] = c.ink_colour[2];

        // The plain steps: convert, keep only black (the dark colour, also
        // when the background keeps its index), thin.
        Zor_bitmap plain(image);
        plain.set_black_and_white(false, true);
        Zor_bitmap dark(image);
        dark.set_black_and_white(false, false);
        std::vector<uint8_t> expected = dark.pic;
        for (uint8_t& p : expected)
            p = p == plain.black ? plain.black : plain.white;
        zbm_thin(expected, c.w, c.h, plain.white, plain.black);

        Zor_bitmap traced(image);
        ASSERT_TRUE(zbm_vectorize(traced, true, nullptr, nullptr, false, true));
        EXPECT_EQ(traced.pic, expected);
        EXPECT_EQ(traced.background, plain.background);
        EXPECT_EQ(traced.is_background, plain.is_background);
    }
}

// The benchmark's drawings, written as PBM files and read back as the timing
// program reads them, trace to the chains and pixels recorded from the
// tracer as it was before its speed rounds: a faster tracer must trace the
// same. The speckled drawing's specks and dropouts reach the joining of
// close ends on thousands of tiny chains.
TEST(TracePathTests, TheBenchmarkDrawingsTraceAsRecorded)
{
    const struct {
        const char* what;
        Zor_bitmap (*draw)();
        int edges;
        uint64_t digest;
    } drawings[] = {
        {"line drawing", raster_samples::line_drawing, 1200, 0x2faea8f9c7d0e4bfull},
        {"speckled drawing", raster_samples::speckled_drawing, 38614, 0x2e9fc778cf570d99ull},
    };
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.what);
        const std::string path = rst_path("drawing.pbm");
        ASSERT_TRUE(raster_samples::write_pbm(d.draw(), path));
        const std::unique_ptr<Zor_bitmap> image = raster_samples::read_pbm(path);
        ASSERT_TRUE(image);
        int count = 0;
        bitm_edge_array edges;
        ASSERT_TRUE(image->vectorize(true, 1, &count, &edges, false));
        EXPECT_EQ(count, d.edges);
        EXPECT_EQ(raster_samples::trace_digest(edges, *image), d.digest);
    }
}

// The timing program reads plain PBM files whatever their layout: rows of
// digits as written by most tools (converted eight digits at a time, the
// rest one by one), digits split by spaces and tabs, rows broken anywhere,
// and a last row without its line end.
TEST(TracePathTests, PlainBitmapsReadInAnyLayout)
{
    const std::vector<uint8_t> five_by_three = {1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1};
    const std::vector<uint8_t> eleven_by_two = {1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0};
    const struct {
        const char* text;
        const std::vector<uint8_t>& pixels;
    } layouts[] = {
        {"P1\n5 3\n10011\n01100\n01111\n", five_by_three},
        {"P1\n5 3\n1 0 0 1 1\n0\t1 1 0 0\n0 1 1 1 1\n", five_by_three},
        {"P1\n5 3\n100\n1101\n1000\n1111", five_by_three},
        {"P1 5 3 100110110001111", five_by_three},
        {"P1\n11 2\n10000001011\n01111110100\n", eleven_by_two},
        {"P1\n11 2\n1000000101101111110100", eleven_by_two},
        {"P1\n11 2\n1000000 1011\n011111101 00\n", eleven_by_two},
        {"P1\n11 2\n1000000101101111110100\n\n", eleven_by_two},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.text);
        const std::string path = rst_path("trace_paths_plain.pbm");
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs(layout.text, f);
        std::fclose(f);
        const std::unique_ptr<Zor_bitmap> image = raster_samples::read_pbm(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pic, layout.pixels);
    }
    // Too few digits is no picture.
    const std::string path = rst_path("trace_paths_short.pbm");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("P1\n5 3\n10011\n0110\n", f);
    std::fclose(f);
    EXPECT_FALSE(raster_samples::read_pbm(path));
}
