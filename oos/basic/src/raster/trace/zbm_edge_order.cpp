// Cleaning, ordering and cutting single chains of the tracer.
#include "trace/zbm_trace.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

// Packs a position into one set key, x in the upper half and y in the lower. The cast through
// uint32_t keeps a negative y from being sign-extended over x: (1, -1) gives 0x00000001FFFFFFFF,
// so distinct positions never share a key.
int64_t key(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(y)); }

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// Thins places where the chain comes back close to itself. Each vertex not yet marked gathers up
// to ten later ones nearer than tolerance, which is compared with a squared distance, and their
// positions leave the chain together at the end.
void bitm_edge::remove_duplicates(Zor_bitmap& bitmap, int tolerance)
{
    if (stored <= 3)
        return;
    std::vector<bitm_vertex*> v;
    v.reserve(static_cast<std::size_t>(stored));
    for (bitm_vertex* p = first; p; p = p->next)
        v.push_back(p);
    const int n = static_cast<int>(v.size());
    std::vector<char> marked(v.size(), 0);
    bitm_edge collected;
    const bool grid = !bitmap.map.empty();
    for (int i = 0; i < n - 3; ++i) {
        if (marked[static_cast<std::size_t>(i)])
            continue;
        int found = 0;
        int64_t sum_x = v[static_cast<std::size_t>(i)]->x, sum_y = v[static_cast<std::size_t>(i)]->y;
        // Starting at i + 2 leaves the direct successor alone; otherwise a tolerance above one
        // pixel step would eat the stroke itself.
        for (int k = i + 2; k < n && found < 10; ++k) {
            if (marked[static_cast<std::size_t>(k)] || v[static_cast<std::size_t>(i)]->distance(v[static_cast<std::size_t>(k)]) >= tolerance)
                continue;
            marked[static_cast<std::size_t>(k)] = 1;
            collected.store(v[static_cast<std::size_t>(k)]->x, v[static_cast<std::size_t>(k)]->y, false);
            sum_x += v[static_cast<std::size_t>(k)]->x;
            sum_y += v[static_cast<std::size_t>(k)]->y;
            ++found;
        }
        marked[static_cast<std::size_t>(i)] = 1;
        if (grid && found > 0) {
            // The cell at the mean position is handed to this edge, so that
            // straightening sees the cleaned stroke as this edge's own.
            const int mx = static_cast<int>(std::lround(static_cast<double>(sum_x) / (found + 1)));
            // The divisor counts vertex i as well: y values 10, 12 and 12 sum to 34, and 34 / 3
            // rounds to 11.
            const int my = static_cast<int>(std::lround(static_cast<double>(sum_y) / (found + 1)));
            const bitm_vertex& vi = *v[static_cast<std::size_t>(i)];
            if (bitmap.real_edge(mx, my)) {
                bitmap.set_real_edge(this, mx, my);
                // The bounds are tested before the cell number is formed, because an x outside the
                // row would name a cell of another row.
                if (!vi.equal(mx, my) && vi.x >= 0 && vi.y >= 0 && vi.x < bitmap.w && vi.y < bitmap.h)
                    bitmap.map.set(static_cast<std::size_t>(vi.y) * static_cast<std::size_t>(bitmap.w) +
                                       static_cast<std::size_t>(vi.x),
                                   nullptr);
            }
        }
    }
    // Done only after the loop, since v points at the chain's own vertices.
    if (!collected.is_empty())
        subtract(collected);
}

// Looks for a loose end to begin ordering from. If there is none, the vertex with the fewest
// neighbours on the chain wins, the earliest on a tie, so a closed ring starts at its first such
// vertex. The answer still belongs to this chain, and is null when the chain is empty.
bitm_vertex* bitm_edge::get_start_point(int w, int h, const uint8_t* matrix, uint8_t colour) const
{
    if (stored <= 2)
        return first;
    // A local index of the chain's pixels in place of the process-wide one.
    std::unordered_set<int64_t> index;
    for (const bitm_vertex* v = first; v; v = v->next)
        index.insert(key(v->x, v->y));
    bitm_vertex* best_vertex = nullptr;
    int best = 10;
    for (bitm_vertex* v = first; v; v = v->next) {
        auto around = get_neighbour_pixels(*v, w, h, matrix, colour, true, true);
        if (!around)
            continue;
        // The pixel's only neighbour lies on the chain: a true end, so the search stops.
        if (around->stored == 1 && index.count(key(around->first->x, around->first->y)))
            return v;
        int on_chain = 0;
        for (const bitm_vertex* p = around->first; p; p = p->next)
            on_chain += index.count(key(p->x, p->y)) ? 1 : 0;
        if (on_chain >= 1 && on_chain < best) {
            best = on_chain;
            best_vertex = v;
        }
    }
    return best_vertex ? best_vertex : first;
}

