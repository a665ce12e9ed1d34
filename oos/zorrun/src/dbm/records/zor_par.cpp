/*
 * Implements the parameters of actions and objects: chains joined by next pointers, in which
 * sequences and stars hold further chains. A parameter has a kind and one content pointer, which
 * leads to a value, an object or the first member of a list; sequences and stars own their members
 * and delete them. An object parameter can also be linked, that is, entered in a list kept by its
 * object, and has to be unlinked while its content still names that object. Separate bits tell
 * whether a value is set and whether the parameter was given. Changes are made known through
 * dbm_note_par_change and dbm_note_graph_change.
 */
#include "dbm/zor_par.h"

#include "records/dbm_pools.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <new>

// ---------------------------------------------------------------------------
// Zor_par

uint64_t dbm_given_rises = 0;
int dbm_loose_pars = 0;
const void* dbm_pars_owner = nullptr;

Zor_par::Zor_par() { ++dbm_given_rises; }

namespace {
// A holder of a list for a while (a parameter of no node) lies in no list:
// its hold of one is no change of the graph; what is done to the list it
// holds is.
void note_hold_change(const Zor_par* holder)
{
    if (holder->get_node() != nullptr)
        dbm_note_par_change();
}
}  // namespace

Zor_par::~Zor_par()
{
    // Only a value is owned at this level. The destructors of sequences, stars and object
    // parameters have already emptied their content when this one runs.
    if (kind() == typ_value)
        delete static_cast<Zor_value*>(content());
    put_content(nullptr);
    note_hold_change(this);
}

// Defaults for parameters without behaviour of their own: checks, initialisers and actions do
// nothing, SELECT and SKIP answer false, and the prompts come from the node.
void Zor_par::CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean&) {}
void Zor_par::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value*, void (*)(Zor_value*, void*), void*) {}
zor_boolean Zor_par::SELECT(Zor_action*) { return false; }
void Zor_par::INIT_OBJ_PAR(Zor_action*) {}
void Zor_par::INIT_OBJ_PROP(Zor_object*) {}
void Zor_par::INIT_VAL_PAR(Zor_action*) {}
void Zor_par::INIT_VAL_PROP(Zor_object*) {}
void Zor_par::PRE_ACTION(Zor_action*, const Dbm_reason*) {}
void Zor_par::POST_ACTION(Zor_action*, const Dbm_reason*) {}
zor_boolean Zor_par::SKIP(Zor_action*) { return false; }
const char* Zor_par::GET_PROMPT_FOR_PAR(Zor_action*) { return dbm_node_get_prompt(get_node()); }
zor_boolean Zor_par::SELECT(Zor_object*) { return false; }
void Zor_par::PRE_ACTION(Zor_object*, const Dbm_reason*) {}
void Zor_par::POST_ACTION(Zor_object*, const Dbm_reason*) {}
zor_boolean Zor_par::SKIP(Zor_object*) { return false; }
const char* Zor_par::GET_PROMPT_FOR_PROP(Zor_object*) { return dbm_node_get_prompt(get_node()); }

zor_node_rec* Zor_par::get_node() const
{
    return dbm_node_of_slot(node_slot());
}

zor_boolean Zor_par::set_object(Zor_object*)
{
    // Reached when a parameter of another kind is handed an object; nothing is stored and the
    // caller gets false.
    mes_printf("ERROR: Zor_par::set_object - the parameter is no object parameter\n");
    return false;
}

void Zor_par::unset()
{
    // A value parameter keeps its value record and only loses the set bit, so the record can be
    // filled again. An enumeration has no such bit and drops its content instead.
    switch (kind()) {
    case typ_value:
        set_value_set(false);
        break;
    case typ_enum:
        put_content(nullptr);
        dbm_note_par_change();
        break;
    default:
        break;
    }
}

zor_boolean Zor_par::is_set() const
{
    // What counts as set depends on the kind: a value needs both its record and the set bit, while
    // a star relies on the bit alone, which its list methods keep in step with the list.
    switch (dbm_par_kind(this)) {
    case Dbm_par_kind::object:
    case Dbm_par_kind::any:
    case Dbm_par_kind::enumeration:
        return content() != nullptr;
    case Dbm_par_kind::value:
        return content() != nullptr && is_value_set();
    case Dbm_par_kind::star:
        return is_value_set();
    case Dbm_par_kind::sequence:
        // Set when each member is set, so a sequence without members counts as set.
        for (Zor_par* p = dbm_par_members(this); p != nullptr; p = p->get_next())
            if (!p->is_set())
                return false;
        return true;
    case Dbm_par_kind::alt:
    case Dbm_par_kind::none:
        break;
    }
    return false;
}

