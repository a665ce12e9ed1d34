// Redefinition: an object keeps its identity (name, relations, users and
// manipulators) but is made from now on by another object's creating
// action; that other object disappears.

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_redefine_batch.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <string>
#include <vector>

namespace {

// Gives an object a new origin while its identity stays. The redefine methods run checks_pass
// before they change anything, prepare the journal statement, move properties and references over
// from the other object, and free that object before the statement is written. Where creating
// actions are involved, the other object's action is relinked to produce this one, and the former
// creator is freed or, for an effect, evaluated again without it. Batch_part decides whether
// invalidation happens at once or waits for an open batch. The last two functions cut objects
// loose from their creating action instead.
enum class Redefine_kind { result_or_absolute, effect, absolute };

// Returns false so that a refusal in checks_pass can report its message and leave in a single
// return statement.
bool warn(int number, const char* text)
{
    dbm_report(number, dbm_class_warning, text);
    return false;
}

bool checks_pass(Zor_object* a, Zor_object* b, Redefine_kind kind)
{
    // A match in either direction is enough, so a may have the more general or the more specific
    // type of the two. The redefining methods then give a the main type of b before they copy any
    // properties.
    if (!b->is_of_type(a->get_main_type()) && !a->is_of_type(b->get_main_type()))
        return warn(58, "The object to be redefined and the object used to redefine must be of the same type");
    if (a->get_model() != b->get_model())
        return warn(61, "The object to be redefined and the object used to redefine must have the same model");
    const Dbm_redefine_batch* batch = Dbm_redefine_batch::open();
    // When an open batch can already rule out that the two are family, the family test below is
    // skipped. Without a batch, outside is false and the test is made. If b depended on a, a would
    // end up being made from itself.
    const bool outside = batch != nullptr && batch->rules_out_family(a, b);
    if (!outside && b->is_in_family_of(a))
        return warn(60, "The object used to redefine one may not be family of the object to be redefined");
    const char* text55 = "The object to be redefined must be absolute or result of its create action";
    switch (kind) {
    case Redefine_kind::absolute:
        // The absolute case returns from inside the switch because the checks after it concern
        // creating actions, and here neither object may have one.
        if (a->get_is_created_by() != nullptr || b->get_is_created_by() != nullptr)
            return warn(55, text55);
        return true;
    case Redefine_kind::result_or_absolute:
        if (a->is_effect())
            return warn(55, text55);
        break;
    case Redefine_kind::effect:
        if (!a->is_effect())
            return warn(87, "The object to be redefined must be effect of its create action");
        break;
    }
    Zor_action* creator = a->get_is_created_by();
    if (creator != nullptr && creator->is_manipulator())
        return warn(59, "The create action of the object to be redefined may not be a manipulator");
    // The callers rely on this check: they take the creator of b and use it without a null test.
    if (!b->is_result())
        return warn(56, "The object used to redefine one must be the result of its create action");
    return true;
}

// The redefine statement: both variables are bound before the change (the
// other object is gone afterwards) and the statement is written once the
// change is made.
struct Deferred_statement {
    // Stays empty when the journal was off at construction, and write() takes that as nothing to
    // write.
    std::string text;

    Deferred_statement(const char* head, Zor_object* a, Zor_object* b)
    {
        if (!dbm_protocol_on())
            return;
        // The references are requested before the text is composed, so both objects are known to
        // the journal by the time the statement names them.
        a->protocol_reference();
        if (b != nullptr)
            b->protocol_reference();
        // A null b gives the form for an object that loses its creator: the head, the variable of
        // a, a comma, then "ABSOLUTE" in quotes and the closing bracket.
        text = std::string(head) + dbm_object_variable(a) + "," +
               (b != nullptr ? dbm_object_variable(b) : std::string("\"ABSOLUTE\"")) + ")\n";
    }

