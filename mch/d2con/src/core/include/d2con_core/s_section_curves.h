#pragma once

// The closed curves of a contour or a plane for its section properties and
// its centre of gravity, in the intern coordinates of its elements.
//
// As an area, every curve runs so that the material lies on its left: an
// outer boundary counter-clockwise about +z, a hole clockwise, an island in
// a hole counter-clockwise again, however its elements were drawn. The
// integrals of the geometry library carry the loops' orientation, so this
// is what makes an area and its moments magnitudes with the holes taken
// away. A plane gives one array per top-level area (its boundary and every
// boundary inside it); a contour one array of its parts, nested parts
// being holes; a contour with a part that does not close gives none.
//
// As a boundary, the curves are the boundaries as they run (a wire has no
// side), open parts of a contour included.
//
// The curves as an area are kept with the record (its `area_curves`) and
// lent from there until the record is written again. Their objects borrow
// their geometry from the set's (or the record's) geometry store.

#include "d2con_values/s_curve_cache.h"

#include "gdglib/gdg_curve.h"

#include <cstdint>
#include <vector>

class Zor_object;

// Curve arrays owned together, each array and its curves destroyed with
// the set; or the arrays a record keeps (lent, see D2con_curve_cache),
// valid until the record is written.
class D2con_section_curves {
public:
    D2con_section_curves() = default;
    D2con_section_curves(const D2con_section_curves&) = delete;
    D2con_section_curves& operator=(const D2con_section_curves&) = delete;
    ~D2con_section_curves();

    const GDGCurveArray* arrays() const { return held().data(); }
    uint32_t count() const { return static_cast<uint32_t>(held().size()); }
    bool empty() const { return held().empty(); }
    // Takes the curves over into a new array; none for no curves.
    void add(std::vector<GDGCurve>& curves);
    // Where the curves built for the set keep their objects' records.
    D2con_geometry_store& store() { return store_; }
    // The arrays built so far go to the cache, and the set reads them there.
    void keep_in(D2con_curve_cache& cache);
    // The set reads the cache's arrays (its own are left as they are).
    void lend(const D2con_curve_cache& cache) { lent_ = &cache.arrays(); }

private:
    const std::vector<GDGCurveArray>& held() const { return lent_ != nullptr ? *lent_ : arrays_; }

    // Before the arrays: destroyed after the curves that borrow from it.
    D2con_geometry_store store_;
    std::vector<GDGCurveArray> arrays_;
    const std::vector<GDGCurveArray>* lent_ = nullptr;
};

// The curves of a contour or plane object that evaluated, as an area or as
// a boundary; the count of arrays (0 for an open contour as an area, and
// for an object of another kind).
uint32_t d2con_section_curves(Zor_object* shape, bool boundary, D2con_section_curves& out);

// Turns each curve so that it runs counter-clockwise about +z on an even
// depth and clockwise on an odd one (depths[i] belongs to curves[i]).
void d2con_orient_by_depth(std::vector<GDGCurve>& curves, const std::vector<int>& depths);
// The nesting depth of each closed curve: how many of the others enclose
// it. The curves must not cross.
std::vector<int> d2con_nesting_depths(const std::vector<GDGCurve>& curves);
