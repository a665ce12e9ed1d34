/*
 * Keeps ordered lists of pixel positions, each edge owning a singly linked chain of vertices, and
 * ties edges to the pixels of an image. Nearly all growth goes through store or insert_after,
 * which keep first, last and stored in step; lookups walk the chain from its head and stop at the
 * first match. Each edge also carries an edge_map record, which grid cells refer to instead of the
 * edge itself, so redirecting one record changes the answer for all its cells at once. Chain edits
 * such as store, remove and revert touch neither the grid, the pixel matrices nor the global heap;
 * separate methods update those.
 */
#include "raster/zbm_edge.h"

#include "raster/zor_bitmap.h"

#include "runtime/mem.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// ---------------------------------------------------------------- vertices

namespace {

// One pool a record type, made on first use and never taken down: an edge
// may be deleted after every static object of the program is gone.
template <class T>
mem_fixed_rec_pool& record_pool(const char* name)
{
    // The static belongs to the template instance, so each record type gets its own pool, and only
    // the name given on the first call is used.
    static mem_fixed_rec_pool* pool = new mem_fixed_rec_pool(name, sizeof(T), 1024, alignof(T));
    return *pool;
}

// A class derived from T inherits its operator new but asks for another size, which does not fit
// the pool's fixed records. Such requests go to the global allocator.
template <class T>
void* new_record(std::size_t size, const char* name)
{
    if (size != sizeof(T))
        return ::operator new(size);
    return record_pool<T>(name).mem_new();
}

// Makes the same choice by size as new_record, because a block must return to the allocator it
// came from. Change the two tests together.
template <class T>
void delete_record(void* block, std::size_t size, const char* name) noexcept
{
    if (size != sizeof(T))
        ::operator delete(block);
    else
        record_pool<T>(name).mem_free(block);
}

}  // namespace

void* bitm_vertex::operator new(std::size_t size) { return new_record<bitm_vertex>(size, "bitm_vertex"); }
void bitm_vertex::operator delete(void* block, std::size_t size) noexcept
{
    delete_record<bitm_vertex>(block, size, "bitm_vertex");
}
void* edge_map::operator new(std::size_t size) { return new_record<edge_map>(size, "edge_map"); }
void edge_map::operator delete(void* block, std::size_t size) noexcept
{
    delete_record<edge_map>(block, size, "edge_map");
}
void* bitm_edge::operator new(std::size_t size) { return new_record<bitm_edge>(size, "bitm_edge"); }
void bitm_edge::operator delete(void* block, std::size_t size) noexcept
{
    delete_record<bitm_edge>(block, size, "bitm_edge");
}

// Adds coordinates only; next is left alone, so a vertex can be moved while it sits in a chain.
// The result is returned by value, as a copy.
bitm_vertex bitm_vertex::operator+=(const bitm_vertex& o)
{
    x += o.x;
    y += o.y;
    return *this;
}

bitm_vertex bitm_vertex::operator-=(const bitm_vertex& o)
{
    x -= o.x;
    y -= o.y;
    return *this;
}

// The factor is rounded before it is used, not the products: 2.4 becomes 2, so (3, 4) gives (6,
// 8).
bitm_vertex bitm_vertex::operator*(double f) const
{
    const int k = zor_round_to_int(f);
    return {x * k, y * k};
}

// The divisor is rounded first, so a small one such as 0.3 becomes 0; that is reported and the
// vector comes back undivided. Quotients are cut towards zero: -7 divided by 2 gives -3.
bitm_vertex bitm_vertex::operator/(double f) const
{
    int k = zor_round_to_int(f);
    if (k == 0) {
        mes_print("ERROR: bitm_vertex::operator /  : division by zero.\n");
        k = 1;
    }
    // INT_MIN / -1 is the one quotient that does not fit.
    auto divide = [k](int v) { return (k == -1 && v == INT32_MIN) ? INT32_MAX : v / k; };
    return {divide(x), divide(y)};
}

