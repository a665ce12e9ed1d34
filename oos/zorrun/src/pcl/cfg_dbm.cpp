// The attributes of "node_type" that the configuration view declares: the
// kind as text, the lists of subordinate nodes, the referenced nodes, and
// the attribute bits by name.

#include "pcl/cfg_dbm.h"
#include "cfg_dbm_tables.h"
#include "pcl/pcl.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_node.h"
#include "runtime/fau.h"
#include "runtime/mes.h"

#include <cstring>
#include <vector>

// Reads schema nodes for scripts and changes their attribute bits by name. A name becomes a bit
// through the constant table that cfg_attribute_table picks by the node's kind number, and that
// bit is then read or changed in the node. The list and reference attributes are small getters
// stamped out by macros over three helpers, which check the node's kind and then follow its links.
// A getter whose node is null, or of another kind than it asks for, returns without writing its
// result cell. The declarations table ties each script name to its getter.
uint32_t cfg_attribute_bit(int kind, const char* name)
{
    // strcmp needs a valid string, so a null name is answered like an unknown one.
    if (name == nullptr)
        return 0;
    Cfg_attribute_table table = cfg_attribute_table(kind);
    // The match is exact and case-sensitive, and holds for this kind only: "show" gives 0x20 for
    // kind 1 but 0x10 for kind 2.
    for (int i = 0; i < table.count; ++i)
        if (std::strcmp(table.bits[i].name, name) == 0)
            return table.bits[i].bit;
    // 0 can mean "not found" because no table entry has a bit of 0.
    return 0;
}

// A caller can list a kind's attributes by counting index up from 0 until null comes back. On
// null, *bit keeps its old value.
const char* cfg_attribute_name(int kind, int index, uint32_t* bit)
{
    Cfg_attribute_table table = cfg_attribute_table(kind);
    // This also covers kinds without named attributes: their count is 0, so the null `bits`
    // pointer is never indexed.
    if (index < 0 || index >= table.count)
        return nullptr;
    // The bit is optional; pass null to get the name alone.
    if (bit != nullptr)
        *bit = table.bits[index].bit;
    return table.bits[index].name;
}

zor_boolean node_att_get(const zor_node_rec* node, const char* name, Kex_symbol_rec* result)
{
    if (node == nullptr)
        return false;
    // The node's own kind selects the table, so the same name can test different bits: "implicit"
    // is 0x2 for kind 4 and 0x1 for kind 5.
    uint32_t bit = cfg_attribute_bit(node->typ, name);
    if (bit == 0)
        return false;
    // The comparison turns the masked value into a plain truth value: codeset 0x22 with bit 0x20
    // leaves 0x20, which becomes true.
    kex_return_boolean(result, (node->codeset & bit) != 0);
    return true;
}

zor_boolean node_att_set(zor_node_rec* node, const char* name, const Kex_symbol_rec* value)
{
    bool on = false;
    // The value is checked before the node and the name, so a call that is wrong in both reports
    // 202 only.
    if (!kex_read_boolean(value, &on)) {
        pcl_error(202, "'boolean' expected at right side of assignment");
        return false;
    }
    // A null node yields bit 0 and so ends in the same error 201 as an unknown name. Past the next
    // check the node is known to be non-null.
    uint32_t bit = node != nullptr ? cfg_attribute_bit(node->typ, name) : 0;
    if (bit == 0) {
        pcl_error(201, "Can't modify attribute 'att_*' for 'node_type'");
        return false;
    }
    dbm_node_set_attribute(node, bit, on);
    return true;
}

void appl_node_set_attribute(zor_node_rec* node, const char* name, zor_boolean value)
{
    // An empty table means that the kind has no named attributes at all. Testing this first keeps
    // the two messages apart: kind 0 stops here, while kind 1 with the name "form" passes and
    // fails at the name check.
    if (node == nullptr || cfg_attribute_table(node->typ).count == 0) {
        fau_severe_error("appl_node_set_attribute : illegal node type to set attribute");
        return;
    }
    uint32_t bit = cfg_attribute_bit(node->typ, name);
    if (bit == 0) {
        fau_severe_error("appl_node_set_attribute : illegal attribute for node type");
        return;
    }
    dbm_node_set_attribute(node, bit, value);
}

