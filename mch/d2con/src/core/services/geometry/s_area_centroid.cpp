#include "d2con_core/s_area_centroid.h"

#include "d2con_core/o_plane.h"
#include "d2con_core/s_section_curves.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"

#include <vector>

namespace {

// A chain's objects as its curve would hold them before it is oriented.
struct Chain {
    std::size_t begin = 0;
    uint32_t count = 0;
    int depth = 0;
    bool top = false;
};

// The plane's elements' objects, chain by chain in the order of its curves
// (each area, then the areas inside it); false where a chain's curve would
// be of one object (it starts as an append does) and the curves are read.
bool collect_chains(const planepart_rec& part, int depth, bool top, D2con_geometry_store& store,
                    std::vector<GDGObject>& objects, std::vector<Chain>& chains)
{
    Chain c;
    c.begin = objects.size();
    c.depth = depth;
    c.top = top;
    std::size_t elements = 0;
    for (const contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt)
        ++elements;
    // The geometry copied into one store: the walks after this one read it
    // in order rather than from every element's record.
    store.reserve(elements * sizeof(GDGLine));
    for (const contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt) {
        e->make_GDGObject(store, objects.emplace_back());
        if (objects.back().geometry == nullptr)
            objects.pop_back();
    }
    c.count = static_cast<uint32_t>(objects.size() - c.begin);
    if (c.count == 1)
        return false;
    chains.push_back(c);
    for (const planepart_rec* inner = part.first_inner; inner != nullptr; inner = inner->nxt)
        if (!collect_chains(*inner, depth + 1, false, store, objects, chains))
            return false;
    return true;
}

// Whether the curve of the objects closes: every join, the one back to the
// start included, meets.
bool closes(const GDGObject* o, uint32_t n)
{
    for (uint32_t k = 0; k < n; ++k)
        if (!gdg_objects_meet(o[k], o[k + 1 < n ? k + 1 : 0]))
            return false;
    return true;
}

// The plane's area and centroid from its elements; false (nothing read)
// where its curves must be built to read them.
bool plane_from_elements(const plane_rec& plane, GDGRegionAreaCentroid& out, uint32_t& arrays)
{
    D2con_geometry_store store;
    // The objects' array is the thread's, kept between reads: a plane of
    // many small areas would otherwise spend its read in the allocator.
    // Nothing below reads another plane.
    static thread_local std::vector<GDGObject> objects;
    objects.clear();
    std::vector<Chain> chains;
    for (const planepart_rec* part = plane.first_planepart; part != nullptr; part = part->nxt)
        if (!collect_chains(*part, 0, true, store, objects, chains))
            return false;
    std::vector<GDGObjectLoop> loops;
    loops.reserve(chains.size());
    arrays = 0;
    bool counted = false;
    for (const Chain& c : chains) {
        counted = counted && !c.top;
        if (c.count == 0)
            continue;
        // A top-level area with a curve is an array of the region.
        if (!counted) {
            ++arrays;
            counted = true;
        }
        const GDGObject* o = objects.data() + c.begin;
        // Turned as the curve would be: outer boundaries counter-clockwise.
        // Whether the curve closes is asked only when the side depends on it.
        double open = 0.0, closed = 0.0;
        gdg_objects_signed_areas(o, c.count, GDGZAxis, open, closed);
        const bool positive = (open > 0.0) == (closed > 0.0) ? open > 0.0 : (closes(o, c.count) ? closed : open) > 0.0;
        // The objects and their geometry are the read's own copies.
        if (positive != (c.depth % 2 == 0))
            GDGObjectsReverse(objects.data() + c.begin, c.count);
        loops.push_back({o, c.count});
    }
    out = GDGLoopsAreaCentroid(loops.data(), static_cast<uint32_t>(loops.size()));
    return true;
}

}  // namespace

uint32_t d2con_area_centroid(Zor_object* shape, GDGRegionAreaCentroid& out)
{
    const auto* plane = dynamic_cast<D2con_plane*>(shape);
    const plane_rec* record = plane != nullptr ? plane->record() : nullptr;
    // Only a constructed plane keeps what it read (see d2con_section_curves).
    const bool kept = record != nullptr && shape->get_is_created_by() != nullptr;
    if (kept && record->area_curves.has_area()) {
        out = record->area_curves.area();
        return record->area_curves.area_arrays();
    }
    uint32_t arrays = 0;
    if (kept && !record->area_curves.valid() && plane_from_elements(*record, out, arrays)) {
        record->area_curves.keep_area(out, arrays);
        return arrays;
    }
    D2con_section_curves curves;
    arrays = d2con_section_curves(shape, false, curves);
    if (arrays > 0)
        out = GDGRegionAreaAndCentroid(curves.arrays(), arrays);
    if (kept && arrays > 0)
        record->area_curves.keep_area(out, arrays);
    return arrays;
}
