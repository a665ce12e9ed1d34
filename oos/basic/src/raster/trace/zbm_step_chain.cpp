// The chain of a flooded stroke without the tables of the general steps.
// Every pixel the flood reaches touches a pixel reached before it (the one
// it was reached from), so storing it with care never searches farther than
// its neighbours; what the cleaning and the sorting walk do depends mostly
// on which pixels touch, which the matrix answers (a pixel of a thinned
// stroke touches the pixels before and after it, and little else), and the
// rest on the pixels a few cells around, which the matrix sieves.
#include "trace/zbm_trace.h"

#include "trace/zbm_cell_runs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The stroke's pixels by cell, kept from one stroke to the next.
thread_local zbm_cell_runs order_of_cell;

class Stroke {
public:
    Stroke(const std::vector<zbm_pixel>& pixels, const Zor_bitmap& bitmap)
        : p_(pixels), w_(bitmap.w), h_(bitmap.h), m_(bitmap.mat2.data()), black_(bitmap.black)
    {
        const std::size_t cells = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
        if (order_of_cell.cells() != cells)
            order_of_cell.cover(cells);
        for (std::size_t k = 0; k < p_.size(); ++k)
            order_of_cell.at(cell(p_[k].x, p_[k].y)) = static_cast<int32_t>(k);
    }
    ~Stroke() { order_of_cell.clear(); }
    Stroke(const Stroke&) = delete;
    Stroke& operator=(const Stroke&) = delete;

    bool black(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && black_inside(x, y); }
    bool black_inside(int x, int y) const { return m_[cell(x, y)] == black_; }
    bool interior(int x, int y) const { return x > 0 && y > 0 && x < w_ - 1 && y < h_ - 1; }

    // The number of the stroke's pixel at (x, y), a black pixel next to
    // pixel k (or at it): the neighbours along the order are known without
    // a look-up.
    int32_t order_near(int32_t k, int x, int y) const
    {
        const auto n = static_cast<int32_t>(p_.size());
        if (k > 0 && p_[static_cast<std::size_t>(k - 1)].x == x && p_[static_cast<std::size_t>(k - 1)].y == y)
            return k - 1;
        if (k + 1 < n && p_[static_cast<std::size_t>(k + 1)].x == x && p_[static_cast<std::size_t>(k + 1)].y == y)
            return k + 1;
        return order_of_cell.find(cell(x, y));
    }
    int32_t order_at(int x, int y) const { return order_of_cell.find(cell(x, y)); }

private:
    std::size_t cell(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
    }

    const std::vector<zbm_pixel>& p_;
    int w_, h_;
    const uint8_t* m_;
    uint8_t black_;
};

// Labels grow along the chain of `next` links from `head`, and only their
// order is ever read. Makes room for a label between `after` and the pixel
// after it: the pixels up to the first one far enough on are spread evenly
// over the labels up to it, so a run of pixels stored one after another at
// the same place costs a few labels each, not the whole chain. Where no such
// pixel comes soon the whole chain is labelled anew.
void make_room(const std::vector<int32_t>& next, std::vector<uint64_t>& label, int32_t head, int32_t after,
               uint64_t spacing)
{
    auto at = [](auto& v, int32_t k) -> auto& { return v[static_cast<std::size_t>(k)]; };
    constexpr uint64_t reach = uint64_t{1} << 16;
    const uint64_t base = at(label, after);
    int32_t end = at(next, after);
    for (uint64_t gaps = 1; end >= 0 && gaps < reach; ++gaps, end = at(next, end)) {
        const uint64_t room = at(label, end) - base;
        if (room / gaps < 8 * gaps)
            continue;
        const uint64_t step = room / gaps;
        int32_t q = at(next, after);
        for (uint64_t i = 1; i < gaps; ++i, q = at(next, q))
            at(label, q) = base + i * step;
        return;
    }
    uint64_t l = 0;
    for (int32_t q = head; q >= 0; q = at(next, q))
        at(label, q) = l += spacing;
}

template <class V>
auto& at(V& v, int32_t k)
{
    return v[static_cast<std::size_t>(k)];
}

// Labels of the chain start this far apart.
constexpr uint64_t label_spacing = uint64_t{1} << 20;

int32_t neighbour(const std::vector<int32_t>& around, int32_t k, int s)
{
    return around[static_cast<std::size_t>(k) * 8 + static_cast<std::size_t>(s)];
}

