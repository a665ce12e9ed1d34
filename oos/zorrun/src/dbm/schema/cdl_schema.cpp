/*
 * Reads the schema, a tree of nodes joined by down and right pointers. A node's lists hang below
 * it as a column of heads linked by down, and each head's right pointer leads to the members. The
 * getters check a node's kind and pick a list by its number, giving null for a wrong kind or an
 * empty list, so that their results can feed loops directly. On them rest the lookups by name
 * across all applications, the subclass and parameter tests and the general traversal. None of
 * these functions changes a node itself; the traversal leaves that to its visitor.
 */
#include "dbm/cdl_schema.h"

#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Lists count from 1: index 3 takes the node's down pointer and then two more. An index below 1
// acts like 1, and a column that is too short gives null. The kind is not checked, so the caller
// must know that the node has lists and is not a reference, whose down pointer leads to its
// target.
zor_node_rec* cdl_list_head(const zor_node_rec* node, int index)
{
    zor_node_rec* head = node != nullptr ? node->down : nullptr;
    for (int i = 1; i < index && head != nullptr; ++i)
        head = head->down;
    return head;
}

// The head itself is no member, so an empty list and a list that does not exist both come back as
// null.
zor_node_rec* cdl_list_first(const zor_node_rec* node, int index)
{
    zor_node_rec* head = cdl_list_head(node, index);
    return head != nullptr ? head->right : nullptr;
}

namespace {
// A list number has a meaning only together with the kind: list 1 holds the objects of an
// application but the properties of an object type. Without the test a node of another kind would
// yield members of an unrelated list.
zor_node_rec* first_if(const zor_node_rec* node, int kind, int index)
{
    return node != nullptr && node->typ == kind ? cdl_list_first(node, index) : nullptr;
}
// An element of a reference list points down at the node it refers to. Null passes through, so a
// getter's result can be given without a test.
zor_node_rec* reference_of(const zor_node_rec* element)
{
    return element != nullptr ? element->down : nullptr;
}
}  // namespace

// These list numbers are repeated in list_index_of_kind, and the two must agree: enums, for
// example, are list 3 in both.
zor_node_rec* cdl_get_objects_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 1); }
zor_node_rec* cdl_get_values_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 2); }
zor_node_rec* cdl_get_enums_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 3); }
zor_node_rec* cdl_get_actions_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 4); }
zor_node_rec* cdl_get_actiongroups_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 5); }
zor_node_rec* cdl_get_menus_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 6); }
zor_node_rec* cdl_get_objectgroups_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 7); }
zor_node_rec* cdl_get_viewporttypes_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 8); }
zor_node_rec* cdl_get_events_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 9); }
zor_node_rec* cdl_get_popup_menus_of_application(const zor_node_rec* n) { return first_if(n, appl_application, 10); }
// Gives the head rather than the first member, so the result is not null for a list that exists
// but is empty. No kind is tested in this getter or the next; the node has to be an application's
// root.
zor_node_rec* cdl_get_actiongroup_list_head(const zor_node_rec* n) { return cdl_list_head(n, 5); }
zor_node_rec* cdl_get_menu_list_head(const zor_node_rec* n) { return cdl_list_head(n, 6); }

