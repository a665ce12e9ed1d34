// The curve dump: C source text that rebuilds a curve met at run time in
// the variable `local` of a test program.

#include "gdglib/gdg_curve.h"
#include "runtime/fut.h"

#include <cstdint>
#include <iomanip>
#include <sstream>

namespace {

std::string vec(const GDGVector& v)
{
    std::ostringstream s;
    s << std::setprecision(18) << "GDGVectorSet(" << v.x << ',' << v.y << ',' << v.z << ')';
    return s.str();
}

std::string num(double x)
{
    std::ostringstream s;
    s << std::setprecision(18) << x;
    return s.str();
}

} // namespace

void GDGCurve::write_include_file(const char* file_name) const
{
    // Built in memory and written as a whole, so that a failed write leaves
    // the previous dump as it was.
    std::ostringstream out;
    out << "/* GDGCurve include file */\n"
           "GDGLine l;\n"
           "GDGArc a;\n"
           "GDGElliptic e;\n"
           "GDGObject o;\n"
           "GDGCurve local = NULLGDGCurve;\n";
    for (uint32_t i = 0; i < count; ++i) {
        GDGObject o = object_copy(i);
        switch (o.type) {
        case GDGLINE: {
            const GDGLine& l = *o.line();
            out << "l = GDGLineSet(" << vec(l.start) << ",\n    " << vec(l.s_vec) << ");\n"
                << "o = GDGObjectConstruct[GDGLINE](&l,NULL);\n";
            break;
        }
        case GDGARC: {
            const GDGArc& a = *o.arc();
            out << "a = GDGArcSet(" << vec(a.center) << ",\n    " << vec(a.frame[0]) << ",\n    " << vec(a.frame[2])
                << ",\n    " << num(a.radius) << ',' << num(a.start_angle) << ',' << num(a.arc_angle) << ");\n"
                << "o = GDGObjectConstruct[GDGARC](&a,NULL);\n";
            break;
        }
        case GDGELLIPTIC: {
            const GDGElliptic& e = *o.elliptic();
            out << "e = GDGEllipticSet(" << vec(e.center) << ",\n    " << vec(e.frame[0]) << ",\n    "
                << vec(e.frame[2]) << ",\n    " << num(e.maj_radius) << ',' << num(e.min_radius) << ','
                << num(e.start_angle) << ',' << num(e.arc_angle) << ");\n"
                << "o = GDGObjectConstruct[GDGELLIPTIC](&e,NULL);\n";
            break;
        }
        default:
            // No construction text exists for a NURBS: the object is left out.
            GDGObjectDestruct(&o);
            continue;
        }
        out << "GDGCurveAppendObjectCopy(&local,o);\n"
               "GDGObjectDestruct(&o);\n";
        GDGObjectDestruct(&o);
    }
    const std::string text = out.str();
    if (text.size() <= static_cast<std::size_t>(INT32_MAX))
        fut_write_file(file_name, text.data(), static_cast<int32_t>(text.size()));
}
