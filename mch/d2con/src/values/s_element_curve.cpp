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
    GDGCurveResize(&curve, elements);
    GDGCurveBody& b = *curve.body;
    uint32_t n = 0;
    for (const contourelement_rec* e = first; e != nullptr; e = e->nxt) {
        const GDGObject object = e->make_GDGObject(store);
        if (object.geometry == nullptr)
            continue;
        b.objects[n] = object;
        b.breakpoints[n + 1] = b.breakpoints[n] + object.length;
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
    // As appending the objects in one run: the first one's flags, then
    // every join classified and one closed test.
    b.flags = GDG_CURVE_PIECE;
    for (uint32_t k = 0; k < n; ++k)
        curve.classify_join(k);
    curve.update_closed();
    return curve;
}