// A null argument is reported and also gives 0, so 0 alone does not prove that two vertices
// coincide.
int64_t bitm_vertex::distance(const bitm_vertex* other) const
{
    if (!other) {
        mes_print("ERROR: wrong call of function bitm_vertex::distance.\n");
        return 0;
    }
    if (other == this)
        return 0;
    return distance(other->x, other->y);
}

// This is the squared distance, which avoids a square root: (1, 2) to (4, 6) gives 9 + 16 = 25.
// Limits elsewhere are squared too, so 2 or less means the same pixel or one of its eight
// neighbours. The differences are taken in 64 bits because two ints can lie further apart than an
// int can hold.
int64_t bitm_vertex::distance(int ox, int oy) const
{
    const int64_t dx = int64_t{x} - ox;
    const int64_t dy = int64_t{y} - oy;
    return dx * dx + dy * dy;
}

namespace {

// The angle of a unit step, taken exactly, or of any other vector.
double step_angle(int x, int y)
{
    constexpr double pi = std::numbers::pi;
    // Both coordinates are shifted by one to index the table: (-1, 1) reads angles[0][2], which is
    // 3 * pi / 4. The zero vector reads 0.
    if (x >= -1 && x <= 1 && y >= -1 && y <= 1) {
        static const double angles[3][3] = {
            // y = -1          y = 0   y = 1
            {-3 * pi / 4, pi, 3 * pi / 4},  // x = -1
            {-pi / 2, 0, pi / 2},           // x = 0
            {-pi / 4, 0, pi / 4},           // x = 1
        };
        return angles[x + 1][y + 1];
    }
    return std::atan2(static_cast<double>(y), static_cast<double>(x));
}

}  // namespace

// Turns a direction rather than a point: the length is dropped and the result is the rounded unit
// vector. For (1, 0) and pi / 4 both cosine and sine are about 0.707, giving the diagonal step (1,
// 1). The zero vector and angles below 0.0001 return early, and there a longer vector keeps its
// length.
void bitm_vertex::rotate(double angle)
{
    if ((x == 0 && y == 0) || std::fabs(angle) < 0.0001)
        return;
    const double a = step_angle(x, y) + angle;
    x = zor_round_to_int(std::cos(a));
    y = zor_round_to_int(std::sin(a));
}

bitm_vertex bitm_vertex::rotated(double angle) const
{
    bitm_vertex copy_of(x, y);
    copy_of.rotate(angle);
    return copy_of;
}

void bitm_vertex::print_for_debug(const char* text) const
{
    mes_printf("%s  xy:(%4d, %4d)  this:%lx next:%lx\n", text && *text ? text : "bitm_vertex", x, y,
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)),
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(next)));
}

// ---------------------------------------------------------------- map records

bitm_edge* edge_map::real_edge() const
{
    // The links never form a cycle; the bound only guards against a broken
    // grid turning into a hang.
    const edge_map* record = this;
    for (int64_t steps = 0; steps < (int64_t{1} << 32); ++steps) {
        // A record whose edge is its own owner ends the search. If A's record names B and B's
        // names B, a lookup from A takes one step and returns B. A record without an edge falls
        // back to its owner, and an edge without a record is itself the answer.
        if (record->edge == record->owner || !record->edge || !record->edge->map)
            return record->edge ? record->edge : record->owner;
        record = record->edge->map;
    }
    return record->owner;
}

// ---------------------------------------------------------------- edges

bitm_edge::bitm_edge() : map(new edge_map{this, this}) { init(); }

// The delegated constructor has finished before the first store, so if an allocation throws, the
// destructor still frees the vertices stored so far and the record.
bitm_edge::bitm_edge(int count, const bitm_vertex* vertices) : bitm_edge()
{
    if (count <= 0 || !vertices)
        return;
    for (int i = 0; i < count; ++i)
        store(vertices[i].x, vertices[i].y, false);
}

// Takes over the vertices only. Links, flags and id keep their initial values, unlike with copy
// and assignment, and the new edge has a record of its own.
bitm_edge::bitm_edge(const bitm_edge& other) : bitm_edge() { append_copies(other); }

