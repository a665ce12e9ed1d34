// Script attributes of actions, values and parameters, and the rules by
// which a parameter becomes a KEX value (shared with model objects).

#include "pcl/run_attrib.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// ---- conversion of parameters ---------------------------------------------------------------

namespace {

// Installed as the destructor of the parameter type by pcl_return_parameter, for cells that own
// their parameter. The release has to come before the delete, since it works on the content while
// the object still exists.
void destroy_parameter(void* element)
{
    auto* par = static_cast<Zor_par*>(element);
    par->release();
    delete par;
}

bool user_value(const Zor_value* value)
{
    return value != nullptr && cdl_node_is_udv_node(value->get_node());
}

// A value as a KEX value: a user-defined value gives the value it holds,
// any other the value object itself (or, for properties, a copy).
void value_cell(Zor_value* value, Kex_symbol_rec* result, bool copy)
{
    // A null value leaves the result cell untouched, so the caller's cell stays as it was.
    if (value == nullptr)
        return;
    // This test comes before the copy test: a user-defined value is written out as plain script
    // data, so the copy flag makes no difference to it.
    if (user_value(value)) {
        value->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
        return;
    }
    // Without a copy the cell refers to the parameter's own value object and does not own it.
    if (!copy) {
        pcl_return_value(result, value, false);
        return;
    }
    // The duplicate is made from the same schema node and then filled. It is returned as owned, so
    // it belongs to the cell and not to the property it came from.
    Zor_value* duplicate = dbm_new_value(value->get_node());
    if (duplicate == nullptr)
        return;
    duplicate->COPY(value, 0);
    pcl_return_value(result, duplicate, true);
}

// A chain as a script group: a container becomes a group of its members;
// what is not set is left out.
class Group_builder : public Dbm_par_visitor {
public:
    // The result is made a group before the walk starts, so a chain with nothing set still gives
    // an empty group rather than an untouched cell.
    Group_builder(Kex_symbol_rec* result, bool copies) : copies_(copies)
    {
        kex_init_group_return(result);
        groups_.push_back(result);
    }

    void visit_object(Zor_par* p, zor_node_rec*) override
    {
        if (!p->is_set())
            return;
        Kex_symbol_rec cell;
        cell.set_object(&kex_zor_object_type, p->get_object());
        kex_store_group_symbol(groups_.back(), &cell);
    }
    void visit_value(Zor_par* p, zor_node_rec*) override
    {
        if (!p->is_set())
            return;
        Kex_symbol_rec cell;
        value_cell(p->get_value(), &cell, copies_);
        kex_store_group_symbol(groups_.back(), &cell);
    }
    // An enum is represented by the name of its chosen node, as a string.
    void visit_enum(Zor_par* p, zor_node_rec*) override
    {
        if (!p->is_set())
            return;
        Kex_symbol_rec cell;
        cell.set_string(dbm_node_name(p->get_enum()));
        kex_store_group_symbol(groups_.back(), &cell);
    }
    bool enter_sequence(Zor_par* p, zor_node_rec*) override { return open(p); }
    bool enter_star(Zor_par* p, zor_node_rec*) override { return open(p); }
    void leave_sequence(Zor_par*, zor_node_rec*) override { close(); }
    void leave_star(Zor_par*, zor_node_rec*) override { close(); }
    // Refusing to enter keeps the content of an alternative out of the group, and nothing is
    // stored in its place.
    bool enter_alt(Zor_par*, zor_node_rec*) override { return false; }

private:
    // Starts a nested group that takes the following members until close. For a chain of a value
    // 5, a set sequence holding objects a and b, and an unset parameter, the outer group ends up
    // as {5, {a, b}}. An unset container returns false before anything is pushed, so it must not
    // be followed by a close.
    bool open(Zor_par* p)
    {
        if (!p->is_set())
            return false;
        // The cell lives on the heap because groups_ keeps its plain address: growth of inner_
        // moves the unique_ptr but not the cell it points to.
        inner_.push_back(std::make_unique<Kex_symbol_rec>());
        kex_init_group_return(inner_.back().get());
        groups_.push_back(inner_.back().get());
        return true;
    }
    // Must match one successful open, as it pops both stacks without checking that they hold an
    // inner group.
    void close()
    {
        // Ownership is taken out first so that the finished group outlives the pop from inner_.
        // After groups_ is popped too, its last entry is the enclosing group, which is where the
        // finished one is stored.
        std::unique_ptr<Kex_symbol_rec> group = std::move(inner_.back());
        inner_.pop_back();
        groups_.pop_back();
        kex_store_group_symbol(groups_.back(), group.get());
    }