void Zor_par::refuse_enum()
{
    mes_printf("ERROR: Zor_par::set_enum - The parameter you are setting is not an object parameter\n");
}

Zor_value* Zor_par::access_value(Zor_key& key)
{
    // The key carries this parameter, by which update_value recognises it when the caller is done
    // with the value.
    key = Zor_key(nullptr, get_node(), this);
    return get_value();
}

void Zor_par::update_value(Zor_key& key)
{
    // A key taken from another parameter changes nothing here.
    if (key.par != this)
        return;
    set_value_set(get_value() != nullptr);
    set_given(true);
    key = Zor_key();
}

void Zor_par::clear_given_of_list(Zor_par* first)
{
    // After every execution: a parameter that is not given is left as it
    // is, and only sequences and stars are entered.
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        // Containers are entered below whether or not they carry the bit themselves, since a
        // member may carry it alone.
        if (p->is_given())
            p->set_given(false);
        if (p->kind() == typ_seq || p->kind() == typ_star)
            clear_given_of_list(static_cast<Zor_par*>(p->get_content()));
    }
}

namespace {
// Raises the bit of each container of the chain whose members carry it,
// inner containers first so that theirs count for the outer; whether any
// parameter of the chain carries it afterwards. A plain loop: an action
// with a long list (a spline's points) has tens of thousands of members.
bool raise_given_of_chain(Zor_par* first)
{
    // The loop goes on after the first hit, because later containers still need their own bits
    // raised. With a given parameter in a star inside a sequence, the inner call reports true, the
    // star gets the bit, and then the sequence does.
    bool any = false;
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        const uint8_t kind = p->kind();
        if ((kind == typ_seq || kind == typ_star) && raise_given_of_chain(static_cast<Zor_par*>(p->get_content())))
            p->set_given(true);
        any = any || p->is_given();
    }
    return any;
}
}  // namespace

void Zor_par::raise_given_of_containers(Zor_par* first)
{
    raise_given_of_chain(first);
}

void Zor_par::release()
{
    // Unlinks the object parameters below this one as well as itself, but leaves their content in
    // place. Their linked bit is then off, so a later unlink_from_object, as in the destructor,
    // returns at once.
    struct Release : Dbm_par_visitor {
        void visit_object(Zor_par* p, zor_node_rec*) override
        {
            static_cast<Zor_object_par*>(p)->unlink_from_object();
        }
    } release;
    dbm_walk_par(this, release);
}

void Zor_par::delete_chain(Zor_par* first)
{
    while (first != nullptr) {
        // The follower is read before the delete, and the parameter is cut from the chain so that
        // it goes alone.
        Zor_par* next = first->get_next();
        first->set_next(nullptr);
        delete first;
        first = next;
    }
}

void* Zor_par::operator new(std::size_t size)
{
    // A derived class without operators of its own comes here too, with its own size, which is why
    // the size is passed on at both ends.
    return dbm_pool_new(Dbm_pool::pars, size);
}

void Zor_par::operator delete(void* record, std::size_t size) noexcept
{
    dbm_pool_free(Dbm_pool::pars, record, size);
}

// ---------------------------------------------------------------------------
// Zor_object_par

Zor_object_par::Zor_object_par()
{
    set_kind(typ_any);
}

Zor_object_par::~Zor_object_par()
{
    // Unlinking comes first, because it finds the object through the content that the next line
    // clears.
    unlink_from_object();
    put_content(nullptr);
    dbm_note_par_change(get_owner());
}

zor_boolean Zor_object_par::accepts(Zor_object* object) const
{
    zor_node_rec* node = get_node();
    // The type is checked only where the node refers to an object and names a type below it. Null
    // passes as well, so a parameter can be emptied through set_object.
    if (object == nullptr || node == nullptr || node->typ != appl_ref_object_of_par || node->down == nullptr)
        return true;
    return object->is_of_type(node->down);
}

zor_boolean Zor_any::accepts(Zor_object*) const
{
    return true;
}

zor_boolean Zor_object_par::set_object(Zor_object* object)
{
    if (!accepts(object)) {
        refuse(object);
        return false;
    }
    // The object it holds already (a backup copied back): no link is taken
    // and made again, so its place among the object's users stays.
    if (object == get_object()) {
        set_given(true);
        return true;
    }
    // The old link must go while the content still names the old object. A new link is made only
    // if there was one before, so an unlinked parameter stays unlinked, and a linked one set to
    // null ends without a link.
    bool was_linked = is_linked();
    if (was_linked)
        unlink_from_object();
    put_content(object);
    dbm_note_par_change(get_owner());
    set_given(true);
    if (was_linked && object != nullptr)
        link_to_object();
    return true;
}

