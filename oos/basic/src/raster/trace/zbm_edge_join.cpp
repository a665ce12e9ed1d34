// Joining chains at close ends, straightening thinned strokes and merging
// chains that overlap.
#include "trace/zbm_trace.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// While zbm_connect_edges runs: one bit a pixel, set where a chain ended
// when the joining began. Joining two chains keeps their outer ends, so
// every end the joining makes is one of these cells; a cell outside the set
// never holds a partner's end and needs no look-up in the grid.
thread_local const std::vector<uint64_t>* end_cells = nullptr;

bool may_hold_an_end(int x, int y, int w)
{
    if (!end_cells)
        return true;
    const std::size_t cell = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    return ((*end_cells)[cell / 64] >> (cell % 64)) & 1;
}

// A cell around an end that holds an end of a chain, with its ring.
struct End_cell {
    int radius, x, y;
};

// The cells of the square of `distance` around (cx, cy), inside the image,
// whose bit is set in the end cells, in the order the ring search meets
// them: ring by ring, then row by row, then along the row. Answers their
// number; the square of the largest distance the joining uses fits.
constexpr int end_cell_reach = 3;
std::size_t end_cells_around(int cx, int cy, int distance, int w, int h,
                             std::array<End_cell, (2 * end_cell_reach + 1) * (2 * end_cell_reach + 1)>& out)
{
    const std::vector<uint64_t>& bits = *end_cells;
    const int top = std::max(0, cy - distance), bottom = std::min(h - 1, cy + distance);
    const int left = std::max(0, cx - distance), right = std::min(w - 1, cx + distance);
    std::size_t n = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const std::size_t first = row + static_cast<std::size_t>(left), last = row + static_cast<std::size_t>(right);
        for (std::size_t word = first / 64; word <= last / 64; ++word) {
            uint64_t set = bits[word];
            if (word == first / 64)
                set &= ~uint64_t{0} << (first % 64);
            if (word == last / 64 && last % 64 != 63)
                set &= (uint64_t{1} << (last % 64 + 1)) - 1;
            for (; set != 0; set &= set - 1) {
                const int x = static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(set)) - row);
                const int radius = std::max(std::abs(x - cx), std::abs(y - cy));
                if (radius > 0)
                    out[n++] = {radius, x, y};
            }
        }
    }
    // Rows and columns come in search order already: a stable sort by the
    // ring keeps it within each ring.
    std::stable_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n),
                     [](const End_cell& a, const End_cell& b) { return a.radius < b.radius; });
    return n;
}

// The live edge other than `edge` that ends at (x, y), and whether that is
// its last vertex; null for none.
bitm_edge* partner_at(const Zor_bitmap& bitmap, const bitm_edge& edge, int x, int y, bool& at_last)
{
    bitm_edge* other = bitmap.real_edge(x, y);
    if (!other || other->merged || other == &edge || !other->first)
        return nullptr;
    if (other->first->equal(x, y)) {
        at_last = false;
        return other;
    }
    if (other->last->equal(x, y)) {
        at_last = true;
        return other;
    }
    return nullptr;
}

