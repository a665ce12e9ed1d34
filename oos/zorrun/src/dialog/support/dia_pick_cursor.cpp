/*
 * Keeps two linked stacks, one of pick positions for parameters and one of cursor entries, with
 * their entries taken from fixed-size pools. Marks divide the pick positions into levels: a dialog
 * pushes a mark, then positions, and one pop drops them together. Cursor entries are of two kinds,
 * mode and parameter, which share one stack and are removed by matching, not by blind popping.
 */
#include "dialog/dia_registries.h"

#include "runtime/mem.h"

#include "support/dia_registries_internal.h"

#include <new>

// The pick-position stack and the cursor stack. Both push at the head; the
// dialogs pop in nested order, so what they remove is normally on top.

namespace {

mem_fixed_rec_pool& pick_pool()
{
    static mem_fixed_rec_pool pool("pick_info", sizeof(dia_pick_pos_rec), 100, alignof(dia_pick_pos_rec));
    return pool;
}
mem_fixed_rec_pool& cursor_pool()
{
    static mem_fixed_rec_pool pool("save_cursor", sizeof(dia_cursor_rec), 100, alignof(dia_cursor_rec));
    return pool;
}

dia_pick_pos_rec* pick_head = nullptr;
dia_cursor_rec* cursor_head = nullptr;

void free_pick(dia_pick_pos_rec* entry)
{
    // The entry was built by placement new in pool memory, so its destructor is called by hand
    // before the memory goes back. It must be unlinked by then.
    entry->~dia_pick_pos_rec();
    pick_pool().mem_free(entry);
}

dia_pick_pos_rec* push_pick(Zor_par* par, const zor_pick_coord& coord)
{
    auto* entry = new (pick_pool().mem_new()) dia_pick_pos_rec;
    entry->par = par;
    entry->coord = coord;
    entry->next = pick_head;
    pick_head = entry;
    return entry;
}

dia_cursor_rec* push_cursor()
{
    auto* entry = new (cursor_pool().mem_new()) dia_cursor_rec;
    entry->next = cursor_head;
    cursor_head = entry;
    return entry;
}

// Takes the address of the pointer that leads to the entry, either the head or a `next` field, so
// the top needs no special case.
void unlink_cursor(dia_cursor_rec** link)
{
    dia_cursor_rec* entry = *link;
    *link = entry->next;
    entry->~dia_cursor_rec();
    cursor_pool().mem_free(entry);
}

bool is_par_entry(const dia_cursor_rec* e) { return (e->flags & dia_cursor_par_entry) != 0; }

// Removes the top entry when `mine` says it is ours; otherwise walks from the
// second entry over entries of the same kind that are not ours and removes
// ours only when the walk stops at it.
template <class Mine>
void remove_cursor(bool par_kind, Mine mine)
{
    if (cursor_head == nullptr)
        return;
    if (mine(cursor_head)) {
        unlink_cursor(&cursor_head);
        return;
    }
    // The top entry is passed over whatever its kind; from the second on, an entry of the other
    // kind ends the walk. With parameters A, C, B from the top, removing B passes C and finds it.
    // With A, a mode entry, B, the walk stops at the mode entry and B stays.
    dia_cursor_rec** link = &cursor_head->next;
    while (*link != nullptr && is_par_entry(*link) == par_kind && !mine(*link))
        link = &(*link)->next;
    if (*link != nullptr && mine(*link))
        unlink_cursor(link);
}

} // namespace

// A null parameter would make the entry a mark.
dia_pick_pos_rec* dia_push_par_pick_pos(Zor_par* par, zor_pick_coord coord) { return push_pick(par, coord); }

void dia_push_pick_pos_mark() { push_pick(nullptr, zor_pick_coord{}); }

// Removes entries from the top down to and including the nearest mark, or all of them if there is
// none. After mark, P1, mark, P2, P3 it drops P3, P2 and the upper mark, leaving P1 above the
// lower mark.
void dia_pop_par_pick_positions()
{
    while (pick_head != nullptr) {
        dia_pick_pos_rec* entry = pick_head;
        pick_head = entry->next;
        // Read before free_pick, which ends the entry's life.
        const bool mark = entry->par == nullptr;
        free_pick(entry);
        if (mark)
            break;
    }
}

void dia_remove_par_pick_pos(Zor_par* par)
{
    if (par == nullptr)
        return;
    // Stays within the current level by stopping at the first mark, and removes just the latest
    // entry of the parameter.
    for (dia_pick_pos_rec** link = &pick_head; *link != nullptr && (*link)->par != nullptr; link = &(*link)->next) {
        if ((*link)->par == par) {
            dia_pick_pos_rec* entry = *link;
            *link = entry->next;
            free_pick(entry);
            return;
        }
    }
}

zor_boolean dia_search_par_pick_pos(Zor_par* par, zor_pick_coord* coord)
{
    // Marks have a null parameter, so a null search would match one. Unlike the removal, the
    // search below passes marks and covers all levels; the latest position wins.
    if (par == nullptr)
        return false;
    for (const dia_pick_pos_rec* e = pick_head; e != nullptr; e = e->next) {
        if (e->par == par) {
            if (coord != nullptr)
                *coord = e->coord;
            return true;
        }
    }
    return false;
}

const dia_pick_pos_rec* dia_pick_positions() { return pick_head; }

void dia_set_mode_cursor(dia_cursor_routine routine, zor_boolean on, void* user_data)
{
    if (on) {
        dia_cursor_rec* entry = push_cursor();
        entry->routine = routine;
        entry->user_data = user_data;
        return;
    }
    // Matches by routine alone; the user data is not compared.
    remove_cursor(false, [routine](const dia_cursor_rec* e) { return !is_par_entry(e) && e->routine == routine; });
}

void dia_set_par_cursor(zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_par* par, zor_boolean on,
                        void* user_data)
{
    if (on) {
        dia_cursor_rec* entry = push_cursor();
        entry->flags = dia_cursor_par_entry | (is_par ? dia_cursor_action_par : 0);
        entry->object = object;
        entry->action = action;
        entry->par = par;
        entry->user_data = user_data;
        return;
    }
    // Matches by parameter alone, so action, object and user data play no part in switching off.
    remove_cursor(true, [par](const dia_cursor_rec* e) { return is_par_entry(e) && e->par == par; });
}

const dia_cursor_rec* dia_cursor_stack() { return cursor_head; }

void dia_clear_pick_and_cursor_stacks()
{
    while (pick_head != nullptr) {
        dia_pick_pos_rec* entry = pick_head;
        pick_head = entry->next;
        free_pick(entry);
    }
    while (cursor_head != nullptr)
        unlink_cursor(&cursor_head);
}
