// Attributes of model objects that read their parameters, properties,
// user attributes and value.

#include "run_attrib_object.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/dbm_ids.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/id_manager.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace object_attr {

// ---- parameters and properties -------------------------------------------------------------------

void o_allpars(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    // With no object behind the cell the result stays untouched, so "no object" differs from an
    // object without parameters, which gets the group started below.
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    Kex_symbol_rec properties;
    // The flag remembers that this call builds the sequence itself. Only then is it freed again
    // below; a sequence that was already there belongs to someone else and must survive the read.
    bool temporary = o->get_master_action() == nullptr;
    if (temporary)
        o->build_par_sequence(nullptr, false);
    // The chain has to be turned into a group before free_par_sequence takes the sequence away, so
    // build, convert and free keep this order.
    pcl_property_chain_to_group(o->get_master_action(), &properties);
    if (temporary)
        o->free_par_sequence();
    Kex_symbol_rec pars;
    if (Zor_action* creator = o->get_is_created_by())
        pcl_par_chain_to_group(creator->get_pars(), &pars);
    // One group: the properties' values, then the creating action's.
    element_pointer at = nullptr;
    // The order is part of the answer: property values come first, then the values of the creating
    // action, all on one level and not as two nested groups.
    for (bool more = kex_group_get_first(&properties, &at); more; more = kex_group_next(&at))
        kex_store_group_symbol(result, at);
    for (bool more = kex_group_get_first(&pars, &at); more; more = kex_group_next(&at))
        kex_store_group_symbol(result, at);
}

void o_list_property(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    // Same build, convert and free steps as in o_allpars, but the properties' group is the result
    // itself and the creating action adds nothing.
    bool temporary = o->get_master_action() == nullptr;
    if (temporary)
        o->build_par_sequence(nullptr, false);
    pcl_property_chain_to_group(o->get_master_action(), result);
    if (temporary)
        o->free_par_sequence();
}

void o_list_parameter(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    // The callback is a lambda without captures, so what it needs travels through the void
    // pointer. The struct lives on this stack frame, which is enough because the walk ends before
    // the function returns.
    struct Context {
        Kex_symbol_rec* result;
        Zor_object* object;
    } context{result, o};
    o->traverse_par_sequence([](Zor_par* p, void* d) {
        auto* c = static_cast<Context*>(d);
        // Entries that are not set or have no node are left out, so the group may be shorter than
        // the node list of o_list_parnode.
        if (!p->is_set() || p->get_node() == nullptr)
            return;
        // A prepared copy of the entry, owned by the script.
        Zor_par* copy = dbm_prepare_par(p->get_node(), false, nullptr);
        if (copy == nullptr)
            return;
        // While copy_par fills the entry, the holder keeps it as its list. The list is taken out
        // again before the holder goes out of scope, and what comes out, not the first pointer, is
        // what the script gets.
        Zor_sequence holder;
        holder.set_list(copy);
        Zor_par* cell = copy;
        p->copy_par(&cell, nullptr, nullptr, &holder, nullptr, nullptr, false);
        Zor_par* made = holder.take_list();
        Kex_symbol_rec entry;
        // The last argument is true for the copy made here and false for the creating action's own
        // parameters below, which stay with the action.
        pcl_return_parameter(&entry, made, true);
        kex_store_group_symbol(c->result, &entry);
    }, &context);
    if (Zor_action* creator = o->get_is_created_by()) {
        for (Zor_par* p = creator->get_pars(); p != nullptr; p = p->get_next()) {
            Kex_symbol_rec entry;
            pcl_return_parameter(&entry, p, false);
            kex_store_group_symbol(result, &entry);
        }
    }
}

void o_list_parnode(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    // The nodes come from the object's type, not from its values, so properties that are not set
    // are listed as well. The nodes of the creating action's parameters follow, linked through
    // their right pointer.
    std::vector<zor_node_rec*> nodes;
    dbm_collect_property_nodes(o->get_main_type(), nodes);
    for (zor_node_rec* n : nodes)
        kex_store_group_object(result, &kex_node_type, n);
    if (Zor_action* creator = o->get_is_created_by())
        for (zor_node_rec* n = cdl_get_pars_of_action(creator->get_node()); n != nullptr; n = n->right)
            kex_store_group_object(result, &kex_node_type, n);
}

