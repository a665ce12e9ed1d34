// Random chains of lines and arcs through offset, rounding and cut: every
// call ends with a valid chain (finite points, orientations and kinds in
// range, no cycle) or an error, and leaves its input as it was.

#include "contour_text.h"

#include "v3_base/v3_memory.h"
#include "v3_contour/g2d_cut.h"
#include "v3_contour/g2d_offset.h"
#include "v3_contour/g2d_round.h"
#include "v3_geo/g2d_intersect.h"
#include "v3_tables/v3_element.h"

#include "runtime/mes_print.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

// Deals out the fuzz input byte by byte without owning it. Past the end it goes on with zeros, so
// a short input still describes a full case and callers need no check of their own.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    int next()
    {
        return at < size ? data[at++] : 0;
    }
    // A coordinate on a coarse grid, so that ends meet and lines cross.
    double coordinate()
    {
        // Gives -10 to 10 in steps of 0.5: byte 0 gives -10, 20 gives 0 and 40 gives 10, then 41
        // starts again at -10.
        return (next() % 41 - 20) * 0.5;
    }
};

// Calls abort itself instead of using assert, so the checks also hold in builds with NDEBUG, and
// the fuzzer takes the abort as a crash.
void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool finite(g2d_point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void check_chain(const g2d_segment* head, std::size_t limit)
{
    std::size_t count = 0;
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        // The limit also ends the walk on a cycle, which would otherwise never reach null.
        check(++count <= limit);
        check(s->kind == G2D_SEGMENT_LINE || s->kind == G2D_SEGMENT_ARC);
        check(s->orientation >= 0 && s->orientation <= 4);
        if (s->kind == G2D_SEGMENT_LINE) {
            check(finite(s->geometry.line.start) && finite(s->geometry.line.end));
        } else {
            check(finite(s->geometry.arc.centre) && std::isfinite(s->geometry.arc.radius));
            if (s->geometry.arc.is_arc != 0) {
                check(finite(s->geometry.arc.start) && finite(s->geometry.arc.end));
            }
        }
    }
}

// A fixture text of up to 12 segments, most of them continuing the last.
std::string chain_text(Bytes& in, int count)
{
    std::string text;
    double x = in.coordinate();
    double y = in.coordinate();
    for (int i = 0; i < count; ++i) {
        const int kind = in.next();
        // Breaks the chain by a jump to a new start. This can go with each kind of segment: 0 is a
        // line, 7 an arc and 14 a circle.
        if (kind % 7 == 0) {
            x = in.coordinate();
            y = in.coordinate();
        }
        const double ex = in.coordinate();
        const double ey = in.coordinate();
        if (kind % 3 == 2) {
            text += "circle " + std::to_string(ex) + " " + std::to_string(ey) + " " +
                    std::to_string(1 + in.next() % 8) + "\n";
            // The circle leaves x and y alone, so the next segment can go on from the point held
            // before it. It has no pick, and the reader enters the origin for it.
            continue;
        }
        if (kind % 3 == 1) {
            // An arc around a centre beside the chord.
            const double cx = (x + ex) / 2 + in.coordinate() * 0.25;
            const double cy = (y + ey) / 2 + in.coordinate() * 0.25;
            // The start sets the radius and the wanted end only the direction, so that both ends
            // lie on the circle: from (0, 0) towards (4, 0) with the centre at (3, 0), r is 3 and
            // the arc ends at (6, 0).
            const double r = std::hypot(x - cx, y - cy);
            const double a = std::atan2(ey - cy, ex - cx);
            const double bx = cx + r * std::cos(a);
            const double by = cy + r * std::sin(a);
            text += "arc " + std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(x) + " " +
                    std::to_string(y) + " " + std::to_string(bx) + " " + std::to_string(by);
            x = bx;
            y = by;
        } else {
            text += "line " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(ex) + " " +
                    std::to_string(ey);
            x = ex;
            y = ey;
        }
        text += " @ " + std::to_string(in.coordinate()) + " " + std::to_string(in.coordinate()) + "\n";
    }
    return text;
}

void cut(const g2d_contour_node* nodes, const std::vector<g2d_point>& picks, Contour_pools& work)
{
    Picked_cut picked;
    std::uint8_t ok = contour_pick_cut(nodes, picks, work.value.segment_pool, &picked);
    g2d_segment* head = nullptr;
    // front() needs an entry, and there is one: the caller has returned already if no node was
    // read, and a node is only made for a segment.
    g2d_cut_build_contour(nullptr, &picked.entries.front(), &head, work.value.segment_pool, &ok);
    // The build is called even after a failed picking, and must then leave head null.
    check(ok != 0 || head == nullptr);
    check_chain(head, picked.entries.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mes_print_capture quiet;
    Bytes in{data, size};
    // The first five bytes choose the operation, the count and the sizes; a change in their order
    // changes what saved inputs mean.
    const int op = in.next() % 3;
    const int count = 1 + in.next() % 12;
    const double d = (in.next() % 81 - 40) * 0.25;
    const double r1 = (in.next() % 21) * 0.1;
    const double r2 = (in.next() % 21) * 0.1;
    const std::string text = chain_text(in, count);

    Contour_pools source;
    std::string error;
    std::vector<g2d_point> picks;
    if (!contour_text_read(text, source.value.node_pool, source.value.segment_pool, &source.value.nodes, &error,
                           &picks) ||
        source.value.nodes == nullptr) {
        return 0;
    }
    g2d_set_gap_report(false);
    // One call is enough, as chain_text writes no separator and so gives a single node. It comes
    // before the snapshot, so that its own changes are not taken for changes by the operation.
    g2d_contour_order(source.value.nodes->first_segment);
    const std::string before = contour_text_write(source.value.nodes);
    Contour_pools result;
    std::uint8_t ok = G2D_OK;
    if (op == 0) {
        g2d_offset_selection selection;
        // The factors run from 0 to 2, so both radii lie between 0 and the size of d: d = -4 and
        // r1 = 1 give 2.
        g2d_offset_contour_value(&source.value, d, r1 * std::fabs(d) / 2, r2 * std::fabs(d) / 2, &selection,
                                 &result.value, &ok);
    } else if (op == 1) {
        g2d_round_contour_value(&source.value, d, &result.value, &ok);
    } else {
        cut(source.value.nodes, picks, result);
    }
    check(contour_text_write(source.value.nodes) == before);
    // A cut has checked its chain already and does not put it into result.value.nodes. For 12
    // source segments the limit here is 38.
    if (ok != 0 && result.value.nodes != nullptr) {
        // Each source segment, its corner arc or fillet and a dropped one.
        check_chain(result.value.nodes->first_segment, 3 * static_cast<std::size_t>(count) + 2);
    }
    g2d_set_gap_report(true);
    return 0;
}