zor_node_rec* cdl_get_properties_of_object(const zor_node_rec* n) { return first_if(n, appl_objects_of_application, 1); }
// A type of a module's schema that has no object values of its own (a
// subtype such as "coord" of "wcoord") has those of its base: its objects
// are of the base's class and hold the base's record, which files, journals
// and scripts must reach. Types made at run time keep their own lists.
zor_node_rec* cdl_get_objvals_of_object(const zor_node_rec* n)
{
    // Each round looks at one type, so the type itself and at most seven bases are tried. The
    // bound also ends the climb should the base references ever form a circle.
    for (int depth = 0; n != nullptr && depth < 8; ++depth) {
        if (zor_node_rec* own = first_if(n, appl_objects_of_application, 2))
            return own;
        // Tested after the own list, so a run-time type with object values still returns them,
        // while one without stops here instead of climbing. The test applies to a base reached on
        // the way as well.
        if (n->typ != appl_objects_of_application || (n->number & dbm_runtime_node_mark) != 0)
            return nullptr;
        // Only the first base is followed. A base entry without a target makes n null and ends the
        // loop.
        zor_node_rec* base = first_if(n, appl_objects_of_application, 4);
        n = base != nullptr ? base->down : nullptr;
    }
    return nullptr;
}
zor_node_rec* cdl_get_visualisation_methods_of_object(const zor_node_rec* n) { return first_if(n, appl_objects_of_application, 3); }
zor_node_rec* cdl_get_vis_methods_of_object(const zor_node_rec* n) { return first_if(n, appl_objects_of_application, 3); }
zor_node_rec* cdl_get_is_subclass_of_of_object(const zor_node_rec* n) { return first_if(n, appl_objects_of_application, 4); }
// The head is returned so that a type without members in this list still gives a place to start
// from; the getter ending in _of_object without "group" gives the first member.
zor_node_rec* cdl_get_vis_methods_group_of_object(const zor_node_rec* n)
{
    return n != nullptr && n->typ == appl_objects_of_application ? cdl_list_head(n, 3) : nullptr;
}
zor_node_rec* cdl_get_is_subclass_of_group_of_object(const zor_node_rec* n)
{
    return n != nullptr && n->typ == appl_objects_of_application ? cdl_list_head(n, 4) : nullptr;
}
zor_node_rec* cdl_get_has_subclasses_group_of_object(const zor_node_rec* n)
{
    return n != nullptr && n->typ == appl_objects_of_application ? cdl_list_head(n, 5) : nullptr;
}
zor_node_rec* cdl_get_has_subclasses_of_object(const zor_node_rec* n) { return first_if(n, appl_objects_of_application, 5); }
zor_node_rec* cdl_get_rec_actions_of_object(const zor_node_rec* n) { return first_if(n, appl_objects_of_application, 6); }
// Flattens two levels into one vector. A member either refers to an action directly or has a list
// of its own whose elements do: a reference to A followed by a member listing B and C gives A, B,
// C. The order of the schema is kept, and an action reached twice appears twice.
std::vector<zor_node_rec*> cdl_rec_action_nodes_of_object(const zor_node_rec* n)
{
    std::vector<zor_node_rec*> actions;
    const auto is_action = [](const zor_node_rec* a) { return a != nullptr && a->typ == appl_actions_of_application; };
    for (zor_node_rec* m = cdl_get_rec_actions_of_object(n); m != nullptr; m = m->right) {
        if (is_action(m->down)) {
            actions.push_back(m->down);
            continue;
        }
        // Here the member's down pointer is a list head, not a target, so the elements start at
        // that head's right neighbour. Elements that lead to something other than an action are
        // left out.
        for (zor_node_rec* e = cdl_list_first(m, 1); e != nullptr; e = e->right)
            if (is_action(e->down))
                actions.push_back(e->down);
    }
    return actions;
}

zor_node_rec* cdl_get_ref_result_of_action(const zor_node_rec* n) { return first_if(n, appl_actions_of_application, 1); }
zor_node_rec* cdl_get_pars_of_action(const zor_node_rec* n) { return first_if(n, appl_actions_of_application, 2); }
zor_node_rec* cdl_get_pars_of_sequence(const zor_node_rec* n) { return first_if(n, appl_sequence_of_par, 1); }
zor_node_rec* cdl_get_par_of_star(const zor_node_rec* n) { return first_if(n, appl_star_of_par, 1); }
zor_node_rec* cdl_get_pars_of_alt(const zor_node_rec* n) { return first_if(n, appl_alt_of_par, 1); }
zor_node_rec* cdl_get_kex_attributes_of_value(const zor_node_rec* n) { return first_if(n, appl_values_of_application, 1); }
zor_node_rec* cdl_get_representation_of_enum(const zor_node_rec* n) { return first_if(n, appl_enums_of_application, 1); }
zor_node_rec* cdl_get_enum_fields_of_enum(const zor_node_rec* n) { return first_if(n, appl_enums_of_application, 2); }
zor_node_rec* cdl_get_ref_popup_of_viewporttype(const zor_node_rec* n) { return first_if(n, appl_viewporttypes_of_application, 1); }
zor_node_rec* cdl_get_ref_additional_value_of_viewporttype(const zor_node_rec* n) { return first_if(n, appl_viewporttypes_of_application, 2); }
zor_node_rec* cdl_get_ref_value_of_viewporttype(const zor_node_rec* n) { return reference_of(cdl_get_ref_additional_value_of_viewporttype(n)); }
zor_node_rec* cdl_get_ref_viewporttypes_of_vis_method(const zor_node_rec* n) { return first_if(n, appl_visualisation_methods_of_object, 1); }
zor_node_rec* cdl_get_ref_vptypes_of_vis_method(const zor_node_rec* n) { return first_if(n, appl_visualisation_methods_of_object, 1); }
zor_node_rec* cdl_get_entries_of_popup_menu(const zor_node_rec* n) { return first_if(n, appl_popup_menus_of_application, 1); }
zor_node_rec* cdl_get_ref_actions_of_actiongroup(const zor_node_rec* n) { return first_if(n, appl_actiongroups_of_application, 1); }
zor_node_rec* cdl_get_ref_actiongroups_of_menu(const zor_node_rec* n) { return first_if(n, appl_menus_of_application, 1); }
zor_node_rec* cdl_get_ref_objects_of_objectgroup(const zor_node_rec* n) { return first_if(n, appl_objectgroups_of_application, 1); }

