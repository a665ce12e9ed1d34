// Making parameters from parameter nodes, with the defaults that a model's
// optionals supply, and the property lists of object nodes.

#include "records/dbm_prepare_pars.h"

#include "dbm/cdl_schema.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <cstdio>

namespace {

// The node's own factory, or the framework class of its kind when a node
// comes without one.
Zor_par* make_par(zor_node_rec* node)
{
    // A missing spec, a spec without a factory and a factory that returns null all end in the
    // fallback below. Value, enumeration and unknown kinds get the plain Zor_par there.
    Zor_par_node_spec* spec = dbm_par_spec(node);
    Zor_par* par = spec != nullptr && spec->make_inst != nullptr ? spec->make_inst(node) : nullptr;
    if (par == nullptr) {
        switch (dbm_node_par_kind(node)) {
        case Dbm_par_kind::object: par = new Zor_object_par; break;
        case Dbm_par_kind::any: par = new Zor_any; break;
        case Dbm_par_kind::sequence: par = new Zor_sequence; break;
        case Dbm_par_kind::star: par = new Zor_star; break;
        case Dbm_par_kind::alt: par = new Zor_alt; break;
        default: par = new Zor_par; break;
        }
    }
    // Set on both paths, so a parameter from a node's own factory refers to this node too.
    par->set_node(node);
    return par;
}

// The model whose optionals are searched; null when no basket is active, and the lookup is then
// called with null.
Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// With `with_optionals` off the lookup is skipped and `found` is not filled in, so callers read it
// only after a true answer.
bool optional_found(zor_node_rec* node, zor_boolean with_optionals, Dbm_optional_found* found)
{
    return with_optionals && dbm_optional_set_for_model(node, active_model(), found);
}

bool object_kind(const zor_node_rec* node)
{
    return node->typ == appl_ref_object_of_par || node->typ == appl_any_of_par;
}

// Every exit returns a parameter: it stays without an object when no optional is found, when the
// optional holds no object or one of the wrong type, or when set_object refuses it.
Zor_par* prepare_object_par(zor_node_rec* node, zor_boolean with_optionals, Zor_action* owner)
{
    Zor_par* par = make_par(node);
    par->set_kind(dbm_par_kind_bits(dbm_node_par_kind(node)));
    // A node's factory chooses the class, so the parameter is asked before the cast.
    if (par->is_objectpar())
        static_cast<Zor_object_par*>(par)->set_owner(owner);
    Dbm_optional_found found;
    if (!optional_found(node, with_optionals, &found))
        return par;
    if (found.object == nullptr) {
        dbm_report(41, dbm_class_warning, "The optional parameter is not present in the model, enter it explicitly");
        return par;
    }
    // Only an object reference that names a type is checked; an "any" parameter, or a reference
    // without `down`, takes whatever object the optional holds.
    if (node->typ == appl_ref_object_of_par && node->down != nullptr && !found.object->is_of_type(node->down)) {
        // An optional of another type would be read by the action as the
        // wrong class: reported and left out, the parameter stays unset.
        mes_printf("ERROR: dbm_prepare_par - mismatch: optional:%s  <--->  parameter type:%s   (->down:%s)\n",
                    dbm_node_name(found.object->get_main_type()), dbm_node_name(node),
                    dbm_node_name(node->down));
        dbm_report(41, dbm_class_warning, "The optional parameter is not present in the model, enter it explicitly");
        return par;
    }
    // The mark follows the outcome of set_object, so a refused object does not leave the parameter
    // marked as filled from an optional.
    if (par->set_object(found.object))
        par->set_from_optional(true);
    return par;
}

}  // namespace