namespace {

// The cell is dereferenced first, so a cell that refers to another one yields the node behind it.
// The cast does no check at run time: the cell has to hold a node. Callers test the result for
// null.
zor_node_rec* node_of(const Kex_symbol_rec* cell)
{
    return static_cast<zor_node_rec*>(cell->deref()->get_object_value());
}

// Members are stored with the type kex_node_type, so a script can read the attributes declared
// here on each member in turn.
void put_node(Kex_symbol_rec* group, zor_node_rec* node)
{
    kex_store_group_object(group, &kex_node_type, node);
}

// An application list: of the configuration root, every application's.
void application_list(Kex_symbol_rec* cell, Kex_symbol_rec* result, int index,
                      zor_node_rec* (*first)(const zor_node_rec*))
{
    zor_node_rec* node = node_of(cell);
    // Leaving before the group is started keeps "not an application" distinct from "an application
    // with an empty list".
    if (node == nullptr || node->typ != appl_application)
        return;
    kex_init_group_return(result);
    // The configuration root is told apart by its address, since it has the same kind as any other
    // application node. Its list comes from cdl_configuration_list under `index`, and `first` is
    // not called.
    if (node == glob_application_description()) {
        for (zor_node_rec* n : cdl_configuration_list(index))
            put_node(result, n);
        return;
    }
    // `first` gives the head of the chain, and the siblings follow through `right` until null.
    for (zor_node_rec* n = first(node); n != nullptr; n = n->right)
        put_node(result, n);
}

// A list of a node of one kind; with `referenced` the nodes its elements
// refer to.
void kind_list(Kex_symbol_rec* cell, Kex_symbol_rec* result, int kind, zor_node_rec* (*first)(const zor_node_rec*),
               bool referenced)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr || node->typ != kind)
        return;
    kex_init_group_return(result);
    for (zor_node_rec* n = first(node); n != nullptr; n = n->right) {
        // With `referenced`, the element is only a link and its target hangs at `down`. The loop
        // still advances along the elements, not along the target's own siblings. Links without a
        // target are left out, so three elements of which one has no `down` give a group of two.
        zor_node_rec* member = referenced ? n->down : n;
        if (member != nullptr)
            put_node(result, member);
    }
}

// A single referenced node: the first element's (or the node's own) `down`.
void reference(Kex_symbol_rec* cell, Kex_symbol_rec* result, int kind, zor_node_rec* (*first)(const zor_node_rec*))
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr || node->typ != kind)
        return;
    zor_node_rec* element = first(node);
    // Without an element or a target the result cell stays unwritten, so there is no null node for
    // the script to handle.
    if (element != nullptr && element->down != nullptr)
        kex_return_object(result, &kex_node_type, element->down);
}

// Serves as `first` where the node is itself the link: reference() then reads the node's own
// `down`, as for ref_value_of_objval on kind 6.
zor_node_rec* itself(const zor_node_rec* node)
{
    return const_cast<zor_node_rec*>(node);
}

// Group lists are read from the group file on first use.
zor_node_rec* ref_actions(const zor_node_rec* node)
{
    // The const is cast away to fit the signature shared by all `first` functions, because loading
    // needs a node it may change.
    return dbm_get_or_load_ref_actions_of_actiongroup(const_cast<zor_node_rec*>(node));
}
zor_node_rec* ref_actiongroups(const zor_node_rec* node)
{
    return dbm_get_or_load_ref_actiongroups_of_menu(const_cast<zor_node_rec*>(node));
}
zor_node_rec* ref_objects(const zor_node_rec* node)
{
    return dbm_get_or_load_ref_objects_of_objectgroup(const_cast<zor_node_rec*>(node));
}

