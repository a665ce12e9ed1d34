// The property dialog: the properties of an object type and of its
// superclasses, class level by class level.

#include "dialog/dia_create.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "runtime/mes.h"

using dia_create_detail::pending_selection;

namespace {

// The superclass entries' types in list order.
zor_node_rec* superclass_type(zor_node_rec* entry) { return entry != nullptr ? entry->down : nullptr; }

// Only the entries to the right of the given one are looked at, so the last entry, or a null one,
// answers false. dia_property_dialog uses this to tell whether another superclass level follows.
bool later_entry_has_props(zor_node_rec* entry)
{
    for (zor_node_rec* e = entry != nullptr ? entry->right : nullptr; e != nullptr; e = e->right)
        if (dui_object_typ_has_or_inherited_props(superclass_type(e)))
            return true;
    return false;
}

} // namespace

namespace dia_create_detail {

// The search tests membership below first_property rather than comparing list positions. The
// object keeps the properties of all class levels in one chain, and an alternative at a level's
// start may already have been exchanged for its chosen branch. Null means the object holds no
// parameter for that level.
Zor_par* property_level_start(Zor_object* object, zor_node_rec* first_property)
{
    if (object == nullptr || first_property == nullptr)
        return nullptr;
    for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next())
        if (dbm_x_subparnode_of_y(p->get_node(), first_property))
            return p;
    return nullptr;
}

// Keeps the object's chain whole when a level's first parameter is replaced: either the list head
// or the predecessor's link is moved to new_first. old_first is compared as an address and not
// dereferenced here. If it is no longer in the chain, nothing changes.
void relink_property_level(Zor_object* object, const Zor_par* old_first, Zor_par* new_first)
{
    if (object == nullptr || old_first == new_first)
        return;
    if (object->get_master_action() == old_first) {
        object->set_master_action(new_first);
        return;
    }
    for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next())
        if (p->get_next() == old_first) {
            p->set_next(new_first);
            return;
        }
}

} // namespace dia_create_detail

void dia_property_dialog(Zor_object* object, zor_node_rec* type, zor_boolean offer_defaults, zor_boolean* all_defaults,
                         zor_boolean* ok)
{
    zor_boolean ok_local = false, all_local = true;
    if (ok == nullptr)
        ok = &ok_local;
    if (all_defaults == nullptr)
        all_defaults = &all_local;
    *ok = false;
    if (object == nullptr || type == nullptr)
        return;
    Dia_state_guard guard;
    dia_add_mask("prop_or_par_event");
    zor_node_rec* own = cdl_get_properties_of_object(type);
    for (;;) {
        *ok = true;
        for (zor_node_rec* e = cdl_get_is_subclass_of_of_object(type); e != nullptr; e = e->right) {
            zor_node_rec* super = superclass_type(e);
            if (!dui_object_typ_has_or_inherited_props(super))
                continue;
            // Defaults are offered on the last level asked, because all_defaults is narrowed level
            // by level and covers the whole object only there. With two superclass entries that
            // both have properties and no own ones, the first is called without the offer and the
            // second with it. With own properties, no superclass level gets it.
            const zor_boolean last_level = own == nullptr && !later_entry_has_props(e);
            dia_property_dialog(object, super, offer_defaults && last_level, all_defaults, ok);
        }
        if (*ok && own != nullptr) {
            Zor_par* first = dia_create_detail::property_level_start(object, own);
            if (first == nullptr) {
                mes_report_error(nullptr, 39, MES_WARNING, "The property data was not found for the object");
                *ok = false;
            } else {
                for (;;) {
                    // dia_sequence_dialog works on a sequence's content, so this local sequence
                    // lends the level's chain a head for one pass. The chain is taken back before
                    // the sequence goes out of scope.
                    Zor_sequence root;
                    root.set_node(type);
                    root.set_list(first);
                    dia_sequence_dialog(false, &root, type, nullptr, object, offer_defaults, all_defaults, nullptr, ok,
                                        nullptr, false);
                    Zor_par* now_first = root.take_list();
                    dia_create_detail::relink_property_level(object, first, now_first);
                    first = now_first;
                    // A level that failed is asked again as long as a selection for this type is
                    // pending, after that event has been accepted.
                    if (*ok || pending_selection(type, false) == nullptr)
                        break;
                    dia_accept_event();
                }
            }
        }
        // A selection still pending here starts another round from the superclass levels. Without
        // one the dialog ends with the last *ok.
        if (pending_selection(type, true) == nullptr)
            break;
    }
}
