// The tracer's chain steps over an index of vertex positions. They give the
// chains of the plain steps of bitm_edge, vertex for vertex, but find a
// nearest vertex among the pixels around a point instead of scanning the
// whole chain, so that a stroke costs time in proportion to its length.
#include "trace/zbm_trace.h"

#include "trace/zbm_cell_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

namespace {

using Point = zbm_pixel;

int64_t squared_distance(int ax, int ay, int bx, int by)
{
    const int64_t dx = int64_t{ax} - bx, dy = int64_t{ay} - by;
    return dx * dx + dy * dy;
}

// find_nearest gives up beyond this squared distance.
constexpr int64_t out_of_reach = 1000000;
// Rings searched around a point before the whole chain is scanned.
constexpr int ring_limit = 4;

// The smallest box around a list of positions.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    int64_t area() const { return (int64_t{right} - left + 1) * (int64_t{bottom} - top + 1); }
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Box box_around(const std::vector<Point>& v)
{
    Box b;
    if (v.empty())
        return b;
    b = {v[0].x, v[0].y, v[0].x, v[0].y};
    for (const Point& p : v) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// The image being traced: positions inside it can be tabled by cells.
thread_local int image_w = 0, image_h = 0;

// From a pixel position to a value (a node number here): a plain array over
// the box of the positions when that box is small against their number (a
// stroke's box usually is), else runs of cells over the image when the box
// lies inside it, else open addressing.
class Position_table {
public:
    explicit Position_table(std::size_t expected)
        : slots_(std::bit_ceil(std::max<std::size_t>(16, expected * 2)), Slot{unused, -1})
    {
    }
    // Only positions inside `box` are stored.
    Position_table(std::size_t expected, const Box& box)
    {
        if (box.area() > 0 && box.area() <= int64_t{16} * static_cast<int64_t>(expected) + 4096) {
            box_ = box;
            dense_ = take_dense(static_cast<std::size_t>(box.area()));
            touched_.reserve(expected);
        } else if (box.area() > 0 && box.left >= 0 && box.top >= 0 && box.right < image_w && box.bottom < image_h) {
            box_ = box;
            runs_ = take_runs();
        } else {
            slots_.assign(std::bit_ceil(std::max<std::size_t>(16, expected * 2)), Slot{unused, -1});
        }
    }
    ~Position_table()
    {
        if (runs_) {
            runs_->clear();
            spare_runs().push_back(std::move(runs_));
        }
        if (dense_.empty())
            return;
        for (const std::size_t c : touched_)
            dense_[c] = -1;
        spare_dense().push_back(std::move(dense_));
    }
    Position_table(const Position_table&) = delete;
    Position_table& operator=(const Position_table&) = delete;

    // The arrays kept for the next tables are given back.
    static void release_spares()
    {
        spare_dense().clear();
        spare_runs().clear();
    }

    int32_t find(int x, int y) const
    {
        if (!dense_.empty())
            return box_.holds(x, y) ? dense_[cell(x, y)] : -1;
        if (runs_)
            return box_.holds(x, y) ? runs_->find(image_cell(x, y)) : -1;
        const uint64_t key = pack(x, y);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = home(key);; i = (i + 1) & mask) {
            if (slots_[i].key == key)
                return slots_[i].value;
            if (slots_[i].key == unused)
                return -1;
        }
    }

    // The value stored at (x, y), made -1 when the position is new.
    int32_t& at(int x, int y)
    {
        if (!dense_.empty()) {
            const std::size_t c = cell(x, y);
            if (dense_[c] == -1)
                touched_.push_back(c);
            return dense_[c];
        }
        if (runs_)
            return runs_->at(image_cell(x, y));
        if (filled_ * 2 >= slots_.size())
            grow();
        const uint64_t key = pack(x, y);
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = home(key);
        while (slots_[i].key != key && slots_[i].key != unused)
            i = (i + 1) & mask;
        if (slots_[i].key == unused) {
            slots_[i] = {key, -1};
            ++filled_;
        }
        return slots_[i].value;
    }

private:
    struct Slot {
        uint64_t key;
        int32_t value;
    };
    static constexpr uint64_t unused = ~uint64_t{0};

    // A table over a stroke's box is made for every chain step, and a
    // drawing has thousands of strokes: the arrays are kept between tables
    // with every cell -1, and a table clears only the cells it filled.
    static std::vector<std::vector<int32_t>>& spare_dense()
    {
        thread_local std::vector<std::vector<int32_t>> spare;
        return spare;
    }
    static std::vector<int32_t> take_dense(std::size_t cells)
    {
        std::vector<int32_t> dense;
        if (!spare_dense().empty()) {
            dense = std::move(spare_dense().back());
            spare_dense().pop_back();
        }
        if (dense.size() < cells)
            dense.resize(cells, -1);
        return dense;
    }

    // The tables over the image, kept between tables as the arrays are.
    static std::vector<std::unique_ptr<zbm_cell_runs>>& spare_runs()
    {
        thread_local std::vector<std::unique_ptr<zbm_cell_runs>> spare;
        return spare;
    }
    static std::unique_ptr<zbm_cell_runs> take_runs()
    {
        std::unique_ptr<zbm_cell_runs> runs;
        if (!spare_runs().empty()) {
            runs = std::move(spare_runs().back());
            spare_runs().pop_back();
        } else {
            runs = std::make_unique<zbm_cell_runs>();
        }
        const std::size_t cells = static_cast<std::size_t>(image_w) * static_cast<std::size_t>(image_h);
        if (runs->cells() != cells)
            runs->cover(cells);
        return runs;
    }
    static std::size_t image_cell(int x, int y)
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(image_w) + static_cast<std::size_t>(x);
    }

