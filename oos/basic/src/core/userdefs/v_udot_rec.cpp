/*
 * Keeps a user-defined object type as a tree of nodes: a type node with numbered sections for
 * properties, content, vis methods, base type and derived types. create_definition builds the
 * empty tree and sets the tail pointers that later appends continue from. set_base_class links a
 * type and its base in both directions and fills `inherited` with copies of the base properties,
 * mapped to this type's own basket. A read that replaces an existing type first calls
 * take_out_props, draws nodes with take_out_node, and ends with either drop_taken or
 * give_back_taken. The script getters at the end expose parts of the same record.
 */
#include "basic_core/v_udot_rec.h"

#include "basic_core/s_ud_checks.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/id_manager.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <utility>

namespace {
constexpr uint32_t set_at_creation = att_object_selectable | att_object_state_change | att_object_drawable |
                                     att_object_special_values | att_object_user;

// Null when there is no basket or the basket has no owner; create_definition then links the type
// node with a null name.
const char* basket_name(Zor_basket_rec* basket)
{
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    return owner != nullptr ? owner->get_name() : nullptr;
}

// The node is taken out under its old number and put back under the new one, so the number must
// not change while the node is still inserted.
void renumber_node(zor_node_rec* n)
{
    if (n == nullptr)
        return;
    nod_remove_node(n);
    n->number = glob_id_manager.new_marked_id();
    nod_insert_node(n);
}

// The subclass section of a type: the schema's own list for "user", the
// fifth section of a user-defined type.
zor_node_rec* subclasses_of(zor_node_rec* type)
{
    return cdl_list_head(type, 5);
}

// Takes a type's entry out of the list of the types derived from a base.
void remove_derived(zor_node_rec* base, const zor_node_rec* type)
{
    zor_node_rec* list = base != nullptr ? subclasses_of(base) : nullptr;
    // `p` stays one step before the entry being examined, starting at the section head, so the
    // first entry is unlinked in the same way as a later one. One call removes one entry at most.
    for (zor_node_rec* p = list; p != nullptr && p->right != nullptr; p = p->right)
        if (p->right->down == type) {
            zor_node_rec* gone = p->right;
            p->right = gone->right;
            dbm_free_node(gone);
            return;
        }
}
}  // namespace

BASIC_DEFINE_POOL(Basic_udot_rec, "udot_rec")

Basic_udot_rec::Basic_udot_rec() = default;
Basic_udot_rec::~Basic_udot_rec()
{
    // basic_current_udot() holds a plain pointer to the record under construction. Clearing it
    // here keeps later users of it from reaching a destroyed record.
    if (basic_current_udot().record == this)
        basic_current_udot().record = nullptr;
}

// The nodes are not duplicated: after the assignment both records point at the same type node and
// the same tails. taken_, taken_out and taken_from_ are not assigned, so the bookkeeping of a read
// in progress stays with the record that began it.
Basic_udot_rec& Basic_udot_rec::operator=(const Basic_udot_rec& other)
{
    if (this == &other)
        return *this;
    basket = other.basket;
    node = other.node;
    model_flag = other.model_flag;
    edit_state = other.edit_state;
    reloading = other.reloading;
    renumber_flag = other.renumber_flag;
    instance = other.instance;
    graphical_instance = other.graphical_instance;
    last_prop = other.last_prop;
    last_vis = other.last_vis;
    last_base = other.last_base;
    subclass_section = other.subclass_section;
    inherited = other.inherited;
    init_uda = other.init_uda;
    return *this;
}

BASIC_MEMBER_COPY(Basic_udot_rec)

zor_node_rec* Basic_udot_rec::section(int index) const
{
    // Sections count from 1: properties, content, vis methods, base type, derived types, and a
    // sixth that unlink_failed checks for entries. The result is the section's head node; its
    // entries start at head->right.
    return node != nullptr ? cdl_list_head(node, index) : nullptr;
}

zor_node_rec* Basic_udot_rec::par_section() const { return section(1); }

zor_node_rec* Basic_udot_rec::content_node() const
{
    zor_node_rec* s = section(2);
    return s != nullptr ? s->right : nullptr;
}

// The section 4 entry is a reference whose `down` is the base's type node. Null means no base has
// been linked yet.
zor_node_rec* Basic_udot_rec::base_type() const
{
    zor_node_rec* s = section(4);
    return s != nullptr && s->right != nullptr ? s->right->down : nullptr;
}

