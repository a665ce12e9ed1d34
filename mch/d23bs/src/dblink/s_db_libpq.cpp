#include "s_db_libpq.h"

#include <dlfcn.h>

namespace {

// The library by its run-time name, found as the dynamic linker finds the
// program's own libraries.
constexpr const char* libpq_name = "libpq.so.5";

template <typename F>
bool bind(void* library, const char* name, F* slot, std::string* why)
{
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        *why = std::string(libpq_name) + " has no " + name;
        return false;
    }
    *slot = reinterpret_cast<F>(symbol);
    return true;
}

bool load(Db_libpq* pq, std::string* why)
{
    void* library = ::dlopen(libpq_name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        *why = reason != nullptr ? reason : std::string(libpq_name) + " cannot be loaded";
        return false;
    }
    const bool all = bind(library, "PQconnectdbParams", &pq->connectdb_params, why) &&
                     bind(library, "PQstatus", &pq->status, why) &&
                     bind(library, "PQerrorMessage", &pq->error_message, why) &&
                     bind(library, "PQfinish", &pq->finish, why) &&
                     bind(library, "PQexecParams", &pq->exec_params, why) &&
                     bind(library, "PQprepare", &pq->prepare, why) &&
                     bind(library, "PQexecPrepared", &pq->exec_prepared, why) &&
                     bind(library, "PQresultStatus", &pq->result_status, why) &&
                     bind(library, "PQntuples", &pq->ntuples, why) &&
                     bind(library, "PQnfields", &pq->nfields, why) &&
                     bind(library, "PQgetisnull", &pq->getisnull, why) &&
                     bind(library, "PQgetvalue", &pq->getvalue, why) &&
                     bind(library, "PQgetlength", &pq->getlength, why) &&
                     bind(library, "PQftype", &pq->ftype, why) && bind(library, "PQclear", &pq->clear, why);
    if (!all)
        ::dlclose(library);
    // A loaded library stays for the rest of the process: connections made
    // through it may outlive any one engine.
    return all;
}

} // namespace

const Db_libpq* db_libpq(std::string* why)
{
    static Db_libpq pq{};
    static bool loaded = false;
    if (!loaded)
        loaded = load(&pq, why);
    return loaded ? &pq : nullptr;
}
