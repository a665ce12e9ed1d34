// The journal's statements: binding variables, creating, editing, naming,
// redefining, deleting, attributes, layers and removals.

#include "dbm/dbm_journal.h"
#include "journal/dbm_value_objects_state.h"

#include "dbm/cdl_schema.h"
#include "records/dbm_eval_state.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/id_manager.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>


namespace {

std::vector<Dbm_after_creation_statement>& after_creation_statements()
{
    static std::vector<Dbm_after_creation_statement> routines;
    return routines;
}

Kex_textline& line()
{
    return *dbm_protocol_line();
}

void ref(Zor_object* object)
{
    line().add(dbm_object_variable(object).c_str());
}

void ref(Zor_action* action)
{
    line().add(dbm_action_variable(action).c_str());
}

// The owner of an element's basket when that basket is not the active one
// (the statement then names it after the number literal).
Zor_object* foreign_owner(Zor_basket_rec* basket)
{
    if (basket == nullptr || basket == dbm_get_active_basket())
        return nullptr;
    return basket->get_owner();
}

// The name under which the basket of an object without a statement of its
// own finds it, when this run gave the object its number: a replay numbers
// what it makes (a copy read from a clipboard file, a model merged in) in a
// run of its own, so the number literal would find nothing there. None when
// the object has no name or its name finds another object.
const char* name_that_finds(Zor_object* object, Zor_basket_rec* basket)
{
    const char* name = object->get_flag(flag_name) ? object->get_name() : nullptr;
    if (name == nullptr || *name == 0 || basket == nullptr || !glob_id_manager.is_own_number(object->get_unique_nr()))
        return nullptr;
    return basket->find_object_by_name(name) == object ? name : nullptr;
}

// A value's script form as the journal writes it: the model objects it
// holds (a layer reference, the members of a group) by their journal
// variables, the actions by theirs, the schema nodes (a view's viewport type, its object types and
// vis methods) by their paths, lists in braces, everything else as its
// literal. The literal form of an object or a node is empty, and an empty
// argument either drops it from the replay or does not read at all.
bool is_reference(const Kex_symbol_rec& c)
{
    return c.get_object_type() == &kex_zor_object_type || c.get_object_type() == &kex_zor_action_type ||
           c.get_object_type() == &kex_node_type;
}

bool holds_reference(const Kex_symbol_rec& cell)
{
    const Kex_symbol_rec* c = cell.deref();
    if (is_reference(*c))
        return true;
    element_pointer at = nullptr;
    for (bool more = c->type() == symbol_group && kex_group_get_first(c, &at); more; more = kex_group_next(&at))
        if (holds_reference(*at))
            return true;
    return false;
}

void write_reference(const Kex_symbol_rec& c, Kex_textline& target)
{
    std::string text;
    if (c.get_object_type() == &kex_zor_object_type) {
        if (const auto* object = static_cast<const Zor_object*>(c.get_object_value()))
            text = dbm_object_variable(object);
    } else if (c.get_object_type() == &kex_zor_action_type) {
        if (const auto* action = static_cast<const Zor_action*>(c.get_object_value()))
            text = dbm_action_variable(action);
    } else {
        text = dbm_node_path(static_cast<const zor_node_rec*>(c.get_object_value()));
    }
    target.add(text.empty() ? "nothing" : text.c_str());
}

// The action whose creation statement is being written. Its own result
// and side results are made again by its evaluation when the statement is
// replayed (a balloon's attribute source names the balloon itself): binding
// one first would need the action before its statement exists.
Zor_action* creating_action = nullptr;

// The action whose creation statement's arguments are being written: the
// objects made from values for it are written as those values.
Zor_action* writing_action = nullptr;

// Whether an object made from a value has a plain literal (one that names
// no element) that its one object value reads back from.
bool has_plain_value_form(Zor_object* object)
{
    Zor_value* value = object->GET_OBJVAL(cdl_get_objvals_of_object(object->get_main_type()));
    if (value == nullptr)
        return false;
    zor_boolean saved = dbm_writing_journal_value;
    dbm_writing_journal_value = true;
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    dbm_writing_journal_value = saved;
    return cell.type() != symbol_invalid && !holds_reference(cell);
}

// Binds an object that a statement's arguments refer to.
void bind_argument(Zor_object* object)
{
    if (object == nullptr)
        return;
    if (creating_action != nullptr && object->get_is_created_by() == creating_action)
        return;
    object->protocol_reference();
}

// Binds the model objects that a value's script form holds, so that the
// literal's variables are known when the statement is replayed; values that
// report their objects themselves have done so already.
void bind_literal_objects(const Kex_symbol_rec& cell)
{
    const Kex_symbol_rec* c = cell.deref();
    if (c->get_object_type() == &kex_zor_object_type) {
        bind_argument(static_cast<Zor_object*>(c->get_object_value()));
        return;
    }
    if (c->get_object_type() == &kex_zor_action_type) {
        if (auto* action = static_cast<Zor_action*>(c->get_object_value()))
            action->protocol_reference();
        return;
    }
    element_pointer at = nullptr;
    for (bool more = c->type() == symbol_group && kex_group_get_first(c, &at); more; more = kex_group_next(&at))
        bind_literal_objects(*at);
}

void bind_value_references(Zor_value* value, zor_node_rec* value_node)
{
    if (value == nullptr)
        return;
    if (dbm_node_has_attribute(value_node, att_value_ref_object))
        value->FIND_OBJECT([](Zor_object** r, void*) { bind_argument(*r); }, nullptr);
    if (dbm_node_has_attribute(value_node, att_value_ref_action))
        value->FIND_ACTION([](Zor_action** r, void*) {
            if (*r != nullptr)
                (*r)->protocol_reference();
        }, nullptr);
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    if (cell.type() != symbol_invalid)
        bind_literal_objects(cell);
}

void bind_id_objects(const Zor_id* id)
{
    if (id == nullptr)
        return;
    for (uint16_t i = 0; i < id->count; ++i)
        if (Zor_object* o = id->refs()[i].object)
            o->protocol_reference();
}

// The object's object values, each as a literal, after the parameters.
void write_objvals(Zor_object* object, zor_boolean& first)
{
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right) {
        if (dbm_node_has_attribute(n, att_objval_temporary))
            continue;
        if (Zor_value* value = object->GET_OBJVAL(n))
            dbm_protocol_value_arg(value, first);
    }
}