// Each pixel's black neighbours by their numbers, -1 for the other cells,
// in the flood's order of directions: every step below looks at them, the
// matrix and the cells are read once. False when a black neighbour is not
// of the stroke.
bool black_neighbours(const std::vector<zbm_pixel>& pixels, const Stroke& stroke, std::vector<int32_t>& around)
{
    const auto n = static_cast<int32_t>(pixels.size());
    around.assign(pixels.size() * 8, -1);
    for (int32_t k = 0; k < n; ++k) {
        const zbm_pixel p = at(pixels, k);
        // Off the border every neighbour is in the image: one read each.
        const bool interior = stroke.interior(p.x, p.y);
        for (int s = 0; s < 8; ++s) {
            const int x = p.x + steps[s][0], y = p.y + steps[s][1];
            if (interior ? !stroke.black_inside(x, y) : !stroke.black(x, y))
                continue;
            const int32_t q = stroke.order_near(k, x, y);
            if (q < 0)
                return false;
            around[static_cast<std::size_t>(k) * 8 + static_cast<std::size_t>(s)] = q;
        }
    }
    return true;
}

// Storing with care: a pixel touching the last one stored is appended;
// one the flood reached after turning back goes after the first, in
// chain order, of the stored pixels at its sides, else of those at its
// corners (its flood parent is one of them). Pixels are numbered in the
// flood's order; labels grow along the chain. Gives the chain in order,
// and each pixel's place in it; false when a pixel touches none stored.
bool store_with_care(const std::vector<zbm_pixel>& pixels, const std::vector<int32_t>& around,
                     std::vector<int32_t>& order, std::vector<int32_t>& place)
{
    const auto n = static_cast<int32_t>(pixels.size());
    std::vector<int32_t> next(pixels.size(), -1);
    std::vector<uint64_t> label(pixels.size(), 0);
    int32_t tail = 0;
    label[0] = label_spacing;
    for (int32_t k = 1; k < n; ++k) {
        const zbm_pixel p = at(pixels, k), t = at(pixels, tail);
        if ((p.x - t.x) * (p.x - t.x) + (p.y - t.y) * (p.y - t.y) <= 2) {
            at(label, k) = at(label, tail) + label_spacing;
            at(next, tail) = k;
            tail = k;
            continue;
        }
        int32_t after = -1;
        for (int pass = 0; pass < 2 && after < 0; ++pass)
            for (int s = pass; s < 8; s += 2) {
                const int32_t q = neighbour(around, k, s);
                if (q < 0)
                    continue;
                if (q < k && (after < 0 || at(label, q) < at(label, after)))
                    after = q;
            }
        if (after < 0)
            return false;
        if (after == tail) {
            at(label, k) = at(label, tail) + label_spacing;
            at(next, tail) = k;
            tail = k;
            continue;
        }
        if (at(label, at(next, after)) - at(label, after) < 2)
            make_room(next, label, 0, after, label_spacing);
        at(label, k) = at(label, after) + (at(label, at(next, after)) - at(label, after)) / 2;
        at(next, k) = at(next, after);
        at(next, after) = k;
    }
    order.clear();
    place.assign(pixels.size(), 0);
    order.reserve(pixels.size());
    for (int32_t q = 0; q >= 0; q = at(next, q)) {
        at(place, q) = static_cast<int32_t>(order.size());
        order.push_back(q);
    }
    return true;
}

// Cleaning: each pixel not yet taken takes the pixels touching it two
// or more places on in the chain, and those leave it (marked in
// `dropped`). Every pixel of the stroke is on the chain once, so the
// pixels touching one are its black neighbours. Gives the pixels kept,
// in chain order.
std::vector<int32_t> clean_chain(const std::vector<int32_t>& order, const std::vector<int32_t>& place,
                                 const std::vector<int32_t>& around, std::vector<char>& dropped)
{
    const auto n = static_cast<int32_t>(order.size());
    std::vector<char> marked(order.size(), 0);
    dropped.assign(order.size(), 0);
    for (int32_t i = 0; i < n - 3; ++i) {
        const int32_t r = at(order, i);
        if (at(marked, r))
            continue;
        for (int s = 0; s < 8; ++s) {
            const int32_t k = neighbour(around, r, s);
            if (k < 0)
                continue;
            if (at(place, k) >= i + 2 && !at(marked, k))
                at(marked, k) = at(dropped, k) = 1;
        }
        at(marked, r) = 1;
    }
    std::vector<int32_t> kept;
    kept.reserve(order.size());
    for (const int32_t k : order)
        if (!at(dropped, k))
            kept.push_back(k);
    return kept;
}

