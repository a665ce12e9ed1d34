// Preparing objects in another basket under their unique numbers, relinking
// the references of a copied basket, and copying objects into a model.

#include "traversal/dbm_relink.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Copies objects of one basket into another and makes the copies refer to one another.
// dbm_relink_copied_basket first runs prepare_in_basket over the source, which finds or makes the
// target of an object and fills it, then runs dbm_relink_object over the destination to replace
// references that lead outside it. An object whose reference has no counterpart yet goes on a
// pending list, which is worked off at the end or handed to the enclosing copy. copy_to_model uses
// the same preparation for an object and its ancestors. The current context and the group of
// postponed property checks are static, so nested copies share them.
Zor_object* dbm_make_object(Zor_basket_rec* basket, zor_node_rec* node, Zor_action* creator,
                            uint32_t unique_nr, Zor_id* id);

namespace {

// Handed out by reference so that a basket copy can install its own context and put the enclosing
// one back. The context is a local of dbm_relink_copied_basket, so the pointer must be restored
// before that function returns.
Dbm_relink_context*& current_context()
{
    static Dbm_relink_context* context = nullptr;
    return context;
}

// Holds plain pointers from the moment an object is prepared until check_postponed runs. An object
// freed in between has to be taken out with dbm_relink_forget_object, or the check would follow a
// dead pointer.
Zor_group_rec& postponed()
{
    static Zor_group_rec group;
    return group;
}

// The copies whose properties are checked once the outermost copy is done;
// emptied there, so that it never holds objects freed in between.
void check_postponed()
{
    Zor_group_rec& group = postponed();
    for (int i = 0; i < group.count(); ++i)
        dbm_check_properties_set(group.at(i), nullptr);
    group.clear();
}

// Equal types pass. Differing types are reconciled when both objects carry flag_user_type, by
// giving the target the source's type; otherwise the caller's text is reported and the target's
// type is not touched.
bool retype_or_report(Zor_object* target, Zor_object* source, const char* text)
{
    if (target->get_main_type() == source->get_main_type())
        return true;
    if (target->get_flag(flag_user_type) && source->get_flag(flag_user_type)) {
        target->set_main_type(source->get_main_type());
        return true;
    }
    dbm_severe(text);
    return false;
}

// Keeps copies whose type has no property nodes out of the postponed group.
bool has_properties(const zor_node_rec* type)
{
    std::vector<zor_node_rec*> nodes;
    dbm_collect_property_nodes(type, nodes);
    return !nodes.empty();
}

}  // namespace

void dbm_relink_forget_object(Zor_object* object)
{
    Zor_group_rec& group = postponed();
    if (!group.is_empty())
        group.remove_object(object);
}