// The answer is the node passed in, once its kind is confirmed; the cast only removes the const of
// the parameter to fit the common return type.
zor_node_rec* cdl_get_ref_value_of_objval(const zor_node_rec* n)
{
    return n != nullptr && n->typ == appl_objvals_of_object ? const_cast<zor_node_rec*>(n) : nullptr;
}
// Goes one step further than the getter for object values: the result is what the event's down
// pointer leads to, null if there is nothing.
zor_node_rec* cdl_get_ref_value_of_event(const zor_node_rec* n)
{
    return n != nullptr && n->typ == appl_events_of_application ? n->down : nullptr;
}
zor_node_rec* cdl_get_base_object_of_subclass(const zor_node_rec* n)
{
    return n != nullptr && n->typ == appl_has_subclasses_of_object ? const_cast<zor_node_rec*>(n) : nullptr;
}

zor_node_rec* cdl_get_result_object_node(const zor_node_rec* action_node)
{
    // Tested before the result list, so whatever a void action has in that list is ignored.
    if (dbm_node_has_attribute(action_node, att_action_void))
        return nullptr;
    return reference_of(cdl_get_ref_result_of_action(action_node));
}

// The kind decides which mask applies, as values and action groups are tested with masks of their
// own. Null and kinds not named here count as not implicit.
zor_boolean cdl_node_has_att_implicit(const zor_node_rec* node)
{
    if (node == nullptr)
        return false;
    switch (node->typ) {
    case appl_objects_of_application:
    case appl_actions_of_application:
    case appl_menus_of_application:
    case appl_pars_of_action:
    case appl_ref_object_of_par:
    case appl_ref_value_of_par:
    case appl_ref_enum_of_par:
    case appl_sequence_of_par:
    case appl_star_of_par:
    case appl_alt_of_par:
    case 17: // kinds 17 to 19 and 23 have no list names but mark implicit in the same bit
    case 18:
    case 19:
    case appl_enum_fields_of_enum:
    case 23:
    case appl_viewporttypes_of_application:
    case appl_any_of_par:
    case appl_objectgroups_of_application:
        // Every one of these kinds keeps its implicit mark in bit 0.
        static_assert(att_object_implicit == att_action_implicit && att_action_implicit == att_menu_implicit &&
                      att_menu_implicit == att_par_implicit && att_par_implicit == att_enum_field_implicit &&
                      att_enum_field_implicit == att_viewporttype_implicit &&
                      att_viewporttype_implicit == att_objectgroup_implicit);
        // One mask serves for the whole group because the assertion above holds the named
        // constants equal; giving one of them another bit stops the build until its kind gets a
        // case of its own.
        return (node->codeset & att_par_implicit) != 0;
    case appl_values_of_application:
        return (node->codeset & att_value_implicit) != 0;
    case appl_actiongroups_of_application:
        return (node->codeset & att_actiongroup_implicit) != 0;
    default:
        return false;
    }
}

// Here and in the two tests below, the kind is checked before the attribute, since a bit in
// codeset can be read only in the light of the node's kind.
zor_boolean cdl_node_is_udot_node(const zor_node_rec* node)
{
    return node != nullptr && node->typ == appl_objects_of_application &&
           (node->codeset & att_object_user) != 0;
}

zor_boolean cdl_node_is_uda_node(const zor_node_rec* node)
{
    return node != nullptr && node->typ == appl_actions_of_application &&
           (node->codeset & att_action_user) != 0;
}

zor_boolean cdl_node_is_udv_node(const zor_node_rec* node)
{
    return node != nullptr && node->typ == appl_values_of_application &&
           (node->codeset & att_value_user) != 0;
}

