// The structure of the tree: linking, iteration, traversal, the nodes of
// an object, and freeing.

#include "lavis_tree/xb_node.h"

#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_list.h"
#include "lavis_tree/xb_viewport.h"

#include "runtime/zor_version.h"
#include "viewport/xb_highlights.h"

#include <vector>

namespace {
const Zor_version stamp("cam/lavis/src/xb_node", __DATE__, __TIME__);
}

// The node must already be out of its parent's list, because nothing here touches the parent;
// destroy() sees to that. Descendants go through an explicit stack, and the content is owned and
// freed with the node.
xb_node_class::~xb_node_class()
{
    // The children are freed without recursion: trees of nested user
    // objects may be deep.
    std::vector<xb_node_class*> pending;
    for (xb_node_class* c = first_child_; c != nullptr; c = c->next_sibling_)
        pending.push_back(c);
    first_child_ = nullptr;
    while (!pending.empty()) {
        xb_node_class* n = pending.back();
        pending.pop_back();
        for (xb_node_class* c = n->first_child_; c != nullptr; c = c->next_sibling_)
            pending.push_back(c);
        // Cleared so that the destructor run by the delete below finds no children of its own;
        // they are already on the stack and would otherwise be freed twice.
        n->first_child_ = nullptr;
        n->parent_ = nullptr;
        delete n;
    }
    xb_forget_node(this);
    delete content_;
}

// Takes the node out of its parent's list but leaves parent_ set, so callers overwrite it
// afterwards. Walking the address of each link lets the first child be removed without a special
// case.
void xb_node_class::unlink()
{
    if (parent_ == nullptr)
        return;
    xb_node_class** link = &parent_->first_child_;
    while (*link != nullptr && *link != this)
        link = &(*link)->next_sibling_;
    if (*link == this)
        *link = next_sibling_;
    // Must come before next_sibling_ is cleared, or a running iteration of the parent would end
    // early.
    if (parent_->cursor_ == this)
        parent_->cursor_ = next_sibling_;
    next_sibling_ = nullptr;
}

// Without a predecessor the node becomes the first child. With children A, B, inserting C after A
// gives A, C, B, and inserting it with null gives C, A, B. A predecessor under another parent is
// refused with 1.
int xb_node_class::insert(xb_node_class* parent, xb_node_class* predecessor)
{
    // Needs the old parent_, so it precedes the assignment.
    unlink();
    parent_ = parent;
    if (parent == nullptr)
        return 0;
    if (predecessor != nullptr) {
        if (predecessor->parent_ != parent)
            return 1;
        next_sibling_ = predecessor->next_sibling_;
        predecessor->next_sibling_ = this;
        return 0;
    }
    next_sibling_ = parent->first_child_;
    parent->first_child_ = this;
    return 0;
}

// Puts the other node in this one's place, or just takes this one out when other is null. The
// replaced node is not freed and passes to the caller. Returns 1 when there is no parent to
// replace it in.
int xb_node_class::replace(xb_node_class* other)
{
    if (parent_ == nullptr)
        return 1;
    if (other == this)
        return 0;
    if (other != nullptr) {
        other->unlink();
        other->parent_ = nullptr;
        xb_node_class** link = &parent_->first_child_;
        while (*link != nullptr && *link != this)
            link = &(*link)->next_sibling_;
        if (*link == this)
            *link = other;
        // Read after other was unlinked: with children A, B, C, replacing A by B has already made
        // C the successor of A, so B does not end up pointing at itself.
        other->next_sibling_ = next_sibling_;
        other->parent_ = parent_;
        if (parent_->cursor_ == this)
            parent_->cursor_ = other;
    } else {
        unlink();
    }
    next_sibling_ = nullptr;
    parent_ = nullptr;
    return 0;
}

// The cursor belongs to the parent, so only one such iteration can run on a node at a time; nested
// walks use first_child() and next_sibling() instead.
xb_node_class* xb_node_class::get_first_child()
{
    cursor_ = first_child_;
    return cursor_;
}

xb_node_class* xb_node_class::get_next_child()
{
    if (cursor_ != nullptr)
        cursor_ = cursor_->next_sibling_;
    return cursor_;
}

xb_node_class* xb_node_class::last_child() const
{
    xb_node_class* last = first_child_;
    while (last != nullptr && last->next_sibling_ != nullptr)
        last = last->next_sibling_;
    return last;
}

xb_node_class* xb_node_class::first_shown_child() const
{
    for (xb_node_class* c = first_child_; c != nullptr; c = c->next_sibling_)
        if (c->shown_ == 1)
            return c;
    return nullptr;
}

// Visits the descendants, not the node itself, parents before children. A hidden child is not
// passed to the function, but its subtree is still walked. The function must not delete the child,
// which is used again after the call.
void xb_node_class::traverse(xb_node_visit_fn function, void* data)
{
    for (xb_node_class* c = first_child_; c != nullptr;) {
        // The function may move the child: its successor is taken first.
        xb_node_class* next = c->next_sibling_;
        if (c->shown_ != 0)
            function(c, data);
        c->traverse(function, data);
        c = next;
    }
}

// Every node up to the top must be shown, and the top must be this viewport's root, so a detached
// subtree counts as not displayed.
bool xb_node_class::is_displayed(const xb_viewport_class* viewport) const
{
    const xb_node_class* n = this;
    for (; n->parent_ != nullptr; n = n->parent_)
        if (n->shown_ != 1)
            return false;
    return n->shown_ == 1 && viewport != nullptr && n == viewport->get_root();
}

namespace {

// The nodes below and at `top` whose box refers to the object, depth first
// with children in sibling order; with `shown_only` hidden subtrees are
// passed over.
void collect_referring(xb_node_class* top, xb_list_class* list, const Zor_object* object, bool shown_only)
{
    list->clear();
    if (object == nullptr || (shown_only && top->get_shown() != 1))
        return;
    std::vector<xb_node_class*> pending{top};
    std::vector<xb_node_class*> children;
    while (!pending.empty()) {
        xb_node_class* n = pending.back();
        pending.pop_back();
        if (n->get_content() != nullptr && n->get_content()->refers_to(object))
            list->append(0, n);
        // Children in sibling order: pushed last first.
        children.clear();
        for (xb_node_class* c = n->first_child(); c != nullptr; c = c->next_sibling())
            if (!shown_only || c->get_shown() == 1)
                children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
}

}  // namespace

void xb_node_class::collect_nodes_of_object(xb_list_class* list, const Zor_object* object)
{
    collect_referring(this, list, object, false);
}

void xb_node_class::collect_shown_nodes_of_object(xb_list_class* list, const Zor_object* object)
{
    collect_referring(this, list, object, true);
}

// The node is gone on return, so a caller that iterates has to read the successor first.
void xb_node_class::destroy()
{
    unlink();
    parent_ = nullptr;
    delete this;
}

void xb_node_class::delete_subtree() { destroy(); }

void xb_node_class::delete_content()
{
    delete content_;
    content_ = nullptr;
}

// Takes ownership of the content and frees the old one. The equality test keeps a repeated call
// from freeing the content that stays in use.
void xb_node_class::set_content(xb_info_class* content)
{
    if (content == content_)
        return;
    delete content_;
    content_ = content;
}