    std::size_t cell(int x, int y) const
    {
        return static_cast<std::size_t>(y - box_.top) * static_cast<std::size_t>(box_.right - box_.left + 1) +
               static_cast<std::size_t>(x - box_.left);
    }
    static uint64_t pack(int x, int y)
    {
        return uint64_t{static_cast<uint32_t>(x)} << 32 | uint64_t{static_cast<uint32_t>(y)};
    }
    std::size_t home(uint64_t key) const
    {
        const auto bits = static_cast<unsigned>(std::countr_zero(slots_.size()));
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    }
    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{unused, -1});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.key == unused)
                continue;
            std::size_t i = home(s.key);
            while (slots_[i].key != unused)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    std::size_t filled_ = 0;
    Box box_;
    std::vector<int32_t> dense_;
    std::vector<std::size_t> touched_;
    std::unique_ptr<zbm_cell_runs> runs_;
};

// A chain of positions that can grow at its end or after any vertex, and
// lose vertices, while it answers which vertex comes first in chain order:
// every vertex carries a label that grows along the chain.
class Indexed_chain {
public:
    // Every position stored lies in `box`. The index of the positions is
    // made when a search first needs it: a chain that only grows at its end
    // (most sorted chains) never needs one.
    Indexed_chain(std::size_t expected, const Box& box) : expected_(expected), box_(box) { nodes_.reserve(expected); }

    bool empty() const { return alive_ == 0; }

    int32_t append(int x, int y)
    {
        const uint64_t label = tail_ < 0 ? spacing : node(tail_).label + spacing;
        const int32_t id = add(x, y, label);
        if (tail_ < 0)
            head_ = id;
        else
            node(tail_).next = id;
        tail_ = id;
        return id;
    }

    // After `after`; at the end when that is none or the last vertex.
    int32_t insert_after(int32_t after, int x, int y)
    {
        if (after < 0 || after == tail_)
            return append(x, y);
        if (node(node(after).next).label - node(after).label < 2)
            relabel();
        const uint64_t label = node(after).label + (node(node(after).next).label - node(after).label) / 2;
        const int32_t id = add(x, y, label);
        node(id).next = node(after).next;
        node(after).next = id;
        return id;
    }

    // As bitm_edge::store_with_care.
    void store_with_care(int x, int y)
    {
        if (tail_ < 0 || squared_distance(node(tail_).x, node(tail_).y, x, y) <= 2) {
            append(x, y);
            return;
        }
        int64_t d = 0;
        insert_after(find_nearest(x, y, &d), x, y);
    }