// Reorders the vertices greedily: from the start point, each step goes to the nearest vertex left
// in a working copy. The chain itself is rewritten only once the new order is complete.
void bitm_edge::sort(Zor_bitmap& bitmap, bool /*flag*/)
{
    if (stored <= 2) {
        sorted = true;
        return;
    }
    const bitm_vertex* start =
        get_start_point(bitmap.w, bitmap.h, bitmap.mat2.empty() ? nullptr : bitmap.mat2.data(), bitmap.black);
    if (!start) {
        mes_print("ERROR: bitm_edge::sort - get_start_point has failed.\n");
        sorted = true;
        return;
    }
    bitm_edge rest(*this);
    bitm_edge result;
    result.store(start->x, start->y, false);
    int cx = start->x, cy = start->y;
    for (;;) {
        // Taking out the position just stored is what makes the loop advance and finally end.
        rest.remove(cx, cy);
        if (rest.is_empty())
            break;
        int64_t d = 0;
        const bitm_vertex* nearest = rest.find_nearest(cx, cy, nullptr, &d);
        if (!nearest) {
            // Nothing within reach: the chain goes on with what is left.
            nearest = rest.first;
            d = nearest->distance(cx, cy);
        }
        // The distance is squared, so steps of up to three pixels are stored directly: (3, 0)
        // gives 9, while (3, 1) gives 10 and goes through store_with_care.
        if (d <= 9)
            result.store(nearest->x, nearest->y, false);
        else
            result.store_with_care(nearest->x, nearest->y);
        // Copied because nearest belongs to rest, and the next pass removes that vertex.
        cx = nearest->x;
        cy = nearest->y;
    }
    make_empty();
    append_copies(result);
    sorted = true;
}

// Counts steps between successive vertices whose squared length exceeds tolerance. With tolerance
// 9, the vertices (0,0), (3,0), (8,0) have one gap, and largest receives its length in pixels, 5.
int bitm_edge::count_gaps(int64_t tolerance, int* largest) const
{
    int gaps = 0;
    int64_t widest = 0;
    for (const bitm_vertex* v = first; v && v->next; v = v->next) {
        const int64_t d = v->distance(v->next);
        if (d > tolerance) {
            ++gaps;
            widest = std::max(widest, d);
        }
    }
    if (largest)
        *largest = gaps ? static_cast<int>(std::lround(std::sqrt(static_cast<double>(widest)))) : 0;
    return gaps;
}

bool bitm_edge::has_gaps(int64_t tolerance) const { return count_gaps(tolerance, nullptr) > 0; }

// Copies the vertices into new chains and leaves this one as it is. It cuts by the same comparison
// as count_gaps, so there is one piece more than there are gaps; an empty chain gives one empty
// piece.
bitm_edge_array bitm_edge::split(Zor_bitmap& /*bitmap*/, int64_t tolerance) const
{
    bitm_edge_array pieces;
    pieces.push_back(std::make_unique<bitm_edge>());
    for (const bitm_vertex* v = first; v; v = v->next) {
        pieces.back()->store(v->x, v->y, false);
        if (v->next && v->distance(v->next) > tolerance)
            pieces.push_back(std::make_unique<bitm_edge>());
    }
    return pieces;
}

// Takes over the chain. With gaps, its pieces enter the array and the original is destroyed on
// return; without gaps the same object moves in, unless it is marked merged, in which case it is
// dropped.
void bitm_edge::split_and_store(std::unique_ptr<bitm_edge> self, bitm_edge_array& array, Zor_bitmap& bitmap,
                                int64_t tolerance)
{
    if (!self)
        return;
    if (self->has_gaps(tolerance)) {
        for (auto& piece : self->split(bitmap, tolerance))
            if (!piece->merged)
                array.push_back(std::move(piece));
        return;
    }
    if (!self->merged)
        array.push_back(std::move(self));
}

// Gives the outward heading at one end, from an inner vertex towards the end vertex. connect_end
// multiplies it by its distance to get a target point.
bitm_vertex bitm_edge::direction(bool at_start) const
{
    if (stored < 2)
        return {1, 1};
    const bitm_vertex* end = at_start ? first : last;
    // The inner vertex: the third from that end, the second on a chain of two.
    const int inner_index = stored == 2 ? 1 : 2;
    // Counted from the chosen end: with five vertices both ends use index 2, with three each end
    // uses the opposite one.
    const bitm_vertex* inner = (*this)[at_start ? inner_index : stored - 1 - inner_index];
    if (!end || !inner) {
        mes_print("ERROR: bitm_edge::direction - failed to get start or endpoint.\n");
        return {1, 1};
    }
    const int dx = end->x - inner->x, dy = end->y - inner->y;
    // Happens when the chain doubles back, so that the end and the inner vertex share a position.
    if (dx == 0 && dy == 0) {
        mes_print("ERROR: bitm_edge::direction - result is (0,0,0)\n");
        return {0, 0};
    }
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy))
        return {sign(dx), sign(dy)};
    // The smaller component becomes a unit step, the other its multiple.
    auto ratio = [](int big, int small) {
        // Only the divisor loses its sign, so the result keeps the direction of the larger
        // component: dx = -5, dy = 2 gives -2.5, rounded away from zero to (-3, 1). The divisor is
        // not zero, as axis-parallel headings have returned above.
        return static_cast<int>(std::lround(static_cast<double>(big) / std::abs(small)));
    };
    if (std::abs(dx) < std::abs(dy))
        return {sign(dx), ratio(dy, dx)};
    return {ratio(dx, dy), sign(dy)};
}
