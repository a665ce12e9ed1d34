// Diagnostic print-outs of the geometry records on standard output.

#include "gdglib/gdg_curve.h"

#include <cstdio>
#include <cstring>

void GDGVector::print(const char* name, bool prefix) const
{
    if (prefix)
        std::printf("GDGVector ");
    std::printf("%s = ( %lf, %lf, %lf )\n", name, x, y, z);
}

void GDGLine::print(const char* name) const
{
    std::printf("GDGLine  %s = \n", name);
    start.print("         start", true);
    s_vec.print("         s_vec", true);
    end_point().print("         endv ", true);
}

void GDGArc::print(const char* name) const
{
    std::printf("GDGArc    %s = \n", name);
    center.print("     center", false);
    std::printf("     radius = %lf start_angle = %lf arc_angle = %lf end_angle = %lf\n", radius, start_angle, arc_angle,
                end_angle());
    frame[0].print("     frame[0]", false);
    frame[1].print("     frame[1]", false);
    frame[2].print("     frame[2]", false);
    if (is_arc()) {
        std::printf("     is an arc\n");
        point_at(0.0).print("     start", false);
        point_at(1.0).print("     end  ", false);
    } else {
        std::printf("     is a full circle\n");
    }
}

void GDGElliptic::print(const char* name) const
{
    std::printf("GDGElliptic    %s = \n", name);
    center.print("               center", false);
    std::printf("               maj_radius  = %lf min_radius = %lf\n", maj_radius, min_radius);
    std::printf("               start_angle = %lf arc_angle = %lf end_angle = %lf\n", start_angle, arc_angle,
                start_angle + arc_angle);
    frame[0].print("               frame[0]", false);
    frame[1].print("               frame[1]", false);
    frame[2].print("               frame[2]", false);
    if (is_arc()) {
        std::printf("               is an arc\n");
        point_at(0.0).print("               start", false);
        point_at(1.0).print("               end  ", false);
    } else {
        std::printf("               is a full ellipse\n");
    }
}

void GDGObject::print(const char* name) const
{
    std::printf("GDGObject %s= \n", name);
    std::printf("is of type ");
    switch (type) {
    case GDGLINE:
        std::printf("line\n");
        line()->print(name);
        break;
    case GDGARC:
        std::printf("circle\n");
        arc()->print(name);
        break;
    case GDGELLIPTIC:
        std::printf("ellipse\n");
        elliptic()->print(name);
        break;
    case GDGNURBS:
        std::printf("nurbs\n");
        break;
    default:
        break;
    }
}

void GDGCurve::print(const char* name) const
{
    std::printf("GDGCurve %s ", name);
    std::printf("consists of %d objects\n", static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        std::printf("\nobject no. %d:", static_cast<int>(i));
        body->objects[i].print("object");
        point_at(body->breakpoints[i], 1).print("curve-startpoint", true);
        point_at(body->breakpoints[i + 1], 1).print("curve-endpoint", true);
    }
}

void GDGCurveArray::print(const char* name) const
{
    std::printf("GDGCurveArray %s=\n", name);
    std::printf("consists of %d curves\n", static_cast<int>(count));
    for (int32_t i = 0; i < count; ++i) {
        std::printf("   curve no. %d:", static_cast<int>(i));
        items[i].print("curve");
    }
}

void GDGMatrix::print(const char* name) const
{
    const int indent = static_cast<int>(std::strlen(name)) + 12;
    for (int r = 0; r < 4; ++r) {
        if (r == 0)
            std::printf("GDGMatrix %s = ", name);
        else
            std::printf("%*s", indent, "");
        for (int c = 0; c < 4; ++c)
            std::printf("%lf ", m[r][c]);
        std::printf("\n");
    }
}