    void write() const
    {
        // The journal is asked again, since it may have been switched off between the constructor
        // and this call.
        if (text.empty() || !dbm_protocol_on())
            return;
        dbm_protocol_text(text.c_str());
        dbm_protocol_end_statement();
    }
};

void signal(Zor_object* object, int which)
{
    if (dbm_node_has_attribute(object->get_main_type(), att_object_state_change))
        object->STATE_CHANGE(which);
}

// The property values of `from` become those of `to`; object properties
// move their relations.
void take_properties(Zor_object* to, Zor_object* from)
{
    // Both removals must come before any value changes: they find the entries through the property
    // list, or through what the object answers. Once the new values are set, the objects referred
    // to earlier could no longer be found that way.
    to->remove_property_relations();
    from->remove_property_relations();
    struct Ctx {
        Zor_object* to;
    } ctx{to};
    from->traverse_par_sequence([](Zor_par* p, void* d) {
        auto* c = static_cast<Ctx*>(d);
        // A property that is not set in the source is skipped, so the target keeps its own value
        // for it.
        if (!p->is_set())
            return;
        switch (p->kind()) {
        case typ_value:
            c->to->SET_PROPERTY(p->get_node(), p->get_value());
            break;
        case typ_enum:
            c->to->SET_PROPERTY(p->get_node(), p->get_enum());
            break;
        case typ_object:
        case typ_any:
            c->to->SET_PROPERTY(p->get_node(), p->get_object());
            break;
        default:
            break;
        }
    }, &ctx);
    // A list the target still has holds the old values. With it gone, enter_property_relations
    // builds a new one from the object and enters relations for the new contents.
    to->free_par_sequence();
    to->enter_property_relations();
}

// Everything that refers to `from` refers to `to` from now on: property
// relations, attributes, parameters of users and manipulators.
void hand_over_references(Zor_object* to, Zor_object* from, bool property_relations)
{
    if (property_relations) {
        // The entries are copied first because set_object_property takes the entry out of this
        // same table, which would disturb a running traversal.
        std::vector<Zor_relation_entry> entries;
        from->relation_table().for_each([&](Zor_relation_entry* e) { entries.push_back(*e); });
        for (const Zor_relation_entry& e : entries)
            e.object->set_object_property(to, e.node);
    }
    std::vector<Zor_object*> related = from->get_relations();
    for (Zor_object* dependent : related) {
        Zor_attribute_manager* attribs = dependent->attribute_manager();
        // A dependent without attribute entries is passed over, and its relation entry is then
        // left as it is.
        const std::vector<Dbm_attrib_entry>* list = attribs != nullptr ? attribs->entries(dependent) : nullptr;
        if (list == nullptr)
            continue;
        // Works on a copy because set() writes to the manager that owns the list. Only entries
        // that refer to `from` are set again, with the same name, text and type.
        std::vector<Dbm_attrib_entry> copy = *list;
        for (const Dbm_attrib_entry& e : copy)
            if (e.referenced == from)
                attribs->set(dependent, e.name.content(), to, e.text.content(), e.type);
        from->remove_relation_entry(dependent);
        to->add_relation(dependent, false);
    }
    for (Zor_action* a : std::vector<Zor_action*>(from->get_is_attrib_of()))
        to->add_is_attrib_of(a);
    const std::span<Zor_object_par* const> users = from->get_used_by_list();
    // The parameters are copied out of the span before the loop, since pointing one at another
    // object can change the user list being read. The manipulator list below is handled the same
    // way.
    for (Zor_object_par* p : std::vector<Zor_object_par*>(users.begin(), users.end()))
        p->set_object(to);
    for (Zor_object_par* p : std::vector<Zor_object_par*>(from->get_is_manip_by()))
        p->set_object(to);
}

// The batch a redefinition belongs to: whether its objects were in the
// batch's marked families, known before the change moves their links.
struct Batch_part {
    Dbm_redefine_batch* batch = Dbm_redefine_batch::open();
    bool covered = false;

    Batch_part(Zor_object* a, Zor_object* b)
    {
        // Taken in the constructor, so callers must create the Batch_part before they touch
        // creators or references. done() later passes this early answer to the batch.
        covered = batch != nullptr && (batch->covers(a) || batch->covers(b));
    }

    // The invalidation of a redefined object and its new creator: the
    // object alone now, its family when the batch closes. The walk from the
    // object reaches the creator and its products, unless the object keeps
    // its family from invalidation.
    void uneval(Zor_object* a, Zor_action* fresh) const
    {
        // Without a batch, or when the object keeps its family from invalidation, creator and
        // object are both invalidated here. In the second case the deferred walk would not reach
        // the creator.
        if (batch == nullptr || a->get_flag(flag_no_uneval)) {
            fresh->uneval(true);
            a->uneval(true);
            return;
        }
        // Only the creator's flag and the object itself are reset now; the family follows through
        // the batch. before_eval() forces that earlier when something has to be evaluated in
        // between.
        fresh->set_flag(flag_evaluated, false);
        a->uneval_alone();
        batch->defer_invalidation(a);
    }