bool connect_check(Zor_bitmap& bitmap, bitm_edge& edge, const bitm_vertex* end, int tx, int ty, int distance)
{
    if (tx < 0 || ty < 0 || tx >= bitmap.w - 1 || ty >= bitmap.h - 1 || edge.merged || !end)
        return false;
    bitm_edge* partner = nullptr;
    bool partner_last = false;
    // With the end cells known only the few cells that hold an end are
    // looked up, in the search's order (the same first cell as below).
    if (end_cells && distance <= end_cell_reach && !end_cells->empty()) {
        std::array<End_cell, (2 * end_cell_reach + 1) * (2 * end_cell_reach + 1)> cells;
        const std::size_t n = end_cells_around(end->x, end->y, distance, bitmap.w, bitmap.h, cells);
        for (std::size_t k = 0; k < n && !partner; ++k) {
            partner = partner_at(bitmap, edge, cells[k].x, cells[k].y, partner_last);
        }
        distance = 0; // the rings below are searched already
    }
    // Squares of growing radius around the end itself; the first cell, row
    // by row, that holds an end of another live edge wins. The cells of the
    // smaller squares held none, and nothing changes during the search, so
    // each square is searched on its outer ring only: the same first cell.
    for (int radius = 1; radius <= distance && !partner; ++radius) {
        const int top = std::max(0, end->y - radius), bottom = std::min(bitmap.h - 1, end->y + radius);
        const int left = std::max(0, end->x - radius), right = std::min(bitmap.w - 1, end->x + radius);
        for (int y = top; y <= bottom && !partner; ++y) {
            const bool ring_row = std::abs(y - end->y) == radius;
            for (int x = left; x <= right && !partner; ++x) {
                if (!ring_row && std::abs(x - end->x) < radius)
                    x = end->x + radius; // past the inner square
                if (x > right || !may_hold_an_end(x, y, bitmap.w))
                    continue;
                partner = partner_at(bitmap, edge, x, y, partner_last);
            }
        }
    }
    if (!partner)
        return false;
    const bool at_first = end == edge.first;
    const bool at_last = end == edge.last;
    if (partner_last) {
        if (at_first) {
            partner->add(edge);
        } else if (at_last) {
            edge.revert();
            partner->add(edge);
        } else {
            mes_print("ERROR: connect_check - connection point on 'edge' is neither start nor endpoint.\n");
        }
    } else {
        if (at_first) {
            edge.revert();
            partner->insert(edge, nullptr);
        } else if (at_last) {
            partner->insert(edge, nullptr);
        } else {
            mes_print("ERROR: connect_check(2) - connection point on 'edge' is neither start nor endpoint.\n");
        }
    }
    edge.merged = true;
    return true;
}

}  // namespace

bool bitm_edge::connect_end(Zor_bitmap& bitmap, bool at_start, int distance)
{
    if (is_empty() || merged)
        return false;
    const bitm_vertex* end = at_start ? first : last;
    const bitm_vertex target = *end + direction(at_start) * distance;
    return connect_check(bitmap, *this, end, target.x, target.y, distance);
}

void bitm_edge::connect(Zor_bitmap& bitmap, int distance)
{
    if (is_empty() || merged)
        return;
    if (bitmap.map.empty()) {
        mes_print("ERROR: bitm_edge::connect - map not initialized.\n");
        return;
    }
    while (connect_end(bitmap, true, distance)) {
    }
    while (connect_end(bitmap, false, distance)) {
    }
}

