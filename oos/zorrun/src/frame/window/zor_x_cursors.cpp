/*
 * Caches X font cursors in a linked list keyed by display and shape, so a repeated request returns
 * the cursor made earlier. Clearing deletes the records only and makes no X call.
 */
#include "frame/zor_x_cursors.h"

Zor_x_cursors glob_cursor_list;

Zor_x_cursors::~Zor_x_cursors() { clear(); }

Cursor Zor_x_cursors::get_cursor(Display* display, unsigned int shape)
{
    for (Record* r = head; r != nullptr; r = r->next)
        if (r->display == display && r->shape == shape && r->cursor != 0)
            return r->cursor;
    const Cursor cursor = XCreateFontCursor(display, shape);
    auto* record = new Record{display, cursor, shape, nullptr};
    if (tail != nullptr)
        tail->next = record;
    else
        head = record;
    tail = record;
    ++count;
    return cursor;
}

void Zor_x_cursors::clear()
{
    for (Record* r = head; r != nullptr;) {
        // The link is read before the delete, as the record is gone afterwards.
        Record* next = r->next;
        delete r;
        r = next;
    }
    head = tail = nullptr;
    count = 0;
}
