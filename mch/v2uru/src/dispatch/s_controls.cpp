// The control routines of the module's parameters and properties (see
// v2uru_dispatch/v2uru_dispatch.h): the construction module's dispatchers,
// which decide by the viewport of the request and find the handlers by the
// parameter's node.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "v2uru_schema/v2uru_controls.h"

#include "dbm/zor_node.h"

void v2uru_install_par_controls()
{
    for (const v2uru_par_control& entry : v2uru_par_controls)
        d2con_install_dispatch_controls(dbm_par_spec(entry.node), (entry.members & v2uru_control_property) != 0,
                                        (entry.members & v2uru_control_show) != 0,
                                        (entry.members & v2uru_control_cursor) != 0,
                                        (entry.members & v2uru_control_draft) != 0);
}
