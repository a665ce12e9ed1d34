// The change of one parameter of an object picked in a rectangle (see
// s_inrect_change.h).

#include "s_inrect_change.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

bool v2uru_inrect_skips(Zor_object* object, Zor_object* value)
{
    // value->is_in_family_of(object): the value is the object or depends on it.
    return value == nullptr || value->is_in_family_of(object);
}

void v2uru_inrect_change_property(Zor_object* object, zor_node_rec* property_node, Zor_object* value)
{
    object->uneval(true);
    object->set_object_property(value, property_node);
    object->eval();
    object->note_display_change();
}

bool v2uru_inrect_change_action_par(Zor_object* object, Zor_par* par, Zor_object* value)
{
    object->uneval(true);
    const bool kept = par->set_object(value);
    object->eval();
    object->note_display_change();
    return kept;
}
