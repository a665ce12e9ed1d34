#pragma once

// The doubly linked list of the contour code: a header with its count, its
// first and last link and one iteration cursor, and links taken from a
// process-wide pool that point at elements the list does not own.
//
// Invariants: `count` is the number of links reachable from `first` through
// `next`; `first->prev` and `last->next` are none; `current` is none or one
// of the list's links. There is one cursor a list: code that walks a list a
// caller may be walking too saves the cursor and restores it afterwards.
// Headers come from their own pool; list records that add fields behind the
// header derive from it. A header gives its links back when it goes.

#include <cstdint>
#include <cstddef>

struct DoubleListData {
    void* data = nullptr;
    DoubleListData* next = nullptr;
    DoubleListData* prev = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

class DoubleLinkedList {
public:
    DoubleLinkedList() = default;
    ~DoubleLinkedList();
    DoubleLinkedList(const DoubleLinkedList&) = delete;
    DoubleLinkedList& operator=(const DoubleLinkedList&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    // The header becomes empty; the links are not given back.
    void clear();
    // The cursor to the first link, or to the last.
    void reset() { current = first; }
    void resetToEnd() { current = last; }
    // The data of the cursor's link, the cursor moving on (or back); none
    // when the cursor is none.
    void* next();
    void* previous();
    void* firstData() const { return first != nullptr ? first->data : nullptr; }
    void* lastData() const { return last != nullptr ? last->data : nullptr; }
    int32_t d2con_list_count() const { return count; }
    bool isEmpty() const { return count == 0; }

    void insertFirst(void* data);
    void append(void* data);
    // Unlinks the first link that holds the data and gives it back; the
    // cursor becomes none when it stood there. Data that is not in a
    // non-empty list gets a warning and changes nothing.
    void remove(void* data);
    // The cursor to the link of the data, so that the next `next` answers
    // it; on the last link when the data is absent.
    void seek(void* data);
    // Every link back to the pool and the header cleared; the elements stay.
    void releaseLinks();

    DoubleListData* saveCursor() const { return current; }
    void restoreCursor(DoubleListData* cursor) { current = cursor; }

    int32_t count = 0;
    DoubleListData* first = nullptr;
    DoubleListData* last = nullptr;
    DoubleListData* current = nullptr;
};