// The section head is not counted, so a type with an empty section, or with no node at all, gives
// 0.
int Basic_udot_rec::count_props() const
{
    int n = 0;
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        ++n;
    return n;
}

int Basic_udot_rec::count_vis() const
{
    int n = 0;
    for (zor_node_rec* p = section(3) != nullptr ? section(3)->right : nullptr; p != nullptr; p = p->right)
        ++n;
    return n;
}

void Basic_udot_rec::create_definition(int32_t number, int32_t content_number, bool own_basket)
{
    Basic_ud_current& current = basic_current_udot();
    // A basket already set in the current state wins. A new one is requested only if there is none
    // and own_basket is true; with own_basket false the basket may remain null.
    basket = current.basket != nullptr || !own_basket ? current.basket : basic_ud_definition_basket(false, nullptr);
    node = dbm_link_node(dbm_new_node(), basket_name(basket), 0, set_at_creation, nullptr, nullptr,
                         appl_objects_of_application, number, n_basic.applic_index, 0, &s_basic_user);
    zor_node_rec* parent = node;
    zor_node_rec* sections[7] = {};
    // The sections form a chain, each made with the previous one as its parent. Slot 0 stays
    // unused so that the array index equals the number section() takes.
    for (int i = 1; i <= 6; ++i)
        parent = sections[i] = basic_ud_new_section(parent);
    dbm_link_node(dbm_new_node(), "content", 0, 0, sections[2], &n_basic_user_rec, appl_objvals_of_object,
                  content_number, n_basic.applic_index, 0, &s_basic_user_content);
    // With empty sections the tails are the heads themselves, so the first append lands directly
    // behind its head. Code that adds to or rebuilds one of these lists has to move the matching
    // tail, as add_vis_method and give_back_taken do.
    last_prop = sections[1];
    last_vis = sections[3];
    last_base = sections[4];
    subclass_section = sections[5];
    edit_state = 1;
    current.record = this;
}

bool Basic_udot_rec::append_prop(prop_or_par_info_rec* description, int32_t number, bool check)
{
    return basic_ud_append(this, description, number, check);
}

// Notes the property nodes of the existing type without unlinking them. taken_out is the stock
// take_out_node draws from; taken_ keeps all of them in their original order with a snapshot of
// their fields, which give_back_taken needs to undo the read.
void Basic_udot_rec::take_out_props(zor_node_rec* existing)
{
    taken_from_ = existing;
    taken_.clear();
    taken_out.clear();
    zor_node_rec* props = cdl_list_head(existing, 1);
    for (zor_node_rec* p = props != nullptr ? props->right : nullptr; p != nullptr; p = p->right) {
        taken_out.push_back(p);
        Taken_node t;
        t.node = p;
        t.before = *p;
        // A node without a name and a node with an empty name would both give an empty string; the
        // flag keeps them apart for the restore.
        t.named = p->name != nullptr;
        t.name = t.named ? p->name : "";
        taken_.push_back(std::move(t));
    }
}

// Hands out a noted node for reuse by its number, or null if no such node is left. Erasing it from
// taken_out means the same node cannot be handed out twice.
zor_node_rec* Basic_udot_rec::take_out_node(int32_t number)
{
    auto found = std::find_if(taken_out.begin(), taken_out.end(),
                              [number](const zor_node_rec* n) { return n->number == number; });
    if (found == taken_out.end())
        return nullptr;
    zor_node_rec* n = *found;
    taken_out.erase(found);
    // The record comes back with the description it is given now; the one
    // it had is kept until the read ends.
    for (Taken_node& t : taken_)
        if (t.node == n) {
            t.reused = true;
            t.description = basic_ud_description_of(n);
        }
    dbm_remove_info_from_node(n, glob_udot_or_uda_info_id);
    // This also ends the existing type's list at this node. give_back_taken therefore relinks from
    // taken_ instead of following the old links.
    n->right = nullptr;
    return n;
}

// Ends a read whose result is kept. The former descriptions of reused nodes were held back for a
// possible restore and are freed now; nodes that were not reused still carry their own
// description, which is left alone.
void Basic_udot_rec::drop_taken()
{
    for (Taken_node& t : taken_)
        if (t.reused)
            Basic_prop_or_par_rec::free_item(t.description);
    taken_.clear();
    taken_out.clear();
    taken_from_ = nullptr;
}

