#pragma once

// A plane given by its origin, two axes and the normal.

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

// The frame of a plane. The plane tests read only `origin` and `normal`; the
// mirror at a plane reads `axis1` and `axis2` and expects them orthonormal.
struct GDGPlaneFrame {
    GDGVector origin;
    GDGVector axis1;
    GDGVector axis2;
    GDGVector normal;
    bool normalized = false;

    // axis1 := unit axis1; axis2 := unit (axis1 x normal); normal := unit normal.
    void normalize();
};

// The plane of an arc or ellipse: its centre and its three frame axes.
GDGPlaneFrame GDGPlaneFrameOfRecord(const GDGVector& center, const GDGVector frame[3]);
// normal = axis1 x axis2 (not normalised).
GDGPlaneFrame GDGPlaneFrameSet(const GDGVector& origin, const GDGVector& axis1, const GDGVector& axis2);
GDGPlaneFrame GDGPlaneFrameSetNormalized(const GDGVector& origin, const GDGVector& axis1, const GDGVector& axis2);
// The image of the world frame under the matrix's affine part.
GDGPlaneFrame GDGPlaneFrameOfMatrix(const GDGMatrix& matrix);
// (P - origin) . normal is zero within the length tolerance.
bool GDGPlaneFrameContains(const GDGPlaneFrame& frame, const GDGVector& p);
GDGVector GDGVectorMirrorAtPlane(const GDGVector& p, const GDGPlaneFrame& plane);