zor_node_rec* glob_application_description()
{
    Zor_application* first = glob_applic_array()[0];
    return first != nullptr ? first->get_root() : nullptr;
}

// Members come in the order of the applications and, within each, in the order of its list. The
// vector is a snapshot of pointers to nodes that stay in the schema, so later additions do not
// show in it.
std::vector<zor_node_rec*> cdl_configuration_list(int index)
{
    std::vector<zor_node_rec*> members;
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        for (zor_node_rec* n = cdl_list_first(apps[i]->get_root(), index); n != nullptr; n = n->right)
            members.push_back(n);
    return members;
}

namespace {
// Maps a member's kind to the number of its list in the application. Numbers start at 1, which
// leaves 0 free to say that the kind has no list there.
int list_index_of_kind(int kind)
{
    switch (kind) {
    case appl_objects_of_application: return 1;
    case appl_values_of_application: return 2;
    case appl_enums_of_application: return 3;
    case appl_actions_of_application: return 4;
    case appl_actiongroups_of_application: return 5;
    case appl_menus_of_application: return 6;
    case appl_objectgroups_of_application: return 7;
    case appl_viewporttypes_of_application: return 8;
    case appl_events_of_application: return 9;
    case appl_popup_menus_of_application: return 10;
    default: return 0;
    }
}
}  // namespace

// An unsuitable kind is reported, whereas a null or unknown name just gives null. Objects, actions
// and events go through nod_find_node_by_name; the remaining kinds are searched in the gathered
// list, where the first match wins and an earlier application therefore hides a later one.
zor_node_rec* dbm_find_node_of_kind(int kind, const char* name)
{
    int index = list_index_of_kind(kind);
    if (index == 0) {
        dbm_severe("try to find a node with an illagal type");
        return nullptr;
    }
    if (name == nullptr)
        return nullptr;
    std::vector<zor_node_rec*> members = cdl_configuration_list(index);
    // This reserved name matches no particular node but asks for the first member of the kind. It
    // has to be caught before the search by name, which would look for it literally.
    if (std::strcmp(name, "zor_dummy_node") == 0)
        return members.empty() ? nullptr : members.front();
    if (kind == appl_objects_of_application || kind == appl_actions_of_application ||
        kind == appl_events_of_application)
        return nod_find_node_by_name(name, kind);
    for (zor_node_rec* n : members)
        if (n->name != nullptr && std::strcmp(n->name, name) == 0)
            return n;
    return nullptr;
}

zor_node_rec* dbm_find_node_by_kind_and_name(int kind, const char* name) { return dbm_find_node_of_kind(kind, name); }
zor_node_rec* dbm_find_node(int kind, const char* name) { return dbm_find_node_of_kind(kind, name); }
zor_node_rec* dbm_find_node_by_name(int kind, const char* name) { return dbm_find_node_of_kind(kind, name); }

zor_node_rec* dbm_find_enum_field(const zor_node_rec* enumeration, const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enumeration); f != nullptr; f = f->right)
        if (f->name != nullptr && std::strcmp(f->name, name) == 0)
            return f;
    return nullptr;
}

// A field name may occur in several enums; the first enum in the application's list that has it
// decides.
zor_node_rec* dbm_find_enum_field_of_application(const char* application, const char* name)
{
    Zor_application* app = dbm_find_application(application);
    if (app == nullptr)
        return nullptr;
    for (zor_node_rec* e = cdl_get_enums_of_application(app->get_root()); e != nullptr; e = e->right) {
        if (zor_node_rec* f = dbm_find_enum_field(e, name))
            return f;
    }
    return nullptr;
}

// A type counts as a subclass of itself. The climb along single bases allocates nothing, and the
// work list takes over at the first type with several bases. Both stages end only because the
// hierarchy has no circle, as there is no depth limit and no record of types already seen.
zor_boolean dbm_is_node_x_subclass_of_y(const zor_node_rec* x, const zor_node_rec* y)
{
    if (x == nullptr || y == nullptr)
        return false;
    // A type with one base class (the common case, and every test of a
    // reference read from a file) climbs without a work list.
    const auto next_base = [](zor_node_rec* b) {
        // Entries without a target are skipped, so they neither end the climb nor count as a
        // second base.
        while (b != nullptr && b->down == nullptr)
            b = b->right;
        return b;
    };
    for (;;) {
        if (x == y)
            return true;
        zor_node_rec* base = next_base(cdl_get_is_subclass_of_of_object(x));
        if (base == nullptr)
            return false;
        // With a second usable base the climb can no longer follow one path. If A has the base B,
        // and B has C and D, the loop moves from A to B and leaves here with x at B, so the work
        // list starts from B and finds C and D.
        if (next_base(base->right) != nullptr)
            break;
        x = base->down;
    }
    // Base-class lists are short and acyclic; a work list keeps deep
    // hierarchies off the call stack.
    std::vector<const zor_node_rec*> work{x};
    // Taken from the back, so the base pushed last is examined first; the order affects only the
    // speed, not the answer. A base shared by two branches is simply examined twice.
    while (!work.empty()) {
        const zor_node_rec* n = work.back();
        work.pop_back();
        if (n == y)
            return true;
        for (zor_node_rec* b = cdl_get_is_subclass_of_of_object(n); b != nullptr; b = b->right)
            if (b->down != nullptr)
                work.push_back(b->down);
    }
    return false;
}