// The record goes with the edge, and nothing here searches a bitmap's grid. Cells set to this
// edge, and records leading to it, must be changed beforehand.
bitm_edge::~bitm_edge()
{
    make_empty();
    delete map;
}

bitm_edge& bitm_edge::operator=(const bitm_edge& other)
{
    copy(other);
    return *this;
}

// Resets everything except map, so an emptied edge keeps its record and its identity in the grid.
// The chain pointers are simply overwritten, so existing vertices must be freed first, as
// make_empty does.
void bitm_edge::init()
{
    first = last = nullptr;
    prev = next = contains = nullptr;
    stored = 0;
    id = -1;
    merged = sorted = false;
}

void bitm_edge::make_empty()
{
    for (bitm_vertex* v = first; v;) {
        // The link has to be read before the vertex that holds it is deleted.
        bitm_vertex* after = v->next;
        delete v;
        v = after;
    }
    init();
}

void bitm_edge::append_copies(const bitm_edge& other)
{
    // Counted so that appending an edge to itself stops after its own length.
    int n = other.stored;
    for (const bitm_vertex* v = other.first; v && n > 0; v = v->next, --n)
        store(v->x, v->y, false);
}

// Replaces vertices, links, flags and id but not map, since grid cells refer to the edge object
// and not to its contents. The neighbours named by prev and next are not relinked. Without the
// self test, make_empty would destroy the source before it was read.
void bitm_edge::copy(const bitm_edge& other)
{
    if (&other == this)
        return;
    make_empty();
    append_copies(other);
    prev = other.prev;
    next = other.next;
    contains = other.contains;
    merged = other.merged;
    sorted = other.sorted;
    id = other.id;
}

// Swaps contents through three deep copies. Each edge keeps its own record, so grid cells still
// lead to the same object as before, and pointers to vertices of either edge become invalid.
void bitm_edge::exchange(bitm_edge& other)
{
    if (&other == this)
        return;
    bitm_edge temporary;
    temporary.copy(*this);
    copy(other);
    other.copy(temporary);
}

void bitm_edge::print_for_debug(const char* text) const
{
    mes_printf("\n---- %s --- %d vertices --\n", text && *text ? text : "bitm_edge", stored);
    int i = 0;
    for (const bitm_vertex* v = first; v; v = v->next, ++i)
        mes_printf("[%4d] xy = %4d %4d\n", i, v->x, v->y);
}

// Ends count as joined when they share a pixel or touch, even diagonally: (5, 5) and (6, 6) give 2
// and close the edge, (5, 5) and (7, 5) give 4 and do not. The count is tested first, which also
// keeps first and last from being null here.
bool bitm_edge::is_closed() const { return stored >= 3 && first->distance(last) <= 2; }

bitm_vertex* bitm_edge::find(int x, int y) const
{
    for (bitm_vertex* v = first; v; v = v->next)
        if (v->equal(x, y))
            return v;
    return nullptr;
}

bool bitm_edge::exists(int x, int y, bitm_vertex** found) const
{
    bitm_vertex* v = find(x, y);
    if (found)
        *found = v;
    return v != nullptr;
}

// Null means either that the position is absent or that it is the first vertex. When the first
// vertex has these coordinates, a later duplicate's predecessor is not reported.
bitm_vertex* bitm_edge::previous(int x, int y) const
{
    for (bitm_vertex* v = first; v && v->next; v = v->next)
        if (v->next->equal(x, y))
            return first->equal(x, y) ? nullptr : v;
    return nullptr;
}

// Walks from the head on each call, so a loop over all indices costs quadratic time; following
// next or using array is cheaper.
bitm_vertex* bitm_edge::operator[](int i) const
{
    if (i < 0 || i >= stored)
        return nullptr;
    bitm_vertex* v = first;
    for (; i > 0 && v; --i)
        v = v->next;
    return v;
}

