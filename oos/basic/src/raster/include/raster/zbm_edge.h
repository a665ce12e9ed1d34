#pragma once

// Edges and vertices traced along the borders of a bitmap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Zor_bitmap;
class bitm_edge;

// An array of edges that owns them; the tracer hands its result over in one.
using bitm_edge_array = std::vector<std::unique_ptr<bitm_edge>>;

// One pixel position of a chain, linked to the next position.
class bitm_vertex {
public:
    bitm_vertex() = default;
    bitm_vertex(int x_, int y_) : x(x_), y(y_) {}
    ~bitm_vertex() = default;

    // Vertices come from a pool of their own: a trace makes and drops one
    // for every pixel of its strokes, several times over.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    void set(int nx, int ny)
    {
        x = nx;
        y = ny;
    }
    void copy(const bitm_vertex& other)
    {
        x = other.x;
        y = other.y;
        next = other.next;
    }
    bool equal(int ox, int oy) const { return x == ox && y == oy; }
    bool operator==(const bitm_vertex& o) const { return x == o.x && y == o.y; }
    bool operator!=(const bitm_vertex& o) const { return !(*this == o); }
    bitm_vertex operator+=(const bitm_vertex& o);
    bitm_vertex operator-=(const bitm_vertex& o);
    bitm_vertex operator+(const bitm_vertex& o) const { return {x + o.x, y + o.y}; }
    bitm_vertex operator-(const bitm_vertex& o) const { return {x - o.x, y - o.y}; }
    bitm_vertex operator-() const { return {-x, -y}; }
    // The factor and divisor are first rounded to whole numbers.
    bitm_vertex operator*(double f) const;
    bitm_vertex operator/(double f) const;
    int operator[](int i) const { return i == 0 ? x : y; }
    // Squared Euclidean distances.
    int64_t distance(const bitm_vertex* other) const;
    int64_t distance(int ox, int oy) const;
    // Turns a step vector; the result is always a step of the 8-neighbourhood.
    void rotate(double angle);
    bitm_vertex rotated(double angle) const;
    void print_for_debug(const char* text) const;

    int32_t x = 0;
    int32_t y = 0;
    bitm_vertex* next = nullptr;
};

// The record through which a grid cell names the edge owning a pixel.
struct edge_map {
    // From a pool, as the edges that own them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    bitm_edge* owner = nullptr;
    bitm_edge* edge = nullptr;
    // The record's number in the grid that last stored it (the grid checks
    // that it is still its own).
    uint32_t grid_number = 0;
    bitm_edge* real_edge() const;
    static bitm_edge* real_edge(const edge_map* record) { return record ? record->real_edge() : nullptr; }
};

// A singly linked chain of vertices. The edge owns its vertices and its map
// record. Invariants: first is null exactly when stored is 0, last is the
// vertex whose next is null, stored counts the vertices reachable from first.
class bitm_edge {
public:
    bitm_edge();
    bitm_edge(int count, const bitm_vertex* vertices);
    bitm_edge(const bitm_edge& other);
    ~bitm_edge();
    bitm_edge& operator=(const bitm_edge& other);

    // Edges come from a pool of their own: a speckled scan makes a hundred
    // thousand of them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    void init();
    void make_empty();
    void copy(const bitm_edge& other);
    void exchange(bitm_edge& other);
    void print_for_debug(const char* text) const;

    // ---- Queries
    bool is_empty() const { return stored == 0; }
    bool is_closed() const;
    bitm_vertex* find(int x, int y) const;
    bool exists(int x, int y, bitm_vertex** found = nullptr) const;
    bool exists(const bitm_vertex& v, bitm_vertex** found = nullptr) const { return exists(v.x, v.y, found); }
    bitm_vertex* previous(int x, int y) const;
    bitm_vertex* operator[](int i) const;
    bool operator==(const bitm_edge& other) const;
    bitm_vertex* find_nearest(int x, int y, bitm_edge* companions = nullptr, int64_t* distance = nullptr) const;
    bool is_in_box(const Zor_bitmap& bitmap, int x1, int y1, int x2, int y2) const;
    bool is_in_box(const Zor_bitmap& bitmap, int x, int y, int size) const;
    bitm_edge* real_edge() const { return edge_map::real_edge(map); }