// The target is looked up by unique number, then by id record, and is made new if both fail and
// find_only is not set. The signature is that of a traversal callback, with a Dbm_prepare_context
// as data; copy_to_model calls it directly with the same context type.
void Zor_object::prepare_in_basket(Zor_object* source, void* data)
{
    auto* context = static_cast<Dbm_prepare_context*>(data);
    Zor_basket_rec* basket = context->target;
    if (basket == nullptr || source == nullptr)
        return;
    zor_node_rec* view = dbm_basic_object_node("view");
    if (view != nullptr && source->get_main_type() == view)
        return;
    if (context->only_inherited && !source->inherited_on())
        return;
    // Remembers which lookup matched, because that decides what has to be brought in line: a match
    // by number may lack the id, a match by id may carry another number.
    bool by_number = true;
    Zor_object* target = basket->find_object_by_id(source->get_unique_nr(), false);
    if (target == nullptr && source->get_id() != nullptr) {
        target = basket->find_object_by_id_record(source->get_id(), false);
        by_number = false;
    }
    if (target != nullptr && target->has_marker(dbm_instance_marker))
        return;
    // The old value is put back at the end instead of false, so a preparation that starts while
    // the flag is already set leaves it set.
    zor_boolean saved = dbm_preparing_in_basket;
    dbm_preparing_in_basket = true;
    // The source is evaluated before its values are read, and this happens even if find_only then
    // leaves nothing to do. The result becomes the target's flag_valid further down.
    zor_boolean ok = source->eval();
    if (target != nullptr || !context->find_only) {
        if (target != nullptr && by_number) {
            retype_or_report(target, source,
                             "Preparing an object with invalid unique_nr, unique_nr already used for object of different type");
            if (target->get_id() == nullptr && source->get_id() != nullptr) {
                bool entered = target->get_flag(flag_in_basket);
                // The target is out of the basket while its id changes, so that the basket takes
                // it in again under the new id. A target that was not entered before is not
                // entered here either.
                if (entered)
                    basket->remove(target);
                // The target needs an id record of its own: dbm_relink_object later writes into
                // the references of the id, which would bend the source's id too if both shared
                // one.
                target->set_id(dbm_copy_id(source->get_id()));
                if (entered)
                    basket->append(target);
            }
        } else if (target != nullptr) {
            retype_or_report(target, source,
                             "Preparing an object with invalid id, id already used for object of different type");
            // After this the target can be found by the source's number, which is what
            // copy_to_model looks for once the preparation is done.
            if (target->get_unique_nr() != source->get_unique_nr())
                target->set_unique_number(source->get_unique_nr());
        } else {
            target = dbm_make_object(basket, source->get_main_type(), nullptr, source->get_unique_nr(),
                                     dbm_copy_id(source->get_id()));
        }
        if (target != nullptr) {
            for (uint32_t flag : {flag_deleted, flag_hidden_effect, flag_must_be_protocolled, flag_inherited})
                target->set_flag(flag, source->get_flag(flag));
            Zor_action* creator = source->get_is_created_by();
            // An effect of an inherited action counts as inherited as well. The flags were copied
            // just above, so the correction has to be made on both objects to keep them equal.
            if (!source->inherited_on() && source->is_effect() && creator->inherited_on()) {
                source->set_flag(flag_inherited, true);
                target->set_flag(flag_inherited, true);
            }
            bool fresh = target->first_eval_on();
            // A target that was not evaluated before gets its values in either case. With
            // copy_values off, an already evaluated target keeps its own values and attributes.
            if (context->copy_values || fresh) {
                Zor_object* owner = basket->get_owner();
                Zor_action* owner_creator = owner != nullptr ? owner->get_is_created_by() : nullptr;
                // The values are copied as for a first execution if the target is new, or if the
                // action that created the basket's owner is itself in its first execution.
                const zor_boolean first_exec = fresh || (owner_creator != nullptr && owner_creator->first_exec_on());
                target->copy_objvals(source, &first_exec);
                if (source->get_flag(flag_user_attrib)) {
                    struct Ctx {
                        Zor_object* target;
                        bool all;
                    } ctx{target, fresh};
                    source->traverse_user_attribs([](const Dbm_attrib_entry& e, void* d) {
                        auto* c = static_cast<Ctx*>(d);
                        // A fresh target takes over the attributes whatever their names. For an
                        // older one the name must begin with '$': "$a" is carried over, while "a"
                        // keeps what the target has.
                        if (c->all || e.name[0] == '$') {
                            zor_boolean refused = false;
                            c->target->set_user_attrib(e.name.content(), e.referenced, refused, e.text.content(),
                                                       e.type, false, false);
                        }
                    }, &ctx);
                }
                if (has_properties(target->get_main_type()))
                    postponed().store_object(target, true);
            }
            if (fresh) {
                target->set_evaluated_in_basket();
            } else {
                // Evaluated as far as its manipulations agree with the source's.
                const std::vector<Zor_object_par*>& mine = target->get_is_manip_by();
                const std::vector<Zor_object_par*>& theirs = source->get_is_manip_by();
                std::size_t i = 0;
                // The actions of the two lists are different objects, so they are compared by
                // unique number. With 5, 7, 9 here and 5, 7, 8 in the source, i stops at 2: action
                // 9 becomes the next pending one and loses flag_evaluated. With 5, 7 here and 5,
                // 7, 8 in the source, i reaches the end of the own list and the target counts as
                // evaluated.
                while (i < mine.size() && i < theirs.size() &&
                       mine[i]->get_owner()->get_unique_nr() == theirs[i]->get_owner()->get_unique_nr())
                    ++i;
                if (i < mine.size()) {
                    target->set_next_pending(mine[i]->get_owner());
                    target->set_flag(flag_evaluated, false);
                    for (std::size_t j = i; j < mine.size(); ++j)
                        mine[j]->get_owner()->set_flag(flag_evaluated, false);
                } else {
                    target->set_evaluated();
                }
            }
            target->set_flag(flag_valid, ok);
            // A name the target already has is kept.
            if (source->get_flag(flag_name) && !target->get_flag(flag_name))
                target->set_name(source->get_name(), false);
            // The marker tells dbm_relink_object which objects belong to this copy; it passes over
            // those without it.
            if (context->marker != dbm_invalid_marker)
                target->set_marker(context->marker);
        }
    }
    dbm_preparing_in_basket = saved;
}

// ---- relinking --------------------------------------------------------------------------

namespace {

bool outside(const Zor_object* object, Zor_basket_rec* destination)
{
    return !dbm_basket_contains_object(destination, object, true);
}

// Adapter that turns the untyped data of FIND_OBJECT back into the relink context.
void relink_object_references(Zor_object** reference, void* data)
{
    dbm_relink_reference(reference, static_cast<Dbm_relink_context*>(data));
}

}  // namespace

