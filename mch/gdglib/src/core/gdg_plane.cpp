/*
 * Builds plane frames, an origin with two axes and a normal, from stored records, axis pairs or
 * matrices, and uses them to test and mirror points. The plain setters keep the lengths they are
 * given, so a frame need not have unit axes.
 */
#include "gdglib/gdg_plane.h"

#include "gdglib/gdg_constants.h"

void GDGPlaneFrame::normalize()
{
    axis1 = GDGVectorNormalize(axis1);
    axis2 = GDGVectorNormalize(GDGVectorCross(axis1, normal));
    normal = GDGVectorNormalize(normal);
    normalized = true;
}

GDGPlaneFrame GDGPlaneFrameOfRecord(const GDGVector& center, const GDGVector frame[3])
{
    GDGPlaneFrame f;
    f.origin = center;
    f.axis1 = frame[0];
    f.axis2 = frame[1];
    f.normal = frame[2];
    return f;
}

GDGPlaneFrame GDGPlaneFrameSet(const GDGVector& origin, const GDGVector& axis1, const GDGVector& axis2)
{
    GDGPlaneFrame f;
    f.origin = origin;
    f.axis1 = axis1;
    f.axis2 = axis2;
    f.normal = GDGVectorCross(axis1, axis2);
    return f;
}

GDGPlaneFrame GDGPlaneFrameSetNormalized(const GDGVector& origin, const GDGVector& axis1, const GDGVector& axis2)
{
    GDGPlaneFrame f;
    f.origin = origin;
    f.axis1 = GDGVectorNormalize(axis1);
    f.axis2 = GDGVectorNormalize(axis2);
    f.normal = GDGVectorCross(axis1, axis2);
    f.normalized = true;
    return f;
}

GDGPlaneFrame GDGPlaneFrameOfMatrix(const GDGMatrix& matrix)
{
    // Subtracting the image of the null vector removes the translation, so the axes are pure
    // directions; they keep whatever scale the matrix has.
    const GDGVector o = GDGMatrixTransformPoint(matrix, GDGNullVector);
    GDGPlaneFrame f;
    f.origin = o;
    f.axis1 = GDGVectorSub(GDGMatrixTransformPoint(matrix, GDGXAxis), o);
    f.axis2 = GDGVectorSub(GDGMatrixTransformPoint(matrix, GDGYAxis), o);
    f.normal = GDGVectorSub(GDGMatrixTransformPoint(matrix, GDGZAxis), o);
    return f;
}

// The dot product is a distance only for a unit normal; with a longer one the same tolerance
// accepts a thinner layer around the plane.
bool GDGPlaneFrameContains(const GDGPlaneFrame& frame, const GDGVector& p)
{
    return gdg_is_equal(GDGVectorDot(GDGVectorSub(p, frame.origin), frame.normal), 0.0);
}

// Projects p into the plane and goes the same way again, as 2 * proj - p. The axes must be
// perpendicular unit vectors. For the XY plane, (1, 2, 3) projects to (1, 2, 0) and gives (1, 2,
// -3).
GDGVector GDGVectorMirrorAtPlane(const GDGVector& p, const GDGPlaneFrame& plane)
{
    const GDGVector d = GDGVectorSub(p, plane.origin);
    const GDGVector proj = GDGVectorAdd(plane.origin, GDGVectorAdd(GDGVectorScale(plane.axis1, GDGVectorDot(d, plane.axis1)),
                                                                   GDGVectorScale(plane.axis2, GDGVectorDot(d, plane.axis2))));
    return GDGVectorSub(GDGVectorScale(proj, 2.0), p);
}
