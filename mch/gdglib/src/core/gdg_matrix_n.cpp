/*
 * Linear algebra on square matrices of any size, held row by row in flat arrays with entry (r, c)
 * at r * n + c. The caller provides the storage, from gdg_matrix_alloc or elsewhere. The inverse
 * is built from minors and determinants, and the inertia count from the row and column additions.
 * Inverse and product read their inputs before writing the result, so out may be one of the
 * inputs.
 */
#include "gdglib/gdg_matrix_n.h"

#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Widens before multiplying so that n * n cannot overflow an int. Sizes of zero or less count as
// empty, for which gdg_matrix_alloc returns null.
std::size_t cells(int n) { return n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n) : 0; }

} // namespace

double* gdg_matrix_alloc(int n) { return static_cast<double*>(gdg_calloc(cells(n), sizeof(double))); }

void gdg_matrix_free(double* a) { gdg_free(a); }

// Packs the remaining cells without gaps into a matrix of size n - 1. For n = 3 with row 0 and
// column 0 left out, cells 4, 5, 7 and 8 become out[0] to out[3].
int gdg_matrix_minor(const double* A, int n, int row, int col, double* out)
{
    int k = 0;
    for (int r = 0; r < n; ++r) {
        if (r == row)
            continue;
        for (int c = 0; c < n; ++c)
            if (c != col)
                out[k++] = A[r * n + c];
    }
    return n * n;
}

// Recursive expansion down the first column. The work grows factorially with n, so this suits
// small matrices only.
double gdg_matrix_determinant(const double* A, int n)
{
    if (n <= 0)
        return 0.0;
    if (n == 1)
        return A[0];
    if (n == 2)
        return A[0] * A[3] - A[1] * A[2];
    // One buffer serves all minors of this level; each deeper level allocates its own, so the
    // recursion never overwrites it.
    std::vector<double> work(cells(n - 1));
    double det = 0.0;
    for (int i = 0; i < n; ++i) {
        gdg_matrix_minor(A, n, i, 0, work.data());
        const double term = A[i * n] * gdg_matrix_determinant(work.data(), n - 1);
        det += (i % 2 == 0) ? term : -term;
    }
    return det;
}

int gdg_matrix_inverse(double* out, const double* A, int n)
{
    if (n <= 0)
        return 0;
    if (n == 1) {
        out[0] = gdg_is_equal_prec(A[0], 0.0, gdg_zero_precision) ? 0.0 : 1.0 / A[0];
        return 1;
    }
    const double det = gdg_matrix_determinant(A, n);
    // A singular matrix gives all zeros, yet the return value is the same as on success, so
    // callers must look at the contents.
    if (gdg_is_equal_prec(det, 0.0, gdg_zero_precision)) {
        for (std::size_t k = 0; k < cells(n); ++k)
            out[k] = 0.0;
        return n * n;
    }
    // out may alias A: work from a copy.
    std::vector<double> a(A, A + cells(n));
    std::vector<double> work(cells(n - 1));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            gdg_matrix_minor(a.data(), n, i, j, work.data());
            const double cof = gdg_matrix_determinant(work.data(), n - 1);
            // The indices are exchanged because the inverse uses the transposed cofactors. For n =
            // 2, i = 0 and j = 1, the minor is A[2], and -A[2] / det goes to out[2].
            out[j * n + i] = ((i + j) % 2 == 0 ? cof : -cof) / det;
        }
    return n * n;
}

bool gdg_matrix_equal(const double* A, const double* B, int n, uint16_t i)
{
    for (std::size_t k = 0; k < cells(n); ++k)
        if (!gdg_is_equal_prec(A[k], B[k], i))
            return false;
    return true;
}

