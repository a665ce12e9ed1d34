/*
 * Builds, combines, inverts and takes apart 4x4 matrices that act on column vectors, with the
 * translation in the fourth column. In a product the right-hand matrix therefore acts first. The
 * builders start from the identity and overwrite only the entries they need, which keeps the
 * bottom row at 0 0 0 1. Failure is reported through values: a singular matrix inverts to the zero
 * matrix, and a point without a finite image becomes GDGUndefinedPoint.
 */
#include "gdglib/gdg_matrix.h"

#include "gdglib/gdg_constants.h"

#include <cmath>

namespace {

double det3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

} // namespace

// Equality is tolerant, so two matrices that compare equal may still differ slightly in their
// entries.
bool GDGMatrix::operator==(const GDGMatrix& other) const { return GDGMatrixEqual(*this, other, 5); }

GDGMatrix GDGMatrixSet(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                       double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33)
{
    GDGMatrix r;
    const double v[16] = {m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33};
    // The arguments come row by row: k = 6 is m12 and lands in row 6 / 4 = 1, column 6 % 4 = 2.
    for (int k = 0; k < 16; ++k)
        r.m[k / 4][k % 4] = v[k];
    return r;
}

GDGMatrix GDGMatrixTranslation(const GDGVector& t)
{
    GDGMatrix r = GDGIdentityMatrix;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

GDGMatrix GDGMatrixScaling(double sx, double sy, double sz)
{
    GDGMatrix r = GDGIdentityMatrix;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

// The result sends the x, y and z axes to a, b and c.
GDGMatrix GDGMatrixFromColumns(const GDGVector& a, const GDGVector& b, const GDGVector& c)
{
    GDGMatrix r = GDGIdentityMatrix;
    const GDGVector* cols[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        r.m[0][k] = cols[k]->x;
        r.m[1][k] = cols[k]->y;
        r.m[2][k] = cols[k]->z;
    }
    return r;
}

// The transpose of the column form. For orthonormal a, b and c it is also its inverse, taking a to
// the x axis, b to y and c to z.
GDGMatrix GDGMatrixFromRows(const GDGVector& a, const GDGVector& b, const GDGVector& c)
{
    GDGMatrix r = GDGIdentityMatrix;
    const GDGVector* rows[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        r.m[k][0] = rows[k]->x;
        r.m[k][1] = rows[k]->y;
        r.m[k][2] = rows[k]->z;
    }
    return r;
}

// A positive phi turns x towards y.
GDGMatrix GDGMatrixRotationZ(double phi)
{
    GDGMatrix r = GDGIdentityMatrix;
    const double c = std::cos(phi), s = std::sin(phi);
    r.m[0][0] = r.m[1][1] = c;
    r.m[1][0] = s;
    r.m[0][1] = -s;
    return r;
}

// A positive phi turns x towards z here: at a quarter turn (1, 0, 0) becomes (0, 0, 1). Keep this
// sign in mind when combining it with the other two rotations.
GDGMatrix GDGMatrixRotationY(double phi)
{
    GDGMatrix r = GDGIdentityMatrix;
    const double c = std::cos(phi), s = std::sin(phi);
    r.m[0][0] = r.m[2][2] = c;
    r.m[2][0] = s;
    r.m[0][2] = -s;
    return r;
}

// A positive phi turns y towards z.
GDGMatrix GDGMatrixRotationX(double phi)
{
    GDGMatrix r = GDGIdentityMatrix;
    const double c = std::cos(phi), s = std::sin(phi);
    r.m[1][1] = r.m[2][2] = c;
    r.m[2][1] = s;
    r.m[1][2] = -s;
    return r;
}

// Linear map taking a to d, b to e and c to f: the inverse first sends a to the x axis, and the
// second matrix sends that axis to d. If a, b and c are linearly dependent, the inverse is zero
// and so is the whole result.
GDGMatrix GDGMatrixBasisChange(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector& d,
                               const GDGVector& e, const GDGVector& f)
{
    return GDGMatrixMultiply(GDGMatrixFromColumns(d, e, f), GDGMatrixInverse(GDGMatrixFromColumns(a, b, c)));
}

// Affine map taking p0..p3 to q0..q3. The linear part is fixed by the edges leaving p0 and q0; p0
// is moved to the origin first, and q0 is added last. So p1 goes to p1 - p0, then q1 - q0, then
// q1. The four p points must not lie in one plane.
GDGMatrix GDGMatrixFrameToFrame(const GDGVector& p0, const GDGVector& p1, const GDGVector& p2, const GDGVector& p3,
                                const GDGVector& q0, const GDGVector& q1, const GDGVector& q2, const GDGVector& q3)
{
    const GDGMatrix L = GDGMatrixBasisChange(GDGVectorSub(p1, p0), GDGVectorSub(p2, p0), GDGVectorSub(p3, p0),
                                             GDGVectorSub(q1, q0), GDGVectorSub(q2, q0), GDGVectorSub(q3, q0));
    GDGMatrix r = GDGMatrixMultiply(L, GDGMatrixTranslation(GDGVectorNegate(p0)));
    r.m[0][3] += q0.x;
    r.m[1][3] += q0.y;
    r.m[2][3] += q0.z;
    return r;
}

GDGMatrix GDGMatrixMultiply(const GDGMatrix& A, const GDGMatrix& B)
{
    GDGMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = A.m[i][0] * B.m[0][j] + A.m[i][1] * B.m[1][j] + A.m[i][2] * B.m[2][j] + A.m[i][3] * B.m[3][j];
    return r;
}

// Cofactor expansion along the first row, with alternating signs.
double GDGMatrixDeterminant(const GDGMatrix& M)
{
    const auto& a = M.m;
    return a[0][0] * det3(a[1][1], a[1][2], a[1][3], a[2][1], a[2][2], a[2][3], a[3][1], a[3][2], a[3][3]) -
           a[0][1] * det3(a[1][0], a[1][2], a[1][3], a[2][0], a[2][2], a[2][3], a[3][0], a[3][2], a[3][3]) +
           a[0][2] * det3(a[1][0], a[1][1], a[1][3], a[2][0], a[2][1], a[2][3], a[3][0], a[3][1], a[3][3]) -
           a[0][3] * det3(a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2], a[3][0], a[3][1], a[3][2]);
}

// Determinant of the upper left 3x3 block, so the translation has no influence. Its sign tells
// whether the linear part mirrors, and its size is the volume factor.
double GDGMatrixDeterminant3(const GDGMatrix& M)
{
    const auto& a = M.m;
    return det3(a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2]);
}

