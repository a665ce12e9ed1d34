#include "d2con_core/s_application.h"

#include "d2con_schema/d2con_nodes.h"

D2con_application::~D2con_application() = default;

Zor_application* d2con_application()
{
    return dbm_find_application(n_d2con.number >> 14);
}
