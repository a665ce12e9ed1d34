#pragma once

// The boundary of a plane: a tree of areas, each a closed chain of contour
// elements (s_contour_parts.h) with a chain of inner areas (holes, and
// islands in them). An area owns its elements and its inner areas; the
// plane owns its top-level areas. Areas come from the pool "planepart_rec".
//
// Invariants as for contour chains: on every level the first area has no
// `prv` and `a->nxt == b` exactly when `b->prv == a`. `orientation` is the
// side of the boundary, taken in contour direction, on which the plane's
// area lies: 0 not decided, 1 left, 2 right.

#include "d2con_values/s_contour_parts.h"
#include "d2con_values/s_curve_cache.h"

#include "d23bs_values/v_fillstyle_rec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct planepart_rec {
    static constexpr int32_t orient_no = 0;
    static constexpr int32_t left = 1;
    static constexpr int32_t right = 2;

    planepart_rec* nxt = nullptr;
    planepart_rec* prv = nullptr;
    planepart_rec* first_inner = nullptr;
    contourelement_rec* first_element = nullptr;
    boxing_rec box;
    int32_t orientation = orient_no;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    void init() { *this = planepart_rec{}; }
    // Releases the area with its elements and, recursively, its inner areas.
    static void release(planepart_rec* part);
    // Releases every area of the chain from `first`.
    static void release_chain(planepart_rec* first);

    void append_element(contourelement_rec* e);
    // The area becomes the last of the inner chain.
    void append_inner(planepart_rec* part);
    // Joins the siblings; the area's own links stay.
    void unlink();
    // The area takes this one's place among its siblings.
    void replace_with(planepart_rec* part);
    // Box, orientation, the elements and the inner tree of the source.
    void copy_from(const planepart_rec& source);

    int32_t count_elements() const;
    int32_t count_inner() const;
    contourelement_rec* last_element() const;

    // The area's own boundary as one new curve; the caller destructs it.
    GDGCurve make_GDGCurve() const;
    // The own boundary and those of the inner areas, at every depth, as new
    // curves behind the given ones; and whether one of them crosses itself
    // or another.
    void add_boundary_curves(std::vector<GDGCurve>& curves) const;
    bool is_selfintersecting() const;
    // Inside the own boundary (inner areas do not count): false outside the
    // box, else by the crossings towards (box max x + 10, box max y + 10).
    bool contains_point(const GDGVector& p) const;
    // The extent of the own boundary (z 0), and of the inner areas.
    void update_box(bool with_inner);
    // Every element and every inner area transformed, the boxes anew and
    // the orientation undecided again.
    void transform(const GDGMatrix& m);
    // The orientation of this area at that depth of the tree (even: the
    // area on the left of a counter-clockwise boundary), and of the areas
    // inside it at the next depth.
    void set_orientation(int32_t depth);

    // The element list read as chains, each ending before the next element
    // that starts one: the chains that do not come back to their start are
    // released.
    void remove_open_chains();
    // Every element after the first that starts a chain begins a new area
    // directly behind this one.
    void split_at_first_elements();
    // b inside a: b becomes a's last inner area (2); a inside b: b takes
    // a's place and a becomes b's inner area (1); neither (0).
    static int nest_pair(planepart_rec* a, planepart_rec* b);
    // Nests the areas of the chain from `first` into each other; answers the
    // new first area.
    static planepart_rec* sort_nesting(planepart_rec* first);
    // The levels of the tree from `first` on (1: no inner areas).
    static int32_t nesting_depth(const planepart_rec* first);
    // Inner areas of inner areas move to the end of the top level, from
    // `first` on, so that every top-level area has one level of islands.
    static void flatten_nested_islands(planepart_rec* first);

    void print(const char* label) const;
};

// A new area with a new element (undirected) per element of the part.
planepart_rec* d2con_make_planepart(const contourpart_rec& part);

class plane_rec {
public:
    plane_rec() = default;
    plane_rec(const plane_rec&) = delete;
    plane_rec& operator=(const plane_rec&) = delete;

    static constexpr uint32_t undefined_color = 0x01000000;

    int32_t count_planeparts() const;
    void append_planepart(planepart_rec* part);
    void release_planeparts();
    // The box, hatch distance and angle and a copy of every area of the
    // source behind the areas held; fill colour and style stay.
    void copy_from(const plane_rec& source);
    void sort_nesting();
    // A boundary of an area or of an inner area crosses itself or another.
    bool is_selfintersecting() const;
    void update_box(bool recompute);
    void print(const char* label) const;

    planepart_rec* first_planepart = nullptr;
    boxing_rec box;
    uint32_t fill_color = undefined_color;
    D23bs_fillstyle_rec fill_style;
    double dist = 0.0;
    double alfa = 0.0;
    // The areas' oriented section curves (see D2con_section_curves), built
    // on the first read after a write.
    mutable D2con_curve_cache area_curves;
};