void bind_objvals(Zor_object* object)
{
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right)
        bind_value_references(object->GET_OBJVAL(n), n->down);
}

// Writes a property list (built for the call when the object has none).
void write_properties(Zor_object* object, Dbm_protocol_par_context& context)
{
    if (object == nullptr)
        return;
    bool temporary = object->get_master_action() == nullptr;
    if (temporary)
        object->build_par_sequence(nullptr, false);
    dbm_protocol_par_list(object->get_master_action(), context);
    if (temporary)
        object->free_par_sequence();
}

void bind_properties(Zor_object* object)
{
    if (object != nullptr)
        object->traverse_par_sequence(dbm_protocol_references, nullptr);
}

}  // namespace

// ---- values and parameters ----------------------------------------------------------------

void Zor_value::protocol_value(Zor_value* value)
{
    if (!dbm_protocol_on() || value == nullptr)
        return;
    zor_boolean saved = dbm_writing_journal_value;
    dbm_writing_journal_value = true;
    bool ok = dbm_write_value_literal(value, line());
    dbm_writing_journal_value = saved;
    // The argument keeps its place: an empty one does not read back.
    if (!ok) {
        mes_printf("Error in protocol for value %s\n", dbm_node_name(value->get_node()));
        line().add("nothing");
    }
}

namespace {

void write_literal(const Kex_symbol_rec& cell, Kex_textline& target)
{
    const Kex_symbol_rec* c = cell.deref();
    if (!holds_reference(*c)) {
        target.print_symbol(c, 0, 0, 0, 1);
        return;
    }
    if (is_reference(*c)) {
        write_reference(*c, target);
        return;
    }
    if (c->type() == symbol_group) {
        target.add("{");
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(c, &at), first = true; more; more = kex_group_next(&at), first = false) {
            if (!first)
                target.add(", ");
            write_literal(*at, target);
        }
        target.add("}");
    }
}

}  // namespace

