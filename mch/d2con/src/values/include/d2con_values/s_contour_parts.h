#pragma once

// The structure of a contour: a chain of parts (one per connected chain of
// elements), each a chain of elements, each element a line, circle or
// ellipse object of the model with the direction in which the contour runs
// through it. The elements only refer to their objects; a part owns its
// elements and a contour its parts. All three come from their own pools
// ("contourelement_rec", "contourpart_rec"); the plane's areas take their
// elements from the same pool.
//
// Invariants of a chain: the first link has no `prv`, the last no `nxt`,
// and `a->nxt == b` exactly when `b->prv == a`. A part's box is the union of
// its elements' boxes (x and y), a contour's the union of its parts' boxes;
// both are recomputed by update_box, never kept up to date by the links.

#include "d2con_values/s_curve_cache.h"
#include "d2con_values/s_geometry_store.h"

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Zor_object;
class Zor_value;

// Two corners, minimum then maximum; only x and y are meaningful.
struct boxing_rec {
    GDGVector min;
    GDGVector max;
    GDGBox as_box() const;
    void set(const GDGBox& box);
};

// One of the curves crosses or overlaps itself (its joints do not count)
// or another of them; the curves are destructed.
bool d2con_curves_selfintersect(std::vector<GDGCurve>& curves);

// The element object kinds, by their schema node.
enum class contour_element_kind { other, line, circle, ellips, spline };
contour_element_kind d2con_contour_element_kind(const Zor_object* object);
// True for the three kinds a contour accepts.
bool d2con_is_contour_element_object(const Zor_object* object);
// The geometry value record of an element object (its "geo" value); none
// for another kind.
Zor_value* d2con_contour_element_value(const Zor_object* object);

struct contourpart_rec;

struct contourelement_rec {
    static constexpr int32_t not_sorted = 0;
    static constexpr int32_t first_normal = 1;
    static constexpr int32_t first_reverse = 2;
    static constexpr int32_t further_forward = 3;
    static constexpr int32_t further_reverse = 4;
    // The name the dumps give a direction flag; none for another value.
    static const char* sorted_name(int32_t sorted);

    contourelement_rec* nxt = nullptr;
    contourelement_rec* prv = nullptr;
    int32_t sorted = not_sorted;
    Zor_object* el = nullptr;
    Zor_object* original = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    contourelement_rec* next() const { return nxt; }
    contourelement_rec* prev() const { return prv; }
    void set_next(contourelement_rec* e) { nxt = e; }
    void set_prev(contourelement_rec* e) { prv = e; }
    void clear() { *this = contourelement_rec{}; }
    void copy_data(const contourelement_rec& other);
    bool is_forward() const { return sorted == first_normal || sorted == further_forward; }
    bool starts_chain() const { return sorted == first_normal || sorted == first_reverse; }

    // Clears the element and links it behind `last` (the end of the part's
    // chain) or, without one, as the part's first element.
    void link(contourpart_rec* part, contourelement_rec* last, Zor_object* element, Zor_object* source);
    // Links the element directly behind `after`.
    static void insert_after(contourelement_rec* element, contourelement_rec* after);
    // Joins the neighbours; the element's own links stay as they are.
    void unlink();

    // 5 a limited or midline line, 4 an endless one, 1 a full circle, 2 a
    // full ellipse, 3 an arc of either; 0 (with a message) for others.
    int32_t elem_type() const;
    // The ends of the object's own geometry, and in contour direction
    // (elements that are not forward, unsorted ones too, run reversed).
    GDGVector orig_beginpoint() const;
    GDGVector orig_endpoint() const;
    GDGVector beginpoint() const;
    GDGVector endpoint() const;
    GDGVector midpoint() const;
    // The foot of the point on the bounded geometry; zero for other kinds.
    GDGVector project_point(const GDGVector& p) const;
    // A new object owning a copy of the element's geometry, running in
    // contour direction (a full circle or ellipse is never turned by its
    // flag; an arc of negative sweep is turned once more). Empty, with a
    // message, for unsupported kinds; the caller destructs it.
    GDGObject make_GDGObject() const;
    // The same object, written into `object`, borrowing a copy of the
    // geometry kept in the store (empty for unsupported kinds).
    void make_GDGObject(D2con_geometry_store& store, GDGObject& object) const;
    // Transforms the element object's geometry in place. An arc (not a full
    // circle or ellipse) whose sense of rotation the map turns swaps its
    // direction flag between forward and reversed of the same kind.
    void transform(const GDGMatrix& m);
    // The same once for an object that several contours share: nothing when
    // no group is given or the group holds the object already; otherwise the
    // transformation, and the object goes into a group that is not empty.
    void transform_once(const GDGMatrix& m, std::vector<Zor_object*>* group);
    // The box of the element's geometry (zero for unsupported kinds).
    boxing_rec get_box() const;
    // For every element of the chain from `first`, later elements with the
    // same object are unlinked and released. A chain that runs back into
    // itself is cut there.
    static void remove_duplicates(contourelement_rec* first);
    void print(const char* label) const;
};

