// Dumps of the clip lists and areas (see s_clip_dump.h).

#include "d2con_core/s_clip_dump.h"

#include "d2con_core/s_clip_manager.h"

#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"

#include "runtime/mes_print.h"

#include <cinttypes>
#include <cstdint>
#include <string>

namespace {

// Prints clip lists, their elements and the areas they hold as indented text for debugging.
// d2con_clip_dump_list prints the list's pointers and then walks its elements; each element prints
// its links and passes its payload to the routine for its type. Areas continue into their
// contours, four spaces deeper per level. Addresses are printed as plain hexadecimal integers, so
// a link in one element can be matched with the header of another. Nothing is changed, not even
// the list's cursor.
uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Returns a string by value. Callers keep it in a local variable because the c_str pointer they
// pass on is valid only while that string lives.
std::string deeper(const char* prefix) { return std::string(prefix) + "    "; }

// Goes through the exported function, so vectors look the same wherever they are dumped.
void dump_vector(const GDGVector& v, const char* prefix, const char* label)
{
    d2con_clip_dump_vector(v.x, v.y, v.z, prefix, label);
}

void dump_real(double value, const char* prefix, const char* label)
{
    mes_printf("%sGDGReal   %s: %lf\n", prefix, label, value);
}

void dump_bool(bool value, const char* prefix, const char* label)
{
    mes_printf("%sGDGBool   %s: %s\n", prefix, label, value ? "true" : "false");
}

// Labels are padded to equal width, eight characters here, so that the values line up; a new label
// should keep to that.
void dump_line(const GDGLine& line, const char* prefix)
{
    dump_vector(line.start, prefix, "start   ");
    dump_vector(line.s_vec, prefix, "s_vector");
}

void dump_arc(const GDGArc& arc, const char* prefix)
{
    dump_vector(arc.center, prefix, "center  ");
    dump_vector(arc.frame[0], prefix, "frame[0]");
    dump_vector(arc.frame[1], prefix, "frame[1]");
    dump_vector(arc.frame[2], prefix, "frame[2]");
    dump_real(arc.start_angle, prefix, "s_angle ");
    dump_real(arc.arc_angle, prefix, "a_angle ");
    dump_real(arc.radius, prefix, "radius  ");
    dump_bool(arc.signum, prefix, "signum  ");
}

// Follows the arc layout, but with two radii and labels ten characters wide to fit maj_radius.
void dump_elliptic(const GDGElliptic& e, const char* prefix)
{
    dump_vector(e.center, prefix, "center    ");
    dump_vector(e.frame[0], prefix, "frame[0]  ");
    dump_vector(e.frame[1], prefix, "frame[1]  ");
    dump_vector(e.frame[2], prefix, "frame[2]  ");
    dump_real(e.start_angle, prefix, "s_angle   ");
    dump_real(e.arc_angle, prefix, "a_angle   ");
    dump_real(e.maj_radius, prefix, "maj_radius");
    dump_real(e.min_radius, prefix, "min_radius");
    dump_bool(e.signum, prefix, "signum    ");
}

}  // namespace

void d2con_clip_dump_vector(double x, double y, double z, const char* prefix, const char* label)
{
    mes_printf("%sGDGVector %s: %lf %lf %lf\n", prefix, label, x, y, z);
}

// With an empty prefix the elements are indented by 4, their payloads by 8, and the first contour
// of an area by 12. An empty list prints its pointers and no elements.
void d2con_clip_dump_list(const clip_list& list, const char* prefix, const char* label)
{
    mes_printf("%sclip_list %" PRIxPTR " %s\n", prefix, address(&list), label);
    mes_printf("%sstart %" PRIxPTR "\n", prefix, address(list.start));
    mes_printf("%send   %" PRIxPTR "\n", prefix, address(list.end));
    mes_printf("%sact   %" PRIxPTR "\n", prefix, address(list.act));
    const std::string inner = deeper(prefix);
    // Walks the links directly instead of calling first and next, which would move the cursor of a
    // run in progress.
    for (const clip_list_elem* e = list.start; e != nullptr; e = e->nxt)
        d2con_clip_dump_elem(*e, inner.c_str(), "clip_list_element");
}

