// The structure features: a structure window's tree kept in step with the
// layers and user objects of its model.

#include "lavis_display/s_struct_feat.h"

#include "lavis_display/o_structure.h"
#include "lavis_display/s_generic_strat.h"
#include "lavis_display/s_lavis_strat.h"

#include "lavis_core/s_struct_info.h"
#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_list.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_core/s_display.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "runtime/zor_round.h"
#include "runtime/zor_version.h"

#include <vector>

namespace {

// Turns display events on layers and user objects into changes of a structure window's tree.
// handle_state_change reads the current event and either inserts the object's elements, dissolves
// them or rewrites their contents. The window's struct_info supplies sub-objects, texts and
// colours, while the tree holds the elements; an object may have several. Siblings are generally
// placed in the reverse of the sub-object order, because each new one goes before the one placed
// last.
const Zor_version stamp("cam/lavis/src/s_struct_feat", __DATE__, __TIME__);

// The elements of an object in the window's tree, first found first.
std::vector<xb_node_class*> elements_of(Lavis_structure* window, Zor_object* object)
{
    // The nodes are copied out of the list so that callers can move or destroy elements while they
    // go through the result.
    std::vector<xb_node_class*> found;
    xb_list_class list;
    window->tree()->get_root()->collect_nodes_of_object(&list, object);
    for (auto* n = static_cast<xb_node_class*>(list.first()); n != nullptr; n = static_cast<xb_node_class*>(list.next()))
        found.push_back(n);
    return found;
}

xb_node_class* first_element_of(Lavis_structure* window, Zor_object* object)
{
    xb_list_class list;
    window->tree()->get_root()->collect_nodes_of_object(&list, object);
    return static_cast<xb_node_class*>(list.first());
}

// The direct child of P whose content stands for the object, none.
xb_node_class* child_for(xb_node_class* parent, Zor_object* object)
{
    xb_node_class* found = nullptr;
    // The loop does not stop at a match: of several children for the same object the last one is
    // returned.
    for (xb_node_class* c = parent->first_child(); c != nullptr; c = c->next_sibling())
        if (Lavis_struct_feat::object_of(c) == object)
            found = c;
    return found;
}

// Null for a null object, an object in no basket, or a basket without an owner.
Zor_object* owner_of_basket(const Zor_object* object)
{
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    return basket != nullptr ? basket->get_owner() : nullptr;
}

void redraw_unless_grouped(Lavis_structure* window)
{
    // Within a group of changes the redraw is left out here, so a group does not redraw for each
    // object.
    if (!lavis_group_in_progress)
        window->redraw();
}

// The contents of an element made anew (rows, colours, frame, shape); the
// row objects stay.
void fill_content(struct_info* info, xb_info_class* content, Zor_object* object, bool keep_row_objects)
{
    const int32_t rows = info->get_row_count(object);
    // The row objects are saved before the row count changes. With 2 old rows and 3 new ones, rows
    // 0 and 1 keep their objects and row 2 gets the element's own object.
    std::vector<Zor_object*> row_objects;
    if (keep_row_objects)
        for (const xb_row& r : content->rows())
            row_objects.push_back(r.row_object);
    if (content->get_row_count() != rows)
        content->set_row_count(rows);
    for (int32_t i = 0; i < rows; ++i) {
        const std::optional<std::string> text = info->get_row_text(object, i);
        // A row without text is passed on as null, which keeps it apart from an empty text.
        content->set_row_text(i, text ? text->c_str() : nullptr);
        content->set_row_text_color(i, info->get_row_text_color());
        content->set_row_fill_color(i, info->get_row_fill_color(object, i));
        content->set_row_object(i, keep_row_objects && std::size_t(i) < row_objects.size() ? row_objects[std::size_t(i)]
                                                                                          : object);
    }
    content->set_shadow_color(info->get_frame_color(object));
    content->set_shape(info->get_shape(object));
    content->set_object(object);
}

}  // namespace

Lavis_struct_feat& lavis_command_features()
{
    // Made at the first call and shared by all later ones; the instance of lavis_method_features
    // is a separate one.
    static Lavis_struct_feat features;
    return features;
}

Lavis_struct_feat& lavis_method_features()
{
    static Lavis_struct_feat features;
    return features;
}