namespace {
// Tells which kinds contain parameters: sequences, stars and alternatives keep them in list 1, an
// action in list 2 behind its result. For other kinds null ends the recursion of
// dbm_x_subparnode_of_y.
zor_node_rec* sub_parameters(const zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    switch (node->typ) {
    case appl_sequence_of_par:
    case appl_star_of_par:
    case appl_alt_of_par:
        return cdl_list_first(node, 1);
    case appl_actions_of_application:
        return cdl_get_pars_of_action(node);
    default:
        return nullptr;
    }
}
}  // namespace

// Compares nodes by address and descends depth first, so the recursion goes as deep as the
// parameters are nested. With y a sequence of P and a star of Q, a search for Q fails at P, enters
// the star and succeeds there.
zor_boolean dbm_x_subparnode_of_y(const zor_node_rec* x, const zor_node_rec* y)
{
    if (x == nullptr || y == nullptr)
        return false;
    if (x == y)
        return true;
    for (zor_node_rec* p = sub_parameters(y); p != nullptr; p = p->right)
        if (dbm_x_subparnode_of_y(x, p))
            return true;
    return false;
}

// Starts at the parameters instead of the action, so the action node is not counted as its own
// parameter. A node that is no action has no parameters here and gives false.
zor_boolean dbm_par_node_in_action(const zor_node_rec* action_node, const zor_node_rec* par_node)
{
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right)
        if (dbm_x_subparnode_of_y(par_node, p))
            return true;
    return false;
}

namespace {
// Holds the options that stay the same through the recursion, which leaves walk with just the node
// and the sibling choice as arguments.
struct Node_walk {
    zor_boolean siblings, children, children_after, include_unnumbered;
    dbm_node_visit_fn function;
    void* data;

    void visit(zor_node_rec* node)
    {
        // Number 0 hides only the node itself; walk still goes on to its children.
        if ((node->number != 0 || include_unnumbered) && !dbm_traverse_is_stopped())
            function(node, data);
    }

    // Siblings are walked in a loop, children by recursion: the schema is
    // wide and shallow.
    void walk(zor_node_rec* node, bool with_siblings)
    {
        // The right pointer is read after the visit, so the visitor must leave the node alive and
        // linked. Once a stop is asked for, the loops end at every level of the recursion.
        for (; node != nullptr && !dbm_traverse_is_stopped(); node = node->right) {
            if (!children_after)
                visit(node);
            // A reference's down pointer leads to a node that belongs elsewhere; following it
            // would leave the subtree and could visit nodes repeatedly. Since list heads hang
            // below one another, the next head is walked as a child of the one before, and the
            // members of the last list come before those of the first.
            if (children && !dbm_node_is_reference(node) && node->down != nullptr)
                walk(node->down, true);
            if (children_after)
                visit(node);
            // Ends the walk after the starting node. Deeper levels are always entered with
            // siblings, or only the first child of each node would be reached.
            if (!with_siblings)
                break;
        }
    }
};
}  // namespace

void dbm_traverse_nodes(zor_node_rec* start, zor_boolean follow_siblings,
                        zor_boolean follow_children, zor_boolean children_after,
                        zor_boolean include_unnumbered, dbm_node_visit_fn function, void* data)
{
    if (start == nullptr) {
        dbm_severe("I cannot start a traversal if there is no starting node!");
        return;
    }
    // A stop left over from an earlier traversal would end this one before its first visit.
    dbm_cancel_stop_traverse();
    Node_walk walk{follow_siblings, follow_children, children_after, include_unnumbered, function, data};
    walk.walk(start, follow_siblings);
}
