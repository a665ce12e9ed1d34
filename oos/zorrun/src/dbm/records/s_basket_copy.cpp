// Copies of a basket made through the model file: the model-file layer
// writes the source into memory and reads the bytes into the target.

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

zor_boolean dbm_copy_basket_by_file(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean overwrite,
                                    zor_boolean inherited_only, zor_boolean save_evaluated, int marker)
{
    if (target == nullptr || source == nullptr)
        return false;
    if (target == source)
        return true;
    return dbm_files().copy_basket_by_file(target, source, overwrite, inherited_only, save_evaluated, marker);
}

zor_boolean Zor_basket_rec::copy_from(Zor_basket_rec* source)
{
    if (source == nullptr)
        return false;
    if (source == this)
        return true;
    if (!dbm_files().connected())
        return false;
    // What was here goes first: the copy replaces it (newest first, as the
    // destructor frees).
    while (Zor_action* a = action_order_.last())
        dbm_free_action(a, false, false);
    while (Zor_object* o = object_order_.last())
        dbm_free_object(o, 0);
    return dbm_copy_basket_by_file(this, source, true, false, dbm_save_evaluated(), dbm_invalid_marker);
}