// The start: the first stroke end, else the first pixel with the fewest
// neighbours on the chain.
std::size_t chain_start(const std::vector<int32_t>& kept, const std::vector<int32_t>& around,
                        const std::vector<char>& dropped)
{
    std::size_t start = 0;
    int best = 10;
    bool end_found = false;
    for (std::size_t j = 0; j < kept.size() && !end_found; ++j) {
        int black = 0, on = 0;
        bool only_on_chain = false;
        for (int s = 0; s < 8; ++s) {
            const int32_t k = neighbour(around, kept[j], s);
            if (k < 0)
                continue;
            const bool chained = !at(dropped, k);
            if (++black == 1)
                only_on_chain = chained;
            on += chained ? 1 : 0;
        }
        if (black == 1 && only_on_chain) {
            start = j;
            end_found = true;
        } else if (on >= 1 && on < best) {
            best = on;
            start = j;
        }
    }
    return start;
}

// The sorting walk: from each pixel to the nearest one left, the first
// in chain order among equals, a straight neighbour before any other.
// Left pixels are black, so the matrix sieves the cells looked at. A
// pixel more than three away from the last is stored with care in the
// sorted chain, as in the first storing but among the pixels walked.
class Sorting_walk {
public:
    Sorting_walk(const std::vector<zbm_pixel>& pixels, const Stroke& stroke, const std::vector<int32_t>& around,
                 const std::vector<int32_t>& place, const std::vector<char>& dropped,
                 const std::vector<int32_t>& kept)
        : pixels_(pixels), stroke_(stroke), around_(around), place_(place), dropped_(dropped), kept_(kept),
          left_(pixels.size(), 0), sorted_next_(pixels.size(), -1), sorted_label_(pixels.size(), 0)
    {
        for (const int32_t k : kept)
            at(left_, k) = 1;
    }
    Sorting_walk(const Sorting_walk&) = delete;
    Sorting_walk& operator=(const Sorting_walk&) = delete;

    // The kept pixels in walk order from kept[start].
    void run(std::size_t start, std::vector<zbm_pixel>& chain)
    {
        int32_t current = kept_[start];
        first_ = current;
        last_ = current;
        at(sorted_label_, current) = label_spacing;
        std::size_t remaining = kept_.size();
        for (;;) {
            at(left_, current) = 0;
            if (--remaining == 0)
                break;
            int64_t d = 0;
            current = next_left(current, d);
            store(current, d);
        }
        for (int32_t q = first_; q >= 0; q = at(sorted_next_, q))
            chain.push_back(px(q));
    }

private:
    zbm_pixel px(int32_t k) const { return pixels_[static_cast<std::size_t>(k)]; }

    // The nearest pixel around c that `wanted` accepts, within four pixels
    // across: the first in `order_of` among the straight neighbours, else
    // the nearest, the first in `order_of` among equals; -1 when none lies
    // within a distance of 4.
    template <typename Wanted, typename Order>
    int32_t nearest(int32_t from, Wanted&& wanted, Order&& order_of, int64_t& distance) const
    {
        const zbm_pixel c = px(from);
        int32_t best = -1;
        for (int s = 0; s < 8; s += 2) {
            const int32_t k = neighbour(around_, from, s);
            if (k >= 0 && wanted(k) && (best < 0 || order_of(k) < order_of(best)))
                best = k;
        }
        if (best >= 0) {
            distance = 1;
            return best;
        }
        // The corners of the first ring (its sides hold none).
        int64_t best_distance = 0;
        for (int s = 1; s < 8; s += 2) {
            const int32_t k = neighbour(around_, from, s);
            if (k >= 0 && wanted(k) && (best < 0 || order_of(k) < order_of(best))) {
                best = k;
                best_distance = 2;
            }
        }
        for (int r = 2; r <= 4 && (best < 0 || int64_t{r} * r <= best_distance); ++r)
            for (int dy = -r; dy <= r; ++dy) {
                const int step = (dy == -r || dy == r) ? 1 : 2 * r;
                for (int dx = -r; dx <= r; dx += step) {
                    const int x = c.x + dx, y = c.y + dy;
                    if (!stroke_.black(x, y))
                        continue;
                    const int32_t k = stroke_.order_at(x, y);
                    if (k < 0 || !wanted(k))
                        continue;
                    const int64_t d = int64_t{dx} * dx + int64_t{dy} * dy;
                    if (best < 0 || d < best_distance || (d == best_distance && order_of(k) < order_of(best))) {
                        best_distance = d;
                        best = k;
                    }
                }
            }
        distance = best_distance;
        return best_distance <= 16 ? best : -1;
    }