    void free(Zor_object* b, int free_mode) const
    {
        dbm_free_object(b, free_mode);
    }

    // Before an evaluation inside the batch: what it reads below an object
    // redefined earlier must count as not evaluated, as it does without one.
    void before_eval() const
    {
        if (batch != nullptr)
            batch->flush();
    }

    void done(Zor_object* a, Zor_action* left) const
    {
        if (batch != nullptr)
            batch->redefined(a, covered, left);
    }
};

void evaluate_products(Zor_action* action)
{
    if (action == nullptr)
        return;
    if (Zor_object* result = action->select_result())
        result->eval();
    // Iterates over a copy, so the loop does not depend on the effect list staying unchanged
    // during the evaluations.
    for (Zor_object* e : std::vector<Zor_object*>(action->get_effects()))
        e->eval();
}

}  // namespace

zor_boolean Zor_object::redefine(Zor_object* other, int free_mode)
{
    if (other == this)
        return true;
    if (other == nullptr || !checks_pass(this, other, Redefine_kind::result_or_absolute))
        return false;
    Deferred_statement statement("redefine (", this, other);
    const Batch_part part(this, other);
    signal(this, redefine_pre_signal);
    Zor_action* fresh = other->get_is_created_by();
    Zor_action* old = get_is_created_by();
    if (old != nullptr) {
        if (!old->get_effects().empty())
            part.before_eval();
        // Side products of the old creator cannot survive it. Each is evaluated while its creator
        // still exists, then marked deleted and detached. Detaching changes the effect list, hence
        // the copy.
        for (Zor_object* e : std::vector<Zor_object*>(old->get_effects())) {
            e->eval();
            e->set_deleted();
            e->detach_effect(true);
        }
    }
    // The type has to change before the properties are taken, because their nodes come from the
    // other object's type.
    if (other->get_main_type() != get_main_type())
        put_main_type(other->get_main_type());
    take_properties(this, other);
    hand_over_references(this, other, true);

    put_creator(fresh);
    dbm_note_graph_change();
    fresh->set_result(this);
    // Both ends of the link are moved: the action now has this object as its result, and the other
    // object no longer names a creator when it is freed.
    other->set_is_created_by(nullptr);
    // Must be read before the old action is freed a few lines below.
    bool old_had_number = old != nullptr && old->get_unique_nr() == unique_nr_;
    if (old != nullptr) {
        // The result is unhooked first, so that the action no longer refers to this object while
        // it is being freed.
        old->set_result(nullptr);
        dbm_free_action(old, false, false);
    }
    // A and its new creator share one unique number afterwards.
    uint32_t number = unique_nr_;
    bool taken = false;
    // Suppose this object has number 12. If its old creator also had 12, that number went with it
    // and is reused. Otherwise basket and model are searched: if an action there has 12, object
    // and new creator both get a new number, and if none has, both use 12.
    if (!old_had_number)
        for (Zor_basket_rec* b : {get_basket(), get_model()})
            if (b != nullptr && b->find_action_by_id(unique_nr_) != nullptr)
                taken = true;
    if (taken)
        number = dbm_new_unique_number();
    fresh->set_unique_number(number);
    // Captured before the number changes, because the variable name can change with it. It stays
    // empty while the journal is off, which also disables the rebinding at the end.
    std::string old_variable = dbm_protocol_on() ? dbm_object_variable(this) : std::string();
    if (number != unique_nr_)
        set_unique_number(number);

    part.uneval(this, fresh);
    set_next_pending(fresh);
    part.free(other, free_mode);
    part.done(this, nullptr);
    statement.write();
    // Later statements name the object by its new number; a replay knows it
    // only by the variable bound before, so the new one is bound to it here.
    if (!old_variable.empty() && old_variable != dbm_object_variable(this)) {
        dbm_protocol_printf("%s = %s\n", dbm_object_variable(this).c_str(), old_variable.c_str());
        dbm_protocol_end_statement();
    }
    signal(this, redefine_post_signal);
    return true;
}