// Compares the vertices in order, ignoring links, flags and id. The same outline started at
// another vertex or run backwards is unequal.
bool bitm_edge::operator==(const bitm_edge& other) const
{
    if (&other == this)
        return true;
    if (stored != other.stored)
        return false;
    for (const bitm_vertex *a = first, *b = other.first; a && b; a = a->next, b = b->next)
        if (*a != *b)
            return false;
    return true;
}

// The search starts from a squared limit of 1000000, so a vertex 1000 or more pixels away is not
// accepted: the result is then null and distance receives the limit. It stops early at 1 or less,
// so a direct neighbour found first wins over an exact hit later in the chain. On an empty edge
// companions and distance are left untouched.
bitm_vertex* bitm_edge::find_nearest(int x, int y, bitm_edge* companions, int64_t* distance) const
{
    if (!first) {
        mes_print("ERROR: bitm_edge::find_nearest - edge contains no vertices.\n");
        return nullptr;
    }
    if (companions)
        companions->make_empty();
    int64_t minimum = 1000000;
    bitm_vertex* nearest = nullptr;
    for (bitm_vertex* v = first; v && minimum > 1; v = v->next) {
        const int64_t d = v->distance(x, y);
        if (d < minimum) {
            minimum = d;
            nearest = v;
        }
    }
    // A second pass is needed because the minimum is known only now. Companions are copies of the
    // other vertices that tie with the nearest or lie within a squared distance of 8, which is two
    // pixels each way.
    if (companions && nearest) {
        for (bitm_vertex* v = first; v; v = v->next) {
            const int64_t d = v->distance(x, y);
            if (v != nearest && (d == minimum || d <= 8))
                companions->store(v->x, v->y, false);
        }
    }
    if (distance)
        *distance = minimum;
    return nearest;
}

// Asks the grid, not the chain, so it depends on the cells having been set for this edge. A merged
// edge is refused because lookups follow records to the edge at the end, which would not be this
// one.
bool bitm_edge::is_in_box(const Zor_bitmap& bitmap, int x1, int y1, int x2, int y2) const
{
    if (merged) {
        mes_print("ERROR: bitm_edge::is_in_box - the specified edge is merged.\n");
        return false;
    }
    if (!map) {
        mes_print("ERROR: bitm_edge::is_in_box - no edge_map was prepared.\n");
        return false;
    }
    if (bitmap.map.empty())
        return false;
    // The corners may come in any order and are clipped to the image. A box wholly outside leaves
    // an empty range: with w = 100 and x from 120 to 130, left is 120 and right is 99, so the
    // answer is false.
    const int left = std::max(0, std::min(x1, x2)), right = std::min(bitmap.w - 1, std::max(x1, x2));
    const int top = std::max(0, std::min(y1, y2)), bottom = std::min(bitmap.h - 1, std::max(y1, y2));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (bitmap.real_edge(x, y) == this)
                return true;
    return false;
}

// The box reaches half the size to either side of the centre, so size 4 covers x - 2 to x + 2,
// five pixels. The sign of size is ignored; converting to double first lets even the smallest int
// be negated.
bool bitm_edge::is_in_box(const Zor_bitmap& bitmap, int x, int y, int size) const
{
    const int half = zor_round_to_int(std::abs(static_cast<double>(size)) / 2.0);
    return is_in_box(bitmap, x - half, y - half, x + half, y + half);
}

// Appends at the end. With check set, an existing vertex at this position is returned instead, at
// the cost of a walk through the chain; without it duplicates are allowed.
bitm_vertex* bitm_edge::store(int x, int y, bool check)
{
    if (check)
        if (bitm_vertex* there = find(x, y))
            return there;
    auto* v = new bitm_vertex(x, y);
    if (last)
        last->next = v;
    else
        first = v;
    last = v;
    ++stored;
    return v;
}

// The vertex given must belong to this edge, which is not tested. Null or the last vertex means
// append, and going through store there keeps last correct.
bitm_vertex* bitm_edge::insert_after(int x, int y, bitm_vertex* after)
{
    if (!after || after == last)
        return store(x, y, false);
    auto* v = new bitm_vertex(x, y);
    v->next = after->next;
    after->next = v;
    ++stored;
    return v;
}