zor_boolean dbm_write_value_literal(Zor_value* value, Kex_textline& target)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    if (cell.type() == symbol_invalid)
        return false;
    write_literal(cell, target);
    return true;
}

void dbm_protocol_value_arg(Zor_value* value, zor_boolean& first)
{
    if (!dbm_protocol_on())
        return;
    if (!first)
        line().add(", ");
    first = false;
    Zor_value::protocol_value(value);
}

namespace {

// A parameter's journal form: containers as lists in braces, the members of
// a list separated by commas. The outermost list's state is the caller's.
class Par_protocol : public Dbm_par_visitor {
public:
    explicit Par_protocol(Dbm_protocol_par_context& context) : context_(context) {}

    void visit_object(Zor_par* par, zor_node_rec*) override
    {
        if (!begin(par) || empty(par))
            return;
        Zor_object* object = par->get_object();
        if (writing_action != nullptr && context_.action == writing_action &&
            dbm_value_object_waits_for(object, writing_action) && has_plain_value_form(object)) {
            // The replay's call makes it again from this value.
            zor_boolean saved = dbm_writing_journal_value;
            dbm_writing_journal_value = true;
            dbm_write_value_literal(object->GET_OBJVAL(cdl_get_objvals_of_object(object->get_main_type())), line());
            dbm_writing_journal_value = saved;
            dbm_value_object_written(object);
            return;
        }
        ref(object);
    }
    void visit_value(Zor_par* par, zor_node_rec*) override
    {
        if (begin(par) && !empty(par))
            Zor_value::protocol_value(par->get_value());
    }
    void visit_enum(Zor_par* par, zor_node_rec*) override
    {
        if (begin(par) && !empty(par))
            line().add(dbm_kex_quote(dbm_node_name(par->get_enum())).c_str());
    }
    bool enter_sequence(Zor_par* par, zor_node_rec*) override { return open(par); }
    bool enter_star(Zor_par* par, zor_node_rec*) override { return open(par); }
    void leave_sequence(Zor_par*, zor_node_rec*) override { close(); }
    void leave_star(Zor_par*, zor_node_rec*) override { close(); }
    bool enter_alt(Zor_par* par, zor_node_rec* node) override
    {
        visit_other(par, node);
        return false;
    }
    void visit_other(Zor_par* par, zor_node_rec*) override
    {
        if (begin(par))
            dbm_severe("protocol error : invalid parameter type");
    }

private:
    // Writes the empty argument of content from an optional. The script
    // language has no empty slot in an argument list: an unbound name
    // reads as the empty argument, and no journal statement binds this one.
    bool empty(Zor_par* par)
    {
        if (!context_.optionals_empty || !par->is_from_optional())
            return false;
        line().add("nothing");
        return true;
    }
    // False for a property that the creating action suppresses.
    bool begin(Zor_par* par)
    {
        Zor_action* action = context_.action;
        if (action != nullptr && dbm_node_has_attribute(action->get_node(), att_action_suppress_props) &&
            action->SUPPRESS_PROP(par->get_node(), context_.object))
            return false;
        zor_boolean& first = inner_.empty() ? context_.first : inner_.back().first;
        if (!first)
            line().add(", ");
        first = false;
        return true;
    }
    bool open(Zor_par* par)
    {
        if (!begin(par))
            return false;
        line().add("{");
        inner_.push_back(List{});
        return true;
    }
    void close()
    {
        inner_.pop_back();
        line().add("}");
    }

