// Removal of the local loops that offsetting creates.

#include "gdglib/gdg_offset.h"

#include "offset/offset_chain.h"

#include "gdglib/gdg_tolerance.h"

namespace {

// Directional: the end of p against the start of n, so the operands must come in chain order.
bool meets(const GDGObject& p, const GDGObject& n) { return GDGVectorEqual(gdg_object_end(p), gdg_object_start(n)); }

// The crossing of i with a following object j nearest to i's end; false when none.
bool crossing(const GDGObject& a, const GDGObject& b, double& ta, double& tb)
{
    if (!GDGObjectMayIntersect[gdg_pair_index(&a, &b)](&a, &b))
        return false;
    GDGIntersections list;
    GDGObjectIntersectBounded(&a, &b, &list);
    bool found = false;
    for (uint32_t k = 0; k < list.count; ++k) {
        // A crossing at a's start would consume it entirely; it is not a loop cut.
        if (gdg_is_equal(list.params1[k], 0.0))
            continue;
        // The largest parameter on a wins: of crossings at 2 and 7 along a, 7 is kept, which trims
        // the least off a's end.
        if (!found || list.params1[k] > ta) {
            ta = list.params1[k];
            tb = list.params2[k];
            found = true;
        }
    }
    return found;
}

} // namespace

// Works in place: each kept object that does not meet its next kept one is cut at the first later
// object it crosses, and those between are only marked. Erasing waits until the end so that
// indexes stay valid.
void gdg_chain_remove_loops(OffsetChain& chain)
{
    const size_t n = chain.size();
    if (n < 2)
        return;
    std::vector<bool> keep(n, true);
    // Returns n for none; a closed chain wraps past its end, an open one stops there.
    auto next_kept = [&](size_t i) -> size_t {
        for (size_t k = 1; k < n; ++k) {
            const size_t j = i + k;
            if (j >= n && !chain.closed)
                return n;
            if (keep[j % n])
                return j % n;
        }
        return n;
    };
    for (size_t i = 0; i < n; ++i) {
        if (!keep[i])
            continue;
        const size_t next = next_kept(i);
        if (next == n || meets(chain.objects[i], chain.objects[next]))
            continue;
        for (size_t k = 1; k < n; ++k) {
            const size_t j = i + k;
            if (j >= n && !chain.closed)
                break;
            const size_t jj = j % n;
            if (!keep[jj] || jj == i)
                continue;
            double ti = 0.0, tj = 0.0;
            if (!crossing(chain.objects[i], chain.objects[jj], ti, tj))
                continue;
            GDGObject& a = chain.objects[i];
            GDGObject& b = chain.objects[jj];
            GDGObjectSetLength[a.type](&a, ti);
            GDGObjectSetStart[b.type](&b, tj);
            // j is left unwrapped so this run can pass the seam: with n = 5, i = 3 and j = 6,
            // objects 4 and 0 are dropped and 3 now leads to 1.
            for (size_t m = i + 1; m < j; ++m)
                keep[m % n] = false;
            break;
        }
    }
    // Comes after the trimming, which can itself shorten an object to nothing.
    for (size_t i = 0; i < n; ++i)
        if (gdg_is_equal(chain.objects[i].length, 0.0))
            keep[i] = false;
    // Backwards, so that an erase does not shift the indexes still to be visited.
    for (size_t i = n; i-- > 0;)
        if (!keep[i])
            chain.erase(i);
}

void GDGCurveRemoveLoops(GDGCurve& curve, bool use_origins)
{
    OffsetChain chain;
    gdg_chain_from_curve(curve, chain);
    gdg_chain_remove_loops(chain);
    // The chain must be filled before this, and the old contents released before the assignment
    // overwrites them.
    GDGCurveDestruct(&curve);
    curve = chain.release_curve(use_origins);
}
