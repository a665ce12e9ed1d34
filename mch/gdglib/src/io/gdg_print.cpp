// Diagnostic print-outs of the geometry records.

#include "gdglib/gdg_curve.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>

// The name is printed as given, so the other printers pass leading blanks in it to indent a vector
// under its record.
void GDGVector::print(const char* name, bool prefix) const
{
    if (prefix)
        mes_printf("GDGVector ");
    mes_printf("%s = ( %lf, %lf, %lf )\n", name, x, y, z);
}

void GDGLine::print(const char* name) const
{
    mes_printf("GDGLine  %s = \n", name);
    start.print("         start", true);
    s_vec.print("         s_vec", true);
    // The end is not a stored field but is worked out by end_point(), so it reflects the start and
    // s_vec printed above.
    end_point().print("         endv ", true);
}

void GDGArc::print(const char* name) const
{
    mes_printf("GDGArc    %s = \n", name);
    center.print("     center", false);
    mes_printf("     radius = %lf start_angle = %lf arc_angle = %lf end_angle = %lf\n", radius, start_angle, arc_angle,
                end_angle());
    frame[0].print("     frame[0]", false);
    frame[1].print("     frame[1]", false);
    frame[2].print("     frame[2]", false);
    // The ends are printed only for a partial arc, because on a full circle they fall together.
    // Here 0.0 and 1.0 select the start and the end, whatever the angles are.
    if (is_arc()) {
        mes_printf("     is an arc\n");
        point_at(0.0).print("     start", false);
        point_at(1.0).print("     end  ", false);
    } else {
        mes_printf("     is a full circle\n");
    }
}

void GDGElliptic::print(const char* name) const
{
    mes_printf("GDGElliptic    %s = \n", name);
    center.print("               center", false);
    mes_printf("               maj_radius  = %lf min_radius = %lf\n", maj_radius, min_radius);
    // The end angle is summed on the spot, so a start of 1.0 and a sweep of 2.0 print 3.0, and a
    // sum beyond a full turn is not wrapped.
    mes_printf("               start_angle = %lf arc_angle = %lf end_angle = %lf\n", start_angle, arc_angle,
                start_angle + arc_angle);
    frame[0].print("               frame[0]", false);
    frame[1].print("               frame[1]", false);
    frame[2].print("               frame[2]", false);
    if (is_arc()) {
        mes_printf("               is an arc\n");
        point_at(0.0).print("               start", false);
        point_at(1.0).print("               end  ", false);
    } else {
        mes_printf("               is a full ellipse\n");
    }
}

void GDGObject::print(const char* name) const
{
    mes_printf("GDGObject %s= \n", name);
    mes_printf("is of type ");
    switch (type) {
    case GDGLINE:
        mes_printf("line\n");
        line()->print(name);
        break;
    case GDGARC:
        mes_printf("circle\n");
        arc()->print(name);
        break;
    case GDGELLIPTIC:
        mes_printf("ellipse\n");
        elliptic()->print(name);
        break;
    // A NURBS gives its type name only; its geometry is not printed.
    case GDGNURBS:
        mes_printf("nurbs\n");
        break;
    default:
        break;
    }
}

void GDGCurve::print(const char* name) const
{
    mes_printf("GDGCurve %s ", name);
    // The count is unsigned and variadic arguments are not converted to fit the format, hence the
    // cast to the int that %d expects.
    mes_printf("consists of %d objects\n", static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        mes_printf("\nobject no. %d:", static_cast<int>(i));
        body->objects[i].print("object");
        // Object i spans breakpoints i to i + 1, so three objects need four breakpoints. The
        // points come from the curve's own evaluation, which lets them be compared with the ends
        // printed for the object itself.
        point_at(body->breakpoints[i], 1).print("curve-startpoint", true);
        point_at(body->breakpoints[i + 1], 1).print("curve-endpoint", true);
    }
}

void GDGCurveArray::print(const char* name) const
{
    mes_printf("GDGCurveArray %s=\n", name);
    mes_printf("consists of %d curves\n", static_cast<int>(count));
    // This count is compared as a signed number, so zero or less prints the heading and no curves.
    for (int32_t i = 0; i < count; ++i) {
        mes_printf("   curve no. %d:", static_cast<int>(i));
        items[i].print("curve");
    }
}

void GDGMatrix::print(const char* name) const
{
    const int indent = static_cast<int>(std::strlen(name)) + 12;
    // Only the first row carries the name. The others open with an empty string padded to the
    // indent, which for a name of three characters is 15 blanks.
    for (int r = 0; r < 4; ++r) {
        if (r == 0)
            mes_printf("GDGMatrix %s = ", name);
        else
            mes_printf("%*s", indent, "");
        for (int c = 0; c < 4; ++c)
            mes_printf("%lf ", m[r][c]);
        mes_printf("\n");
    }
}
