#include "d2con_values/s_element_curve.h"

#include "d2con_values/s_contour_parts.h"

GDGCurve d2con_element_curve(const contourelement_rec* first, D2con_geometry_store& store)
{
    uint32_t elements = 0;
    for (const contourelement_rec* e = first; e != nullptr; e = e->nxt)
        ++elements;
    GDGCurve curve;
    if (elements == 0)
        return curve;
    // Every slot used below is written here: objects, breakpoints, joins.
    GDGCurveAllocate(&curve, elements);
    store.reserve(elements * sizeof(GDGLine));
    GDGCurveBody& b = *curve.body;
    uint32_t n = 0;
    for (const contourelement_rec* e = first; e != nullptr; e = e->nxt) {
        GDGObject& object = b.objects[n];
        e->make_GDGObject(store, object);
        if (object.geometry == nullptr)
            continue;
        b.breakpoints[n + 1] = b.breakpoints[n] + object.length;
        // The join before it, while both objects are at hand.
        if (n > 0)
            curve.classify_join(n - 1);
        ++n;
    }
    if (n < 2) {
        // A single object starts its curve as an append does (a full circle
        // closes it); none leaves no curve.
        GDGObject single = n == 1 ? b.objects[0] : GDGObject{};
        GDGCurveFree(&curve);
        if (n == 1)
            GDGCurveInitObject(&curve, &single, true);
        return curve;
    }
    if (n < elements)
        GDGCurveResize(&curve, n);
    // As appending the objects in one run: the first one's flags, every
    // join classified (the last one, back to the start, now that the count
    // is the curve's) and one closed test.
    b.flags = GDG_CURVE_PIECE;
    curve.classify_join(n - 1);
    curve.update_closed();
    return curve;
}