    // As bitm_edge::find_nearest: the first vertex in chain order at a
    // squared distance of 1 or less, else the first of the nearest ones;
    // -1 when nothing lies within reach.
    int32_t find_nearest(int x, int y, int64_t* distance)
    {
        const Position_table& table = positions();
        int32_t best = -1;
        static constexpr std::array<std::array<int, 2>, 5> close = {{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (const auto& c : close)
            for (int32_t id = table.find(x + c[0], y + c[1]); id >= 0; id = node(id).same)
                if (node(id).alive && (best < 0 || node(id).label < node(best).label))
                    best = id;
        if (best >= 0) {
            *distance = squared_distance(node(best).x, node(best).y, x, y);
            return best;
        }
        // Every vertex on ring r lies at a squared distance of r * r or more.
        int64_t best_distance = std::numeric_limits<int64_t>::max();
        for (int r = 1; r <= ring_limit && (best < 0 || int64_t{r} * r <= best_distance); ++r)
            for (int dy = -r; dy <= r; ++dy) {
                const int step = (dy == -r || dy == r) ? 1 : 2 * r;
                for (int dx = -r; dx <= r; dx += step)
                    for (int32_t id = table.find(x + dx, y + dy); id >= 0; id = node(id).same) {
                        if (!node(id).alive)
                            continue;
                        const int64_t d = int64_t{dx} * dx + int64_t{dy} * dy;
                        if (d < best_distance || (d == best_distance && node(id).label < node(best).label)) {
                            best_distance = d;
                            best = id;
                        }
                    }
            }
        if (best >= 0 && best_distance <= int64_t{ring_limit} * ring_limit) {
            *distance = best_distance;
            return best;
        }
        // Far from everything: the whole chain in order, as the plain step.
        int64_t minimum = out_of_reach;
        best = -1;
        for (int32_t id = head_; id >= 0 && minimum > 1; id = node(id).next) {
            if (!node(id).alive)
                continue;
            const int64_t d = squared_distance(node(id).x, node(id).y, x, y);
            if (d < minimum) {
                minimum = d;
                best = id;
            }
        }
        *distance = minimum;
        return best;
    }

    // The first vertex in chain order at (x, y) leaves the chain.
    void remove_first_at(int x, int y)
    {
        const Position_table& table = positions();
        int32_t first = -1;
        for (int32_t id = table.find(x, y); id >= 0; id = node(id).same)
            if (node(id).alive && (first < 0 || node(id).label < node(first).label))
                first = id;
        if (first >= 0) {
            node(first).alive = false;
            --alive_;
        }
    }

    int32_t first_alive()
    {
        while (head_ >= 0 && !node(head_).alive)
            head_ = node(head_).next;
        return head_;
    }

    Point position(int32_t id) const { return {node(id).x, node(id).y}; }

    std::vector<Point> points() const
    {
        std::vector<Point> out;
        out.reserve(alive_);
        for (int32_t id = head_; id >= 0; id = node(id).next)
            if (node(id).alive)
                out.push_back({node(id).x, node(id).y});
        return out;
    }

private:
    struct Node {
        int32_t x, y;
        int32_t next;  // in chain order
        int32_t same;  // the next vertex at the same position
        uint64_t label;
        bool alive;
    };
    static constexpr uint64_t spacing = uint64_t{1} << 20;

    Node& node(int32_t id) { return nodes_[static_cast<std::size_t>(id)]; }
    const Node& node(int32_t id) const { return nodes_[static_cast<std::size_t>(id)]; }

    int32_t add(int x, int y, uint64_t label)
    {
        const auto id = static_cast<int32_t>(nodes_.size());
        nodes_.push_back({x, y, -1, -1, label, true});
        if (index_)
            file(id);
        ++alive_;
        return id;
    }

    // Puts the node at the head of its position's list.
    void file(int32_t id)
    {
        int32_t& there = index_->at(node(id).x, node(id).y);
        node(id).same = there;
        there = id;
    }

    Position_table& positions()
    {
        if (!index_) {
            index_.emplace(expected_, box_);
            for (std::size_t id = 0; id < nodes_.size(); ++id)
                file(static_cast<int32_t>(id));
        }
        return *index_;
    }

    void relabel()
    {
        uint64_t label = 0;
        for (int32_t id = head_; id >= 0; id = node(id).next)
            node(id).label = label += spacing;
    }

    std::vector<Node> nodes_;
    std::size_t expected_;
    Box box_;
    std::optional<Position_table> index_;
    int32_t head_ = -1;
    int32_t tail_ = -1;
    std::size_t alive_ = 0;
};

// As bitm_edge::get_start_point, on a list of positions.
std::size_t start_point(const std::vector<Point>& v, const Zor_bitmap& bitmap)
{
    if (v.size() <= 2)
        return 0;
    const uint8_t* matrix = bitmap.mat2.empty() ? nullptr : bitmap.mat2.data();
    if (!matrix)
        return 0;
    const int w = bitmap.w, h = bitmap.h;
    const uint8_t colour = bitmap.black;
    Position_table on_chain(v.size(), box_around(v));
    for (const Point& p : v)
        on_chain.at(p.x, p.y) = 1;
    auto is_colour = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               matrix[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] ==
                   colour;
    };
    static constexpr std::array<std::array<int, 2>, 8> steps = {
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    std::size_t best_index = 0;
    bool found_best = false;
    int best = 10;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!is_colour(v[i].x, v[i].y))
            continue;
        int around = 0, on = 0;
        bool only_on_chain = false;
        for (const auto& s : steps) {
            const int x = v[i].x + s[0], y = v[i].y + s[1];
            if (!is_colour(x, y))
                continue;
            const bool chained = on_chain.find(x, y) >= 0;
            if (++around == 1)
                only_on_chain = chained;
            on += chained ? 1 : 0;
        }
        if (around == 1 && only_on_chain)
            return i;
        if (on >= 1 && on < best) {
            best = on;
            best_index = i;
            found_best = true;
        }
    }
    return found_best ? best_index : 0;
}

