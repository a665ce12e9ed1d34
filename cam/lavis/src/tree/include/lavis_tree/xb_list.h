#pragma once

// The structure view's keyed list: a singly linked list of (key, data)
// cells with a cursor for one iteration at a time. Trees are rebuilt
// constantly and their lists with them, so cells never go back to the heap:
// every released cell joins one process-wide free list, which hands cells
// out again oldest first.
//
// Invariants: the cells from head through the next links end at tail;
// count is the number of those cells; the cursor is none or one of them.
// A removed cursor cell moves the cursor to its successor, so the next
// call of next() passes that successor over.

#include <cstdint>

struct xb_list_cell {
    int32_t key = 0;
    xb_list_cell* next = nullptr;
    void* data = nullptr;
};

class xb_list_class {
public:
    xb_list_class() = default;
    // Gives every cell to the free list (the list itself is not reset).
    ~xb_list_class();
    xb_list_class(const xb_list_class&) = delete;
    xb_list_class& operator=(const xb_list_class&) = delete;

    // Every cell to the free list; the list is empty afterwards.
    void clear();
    xb_list_cell* append(int32_t key, void* data);
    // The data of the first cell with the key; none when there is none
    // (a cell whose data is none answers the same).
    void* find(int32_t key) const;
    // Unlinks the first cell with the key and answers its data.
    void* remove_key(int32_t key);
    // Unlinks the first cell with the data; true when there was one.
    bool remove_data(const void* data);
    // The head's data (the cursor on the head), none for an empty list.
    void* first();
    // The data of the cell after the cursor, none at the end or without a
    // cursor.
    void* next();
    int32_t count() const { return count_; }

    xb_list_cell* head_cell() const { return head_; }
    xb_list_cell* tail_cell() const { return tail_; }
    xb_list_cell* cursor_cell() const { return cursor_; }

private:
    void unlink(xb_list_cell* cell, xb_list_cell* before);

    xb_list_cell* head_ = nullptr;
    xb_list_cell* tail_ = nullptr;
    xb_list_cell* cursor_ = nullptr;
    int32_t count_ = 0;
};

// A cell from the free list's head, or a new one when it is empty.
xb_list_cell* xb_list_new_cell();
// The cell (its next link cleared) to the free list's tail.
void xb_list_release_cell(xb_list_cell* cell);
// The free list: made by the module's graphics start-up (and on first use),
// never freed.
void xb_list_create_free_list();
int32_t xb_list_free_count();
