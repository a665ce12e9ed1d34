#pragma once

// The areas of a clip run: a mask, an opaque plane, a piece of a plane that
// survived clipping. An area is a tree of closed contours; at depth 0 (and
// every even depth) a contour is an outer boundary, at odd depths a hole.
// Records come from the pools "curve_part_rec" and "curve_rec".

#include "d2con_values/s_contour_parts.h"

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_curve.h"

#include <cstddef>
#include <cstdint>

class D2con_plane_rec;
class Zor_object;
class clip_manager_D2con;
class plane_rec;
struct planepart_rec;

// The union of two boxes in x and y; z is not touched.
void gdg_box_union(boxing_rec& a, const boxing_rec& b);
// Bounds included.
bool gdg_box_contains(const boxing_rec& box, const GDGVector& point);
// Touching boxes overlap.
bool d2con_clip_boxes_overlap(const boxing_rec& a, const boxing_rec& b);

struct curve_part_rec {
    curve_part_rec* nxt = nullptr;
    curve_part_rec* prv = nullptr;
    curve_part_rec* inner_contour = nullptr;
    // Owned; none once clipping consumed it.
    GDGCurve* outer_contour = nullptr;
    boxing_rec box;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
    static curve_part_rec* alloc();
    static void release(curve_part_rec* part);
    // A new part owning the curve (taken over; the source becomes empty), box computed.
    static curve_part_rec* make(GDGCurve& curve);

    void init();
    void init_with(curve_part_rec* previous, GDGCurve* curve);
    // The neighbours are linked to each other; the own links stay.
    void unlink();
    // `other` takes this part's place among the siblings.
    void replace_with(curve_part_rec* other);
    // `child` becomes the last inner contour.
    void append_inner(curve_part_rec* child);
    // Islands (contours inside holes) move to the end of the top-level chain
    // from `first`, so that each top-level contour keeps one level of holes.
    static void flatten(curve_part_rec* first);

    // Destroys the curve and every inner contour (returned to the pool) and
    // unlinks the part; the part itself stays.
    void free_tree();
    // Destroys the own curve only.
    void consume();
    // A deep copy of the source's curve and inner tree (boxes stay zero).
    void copy_tree(const curve_part_rec& source);
    void compute_box(bool recursive);

    // Inside the own curve: false outside the box or on the curve, else by
    // the crossings towards (box max x + 10, box max y + 10).
    bool contains_part(const GDGVector& point) const;
    // b inside a: b becomes a's last inner contour (2); a inside b: b takes
    // a's place and a goes inside it (1); neither (0).
    static int nest_pair(curve_part_rec* a, curve_part_rec* b);
    // Nests the chain from `first` by containment; the new first contour.
    static curve_part_rec* sort_chain(curve_part_rec* first);

    int32_t count_inner() const;
};

struct curve_rec {
    curve_part_rec* cr_contour = nullptr;
    boxing_rec box;
    // The plane the area was made from; not owned, none for masks.
    D2con_plane_rec* orig_plane = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
    static curve_rec* alloc();
    // Frees the contours and returns the record to its pool; nothing for none.
    static void release(curve_rec* area);

    void init();
    void free_contours();
    void copy_contours(const curve_rec& source);
    void compute_box(bool recursive);
    void sort_nesting();
    int32_t count_contours() const;

    // The boundary tree of a plane as an area, moved by the instance
    // transformation when one is on (the plane's world is the caller's);
    // nothing when it has no planepart.
    static void from_plane(const plane_rec& plane, curve_rec& area);
    // The same, and the curves then taken from the plane's world into the
    // manager's world.
    static void from_plane(const clip_manager_D2con& manager, const D2con_plane_rec& plane, curve_rec& area);
    // The way back: the area's contour tree as the plane's planeparts, with
    // new line, circle and ellipse objects in the manager's basket for their
    // elements (styled like the elements of the area's `orig_plane`). Those
    // of a model clip's results (`results`) stay in the new model; any other
    // is a temporary object that the manager's temp_object_list owns.
    static void to_plane(clip_manager_D2con& manager, const curve_rec* area, D2con_plane_rec& plane, bool results);
};

// The contour objects of a curve's objects as the elements of the planepart;
// an object without a model object of its own is styled like the one before
// it, the first like `donor`.
void gdg_curve_make_contour_objects(clip_manager_D2con& manager, const GDGCurve& curve, Zor_object* donor,
                                    planepart_rec* part, bool results);
// One object of the element's geometry (a line, circle or ellipse; none for
// other kinds), set into the element.
Zor_object* d2con_clip_create_contour_object(clip_manager_D2con& manager, contourelement_rec* element,
                                             const GDGObject& object, Zor_object* reference, bool results);

// The probe point of a contour: on its first object at 11/73 of its length.
GDGVector d2con_clip_probe_point(const GDGCurve& curve);