// The object's property of that name; rule 4 (the walk stops at it).
bool property_by_name(Zor_object* o, const char* name, Kex_symbol_rec* result)
{
    // The found flag is kept apart from the result: once a node with the name is met the answer is
    // true, whatever pcl_property_to_value writes.
    struct Find {
        const char* name;
        Kex_symbol_rec* result;
        bool found = false;
    } find{name, result};
    o->traverse_par_sequence([](Zor_par* p, void* d) {
        auto* f = static_cast<Find*>(d);
        zor_node_rec* node = p->get_node();
        // Testing found first keeps the first match even if the callback runs again after the stop
        // was asked for. Nodes without a name are passed over before strcmp sees them.
        if (f->found || node == nullptr || node->name == nullptr || std::strcmp(node->name, f->name) != 0)
            return;
        f->found = true;
        pcl_property_to_value(p, f->result);
        dbm_stop_traverse();
    }, &find);
    return find.found;
}

void o_par_get(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    // A property hides a parameter of the same name: if both the object and its creating action
    // have "width", the property answers and the action is not asked.
    if (o == nullptr || property_by_name(o, suffix, result))
        return;
    if (Zor_action* creator = o->get_is_created_by())
        pcl_par_to_value(pcl_action_par_by_name(creator, suffix), result);
}

zor_boolean o_par_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return false;
    // Setting looks at the property nodes of the object's type only, while o_par_get also reads
    // the creating action. A name that matches no node changes nothing and still returns true; a
    // missing object returns false.
    std::vector<zor_node_rec*> nodes;
    dbm_collect_property_nodes(o->get_main_type(), nodes);
    for (zor_node_rec* n : nodes)
        if (n->name != nullptr && std::strcmp(n->name, suffix) == 0)
            return pcl_edit_par_by_node(nullptr, o, n, value, false);
    return true;
}

void o_has_changed(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    struct Find {
        const char* name;
        // Three states: -1 means no property of that name, 0 found but not given, 1 found and
        // given. A plain boolean could not tell "not given" from "not found", and only the latter
        // goes on to the creating action.
        int given = -1;
    } find{suffix};
    o->traverse_par_sequence([](Zor_par* p, void* d) {
        auto* f = static_cast<Find*>(d);
        zor_node_rec* node = p->get_node();
        if (f->given < 0 && node != nullptr && node->name != nullptr && std::strcmp(node->name, f->name) == 0) {
            f->given = p->is_given() ? 1 : 0;
            dbm_stop_traverse();
        }
    }, &find);
    if (find.given >= 0) {
        kex_return_boolean(result, find.given == 1);
        return;
    }
    if (Zor_action* creator = o->get_is_created_by())
        if (Zor_par* p = pcl_action_par_by_name(creator, suffix))
            kex_return_boolean(result, p->is_given());
}

// ---- user attributes ---------------------------------------------------------------------------------

std::vector<Dbm_attrib_entry> attributes(Zor_object* o)
{
    // The entries are gathered first and looked at afterwards, so the callers can loop, filter and
    // leave early without working inside the traversal.
    std::vector<Dbm_attrib_entry> entries;
    o->traverse_user_attribs([](const Dbm_attrib_entry& e, void* d) {
        static_cast<std::vector<Dbm_attrib_entry>*>(d)->push_back(e);
    }, &entries);
    return entries;
}

void attribute_names(Kex_symbol_rec* cell, Kex_symbol_rec* result, bool referenced_only)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    Kex_symbol_rec name;
    for (const Dbm_attrib_entry& e : attributes(o)) {
        const char* n = e.name.content();
        // Names that begin with '$' are kept out of the user lists. With "color" and "$_size"
        // stored, only "color" is listed here; o_attribs_symbol lists the other as "size".
        if (n == nullptr || n[0] == '$' || (referenced_only && e.referenced == nullptr))
            continue;
        name.set_string(n);
        kex_store_group_symbol(result, &name);
    }
}

void o_attribs_user(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { attribute_names(c, r, false); }
void o_attribs_ref_user(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { attribute_names(c, r, true); }

// The stored text of a user attribute is model data: it is evaluated in a
// restricted area, which can run no program.
void evaluate_attribute(Zor_object* o, const std::string& name, Kex_symbol_rec* result)
{
    const char* text = o->get_user_attrib(name.c_str());
    if (text == nullptr)
        return;
    // A missing attribute leaves the result alone, whereas a text that fails to evaluate marks it
    // invalid, so a script can tell the two apart.
    if (pcl_evaluate_restricted(text, result) != 0)
        result->set_invalid();
}

void o_user_attribute(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    // A '$' name is refused here, in line with the list of attribute_names; the "$_" ones are
    // reached through o_symbol.
    if (o != nullptr && suffix[0] != '$')
        evaluate_attribute(o, suffix, result);
}

void o_exp_user(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr || suffix[0] == '$')
        return;
    // The text is returned as stored, without evaluation; o_user_attribute evaluates the same
    // text.
    if (const char* text = o->get_user_attrib(suffix))
        kex_return_string(result, text);
}

void o_ref_user(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o != nullptr && suffix[0] != '$')
        put_object(result, o->find_user_attrib_by_name(suffix));
}