    struct List {
        zor_boolean first = true;
    };
    Dbm_protocol_par_context& context_;
    std::vector<List> inner_;
};

// Binds what a parameter and its members refer to.
class Reference_binder : public Dbm_par_visitor {
public:
    explicit Reference_binder(bool skip_optionals) : skip_optionals_(skip_optionals) {}
    void visit_object(Zor_par* par, zor_node_rec*) override
    {
        // Content from an optional is written as the empty argument: its
        // object is not named by the statement.
        if (skip_optionals_ && par->is_from_optional())
            return;
        bind_argument(par->get_object());
    }
    void visit_value(Zor_par* par, zor_node_rec* node) override
    {
        bind_value_references(par->get_value(), node != nullptr ? node->down : nullptr);
    }

private:
    bool skip_optionals_;
};

// Passed to dbm_protocol_references by the statements whose arguments
// leave optional content empty.
bool statement_leaves_optionals_empty = true;

}  // namespace

void dbm_protocol_par(Zor_par* par, void* data)
{
    auto* context = static_cast<Dbm_protocol_par_context*>(data);
    if (!dbm_protocol_on() || par == nullptr)
        return;
    Par_protocol protocol(*context);
    dbm_walk_par(par, protocol);
}

void dbm_protocol_par_list(Zor_par* first, Dbm_protocol_par_context& context)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        dbm_protocol_par(p, &context);
}

void dbm_protocol_references(Zor_par* par, void* data)
{
    if (!dbm_protocol_on() || par == nullptr)
        return;
    Reference_binder binder(data == &statement_leaves_optionals_empty);
    dbm_walk_par(par, binder);
}

// ---- id form ------------------------------------------------------------------------------

void Zor_id::protocol_id(const Zor_id* id, Zor_object* owner_object, int kind)
{
    if (!dbm_protocol_on() || id == nullptr)
        return;
    static const char* const kinds[] = {"\"effect\", ", "\"programmed action\", ", "\"programmed object\", "};
    line().add("id (");
    line().add(kinds[kind >= 0 && kind <= 2 ? kind : 0]);
    ref(owner_object);
    if (id->owner_name != nullptr)
        line().printf(", %s, %d", id->owner_name, int(id->semantic_nr));
    else
        line().printf(", e_%u, %d", id->owner_nr, int(id->semantic_nr));
    for (uint16_t i = 0; i < id->count; ++i) {
        line().add(",");
        ref(id->refs()[i].object);
    }
    line().add(")");
}

// ---- objects --------------------------------------------------------------------------------

void Zor_object::protocol_reference()
{
    if (!dbm_protocol_on())
        return;
    Zor_object* owner = foreign_owner(basket_);
    if (owner != nullptr && owner != this)
        owner->protocol_reference();
    if (get_flag(flag_already_protocolled))
        return;
    if (dbm_value_object_waits(this)) {
        // Named by its value in the statement being written.
        if (dbm_value_object_waits_for(this, creating_action) && has_plain_value_form(this))
            return;
        dbm_value_object_release(this);
    }
    set_flag(flag_already_protocolled, true);
    if (basket_ == dbm_global_basket()) {
        line().printf("e_%u = model (", unique_nr_);
        line().add(dbm_kex_quote(get_name() != nullptr ? get_name() : "").c_str());
        line().add(")\n");
    } else if (get_flag(flag_must_be_protocolled) && !dbm_value_object_was_written(this)) {
        Zor_object* master = find_instance_master();
        Zor_object* instance = master != nullptr ? get_model()->get_owner() : nullptr;
        if (master != nullptr && instance != nullptr) {
            master->protocol_reference();
            instance->protocol_reference();
            ref(this);
            line().add(" = search_obj (");
            ref(master);
            line().add(", ");
            ref(instance);
            line().add(")\n");
        } else {
            protocol_create();
        }
    } else {
        ref(this);
        line().add(" = search_obj (");
        // One made again by an action's statement has its number there, in
        // the replay as here; a name may only come later.
        const char* name = dbm_value_object_was_written(this) ? nullptr : name_that_finds(this, basket_);
        if (name != nullptr)
            line().add(dbm_kex_quote(name).c_str());
        else
            dbm_protocol_expanded_number(unique_nr_);
        if (owner != nullptr) {
            line().add(",");
            ref(owner);
        }
        line().add(")\n");
    }
    dbm_protocol_end_statement();
}