// Null for no element, an element without content, or content without an object, so callers can
// pass the result of a search straight in.
Zor_object* Lavis_struct_feat::object_of(const xb_node_class* element)
{
    const xb_info_class* content = element != nullptr ? element->get_content() : nullptr;
    return content != nullptr ? content->get_object() : nullptr;
}

bool Lavis_struct_feat::showable(Lavis_structure* window, Zor_object* object, bool deleted_allowed)
{
    if (object == nullptr || window == nullptr)
        return false;
    // `deleted_allowed` lifts only this test; visibility in the window is still required.
    if (object->deleted_on() && !deleted_allowed)
        return false;
    return lavis_visible_in_structure(object, window);
}

// Puts an element before `before`, or at the end when `before` is null, is the element itself or
// hangs below another parent. It serves new elements and those already in the tree alike.
void Lavis_struct_feat::insert_element(xb_node_class* element, xb_node_class* parent, xb_node_class* before)
{
    if (element == nullptr || parent == nullptr)
        return;
    if (before != nullptr && before->get_parent() == parent && before != element) {
        // Its predecessor: E goes in between, before B.
        xb_node_class* previous = nullptr;
        // The element itself is skipped, as it may already be a child here. With children A, E, B
        // and E to go before B, the predecessor is A and not E.
        for (xb_node_class* c = parent->first_child(); c != nullptr && c != before; c = c->next_sibling())
            if (c != element)
                previous = c;
        element->insert(parent, previous);
        return;
    }
    xb_node_class* last = parent->last_child();
    // Already at the end: going on would insert the element behind itself.
    if (last == element)
        return;
    element->insert(parent, last);
}

xb_node_class* Lavis_struct_feat::find_child_of_object(xb_node_class* parent, Zor_object* object)
{
    if (parent == nullptr)
        return nullptr;
    // Without an object the last child is the answer, not a child that has no object.
    if (object == nullptr)
        return parent->last_child();
    return child_for(parent, object);
}

// The element hangs nowhere yet; insert_element gives it its place. Each row starts with the
// object itself as its row object.
xb_node_class* Lavis_struct_feat::new_element(Lavis_structure* window, Zor_object* object)
{
    struct_info* info = window->info();
    auto* content = new xb_info_class(info->get_row_count(object));
    fill_content(info, content, object, false);
    auto* element = new xb_node_class;
    element->set_content(content);
    return element;
}

xb_node_class* Lavis_struct_feat::create_element(Lavis_structure* window, xb_node_class* parent, Zor_object* object,
                                                 xb_node_class* before)
{
    xb_node_class* element = new_element(window, object);
    insert_element(element, parent, before);
    return element;
}

void Lavis_struct_feat::update_element_contents(Lavis_structure* window, Zor_object* object)
{
    // Every element of the object is rewritten, wherever it hangs. Row objects set earlier are
    // kept.
    for (xb_node_class* e : elements_of(window, object))
        if (e->get_content() != nullptr)
            fill_content(window->info(), e->get_content(), object, true);
}

// Takes one element out and builds its children anew below its parent. The return value is the
// anchor for the next insertion: the element built last, else the `before` passed in, or null when
// that was the dissolved element.
xb_node_class* Lavis_struct_feat::dissolve_element(xb_node_class* element, Lavis_structure* window,
                                                   xb_node_class* before)
{
    if (element == nullptr || element->get_content() == nullptr)
        return before;
    xb_node_class* root = window->tree()->get_root();
    xb_node_class* parent = element->get_parent();
    // Objects are collected rather than nodes, because building changes the tree that is being
    // walked. A child whose object already stands directly below the root is not lifted a second
    // time.
    std::vector<Zor_object*> lifted;
    for (xb_node_class* k = element->first_child(); k != nullptr; k = k->next_sibling())
        if (Zor_object* o = object_of(k); o != nullptr && child_for(root, o) == nullptr)
            lifted.push_back(o);
    // Each built element becomes the anchor of the next, so the order turns round: children K1, K2
    // lifted before X end up as K2, K1, X.
    for (Zor_object* o : lifted)
        if (xb_node_class* built = build_element_tree(window, parent != nullptr ? parent : root, o, before, false))
            before = built;
    // The anchor handed back must not point to the element destroyed next.
    if (before == element)
        before = nullptr;
    element->destroy();
    return before;
}

