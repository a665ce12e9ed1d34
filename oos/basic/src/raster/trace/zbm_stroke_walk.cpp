// Following a thinned stroke from its end, pixel by pixel. Most strokes of a
// drawing are plain paths once thinned; for those the flood, the careful
// storing, the duplicate removal and the sorting walk all give the pixels
// in the order the stroke runs, which this gets in one pass.
#include "trace/zbm_trace.h"

#include <array>
#include <cstddef>

namespace {

// The black 8-neighbours of (x, y), in the flood's order, up to `most`;
// answers their number, or most + 1 when there are more.
int black_neighbours(int x, int y, const Zor_bitmap& bitmap, int most, std::array<std::size_t, 3>& found)
{
    static constexpr int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const int w = bitmap.w, h = bitmap.h;
    const uint8_t* m = bitmap.mat2.data();
    const uint8_t black = bitmap.black;
    int n = 0;
    const bool interior = x > 0 && y > 0 && x < w - 1 && y < h - 1;
    for (const auto& s : steps) {
        const int nx = x + s[0], ny = y + s[1];
        if (!interior && (nx < 0 || ny < 0 || nx >= w || ny >= h))
            continue;
        const std::size_t i = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx);
        if (m[i] != black)
            continue;
        if (n == most)
            return most + 1;
        found[static_cast<std::size_t>(n++)] = i;
    }
    return n;
}

}  // namespace

zbm_stroke zbm_follow_stroke(int x, int y, const Zor_bitmap& bitmap, zbm_visited& visited, std::vector<zbm_pixel>& path)
{
    path.clear();
    const std::size_t w = static_cast<std::size_t>(bitmap.w);
    const std::size_t start = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
    std::array<std::size_t, 3> around{};
    // The start is an end of the stroke, the whole stroke, or a pixel of a
    // loop; the walk sets out as the flood does, to the first neighbour.
    int n = black_neighbours(x, y, bitmap, 2, around);
    if (n > 2 || visited[start])
        return zbm_stroke::other;
    const bool may_close = n == 2;
    path.push_back({x, y});
    visited[start] = true;
    std::size_t previous = start;
    std::size_t next = around[0];
    for (;;) {
        if (n == 0)
            return zbm_stroke::path;
        const int nx = static_cast<int>(next % w), ny = static_cast<int>(next / w);
        n = black_neighbours(nx, ny, bitmap, 2, around);
        // A pixel with a third neighbour, or one met before, is no plain
        // path: the walk is undone and the stroke left to the flood.
        if (n > 2 || visited[next] || (may_close && n != 2)) {
            for (const zbm_pixel& p : path)
                visited[static_cast<std::size_t>(p.y) * w + static_cast<std::size_t>(p.x)] = false;
            path.clear();
            return zbm_stroke::other;
        }
        path.push_back({nx, ny});
        visited[next] = true;
        // One neighbour is where the walk came from; the other leads on.
        const std::size_t on = n == 2 && around[0] == previous ? around[1] : around[0];
        n -= 1;
        previous = next;
        next = on;
        if (may_close && next == start && path.size() > 2)
            return zbm_stroke::loop;
    }
}