// The last vertex is tested before the search, which makes appending cheap and prefers it over an
// earlier duplicate. If the position is missing, the vertex is not lost: after is null and it goes
// to the end.
bitm_vertex* bitm_edge::insert_after(int x, int y, int cx, int cy)
{
    if (!last || last->equal(cx, cy))
        return store(x, y, false);
    bitm_vertex* after = find(cx, cy);
    if (!after)
        mes_printf("WARNING: bitm_edge::insert_after - tried to insert (%d,%d) after non-existing entry (%d,%d).\n", x, y,
                   cx, cy);
    return insert_after(x, y, after);
}

// Keeps the chain connected where it can: a position touching the last vertex continues the chain,
// another is placed behind its nearest vertex. If find_nearest accepts none, the null sends it to
// the end.
bitm_vertex* bitm_edge::store_with_care(int x, int y)
{
    if (!last || last->distance(x, y) <= 2)
        return store(x, y, false);
    return insert_after(x, y, find_nearest(x, y));
}

void bitm_edge::remove(int x, int y) { remove(find(x, y), true); }

// Accepts a vertex of this chain or a separate one that only carries coordinates. In the first
// case destroy decides whether it is deleted or passes to the caller, its next still pointing into
// the chain. In the second the first vertex with equal coordinates is unlinked and deleted
// regardless, and destroy concerns only v itself.
void bitm_edge::remove(bitm_vertex* v, bool destroy)
{
    if (!v)
        return;
    bitm_vertex* before = nullptr;
    bitm_vertex* target = first;
    for (; target && target != v; target = target->next)
        before = target;
    bool in_chain = target != nullptr;
    if (!in_chain) {
        before = nullptr;
        for (target = first; target && !target->equal(v->x, v->y); target = target->next)
            before = target;
        if (!target) {
            if (destroy)
                delete v;
            return;
        }
    }
    if (before)
        before->next = target->next;
    else
        first = target->next;
    // When the only vertex goes, before is null, so first and last both become null.
    if (last == target)
        last = before;
    --stored;
    if (!in_chain || destroy)
        delete target;
    if (!in_chain && destroy)
        delete v;
}

// Changes each vertex at the old position, duplicates included, unlike find and remove, which stop
// at the first.
void bitm_edge::replace(int x, int y, int nx, int ny)
{
    for (bitm_vertex* v = first; v; v = v->next)
        if (v->equal(x, y))
            v->set(nx, ny);
}

// Turns the links round in place, so vertex pointers stay valid. The old head is saved as last
// before first is overwritten; for A, B, C the reversed part grows as A, then B A, then C B A.
void bitm_edge::revert()
{
    if (stored < 2)
        return;
    bitm_vertex* reversed = nullptr;
    last = first;
    for (bitm_vertex* v = first; v;) {
        bitm_vertex* after = v->next;
        v->next = reversed;
        reversed = v;
        v = after;
    }
    first = reversed;
}

void bitm_edge::add(const bitm_edge& other)
{
    if (&other != this)
        append_copies(other);
    sorted = false;
}

void bitm_edge::insert(const bitm_edge& other, int x, int y)
{
    if (other.is_empty())
        return;
    if (is_empty() || last->equal(x, y)) {
        add(other);
        return;
    }
    bitm_vertex* after = find(x, y);
    if (!after) {
        mes_print("ERROR: bitm_edge::insert - specified coordinates not found.\n");
        return;
    }
    // Copied first, so that inserting an edge into itself takes its old chain.
    const bitm_edge copies(other);
    // Moving after along with each copy keeps their order: putting 8, 9 behind 2 in 1, 2, 3 gives
    // 1, 2, 8, 9, 3. Inserting behind a fixed vertex would reverse them.
    for (const bitm_vertex* v = copies.first; v; v = v->next)
        after = insert_after(v->x, v->y, after);
    sorted = false;
}