void o_attribs_symbol(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    kex_init_group_return(result);
    Kex_symbol_rec name;
    for (const Dbm_attrib_entry& e : attributes(o)) {
        const char* n = e.name.content();
        // Only the prefix "$_" counts, and it is cut off: "$_size" is listed as "size", the name
        // o_symbol expects. A name such as "$x" appears neither here nor in the user lists.
        if (n == nullptr || std::strncmp(n, "$_", 2) != 0)
            continue;
        name.set_string(n + 2);
        kex_store_group_symbol(result, &name);
    }
}

void o_symbol(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    if (Zor_object* o = object_of(cell))
        evaluate_attribute(o, std::string("$_") + suffix, result);
}

void o_ref_symbol(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // The joined string is a temporary that lives until the end of the whole statement, so the
    // pointer from c_str stays valid during the lookup.
    if (Zor_object* o = object_of(cell))
        put_object(result, o->find_user_attrib_by_name((std::string("$_") + suffix).c_str()));
}

void o_attrib(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (o == nullptr)
        return;
    // The name is taken as it stands, with no test for '$', so this reads user, "$_" and other '$'
    // attributes alike, as plain text.
    if (const char* text = o->get_user_attrib(suffix))
        kex_return_string(result, text);
}

// ---- the value -------------------------------------------------------------------------------------------

Zor_value* main_value(Zor_object* o)
{
    // Null if the object has no main value node or no value for it; each caller tests for that
    // before using the value.
    zor_node_rec* node = main_objval(o);
    return node != nullptr ? o->GET_OBJVAL(node) : nullptr;
}

void o_value(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    if (Zor_value* v = o != nullptr ? main_value(o) : nullptr)
        v->WRITE_TO_SYMBOL(result, &dbm_read_write_for_dialog);
}

zor_boolean o_value_set(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* value)
{
    Zor_object* o = object_of(cell);
    // Without a value there is nothing to write into and the set returns false. Otherwise the same
    // dialog read-write settings apply as in o_value, so both directions use one form.
    Zor_value* v = o != nullptr ? main_value(o) : nullptr;
    return v != nullptr && dbm_read_value_from_symbol(v, value, &dbm_read_write_for_dialog);
}

void o_zor_value(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    // Hands out the value as an object, where o_value writes its contents into the symbol.
    if (Zor_value* v = o != nullptr ? main_value(o) : nullptr)
        kex_return_object(result, &kex_zor_value_type, v);
}

void o_filename(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_object* o = object_of(cell);
    // Three sources are tried in order: the file name in the record, the provided attribute, and
    // the name of the active model. Without a record none of them is asked.
    Zor_basket_rec* record = user_record(o);
    if (record == nullptr)
        return;
    const char* file = record->file_name.content();
    // An empty file name counts as none and lets the search go on.
    if (file != nullptr && *file != 0) {
        kex_return_string(result, file);
        return;
    }
    if (run_attrib_provided("Zor_object", cell, "filename", suffix, result))
        return;
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    // The object's own name serves only if it owns the model of the active basket and its
    // flag_name is set.
    if (model != nullptr && model->get_owner() == o && o->get_flag(flag_name) && o->get_name() != nullptr)
        kex_return_string(result, o->get_name());
}

void o_master_node(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_basket_rec* record = user_record(object_of(cell));
    if (record != nullptr && record->get_owner() != nullptr)
        put_node(result, record->get_owner()->get_main_type());
}

void o_required_udx_nodes(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // The record is only a condition here; the answer comes entirely from the provided attribute.
    if (user_record(object_of(cell)) != nullptr)
        run_attrib_provided("Zor_object", cell, "required_udx_nodes", suffix, result);
}

void o_symbolic_name(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    // Asked for only when the record has a non-empty file name; otherwise the result stays
    // untouched.
    Zor_basket_rec* record = user_record(object_of(cell));
    const char* file = record != nullptr ? record->file_name.content() : nullptr;
    if (file != nullptr && *file != 0)
        run_attrib_provided("Zor_object", cell, "symbolic_name", suffix, result);
}

}  // namespace object_attr