    // ---- Changes of the chain
    bitm_vertex* store(int x, int y, bool check);
    bitm_vertex* store(const bitm_vertex& v, bool check) { return store(v.x, v.y, check); }
    bitm_vertex* insert_after(int x, int y, bitm_vertex* after);
    bitm_vertex* insert_after(int x, int y, int cx, int cy);
    bitm_vertex* store_with_care(int x, int y);
    bitm_vertex* store_with_care(const bitm_vertex& v) { return store_with_care(v.x, v.y); }
    void remove(int x, int y);
    // Unlinks that vertex object, or the first vertex at its coordinates
    // when the object is not in the chain; with destroy the given object is
    // deleted as well (it must then have been allocated with new).
    void remove(bitm_vertex* v, bool destroy);
    void replace(int x, int y, int nx, int ny);
    void revert();
    void add(const bitm_edge& other);
    void insert(const bitm_edge& other, int x, int y);
    void insert(const bitm_edge& other, const bitm_vertex* at);
    void subtract(const bitm_edge& other);
    void intersect(const bitm_edge& other);
    // Copies of all vertices in chain order; each copy's link still names
    // the chain successor of its original.
    std::vector<bitm_vertex> array() const;
    // Writes a value into the matrix cell (row-major, width w) of every
    // vertex inside w x h.
    void set_invisible(uint8_t value_set, uint8_t value_clear, uint8_t* matrix, int w, int h, bool flag) const;

    // ---- Grid, matrix and vertex index
    bool remove_vertex_position(const bitm_vertex& v, Zor_bitmap& bitmap);
    bool change_vertex_position(bitm_vertex& v, int x, int y, Zor_bitmap& bitmap);
    void store_on_heap(bitm_vertex* v);
    void store_on_heap();
    void remove_from_heap(const bitm_vertex* v);
    void remove_from_heap();
    bitm_vertex* find_on_heap(int x, int y) const;
    bool exists_on_heap(int x, int y) const { return find_on_heap(x, y) != nullptr; }
    bool exists_on_heap(const bitm_vertex& v) const { return exists_on_heap(v.x, v.y); }

    // ---- Pixel neighbourhoods over a matrix of h rows of w bytes
    static std::unique_ptr<bitm_edge> get_pixels_in_box(const bitm_vertex& v, int w, int h, const uint8_t* matrix,
                                                        uint8_t colour, int radius);
    std::unique_ptr<bitm_edge> get_neighbours(const bitm_vertex& v, int w, int h, const uint8_t* matrix, uint8_t colour,
                                              int radius) const;
    // This edge's own vertex objects at the box pixels; always false.
    bool get_neighbours(const bitm_vertex& v, int w, int h, const uint8_t* matrix, uint8_t colour, int* count,
                        std::vector<bitm_vertex*>* vertices, int radius) const;
    static std::unique_ptr<bitm_edge> get_neighbour_pixels(const bitm_vertex& v, int w, int h, const uint8_t* matrix,
                                                           uint8_t colour, bool straight, bool diagonal);