// Undoes a read: reused nodes get their former fields and descriptions back, and the existing
// type's property list is linked again in its original order. Without a property section to return
// them to, just the bookkeeping is dropped.
void Basic_udot_rec::give_back_taken()
{
    zor_node_rec* props = taken_from_ != nullptr ? cdl_list_head(taken_from_, 1) : nullptr;
    if (props == nullptr) {
        drop_taken();
        return;
    }
    const auto was_taken = [this](const zor_node_rec* n) {
        return std::any_of(taken_.begin(), taken_.end(), [n](const Taken_node& t) { return t.node == n; });
    };
    // This read's own property list keeps only the nodes it made.
    if (zor_node_rec* mine = section(1); mine != nullptr && mine != props) {
        zor_node_rec* last = mine;
        for (zor_node_rec* p = mine->right; p != nullptr;) {
            zor_node_rec* next = p->right;
            if (!was_taken(p)) {
                last->right = p;
                last = p;
            }
            p = next;
        }
        last->right = nullptr;
        last_prop = last;
    }
    zor_node_rec* last = props;
    for (Taken_node& t : taken_) {
        zor_node_rec* n = t.node;
        if (t.reused) {
            // The description attached now came from this read, so it is freed and detached before
            // the saved one is attached again.
            Basic_prop_or_par_rec::free_item(basic_ud_description_of(n));
            dbm_remove_info_from_node(n, glob_udot_or_uda_info_id);
            dbm_rename_node(n, t.named ? t.name.c_str() : nullptr);
            n->bitmap_index = t.before.bitmap_index;
            n->applic_index = t.before.applic_index;
            n->codeset = t.before.codeset;
            n->down = t.before.down;
            n->typ = t.before.typ;
            n->version_nr = t.before.version_nr;
            n->special = t.before.special;
            if (t.description != nullptr)
                dbm_add_info_to_node(n, glob_udot_or_uda_info_id, t.description);
            t.reused = false;
        }
        // Runs for the nodes that were not reused as well, since the whole list is rebuilt from
        // taken_.
        basic_ud_map_par_node(n, taken_from_);
        last->right = n;
        last = n;
    }
    // The last node may still point to a neighbour from this read's list, so the end has to be set
    // explicitly. If nothing was taken, this leaves the section empty.
    last->right = nullptr;
    taken_.clear();
    taken_out.clear();
    taken_from_ = nullptr;
}

// Appends a method node that refers to the template object through its attached info, then gives
// it a section of its own with one reference per viewport type of the application. Does nothing
// before create_definition has set last_vis.
void Basic_udot_rec::add_vis_method(Zor_object* template_object, int32_t number)
{
    if (template_object == nullptr || last_vis == nullptr)
        return;
    zor_node_rec* m = dbm_link_node(dbm_new_node(), template_object->get_name(), 0,
                                    att_vis_method_direct | att_vis_method_indirect, last_vis, nullptr,
                                    appl_visualisation_methods_of_object, number, n_basic.applic_index, 0,
                                    &s_basic_user_full);
    dbm_add_info_to_node(m, glob_udot_or_uda_info_id, template_object);
    last_vis = m;
    zor_node_rec* viewports = basic_ud_new_section(m);
    zor_node_rec* after = viewports;
    for (zor_node_rec* v = cdl_get_viewporttypes_of_application(glob_application_description()); v != nullptr;
         v = v->right)
        after = dbm_link_node(dbm_new_node(), nullptr, 0, 0, after, v, appl_ref_viewporttypes_of_vis_method, 0,
                              n_basic.applic_index, 0, nullptr);
}

// Frees the method nodes and the viewport references below them. The template objects are merely
// detached. Each `right` is read before its node is freed, and last_vis goes back to the head so
// that the next add_vis_method does not link behind a freed node.
void Basic_udot_rec::clear_vis_methods()
{
    zor_node_rec* s = section(3);
    if (s == nullptr)
        return;
    for (zor_node_rec* m = s->right; m != nullptr;) {
        zor_node_rec* next = m->right;
        dbm_remove_info_from_node(m, glob_udot_or_uda_info_id);
        if (zor_node_rec* viewports = m->down)
            for (zor_node_rec* v = viewports->right; v != nullptr;) {
                zor_node_rec* after = v->right;
                dbm_free_node(v);
                v = after;
            }
        dbm_free_node(m->down);
        dbm_free_node(m);
        m = next;
    }
    s->right = nullptr;
    last_vis = s;
}