void type_getter(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    // Kinds without a name are reported by number, so kind 24 gives the integer 24. The names are
    // string literals, which live as long as the program. One name can stand for several kinds: 7
    // and 11 both give "ref_object".
    if (const char* name = cfg_kind_name(node->typ))
        kex_return_static_string(result, name);
    else
        kex_return_integer(result, node->typ);
}

void attributes_getter(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    zor_node_rec* node = node_of(cell);
    if (node == nullptr)
        return;
    kex_init_group_return(result);
    // A kind without a table gives count 0 and therefore an empty group. Otherwise the set bits
    // are named in table order: kind 1 with codeset 0x22 gives "selectable" and "show".
    Cfg_attribute_table table = cfg_attribute_table(node->typ);
    Kex_symbol_rec name;
    for (int i = 0; i < table.count; ++i) {
        if ((node->codeset & table.bits[i].bit) == 0)
            continue;
        name.set_string(table.bits[i].name);
        kex_store_group_symbol(result, &name);
    }
}

// A getter's signature has no room for a list index or a kind, so each macro builds a function
// with these fixed inside it.
#define CFG_APPLICATION_LIST(fn, index, first)                                        \
    void fn(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)               \
    {                                                                                 \
        application_list(cell, result, index, first);                                 \
    }
// `kind` is the kind the node must have, not the kind of the listed members.
#define CFG_KIND_LIST(fn, kind, first, referenced)                                    \
    void fn(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)               \
    {                                                                                 \
        kind_list(cell, result, kind, first, referenced);                             \
    }
// `first` finds the element whose `down` is returned; pass `itself` when the node holds the link.
#define CFG_REFERENCE(fn, kind, first)                                                \
    void fn(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)               \
    {                                                                                 \
        reference(cell, result, kind, first);                                         \
    }

// The number in an application list is the index for cdl_configuration_list, not a node kind:
// list_objectgroups uses index 7 while object groups are kind 45, and list_enums uses 3 while
// enums are kind 22. In the other two macros the number is a node kind.
CFG_APPLICATION_LIST(list_objects, 1, cdl_get_objects_of_application)
CFG_KIND_LIST(list_properties, 1, cdl_get_properties_of_object, false)
CFG_KIND_LIST(list_objvals, 1, cdl_get_objvals_of_object, false)
CFG_REFERENCE(ref_value_of_objval, 6, itself)
CFG_KIND_LIST(list_visualisation_methods, 1, cdl_get_visualisation_methods_of_object, false)
CFG_KIND_LIST(list_ref_viewporttypes, 27, cdl_get_ref_viewporttypes_of_vis_method, true)
CFG_REFERENCE(is_subclass_of_of_object, 1, cdl_get_is_subclass_of_of_object)
CFG_REFERENCE(base_object_of_subclass, 42, itself)
CFG_KIND_LIST(list_has_subclasses, 1, cdl_get_has_subclasses_of_object, true)
CFG_KIND_LIST(list_rec_actions, 1, cdl_get_rec_actions_of_object, true)
CFG_APPLICATION_LIST(list_values, 2, cdl_get_values_of_application)
CFG_KIND_LIST(list_kex_attributes, 2, cdl_get_kex_attributes_of_value, false)
CFG_APPLICATION_LIST(list_enums, 3, cdl_get_enums_of_application)
CFG_REFERENCE(representation_of_enum, 22, cdl_get_representation_of_enum)
CFG_KIND_LIST(list_enum_fields, 22, cdl_get_enum_fields_of_enum, false)
CFG_APPLICATION_LIST(list_actions, 4, cdl_get_actions_of_application)
CFG_REFERENCE(ref_result_of_action, 3, cdl_get_ref_result_of_action)
CFG_KIND_LIST(list_pars, 3, cdl_get_pars_of_action, false)
CFG_APPLICATION_LIST(list_actiongroups, 5, cdl_get_actiongroups_of_application)
CFG_KIND_LIST(list_ref_actions, 4, ref_actions, true)
CFG_APPLICATION_LIST(list_menus, 6, cdl_get_menus_of_application)
CFG_KIND_LIST(list_ref_actiongroups, 5, ref_actiongroups, true)
CFG_APPLICATION_LIST(list_objectgroups, 7, cdl_get_objectgroups_of_application)
CFG_KIND_LIST(list_ref_objects, 45, ref_objects, true)
CFG_APPLICATION_LIST(list_viewporttypes, 8, cdl_get_viewporttypes_of_application)
CFG_REFERENCE(ref_popup_of_viewporttype, 26, cdl_get_ref_popup_of_viewporttype)
CFG_REFERENCE(ref_additional_value_of_viewporttype, 26, cdl_get_ref_additional_value_of_viewporttype)
CFG_APPLICATION_LIST(list_events, 9, cdl_get_events_of_application)
CFG_REFERENCE(ref_value_of_event, 29, itself)
CFG_APPLICATION_LIST(list_popup_menus, 10, cdl_get_popup_menus_of_application)
CFG_KIND_LIST(list_entries, 32, cdl_get_entries_of_popup_menu, false)