    // Passed on to value_cell for each value: true stores duplicates, false stores the parameter's
    // own value objects.
    bool copies_;
    // The stack of open groups, innermost last. The bottom entry is the caller's result, which is
    // not owned here, so this stack is always one longer than inner_.
    std::vector<Kex_symbol_rec*> groups_;
    // Owns the cells of the nested groups that are still open, in the same order as the entries of
    // groups_ above the bottom one.
    std::vector<std::unique_ptr<Kex_symbol_rec>> inner_;
};

void chain_to_group(Zor_par* first, Kex_symbol_rec* result, bool copies)
{
    Group_builder builder(result, copies);
    dbm_walk_pars(first, builder);
}

}  // namespace

void pcl_par_to_value(Zor_par* par, Kex_symbol_rec* result)
{
    if (par == nullptr)
        return;
    // Values are handled ahead of the is_set test, so here a value object is returned whenever
    // there is one, even if the parameter does not count as set. Inside a group, visit_value
    // leaves such a parameter out.
    if (par->kind() == typ_value) {
        value_cell(par->get_value(), result, false);
        return;
    }
    if (!par->is_set())
        return;
    switch (par->kind()) {
    case typ_object:
    case typ_any:
        kex_return_object(result, &kex_zor_object_type, par->get_object());
        break;
    case typ_enum:
        kex_return_string(result, dbm_node_name(par->get_enum()));
        break;
    // A sequence or star at the top gives a group of its content directly, while one nested in a
    // chain becomes a group within the group.
    case typ_seq:
    case typ_star:
        chain_to_group(static_cast<Zor_par*>(par->get_content()), result, false);
        break;
    // Other kinds, such as an alternative, leave the result untouched.
    default:
        break;
    }
}

void pcl_par_chain_to_group(Zor_par* first, Kex_symbol_rec* result)
{
    chain_to_group(first, result, false);
}

// Differs from pcl_par_chain_to_group only in that values which are not user-defined are
// duplicated, so the script holds its own copies.
void pcl_property_chain_to_group(Zor_par* first, Kex_symbol_rec* result)
{
    chain_to_group(first, result, true);
}

// Unlike pcl_par_to_value, this demands is_set for values as well, returns them as copies, and
// gives nothing for sequences and stars. Those go through pcl_property_chain_to_group.
void pcl_property_to_value(Zor_par* par, Kex_symbol_rec* result)
{
    if (par == nullptr || !par->is_set())
        return;
    switch (par->kind()) {
    case typ_object:
    case typ_any:
        kex_return_object(result, &kex_zor_object_type, par->get_object());
        break;
    case typ_enum:
        kex_return_string(result, dbm_node_name(par->get_enum()));
        break;
    case typ_value:
        value_cell(par->get_value(), result, true);
        break;
    default:
        break;
    }
}

// Looks in two ways: first through the parameters the action actually has, then through the schema
// nodes of its action type. Null means that neither way led to an existing parameter.
Zor_par* pcl_action_par_by_name(Zor_action* action, const char* name)
{
    if (action == nullptr || name == nullptr)
        return nullptr;
    struct Find {
        const char* name;
        Zor_par* found = nullptr;
    } find{name};
    // The callback cannot end the traversal, so it keeps the first match by testing that found is
    // still null. With two parameters of the same name, the one visited first wins.
    action->traverse_pars([](Zor_par* p, void* d) {
        auto* f = static_cast<Find*>(d);
        zor_node_rec* node = p->get_node();
        if (f->found == nullptr && node != nullptr && node->name != nullptr && std::strcmp(node->name, f->name) == 0)
            f->found = p;
    }, &find, true, true);
    if (find.found != nullptr)
        return find.found;
    // A schema node with the right name but no parameter in the action does not end the search; a
    // later node of the same name may still have one.
    for (zor_node_rec* n = cdl_get_pars_of_action(action->get_node()); n != nullptr; n = n->right)
        if (n->name != nullptr && std::strcmp(n->name, name) == 0)
            if (Zor_par* p = dbm_find_par_of_node(action->get_pars(), n))
                return p;
    return nullptr;
}

void pcl_return_parameter(Kex_symbol_rec* result, Zor_par* par, bool owned)
{
    // The destructor is set when the first owned parameter is returned, and one already present is
    // kept. It must be in place before an owning cell is handed out, as that cell relies on it to
    // free the parameter.
    if (owned && kex_parameter_type.destruct == nullptr)
        kex_parameter_type.destruct = destroy_parameter;
    kex_return_object(result, owned ? 1 : 0, &kex_parameter_type, par);
}

// ---- "Zor_action" ------------------------------------------------------------------------------