// Keeps three things in step: the section 4 entry pointing to the base, the entry in the base's
// list pointing back here, and `inherited`. Changing one of them alone would leave remove_derived
// or drop_inherited working on the wrong base.
void Basic_udot_rec::set_base_class(zor_node_rec* base, int32_t number)
{
    // Only an object type is a base (a damaged record may name any node),
    // and only a type whose nodes were made has one (a record without its
    // header made none: the element would hang nowhere).
    if (base == nullptr || base->typ != appl_objects_of_application || node == nullptr || last_base == nullptr)
        return;
    zor_node_rec* element = section(4) != nullptr ? section(4)->right : nullptr;
    if (element != nullptr) {
        // If the new base already lists this type, nothing is changed; this keeps a repeated call
        // from adding a second entry or collecting the properties twice.
        for (zor_node_rec* e = subclasses_of(base) != nullptr ? subclasses_of(base)->right : nullptr; e != nullptr;
             e = e->right)
            if (e->down == node)
                return;
        // Both calls need the old base, so they come before `down` is redirected. The entry node
        // itself is reused and keeps its number; the `number` argument counts only when a new
        // entry is made.
        remove_derived(element->down, node);
        drop_inherited(element->down);
        element->down = base;
    } else {
        element = dbm_link_node(dbm_new_node(), nullptr, 0, 0, last_base, base, appl_is_subclass_of_of_object, number,
                                n_basic.applic_index, 0, nullptr);
        last_base = element;
    }
    if (zor_node_rec* list = subclasses_of(base))
        dbm_link_node(dbm_new_node(), nullptr, 0, 0, list, node, appl_has_subclasses_of_object, 0,
                      n_basic.applic_index, 0, nullptr);
    collect_inherited(base);
}

// Detaches a definition that could not be completed. Answers false and changes nothing if section
// 5 or 6 has entries, because other nodes are still tied to this type. A record without a node has
// nothing to undo and answers true.
bool Basic_udot_rec::unlink_failed()
{
    if (node == nullptr)
        return true;
    for (int s : {5, 6})
        if (section(s) != nullptr && section(s)->right != nullptr)
            return false;
    // base_type() reads through `node` and the entry is found by comparing with it, so this has to
    // happen before `node` is cleared.
    remove_derived(base_type(), node);
    for (Inherited& i : inherited)
        Basic_prop_or_par_rec::free_item(i.description);
    inherited.clear();
    taken_out.clear();
    node = nullptr;
    // With the tails null, add_vis_method and set_base_class return early instead of linking to
    // the abandoned tree.
    last_prop = last_vis = last_base = subclass_section = nullptr;
    return true;
}

namespace {
// Calls `visit` (description, type) for every property description of the
// type and of its base types up to "user", nearest first; stops early when
// `visit` answers false, and answers whether it went through.
template <class Visit>
bool each_base_property(zor_node_rec* type, Visit visit)
{
    // The walk ends at "user", at a type without a definition, or after the properties of a
    // definition that is not a Basic_udot_rec, as no further base can be read from that.
    for (zor_node_rec* t = type; t != nullptr && t != &n_basic_user;) {
        Basic_ud_definition* base = basic_ud_definition_of(t);
        if (base == nullptr)
            break;
        for (zor_node_rec* p = base->par_section() != nullptr ? base->par_section()->right : nullptr; p != nullptr;
             p = p->right)
            if (prop_or_par_info_rec* d = basic_ud_description_of(p); d != nullptr && !visit(d, t))
                return false;
        auto* base_type = dynamic_cast<Basic_udot_rec*>(base);
        t = base_type != nullptr ? base_type->base_type() : nullptr;
    }
    return true;
}
}  // namespace

// Fills `mapped` from a base type's description. For kinds outside the range from prop_or_par_obj
// to prop_or_par_act_par just the kind is copied. Without a type or basket, the object and action
// remain those of the base.
void basic_ud_map_description(prop_or_par_info_rec* mapped, const prop_or_par_info_rec* base, Basic_udot_rec* type)
{
    mapped->kind = base->kind;
    if (base->kind < prop_or_par_obj || base->kind > prop_or_par_act_par)
        return;
    // The template of the derived type holds the base's objects and actions
    // under the same unique numbers; what the description saved and the
    // parameter it names are that template's.
    Zor_basket_rec* basket = type != nullptr ? type->basket : nullptr;
    mapped->node = base->node;
    mapped->object = base->object != nullptr && basket != nullptr
                         ? basket->find_object_by_id(base->object->get_unique_nr(), true)
                         : base->object;
    mapped->action = base->action != nullptr && basket != nullptr
                         ? basket->find_action_by_id(base->action->get_unique_nr())
                         : base->action;
    // The parameter is looked up in the mapped action, not copied from the base, so the action has
    // to be resolved first. Either an action or a node missing gives a null parameter.
    mapped->par = mapped->action != nullptr && mapped->node != nullptr ? mapped->action->find_par(mapped->node) : nullptr;
    basic_ud_take_saved_values(mapped, false);
}