// Replaces the reference if it leads outside the destination and a counterpart exists there. A
// miss on the first pass queues the holder, context->current, and not the single reference, so the
// retry goes through the whole object again.
void dbm_relink_reference(Zor_object** reference, Dbm_relink_context* context)
{
    if (reference == nullptr || *reference == nullptr || context == nullptr)
        return;
    Zor_object* referenced = *reference;
    if (context->retry) {
        bool source_temporary = context->source != nullptr && context->source->get_owner() != nullptr &&
                                context->source->get_owner()->get_flag(flag_temporary);
        bool into_source = dbm_basket_contains_object(context->source, referenced, true);
        if (!outside(referenced, context->destination) && !(into_source && source_temporary))
            return;
    }
    if (!outside(referenced, context->destination))
        return;
    Zor_object* counterpart = context->destination->find_counterpart(context->source, referenced);
    if (counterpart != nullptr) {
        *reference = counterpart;
        if (dbm_verbose && context->retry && context->pending == nullptr)
            mes_printf("Retry to relink %s object successful !!!\n", dbm_node_name(context->current->get_main_type()));
        return;
    }
    if (!context->retry) {
        if (context->pending != nullptr)
            context->pending->store_object(context->current, true);
        return;
    }
    // Last resort of a retry that has no list to fall back on. While an enclosing copy's list is
    // set, or if the model allows outside references, the reference stays as it is.
    Zor_basket_rec* model = context->destination->get_model();
    if (context->pending == nullptr && !model->allow_outside_refs) {
        if (dbm_verbose)
            mes_printf("Can not relink %s object after several tries, referenced object of type %s will be copied !!!\n",
                        dbm_node_name(context->current->get_main_type()), dbm_node_name(referenced->get_main_type()));
        // The copy brings its ancestors along. If none comes back, the old reference is kept.
        if (Zor_object* copy = referenced->copy_to_model(model, true))
            *reference = copy;
    }
}

// Goes through the three places where an object holds references: its values, its id and its user
// attributes. Values and attributes pass through dbm_relink_reference and can queue the object;
// the id is bent directly.
void dbm_relink_object(Zor_object* object, Dbm_relink_context* context)
{
    if (object == nullptr || context == nullptr)
        return;
    if (context->marker != dbm_invalid_marker && !object->has_marker(context->marker))
        return;
    // Must be set before the first reference is looked at, since dbm_relink_reference stores and
    // reports this object.
    context->current = object;
    zor_node_rec* type = object->get_main_type();
    if (dbm_node_has_attribute(type, att_object_special_values)) {
        for (zor_node_rec* n = cdl_get_objvals_of_object(type); n != nullptr; n = n->right) {
            // Passes over temporary values and those whose value type, at n->down, cannot refer to
            // an object.
            if (dbm_node_has_attribute(n, att_objval_temporary) || !dbm_node_has_attribute(n->down, att_value_ref_object))
                continue;
            if (Zor_value* value = object->GET_OBJVAL(n))
                value->FIND_OBJECT(relink_object_references, context);
        }
    }
    if (Zor_id* id = object->get_id()) {
        bool changed = false;
        for (uint16_t i = 0; i < id->count; ++i) {
            Zor_object* r = id->refs()[i].object;
            if (r == nullptr || !outside(r, context->destination))
                continue;
            // A reference without a counterpart is left alone and does not queue the object.
            if (Zor_object* counterpart = context->destination->find_counterpart(context->source, r)) {
                id->refs()[i].object = counterpart;
                changed = true;
            }
        }
        (void)changed;
    }
    if (object->get_flag(flag_user_attrib)) {
        dbm_attrib_traversal_raise();
        Zor_attribute_manager* attribs = object->attribute_manager();
        if (const std::vector<Dbm_attrib_entry>* entries = attribs->entries(object)) {
            // The loop runs over a copy because set() below writes to the same attributes.
            std::vector<Dbm_attrib_entry> copy = *entries;
            for (Dbm_attrib_entry& e : copy) {
                Zor_object* before = e.referenced;
                dbm_relink_reference(&e.referenced, context);
                if (e.referenced != before) {
                    attribs->set(object, e.name.content(), e.referenced, e.text.content(), e.type);
                    // The new object must know who refers to it, or the family traversal would not
                    // get from it to this holder.
                    if (e.referenced != nullptr)
                        e.referenced->add_relation(object, false);
                }
            }
        }
        dbm_attrib_traversal_lower();
    }
}