// As the stepping of bitm_edge::sort, from the chosen start.
std::vector<Point> sort_points(const std::vector<Point>& v, std::size_t start)
{
    const Box box = box_around(v);
    Indexed_chain rest(v.size(), box);
    for (const Point& p : v)
        rest.append(p.x, p.y);
    Indexed_chain result(v.size(), box);
    result.append(v[start].x, v[start].y);
    Point current = v[start];
    for (;;) {
        rest.remove_first_at(current.x, current.y);
        if (rest.empty())
            break;
        int64_t d = 0;
        int32_t nearest = rest.find_nearest(current.x, current.y, &d);
        if (nearest < 0) {
            nearest = rest.first_alive();
            const Point p = rest.position(nearest);
            d = squared_distance(p.x, p.y, current.x, current.y);
        }
        current = rest.position(nearest);
        if (d <= 9)
            result.append(current.x, current.y);
        else
            result.store_with_care(current.x, current.y);
    }
    return result.points();
}

// One bit a pixel of the image, all clear between calls of crowded_vertices.
thread_local std::vector<uint64_t> seen_cells;

// The vertices that have a vertex of the chain other than their neighbours
// along it within one pixel, in chain order. When the vertices lie on black
// pixels of the working matrix, each at a position of its own, a vertex
// whose black 8-neighbours are just its chain neighbours has no other
// vertex that near: it neither takes nor is taken by any other, and the
// cleaning can pass it over. Answers false, sieving nothing, when some
// vertex lies off the image, off a black pixel or on another.
bool crowded_vertices(const std::vector<Point>& v, const Zor_bitmap& bitmap, std::vector<int32_t>& crowded)
{
    const int w = bitmap.w, h = bitmap.h;
    if (w <= 0 || h <= 0 || bitmap.mat2.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return false;
    auto cell = [w](const Point& p) {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(p.x);
    };
    const uint8_t* m = bitmap.mat2.data();
    const uint8_t black = bitmap.black;
    const std::size_t words = (bitmap.mat2.size() + 63) / 64;
    if (seen_cells.size() != words)
        seen_cells.assign(words, 0);
    auto touches = [](const Point& a, const Point& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
    const auto row = static_cast<std::ptrdiff_t>(w);
    crowded.clear();
    const std::size_t n = v.size();
    std::size_t marked = 0;
    bool apart = true;
    for (; marked < n; ++marked) {
        const Point p = v[marked];
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h || m[cell(p)] != black) {
            apart = false;
            break;
        }
        uint64_t& word = seen_cells[cell(p) / 64];
        const uint64_t bit = uint64_t{1} << (cell(p) % 64);
        if (word & bit) {
            apart = false;
            break;
        }
        word |= bit;
        int around = 0;
        const uint8_t* c = m + cell(p);
        if (p.x > 0 && p.y > 0 && p.x < w - 1 && p.y < h - 1) {
            around = (c[-row - 1] == black) + (c[-row] == black) + (c[-row + 1] == black) + (c[-1] == black) +
                     (c[1] == black) + (c[row - 1] == black) + (c[row] == black) + (c[row + 1] == black);
        } else {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = p.x + dx, y = p.y + dy;
                    if ((dx != 0 || dy != 0) && x >= 0 && y >= 0 && x < w && y < h && m[cell({x, y})] == black)
                        ++around;
                }
        }
        const int along = (marked > 0 && touches(v[marked - 1], p)) + (marked + 1 < n && touches(v[marked + 1], p));
        if (around != along)
            crowded.push_back(static_cast<int32_t>(marked));
    }
    for (std::size_t k = 0; k < marked; ++k)
        seen_cells[cell(v[k]) / 64] = 0;
    if (!apart)
        crowded.clear();
    return apart;
}