void Basic_udot_rec::collect_inherited(zor_node_rec* type)
{
    each_base_property(type, [this](const prop_or_par_info_rec* d, zor_node_rec* t) {
        prop_or_par_info_rec* mapped = Basic_prop_or_par_rec::new_item();
        basic_ud_map_description(mapped, d, this);
        // Inserting at the front reverses the walk. With a nearest base holding b1, b2 and its
        // base holding a1, a2, the list ends as a2, a1, b2, b1. The stored type lets
        // drop_inherited find the entries again.
        inherited.insert(inherited.begin(), Inherited{mapped, t});
        return true;
    });
}

// Tests an added description against each base property, stopping at the first that fails. The
// mapped description is temporary and freed before the answer is passed on; `inherited` is not
// touched. A null candidate skips the dependency check but not the reverse one.
bool Basic_udot_rec::check_inherited(zor_node_rec* type, Zor_object* candidate, const prop_or_par_info_rec* added)
{
    return each_base_property(type, [&](const prop_or_par_info_rec* d, zor_node_rec*) {
        prop_or_par_info_rec* mapped = Basic_prop_or_par_rec::new_item();
        basic_ud_map_description(mapped, d, this);
        const bool passed = (candidate == nullptr || basic_ud_check_dependency(candidate, mapped, true, true)) &&
                            basic_ud_check_reverse(added, mapped, true);
        Basic_prop_or_par_rec::free_item(mapped);
        return passed;
    });
}

// Walks the same chain of bases as collect_inherited and removes the entries recorded under each
// type. It relies on the base links above `type` still being those that held when the entries were
// collected.
void Basic_udot_rec::drop_inherited(zor_node_rec* type)
{
    for (zor_node_rec* t = type; t != nullptr && t != &n_basic_user;) {
        for (auto i = inherited.begin(); i != inherited.end();)
            if (i->type == t) {
                Basic_prop_or_par_rec::free_item(i->description);
                i = inherited.erase(i);
            } else {
                ++i;
            }
        auto* base = dynamic_cast<Basic_udot_rec*>(basic_ud_definition_of(t));
        t = base != nullptr ? base->base_type() : nullptr;
    }
}

// Gives new numbers to the type node, its content node and the entries of sections 1, 3 and 4. The
// derived types' references in section 5 and the viewport references below the methods keep
// theirs. The basket's file name is emptied as well.
void Basic_udot_rec::renumber()
{
    renumber_node(node);
    renumber_node(content_node());
    for (int s : {1, 3, 4})
        for (zor_node_rec* p = section(s) != nullptr ? section(s)->right : nullptr; p != nullptr; p = p->right)
            renumber_node(p);
    if (basket != nullptr)
        basket->file_name = "";
}

// Prepares the existing node to carry this record's definition, so that pointers to that node stay
// valid. The lists of derived types are corrected first, then the old tree is retired, and
// basic_ud_take_over runs last.
void Basic_udot_rec::take_over_node(zor_node_rec* existing)
{
    if (existing == nullptr || existing == node || node == nullptr)
        return;
    zor_node_rec* old_base = nullptr;
    if (zor_node_rec* element = cdl_list_head(existing, 4); element != nullptr && element->right != nullptr)
        old_base = element->right->down;
    // The record's node's entry among its base's derived types names the
    // existing node from now on; the existing node's entry in its former
    // base's list goes when that base is another (it is listed once).
    zor_node_rec* base = base_type();
    if (zor_node_rec* list = base != nullptr ? subclasses_of(base) : nullptr)
        for (zor_node_rec* p = list; p->right != nullptr; p = p->right)
            if (p->right->down == node) {
                zor_node_rec* entry = p->right;
                bool listed = false;
                for (zor_node_rec* q = list->right; q != nullptr; q = q->right)
                    listed = listed || q->down == existing;
                // If the base already names the existing node, redirecting this entry would list
                // it twice, so the entry is removed instead.
                if (listed) {
                    p->right = entry->right;
                    dbm_free_node(entry);
                } else {
                    entry->down = existing;
                }
                break;
            }
    if (old_base != nullptr && old_base != base)
        remove_derived(old_base, existing);
    // The types derived from the existing one stay derived from it.
    zor_node_rec* derived = subclasses_of(existing);
    zor_node_rec* mine = subclass_section;
    if (derived != nullptr && mine != nullptr && derived != mine) {
        zor_node_rec* last = mine;
        while (last->right != nullptr)
            last = last->right;
        // The derived types go behind those already in this record's list. They have to leave the
        // old section before its tree is retired below, or they would be retired along with it.
        last->right = derived->right;
        derived->right = nullptr;
    }
    // Its instances and the views may still name the nodes below the
    // existing node (its content and display nodes): that tree is kept.
    basic_ud_retire_tree(existing->down);
    existing->down = nullptr;
    basic_ud_take_over(this, existing);
}