// A null position means the front of the chain. Otherwise only the coordinates of at are used, so
// it need not belong to this edge, and the first match counts.
void bitm_edge::insert(const bitm_edge& other, const bitm_vertex* at)
{
    if (other.is_empty())
        return;
    if (at) {
        insert(other, at->x, at->y);
        return;
    }
    if (is_empty()) {
        add(other);
        return;
    }
    if (&other == this) {
        const bitm_edge former(*this);
        copy(other);
        append_copies(former);
        sorted = false;
        return;
    }
    // As a copy of the other edge followed by this edge's former chain (its
    // links, flags and id are the other's), but this edge's own vertices
    // stay where they are: joining many short chains in front of a long one
    // costs their length, not the long one's every time.
    bitm_vertex* front = nullptr;
    bitm_vertex* back = nullptr;
    int n = other.stored;
    for (const bitm_vertex* v = other.first; v && n > 0; v = v->next, --n) {
        auto* copy = new bitm_vertex(v->x, v->y);
        (back ? back->next : front) = copy;
        back = copy;
        ++stored;
    }
    // Only first changes here. This edge is known to be non-empty, so its last vertex remains the
    // end of the joined chain.
    if (back) {
        back->next = first;
        first = front;
    }
    prev = other.prev;
    next = other.next;
    contains = other.contains;
    merged = other.merged;
    id = other.id;
    sorted = false;
}

// Keeps the vertices whose presence in the other edge equals the flag, in their order, searching
// the other chain once per vertex. If any is dropped, the chain is replaced by new vertices and
// links, flags and id take the fresh values of rebuilt; if none is, the edge and its vertex
// pointers stay as they were.
void bitm_edge::keep_if(const bitm_edge& other, bool present)
{
    bitm_edge rebuilt;
    bool changed = false;
    for (const bitm_vertex* v = first; v; v = v->next) {
        if (other.exists(v->x, v->y) == present)
            rebuilt.store(v->x, v->y, false);
        else
            changed = true;
    }
    if (changed)
        copy(rebuilt);
}

void bitm_edge::subtract(const bitm_edge& other)
{
    if (is_empty() || other.is_empty())
        return;
    // Handled apart because the result is known: each vertex is found in the edge itself, so none
    // remains.
    if (&other == this) {
        make_empty();
        return;
    }
    keep_if(other, false);
}

void bitm_edge::intersect(const bitm_edge& other)
{
    if (is_empty())
        return;
    if (other.is_empty()) {
        make_empty();
        return;
    }
    if (&other != this)
        keep_if(other, true);
}

// The next of each element points into the edge's own chain, not to the following element, and is
// valid only while that vertex lives. Step through the vector by index.
std::vector<bitm_vertex> bitm_edge::array() const
{
    std::vector<bitm_vertex> copies;
    copies.reserve(static_cast<std::size_t>(stored));
    for (const bitm_vertex* v = first; v; v = v->next) {
        copies.emplace_back(v->x, v->y);
        copies.back().next = v->next;
    }
    return copies;
}

namespace {

bool in_image(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; }
// Cells lie row by row: (3, 2) with w = 10 is cell 23. Widening before the multiplication keeps
// large images from overflowing an int. Test with in_image first, since a negative coordinate
// would wrap to a huge index.
std::size_t cell_index(int x, int y, int w)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

}  // namespace

void bitm_edge::set_invisible(uint8_t value_set, uint8_t value_clear, uint8_t* matrix, int w, int h, bool flag) const
{
    if (!matrix)
        return;
    for (const bitm_vertex* v = first; v; v = v->next)
        if (in_image(v->x, v->y, w, h))
            matrix[cell_index(v->x, v->y, w)] = flag ? value_set : value_clear;
}

// Clears the pixel and its owner but leaves the chain alone. A cell without an owner is cleared
// too; one that resolves to another edge is refused.
bool bitm_edge::remove_vertex_position(const bitm_vertex& v, Zor_bitmap& bitmap)
{
    if (bitmap.map.empty() || bitmap.mat2.empty()) {
        mes_print("ERROR: bitm_edge::remove_vertex_position - bitmap->map is not initialized.\n");
        return false;
    }
    if (!in_image(v.x, v.y, bitmap.w, bitmap.h))
        return false;
    const bitm_edge* owner = bitmap.real_edge(v.x, v.y);
    if (owner && owner != this)
        return false;
    bitmap.mat2[cell_index(v.x, v.y, bitmap.w)] = bitmap.white;
    bitmap.map.set(cell_index(v.x, v.y, bitmap.w), nullptr);
    return true;
}