// For a translation by 5 along x, s4 is -5 while s0, c5 and det are 1, so r.m[0][3] becomes -5 as
// expected.
GDGMatrix GDGMatrixInverse(const GDGMatrix& M)
{
    const auto& a = M.m;
    // Adjugate through the 2x2 minors of the upper and lower row pairs.
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is on the determinant itself, not relative to the entries: a uniform scaling by
    // 0.01 already has a determinant of 0.000001. Callers must be ready for a zero matrix.
    if (gdg_is_equal_prec(det, 0.0, gdg_zero_precision))
        return GDGZeroMatrix;
    const double k = 1.0 / det;
    GDGMatrix r;
    r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
    return r;
}

bool GDGMatrixEqual(const GDGMatrix& A, const GDGMatrix& B, uint16_t i)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!gdg_is_equal_prec(A.m[r][c], B.m[r][c], i))
                return false;
    return true;
}

GDGVector GDGMatrixTransformPoint(const GDGMatrix& M, const GDGVector& p)
{
    const auto& a = M.m;
    const double x = a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z + a[0][3];
    const double y = a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z + a[1][3];
    const double z = a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z + a[2][3];
    // The exact comparison picks out affine matrices, which need no division. Other bottom rows go
    // through w: with 0 0 0 2, w is 2 and the coordinates are halved.
    if (a[3][0] == 0.0 && a[3][1] == 0.0 && a[3][2] == 0.0 && a[3][3] == 1.0)
        return {x, y, z};
    const double w = a[3][0] * p.x + a[3][1] * p.y + a[3][2] * p.z + a[3][3];
    // Here w vanishes and the point has no finite image; dividing would give infinities.
    if (gdg_is_equal_prec(w, 0.0, gdg_zero_precision))
        return GDGUndefinedPoint;
    const double k = 1.0 / w;
    return {x * k, y * k, z * k};
}