// Passes the address of each object reference to `function`. For the two object kinds and for
// inherited descriptions that is the stored field, so a replacement takes effect; for the other
// kinds it is a local copy, so the object is merely reported.
void Basic_udot_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        if (prop_or_par_info_rec* d = basic_ud_description_of(p)) {
            if (d->kind == prop_or_par_obj || d->kind == prop_or_par_obj_prop)
                function(&d->object, data);
            else if (Zor_object* o = d->described_object())
                function(&o, data);
        }
    for (zor_node_rec* m = section(3) != nullptr ? section(3)->right : nullptr; m != nullptr; m = m->right) {
        auto* o = static_cast<Zor_object*>(dbm_get_info_from_node(m, glob_udot_or_uda_info_id));
        if (o != nullptr)
            function(&o, data);  // a temporary place: replacing the object there changes nothing
    }
    for (Inherited& i : inherited)
        if (i.description != nullptr && i.description->object != nullptr)
            function(&i.description->object, data);
}

void Basic_udot_rec::FIND_ACTION(dbm_action_ref_fn function, void* data)
{
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        if (prop_or_par_info_rec* d = basic_ud_description_of(p); d != nullptr && d->kind == prop_or_par_act_par)
            function(&d->action, data);
}

BASIC_NODE_OF(Basic_udot_rec, n_basic_udot_rec)
BASIC_STUB_COMPARISON(Basic_udot_rec)

namespace {
Basic_udot_rec* udot(Kex_symbol_rec* cell) { return basic_value_of<Basic_udot_rec>(cell); }

// For a type without properties this is the head of the property section, since last_prop starts
// there.
void get_last_prop(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_udot_rec* v = udot(object); v != nullptr && v->last_prop != nullptr)
        basic_return_node(result, v->last_prop);
}
void get_list_vis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_udot_rec* v = udot(object);
    if (v == nullptr)
        return;
    kex_init_group_return(result);
    for (zor_node_rec* m = v->section(3) != nullptr ? v->section(3)->right : nullptr; m != nullptr; m = m->right)
        basic_store_object(result, static_cast<Zor_object*>(dbm_get_info_from_node(m, glob_udot_or_uda_info_id)));
}
void get_subclass_of(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_udot_rec* v = udot(object);
    if (v == nullptr)
        return;
    // The base is reported only in edit state 2. In any other state, such as the 1 set by
    // create_definition, the answer is "user" even if a base is already linked.
    zor_node_rec* base = v->edit_state == 2 ? v->base_type() : nullptr;
    basic_return_node(result, base != nullptr ? base : &n_basic_user);
}
}  // namespace

void Basic_udot_rec::register_class()
{
    basic_record_pool<Basic_udot_rec>("udot_rec");
    basic_register_script_type("Basic_udot_rec",
                               {{"node", basic_ud_get_definition_node<Basic_udot_rec>, basic_read_only},
                                {"last_prop", get_last_prop, basic_read_only},
                                {"list_vis", get_list_vis, basic_read_only},
                                {"subclass_of", get_subclass_of, basic_read_only},
                                {"edit", basic_ud_get_edit<Basic_udot_rec>, basic_read_only},
                                {"init_uda", basic_get_flag<Basic_udot_rec, &Basic_udot_rec::init_uda>,
                                 basic_set_flag<Basic_udot_rec, &Basic_udot_rec::init_uda>}});
    static const Zor_version stamp("oos/basic/src/v_udot_rec", __DATE__, __TIME__);
}
