// Property parameters of objects and object values.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

namespace {

// The kind of what a single property refers to; -1 for compounds.
int target_kind_of_node(const zor_node_rec* node)
{
    if (node == nullptr)
        return -1;
    if (node->typ == appl_any_of_par)
        return appl_objects_of_application;
    switch (node->typ) {
    case appl_ref_object_of_par:
    case appl_ref_value_of_par:
    case appl_ref_enum_of_par: return node->down != nullptr ? node->down->typ : -1;
    default: return -1;
    }
}

// Reads one property of the object into its parameter; false when the
// object did not answer for it.
bool read_property(Zor_object* object, Zor_par* par)
{
    zor_node_rec* node = par->get_node();
    switch (target_kind_of_node(node)) {
    case appl_objects_of_application: {
        Zor_object* content = nullptr;
        const bool answered = object->GET_PROPERTY(node, content);
        if (answered && content != nullptr)
            par->set_object(content);
        return answered;
    }
    case appl_values_of_application:
        if (par->get_value() != nullptr && object->GET_PROPERTY(node, par->get_value())) {
            par->set_value_set(true);
            par->set_from_optional(false);
            return true;
        }
        return false;
    case appl_enums_of_application: {
        zor_node_rec* field = nullptr;
        const bool answered = object->GET_PROPERTY(node, field);
        if (answered && field != nullptr)
            par->set_enum(field);
        return answered;
    }
    default:
        return false;
    }
}

// Writes one property parameter's content into the object.
void write_property(Zor_object* object, Zor_par* par)
{
    zor_node_rec* node = par->get_node();
    switch (target_kind_of_node(node)) {
    case appl_objects_of_application:
        object->SET_PROPERTY(node, par->get_object());
        break;
    case appl_values_of_application:
        object->SET_PROPERTY(node, par->get_value());
        break;
    case appl_enums_of_application:
        object->SET_PROPERTY(node, par->get_enum());
        break;
    default:
        break;
    }
}

// An alternative property stands for the branch that the object holds: the
// list gets a parameter of that branch instead (an alternative left in the
// list would be taken for a property never chosen). None held: it stays.
Zor_par* resolve_alternative(Zor_object* object, Zor_par*& first, Zor_par* par)
{
    for (zor_node_rec* b = cdl_get_pars_of_alt(par->get_node()); b != nullptr; b = b->right) {
        if (target_kind_of_node(b) < 0 || !object->IS_PROPERTY_SET(b))
            continue;
        Zor_par* branch = dbm_prepare_par(b, false, nullptr);
        if (branch == nullptr)
            return par;
        Zor_sequence holder;
        holder.set_list(first);
        const bool exchanged = Zor_sequence::replace_in(&holder, par, branch, false, true);
        first = holder.take_list();
        if (!exchanged) {
            delete branch;
            return par;
        }
        return branch;
    }
    return par;
}

// The objects that the elements of a repetition or sequence property refer
// to, with the element's node: they know the object as a dependant too.
template <class Fn>
void each_element_object(Zor_par* compound, Fn fn, int depth = 0)
{
    if (depth > 32)
        return;
    for (auto* e = static_cast<Zor_par*>(compound->get_content()); e != nullptr; e = e->get_next()) {
        if (e->kind() == typ_star || e->kind() == typ_seq)
            each_element_object(e, fn, depth + 1);
        else if (Zor_object* content = e->get_object())
            fn(content, e->get_node());
    }
}

bool is_compound(const Zor_par* par) { return par->kind() == typ_star || par->kind() == typ_seq; }

bool relations_of_properties_possible(zor_node_rec* type)
{
    return type != nullptr &&
           (cdl_get_properties_of_object(type) != nullptr || cdl_get_is_subclass_of_of_object(type) != nullptr);
}

}  // namespace

