/*
 * Guards updates of an object's value: the access record's key must be the expected node, and a
 * requested journal entry is made before true is returned, unless the object reports
 * first_eval_on.
 */
#include "basic_core/s_objval_access.h"

#include "dbm/dbm_journal.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"

objval_access_rec::~objval_access_rec()
{
    delete old_value;
}

zor_boolean basic_update_objval(Zor_object* object, const objval_access_rec& access, const zor_node_rec* expected,
                                zor_boolean protocol)
{
    if (access.key != expected) {
        fau_severe_error("You're updating this objval with the wrong key !");
        return false;
    }
    if (protocol && !object->first_eval_on())
        dbm_protocol_edit(object);
    return true;
}