namespace {

// The cast is unchecked, so this may only be used by attributes declared for the action type. The
// callers test for null and then leave the result untouched.
Zor_action* action_of(Kex_symbol_rec* cell)
{
    return static_cast<Zor_action*>(cell->deref()->get_object_value());
}

// A parameter of the action's schema node by name whose parameter exists.
Zor_par* par_by_node_name(Zor_action* action, const char* name, zor_node_rec** node_out = nullptr)
{
    for (zor_node_rec* n = cdl_get_pars_of_action(action->get_node()); n != nullptr; n = n->right) {
        if (n->name == nullptr || std::strcmp(n->name, name) != 0)
            continue;
        // Matching the name is not enough, the action must also have a parameter for that node.
        // Otherwise the loop goes on to later nodes of the same name.
        if (Zor_par* p = dbm_find_par_of_node(action->get_pars(), n)) {
            if (node_out != nullptr)
                *node_out = n;
            return p;
        }
    }
    return nullptr;
}

void flag_answer(Kex_symbol_rec* cell, Kex_symbol_rec* result, uint32_t flag)
{
    if (Zor_action* a = action_of(cell))
        kex_return_boolean(result, a->get_flag(flag));
}

void a_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_action* a = action_of(cell))
        kex_return_object(result, &kex_node_type, a->get_node());
}

void a_result(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_action* a = action_of(cell);
    if (a != nullptr && a->select_result() != nullptr)
        kex_return_object(result, &kex_zor_object_type, a->select_result());
}

// The layer is the object that owns the action's basket. An action without a basket, or with a
// basket that has no owner, gives nothing.
void a_layer(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_action* a = action_of(cell);
    Zor_basket_rec* basket = a != nullptr ? a->get_basket() : nullptr;
    if (basket != nullptr && basket->get_owner() != nullptr)
        kex_return_object(result, &kex_zor_object_type, basket->get_owner());
}

void a_first_exec(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { flag_answer(c, r, flag_first_exec); }
void a_under_evaluation(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { flag_answer(c, r, flag_under_evaluation); }
void a_evaluated(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { flag_answer(c, r, flag_evaluated); }
void a_inherited(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { flag_answer(c, r, flag_inherited); }
void a_valid(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { flag_answer(c, r, flag_valid); }

void a_allpars(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_action* a = action_of(cell))
        pcl_par_chain_to_group(a->get_pars(), result);
}

// Returns the parameters themselves, where allpars returns their converted values. Only the top
// level of the chain is listed, so a set sequence is one entry.
void a_list_parameter(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_action* a = action_of(cell);
    if (a == nullptr)
        return;
    kex_init_group_return(result);
    for (Zor_par* p = a->get_pars(); p != nullptr; p = p->get_next()) {
        if (!p->is_set())
            continue;
        Kex_symbol_rec entry;
        // The entry is not owned: the parameter stays in the action's chain, and dropping the list
        // must not delete it.
        pcl_return_parameter(&entry, p, false);
        kex_store_group_symbol(result, &entry);
    }
}

void effects(Kex_symbol_rec* cell, Kex_symbol_rec* result, bool hidden_too)
{
    Zor_action* a = action_of(cell);
    if (a == nullptr)
        return;
    // Done before the loop so that an action without visible effects gives an empty group.
    kex_init_group_return(result);
    for (Zor_object* e : a->get_effects())
        if (hidden_too || !e->get_flag(flag_hidden_effect))
            kex_store_group_object(result, &kex_zor_object_type, e);
}

void a_list_effects(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { effects(c, r, false); }
void a_list_all_effects(Kex_symbol_rec* c, const char*, Kex_symbol_rec* r) { effects(c, r, true); }

// The suffix is the part matched by the star, so "par_radius" looks up the parameter "radius". An
// unknown name gives a null parameter, which pcl_par_to_value ignores.
void a_par_get(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    if (Zor_action* a = action_of(cell))
        pcl_par_to_value(pcl_action_par_by_name(a, suffix), result);
}

zor_boolean a_par_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* value)
{
    Zor_action* a = action_of(cell);
    if (a == nullptr)
        return false;
    // The search goes by schema node and not by existing parameter, so the edit is also reached
    // for a parameter the action does not have yet. The first node with the name decides the
    // outcome.
    for (zor_node_rec* n = cdl_get_pars_of_action(a->get_node()); n != nullptr; n = n->right)
        if (n->name != nullptr && std::strcmp(n->name, suffix) == 0)
            return pcl_edit_par_by_node(a, nullptr, n, value, false);
    return true;
}

// A name without an existing parameter leaves the result untouched instead of answering false, so
// scripts can meet three outcomes here and in is_set.
void a_has_changed(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_action* a = action_of(cell);
    if (Zor_par* p = a != nullptr ? par_by_node_name(a, suffix) : nullptr)
        kex_return_boolean(result, p->is_given());
}

void a_is_set(Kex_symbol_rec* cell, const char* suffix, Kex_symbol_rec* result)
{
    Zor_action* a = action_of(cell);
    if (Zor_par* p = a != nullptr ? par_by_node_name(a, suffix) : nullptr)
        kex_return_boolean(result, p->is_set());
}

// ---- "Zor_value" -------------------------------------------------------------------------------

Zor_value* value_of(Kex_symbol_rec* cell)
{
    return pcl_read_value(cell);
}

void v_value_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_value* v = value_of(cell))
        kex_return_object(result, &kex_node_type, v->get_node());
}

// Writes out the data of any value, including those that value_cell would return as a value
// object.
void v_alldata(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_value* v = value_of(cell))
        v->WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
}

// Changes the value object in place. It reports failure when the cell gives no value or the new
// data cannot be read into it.
zor_boolean v_alldata_set(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* value)
{
    Zor_value* v = value_of(cell);
    return v != nullptr && dbm_read_value_from_symbol(v, value, &dbm_read_write_for_kex);
}

// ---- "parameter" --------------------------------------------------------------------------------

Zor_par* par_of(Kex_symbol_rec* cell)
{
    return static_cast<Zor_par*>(cell->deref()->get_object_value());
}

void p_kind(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_par* p = par_of(cell);
    if (p == nullptr)
        return;
    zor_node_rec* node = p->get_node();
    // The type name is taken from the node below the parameter's node and stays empty if there is
    // none. With a lower node named "face", an object parameter reads "objectparameter  of type
    // face", with both spaces.
    std::string type = node != nullptr && node->down != nullptr ? dbm_node_name(node->down) : "";
    std::string text;
    switch (p->kind()) {
    case typ_object: text = "objectparameter  of type " + type; break;
    case typ_value: text = "valueparameter  of type " + type; break;
    case typ_enum: text = "enumparameter  of type " + type; break;
    case typ_star: text = "starparameter"; break;
    case typ_alt: text = "altparameter"; break;
    case typ_seq: text = "seqparameter"; break;
    // Kinds not listed, such as typ_any, still return a string, but an empty one.
    default: break;
    }
    // Limits the answer to 999 characters by cutting off the end of a long type name.
    if (text.size() > 999)
        text.resize(999);
    kex_return_string(result, text.c_str());
}

void p_value(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    pcl_par_to_value(par_of(cell), result);
}

void p_type(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_par* p = par_of(cell))
        kex_return_object(result, &kex_node_type, p->get_node());
}