// Builds an element and, by recursion, everything below it. Null means that the object cannot be
// shown and nothing was added.
xb_node_class* Lavis_struct_feat::build_element_tree(Lavis_structure* window, xb_node_class* parent,
                                                     Zor_object* object, xb_node_class* before, bool deleted_allowed)
{
    if (!showable(window, object, deleted_allowed))
        return nullptr;
    xb_node_class* element = create_element(window, parent, object, before);
    Zor_group_rec subs;
    window->info()->get_sub_objects(object, &subs);
    xb_node_class* root = window->tree()->get_root();
    xb_node_class* previous = nullptr;
    for (int i = 0; i < subs.count(); ++i) {
        Zor_object* sub = subs.at(i);
        // This tests the owner of the basket that holds the sub-object. The sub-object itself is
        // tested by the recursive call, which gets false for deleted objects whatever this call
        // was given.
        if (!showable(window, owner_of_basket(sub), false))
            continue;
        // A sub-object that already stands at the top level is moved below the new element, along
        // with its own children, instead of being built twice.
        xb_node_class* found = child_for(root, sub);
        if (found != nullptr) {
            insert_element(found, element, nullptr);
        } else {
            // Placed before the previous: a guard against a cycle of user
            // objects (a broken model) is that an object already on the
            // path is not entered again.
            bool on_path = false;
            // The walk starts at the new element itself. If A holds B and B holds A, building A
            // adds B below it and then stops, because A is found on the way up.
            for (xb_node_class* p = element; p != nullptr; p = p->get_parent())
                if (object_of(p) == sub)
                    on_path = true;
            if (on_path)
                continue;
            found = build_element_tree(window, element, sub, previous, false);
        }
        // New siblings go before the previous one: sub-objects a, b, c appear as c, b, a.
        if (found != nullptr)
            previous = found;
    }
    return element;
}

// Adds the missing direct children only; what lies below them is not built.
void Lavis_struct_feat::expand_one_level(Lavis_structure* window, xb_node_class* element)
{
    Zor_object* object = object_of(element);
    if (object == nullptr)
        return;
    Zor_group_rec subs;
    window->info()->get_sub_objects(object, &subs);
    xb_node_class* anchor = nullptr;
    for (int i = 0; i < subs.count(); ++i) {
        Zor_object* sub = subs.at(i);
        if (showable(window, sub, false) && child_for(element, sub) == nullptr) {
            // The first element found for the sub-object elsewhere gives way, so that the object
            // moves here rather than appearing twice.
            if (xb_node_class* first = first_element_of(window, sub))
                first->destroy();
            anchor = create_element(window, element, sub, anchor);
        } else {
            // A child already present becomes the anchor. For a sub-object that is not shown this
            // is usually null, and the next new child then goes to the end.
            anchor = child_for(element, sub);
        }
    }
}

void Lavis_struct_feat::collapse_element(Lavis_structure* window, xb_node_class* element)
{
    if (element == nullptr)
        return;
    // The children are collected first: moving one to the root changes its next sibling, and a
    // walk along the chain would go astray.
    std::vector<xb_node_class*> children;
    for (xb_node_class* c = element->first_child(); c != nullptr; c = c->next_sibling())
        children.push_back(c);
    xb_node_class* root = window->tree()->get_root();
    for (xb_node_class* c : children) {
        insert_element(c, root, nullptr);
        c->destroy();
    }
}

// Finds the child before which the object belongs: that of the nearest preceding sub-object with
// an element. With sub-objects a, b, c and children b, a, the position for c is b, which gives c,
// b, a. Null means that none precedes it, and insert_element then appends.
xb_node_class* Lavis_struct_feat::find_insert_position(Lavis_structure* window, xb_node_class* parent,
                                                       Zor_object* parent_object, Zor_object* object)
{
    Zor_group_rec subs;
    window->info()->get_sub_objects(parent_object, &subs);
    xb_node_class* position = nullptr;
    for (int i = 0; i < subs.count() && subs.at(i) != object; ++i)
        if (xb_node_class* c = child_for(parent, subs.at(i)))
            position = c;
    return position;
}