void dbm_protocol_bind_before_rename(Zor_object* object)
{
    // Bound after the rename, an object that its old name did not find
    // (an unnamed copy) would be bound by a name the replay does not know
    // yet.
    if (dbm_protocol_on() && object != nullptr && !object->get_flag(flag_must_be_protocolled) &&
        !object->get_flag(flag_already_protocolled))
        object->protocol_reference();
}

void Zor_object::protocol_create()
{
    if (!dbm_protocol_on())
        return;
    if (is_programmed_number()) {
        Zor_object* owner = foreign_owner(basket_);
        ref(this);
        line().add(" = applic_obj (");
        dbm_protocol_expanded_number(unique_nr_);
        if (owner != nullptr) {
            line().add(",");
            ref(owner);
        }
        line().add(")\n");
    } else if (get_flag(flag_programmed) || is_effect()) {
        Zor_object* owner = basket_ != nullptr ? basket_->get_owner() : nullptr;
        if (owner != nullptr)
            owner->protocol_reference();
        bind_id_objects(get_id());
        ref(this);
        line().printf(" = %s_absolute (", dbm_node_name(get_main_type()));
        Zor_id::protocol_id(get_id(), owner, is_effect() ? dbm_id_kind_effect : dbm_id_kind_programmed_object);
        line().add(")\n");
    } else if (get_is_created_by() == nullptr) {
        bind_properties(this);
        bind_objvals(this);
        ref(this);
        line().printf(" = %s_absolute (", dbm_node_name(get_main_type()));
        Dbm_protocol_par_context context;
        context.object = this;
        write_properties(this, context);
        write_objvals(this, context.first);
        line().add(")\n");
        dbm_protocol_end_statement();
        dbm_protocol_name(this, false);
        return;
    } else {
        mes_printf(" Object cannot be logged ! \n");
        mes_printf("      obj_type: \"%s\" \n", dbm_node_name(get_main_type()));
        return;
    }
    dbm_protocol_end_statement();
}

void dbm_protocol_name(Zor_object* object, zor_boolean force)
{
    if (!dbm_protocol_on() || object == nullptr)
        return;
    if (!object->get_flag(flag_name) && !force)
        return;
    object->protocol_reference();
    line().add("name ( ");
    ref(object);
    line().add(", ");
    const char* name = object->get_name();
    line().add(dbm_kex_quote(name != nullptr ? name : "").c_str());
    line().add(" )\n");
    dbm_protocol_end_statement();
}

void dbm_protocol_edit(Zor_object* object)
{
    if (!dbm_protocol_on() || object == nullptr || object->first_eval_on())
        return;
    if (Zor_action* creator = object->get_is_created_by()) {
        creator->protocol_edit(object);
        return;
    }
    bind_properties(object);
    bind_objvals(object);
    object->protocol_reference();
    line().add("edit (");
    ref(object);
    Dbm_protocol_par_context context;
    context.first = false;
    context.object = object;
    write_properties(object, context);
    write_objvals(object, context.first);
    line().add(")\n");
    dbm_protocol_end_statement();
}

namespace {
void write_two(const char* head, Zor_object* a, Zor_object* b)
{
    if (!dbm_protocol_on())
        return;
    a->protocol_reference();
    if (b != nullptr)
        b->protocol_reference();
    line().add(head);
    ref(a);
    line().add(",");
    if (b != nullptr)
        ref(b);
    else
        line().add("\"ABSOLUTE\"");
    line().add(")\n");
    dbm_protocol_end_statement();
}

// head, the element's variable and ")": for objects and actions alike.
template <class Element>
void write_one(const char* head, Element* object)
{
    if (!dbm_protocol_on())
        return;
    object->protocol_reference();
    line().add(head);
    ref(object);
    line().add(")\n");
    dbm_protocol_end_statement();
}
}  // namespace

