#pragma once

// Square matrices of any size: minors, determinants and inverses.

#include <cstdint>

// Square arrays of n x n doubles, row-major (entry (r, c) at r*n + c).
// The routines return n*n unless stated.

// n*n zeroed doubles from the library's allocator; free with gdg_matrix_free.
double* gdg_matrix_alloc(int n);
void gdg_matrix_free(double* a);

int gdg_matrix_minor(const double* A, int n, int row, int col, double* out);
double gdg_matrix_determinant(const double* A, int n);
// out = A^-1; all zeros when A is singular at the zero precision.
int gdg_matrix_inverse(double* out, const double* A, int n);
bool gdg_matrix_equal(const double* A, const double* B, int n, uint16_t i);
int gdg_matrix_multiply(double* out, const double* A, const double* B, int n);
// out = a A + b B entrywise.
int gdg_matrix_combine(double* out, const double* A, double a, const double* B, double b, int n);
inline int gdg_matrix_sum(double* out, const double* A, const double* B, int n)
{
    return gdg_matrix_combine(out, A, 1.0, B, 1.0, n);
}
inline int gdg_matrix_difference(double* out, const double* A, const double* B, int n)
{
    return gdg_matrix_combine(out, A, 1.0, B, -1.0, n);
}
int gdg_matrix_row_add(double* A, int r, int s, double c, int n);
int gdg_matrix_column_add(double* A, int r, int s, double c, int n);
int gdg_matrix_row_scale(double* A, int r, double c, int n);
int gdg_matrix_column_scale(double* A, int r, double c, int n);
int gdg_matrix_row_swap(double* A, int r, int s, int n);
int gdg_matrix_column_swap(double* A, int r, int s, int n);
// Diagonalises a symmetric A by congruence (Sylvester's law of inertia):
// rank = non-zero diagonal entries, positive = those greater than 0.
int gdg_matrix_inertia(double* out, const double* A, int& rank, int& positive, int n);