// Registered in this order.
Kex_attrib_decl declarations[] = {
    {"type", &kex_node_type, type_getter},
    {"list_objects", &kex_node_type, list_objects},
    {"list_properties", &kex_node_type, list_properties},
    {"list_objvals", &kex_node_type, list_objvals},
    {"ref_value_of_objval", &kex_node_type, ref_value_of_objval},
    {"list_visualisation_methods", &kex_node_type, list_visualisation_methods},
    {"list_ref_viewporttypes", &kex_node_type, list_ref_viewporttypes},
    {"is_subclass_of_of_object", &kex_node_type, is_subclass_of_of_object},
    {"base_object_of_subclass", &kex_node_type, base_object_of_subclass},
    {"list_has_subclasses", &kex_node_type, list_has_subclasses},
    {"list_rec_actions", &kex_node_type, list_rec_actions},
    {"list_values", &kex_node_type, list_values},
    {"list_kex_attributes", &kex_node_type, list_kex_attributes},
    {"list_enums", &kex_node_type, list_enums},
    {"representation_of_enum", &kex_node_type, representation_of_enum},
    {"list_enum_fields", &kex_node_type, list_enum_fields},
    {"list_actions", &kex_node_type, list_actions},
    {"ref_result_of_action", &kex_node_type, ref_result_of_action},
    {"list_pars", &kex_node_type, list_pars},
    {"list_actiongroups", &kex_node_type, list_actiongroups},
    {"list_ref_actions", &kex_node_type, list_ref_actions},
    {"list_menus", &kex_node_type, list_menus},
    {"list_ref_actiongroups", &kex_node_type, list_ref_actiongroups},
    {"list_objectgroups", &kex_node_type, list_objectgroups},
    {"list_ref_objects", &kex_node_type, list_ref_objects},
    {"list_viewporttypes", &kex_node_type, list_viewporttypes},
    {"ref_popup_of_viewporttype", &kex_node_type, ref_popup_of_viewporttype},
    {"ref_additional_value_of_viewporttype", &kex_node_type, ref_additional_value_of_viewporttype},
    {"list_events", &kex_node_type, list_events},
    {"ref_value_of_event", &kex_node_type, ref_value_of_event},
    {"list_popup_menus", &kex_node_type, list_popup_menus},
    {"list_entries", &kex_node_type, list_entries},
    {"list_attributes", &kex_node_type, attributes_getter},
};

}  // namespace

// The body is empty on purpose: a call to it from elsewhere makes the linker take this unit out of
// the static library, and the declarations table with it.
void cfg_dbm_link_unit() {}