void Zor_object::protocol_redefine(Zor_object* other) { write_two("redefine (", this, other); }
void Zor_object::protocol_redefine_effect(Zor_object* other) { write_two("redefine_effect (", this, other); }
void Zor_object::protocol_delete() { write_one("delete (", this); }
void Zor_object::protocol_undo_delete() { write_one("undo_delete (", this); }

void Zor_object::protocol_set_attrib_expr(const char* name, Zor_object* referenced, const char* expression)
{
    if (!dbm_protocol_on())
        return;
    protocol_reference();
    if (referenced != nullptr)
        referenced->protocol_reference();
    line().add("set_attrib_expr (");
    ref(this);
    line().add(", ");
    line().add(dbm_kex_quote(name).c_str());
    if (referenced != nullptr) {
        line().add(", ");
        ref(referenced);
    }
    line().add(", ");
    line().add(dbm_kex_quote(expression).c_str());
    line().add(")\n");
    dbm_protocol_end_statement();
}

void dbm_protocol_call(const char* function, Zor_object* object, const Kex_symbol_rec* argument)
{
    if (!dbm_protocol_on() || function == nullptr)
        return;
    if (object != nullptr)
        object->protocol_reference();
    if (argument != nullptr)
        bind_literal_objects(*argument);
    line().add(function);
    line().add(" (");
    if (object != nullptr) {
        ref(object);
        if (argument != nullptr)
            line().add(", ");
    }
    if (argument != nullptr)
        write_literal(*argument, line());
    line().add(")\n");
    dbm_protocol_end_statement();
}

void Zor_object::protocol_delete_attrib(const char* name)
{
    if (!dbm_protocol_on())
        return;
    protocol_reference();
    line().add("delete_attrib (");
    ref(this);
    line().add(", ");
    line().add(dbm_kex_quote(name).c_str());
    line().add(")\n");
    dbm_protocol_end_statement();
}

void Zor_object::protocol_move_to_layer(Zor_object* layer)
{
    if (!dbm_protocol_on())
        return;
    protocol_reference();
    line().add("move_object_to_layer (");
    ref(this);
    line().add(",");
    ref(layer);
    line().add(")\n");
    dbm_protocol_end_statement();
}

// ---- actions --------------------------------------------------------------------------------

void Zor_action::protocol_reference()
{
    if (!dbm_protocol_on())
        return;
    Zor_object* owner = foreign_owner(basket_);
    if (owner != nullptr)
        owner->protocol_reference();
    if (get_flag(flag_already_protocolled))
        return;
    if (get_flag(flag_must_be_protocolled)) {
        Zor_action* master = find_instance_master();
        Zor_object* instance = master != nullptr ? get_model()->get_owner() : nullptr;
        if (master != nullptr && instance != nullptr) {
            set_flag(flag_already_protocolled, true);
            master->protocol_reference();
            instance->protocol_reference();
            ref(this);
            line().add(" = search_action (");
            ref(master);
            line().add(", ");
            ref(instance);
            line().add(")\n");
        } else {
            // The creation statement binds the variable.
            protocol_create();
        }
    } else {
        set_flag(flag_already_protocolled, true);
        ref(this);
        line().add(" = search_action (");
        dbm_protocol_expanded_number(unique_nr_);
        if (owner != nullptr) {
            line().add(",");
            ref(owner);
        }
        line().add(")\n");
    }
    dbm_protocol_end_statement();
}

