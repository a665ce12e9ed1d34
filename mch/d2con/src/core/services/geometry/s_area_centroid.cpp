#include "d2con_core/s_area_centroid.h"

#include "services/geometry/s_area_lines.h"

#include "d2con_core/s_section_curves.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_line_area.h"
#include "gdglib/gdg_tolerance.h"

#include <vector>

uint32_t d2con_area_arrays(const std::vector<D2con_area_chain>& chains)
{
    uint32_t arrays = 0;
    bool counted = false;
    for (const D2con_area_chain& c : chains) {
        counted = counted && !c.top;
        if (c.count > 0 && !counted) {
            ++arrays;
            counted = true;
        }
    }
    return arrays;
}

namespace {

using Chain = D2con_area_chain;

// ---- Planes of lines --------------------------------------------------------

// A part's lines copied into one array as its elements run, its chain's
// side taken in the same walk; false where an element is no such line, the
// chain's curve would be of one object or its side needs the join test.
bool collect_lines(const planepart_rec& part, const zor_node_rec* line_node, std::vector<GDGLine>& lines,
                   std::vector<double>& chords, Chain& c)
{
    c.begin = lines.size();
    GDGLinesSignedArea side(GDGZAxis, chords);
    for (const contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt) {
        GDGLine& l = lines.emplace_back();
        if (!d2con_element_line(*e, line_node, l))
            return false;
        side.add(l);
    }
    c.count = static_cast<uint32_t>(lines.size() - c.begin);
    if (c.count == 1)
        return false;
    if (c.count > 0) {
        double open = 0.0, closed = 0.0;
        side.finish(open, closed);
        if (!d2con_area_side(open, closed, c))
            return false;
    }
    return true;
}

// The area and centroid of a plane of such lines: no object is made and
// none turned, a chain that runs the other way is read backward. Read in
// one walk with the sums where it can be (d2con_plane_lines_walked), else
// from the lines copied out.
bool plane_from_lines(const plane_rec& plane, GDGRegionAreaCentroid& out, uint32_t& arrays)
{
    const zor_node_rec* line_node = d2con_node_of_index(d2con_node_index::line);
    if (line_node == nullptr)
        return false;
    if (d2con_plane_lines_walked(plane, line_node, out, arrays))
        return true;
    // The thread's, kept between reads; nothing below reads another plane.
    static thread_local std::vector<GDGLine> lines;
    static thread_local std::vector<double> chords;
    static thread_local std::vector<Chain> chains;
    lines.clear();
    chains.clear();
    if (!d2con_area_chains(plane, chains, [&](const planepart_rec& part, Chain& c) {
            return collect_lines(part, line_node, lines, chords, c);
        }))
        return false;
    std::vector<GDGLineLoop> loops;
    loops.reserve(chains.size());
    for (const Chain& c : chains)
        if (c.count > 0)
            loops.push_back({lines.data() + c.begin, c.count, c.reversed});
    arrays = d2con_area_arrays(chains);
    out = GDGLineLoopsAreaCentroid(loops.data(), static_cast<uint32_t>(loops.size()));
    return true;
}

// ---- Planes of any elements -------------------------------------------------

// A part's elements' objects (the plane's read chain by chain in the order
// of its curves, each area, then the areas inside it); false where the
// chain's curve would be of one object (it starts as an append does) and
// the curves are read.
bool collect_chain(const planepart_rec& part, D2con_geometry_store& store, std::vector<GDGObject>& objects, Chain& c)
{
    c.begin = objects.size();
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
    return c.count != 1;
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
    if (!d2con_area_chains(plane, chains,
                           [&](const planepart_rec& part, Chain& c) { return collect_chain(part, store, objects, c); }))
        return false;
    std::vector<GDGObjectLoop> loops;
    loops.reserve(chains.size());
    for (Chain& c : chains) {
        if (c.count == 0)
            continue;
        const GDGObject* o = objects.data() + c.begin;
        // Whether the curve closes is asked only when the side depends on it.
        double open = 0.0, closed = 0.0;
        gdg_objects_signed_areas(o, c.count, GDGZAxis, open, closed);
        if (!d2con_area_side(open, closed, c))
            c.reversed = ((closes(o, c.count) ? closed : open) > 0.0) != (c.depth % 2 == 0);
        // The objects and their geometry are the read's own copies.
        if (c.reversed)
            GDGObjectsReverse(objects.data() + c.begin, c.count);
        loops.push_back({o, c.count});
    }
    arrays = d2con_area_arrays(chains);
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
    // A plane of lines alone is read from their records; any other from its
    // elements' objects.
    if (kept && !record->area_curves.valid() &&
        (plane_from_lines(*record, out, arrays) || plane_from_elements(*record, out, arrays))) {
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