// A stored object of a type the parameter does not take would be read by
// the action as the wrong class: refused, never stored. The user is warned
// as for a pick of the wrong type; the line names the types for whoever
// traces it.
void Zor_object_par::refuse(Zor_object* object) const
{
    zor_node_rec* node = get_node();
    mes_printf("ERROR: Zor_object_par::set_object - mismatch: object:%s  <--->  parameter type:%s   (->down:%s)\n",
                dbm_node_name(object->get_main_type()), dbm_node_name(node),
                dbm_node_name(node != nullptr ? node->down : nullptr));
    dbm_report(0, dbm_class_warning, "Choosen object has wrong type for this parameter");
}

void Zor_object_par::enter_link(Zor_object* object)
{
    // A victim parameter is entered among the manipulators of its object, others among its users.
    // unlink_from_object makes the same choice, so this property must not change while the
    // parameter is linked.
    if (is_victimpar())
        object->links().manipulators.push_back(this);
    else
        object->used_by_.push_back(this);
    set_linked(true);
}

zor_boolean Zor_object_par::set_linked_object(Zor_object* object)
{
    // A refused object takes the two steps for their message. A linked
    // parameter never comes from the reader, which unsets the parameter
    // just before; the two steps keep it right for any other caller.
    if (is_linked() || !accepts(object)) [[unlikely]] {
        if (!set_object(object))
            return false;
        link_to_object();
        return true;
    }
    put_content(object);
    set_given(true);
    if (object != nullptr)
        enter_link(object);
    // One note covers both the new content and the new link, where the two steps would send one
    // for each.
    dbm_note_graph_change(object, get_owner());
    return true;
}

void Zor_object_par::unset()
{
    // Overrides the plain reset because the object must lose its entry for this parameter before
    // the content is cleared.
    unlink_from_object();
    put_content(nullptr);
    dbm_note_par_change(get_owner());
}

void Zor_object_par::link_to_object()
{
    Zor_object* object = get_object();
    // A second call does nothing, so a parameter is not entered twice with its object.
    if (object == nullptr || is_linked())
        return;
    enter_link(object);
    dbm_note_graph_change(object, get_owner());
}

void Zor_object_par::unlink_from_object()
{
    if (!is_linked())
        return;
    // The bit goes first, so it is off even on the early returns below, when there is no object or
    // no links record.
    set_linked(false);
    Zor_object* object = get_object();
    dbm_note_graph_change(object, get_owner());
    if (object == nullptr)
        return;
    if (!is_victimpar()) {
        // The stored place is passed along so that the entry need not be searched for from
        // scratch.
        object->used_by_.erase(this, user_place());
        return;
    }
    Zor_object_links* links = object->links_record();
    if (links == nullptr)
        return;
    std::vector<Zor_object_par*>& list = links->manipulators;
    // Searched from the back, where the newest entries are. The base of a reverse iterator lies
    // one past its element, hence the step: for index 1 of three, it.base() is index 2 and
    // std::next(it).base() is index 1.
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend())
        list.erase(std::next(it).base());
}

void Zor_user_place::note(Zor_object_par* par, std::size_t place)
{
    // Keeps the place that unlink_from_object later hands to used_by_.erase.
    par->set_user_place(place);
}

void* Zor_object_par::operator new(std::size_t size)
{
    return dbm_pool_new(Dbm_pool::object_pars, size);
}

void Zor_object_par::operator delete(void* record, std::size_t size) noexcept
{
    dbm_pool_free(Dbm_pool::object_pars, record, size);
}

// ---------------------------------------------------------------------------
// Zor_alt

Zor_alt::Zor_alt()
{
    set_kind(typ_alt);
}

// ---------------------------------------------------------------------------
// Zor_sequence

Zor_sequence::Zor_sequence()
{
    set_kind(typ_seq);
}

Zor_sequence::~Zor_sequence()
{
    // The members belong to the sequence and go with it. The content is cleared afterwards so that
    // it does not point at deleted parameters when the base destructor runs.
    Zor_par::delete_chain(first());
    put_content(nullptr);
    note_hold_change(this);
}

void Zor_sequence::set_list(Zor_par* first)
{
    // Replaces the pointer only; a list held before is not deleted, so take_list has to come first
    // if there is one.
    put_content(first);
    note_hold_change(this);
}

