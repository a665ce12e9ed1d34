#include "d2con_core/s_section_curves.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_values/s_element_curve.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_vector.h"

D2con_section_curves::~D2con_section_curves()
{
    for (GDGCurveArray& a : arrays_)
        GDGCurveArrayDestruct(&a);
}

void D2con_section_curves::add(std::vector<GDGCurve>& curves)
{
    GDGCurveArray array;
    for (GDGCurve& c : curves)
        if (c.count > 0)
            array.add(c);
        else
            GDGCurveDestruct(&c);
    curves.clear();
    if (array.count > 0)
        arrays_.push_back(array);
}

void D2con_section_curves::keep_in(D2con_curve_cache& cache)
{
    cache.keep(arrays_, store_);
    lend(cache);
}

void d2con_orient_by_depth(std::vector<GDGCurve>& curves, const std::vector<int>& depths)
{
    for (std::size_t i = 0; i < curves.size() && i < depths.size(); ++i) {
        GDGCurve& c = curves[i];
        if (c.count == 0)
            continue;
        const bool outer = depths[i] % 2 == 0;
        if (c.is_positive(GDGZAxis) != outer)
            c.reverse();
    }
}

namespace {

// A point of the curve away from its joints: the middle of its first piece.
GDGVector inner_point(const GDGCurve& c)
{
    double start = 0.0, end = 0.0;
    c.object_parameters(0, start, end);
    return c.point_at(0.5 * (start + end), 1);
}

}  // namespace

std::vector<int> d2con_nesting_depths(const std::vector<GDGCurve>& curves)
{
    std::vector<int> depths(curves.size(), 0);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (curves[i].count == 0)
            continue;
        const GDGVector p = inner_point(curves[i]);
        for (std::size_t j = 0; j < curves.size(); ++j)
            if (j != i && curves[j].count > 0 && curves[j].encloses(GDGZAxis, p))
                ++depths[i];
    }
    return depths;
}

namespace {

// The boundary of an area and of every area inside it, with their depths
// in the tree.
void collect_area(const planepart_rec& part, int depth, D2con_geometry_store& store, std::vector<GDGCurve>& curves,
                  std::vector<int>& depths)
{
    curves.push_back(d2con_element_curve(part.first_element, store));
    depths.push_back(depth);
    for (const planepart_rec* inner = part.first_inner; inner != nullptr; inner = inner->nxt)
        collect_area(*inner, depth + 1, store, curves, depths);
}

void plane_curves(const plane_rec& plane, bool boundary, D2con_section_curves& out)
{
    for (const planepart_rec* part = plane.first_planepart; part != nullptr; part = part->nxt) {
        std::vector<GDGCurve> curves;
        std::vector<int> depths;
        collect_area(*part, 0, out.store(), curves, depths);
        if (!boundary)
            d2con_orient_by_depth(curves, depths);
        out.add(curves);
    }
}

void contour_curves(const contour_rec& contour, bool boundary, D2con_section_curves& out)
{
    std::vector<GDGCurve> curves;
    for (const contourpart_rec* part = contour.first_part_of(); part != nullptr; part = part->next()) {
        if (part->first_element == nullptr)
            continue;
        if (!boundary && !gdg_points_equal(part->endpoint(), part->beginpoint())) {
            for (GDGCurve& c : curves)
                GDGCurveDestruct(&c);
            return;
        }
        curves.push_back(d2con_element_curve(part->first_element, out.store()));
    }
    if (!boundary)
        d2con_orient_by_depth(curves, d2con_nesting_depths(curves));
    out.add(curves);
}

}  // namespace

namespace {

// As an area, the curves the record keeps, built first when it keeps none.
template <class Record>
void area_curves(const Record& record, void (*build)(const Record&, bool, D2con_section_curves&),
                 D2con_section_curves& out)
{
    if (!record.area_curves.valid()) {
        D2con_section_curves built;
        build(record, false, built);
        built.keep_in(record.area_curves);
    }
    out.lend(record.area_curves);
}

// Only a constructed shape keeps its curves: its action writes the record
// again whenever an element moves. A shape without one (a model clip's
// plane) holds elements that may move on their own, so its curves are
// built from them at every read.
template <class Record>
void shape_curves(const Record& record, bool boundary, bool constructed,
                  void (*build)(const Record&, bool, D2con_section_curves&), D2con_section_curves& out)
{
    if (boundary || !constructed)
        build(record, boundary, out);
    else
        area_curves(record, build, out);
}

}  // namespace

uint32_t d2con_section_curves(Zor_object* shape, bool boundary, D2con_section_curves& out)
{
    const bool constructed = shape != nullptr && shape->get_is_created_by() != nullptr;
    if (const auto* plane = dynamic_cast<D2con_plane*>(shape); plane != nullptr && plane->record() != nullptr)
        shape_curves<plane_rec>(*plane->record(), boundary, constructed, &plane_curves, out);
    else if (const auto* contour = dynamic_cast<D2con_contour*>(shape);
             contour != nullptr && contour->record() != nullptr)
        shape_curves<contour_rec>(*contour->record(), boundary, constructed, &contour_curves, out);
    return out.count();
}
