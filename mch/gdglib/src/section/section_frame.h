#pragma once

// Pieces taken into a local frame without copying their curve: each piece
// is copied onto the stack (a NURBS onto the heap), translated by t and
// rotated by the frame matrix.

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_section.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "section/section_sum.h"

#include <memory>
#include <vector>

struct SectionFrame {
    bool active = false;
    GDGVector t;
    GDGMatrix m;
};

SectionFrame section_frame(const GDGVector& o, const GDGVector& u, const GDGVector& v);

class FramedPiece {
public:
    FramedPiece(const GDGObject& source, const SectionFrame& frame);
    FramedPiece(const FramedPiece&) = delete;
    FramedPiece& operator=(const FramedPiece&) = delete;
    const GDGObject* get() const { return &object_; }

private:
    GDGLine line_;
    GDGArc arc_;
    GDGElliptic ellipse_;
    std::unique_ptr<GDGNurbs> nurbs_;
    GDGObject object_;
};

// The region's curves as loops, the empty ones left out.
std::vector<GDGObjectLoop> section_loops_of(const GDGCurveArray* arrays, uint32_t n);

// A loop's area against a normal and its first moment about the origin:
// A q + the moments about its start q, all against one normal.
struct LoopMoment {
    double a = 0.0;
    SectionSum area; // a, with its rounding kept for the region's sum
    GDGVector first = GDGNullVector;
};
LoopMoment section_loop_moment(const GDGObjectLoop& loop, const GDGVector& normal);

// The integrals of one piece that the sums need; the area also added to a
// compensated sum term by term.
double section_piece_area(const GDGObject* o, const GDGVector& q, const GDGVector& n);
void section_piece_area_into(const GDGObject* o, const GDGVector& q, const GDGVector& n, SectionSum& sum);
void section_line_area_into(const GDGObject* o, const GDGVector& q, const GDGVector& n, SectionSum& sum);
void section_conic_area_into(const GDGObject* o, const GDGVector& q, const GDGVector& n, SectionSum& sum);
GDGVector section_piece_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n);
GDGVector section_piece_wire_moment(const GDGObject* o, const GDGVector& q);
// Area mode: y^2, x^2, x y over the area; wire mode: the same over ds.
void section_piece_second(const GDGObject* o, bool wire, double& yy, double& xx, double& xy);

// The same integrals of a NURBS piece, by quadrature.
double section_nurbs_area(const GDGObject* o, const GDGVector& q, const GDGVector& n);
GDGVector section_nurbs_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n);
GDGVector section_nurbs_wire_moment(const GDGObject* o, const GDGVector& q);
void section_nurbs_second(const GDGObject* o, bool wire, double& yy, double& xx, double& xy);
// The largest |d . (p - q)| over the piece's points.
double section_nurbs_reach(const GDGObject* o, const GDGVector& q, const GDGVector& d);

// Sums over one curve taken into the frame.
void section_curve_second(const GDGCurve& curve, const SectionFrame& frame, bool wire, double& yy, double& xx,
                          double& xy);
// The same summed over every curve of a region.
void section_region_second(const GDGCurveArray* arrays, uint32_t n, const SectionFrame& frame, bool wire, double& yy,
                           double& xx, double& xy);
// The plane of a region by its first conic, its first two non-parallel
// lines, the first line of a curve, or else the plane of its first planar
// spline; the null vector when nothing gives one. The sign is still open.
GDGVector section_region_plane_normal(const GDGCurveArray* arrays, uint32_t n);
GDGVector section_loops_plane_normal(const GDGObjectLoop* loops, uint32_t n);
// The same of loops of lines.
GDGVector section_line_loops_plane_normal(const GDGLineLoop* loops, uint32_t n);
// The largest |d . (p - o)| over the curve's points.
double section_curve_reach(const GDGCurve& curve, const GDGVector& o, const GDGVector& d);

template <typename F>
void for_each_curve(const GDGCurveArray* arrays, uint32_t n, F&& f)
{
    for (uint32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < arrays[i].count; ++j)
            f(arrays[i].items[j]);
}