void Lavis_struct_feat::ensure_child_element(xb_node_class* parent, Zor_object* object, Lavis_structure* window,
                                             xb_node_class* before)
{
    if (child_for(parent, object) != nullptr)
        return;
    // An element found elsewhere is moved with everything below it; only an object without any
    // element gets a new tree.
    if (xb_node_class* existing = first_element_of(window, object)) {
        // An element may not go below itself.
        for (xb_node_class* p = parent; p != nullptr; p = p->get_parent())
            if (p == existing)
                return;
        insert_element(existing, parent, before);
    } else {
        build_element_tree(window, parent, object, before, false);
    }
}

void Lavis_struct_feat::ensure_sub_elements(Lavis_structure* window, xb_node_class* element, bool)
{
    Zor_object* object = object_of(element);
    Zor_group_rec subs;
    window->info()->get_sub_objects(object, &subs);
    // No sub-objects any more: the children left from before are removed.
    if (subs.is_empty()) {
        collapse_element(window, element);
        return;
    }
    for (int i = 0; i < subs.count(); ++i) {
        Zor_object* sub = subs.at(i);
        // The position is searched anew for each sub-object, since the previous step may have
        // added or moved a child.
        if (showable(window, sub, false))
            ensure_child_element(element, sub, window, find_insert_position(window, element, object, sub));
    }
}

// Brings an object into the tree in three steps: find the parent object, place the element below
// the parent's elements or the root, then complete the children. Calling it for an object already
// in place adds no second element there.
void Lavis_struct_feat::insert_object(Lavis_structure* window, Zor_object* object, bool deleted_allowed)
{
    if (!showable(window, object, deleted_allowed))
        return;
    struct_info* info = window->info();
    xb_node_class* root = window->tree()->get_root();
    Zor_object* parent = nullptr;
    Zor_basket_rec* basket = object->get_basket();
    // An object directly in the model's basket has no parent. One in another basket gets the
    // basket's owner, but only if that owner is shown in this window; otherwise it goes to the top
    // level.
    if (basket != nullptr && basket != basket->get_model()) {
        Zor_object* owner = basket->get_owner();
        if (owner != nullptr && info->is_shown(owner) && lavis_visible_in_structure(owner, window))
            parent = owner;
    }
    if (parent == nullptr) {
        if (child_for(root, object) == nullptr) {
            // An element below another parent is moved up; a new one is made without children,
            // which the last step adds.
            if (xb_node_class* first = first_element_of(window, object))
                insert_element(first, root, nullptr);
            else
                create_element(window, root, object, nullptr);
        }
    } else if (showable(window, parent, false)) {
        // The parent's elements are listed before the loop, because the loop changes the tree.
        const std::vector<xb_node_class*> parents = elements_of(window, parent);
        for (xb_node_class* pe : parents)
            ensure_child_element(pe, object, window, find_insert_position(window, pe, parent, object));
        // The parent may be shown but have no element yet. The object then waits at the top level,
        // where build_element_tree finds it and moves it below the parent once that is built.
        if (parents.empty() && first_element_of(window, object) == nullptr)
            create_element(window, root, object, nullptr);
    }
    for (xb_node_class* e : elements_of(window, object))
        ensure_sub_elements(window, e, deleted_allowed);
}

void Lavis_struct_feat::insert_objects(Lavis_structure* window, Zor_group_rec* group, bool deleted_allowed)
{
    // A null group counts as empty.
    for (int i = 0; group != nullptr && i < group->count(); ++i)
        insert_object(window, group->at(i), deleted_allowed);
}

void Lavis_struct_feat::dissolve_elements_of_object(Lavis_structure* window, Zor_object* object)
{
    xb_node_class* root = window->tree()->get_root();
    xb_node_class* before = root->last_child();
    // Dissolving one element may destroy another of the same object below
    // it: each is looked up again before it is dissolved.
    for (;;) {
        xb_node_class* element = first_element_of(window, object);
        if (element == nullptr)
            break;
        xb_node_class* parent = element->get_parent();
        // Below another element the anchor follows the parent's sub-object order. At the top level
        // it is carried over from the round before, at first the root's last child.
        if (parent != nullptr && parent->get_content() != nullptr)
            before = find_insert_position(window, parent, object_of(parent), object);
        // The element is about to be destroyed and cannot serve as an anchor.
        if (before == element)
            before = nullptr;
        before = dissolve_element(element, window, before);
    }
}