bool bitm_edge::change_vertex_position(bitm_vertex& v, int x, int y, Zor_bitmap& bitmap)
{
    if (bitmap.map.empty() || bitmap.mat2.empty()) {
        mes_print("ERROR: bitm_edge::change_vertex_position - bitmap->map is not initialized.\n");
        return false;
    }
    if (v.equal(x, y))
        return true;
    if (!in_image(x, y, bitmap.w, bitmap.h) || !in_image(v.x, v.y, bitmap.w, bitmap.h))
        return false;
    // An occupied target is refused even if this edge owns it, so a move cannot put two vertices
    // on one cell.
    if (bitmap.real_edge(x, y))
        return false;
    // The old pixel must be whitened before v.set, which overwrites the only record of where it
    // was.
    bitmap.mat2[cell_index(v.x, v.y, bitmap.w)] = bitmap.white;
    v.set(x, y);
    bitmap.mat2[cell_index(x, y, bitmap.w)] = bitmap.black;
    bitmap.set_real_edge(this, x, y);
    return true;
}

namespace {

// Turns a coordinate into a pointer-sized key for the heap. It is a value and not an address;
// coordinate 0 becomes a null pointer.
const void* word(int value) { return reinterpret_cast<const void*>(static_cast<intptr_t>(value)); }

}  // namespace

// The entry is keyed by edge, x and y as they are now. Take it off before moving or deleting the
// vertex: removal builds its key from the current coordinates, and find_on_heap hands back the
// stored pointer.
void bitm_edge::store_on_heap(bitm_vertex* v)
{
    if (v)
        glob_zor_heap.put_data(v, this, word(v->x), word(v->y));
}

void bitm_edge::store_on_heap()
{
    for (bitm_vertex* v = first; v; v = v->next)
        store_on_heap(v);
}

void bitm_edge::remove_from_heap(const bitm_vertex* v)
{
    if (v)
        glob_zor_heap.remove_data(this, word(v->x), word(v->y));
}

void bitm_edge::remove_from_heap()
{
    for (const bitm_vertex* v = first; v; v = v->next)
        remove_from_heap(v);
}

bitm_vertex* bitm_edge::find_on_heap(int x, int y) const
{
    return static_cast<bitm_vertex*>(glob_zor_heap.get_data(this, word(x), word(y)));
}

// The centre must have the colour itself, otherwise the result is null. It is part of the result,
// which runs row by row. A negative radius counts as 0.
std::unique_ptr<bitm_edge> bitm_edge::get_pixels_in_box(const bitm_vertex& v, int w, int h, const uint8_t* matrix,
                                                        uint8_t colour, int radius)
{
    if (!matrix || !in_image(v.x, v.y, w, h) || matrix[cell_index(v.x, v.y, w)] != colour)
        return nullptr;
    radius = std::max(radius, 0);
    auto box = std::make_unique<bitm_edge>();
    // The bounds are computed in 64 bits so that a large radius cannot overflow, then clipped: (1,
    // 1) with radius 2 in a 10 by 10 image covers 0 to 3 each way.
    const int64_t top = std::max<int64_t>(0, int64_t{v.y} - radius), bottom = std::min<int64_t>(h - 1, int64_t{v.y} + radius);
    const int64_t left = std::max<int64_t>(0, int64_t{v.x} - radius), right = std::min<int64_t>(w - 1, int64_t{v.x} + radius);
    for (int64_t y = top; y <= bottom; ++y)
        for (int64_t x = left; x <= right; ++x)
            if (matrix[cell_index(static_cast<int>(x), static_cast<int>(y), w)] == colour)
                box->store(static_cast<int>(x), static_cast<int>(y), false);
    return box;
}