    // Beyond that reach, the whole chain in its order: the first of the
    // nearest (below a distance of 10^6, else none).
    template <typename Each>
    int32_t scan(const zbm_pixel c, Each&& each, int64_t& distance) const
    {
        int64_t minimum = 1000000;
        int32_t best = -1;
        each([&](int32_t k) {
            const zbm_pixel p = px(k);
            const int64_t d = int64_t{p.x - c.x} * (p.x - c.x) + int64_t{p.y - c.y} * (p.y - c.y);
            if (d < minimum) {
                minimum = d;
                best = k;
            }
        });
        distance = minimum;
        return best;
    }

    // The pixel left that the walk goes to from `current`, and its squared
    // distance.
    int32_t next_left(int32_t current, int64_t& d) const
    {
        const zbm_pixel from = px(current);
        auto is_left = [&](int32_t k) { return at(left_, k) != 0; };
        auto chain_place = [&](int32_t k) { return at(place_, k); };
        auto each_left = [&](auto&& f) {
            for (const int32_t k : kept_)
                if (at(left_, k))
                    f(k);
        };
        int32_t best = nearest(current, is_left, chain_place, d);
        if (best < 0)
            best = scan(from, each_left, d);
        if (best < 0) {
            // Nothing near at all: the first pixel left.
            for (const int32_t k : kept_)
                if (at(left_, k)) {
                    best = k;
                    break;
                }
            const zbm_pixel p = px(best);
            d = int64_t{p.x - from.x} * (p.x - from.x) + int64_t{p.y - from.y} * (p.y - from.y);
        }
        return best;
    }

    void append(int32_t k)
    {
        at(sorted_label_, k) = at(sorted_label_, last_) + label_spacing;
        at(sorted_next_, last_) = k;
        last_ = k;
    }

    // The pixel walked to at distance d goes after the last one, or where
    // it is far from it, after the walked pixel nearest to it.
    void store(int32_t current, int64_t d)
    {
        const zbm_pixel p = px(current), t = px(last_);
        if (d <= 9 || (p.x - t.x) * (p.x - t.x) + (p.y - t.y) * (p.y - t.y) <= 2) {
            append(current);
            return;
        }
        auto walked = [&](int32_t k) { return !at(left_, k) && !at(dropped_, k); };
        auto sorted_place = [&](int32_t k) { return at(sorted_label_, k); };
        auto each_walked = [&](auto&& f) {
            for (int32_t q = first_; q >= 0; q = at(sorted_next_, q))
                f(q);
        };
        int64_t unused = 0;
        int32_t after = nearest(current, walked, sorted_place, unused);
        if (after < 0)
            after = scan(p, each_walked, unused);
        if (after < 0 || after == last_) {
            append(current);
            return;
        }
        if (at(sorted_label_, at(sorted_next_, after)) - at(sorted_label_, after) < 2)
            make_room(sorted_next_, sorted_label_, first_, after, label_spacing);
        at(sorted_label_, current) =
            at(sorted_label_, after) + (at(sorted_label_, at(sorted_next_, after)) - at(sorted_label_, after)) / 2;
        at(sorted_next_, current) = at(sorted_next_, after);
        at(sorted_next_, after) = current;
    }

    const std::vector<zbm_pixel>& pixels_;
    const Stroke& stroke_;
    const std::vector<int32_t>& around_;
    const std::vector<int32_t>& place_;
    const std::vector<char>& dropped_;
    const std::vector<int32_t>& kept_;
    std::vector<char> left_;
    std::vector<int32_t> sorted_next_;
    std::vector<uint64_t> sorted_label_;
    int32_t first_ = -1;
    int32_t last_ = -1;
};

}  // namespace

void zbm_release_step_chain_buffers() { order_of_cell = zbm_cell_runs(); }

bool zbm_chain_of_steps(const std::vector<zbm_pixel>& pixels, const Zor_bitmap& bitmap, std::vector<zbm_pixel>& chain)
{
    const auto n = static_cast<int32_t>(pixels.size());
    chain.clear();
    if (n <= 3)
        return false;
    const Stroke stroke(pixels, bitmap);
    std::vector<int32_t> around;
    if (!black_neighbours(pixels, stroke, around))
        return false;
    std::vector<int32_t> order, place;
    if (!store_with_care(pixels, around, order, place))
        return false;
    std::vector<char> dropped;
    const std::vector<int32_t> kept = clean_chain(order, place, around, dropped);
    if (kept.size() <= 2) {
        for (const int32_t k : kept)
            chain.push_back(pixels[static_cast<std::size_t>(k)]);
        return true;
    }
    const std::size_t start = chain_start(kept, around, dropped);
    Sorting_walk(pixels, stroke, around, place, dropped, kept).run(start, chain);
    return true;
}
