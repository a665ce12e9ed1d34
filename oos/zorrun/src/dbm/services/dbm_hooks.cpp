#include "dbm/dbm_hooks.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

Dbm_graphics_hooks& dbm_graphics_hooks()
{
    static Dbm_graphics_hooks hooks;
    return hooks;
}

Dbm_file_hooks& dbm_file_hooks()
{
    static Dbm_file_hooks hooks;
    return hooks;
}

void dbm_hook_uneval_object(Zor_object* object)
{
    if (Dbm_graphics_hooks& h = dbm_graphics_hooks(); h.uneval_object != nullptr)
        h.uneval_object(object);
}

void dbm_hook_reeval_object(Zor_object* object)
{
    if (Dbm_graphics_hooks& h = dbm_graphics_hooks(); h.reeval_object != nullptr)
        h.reeval_object(object);
    else
        object->eval();
}

void dbm_hook_set_executing_action(Zor_action* action)
{
    if (Dbm_graphics_hooks& h = dbm_graphics_hooks(); h.set_executing_action != nullptr)
        h.set_executing_action(action);
}

void dbm_hook_set_active_layer(Zor_basket_rec* basket)
{
    dbm_remember_active_layer(basket);
    if (Dbm_graphics_hooks& h = dbm_graphics_hooks(); h.set_active_layer != nullptr)
        h.set_active_layer(basket);
    else
        dbm_set_active_basket(basket);
}