    // ---- Tracing steps (tolerances and distances are squared pixel
    // distances; "near" is strictly below, a gap strictly above)
    // Drops vertices that come back near an earlier one.
    void remove_duplicates(Zor_bitmap& bitmap, int tolerance);
    // Where a chain begins: an end of its stroke, else the vertex with the
    // fewest chain neighbours among the pixels of `colour`.
    bitm_vertex* get_start_point(int w, int h, const uint8_t* matrix, uint8_t colour) const;
    // Puts the chain in drawing order by nearest-neighbour stepping.
    void sort(Zor_bitmap& bitmap, bool flag);
    bool has_gaps(int64_t tolerance) const;
    int count_gaps(int64_t tolerance, int* largest) const;
    // The chain cut at every gap: pieces in order (a copy when there is none).
    bitm_edge_array split(Zor_bitmap& bitmap, int64_t tolerance) const;
    // Appends this edge, or its unmerged pieces when it has gaps, to `array`;
    // `self` is the owner of this edge, given up when the edge is stored.
    static void split_and_store(std::unique_ptr<bitm_edge> self, bitm_edge_array& array, Zor_bitmap& bitmap,
                                int64_t tolerance);
    // The outward step direction of one end.
    bitm_vertex direction(bool at_start) const;
    void connect(Zor_bitmap& bitmap, int distance);
    bool connect_end(Zor_bitmap& bitmap, bool at_start, int distance);
    // Removes staircase steps and kinks that thinning leaves.
    void straighten(Zor_bitmap& bitmap);
    bool merge(bitm_edge& other, Zor_bitmap& bitmap, int64_t tolerance);
    bool absorb(bitm_edge& other, Zor_bitmap& bitmap);
    // 1 near first, 3 near last, 2 near another vertex, 0 otherwise.
    int near_check(int x, int y, int64_t tolerance) const;

    bitm_vertex* first = nullptr;
    bitm_vertex* last = nullptr;
    int32_t stored = 0;
    edge_map* map = nullptr;
    int32_t id = -1;
    bitm_edge* prev = nullptr;
    bitm_edge* next = nullptr;
    bitm_edge* contains = nullptr;
    bool merged = false;
    bool sorted = false;

private:
    void append_copies(const bitm_edge& other);
    void keep_if(const bitm_edge& other, bool present);
};

// The boundary of a set of pixels along the cracks between them. Cell (x, y)
// stands for pixel (x, y), its top crack and its left crack.
class line_map {
public:
    static constexpr uint8_t horizontal_bit = 2;
    static constexpr uint8_t vertical_bit = 4;
    static constexpr uint8_t treated_bit = 8;
    static constexpr uint8_t pixel_bit = 16;

    explicit line_map(const Zor_bitmap* bitmap = nullptr);
    ~line_map() { delete_map(); }
    line_map(const line_map&) = delete;
    line_map& operator=(const line_map&) = delete;

    void init();
    void create_map(const Zor_bitmap* bitmap);
    void recreate_map(const Zor_bitmap* bitmap);
    void delete_map();
    void clear();
    void create_lines(const bitm_edge* set);
    void create_rectangle(int x, int y);
    void create_line(int x, int y, bool horizontal);
    // The boundary pixels of every loop, in one edge; null for an empty set.
    std::unique_ptr<bitm_edge> trace_loops();
    std::unique_ptr<bitm_edge> trace_loop(int x, int y);
    void trace_loop_intern(int x, int y, bool horizontal, bitm_edge* chain);
    bool find_next_line(int x, int y, bool horizontal, int* nx, int* ny, bool* nhorizontal) const;
    bool get_pixel_of_line(int x, int y, bool horizontal, int* px, int* py) const;
    bool check_all_treated() const;

    bool inside(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h; }
    bool test_bits(uint8_t bits, int x, int y) const { return inside(x, y) && (cell(x, y) & bits) == bits; }
    void change_bits(uint8_t bits, int x, int y, bool set);
    bool is_line(int x, int y, bool horizontal) const
    {
        return test_bits(horizontal ? horizontal_bit : vertical_bit, x, y);
    }
    void set_line(int x, int y, bool horizontal) { change_bits(horizontal ? horizontal_bit : vertical_bit, x, y, true); }
    void clear_line(int x, int y, bool horizontal)
    {
        change_bits(horizontal ? horizontal_bit : vertical_bit, x, y, false);
    }
    bool is_pixel(int x, int y) const { return test_bits(pixel_bit, x, y); }
    void set_pixel(int x, int y, bool flag) { change_bits(pixel_bit, x, y, flag); }
    bool is_treated(int x, int y) const { return test_bits(treated_bit, x, y); }
    void mark_treated(int x, int y, bool flag);

    std::vector<uint8_t> cells;  // h rows of w bytes
    int32_t w = 0;
    int32_t h = 0;
    const bitm_edge* edge = nullptr;

private:
    uint8_t cell(int x, int y) const { return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }
};