// Rewrites the contents of all elements that have an object and leaves the shape of the tree
// alone.
void Lavis_struct_feat::refresh_contents(Lavis_structure* window)
{
    std::vector<xb_node_class*> pending;
    for (xb_node_class* c = window->tree()->get_root()->first_child(); c != nullptr; c = c->next_sibling())
        pending.push_back(c);
    // The list grows while it is walked, level by level from the top. An index stays good when
    // push_back moves the storage; an iterator would not.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        xb_node_class* n = pending[i];
        if (n->get_content() != nullptr && object_of(n) != nullptr)
            fill_content(window->info(), n->get_content(), object_of(n), true);
        for (xb_node_class* c = n->first_child(); c != nullptr; c = c->next_sibling())
            pending.push_back(c);
    }
}

// The kind of change is not a parameter: it is read from lavis_strat_event, which must be set
// before the call. Viewports that are no structure windows and objects the window's information
// does not show are passed over.
void Lavis_struct_feat::handle_state_change(Zor_object* object, zor_boolean highlight, zor_boolean,
                                            Zor_viewport_window* viewport, void** data)
{
    Lavis_structure* window = lavis_structure_of(viewport);
    if (window == nullptr || object == nullptr || !window->info()->is_shown(object))
        return;
    switch (lavis_strat_event) {
    case lavis_ev_create:
        insert_object(window, object, false);
        redraw_unless_grouped(window);
        break;
    // All three events take the object out but keep its sub-objects, which are lifted to its
    // parent.
    case lavis_ev_remove:
    case lavis_ev_unevaluate:
    case lavis_ev_remove_viewport:
        dissolve_elements_of_object(window, object);
        redraw_unless_grouped(window);
        break;
    // Deleted objects are let through here, both the object and its direct sub-objects. The redraw
    // comes at once, even within a group.
    case lavis_ev_restore:
    case lavis_ev_reevaluate: {
        insert_object(window, object, true);
        Zor_group_rec subs;
        window->info()->get_sub_objects(object, &subs);
        insert_objects(window, &subs, true);
        window->redraw();
        break;
    }
    case lavis_ev_state_change: {
        // Inserting comes first, so that an object without an element gets one before contents and
        // highlight are set.
        insert_object(window, object, false);
        update_element_contents(window, object);
        if (!basic_display().is_selection_highlight(data))
            redraw_unless_grouped(window);
        // Within a group only switching the highlight on is carried out; switching it off is left
        // out.
        if (lavis_group_in_progress && !highlight)
            break;
        for (xb_node_class* e : elements_of(window, object))
            window->tree()->highlight_node(e, 0, highlight != 0);
        break;
    }
    case lavis_ev_assign_viewport:
        insert_object(window, object, false);
        update_element_contents(window, object);
        redraw_unless_grouped(window);
        break;
    default:
        break;
    }
}

// Answers 0.0 for a hit and 1e300 for a miss, as a box in a tree has no geometric distance to the
// object. Only objects whose basket owner is of the type lavis_pick_node can be hit.
double Lavis_struct_feat::pick_distance(Zor_object* object, const zor_pick_coord& at)
{
    Zor_object* owner = owner_of_basket(object);
    if (owner == nullptr || lavis_pick_node == nullptr || !owner->is_of_type(lavis_pick_node))
        return 1e300;
    Zor_group_rec& group = lavis_pick_group();
    // The first object asked during a pick searches the tree at the pick position and stores the
    // result; the following ones only look into the group. The flag is cleared even when nothing
    // is found, so the search is not repeated.
    if (lavis_pick_pending) {
        lavis_pick_pending = false;
        Lavis_structure* window = lavis_structure_of(static_cast<Zor_window*>(at.pick_vpc.viewport));
        if (window != nullptr) {
            int32_t row = 0;
            xb_node_class* node = window->tree()->find_node_at(zor_round_to_int(at.pick_vpc.x),
                                                               zor_round_to_int(at.pick_vpc.y), &row);
            if (Zor_object* picked = object_of(node))
                group.store_object(picked);
        }
    }
    return group.is_object_present(object) ? 0.0 : 1e300;
}