// The vertices that bitm_edge::remove_duplicates drops (flags in chain
// order; empty when none). With the grid, the cells at the means are handed
// to `self` as the plain step does.
std::vector<char> duplicates(const std::vector<Point>& v, int tolerance, Zor_bitmap& bitmap, bitm_edge* self)
{
    const auto n = static_cast<int>(v.size());
    if (n <= 3)
        return {};
    // The vertices by squares of reach + 1 pixels a side, each list in chain
    // order: the points within reach of a vertex lie in at most four squares,
    // found with four look-ups instead of one a position.
    int reach = 0;
    while (int64_t{reach + 1} * (reach + 1) < tolerance)
        ++reach;
    const int side = reach + 1;
    // The square of a coordinate rounds down; a side that is a power of
    // two (2 for the usual tolerance of 3) shifts in place of a division,
    // the most of this step's time otherwise.
    int shift = -1;
    if ((side & (side - 1)) == 0)
        for (shift = 0; (1 << shift) < side; ++shift) {
        }
    auto square = [side, shift](int c) {
        if (shift >= 0)
            return c >> shift;
        return c >= 0 ? c / side : -((side - 1 - c) / side);
    };
    // Within one pixel the vertices that cannot take part are left out of
    // the index and the walk.
    std::vector<int32_t> walked;
    if (reach != 1 || !crowded_vertices(v, bitmap, walked)) {
        walked.resize(v.size());
        for (std::size_t k = 0; k < walked.size(); ++k)
            walked[k] = static_cast<int32_t>(k);
    }
    if (walked.empty())
        return {};
    const Box around = box_around(v);
    const Box squares{square(around.left), square(around.top), square(around.right), square(around.bottom)};
    Position_table first_in(walked.size(), squares);
    std::vector<int32_t> next_in(v.size(), -1);
    for (auto w = walked.rbegin(); w != walked.rend(); ++w) {
        const int32_t k = *w;
        const Point vk = v[static_cast<std::size_t>(k)];
        int32_t& head = first_in.at(square(vk.x), square(vk.y));
        next_in[static_cast<std::size_t>(k)] = head;
        head = k;
    }

    std::vector<char> marked(v.size(), 0);
    std::vector<int32_t> collected;
    const bool grid = !bitmap.map.empty();
    std::vector<int32_t> near;
    for (const int32_t i : walked) {
        if (i >= n - 3)
            break;
        if (marked[static_cast<std::size_t>(i)])
            continue;
        const Point vi = v[static_cast<std::size_t>(i)];
        near.clear();
        for (int sy = square(vi.y - reach); sy <= square(vi.y + reach); ++sy)
            for (int sx = square(vi.x - reach); sx <= square(vi.x + reach); ++sx)
                for (int32_t k = first_in.find(sx, sy); k >= 0; k = next_in[static_cast<std::size_t>(k)])
                    if (k >= i + 2 && !marked[static_cast<std::size_t>(k)]) {
                        const Point vk = v[static_cast<std::size_t>(k)];
                        if (squared_distance(vk.x, vk.y, vi.x, vi.y) < tolerance)
                            near.push_back(k);
                    }
        std::sort(near.begin(), near.end());
        if (near.size() > 10)
            near.resize(10);
        int64_t sum_x = vi.x, sum_y = vi.y;
        for (const int32_t k : near) {
            const Point vk = v[static_cast<std::size_t>(k)];
            marked[static_cast<std::size_t>(k)] = 1;
            collected.push_back(k);
            sum_x += vk.x;
            sum_y += vk.y;
        }
        marked[static_cast<std::size_t>(i)] = 1;
        if (grid && !near.empty() && self) {
            const auto found = static_cast<double>(near.size());
            const int mx = static_cast<int>(std::lround(static_cast<double>(sum_x) / (found + 1)));
            const int my = static_cast<int>(std::lround(static_cast<double>(sum_y) / (found + 1)));
            if (bitmap.real_edge(mx, my)) {
                bitmap.set_real_edge(self, mx, my);
                if ((vi.x != mx || vi.y != my) && vi.x >= 0 && vi.y >= 0 && vi.x < bitmap.w && vi.y < bitmap.h)
                    bitmap.map.set(static_cast<std::size_t>(vi.y) * static_cast<std::size_t>(bitmap.w) +
                                       static_cast<std::size_t>(vi.x),
                                   nullptr);
            }
        }
    }
    if (collected.empty())
        return {};
    // Every vertex at the position of a collected one goes.
    std::vector<char> drop(v.size(), 0);
    for (const int32_t c : collected) {
        const Point vc = v[static_cast<std::size_t>(c)];
        for (int32_t k = first_in.find(square(vc.x), square(vc.y)); k >= 0; k = next_in[static_cast<std::size_t>(k)])
            if (v[static_cast<std::size_t>(k)].x == vc.x && v[static_cast<std::size_t>(k)].y == vc.y)
                drop[static_cast<std::size_t>(k)] = 1;
    }
    return drop;
}

