/*
 * Brings up the engine's modules for a test process. Each fixture's SetUp calls this, so a static
 * flag lets later calls return at once. Batch mode is set before the first module registers, and
 * the INIT calls need the list dbm_init_applications prepares.
 */
#include "v2c_setup.h"

#include "basic_core/basic_register.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "lavis_core/lavis_register.h"
#include "v2uru_core/v2uru_register.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "file_io/fil_userdefs.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"

void v2c_register()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fut_batch = true;
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    v2uru_module_register();
    dbm_init_applications();
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        apps[i]->INIT();
    pcl_link_units();
    fil_connect_object_system();
}