void Zor_object::build_par_sequence(zor_node_rec* node, zor_boolean with_values)
{
    // A property list is no link of the graph: a property's reference is
    // (its relation with the object it refers to).
    const Dbm_loose_pars_scope loose;
    Zor_sequence holder;
    holder.build_properties(node != nullptr ? node : get_main_type(), with_values);
    Zor_par::delete_chain(get_master_action());
    set_master_action(holder.take_list());
    if (first_eval_on() && with_values) {
        if (get_master_action() != nullptr && get_is_created_by() != nullptr &&
            dbm_node_has_attribute(get_is_created_by()->get_node(), att_action_suppress_props)) {
            get_is_created_by()->FILL_SUPPRESSED_PROPS_FOR_RESULT();
            for (Zor_par* p = get_master_action(); p != nullptr; p = p->get_next())
                if (get_is_created_by()->SUPPRESS_PROP(p->get_node(), this) && IS_PROPERTY_SET(p->get_node()))
                    read_property(this, p);
        }
        for (Zor_par* p = get_master_action(); p != nullptr; p = p->get_next())
            if (p->is_set())
                write_property(this, p);
    } else if (get_master_action() != nullptr) {
        for (Zor_par* p = get_master_action(); p != nullptr; p = p->get_next()) {
            if (p->kind() == typ_alt) {
                Zor_par* first = get_master_action();
                p = resolve_alternative(this, first, p);
                set_master_action(first);
            }
            read_property(this, p);
        }
    }
    Zor_par::clear_given_of_list(get_master_action());
}

void Zor_object::free_par_sequence()
{
    const Dbm_loose_pars_scope loose;
    Zor_par::delete_chain(get_master_action());
    set_master_action(nullptr);
}

zor_boolean Zor_object::fill_plain_property_list(Zor_par* first)
{
    bool answered = true;
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        answered = read_property(this, p) && answered;
    Zor_par::clear_given_of_list(first);
    return answered;
}

zor_boolean Zor_object::holds_plain_properties() const
{
    return !get_flag(flag_user_type) && dbm_properties_held_by_object(get_main_type());
}

zor_boolean Zor_object::drop_held_property_list()
{
    if (get_master_action() == nullptr)
        return true;
    if (!answers_for_property_list(get_master_action()))
        return false;
    free_par_sequence();
    return true;
}

zor_boolean Zor_object::answers_for_property_list(Zor_par* first)
{
    const bool objects =
        !get_flag(flag_user_type) && holds_property_objects() && dbm_properties_answered_by_object(get_main_type());
    if (!objects && !holds_plain_properties())
        return false;
    // The object must answer for each property, or the list would be the
    // only place that holds it; an object reference must be the one the
    // list holds (the relation entered for it is taken back through the
    // object's answer).
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        zor_node_rec* node = p->get_node();
        if (p->kind() == typ_value) {
            if (p->get_value() == nullptr || !GET_PROPERTY(node, p->get_value()))
                return false;
        } else if (p->kind() == typ_enum) {
            // The field the list holds must be the one the object took.
            zor_node_rec* field = nullptr;
            if (!GET_PROPERTY(node, field) || field != p->get_enum())
                return false;
        } else if (objects && p->kind() == typ_object) {
            Zor_object* content = nullptr;
            if (!GET_PROPERTY(node, content) || content != p->get_object())
                return false;
        } else {
            return false;
        }
    }
    return true;
}

void Zor_object::traverse_par_sequence(dbm_par_visit_fn function, void* data, zor_node_rec* node)
{
    dbm_cancel_stop_traverse();
    bool temporary = get_master_action() == nullptr;
    if (temporary)
        build_par_sequence(node != nullptr ? node : get_main_type(), false);
    Dbm_par_fn_visitor visitor(function, data);
    dbm_walk_pars(get_master_action(), visitor);
    if (temporary)
        free_par_sequence();
}

void Zor_object::copy_props(Zor_object* other)
{
    if (other == nullptr)
        return;
    struct Ctx {
        Zor_object* self;
        Zor_object* other;
    } ctx{this, other};
    traverse_par_sequence([](Zor_par* p, void* d) {
        auto* c = static_cast<Ctx*>(d);
        if (!p->is_set())
            return;
        zor_node_rec* node = p->get_node();
        switch (p->kind()) {
        case typ_value:
            c->other->SET_PROPERTY(node, p->get_value());
            break;
        case typ_enum:
            c->other->SET_PROPERTY(node, p->get_enum());
            break;
        case typ_object:
        case typ_any: {
            Zor_object* content = p->get_object();
            Zor_basket_rec* target = c->other->get_basket();
            if (target != nullptr && content != nullptr && content->get_basket() != target)
                if (Zor_object* counterpart = target->find_counterpart(content->get_basket(), content))
                    content = counterpart;
            c->other->set_object_property(content, node);
            break;
        }
        default:
            break;
        }
    }, &ctx);
}