std::vector<Point> chain_points(const bitm_edge& edge)
{
    std::vector<Point> v;
    v.reserve(static_cast<std::size_t>(std::max(edge.stored, 0)));
    for (const bitm_vertex* p = edge.first; p; p = p->next)
        v.push_back({p->x, p->y});
    return v;
}

// Chains of up to this many pixels are traced by the plain steps.
constexpr std::size_t plain_chain_limit = 16;

// Far tolerances would search more cells than the chain has vertices.
constexpr int indexed_tolerance_limit = 400;

// The pixels of the stroke being traced and of its chain, kept from one
// stroke to the next.
thread_local std::vector<Point> stroke_pixels, chain_pixels;

}  // namespace

void zbm_release_chain_buffers()
{
    Position_table::release_spares();
    std::vector<Point>().swap(stroke_pixels);
    std::vector<Point>().swap(chain_pixels);
    std::vector<uint64_t>().swap(seen_cells);
    zbm_release_step_chain_buffers();
}

void zbm_remove_duplicates_indexed(bitm_edge& edge, Zor_bitmap& bitmap, int tolerance)
{
    if (tolerance > indexed_tolerance_limit) {
        edge.remove_duplicates(bitmap, tolerance);
        return;
    }
    if (edge.stored <= 3)
        return;
    image_w = bitmap.w;
    image_h = bitmap.h;
    const std::vector<char> drop = duplicates(chain_points(edge), tolerance, bitmap, &edge);
    if (drop.empty())
        return;
    // The plain step rebuilds the edge as a new chain: its links and flags
    // return to their initial values.
    bitm_vertex* before = nullptr;
    std::size_t k = 0;
    for (bitm_vertex* v = edge.first; v; ++k) {
        bitm_vertex* after = v->next;
        if (drop[k]) {
            (before ? before->next : edge.first) = after;
            if (edge.last == v)
                edge.last = before;
            delete v;
            --edge.stored;
        } else {
            before = v;
        }
        v = after;
    }
    edge.prev = edge.next = edge.contains = nullptr;
    edge.merged = edge.sorted = false;
    edge.id = -1;
}