// Works in three stages: prepare the targets, relink them, then work off what could not be
// resolved. Null baskets and a copy onto itself are ignored.
void dbm_relink_copied_basket(Zor_basket_rec* destination, Zor_basket_rec* source, zor_boolean copy_values,
                              zor_boolean find_only, zor_boolean only_inherited, int marker)
{
    if (destination == nullptr || source == nullptr || destination == source)
        return;
    Dbm_relink_context* enclosing = current_context();
    Zor_object* destination_owner = destination->get_model()->get_owner();
    // The copy counts as nested if the owner of the destination's model lies in the basket that
    // the enclosing copy is filling. Unresolved objects can then wait for that copy to finish.
    bool nested = enclosing != nullptr && destination_owner != nullptr &&
                  enclosing->destination == destination_owner->get_basket();
    Zor_group_rec pending;
    Dbm_relink_context context;
    context.pending = &pending;
    context.source = source;
    context.destination = destination;
    context.marker = marker;
    current_context() = &context;
    {
        // Lives to the end of the block, so it covers both traversals but not the retries below.
        Dbm_quiet_messages quiet;
        Dbm_prepare_context prepare{destination, copy_values, find_only, only_inherited, marker};
        // The whole source is prepared before the relinking starts, so that a reference to an
        // object later in the order already finds its counterpart.
        source->traverse_by_type(nullptr, nullptr, false, false, true, true, Zor_object::prepare_in_basket, &prepare);
        destination->traverse_by_type(nullptr, nullptr, false, false, true, true, [](Zor_object* o, void* d) {
            dbm_relink_object(o, static_cast<Dbm_relink_context*>(d));
        }, &context);
    }
    while (!pending.is_empty()) {
        Zor_object* object = pending.first();
        // A turn takes one object off, and with retry set dbm_relink_reference puts nothing back,
        // so the list runs empty.
        pending.remove_object(object);
        zor_node_rec* placeholder = dbm_basic_object_node("unresolved");
        const char* type_name = dbm_node_name(object->get_main_type());
        if (placeholder != nullptr && object->get_main_type() == placeholder) {
            if (dbm_verbose)
                mes_printf("Can not relink %s object, object removed !!!\n", type_name);
            // An object that still has the placeholder type was not resolved by the preparation
            // and is dropped.
            dbm_free_object(object, 1);
        } else if (object->get_basket() != destination) {
            context.pending = nested ? enclosing->pending : nullptr;
            // Without the marker dbm_relink_object would return at once, as this object lies
            // outside the destination and may not have been prepared here.
            if (marker != dbm_invalid_marker)
                object->set_marker(marker);
            if (dbm_verbose)
                mes_printf("Retry to relink %s object !!!\n", type_name);
            context.retry = true;
            dbm_relink_object(object, &context);
            if (dbm_verbose && (context.pending == nullptr || !context.pending->is_object_present(object)))
                mes_printf("Retry to relink %s object successful !!!\n", type_name);
            context.pending = &pending;
            context.retry = false;
        } else if (!nested) {
            // No list means this is the final attempt, in which a missing object may be copied
            // into the model.
            context.pending = nullptr;
            context.retry = true;
            dbm_relink_object(object, &context);
            context.pending = &pending;
            context.retry = false;
        } else {
            // The enclosing copy may still bring in the missing object, so the decision is left to
            // it.
            enclosing->pending->store_object(object, true);
            if (dbm_verbose)
                mes_printf("%s object pushed for later relinking !!!\n", type_name);
        }
    }
    current_context() = enclosing;
    // An inner copy leaves the postponed objects in the shared group for the outermost one to
    // check.
    if (enclosing == nullptr)
        check_postponed();
}

// ---- copying objects into a model --------------------------------------------------------

Zor_object* Zor_object::copy_to_model(Zor_basket_rec* model, zor_boolean with_family)
{
    if (model == nullptr)
        return nullptr;
    // What the object depends on comes first, so that every copy finds the
    // copies of its references.
    Zor_group_rec members;
    // Without the family the group holds just this object.
    if (with_family)
        members.collect_ancestors_of_object(this);
    members.store_object(this, true);
    members.sort_ordered(nullptr, dbm_order_ancestors);
    // Values are copied even into targets that exist already, missing targets are made, and no
    // marker is set.
    Dbm_prepare_context prepare{model, true, false, false, dbm_invalid_marker};
    for (int i = 0; i < members.count(); ++i)
        prepare_in_basket(members.at(i), &prepare);
    // Properties follow in a second loop, when the targets of the whole group have been prepared.
    // A source that already lies in the model finds itself and is skipped.
    for (int i = 0; i < members.count(); ++i) {
        Zor_object* source = members.at(i);
        Zor_object* target = model->find_object_by_id(source->get_unique_nr(), true);
        if (target != nullptr && target != source)
            source->copy_props(target);
    }
    // Outside a basket copy this copy is the outermost one.
    if (current_context() == nullptr)
        check_postponed();
    // prepare_in_basket returns nothing, so the copy is looked up by number. The result is null if
    // no target was made, as for an object of type "view".
    return model->find_object_by_id(unique_nr_, true);
}