struct contourpart_rec {
    contourpart_rec* nxt = nullptr;
    contourpart_rec* prv = nullptr;
    contourelement_rec* first_element = nullptr;
    boxing_rec box;
    uint8_t is_closed = 0;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    contourpart_rec* next() const { return nxt; }
    contourpart_rec* prev() const { return prv; }
    void set_next(contourpart_rec* p) { nxt = p; }
    void set_prev(contourpart_rec* p) { prv = p; }
    void set_first_element(contourelement_rec* e) { first_element = e; }
    void set_box(const GDGVector& min, const GDGVector& max) { box = {min, max}; }
    void init(contourpart_rec* previous, contourelement_rec* first);
    // Releases every element of the part.
    void release_elements();
    // Releases the part with its elements.
    static void release(contourpart_rec* part);
    void unlink();

    // Box, closed flag and a new element for each of the source's.
    void copy_from(const contourpart_rec& source);
    contourelement_rec* last_element() const;
    int32_t count_elements() const;
    GDGVector beginpoint() const;
    GDGVector endpoint() const;
    // The middle of the element n steps from the first; zero past the end.
    GDGVector element_midpoint(int32_t n) const;
    void update_box();
    void update_closed();
    // Every element, then the box.
    void transform(const GDGMatrix& m);
    // The part's chain as one new curve (empty without elements); the
    // caller destructs it.
    GDGCurve make_GDGCurve() const;
    // The chain's curve crosses or overlaps itself.
    bool is_selfintersecting() const;
    // Cuts the parts from `part` on at every element after a part's first
    // that starts a chain; the pieces become new parts behind it.
    static void split_at_first_elements(contourpart_rec* part);
    void print(const char* label) const;
};

class contour_rec {
public:
    contour_rec() = default;
    contour_rec(const contour_rec&) = delete;
    contour_rec& operator=(const contour_rec&) = delete;

    contourpart_rec* first_part_of() const { return first_part; }
    void set_box(const boxing_rec& b) { box = b; }
    int32_t count_parts() const;
    int32_t count_elements() const;
    // True when every part is closed (and for no parts).
    bool is_closed() const;
    // The n-th part (from 1); false when there are fewer.
    bool find_part(int32_t n, contourpart_rec** part) const;
    // Elements whose object is of the module's object type of that schema
    // index (4 line, 10 circle, 16 ellipse); the n-th of them (from 1) over
    // all parts, false (and `el` none) when there are fewer.
    int32_t count_elements_of_type(int32_t type) const;
    bool find_element_of_type(int32_t type, int32_t n, Zor_object** el, Zor_object** original) const;
    // The position among the elements of that type of a picked element given
    // as (element object, source object): looked for by its element object
    // first, then by its source object among those of the type; a match in
    // a later part wins over one in an earlier part. False when the element
    // found is of another type.
    bool index_of_element(Zor_object* el, Zor_object* original, int32_t type, int32_t* index) const;
    // The position (from 1) of the part that holds the picked element, the
    // second look-up by source object not restricted to a type.
    bool index_of_part(Zor_object* el, Zor_object* original, int32_t* index) const;
    // Box and a copy of every part of the source, behind the parts held.
    void copy_from(const contour_rec& source);
    // Releases every part with its elements.
    void release_parts();
    // Appends a part at the end of the chain.
    void append_part(contourpart_rec* part);
    void update_box(bool recompute_parts);
    // A part crosses itself or another part.
    bool is_selfintersecting() const;
    // The chains of all parts, one after the other, as one new curve (empty
    // without elements); the caller destructs it.
    GDGCurve make_GDGCurve() const;
    // Every part, then the box of the parts.
    void transform(const GDGMatrix& m);
    void print(const char* label) const;

    contourpart_rec* first_part = nullptr;
    boxing_rec box;
    // The parts' oriented section curves (see D2con_section_curves), built
    // on the first read after a write.
    mutable D2con_curve_cache area_curves;
};
