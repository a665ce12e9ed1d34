#include "lavis_core/s_application.h"

#include "lavis_schema/lavis_nodes.h"

Lavis_application::~Lavis_application() = default;

Zor_application* lavis_application()
{
    return dbm_find_application(n_lavis.number >> 14);
}
