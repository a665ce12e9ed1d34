/*
 * Loads libpq at run time and hands out one process-wide table of its functions, which db_libpq
 * fills through load on the first call that succeeds and returns unchanged from then on.
 */
#include "s_db_libpq.h"

#include "runtime/zor_library.h"

namespace {

constexpr const char* libpq_name = "libpq.so.5";

bool load(Db_libpq* pq, std::string* why)
{
    void* library = zor_library_open(libpq_name, why);
    if (library == nullptr)
        return false;
    auto bind = [&](const char* symbol, auto* slot) { return zor_library_bind(library, libpq_name, symbol, slot, why); };
    // The chain stops at the first symbol that is not found; the table is then half filled, but it
    // is not given out, since loaded stays false.
    const bool all = bind("PQconnectdbParams", &pq->connectdb_params) && bind("PQstatus", &pq->status) &&
                     bind("PQerrorMessage", &pq->error_message) && bind("PQfinish", &pq->finish) &&
                     bind("PQexecParams", &pq->exec_params) && bind("PQprepare", &pq->prepare) &&
                     bind("PQexecPrepared", &pq->exec_prepared) && bind("PQresultStatus", &pq->result_status) &&
                     bind("PQntuples", &pq->ntuples) && bind("PQnfields", &pq->nfields) &&
                     bind("PQgetisnull", &pq->getisnull) && bind("PQgetvalue", &pq->getvalue) &&
                     bind("PQgetlength", &pq->getlength) && bind("PQftype", &pq->ftype) && bind("PQclear", &pq->clear);
    // Connections made through a loaded library may outlive any one engine.
    if (!all)
        zor_library_close(library);
    return all;
}

} // namespace

const Db_libpq* db_libpq(std::string* why)
{
    static Db_libpq pq{};
    static bool loaded = false;
    // After a success why is left untouched.
    if (!loaded)
        loaded = load(&pq, why);
    return loaded ? &pq : nullptr;
}
