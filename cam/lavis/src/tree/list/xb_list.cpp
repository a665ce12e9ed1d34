/*
 * Keeps a singly linked list of untyped pointers under integer keys, with one built-in cursor for
 * iteration. Cells come from a pool shared by all lists: append takes one, and removing, clearing
 * or destroying a list hands cells back for reuse. The pool has no locking, so lists must not be
 * used from several threads at once. The data pointers are not owned and are never freed here.
 */
#include "lavis_tree/xb_list.h"

#include "runtime/zor_version.h"

namespace {

// The spare cells, first in first out.
struct Free_list {
    // Cells leave at the head and come back at the tail; both ends are null exactly when the count
    // is 0.
    xb_list_cell* head = nullptr;
    xb_list_cell* tail = nullptr;
    int32_t count = 0;
};

// Built on first use, so a list made during static initialisation finds it ready.
Free_list& free_list()
{
    static Free_list list;
    return list;
}

const Zor_version stamp("cam/lavis/src/xb_list", __DATE__, __TIME__);

}  // namespace

void xb_list_create_free_list() { (void)free_list(); }

int32_t xb_list_free_count() { return free_list().count; }

xb_list_cell* xb_list_new_cell()
{
    Free_list& spare = free_list();
    if (spare.count > 0) {
        xb_list_cell* cell = spare.head;
        spare.head = cell->next;
        // Without this the next release would link its cell behind one that is already in use.
        if (--spare.count == 0)
            spare.tail = nullptr;
        *cell = xb_list_cell{};
        return cell;
    }
    return new xb_list_cell;
}

// The cell must be out of its list already, because its next link is reused for the pool.
void xb_list_release_cell(xb_list_cell* cell)
{
    if (cell == nullptr)
        return;
    Free_list& spare = free_list();
    cell->next = nullptr;
    if (spare.tail != nullptr)
        spare.tail->next = cell;
    else
        spare.head = cell;
    spare.tail = cell;
    ++spare.count;
}

xb_list_class::~xb_list_class()
{
    for (xb_list_cell* c = head_; c != nullptr;) {
        // Read first, since the release resets the link.
        xb_list_cell* next = c->next;
        xb_list_release_cell(c);
        c = next;
    }
}

void xb_list_class::clear()
{
    for (xb_list_cell* c = head_; c != nullptr;) {
        xb_list_cell* next = c->next;
        xb_list_release_cell(c);
        c = next;
    }
    head_ = tail_ = cursor_ = nullptr;
    count_ = 0;
}

// Duplicate keys are accepted; find and remove_key then act on the oldest entry.
xb_list_cell* xb_list_class::append(int32_t key, void* data)
{
    xb_list_cell* cell = xb_list_new_cell();
    cell->key = key;
    cell->data = data;
    if (tail_ != nullptr)
        tail_->next = cell;
    else
        head_ = cell;
    tail_ = cell;
    ++count_;
    return cell;
}

void* xb_list_class::find(int32_t key) const
{
    for (const xb_list_cell* c = head_; c != nullptr; c = c->next)
        if (c->key == key)
            return c->data;
    return nullptr;
}

// The caller supplies the preceding cell, null for the head. Everything read from the cell,
// including the cursor's new place, must be taken before the release.
void xb_list_class::unlink(xb_list_cell* cell, xb_list_cell* before)
{
    if (before == nullptr)
        head_ = cell->next;
    else
        before->next = cell->next;
    if (tail_ == cell)
        tail_ = before;
    if (cursor_ == cell)
        cursor_ = cell->next;
    xb_list_release_cell(cell);
    --count_;
}

// Null means either that the key is absent or that null was stored under it.
void* xb_list_class::remove_key(int32_t key)
{
    for (xb_list_cell *c = head_, *before = nullptr; c != nullptr; before = c, c = c->next)
        if (c->key == key) {
            void* data = c->data;
            unlink(c, before);
            return data;
        }
    return nullptr;
}

bool xb_list_class::remove_data(const void* data)
{
    for (xb_list_cell *c = head_, *before = nullptr; c != nullptr; before = c, c = c->next)
        if (c->data == data) {
            unlink(c, before);
            return true;
        }
    return false;
}

// Starts the iteration that next() continues. A stored null looks like the end to the caller.
void* xb_list_class::first()
{
    cursor_ = head_;
    return cursor_ != nullptr ? cursor_->data : nullptr;
}

void* xb_list_class::next()
{
    if (cursor_ == nullptr)
        return nullptr;
    cursor_ = cursor_->next;
    return cursor_ != nullptr ? cursor_->data : nullptr;
}