void Zor_object::set_object_property(Zor_object* content, zor_node_rec* property_node)
{
    Zor_object* old = nullptr;
    GET_PROPERTY(property_node, old);
    if (old != nullptr && !first_eval_on())
        old->relation_table_remove(this, property_node);
    SET_PROPERTY(property_node, content);
    if (Zor_par* par = dbm_find_par_of_node(get_master_action(), property_node))
        if (par->is_objectpar())
            par->set_object(content);
    if (content != nullptr && !first_eval_on())
        content->relation_table_store_once(this, property_node);
}

void Zor_object::enter_property_relations()
{
    if (get_master_action() == nullptr && cdl_get_properties_of_object(get_main_type()) == nullptr &&
        cdl_get_is_subclass_of_of_object(get_main_type()) == nullptr)
        return;
    const bool temporary = get_master_action() == nullptr;
    if (temporary)
        build_par_sequence(nullptr, false);
    for (Zor_par* p = get_master_action(); p != nullptr; p = p->get_next()) {
        if (is_compound(p)) {
            // An empty repetition is a property all the same.
            each_element_object(p, [this](Zor_object* content, zor_node_rec* node) {
                content->relation_table_store_once(this, node);
            });
            continue;
        }
        if (!p->is_set()) {
            dbm_severe("Object property is not yet set!!\n");
            continue;
        }
        Zor_object* content = p->get_object();
        if (content != nullptr)
            content->relation_table_store_once(this, p->get_node());
    }
    // A list made here is kept only where it holds what the object does not.
    if (temporary)
        drop_held_property_list();
}

void Zor_object::remove_property_relations()
{
    // Without a list the object tells what its properties refer to: the
    // entries must go all the same, or the objects would keep pointing here.
    const bool temporary = get_master_action() == nullptr && relations_of_properties_possible(get_main_type());
    if (temporary)
        build_par_sequence(nullptr, false);
    for (Zor_par* p = get_master_action(); p != nullptr; p = p->get_next()) {
        if (is_compound(p))
            each_element_object(p, [this](Zor_object* content, zor_node_rec* node) {
                // One entry per object and node, however many elements hold it.
                while (content->relation_table_remove(this, node)) {
                }
            });
        else if (Zor_object* content = p->get_object())
            content->relation_table_remove(this, p->get_node());
    }
    if (temporary)
        free_par_sequence();
}

Zor_value* Zor_object::access_objval(zor_node_rec* objval_node, Zor_key& key)
{
    forget_value_kind();
    Zor_value* value = GET_OBJVAL(objval_node);
    Zor_value* old = nullptr;
    if (value != nullptr && dbm_node_has_attribute(objval_node, att_objval_state_change)) {
        old = dbm_new_value(value->get_node());
        if (old != nullptr)
            old->COPY(value, 0);
    }
    key = Zor_key(old, objval_node, nullptr);
    return value;
}

void Zor_object::update_objval(zor_node_rec* objval_node, Zor_key& key, int)
{
    if (key.node != objval_node) {
        dbm_severe("You're updating this objval with the wrong key !");
        return;
    }
    forget_value_kind();
    note_display_change();
    // The change is the object value's to judge, with the record as it
    // was; an object still in its first evaluation has no former state.
    if (dbm_node_has_attribute(objval_node, att_objval_state_change) && !first_eval_on())
        if (auto* objval = static_cast<Zor_objval*>(dbm_node_instance(objval_node)))
            objval->STATE_CHANGE(0, key.old_value, this);
    delete key.old_value;
    key = Zor_key();
    // What depends on the object is stale now.
    if (!first_eval_on())
        uneval(true);
}

void Zor_object::copy_objvals(Zor_object* source, const zor_boolean* first_exec)
{
    if (source == nullptr)
        return;
    zor_node_rec* request = first_exec != nullptr ? dbm_basic_enum_field("use_first_exec") : nullptr;
    for (zor_node_rec* n = cdl_get_objvals_of_object(get_main_type()); n != nullptr; n = n->right) {
        Zor_value* target = GET_OBJVAL(n);
        Zor_value* from = source->GET_OBJVAL(n);
        if (target == nullptr || from == nullptr || target == from)
            continue;
        const bool told = request != nullptr && target->handle_node_event(request, nullptr);
        target->COPY(from, told && *first_exec ? 1 : 0);
    }
}