zor_boolean Zor_object::redefine_effect(Zor_object* other)
{
    if (other == this)
        return true;
    if (other == nullptr || !checks_pass(this, other, Redefine_kind::effect))
        return false;
    Deferred_statement statement("redefine_effect (", this, other);
    const Batch_part part(this, other);
    signal(this, redefine_pre_signal);
    Zor_action* fresh = other->get_is_created_by();
    Zor_action* old = get_is_created_by();
    // The id is kept aside rather than freed, as it is needed to recognise what the old creator
    // produces again further down.
    Zor_id* remembered = get_id();
    // The object is out of its basket while its id and creator are cleared, and is appended again
    // only if it was there before.
    bool entered = get_flag(flag_in_basket);
    if (entered)
        basket_->remove(this);
    old->remove_effect(this);
    put_id(nullptr);
    put_creator(nullptr);
    dbm_note_graph_change();
    if (entered)
        basket_->append(this);

    if (other->get_main_type() != get_main_type())
        put_main_type(other->get_main_type());
    take_properties(this, other);
    hand_over_references(this, other, false);

    put_creator(fresh);
    dbm_note_graph_change();
    fresh->set_result(this);
    other->set_is_created_by(nullptr);
    part.uneval(this, fresh);
    set_next_pending(fresh);

    // The old creator works out its remaining effects without this object.
    part.before_eval();
    old->uneval(false);
    // This evaluation may produce an object under the remembered id again. It would duplicate the
    // one just taken away, so it is looked up and marked deleted. The id can be freed only after
    // that search.
    old->eval(nullptr, true);
    if (remembered != nullptr && old->get_basket() != nullptr)
        if (Zor_object* stale = old->get_basket()->find_object_by_id_record(remembered, false))
            stale->set_deleted();
    dbm_free_id(remembered);
    part.free(other, 0);
    // Unlike the other two methods, this one hands the old creator to the batch, since that action
    // lives on with its remaining effects.
    part.done(this, old);
    statement.write();
    set_flag(flag_hidden_effect, false);
    signal(this, redefine_post_signal);
    return true;
}

zor_boolean Zor_object::redefine_absolute(Zor_object* other, int free_mode)
{
    if (other == this)
        return true;
    if (other == nullptr || !checks_pass(this, other, Redefine_kind::absolute))
        return false;
    Deferred_statement statement("redefine (", this, other);
    const Batch_part part(this, other);
    signal(this, redefine_pre_signal);
    if (other->get_main_type() != get_main_type())
        put_main_type(other->get_main_type());
    take_properties(this, other);
    // With no creating action to compute them, the object values have to be copied over as well as
    // the properties.
    copy_objvals(other);
    hand_over_references(this, other, true);
    // Both objects are invalidated directly, as there is no new creator to pass to the batch
    // helper, and the other one must still exist for this.
    other->uneval(true);
    uneval(true);
    part.free(other, free_mode);
    part.done(this, nullptr);
    statement.write();
    signal(this, redefine_post_signal);
    return true;
}

void Zor_object::make_effect_absolute()
{
    Zor_action* creator = get_is_created_by();
    if (creator == nullptr)
        return;
    Deferred_statement statement("redefine_effect (", this, nullptr);
    // The products are evaluated while the creator still makes them, so the object is up to date
    // before it is detached and left without a source.
    evaluate_products(creator);
    detach_effect(true);
    // The creator no longer produces it.
    creator->uneval(false);
    creator->eval(nullptr, true);
    statement.write();
}

void dbm_free_object_actions(Zor_object* object, zor_boolean also_manipulators)
{
    if (object == nullptr)
        return;
    if (Zor_action* creator = object->get_is_created_by()) {
        Deferred_statement statement("redefine (", object, nullptr);
        // Result and effects are brought up to date first, because nothing can compute them once
        // the creator is freed.
        evaluate_products(creator);
        dbm_free_action(creator, false, false);
        statement.write();
    }
    if (!also_manipulators)
        return;
    // Takes the front entry anew in each round, since freeing one action can remove several
    // entries. The loop ends only because either branch takes the front entry off the list.
    while (!object->get_is_manip_by().empty()) {
        Zor_object_par* entry = object->get_is_manip_by().front();
        if (entry->is_linked() && entry->get_owner() != nullptr)
            dbm_free_action(entry->get_owner(), false, false);
        else
            entry->unset();
    }
}
