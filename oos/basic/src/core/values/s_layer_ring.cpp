// The layer ring of a view record: one entry per user object of the model
// that the view shows, the model's own first.

#include "basic_core/v_view_rec.h"
#include "basic_core/v_user_rec.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mem.h"

#include <new>
#include <vector>

namespace {
mem_fixed_rec_pool& pool()
{
    // Allocated once and never deleted, so entries can still be returned to the pool while static
    // objects are being destroyed at exit.
    static auto* entries = new mem_fixed_rec_pool("layer_view_pool", sizeof(layer_view_entry), 500,
                                                  alignof(layer_view_entry));
    return *entries;
}

layer_view_entry* new_entry(Zor_object* layer, uint8_t selectable, uint8_t visible)
{
    auto* e = new (pool().mem_new()) layer_view_entry;
    e->layer = layer;
    e->selectable = selectable;
    e->visible = visible;
    return e;
}

void free_entry(layer_view_entry* e)
{
    // The entry was built by placement new in pool memory, so its destructor is called by hand and
    // the memory goes back to the pool; `delete` would be wrong here.
    e->~layer_view_entry();
    pool().mem_free(e);
}


// The ring of the entries in order.
layer_view_entry* close_ring(const std::vector<layer_view_entry*>& entries)
{
    if (entries.empty())
        return nullptr;
    // The modulo joins the last entry to the first: with three entries the links are 0 to 1, 1 to
    // 2 and 2 to 0. A single entry points to itself. An empty ring is a null head.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->next = entries[(i + 1) % entries.size()];
    return entries.front();
}

// A user object hidden by default starts hidden and unpickable, except in
// the ring that shows everything.
layer_view_entry* entry_of(Zor_object* user, bool all_shown)
{
    const auto* record = dynamic_cast<const Basic_user_rec*>(user->get_user_rec());
    const uint8_t on = all_shown || record == nullptr || !record->hidden_default ? 1 : 0;
    return new_entry(user, on, on);
}

layer_view_entry* build(Zor_object* user, bool all_shown)
{
    if (user == nullptr)
        return nullptr;
    std::vector<layer_view_entry*> entries{entry_of(user, all_shown)};
    for (Zor_object* layer : basic_layers_inside(user))
        entries.push_back(entry_of(layer, all_shown));
    return close_ring(entries);
}

// The object whose basket holds `user`, or null when it is in no basket. basic_layer_ring_insert
// uses it to find the place of a new layer.
Zor_object* parent_of(const Zor_object* user)
{
    Zor_basket_rec* basket = user != nullptr ? user->get_basket() : nullptr;
    return basket != nullptr ? basket->get_owner() : nullptr;
}
}  // namespace

std::vector<Zor_object*> basic_layers_inside(Zor_object* user)
{
    std::vector<Zor_object*> layers;
    Zor_basket_rec* content = user != nullptr ? user->get_user_rec() : nullptr;
    // A layer holds a basket: a model without such members has none inside,
    // which spares a walk over all its objects.
    if (content != nullptr && content->nested_basket_count() > 0)
        content->traverse_by_type(
            &n_basic_user, nullptr, true, false, false, false,
            [](Zor_object* o, void* data) {
                if (o->is_layer())
                    static_cast<std::vector<Zor_object*>*>(data)->push_back(o);
            },
            &layers);
    return layers;
}

layer_view_entry* basic_layer_ring_build(Zor_object* user)
{
    return build(user, false);
}

layer_view_entry* basic_layer_ring_build_shown(Zor_object* user)
{
    return build(user, true);
}

// Makes new entries in the same order with the same flags; the layer objects themselves are
// shared. The cast is there because the walk takes a non-const head, and the source entries are
// just read.
layer_view_entry* basic_layer_ring_copy(const layer_view_entry* head)
{
    std::vector<layer_view_entry*> entries;
    basic_layer_ring_each(const_cast<layer_view_entry*>(head), [&](layer_view_entry* e) {
        entries.push_back(new_entry(e->layer, e->selectable, e->visible));
    });
    return close_ring(entries);
}

void basic_layer_ring_free(layer_view_entry** head)
{
    basic_layer_ring_each(*head, free_entry);
    *head = nullptr;
}

layer_view_entry* basic_layer_ring_find(layer_view_entry* head, const Zor_object* user)
{
    layer_view_entry* found = nullptr;
    basic_layer_ring_each(head, [&](layer_view_entry* e) {
        if (found == nullptr && e->layer == user)
            found = e;
    });
    return found;
}

// Rebuilds the ring from the model's present layers. Layers found in both rings keep their flags,
// new ones get the defaults, and those no longer in the model drop out. The old ring is freed last
// because the flags are read from it.
void basic_layer_ring_refresh(layer_view_entry** head, Zor_object* model)
{
    layer_view_entry* fresh = basic_layer_ring_build(model);
    basic_layer_ring_each(fresh, [&](layer_view_entry* e) {
        if (const layer_view_entry* old = basic_layer_ring_find(*head, e->layer)) {
            e->selectable = old->selectable;
            e->visible = old->visible;
        }
    });
    basic_layer_ring_free(head);
    *head = fresh;
}

layer_view_entry* basic_layer_ring_append(layer_view_entry** head, Zor_object* user, uint8_t selectable,
                                          uint8_t visible)
{
    layer_view_entry* entry = new_entry(user, selectable, visible);
    if (*head == nullptr) {
        entry->next = entry;
        *head = entry;
        return entry;
    }
    layer_view_entry* last = *head;
    // There is no tail pointer, so the last entry is found by walking until the next one is the
    // head.
    while (last->next != *head)
        last = last->next;
    entry->next = *head;
    last->next = entry;
    return entry;
}

// Places the entry directly behind its parent's. With the ring M, A, B, a layer C inside A gives
// M, A, C, B, and a further layer D inside A gives M, A, D, C, B. If the parent has no entry, the
// loop stops at the last one and the new entry goes to the end.
void basic_layer_ring_insert(layer_view_entry** head, Zor_object* user, uint8_t selectable, uint8_t visible)
{
    layer_view_entry* entry = new_entry(user, selectable, visible);
    if (*head == nullptr) {
        entry->next = entry;
        *head = entry;
        return;
    }
    const Zor_object* parent = parent_of(user);
    layer_view_entry* after = *head;
    while (after->layer != parent && after->next != *head)
        after = after->next;
    entry->next = after->next;
    after->next = entry;
}

// Does nothing for an object that is not a layer, so the entry of the model itself stays.
void basic_layer_ring_remove(layer_view_entry** head, Zor_object* user)
{
    if (*head == nullptr || user == nullptr || !user->is_layer())
        return;
    layer_view_entry* before = *head;
    // The comparison starts with the entry after the head and reaches the head last: for M, A, B
    // the order is A, B, M. Back at the head without a match, the layer is not in the ring.
    while (before->next->layer != user) {
        before = before->next;
        if (before == *head)
            return;
    }
    layer_view_entry* gone = before->next;
    // An entry that is its own predecessor was the only one, so the ring becomes empty.
    if (gone == before)
        *head = nullptr;
    else {
        before->next = gone->next;
        if (gone == *head)
            *head = gone->next;
    }
    free_entry(gone);
}

// The inner layers are found through the layer's own content, so this has to be called while the
// layer still holds them.
void basic_layer_ring_remove_with_sublayers(layer_view_entry** head, Zor_object* layer)
{
    for (Zor_object* inner : basic_layers_inside(layer))
        basic_layer_ring_remove(head, inner);
    basic_layer_ring_remove(head, layer);
}