Zor_par* Zor_sequence::take_list()
{
    // Ownership passes to the caller: the sequence is empty afterwards and its destructor deletes
    // nothing.
    Zor_par* list = first();
    put_content(nullptr);
    note_hold_change(this);
    return list;
}

void Zor_sequence::traverse_pars(dbm_par_visit_fn function, void* data)
{
    // Wraps the function and its data as a visitor. The walk starts at the first member, so the
    // sequence itself is not visited.
    Dbm_par_fn_visitor visitor(function, data);
    dbm_walk_pars(first(), visitor);
}

bool Zor_sequence::find_place(Zor_par* container, Zor_par* old_par, Zor_par*& holder,
                              Zor_par*& previous)
{
    // Stays null when old_par is the first of its list; replace_in then changes the content of the
    // holder instead of a next pointer. Nested sequences and stars are searched too, so the holder
    // found may lie deeper than the container passed in.
    Zor_par* before = nullptr;
    for (Zor_par* p = static_cast<Zor_par*>(container->content()); p != nullptr; p = p->get_next()) {
        if (p == old_par) {
            holder = container;
            previous = before;
            return true;
        }
        if ((p->kind() == typ_seq || p->kind() == typ_star) && find_place(p, old_par, holder, previous))
            return true;
        before = p;
    }
    return false;
}

zor_boolean Zor_sequence::replace_par(Zor_par* old_par, Zor_par* new_par, zor_boolean move_registration,
                                      zor_boolean destroy_old)
{
    return replace_in(this, old_par, new_par, move_registration, destroy_old);
}

zor_boolean Zor_sequence::replace_in(Zor_par* container, Zor_par* old_par, Zor_par* new_par,
                                     zor_boolean move_registration, zor_boolean destroy_old)
{
    if (container == nullptr || old_par == nullptr || new_par == nullptr)
        return false;
    Zor_par* holder = nullptr;
    Zor_par* previous = nullptr;
    if (!find_place(container, old_par, holder, previous))
        return false;
    // The new parameter takes over the follower of the old one, so any chain it headed before is
    // lost from it: pass a single parameter.
    new_par->set_next(old_par->get_next());
    if (previous != nullptr)
        previous->set_next(new_par);
    else
        holder->put_content(new_par);
    dbm_note_par_change();
    // A star remembers its last member for appending. Replacing b by c in a star of a and b sets
    // the next of a to c and moves last_ from b to c; otherwise the next append would hang on b.
    if (holder->kind() == typ_star && static_cast<Zor_star*>(holder)->last_ == old_par)
        static_cast<Zor_star*>(holder)->last_ = new_par;
    old_par->set_next(nullptr);
    // Only an existing link is moved. The new parameter must already hold its object, since
    // link_to_object does nothing without one.
    if (move_registration && old_par->is_objectpar() && old_par->is_linked() && new_par->is_objectpar()) {
        static_cast<Zor_object_par*>(old_par)->unlink_from_object();
        static_cast<Zor_object_par*>(new_par)->link_to_object();
    }
    // Otherwise the old parameter, cut from the list, is left to the caller.
    if (destroy_old)
        delete old_par;
    return true;
}

// ---------------------------------------------------------------------------
// Zor_star

Zor_star::Zor_star()
{
    set_kind(typ_star);
}

Zor_star::~Zor_star()
{
    Zor_par::delete_chain(first());
    put_content(nullptr);
    dbm_note_par_change();
    last_ = nullptr;
}

void Zor_star::STATE_CHANGE(Zor_action*, Zor_par*, int)
{
    // A star whose class has no STATE_CHANGE of its own ends up here and is reported.
    dbm_severe("The method STATE_CHANGE is missing for this subclass of class Zor_star .");
}

int Zor_star::count() const
{
    // Counted by walking the list at each call, so keep the result when looping over a long star.
    int n = 0;
    for (Zor_par* p = first(); p != nullptr; p = p->get_next())
        ++n;
    return n;
}

void Zor_star::append_par(Zor_par* element)
{
    if (element == nullptr) {
        dbm_severe("I cannot append NULL parameter to a star!");
        return;
    }
    // The element becomes the end of the list, so a follower it still had is cut off. Using last_
    // spares a walk through the whole star.
    element->set_next(nullptr);
    if (last_ != nullptr)
        last_->set_next(element);
    else
        put_content(element);
    dbm_note_par_change();
    last_ = element;
    set_value_set(true);
}

