#include "v3_base/v3_hash.h"

#include "runtime/fut.h"
#include "runtime/hashtable.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_hash", __DATE__, __TIME__);
} // namespace

namespace {

// What the runtime's table stores: the entry with the key it was entered
// under; a probe carries the key looked for. Both name their V3 table, so
// that the context-free routines of the runtime's table reach its functions.
struct Item {
    v3_hash_table* owner;
    void* entry;
    void* key;
};

long item_key(void* item)
{
    const Item* i = static_cast<Item*>(item);
    return static_cast<long>(i->owner->hash(i->key));
}

int item_compare(void* stored, void* wanted)
{
    const Item* s = static_cast<Item*>(stored);
    const Item* w = static_cast<Item*>(wanted);
    return s->owner->compare(s->entry, w->key) == 0 ? 0 : 1;
}

void* item_itself(void* item) { return item; }

unsigned long item_bucket(long number, int size)
{
    return static_cast<unsigned long>(std::labs(number)) % static_cast<unsigned long>(size);
}

void free_item(void* item) { delete static_cast<Item*>(item); }

void add(v3_hash_table* table, void* entry, void* key)
{
    table->table->add(new Item{table, entry, key});
    ++table->entry_count;
    table->bucket_count = table->table->size();
}

} // namespace

void hash_init(v3_hash_table* table, int32_t size, v3_hash_compare compare, v3_hash_key_of key_of,
               v3_hash_function hash, bool grow, bool unique)
{
    if (size <= 0) {
        mes_printf(" size must be > 0 \n");
        size = 10;
    }
    table->bucket_count = size;
    table->entry_count = 0;
    table->compare = compare ? compare : hash_identity_compare;
    table->key_of = key_of ? key_of : hash_identity_key;
    table->hash = hash ? hash : hash_identity_hash;
    table->grow = grow;
    table->unique = unique;
    table->table = new hashtable_rec(size, item_key, item_compare, item_itself, nullptr, false, grow, 0, item_bucket, true,
                                     free_item);
}

void* hash_find(v3_hash_table* table, void* key)
{
    if (!table->table)
        return nullptr;
    Item probe{table, nullptr, key};
    const Item* found = static_cast<Item*>(table->table->find(&probe));
    return found ? found->entry : nullptr;
}

void hash_insert_new(v3_hash_table* table, void* entry, void* key)
{
    if (table->table && !hash_find(table, key))
        add(table, entry, key);
}

void hash_insert(v3_hash_table* table, void* entry, void* key)
{
    if (table->unique)
        hash_insert_new(table, entry, key);
    else if (table->table)
        add(table, entry, key);
}

bool hash_remove(v3_hash_table* table, void* entry, void* key)
{
    if (!table->table)
        return false;
    // The newest stored item of an equal key that holds exactly this entry.
    Item probe{table, nullptr, key};
    for (int n = 1;; ++n) {
        auto* item = static_cast<Item*>(table->table->find_nth_duplicate(&probe, n));
        if (!item)
            return false;
        if (item->entry == entry) {
            table->table->remove(item); // the runtime's table frees the item
            return true;
        }
    }
}

void hash_clear(v3_hash_table* table)
{
    if (!table->table)
        return;
    table->table->clean();
}

void hash_destroy(v3_hash_table* table)
{
    hash_clear(table);
    delete table->table;
    table->table = nullptr;
}

int hash_identity_compare(void* entry, void* key) { return entry == key ? 0 : 1; }
void* hash_identity_key(void* entry) { return entry; }
int32_t hash_identity_hash(void* key)
{
    const auto address = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<int32_t>(address ^ (address >> 32));
}

bool wildcard_match(const char* text, const char* pattern)
{
    return fut_match(text ? text : "", pattern ? pattern : "");
}