void p_given(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    if (Zor_par* p = par_of(cell))
        kex_return_boolean(result, p->is_given());
}

// A star in a name stands for the suffix handed to the function. Only "par_*" has a fourth entry,
// the function that sets it; the others can only be read.
Kex_attrib_decl action_declarations[] = {
    {"type", &kex_zor_action_type, a_type},
    {"result", &kex_zor_action_type, a_result},
    {"layer", &kex_zor_action_type, a_layer},
    {"first_exec", &kex_zor_action_type, a_first_exec},
    {"under_evaluation", &kex_zor_action_type, a_under_evaluation},
    {"allpars", &kex_zor_action_type, a_allpars},
    {"evaluated", &kex_zor_action_type, a_evaluated},
    {"inherited", &kex_zor_action_type, a_inherited},
    {"valid", &kex_zor_action_type, a_valid},
    {"list_parameter", &kex_zor_action_type, a_list_parameter},
    {"list_effects", &kex_zor_action_type, a_list_effects},
    {"list_all_effects", &kex_zor_action_type, a_list_all_effects},
    {"par_*", &kex_zor_action_type, a_par_get, a_par_set},
    {"has_changed_*", &kex_zor_action_type, a_has_changed},
    {"is_set_*", &kex_zor_action_type, a_is_set},
};

Kex_attrib_decl value_declarations[] = {
    {"value_type", &kex_zor_value_type, v_value_type},
    {"alldata", &kex_zor_value_type, v_alldata, v_alldata_set},
};

Kex_attrib_decl parameter_declarations[] = {
    {"kind", &kex_parameter_type, p_kind},
    {"value", &kex_parameter_type, p_value},
    {"type", &kex_parameter_type, p_type},
    {"has_changed", &kex_parameter_type, p_given},
    {"is_set", &kex_parameter_type, p_given},
};

}  // namespace

// Empty on purpose: the call from run_attrib_link_units makes the linker take this unit from a
// library, and with it the static declaration tables above, which no other code refers to by name.
void run_attrib_action_link_unit() {}
