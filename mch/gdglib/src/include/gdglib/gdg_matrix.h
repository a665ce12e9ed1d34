#pragma once

// The 4x4 transformation matrix and its operations.

#include "gdglib/gdg_vector.h"

#include <cstdint>

class Zor_mif_buffer_class;
class Kex_symbol_rec;

// A 4x4 transformation, row-major. Points are column vectors: the upper-left
// 3x3 block is the linear part, column 3 the translation, row 3 the
// projective row ((0, 0, 0, 1) for every affine matrix).
struct GDGMatrix {
    double m[4][4] = {};

    constexpr GDGMatrix() = default;

    static constexpr GDGMatrix identity()
    {
        GDGMatrix r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0;
        return r;
    }

    // All 16 entries equal within 1e-5.
    bool operator==(const GDGMatrix& other) const;

    // 16 doubles row by row; the reader has no end check of its own.
    bool write_to_file(Zor_mif_buffer_class& buffer) const;
    bool read_from_file(Zor_mif_buffer_class& buffer);
    // A KEX group of the 16 entries row by row.
    void to_kex_list(Kex_symbol_rec* result) const;
    bool from_kex_list(Kex_symbol_rec* cell);

    void print(const char* name) const;
};

GDGMatrix GDGMatrixSet(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                       double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33);
GDGMatrix GDGMatrixTranslation(const GDGVector& t);
GDGMatrix GDGMatrixScaling(double sx, double sy, double sz);
GDGMatrix GDGMatrixFromColumns(const GDGVector& a, const GDGVector& b, const GDGVector& c);
GDGMatrix GDGMatrixFromRows(const GDGVector& a, const GDGVector& b, const GDGVector& c);
GDGMatrix GDGMatrixRotationZ(double phi);
GDGMatrix GDGMatrixRotationY(double phi);
GDGMatrix GDGMatrixRotationX(double phi);
// The linear map taking a, b, c to d, e, f.
GDGMatrix GDGMatrixBasisChange(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector& d,
                               const GDGVector& e, const GDGVector& f);
// The affine map taking the frame p0 (origin) with axis tips p1..p3 to the frame q0..q3.
GDGMatrix GDGMatrixFrameToFrame(const GDGVector& p0, const GDGVector& p1, const GDGVector& p2, const GDGVector& p3,
                                const GDGVector& q0, const GDGVector& q1, const GDGVector& q2, const GDGVector& q3);

GDGMatrix GDGMatrixMultiply(const GDGMatrix& A, const GDGMatrix& B);
double GDGMatrixDeterminant(const GDGMatrix& M);
double GDGMatrixDeterminant3(const GDGMatrix& M);
// The inverse, or GDGZeroMatrix when M is singular.
GDGMatrix GDGMatrixInverse(const GDGMatrix& M);
bool GDGMatrixEqual(const GDGMatrix& A, const GDGMatrix& B, uint16_t i);
// Affine image of p, divided by the homogeneous weight for a projective M;
// GDGUndefinedPoint when that weight is zero.
GDGVector GDGMatrixTransformPoint(const GDGMatrix& M, const GDGVector& p);
// Takes a uniform scale, an optional mirror, a rotation and a translation apart.
void GDGMatrixDecompose(const GDGMatrix& M, GDGVector& axis, double& angle, double& cos_term, double& sin_term,
                        bool& mirrored, GDGVector& translation, double& scale);
// The map mirrors (its determinant is negative).
bool gdg_matrix_is_mirroring(const GDGMatrix& M);