// The payload is cast by elem_typ alone, so a wrong type would read the record as something else.
// The links and type come first and are printed even when there is no payload.
void d2con_clip_dump_elem(const clip_list_elem& element, const char* prefix, const char* label)
{
    mes_printf("%sclip_list_elem %" PRIxPTR " %s\n", prefix, address(&element), label);
    mes_printf("%snxt %" PRIxPTR "\n", prefix, address(element.nxt));
    mes_printf("%sprv %" PRIxPTR "\n", prefix, address(element.prv));
    mes_printf("%ssrc %" PRIxPTR "\n", prefix, address(element.src));
    mes_printf("%selem_typ %s\n", prefix, d2con_clip_elem_type_name(element.elem_typ));
    if (element.src == nullptr)
        return;
    const std::string inner = deeper(prefix);
    switch (element.elem_typ) {
    case ISGDGLine:
        dump_line(*static_cast<const GDGLine*>(element.src), inner.c_str());
        break;
    case ISGDGArc:
        dump_arc(*static_cast<const GDGArc*>(element.src), inner.c_str());
        break;
    case ISGDGElliptic:
        dump_elliptic(*static_cast<const GDGElliptic*>(element.src), inner.c_str());
        break;
    case ISGDGCurve_rec:
        d2con_clip_dump_curve(*static_cast<const curve_rec*>(element.src), inner.c_str(), "ISGDGCurve_rec");
        break;
    case ISD2con_line_rec:
        // The model record is passed where a GDGLine is expected, so only its line geometry
        // appears; circle and ellipse records work alike.
        dump_line(*static_cast<const D2con_line_rec*>(element.src), inner.c_str());
        break;
    case ISD2con_cir_rec:
        dump_arc(*static_cast<const D2con_cir_rec*>(element.src), inner.c_str());
        break;
    case ISD2con_ellips_rec:
        dump_elliptic(*static_cast<const D2con_ellips_rec*>(element.src), inner.c_str());
        break;
    // Splines, planes and model objects have no detail dump, so their element data is all that is
    // printed.
    default:
        break;
    }
}

// Follows the first contour only. The box appears as an address, not as coordinates.
void d2con_clip_dump_curve(const curve_rec& area, const char* prefix, const char* label)
{
    mes_printf("%scurve_rec %" PRIxPTR " %s\n", prefix, address(&area), label);
    mes_printf("%scr_contour %" PRIxPTR "\n", prefix, address(area.cr_contour));
    const std::string inner = deeper(prefix);
    if (area.cr_contour != nullptr)
        d2con_clip_dump_curve_part(*area.cr_contour, inner.c_str(), "cr_contour");
    mes_printf("%sbox        %" PRIxPTR "\n", prefix, address(&area.box));
    mes_printf("%sorig_plane %" PRIxPTR "\n", prefix, address(area.orig_plane));
}

// Descends through the first inner part at each level, so siblings linked by nxt are not shown.
// Inner parts are printed before this part's own curve.
void d2con_clip_dump_curve_part(const curve_part_rec& part, const char* prefix, const char* label)
{
    mes_printf("%scurve_part_rec %" PRIxPTR " %s\n", prefix, address(&part), label);
    mes_printf("%sinner_contour %" PRIxPTR "\n", prefix, address(part.inner_contour));
    const std::string inner = deeper(prefix);
    if (part.inner_contour != nullptr)
        d2con_clip_dump_curve_part(*part.inner_contour, inner.c_str(), "inner_contour");
    mes_printf("%souter_contour %" PRIxPTR "\n", prefix, address(part.outer_contour));
    if (part.outer_contour != nullptr)
        part.outer_contour->print("outer_contour");
    mes_printf("%sbox        %" PRIxPTR "\n", prefix, address(&part.box));
}
