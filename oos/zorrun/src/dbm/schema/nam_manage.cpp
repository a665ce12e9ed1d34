/*
 * Looks up a model's objects by name and names by object. Each entry is put into two hash tables,
 * one keyed by object address and one by name text, and the name table alone deletes it, so a
 * removal goes to the object table first. The set operations build on the same store and remove,
 * which keeps both tables in step. Each store, and each successful look-up by object or by name
 * alone, leaves its entry in last_found_.
 */
#include "schema/nam_manage.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/hashtable.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Worked example: "ab" gives 97, then 97 * 101 + 98 = 9895, and with 100 buckets the answer is 95.
// The arithmetic runs unsigned because signed overflow would be undefined. Zero buckets give 0
// instead of a division by zero.
uint32_t nam_name_hash(const char* text, uint32_t buckets)
{
    int32_t b = 0;
    for (const char* p = text; *p != 0; ++p)
        b = int32_t(uint32_t(b) * uint32_t(nam_hash_const) + uint32_t(int32_t(static_cast<signed char>(*p))));
    return buckets == 0 ? 0 : uint32_t(b) % buckets;
}

namespace {

// cache_obj: an entry's key is its object; the address is the hash number.
void* object_getkey(void* entry) { return static_cast<Zor_name_entry*>(entry)->object; }
long object_key(void* key) { return static_cast<long>(reinterpret_cast<uintptr_t>(key)); }
int object_compare(void* a, void* b) { return a == b ? 0 : 1; }

// cache_nam: an entry's key is its name text, hashed by its bytes.
void* name_getkey(void* entry)
{
    return const_cast<char*>(static_cast<Zor_name_entry*>(entry)->name.content_dangerous());
}
long name_key(void* key) { return static_cast<long>(reinterpret_cast<uintptr_t>(key)); }
unsigned long name_hash(long key_number, int size)
{
    // The key number is the address of the text, turned back into a pointer here; this relies on
    // long being wide enough for an address.
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(key_number));
    return nam_name_hash(text, uint32_t(size));
}
int name_compare(void* a, void* b) { return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)); }
void delete_entry(void* entry) { delete static_cast<Zor_name_entry*>(entry); }

// Copies the entry pointers out first, so that callers can remove entries while they loop without
// disturbing a running traversal.
std::vector<Zor_name_entry*> entries_of(hashtable_rec* table)
{
    std::vector<Zor_name_entry*> all;
    table->traverse([](void* datum, void* data) {
        static_cast<std::vector<Zor_name_entry*>*>(data)->push_back(static_cast<Zor_name_entry*>(datum));
    }, &all);
    return all;
}

}  // namespace

Zor_name_manage_cache::Zor_name_manage_cache(int size)
    : cache_obj(new hashtable_rec(size, object_key, object_compare, object_getkey, nullptr, false, true, 0,
                                  nullptr, false, nullptr)),
      cache_nam(new hashtable_rec(size, name_key, name_compare, name_getkey, nullptr, false, true, 0, name_hash,
                                  true, delete_entry))
{
}

Zor_name_manage_cache::~Zor_name_manage_cache()
{
    delete cache_obj;
    delete cache_nam;
}

void Zor_name_manage_cache::store(Zor_object* object, const char* name)
{
    // Makes a new entry on each call and does not look for an earlier one of the same object.
    auto* entry = new Zor_name_entry{Zor_dynstring(name), object};
    last_found_ = entry;
    // In a large model each store misses the cache in both tables.
    cache_obj->prefetch_place(entry);
    cache_nam->prefetch_place(entry);
    cache_obj->add(entry);
    cache_nam->add(entry);
}

void Zor_name_manage_cache::remove(Zor_object* object)
{
    auto* entry = static_cast<Zor_name_entry*>(cache_obj->find(object));
    if (entry == nullptr)
        return;
    // The entry is about to be deleted, so last_found_ must not go on pointing at it.
    if (last_found_ == entry)
        last_found_ = nullptr;
    cache_obj->remove(entry);
    cache_nam->remove(entry);  // the name table deletes the entry
}

const char* Zor_name_manage_cache::get_name(const Zor_object* object)
{
    auto* entry = static_cast<Zor_name_entry*>(cache_obj->find(const_cast<Zor_object*>(object)));
    if (entry == nullptr)
        return nullptr;
    last_found_ = entry;
    return entry->name.content();
}

