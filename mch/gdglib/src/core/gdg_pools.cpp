/*
 * Hands out geometry records from one fixed-size pool per type. Each New function takes memory
 * from its pool and constructs a record in it; the matching Free function destroys the record and
 * returns the memory. A record must go back through the Free function of its own type, not through
 * delete, since its memory belongs to that pool.
 */
#include "gdglib/gdg_pools.h"

#include "runtime/mem.h"
#include "runtime/zor_version.h"

#include <new>

namespace {

Zor_version version(__FILE__, __DATE__, __TIME__);

mem_fixed_rec_pool vector_pool("GDGVector", sizeof(GDGVector), 100);
mem_fixed_rec_pool matrix_pool("GDGMatrix", sizeof(GDGMatrix), 100);
mem_fixed_rec_pool line_pool("GDGLine", sizeof(GDGLine), 100);
mem_fixed_rec_pool arc_pool("GDGArc", sizeof(GDGArc), 100);
mem_fixed_rec_pool elliptic_pool("GDGElliptic", sizeof(GDGElliptic), 100);

template <typename T>
T* make(mem_fixed_rec_pool& pool)
{
    return new (pool.mem_new()) T();
}

template <typename T>
void give_back(mem_fixed_rec_pool& pool, T* record)
{
    // Null is accepted and ignored, as with delete.
    if (!record)
        return;
    // The destructor has to run first, while the memory still belongs to the record.
    record->~T();
    pool.mem_free(record);
}

} // namespace

GDGVector* GDGVectorNew() { return make<GDGVector>(vector_pool); }
GDGMatrix* GDGMatrixNew() { return make<GDGMatrix>(matrix_pool); }
GDGLine* GDGLineNew() { return make<GDGLine>(line_pool); }
GDGArc* GDGArcNew() { return make<GDGArc>(arc_pool); }
GDGElliptic* GDGEllipticNew() { return make<GDGElliptic>(elliptic_pool); }
void GDGVectorFree(GDGVector* record) { give_back(vector_pool, record); }
void GDGMatrixFree(GDGMatrix* record) { give_back(matrix_pool, record); }
void GDGLineFree(GDGLine* record) { give_back(line_pool, record); }
void GDGArcFree(GDGArc* record) { give_back(arc_pool, record); }
void GDGEllipticFree(GDGElliptic* record) { give_back(elliptic_pool, record); }