// Returns copies of those pixels in the box that are also vertices of this edge, including v if it
// is one. Null stands for no match as well as for unusable input.
std::unique_ptr<bitm_edge> bitm_edge::get_neighbours(const bitm_vertex& v, int w, int h, const uint8_t* matrix,
                                                     uint8_t colour, int radius) const
{
    if (radius == 0)
        return nullptr;
    auto box = get_pixels_in_box(v, w, h, matrix, colour, radius);
    if (!box)
        return nullptr;
    auto found = std::make_unique<bitm_edge>();
    for (const bitm_vertex* p = box->first; p; p = p->next)
        if (exists(p->x, p->y))
            found->store(p->x, p->y, false);
    if (found->is_empty())
        return nullptr;
    return found;
}

bool bitm_edge::get_neighbours(const bitm_vertex& v, int w, int h, const uint8_t* matrix, uint8_t colour, int* count,
                               std::vector<bitm_vertex*>* vertices, int radius) const
{
    // The outputs are reset before any test, so an early return leaves a count of 0 and an empty
    // list.
    if (count)
        *count = 0;
    if (vertices)
        vertices->clear();
    if (radius <= 0 || !vertices)
        return false;
    auto box = get_pixels_in_box(v, w, h, matrix, colour, radius);
    if (!box)
        return false;
    // Here the caller gets this edge's own vertices, not copies, and must not delete them. Each
    // pixel occurs once in the box, so no vertex is listed twice; of duplicates only the first is
    // given.
    for (const bitm_vertex* p = box->first; p; p = p->next)
        if (bitm_vertex* own = find(p->x, p->y))
            vertices->push_back(own);
    if (count)
        *count = static_cast<int>(vertices->size());
    return false;
}

std::unique_ptr<bitm_edge> bitm_edge::get_neighbour_pixels(const bitm_vertex& v, int w, int h, const uint8_t* matrix,
                                                           uint8_t colour, bool straight, bool diagonal)
{
    if (!matrix || !in_image(v.x, v.y, w, h) || matrix[cell_index(v.x, v.y, w)] != colour)
        return nullptr;
    // Right, lower right, below, lower left, left, upper left, above, upper right.
    static const int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    auto found = std::make_unique<bitm_edge>();
    for (const auto& step : steps) {
        // A step is diagonal when both parts are non-zero, and each kind is admitted by its own
        // flag. With both flags off the result is an empty edge, not null.
        const bool is_diagonal = step[0] != 0 && step[1] != 0;
        if (is_diagonal ? !diagonal : !straight)
            continue;
        const int64_t x = int64_t{v.x} + step[0], y = int64_t{v.y} + step[1];
        if (x < 0 || y < 0 || x >= w || y >= h)
            continue;
        if (matrix[cell_index(static_cast<int>(x), static_cast<int>(y), w)] == colour)
            found->store(static_cast<int>(x), static_cast<int>(y), false);
    }
    return found;
}

// ---------------------------------------------------------------- the image's grid

bitm_edge* Zor_bitmap::real_edge(int x, int y) const
{
    if (map.empty()) {
        mes_print("ERROR: Zor_bitmap::real_edge - this->map is null.\n");
        return nullptr;
    }
    // The grid must have exactly w times h cells, otherwise the row length used for the index
    // would not match its layout and another pixel's cell could be read.
    if (!in_image(x, y, w, h) || map.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return nullptr;
    return edge_map::real_edge(map.get(cell_index(x, y, w)));
}

void Zor_bitmap::set_real_edge(bitm_edge* edge, int x, int y)
{
    if (map.empty()) {
        mes_print("ERROR: Zor_bitmap::set_real_edge - this->map is null.\n");
        return;
    }
    if (!in_image(x, y, w, h) || map.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return;
    // Links are followed before storing, so the cell gets the record of the final edge and later
    // lookups start there. A null edge clears the cell.
    bitm_edge* resolved = edge ? edge->real_edge() : nullptr;
    map.set(cell_index(x, y, w), resolved ? resolved->map : nullptr);
}