std::unique_ptr<bitm_edge> zbm_trace_edge_indexed(int x, int y, Zor_bitmap& bitmap, zbm_visited& visited)
{
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.w) + static_cast<std::size_t>(x);
    if (visited[i])
        return nullptr;
    if (bitmap.mat2[i] != bitmap.black) {
        visited[i] = true;
        return nullptr;
    }
    image_w = bitmap.w;
    image_h = bitmap.h;
    // A plain path begun at its end is the chain as it stands: the flood
    // reaches its pixels in path order, each is stored after the one before,
    // none comes back near an earlier one, and sorting starts at that end
    // and steps to the only neighbour left each time. A plain loop is
    // flooded round from its first pixel; the last pixel reached touches the
    // first and is dropped as a duplicate, which leaves a path begun at the
    // first pixel, whose neighbour on the loop is now off the chain: that
    // pixel has the fewest chain neighbours, and sorting starts there.
    std::vector<Point>& reached = stroke_pixels;
    const zbm_stroke stroke = zbm_follow_stroke(x, y, bitmap, visited, reached);
    if (stroke != zbm_stroke::other && reached.size() > plain_chain_limit) {
        if (stroke == zbm_stroke::loop)
            reached.pop_back();
        auto edge = std::make_unique<bitm_edge>();
        for (const Point& p : reached)
            edge->store(p.x, p.y, false);
        edge->sorted = true;
        return edge;
    }
    // Otherwise the flood of zbm_collect_pixels (a short path or loop was
    // walked in the flood's order: the plain steps are cheaper for it); its
    // pixels are then stored with care, in the order reached, into a chain
    // indexed over their box.
    if (reached.empty())
        zbm_flood(x, y, bitmap, visited, [&reached](int px, int py) { reached.push_back({px, py}); });
    // A speck of one or two pixels (a scan has thousands): the second pixel
    // touches the first and is appended, and a chain this short is neither
    // cleaned nor sorted.
    if (reached.size() <= 2) {
        auto edge = std::make_unique<bitm_edge>();
        for (const Point& p : reached)
            edge->store(p.x, p.y, false);
        edge->sorted = true;
        return edge;
    }
    // A short chain is cheaper in the plain steps than in the tables (a
    // speckled scan is mostly such chains); both give the same chain.
    if (reached.size() <= plain_chain_limit) {
        auto edge = std::make_unique<bitm_edge>();
        for (const Point& p : reached)
            edge->store_with_care(p.x, p.y);
        edge->remove_duplicates(bitmap, 3);
        edge->sort(bitmap, false);
        return edge;
    }
    // The same steps found from the matrix, the tables below being kept
    // for what the matrix cannot answer.
    if (zbm_chain_of_steps(reached, bitmap, chain_pixels)) {
        auto edge = std::make_unique<bitm_edge>();
        for (const Point& p : chain_pixels)
            edge->store(p.x, p.y, false);
        edge->sorted = true;
        return edge;
    }
    Indexed_chain chain(reached.size(), box_around(reached));
    for (const Point& p : reached)
        chain.store_with_care(p.x, p.y);

    std::vector<Point> v = chain.points();
    // remove_duplicates (3) before the grid exists, then sort.
    const std::vector<char> drop = duplicates(v, 3, bitmap, nullptr);
    if (!drop.empty()) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < v.size(); ++k)
            if (!drop[k])
                v[kept++] = v[k];
        v.resize(kept);
    }
    if (v.size() > 2)
        v = sort_points(v, start_point(v, bitmap));
    auto edge = std::make_unique<bitm_edge>();
    for (const Point& p : v)
        edge->store(p.x, p.y, false);
    edge->sorted = true;
    return edge;
}
