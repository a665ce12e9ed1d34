/*
 * Holds what the dialogs note about open work: a list of actions being edited and a map from
 * objects to the type they are edited under. It also switches the hold command, which depends on
 * the dialog mode. Actions are locked and unlocked in pairs, and dia_clear_registries drops these
 * notes together with the pick and cursor stacks.
 */
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"
#include "support/dia_registries_internal.h"

#include "dbm/dbm_hold.h"
#include "runtime/mem.h"
#include "runtime/mes.h"

#include <new>
#include <string>
#include <unordered_map>

// The actions open in edit dialogs, the types objects are edited under, and
// the hold command.

namespace {

struct lock_action_rec {
    Zor_action* action = nullptr;
    lock_action_rec* next = nullptr;
};

mem_fixed_rec_pool& lock_pool()
{
    static mem_fixed_rec_pool pool("lock_action", sizeof(lock_action_rec), 100, alignof(lock_action_rec));
    return pool;
}

lock_action_rec* lock_head = nullptr;
std::unordered_map<const Zor_object*, zor_node_rec*> edit_types;

} // namespace

// Does not look for an existing entry: an action locked twice stays locked until it has been
// unlocked twice.
void dia_lock_action(Zor_action* action)
{
    auto* entry = new (lock_pool().mem_new()) lock_action_rec;
    entry->action = action;
    entry->next = lock_head;
    lock_head = entry;
}

void dia_unlock_action(Zor_action* action)
{
    for (lock_action_rec** link = &lock_head; *link != nullptr; link = &(*link)->next) {
        if ((*link)->action == action) {
            lock_action_rec* entry = *link;
            *link = entry->next;
            // The record holds two plain pointers, so there is no destructor to run before the
            // memory goes back to the pool.
            lock_pool().mem_free(entry);
            return;
        }
    }
}

zor_boolean dia_is_lock_action(const Zor_action* action)
{
    // The walk ends at an entry with a null action, so locks beneath such an entry are not seen.
    for (const lock_action_rec* e = lock_head; e != nullptr && e->action != nullptr; e = e->next)
        if (e->action == action)
            return true;
    return false;
}

// Replaces an earlier type. The key is the object's address, so the entry should go before the
// object does, or a new object at that address would inherit it.
void dia_set_edit_type(zor_node_rec* type, Zor_object* object) { edit_types[object] = type; }

zor_node_rec* dia_get_edit_type(const Zor_object* object)
{
    const auto found = edit_types.find(object);
    // Null stands both for an object without an entry and for one entered with a null type.
    return found != edit_types.end() ? found->second : nullptr;
}

zor_boolean dia_remove_edit_type(const Zor_object* object) { return edit_types.erase(object) != 0; }

// An existing entry is removed whatever its type: with type A set, toggling with B leaves no type,
// and a second toggle sets B.
void dia_toggle_edit_type(zor_node_rec* type, Zor_object* object)
{
    if (!dia_remove_edit_type(object))
        dia_set_edit_type(type, object);
}

// Releasing works in any mode, while switching on needs edit mode; otherwise a warning names the
// current mode.
void dia_toggle_hold()
{
    if (dbm_hold_is_on()) {
        dbm_hold_release();
        return;
    }
    const int32_t mode = dia_get_mode();
    if (mode == dia_edit_mode) {
        dbm_hold_on();
        return;
    }
    const char* name = "UNKNOWN MODE";
    if (mode == dia_create_mode)
        name = mes_translate_message(nullptr, 63, MES_LABEL, "create mode");
    else if (mode == dia_delete_mode)
        name = mes_translate_message(nullptr, 64, MES_LABEL, "delete mode");
    else if (mode == dia_inactive_mode)
        name = mes_translate_message(nullptr, 65, MES_LABEL, "inactive mode");
    // An own copy no longer depends on the storage the translation returned while the warning is
    // built, and a null name becomes an empty text.
    const std::string copied = name != nullptr ? name : "";
    mes_report_error(nullptr, 14, MES_WARNING, "'hold' cannot be set in  %s", copied.c_str());
}

void dia_clear_registries()
{
    // Empties the pick and cursor stacks too, marks included.
    dia_clear_pick_and_cursor_stacks();
    while (lock_head != nullptr) {
        lock_action_rec* entry = lock_head;
        lock_head = entry->next;
        lock_pool().mem_free(entry);
    }
    edit_types.clear();
}
