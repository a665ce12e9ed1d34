// The script forms of vectors and matrices: KEX groups of reals.

#include "gdglib/gdg_io_kex.h"

#include "kex/kex.h"
#include "runtime/fut.h"

namespace {

void store_real(Kex_symbol_rec* group, double value)
{
    Kex_symbol_rec cell;
    kex_return_real(&cell, value);
    kex_store_group_symbol(group, &cell);
}

// Reads exactly n reals from the group; false for another count or kind.
bool read_reals(const Kex_symbol_rec* group, double* values, int n)
{
    if (!group || !kex_init_group_read(group))
        return false;
    element_pointer at = nullptr;
    if (!kex_group_get_first(group, &at))
        return false;
    for (int k = 0; k < n; ++k) {
        if (!kex_read_real(at, &values[k]))
            return false;
        // The cursor advances only between elements, so after the loop it rests on the nth one. A
        // failed advance rejects a shorter group, and the test for the last element rejects a
        // longer one.
        if (k + 1 < n && !kex_group_next(&at))
            return false;
    }
    return kex_last_element(at);
}

} // namespace

void gdg_vector_to_kex_list(GDGVector& v, Kex_symbol_rec* result)
{
    gdg_clean_vector(v);
    kex_init_group_return(result);
    store_real(result, v.x);
    store_real(result, v.y);
    // Outside 3D a z within 0.00001 of zero is left out: (1, 2, 0.000001) becomes the pair (1, 2),
    // which gdg_vector_from_kex_list reads back with z as 0.
    if (fut_3d_is_active || std::fabs(v.z) > 0.00001)
        store_real(result, v.z);
}

bool gdg_vector_from_kex_list(GDGVector& v, const Kex_symbol_rec* cell)
{
    if (!cell || !kex_init_group_read(cell))
        return false;
    element_pointer at = nullptr;
    double x, y, z = 0.0;
    if (!kex_group_get_first(cell, &at) || !kex_read_real(at, &x))
        return false;
    if (!kex_group_next(&at) || !kex_read_real(at, &y))
        return false;
    if (!kex_last_element(at)) {
        if (!kex_group_next(&at) || !kex_read_real(at, &z) || !kex_last_element(at))
            return false;
    }
    // Reached only once the whole group is accepted, so a failed read leaves v as it was.
    v.set(x, y, z);
    return true;
}

void GDGMatrix::to_kex_list(Kex_symbol_rec* result) const
{
    kex_init_group_return(result);
    for (const auto& row : m)
        for (const double value : row)
            store_real(result, value);
}

bool GDGMatrix::from_kex_list(Kex_symbol_rec* cell)
{
    double values[16];
    if (!read_reals(cell, values, 16))
        return false;
    // Row by row, as to_kex_list writes them: k = 6 lands in m[1][2]. A rejected group has already
    // returned, so the matrix is never half filled.
    for (int k = 0; k < 16; ++k)
        m[k / 4][k % 4] = values[k];
    return true;
}