void Zor_star::insert_par(Zor_par* element, Zor_par* before)
{
    if (element == nullptr) {
        dbm_severe("I cannot insert NULL parameter in a star!");
        return;
    }
    if (before == nullptr) {
        append_par(element);
        return;
    }
    Zor_par* previous = nullptr;
    Zor_par* p = first();
    // Looks for the member and the one ahead of it. If before is not in this star, the element is
    // appended instead of being dropped.
    while (p != nullptr && p != before) {
        previous = p;
        p = p->get_next();
    }
    if (p == nullptr) {
        append_par(element);
        return;
    }
    // last_ stays as it is, since the element always has a follower here.
    element->set_next(before);
    if (previous != nullptr)
        previous->set_next(element);
    else
        put_content(element);
    dbm_note_par_change();
    set_value_set(true);
}

void Zor_star::append_par_after(Zor_par* element, Zor_par* after)
{
    if (element == nullptr) {
        dbm_severe("I cannot append NULL parameter to a star!");
        return;
    }
    // Adding at the end goes through append_par, which also moves last_.
    if (after == nullptr || after == last_) {
        append_par(element);
        return;
    }
    element->set_next(after->get_next());
    after->set_next(element);
    set_value_set(true);
}

zor_boolean Zor_star::remove_par(Zor_par* element)
{
    Zor_par* previous = nullptr;
    for (Zor_par* p = first(); p != nullptr; previous = p, p = p->get_next()) {
        if (p != element)
            continue;
        if (previous != nullptr)
            previous->set_next(element->get_next());
        else
            put_content(element->get_next());
        dbm_note_par_change();
        // Removing the last member moves last_ back to the one ahead of it, or to null when the
        // star becomes empty, in which case the set bit is cleared too. The element is not
        // deleted; it is the caller's from then on.
        if (last_ == element)
            last_ = previous;
        element->set_next(nullptr);
        if (content() == nullptr)
            set_value_set(false);
        return true;
    }
    return false;
}

void Zor_star::set_list(Zor_par* first_element)
{
    put_content(first_element);
    dbm_note_par_change();
    // Walks to the end of the given chain, since append_par and append_par_after need a correct
    // last_. An empty chain leaves last_ null and the star unset.
    last_ = first_element;
    while (last_ != nullptr && last_->get_next() != nullptr)
        last_ = last_->get_next();
    set_value_set(first_element != nullptr);
}

Zor_par* Zor_star::prepare_star_element(Zor_action* owner)
{
    // Makes an element from the node that the star repeats. It is not entered in the list here;
    // append_par or insert_par does that.
    return dbm_prepare_par(cdl_get_par_of_star(get_node()), true, owner);
}

void* Zor_star::operator new(std::size_t size)
{
    return dbm_pool_new(Dbm_pool::star_pars, size);
}

void Zor_star::operator delete(void* record, std::size_t size) noexcept
{
    dbm_pool_free(Dbm_pool::star_pars, record, size);
}

// ---------------------------------------------------------------------------

Zor_par* dbm_find_par_of_node(Zor_par* first, const zor_node_rec* node)
{
    // The order of dbm_walk_pars (a container before its members), without
    // its visitor: every action's execution asks this for each input.
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        if (p->get_node() == node)
            return p;
        // Members are searched before the next parameter of the chain, so of several parameters
        // with this node the first in that order is returned.
        if (Zor_par* members = dbm_par_members(p))
            if (Zor_par* found = dbm_find_par_of_node(members, node))
                return found;
    }
    return nullptr;
}

void dbm_call_node_pre_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    // The attribute of the node decides whether anything is called at all: a PRE_ACTION defined in
    // a class is not reached from here without it.
    if (par == nullptr || !dbm_node_has_attribute(node, att_par_pre_action))
        return;
    // A function in the node's spec takes precedence, and the method of the parameter is then not
    // called as well.
    if (const Zor_par_node_spec* spec = dbm_par_spec(node); spec != nullptr && spec->pre_action != nullptr)
        spec->pre_action(par, action, reason);
    else
        par->PRE_ACTION(action, reason);
}

void dbm_call_node_post_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (par == nullptr || !dbm_node_has_attribute(node, att_par_post_action))
        return;
    // The same order as for the pre-action: the function of the spec if there is one, otherwise
    // the method, but not both.
    if (const Zor_par_node_spec* spec = dbm_par_spec(node); spec != nullptr && spec->post_action != nullptr)
        spec->post_action(par, action, reason);
    else
        par->POST_ACTION(action, reason);
}
