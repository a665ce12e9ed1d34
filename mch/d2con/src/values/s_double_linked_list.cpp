/*
 * Keeps untyped pointers in order in a chain of links joined both ways, with one built-in cursor
 * that next and previous move. The links belong to the list and are deleted by it; the data they
 * point to is not. As there is one cursor, a walk begun inside another walk of the same list moves
 * the outer one too.
 */
#include "d2con_values/s_double_linked_list.h"

#include "d2con_values/s_record_pools.h"
#include "runtime/mes_print.h"

namespace {
mem_fixed_rec_pool& link_pool() { return basic_record_pool<DoubleListData>("DoubleListData"); }
mem_fixed_rec_pool& header_pool() { return basic_record_pool<DoubleLinkedList>("DoubleLinkedList"); }

// Both pools exist from the start of the program, as their users expect.
[[maybe_unused]] const bool pools_made = (link_pool(), header_pool(), true);
}  // namespace

D2CON_DEFINE_RECORD_POOL(DoubleListData, "DoubleListData")
D2CON_DEFINE_RECORD_POOL(DoubleLinkedList, "DoubleLinkedList")

DoubleLinkedList::~DoubleLinkedList() { releaseLinks(); }

// Forgets the links without deleting them; releaseLinks deletes them first and then comes here.
void DoubleLinkedList::clear()
{
    count = 0;
    first = last = current = nullptr;
}

// Hands out the data under the cursor and then steps on. Once past the end the cursor is null, and
// previous cannot walk back from there.
void* DoubleLinkedList::next()
{
    if (current == nullptr)
        return nullptr;
    void* data = current->data;
    current = current->next;
    return data;
}

void* DoubleLinkedList::previous()
{
    if (current == nullptr)
        return nullptr;
    void* data = current->data;
    current = current->prev;
    return data;
}

void DoubleLinkedList::insertFirst(void* data)
{
    auto* link = new DoubleListData{data, first, nullptr};
    if (first != nullptr)
        first->prev = link;
    else
        last = link;
    first = link;
    ++count;
}

void DoubleLinkedList::append(void* data)
{
    auto* link = new DoubleListData{data, nullptr, last};
    if (last != nullptr)
        last->next = link;
    else
        first = link;
    last = link;
    ++count;
}

// Takes out one link even when several hold the data: in A, B, A, B a removal of B takes the last
// link, not the second.
void DoubleLinkedList::remove(void* data)
{
    if (first == nullptr)
        return;
    // The ends first, then the links from the front.
    DoubleListData* link = first->data == data ? first : last->data == data ? last : first->next;
    while (link != nullptr && link->data != data)
        link = link->next;
    if (link == nullptr) {
        mes_printf("WARNING, WARNING, WARNING ! Attempt to delete a element which is not in the list\n");
        return;
    }
    if (link->prev != nullptr)
        link->prev->next = link->next;
    else
        first = link->next;
    if (link->next != nullptr)
        link->next->prev = link->prev;
    else
        last = link->prev;
    // A walk standing on this link ends here, since its cursor would point to freed memory.
    if (current == link)
        current = nullptr;
    delete link;
    --count;
}

// Leaves the cursor on the link found, so next returns data itself first. Without a match it stops
// at the last link.
void DoubleLinkedList::seek(void* data)
{
    reset();
    while (current != nullptr && current->data != data && current->next != nullptr)
        current = current->next;
}

void DoubleLinkedList::releaseLinks()
{
    for (DoubleListData* link = first; link != nullptr;) {
        DoubleListData* following = link->next;
        delete link;
        link = following;
    }
    clear();
}