// Splits M into a uniform scale, an optional mirroring in x, a rotation about an axis and a
// translation. The linear part must be a uniformly scaled rotation or reflection for these parts
// to describe M.
void GDGMatrixDecompose(const GDGMatrix& M, GDGVector& axis, double& angle, double& cos_term, double& sin_term,
                        bool& mirrored, GDGVector& translation, double& scale)
{
    double c[3][4];
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            c[r][k] = M.m[r][k];
    const double det = GDGMatrixDeterminant3(M);
    // The determinant grows with the cube of a uniform scale, so a determinant of 8 gives scale 2.
    scale = std::pow(std::fabs(det), 1.0 / 3.0);
    if (!gdg_is_equal_prec(scale, 1.0, gdg_zero_precision) && scale != 0.0)
        for (auto& row : c)
            for (double& v : row)
                v /= scale;
    mirrored = det < 0;
    // Negating one row turns a reflection into a proper rotation, which the axis search needs. The
    // loop stops before the fourth column, so the translation keeps its sign.
    if (mirrored)
        for (int k = 0; k < 3; ++k)
            c[0][k] = -c[0][k];
    translation = {c[0][3], c[1][3], c[2][3]};

    const GDGVector c0{c[0][0], c[1][0], c[2][0]};
    const GDGVector c1{c[0][1], c[1][1], c[2][1]};
    const GDGVector c2{c[0][2], c[1][2], c[2][2]};
    // A rotation moves each axis at right angles to the rotation axis, so the cross product of two
    // such displacements lies along it. The longest of the three products is used because the
    // others may vanish: for a turn about x, r is zero and only k3 remains.
    const GDGVector r = GDGVectorSub(c0, GDGXAxis);
    const GDGVector s = GDGVectorSub(c1, GDGYAxis);
    const GDGVector t = GDGVectorSub(c2, GDGZAxis);
    const GDGVector k1 = GDGVectorCross(r, s), k2 = GDGVectorCross(r, t), k3 = GDGVectorCross(s, t);
    const double l1 = GDGVectorLength(k1), l2 = GDGVectorLength(k2), l3 = GDGVectorLength(k3);
    GDGVector k;
    GDGVector m, o;
    if (l1 >= l2 && l1 >= l3) {
        k = k1;
        m = GDGXAxis;
        o = c0;
    } else if (l2 > l1 && l2 >= l3) {
        k = k2;
        m = GDGXAxis;
        o = c0;
    } else {
        k = k3;
        m = GDGYAxis;
        o = c1;
    }
    axis = GDGVectorNormalize(k);
    // Without rotation the displacements and their products are zero, so no axis exists and a zero
    // turn is reported.
    if (GDGVectorIsNull(axis)) {
        angle = 0.0;
        cos_term = 1.0;
        sin_term = 0.0;
        return;
    }
    // u and v are the parts of m and its image at right angles to the axis, and w is u turned by a
    // quarter. For a quarter turn about z, u is x and v is y, giving cos_term 0 and sin_term 1.
    // Both terms carry the factor of u's squared length, which atan2 ignores but other users of
    // them must allow for.
    const GDGVector u = GDGVectorSub(m, GDGVectorScale(axis, GDGVectorDot(axis, m)));
    const GDGVector v = GDGVectorSub(o, GDGVectorScale(axis, GDGVectorDot(axis, o)));
    const GDGVector w = GDGVectorCross(axis, u);
    cos_term = GDGVectorDot(v, u);
    sin_term = GDGVectorDot(v, w);
    if (!gdg_is_equal_prec(sin_term, 0.0, gdg_zero_precision))
        angle = std::atan2(sin_term, cos_term);
    else if (cos_term < 0)
        angle = sin_term < 0 ? -GDG_PI : GDG_PI;
    else
        angle = 0.0;
}

// Uses the full 4x4 determinant, which equals the 3x3 one when the bottom row is 0 0 0 1.
bool gdg_matrix_is_mirroring(const GDGMatrix& M) { return GDGMatrixDeterminant(M) < 0; }