int gdg_matrix_multiply(double* out, const double* A, const double* B, int n)
{
    // Collecting the product here keeps A and B intact while they are still being read.
    std::vector<double> r(cells(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s += A[i * n + k] * B[k * n + j];
            r[static_cast<std::size_t>(i * n + j)] = s;
        }
    for (std::size_t k = 0; k < cells(n); ++k)
        out[k] = r[k];
    return n * n;
}

// Each cell depends only on the same cell of A and B, so out may be either of them.
int gdg_matrix_combine(double* out, const double* A, double a, const double* B, double b, int n)
{
    for (std::size_t k = 0; k < cells(n); ++k)
        out[k] = a * A[k] + b * B[k];
    return n * n;
}

// Adds c times row s to row r, in place.
int gdg_matrix_row_add(double* A, int r, int s, double c, int n)
{
    for (int k = 0; k < n; ++k)
        A[r * n + k] += c * A[s * n + k];
    return n * n;
}

int gdg_matrix_column_add(double* A, int r, int s, double c, int n)
{
    for (int k = 0; k < n; ++k)
        A[k * n + r] += c * A[k * n + s];
    return n * n;
}

int gdg_matrix_row_scale(double* A, int r, double c, int n)
{
    for (int k = 0; k < n; ++k)
        A[r * n + k] *= c;
    return n * n;
}

int gdg_matrix_column_scale(double* A, int r, double c, int n)
{
    for (int k = 0; k < n; ++k)
        A[k * n + r] *= c;
    return n * n;
}

namespace {

// With a = 5 and b = 3, x is 2, b becomes 5 and a becomes 3.
void exchange(double& a, double& b)
{
    // The difference form of the original code; equal to a plain swap up to rounding.
    const double x = a - b;
    b = x + b;
    a = b - x;
}

} // namespace

int gdg_matrix_row_swap(double* A, int r, int s, int n)
{
    if (r != s)
        for (int k = 0; k < n; ++k)
            exchange(A[r * n + k], A[s * n + k]);
    return n * n;
}

int gdg_matrix_column_swap(double* A, int r, int s, int n)
{
    if (r != s)
        for (int k = 0; k < n; ++k)
            exchange(A[k * n + r], A[k * n + s]);
    return n * n;
}

// Works on a symmetric matrix by applying each row operation to the columns as well, a congruence
// that preserves the signs of the diagonal form. rank counts the nonzero diagonal entries and
// positive those above zero, so rank - positive is the number of negative ones. out receives the
// diagonal and may be A itself.
int gdg_matrix_inertia(double* out, const double* A, int& rank, int& positive, int n)
{
    if (out != A)
        for (std::size_t k = 0; k < cells(n); ++k)
            out[k] = A[k];
    gdg_clear_small(out, n * n, gdg_zero_precision);
    const double zero = gdg_precision_value(gdg_zero_precision);
    auto at = [&](int r, int c) -> double& { return out[r * n + c]; };
    for (int i = 0; i < n; ++i) {
        int b = -1;
        double best = zero;
        for (int j = i; j < n; ++j)
            if (std::fabs(at(i, j)) > best) {
                best = std::fabs(at(i, j));
                b = j;
            }
        // Nothing from the diagonal rightwards exceeds the zero tolerance, so this row offers no
        // pivot.
        if (b < 0)
            continue;
        if (b > i) {
            // The multiplier search is bounded: past it the pivot cannot improve.
            double c = 1.0;
            for (int guard = 0; guard < 64 && std::fabs(at(b, i)) > std::fabs(at(i, i) + 2 * c * at(b, i) + c * at(b, b));
                 ++guard)
                c += 1.0;
            gdg_matrix_row_add(out, i, b, c, n);
            gdg_matrix_column_add(out, i, b, c, n);
        }
        // The elimination divides by this entry, so a vanishing pivot is passed over.
        if (gdg_is_equal_prec(at(i, i), 0.0, gdg_zero_precision))
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (gdg_is_equal_prec(at(j, i), 0.0, gdg_zero_precision))
                continue;
            // For rows (4, 2) and (2, 3), c is -0.5; the row step and then the column step leave
            // the diagonal 4, 2, so rank and positive both become 2.
            const double c = -at(j, i) / at(i, i);
            gdg_matrix_row_add(out, j, i, c, n);
            gdg_matrix_column_add(out, j, i, c, n);
        }
    }
    rank = 0;
    positive = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (r != c) {
                at(r, c) = 0.0;
                continue;
            }
            if (gdg_is_equal_prec(at(r, r), 0.0, gdg_zero_precision)) {
                at(r, r) = 0.0;
                continue;
            }
            ++rank;
            if (at(r, r) > 0)
                ++positive;
        }
    return n * n;
}
