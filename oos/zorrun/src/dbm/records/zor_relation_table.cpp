#include "dbm/zor_relation_table.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "records/dbm_pools.h"

void* Zor_relation_entry::operator new(std::size_t size) { return dbm_sized_new(size); }

void Zor_relation_entry::operator delete(void* record, std::size_t size) noexcept { dbm_sized_free(record, size); }

Zor_relation_table::~Zor_relation_table()
{
    for (uint32_t b = 0; b < size_; ++b) {
        while (buckets_[b] != nullptr) {
            Zor_relation_entry* next = buckets_[b]->next;
            delete buckets_[b];
            buckets_[b] = next;
        }
    }
    free_buckets();
}

void Zor_relation_table::init()
{
    size_ = 1;
    inline_bucket_ = nullptr;
    buckets_ = &inline_bucket_;
    count_ = 0;
}

uint32_t Zor_relation_table::bucket_of(const Zor_object* object, const zor_node_rec* node) const
{
    uint32_t key = object->get_unique_nr() + (node != nullptr ? uint32_t(node->number) : 0u);
    return key % size_;
}

Zor_relation_entry* Zor_relation_table::store(Zor_object* object, zor_node_rec* node)
{
    // Keep chains short as an object gathers dependants (a wide fan).
    if (count_ >= 2 * size_ && count_ >= 8)
        grow(size_ * 4);
    uint32_t b = bucket_of(object, node);
    Zor_relation_entry* entry = new Zor_relation_entry{object, node, buckets_[b]};
    buckets_[b] = entry;
    ++count_;
    return entry;
}

bool Zor_relation_table::remove(Zor_object* object, zor_node_rec* node)
{
    uint32_t b = bucket_of(object, node);
    for (Zor_relation_entry** link = &buckets_[b]; *link != nullptr; link = &(*link)->next) {
        if ((*link)->object == object && (*link)->node == node) {
            Zor_relation_entry* gone = *link;
            *link = gone->next;
            delete gone;
            --count_;
            return true;
        }
    }
    return false;
}

int Zor_relation_table::remove_object(Zor_object* object)
{
    int removed = 0;
    for (uint32_t b = 0; b < size_; ++b) {
        for (Zor_relation_entry** link = &buckets_[b]; *link != nullptr;) {
            if ((*link)->object == object) {
                Zor_relation_entry* gone = *link;
                *link = gone->next;
                delete gone;
                --count_;
                ++removed;
            } else {
                link = &(*link)->next;
            }
        }
    }
    return removed;
}

Zor_relation_entry* Zor_relation_table::find(Zor_object* object, zor_node_rec* node) const
{
    for (Zor_relation_entry* e = buckets_[bucket_of(object, node)]; e != nullptr; e = e->next)
        if (e->object == object && e->node == node)
            return e;
    return nullptr;
}

void Zor_relation_table::free_buckets()
{
    // The inline bucket is never freed.
    if (size_ > 1)
        delete[] buckets_;
    buckets_ = &inline_bucket_;
    size_ = 1;
}

void Zor_relation_table::grow(uint32_t new_size)
{
    Zor_relation_entry** fresh = new Zor_relation_entry*[new_size]();
    uint32_t old_size = size_;
    Zor_relation_entry** old = buckets_;
    size_ = new_size;
    for (uint32_t b = 0; b < old_size; ++b) {
        for (Zor_relation_entry* e = old[b]; e != nullptr;) {
            Zor_relation_entry* next = e->next;
            uint32_t nb = bucket_of(e->object, e->node);
            e->next = fresh[nb];
            fresh[nb] = e;
            e = next;
        }
    }
    if (old_size > 1)
        delete[] old;
    else
        inline_bucket_ = nullptr;
    buckets_ = fresh;
}
