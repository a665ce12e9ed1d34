/*
 * Turns the objects' geometry records into a minimal text DXF: a header, then one entities section
 * with the lines, the plain circles and the hatched circles, in that order. An object whose record
 * lookup gives null ends the export with false, which can leave a partly written file behind.
 * Coordinates go out unscaled with six decimals.
 */
#include "bench_d2_dxf.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr double degrees = 57.29577951308232;
// The stock 45-degree hatch of single lines is 3.175 units apart at scale 1.
constexpr double stock_distance = 3.175;

struct File_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool bench_write_dxf(const std::string& path, const std::vector<Zor_object*>& lines,
                     const std::vector<Zor_object*>& circles, const std::vector<Bench_dxf_hatch>& hatched)
{
    std::unique_ptr<std::FILE, File_closer> out(std::fopen(path.c_str(), "w"));
    if (!out)
        return false;
    std::FILE* f = out.get();
    std::fprintf(f, "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
    for (Zor_object* o : lines) {
        const D2con_line_rec* l = zor_record_of<D2con_line>(o);
        if (l == nullptr)
            return false;
        const GDGVector s = l->start_point(), e = l->end_point();
        std::fprintf(f, "0\nLINE\n8\n0\n10\n%.6f\n20\n%.6f\n30\n0\n11\n%.6f\n21\n%.6f\n31\n0\n", s.x, s.y, e.x, e.y);
    }
    // Shared by both circle loops, so a hatched circle gets its own outline here before its hatch.
    // A circle passed in both lists would be drawn twice.
    const auto circle = [f](Zor_object* o) -> const D2con_cir_rec* {
        const D2con_cir_rec* c = zor_record_of<D2con_circle>(o);
        if (c != nullptr)
            std::fprintf(f, "0\nCIRCLE\n8\n0\n10\n%.6f\n20\n%.6f\n30\n0\n40\n%.6f\n", c->center.x, c->center.y,
                         c->radius);
        return c;
    };
    for (Zor_object* o : circles)
        if (circle(o) == nullptr)
            return false;
    for (const Bench_dxf_hatch& h : hatched) {
        const D2con_cir_rec* c = circle(h.circle);
        if (c == nullptr)
            return false;
        // The boundary is one full-circle edge. ANSI31 already slopes at 45 degrees, so only the
        // difference is written: 0.785398 rad gives rotation 0, and a distance of 1.5 gives scale
        // 0.472441.
        std::fprintf(f,
                     "0\nHATCH\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
                     "2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n1\n72\n2\n10\n%.6f\n20\n%.6f\n40\n%.6f\n50\n0\n51\n360\n"
                     "73\n1\n97\n0\n75\n0\n76\n1\n52\n%.6f\n41\n%.6f\n77\n0\n78\n0\n98\n0\n",
                     c->center.x, c->center.y, c->radius, h.angle * degrees - 45.0, h.distance / stock_distance);
    }
    std::fprintf(f, "0\nENDSEC\n0\nEOF\n");
    // Closing flushes buffered output, so its result counts too. Ownership is released only when
    // no error is pending; otherwise the deleter closes the file.
    return std::ferror(f) == 0 && std::fclose(out.release()) == 0;
}