void zbm_connect_edges(Zor_bitmap& bitmap, bitm_edge_array& edges, int distance)
{
    const int w = bitmap.w, h = bitmap.h;
    std::vector<uint64_t> ends;
    if (w > 0 && h > 0)
        ends.assign((static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 63) / 64, 0);
    auto mark = [&](const bitm_vertex* v) {
        if (v && v->x >= 0 && v->y >= 0 && v->x < w && v->y < h) {
            const std::size_t cell =
                static_cast<std::size_t>(v->y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(v->x);
            ends[cell / 64] |= uint64_t{1} << (cell % 64);
        }
    };
    for (const auto& e : edges)
        if (e) {
            mark(e->first);
            mark(e->last);
        }
    struct Filter {
        explicit Filter(const std::vector<uint64_t>* cells) { end_cells = cells->empty() ? nullptr : cells; }
        ~Filter() { end_cells = nullptr; }
        Filter(const Filter&) = delete;
        Filter& operator=(const Filter&) = delete;
    } filter(&ends);
    for (const auto& e : edges)
        if (e && !e->merged)
            e->connect(bitmap, distance);
}

namespace {

// Unlinks and deletes the vertices set aside while straightening, given by
// their places in the chain (as they were before any went).
void straighten_routine(bitm_edge* edge, std::vector<std::size_t>& doomed)
{
    if (!edge) {
        mes_print("ERROR: wrong call of function s_vectorize/straighten_routine.\n");
        return;
    }
    if (doomed.empty())
        return;
    // Set aside mostly in chain order: one walk unlinks them all, and it
    // ends at the last of them.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    bitm_vertex* before = nullptr;
    std::size_t place = 0, next_doomed = 0;
    for (bitm_vertex* v = edge->first; v && next_doomed < doomed.size(); ++place) {
        bitm_vertex* after = v->next;
        if (place == doomed[next_doomed]) {
            ++next_doomed;
            if (before)
                before->next = after;
            else
                edge->first = after;
            if (edge->last == v)
                edge->last = before;
            --edge->stored;
            delete v;
        } else {
            before = v;
        }
        v = after;
    }
}

}  // namespace

void bitm_edge::straighten(Zor_bitmap& bitmap)
{
    if (bitmap.map.empty() || bitmap.mat2.empty()) {
        mes_print("ERROR: bitm_edge::straighten - bitmap->map is not initialized.\n");
        return;
    }
    if (stored <= 5)
        return;
    // The vertices set aside, by their places in the chain: nothing leaves
    // it before the end, so a place stays the vertex's while the walk goes on.
    std::vector<std::size_t> doomed;
    auto remove_vertex = [&](bitm_vertex* v, std::size_t place) {
        doomed.push_back(place);
        remove_vertex_position(*v, bitmap);
    };
    auto move_vertex = [&](bitm_vertex* v, std::size_t place, int x, int y) {
        if (!change_vertex_position(*v, x, y, bitmap))
            remove_vertex(v, place);
    };
    bitm_vertex* c = first;
    std::size_t at = 0; // the place of c
    while (c && c->next && c->next->next) {
        std::array<bitm_vertex*, 6> s{};
        std::array<int, 6> dx{}, dy{};
        s[0] = c;
        for (std::size_t i = 1; i < s.size() && s[i - 1]; ++i) {
            s[i] = s[i - 1]->next;
            if (s[i]) {
                dx[i] = s[i]->x - c->x;
                dy[i] = s[i]->y - c->y;
            }
        }
        const bool has4 = s[4] != nullptr, has5 = s[5] != nullptr;
        if (std::abs(dx[2]) <= 1 && std::abs(dy[2]) <= 1) {
            remove_vertex(s[1], at + 1);
            c = s[2];
            at += 2;
        } else if (has4 && dx[1] == 0 && dx[2] != 0 && dx[3] == 0 && dx[4] == 0) {
            move_vertex(s[2], at + 2, c->x, c->y + dy[2]);
            c = s[4];
            at += 4;
        } else if (has4 && dy[1] == 0 && dy[2] != 0 && dy[3] == 0 && dy[4] == 0) {
            move_vertex(s[2], at + 2, c->x + dx[2], c->y);
            c = s[4];
            at += 4;
        } else if (has5 && dx[1] == 0 && dx[2] != 0 && dx[3] != 0 && dx[4] == 0 && dx[5] == 0) {
            move_vertex(s[2], at + 2, c->x, c->y + dy[2]);
            move_vertex(s[3], at + 3, c->x, c->y + dy[3]);
            c = s[5];
            at += 5;
        } else if (has5 && dy[1] == 0 && dy[2] != 0 && dy[3] != 0 && dy[4] == 0 && dy[5] == 0) {
            move_vertex(s[2], at + 2, c->x + dx[2], c->y);
            move_vertex(s[3], at + 3, c->x + dx[3], c->y);
            c = s[5];
            at += 5;
        } else if ((std::abs(dx[2]) == 2 || dx[2] == 0) && (std::abs(dy[2]) == 2 || dy[2] == 0) &&
                   (dx[2] != 0 || dy[2] != 0)) {
            if (dx[1] != dx[2] / 2 || dy[1] != dy[2] / 2)
                move_vertex(s[1], at + 1, c->x + dx[2] / 2, c->y + dy[2] / 2);
        } else if (has5 && std::abs(dx[1]) == 2 && std::abs(dy[1]) == 2 && dx[4] == 2 * dx[1] &&
                   dy[4] == 2 * dy[1] && dx[5] == 3 * dx[1] && dy[5] == 3 * dy[1]) {
            const int mx = dx[1] + dx[1] / 2, my = dy[1] + dy[1] / 2;
            if (dx[2] == mx && dy[2] == my) {
                remove_vertex(s[3], at + 3);
            } else if (dx[3] == mx && dy[3] == my) {
                remove_vertex(s[2], at + 2);
            } else {
                remove_vertex(s[3], at + 3);
                move_vertex(s[2], at + 2, c->x + mx, c->y + my);
            }
            c = s[5];
            at += 5;
        }
        c = c->next;
        ++at;
    }
    straighten_routine(this, doomed);
}

// ---------------------------------------------------------------- merging

int bitm_edge::near_check(int x, int y, int64_t tolerance) const
{
    if (!first)
        return 0;
    if (first->distance(x, y) < tolerance)
        return 1;
    if (stored >= 2 && last->distance(x, y) < tolerance)
        return 3;
    if (stored >= 3)
        for (const bitm_vertex* v = first->next; v && v != last; v = v->next)
            if (v->distance(x, y) < tolerance)
                return 2;
    return 0;
}

namespace {

bool linked(const bitm_edge& e) { return e.prev || e.next || e.contains || e.merged; }

void merge_check(bitm_edge& s, bitm_edge& o, int64_t tolerance)
{
    if (linked(s) || linked(o) || !o.first || !s.first)
        return;
    const int a = s.near_check(o.first->x, o.first->y, tolerance);
    int b = 0;
    if (a == 0) {
        b = s.near_check(o.last->x, o.last->y, tolerance);
        if (b == 0)
            return;
    }
    if (a != 0) {
        if (s.near_check(o.last->x, o.last->y, tolerance) != 0) {
            s.contains = &o;
            return;
        }
        const bool A = a == 1 || o.near_check(s.first->x, s.first->y, tolerance) != 0;
        const bool B = a == 3 || o.near_check(s.last->x, s.last->y, tolerance) != 0;
        if (A && B) {
            o.contains = &s;
        } else if (A || (!B && a == 1)) {
            o.revert();
            o.next = &s;
        } else if (B || a == 3) {
            s.next = &o;
        }
        return;
    }
    const bool A = o.near_check(s.first->x, s.first->y, tolerance) != 0;
    const bool B = o.near_check(s.last->x, s.last->y, tolerance) != 0;
    if (A && B) {
        o.contains = &s;
    } else if (A || (!B && b == 1)) {
        o.next = &s;
    } else if (B || b == 3) {
        o.revert();
        s.next = &o;
    }
}

}  // namespace

bool zbm_merge_edges(const std::vector<bitm_edge*>& edges, Zor_bitmap& bitmap, int64_t tolerance)
{
    for (bitm_edge* e : edges)
        e->prev = e->next = e->contains = nullptr;
    for (bitm_edge* s : edges) {
        if (linked(*s))
            continue;
        for (bitm_edge* o : edges) {
            if (linked(*s))
                break;
            if (o != s && !linked(*o))
                merge_check(*s, *o, tolerance);
        }
    }
    bool absorbed = false;
    for (bitm_edge* e : edges) {
        if (e->merged)
            continue;
        bitm_edge* partner = e->contains ? e->contains : e->next;
        if (partner && !partner->merged && e->absorb(*partner, bitmap))
            absorbed = true;
    }
    return absorbed;
}

bool bitm_edge::absorb(bitm_edge& other, Zor_bitmap& bitmap)
{
    if (merged || other.merged || &other == this)
        return false;
    for (const bitm_vertex* v = other.first; v; v = v->next)
        store_with_care(v->x, v->y);
    sort(bitmap, false);
    other.merged = true;
    return true;
}

bool bitm_edge::merge(bitm_edge& other, Zor_bitmap& bitmap, int64_t tolerance)
{
    if (&other == this || merged || other.merged)
        return false;
    const bool answer = zbm_merge_edges({this, &other}, bitmap, tolerance);
    if (answer && merged) {
        exchange(other);
    }
    return answer;
}
