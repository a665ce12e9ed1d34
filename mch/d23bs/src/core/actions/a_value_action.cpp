// The module's application object, found once.

#include "actions/a_value_action.h"

Zor_application* d23bs_application()
{
    static Zor_application* application = nullptr;
    if (application == nullptr)
        application = dbm_find_application("d23bs");
    return application;
}