Zor_object* Zor_name_manage_cache::find(const char* name)
{
    if (name == nullptr)
        return nullptr;
    auto* entry = static_cast<Zor_name_entry*>(cache_nam->find(const_cast<char*>(name)));
    if (entry == nullptr)
        return nullptr;
    last_found_ = entry;
    return entry->object;
}

Zor_object* Zor_name_manage_cache::find_of_type(zor_node_rec* type, const char* name)
{
    return find_nth_of_type(type, name, 1);
}

Zor_object* Zor_name_manage_cache::find_nth_of_type(zor_node_rec* type, const char* name, int n)
{
    const std::vector<Zor_object*> all = find_all_of_type(type, name);
    // n counts from 1: with three matches, n = 3 gives all[2], while n = 0 or n = 4 gives null.
    return n >= 1 && static_cast<std::size_t>(n) <= all.size() ? all[static_cast<std::size_t>(n) - 1] : nullptr;
}

std::vector<Zor_object*> Zor_name_manage_cache::find_all_of_type(zor_node_rec* type, const char* name)
{
    std::vector<Zor_object*> all;
    if (name == nullptr)
        return all;
    for (void* datum : cache_nam->find_duplicates(const_cast<char*>(name))) {
        auto* entry = static_cast<Zor_name_entry*>(datum);
        // Compares the type node itself, so an object of a derived type does not match its base.
        if (type == nullptr || entry->object->get_main_type() == type)
            all.push_back(entry->object);
    }
    return all;
}

// The routine may remove the entry it is handed; removing one that is still to come would leave a
// dead pointer in the list being walked.
void Zor_name_manage_cache::traverse(void (*routine)(Zor_name_entry* entry, void* data), void* data)
{
    for (Zor_name_entry* e : entries_of(cache_obj))
        routine(e, data);
}

// The set operations make entries of their own: entries are owned by the
// name table of one cache only.
void Zor_name_manage_cache::add(Zor_name_manage_cache* other)
{
    if (other == nullptr || other == this)
        return;
    for (Zor_name_entry* e : entries_of(other->cache_obj))
        store(e->object, e->name.content());
}

void Zor_name_manage_cache::copy(Zor_name_manage_cache* other)
{
    // Copying onto itself must stop here, or the clean calls would empty the source. A null source
    // leaves the cache empty, since add then does nothing.
    if (other == this)
        return;
    cache_obj->clean();
    cache_nam->clean();
    last_found_ = nullptr;
    add(other);
}

void Zor_name_manage_cache::intersect(Zor_name_manage_cache* other)
{
    // A null cache counts as an empty one, so nothing is left.
    for (Zor_name_entry* e : entries_of(cache_obj))
        if (other == nullptr || other->cache_obj->find(e->object) == nullptr)
            remove(e->object);
}

void Zor_name_manage_cache::subtract(Zor_name_manage_cache* other)
{
    if (other == nullptr)
        return;
    // Subtracting a cache from itself empties it.
    for (Zor_name_entry* e : entries_of(cache_obj))
        if (other->cache_obj->find(e->object) != nullptr)
            remove(e->object);
}

namespace {
void write_table(const char* path, const char* title, hashtable_rec* table)
{
    std::FILE* f = std::fopen(path, "w");
    if (f == nullptr)
        return;
    std::fprintf(f, "%s\n", title);
    std::fprintf(f, "Hashtable: array size=%d  stored datas=%d\n\n", table->size(), table->count());
    // Only the low 16 bits of the unique number are printed: 0x10005 shows as 5.
    for (Zor_name_entry* e : entries_of(table))
        std::fprintf(f, "obj:%8lx type:%10s unique_number:%8d name:%s\n",
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(e->object)),
                     dbm_node_name(e->object->get_main_type()), int(e->object->get_unique_nr() & 0xffff),
                     e->name.content());
    std::fclose(f);
}
}  // namespace

void Zor_name_manage_cache::write_for_debug(const char* title)
{
    write_table("./cache_obj", title != nullptr ? title : "Zor_name_manage_cache::cache_obj", cache_obj);
    write_table("./cache_nam", title != nullptr ? title : "Zor_name_manage_cache::cache_nam", cache_nam);
}

int Zor_name_manage_cache::count() const
{
    return cache_obj->count();
}