void Zor_action::protocol_create_statement()
{
    if (!dbm_protocol_on() || get_flag(flag_already_protocolled) ||
        dbm_node_has_attribute(get_node(), att_action_not_kex))
        return;
    if (!get_flag(flag_must_be_protocolled)) {
        ref(this);
        line().add(" = search_action (");
        dbm_protocol_expanded_number(unique_nr_);
        line().add(")\n");
    } else if (!get_flag(flag_programmed)) {
        Zor_action* const outer = creating_action;
        creating_action = this;
        bind_properties(select_result());
        traverse_pars(dbm_protocol_references, &statement_leaves_optionals_empty, false, false);
        creating_action = outer;
        ref(this);
        line().printf(" = %s (", dbm_node_name(get_node()));
        Dbm_protocol_par_context context;
        context.action = this;
        context.object = select_result();
        Zor_action* const outer_writing = writing_action;
        writing_action = this;
        write_properties(select_result(), context);
        dbm_protocol_par_list(pars_, context);
        writing_action = outer_writing;
        line().add(")\n");
    } else if (is_programmed_number()) {
        ref(this);
        line().add(" = applic_action (");
        dbm_protocol_expanded_number(unique_nr_);
        line().add(")\n");
    } else {
        Zor_object* owner = basket_ != nullptr ? basket_->get_owner() : nullptr;
        if (owner != nullptr)
            owner->protocol_reference();
        bind_id_objects(get_id());
        ref(this);
        line().printf(" = %s (", dbm_node_name(get_node()));
        Zor_id::protocol_id(get_id(), owner, dbm_id_kind_programmed_action);
        line().add(")\n");
    }
    set_flag(flag_already_protocolled, true);
    if (select_result() != nullptr)
        select_result()->set_flag(flag_already_protocolled, true);
    dbm_protocol_end_statement();
    // An action that names its result itself (from its parameter) gets no
    // name statement: a replay could not give it one.
    if (select_result() != nullptr && !dbm_node_has_attribute(get_node(), att_action_force_name_by_action))
        dbm_protocol_name(select_result(), false);
    for (Dbm_after_creation_statement routine : after_creation_statements())
        routine(this);
}

void dbm_add_after_creation_statement(Dbm_after_creation_statement routine)
{
    std::vector<Dbm_after_creation_statement>& routines = after_creation_statements();
    if (routine != nullptr && std::find(routines.begin(), routines.end(), routine) == routines.end())
        routines.push_back(routine);
}

void Zor_action::protocol_edit_statement(Zor_object* object)
{
    if (!dbm_protocol_on())
        return;
    Zor_object* target = object == nullptr || object == select_result() ? select_result() : object;
    bind_properties(target);
    traverse_pars(dbm_protocol_references, &statement_leaves_optionals_empty, false, false);
    if (target == select_result()) {
        // An action without a statement of its own (a copy's) is bound
        // first; one still to be written keeps its creation for later.
        if (!get_flag(flag_must_be_protocolled))
            protocol_reference();
        line().printf("edit (e_%u,", unique_nr_);
    } else {
        target->protocol_reference();
        line().add("edit (");
        ref(target);
        line().add(",");
    }
    Dbm_protocol_par_context context;
    context.action = this;
    context.object = target;
    write_properties(target, context);
    dbm_protocol_par_list(pars_, context);
    line().add(")\n");
    dbm_protocol_end_statement();
}

void Zor_action::protocol_remove_action() { write_one("remove_action (", this); }

void Zor_action::protocol_remove_manipulator() { write_one("remove_manipulator (", this); }

const char* Zor_action::protocol_name()
{
    if (!dbm_protocol_on())
        return nullptr;
    static std::string name;
    name = dbm_action_variable(this);
    return name.c_str();
}

// ---- events ------------------------------------------------------------------------------

void dbm_protocol_event(Zor_event* event)
{
    if (!dbm_protocol_on() || event == nullptr)
        return;
    zor_node_rec* node = event->get_node();
    if (!dbm_node_has_attribute(node, att_event_protocol))
        return;
    Zor_value* value = event->get_value();
    bool write = true;
    if (value != nullptr && dbm_node_has_attribute(value->get_node(), att_value_ref_object)) {
        // Objects still in their first evaluation have no variable yet: the
        // event is journalled only when the last one it names is bound.
        value->FIND_OBJECT([](Zor_object** r, void* d) {
            bool* w = static_cast<bool*>(d);
            if (*r == nullptr)
                return;
            if ((*r)->first_eval_on()) {
                *w = false;
            } else {
                (*r)->protocol_reference();
                *w = true;
            }
        }, &write);
    }
    if (!write)
        return;
    line().add(dbm_node_name(node));
    line().add(" (");
    Zor_value::protocol_value(value);
    line().add(")\n");
    dbm_protocol_end_statement();
}