// Makes one unlinked parameter for the node, chosen by its kind. A null node or one that is no
// parameter gives null, which dbm_prepare_pars skips.
Zor_par* dbm_prepare_par(zor_node_rec* node, zor_boolean with_optionals, Zor_action* owner)
{
    if (node == nullptr)
        return nullptr;
    // A new parameter lies in no list until one takes it, which is a change
    // of its own.
    const Dbm_loose_pars_scope loose;
    switch (dbm_node_par_kind(node)) {
    case Dbm_par_kind::object:
    case Dbm_par_kind::any:
        return prepare_object_par(node, with_optionals, owner);
    case Dbm_par_kind::value: {
        Zor_par* par = make_par(node);
        par->set_kind(typ_value);
        par->set_content(dbm_new_value(node->down));
        // The value record exists from the start but counts as not entered until an optional's
        // value is copied into it.
        par->set_value_set(false);
        Dbm_optional_found found;
        if (optional_found(node, with_optionals, &found) && found.value != nullptr && par->get_value() != nullptr) {
            par->get_value()->COPY(found.value, 0);
            par->set_value_set(true);
            par->set_from_optional(true);
        }
        return par;
    }
    case Dbm_par_kind::enumeration: {
        Zor_par* par = make_par(node);
        par->set_kind(typ_enum);
        par->set_enum(nullptr);
        Dbm_optional_found found;
        if (optional_found(node, with_optionals, &found) && found.field != nullptr) {
            par->set_enum(found.field);
            par->set_from_optional(true);
        }
        return par;
    }
    case Dbm_par_kind::sequence: {
        Zor_par* par = make_par(node);
        par->set_kind(typ_seq);
        // Members are made with the sequence, so that its parameters can be
        // entered like those of the action.
        auto* sequence = static_cast<Zor_sequence*>(par);
        // A sequence that already has members from its making keeps them; building again would
        // replace the list.
        if (sequence->first() == nullptr)
            dbm_prepare_par_list(sequence, cdl_get_pars_of_sequence(node), owner, with_optionals);
        return par;
    }
    case Dbm_par_kind::star: {
        Zor_par* par = make_par(node);
        par->set_kind(typ_star);
        return par;
    }
    case Dbm_par_kind::alt: {
        // The first alternative in node order that has an optional is made in place of the
        // alternative parameter itself. With alternatives sequence, value, object and an optional
        // for the object alone, the sequence is no candidate, the value finds nothing, and the
        // caller gets an object parameter. Without a match an empty Zor_alt is returned.
        if (with_optionals) {
            for (zor_node_rec* alt = cdl_get_pars_of_alt(node); alt != nullptr; alt = alt->right) {
                bool candidate = object_kind(alt) || alt->typ == appl_ref_value_of_par ||
                                 alt->typ == appl_ref_enum_of_par;
                if (candidate && dbm_optional_set_for_model(alt, active_model()))
                    return dbm_prepare_par(alt, true, owner);
            }
        }
        Zor_par* par = make_par(node);
        par->set_kind(typ_alt);
        return par;
    }
    case Dbm_par_kind::none:
        break;
    }
    return nullptr;
}

Zor_par* dbm_prepare_pars(zor_node_rec* first_node, Zor_action* owner, zor_boolean with_optionals)
{
    // A new chain lies in no list until one takes it.
    const Dbm_loose_pars_scope loose;
    Zor_par* first = nullptr;
    Zor_par* last = nullptr;
    for (zor_node_rec* n = first_node; n != nullptr; n = n->right) {
        Zor_par* par = dbm_prepare_par(n, with_optionals, owner);
        if (par == nullptr)
            continue;
        // Nodes that give no parameter leave no gap: for nodes A, B, C where B gives null, the
        // chain is A, C.
        if (last != nullptr)
            last->set_next(par);
        else
            first = par;
        last = par;
    }
    return first;
}

void dbm_prepare_par_list(Zor_sequence* holder, zor_node_rec* first_node, Zor_action* owner,
                          zor_boolean with_optionals)
{
    holder->set_list(dbm_prepare_pars(first_node, owner, with_optionals));
}

void Zor_sequence::build_properties(zor_node_rec* object_node, zor_boolean with_optionals)
{
    // Properties belong to no action, hence the null owner.
    dbm_prepare_par_list(this, cdl_get_properties_of_object(object_node), nullptr, with_optionals);
    // Base properties go in front of those already there. For C with base B, whose base is A, the
    // list grows from C to A, B, C. With two direct bases B1 and B2, the first round gives B1, C
    // and the second B2, B1, C.
    for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(object_node); base != nullptr;
         base = base->right) {
        // The recursive call sets the list anew, so what is there has to be taken out first and
        // appended afterwards.
        Zor_par* aside = take_list();
        build_properties(base->down, with_optionals);
        // A base without any properties leaves the list empty: the part set aside goes back as it
        // was.
        if (first() == nullptr) {
            set_list(aside);
            continue;
        }
        Zor_par* tail = first();
        while (tail->get_next() != nullptr)
            tail = tail->get_next();
        tail->set_next(aside);
    }
}
