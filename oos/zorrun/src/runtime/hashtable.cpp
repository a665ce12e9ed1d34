#include "runtime/hashtable.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>

namespace {
zor_boolean traverse_stopped = false;
}

void zor_stop_traverse() { traverse_stopped = true; }
void zor_cancel_stop_traverse() { traverse_stopped = false; }
zor_boolean zor_traverse_is_stopped() { return traverse_stopped; }

long hash_default_key(void* key) { return static_cast<long>(reinterpret_cast<std::intptr_t>(key)); }
int hash_default_compare(void* key1, void* key2) { return key1 != key2; }
void* hash_default_getkey(void* datum) { return datum; }

unsigned long hash_default_hash(long key_number, int size)
{
    // Pointers are aligned: fold the high bits in so their low zeros do not
    // leave most buckets empty.
    auto n = static_cast<unsigned long>(key_number);
    n ^= n >> 17;
    n *= 0x9e3779b97f4a7c15ul;
    n ^= n >> 29;
    return n % static_cast<unsigned long>(size);
}

hashtable_rec::hashtable_rec(int size, hash_key_function key, hash_compare_function compare,
                             hash_getkey_function getkey, hash_write_function write_data,
                             zor_boolean testdoubles, zor_boolean autoresize, int self_repair_rate,
                             hash_function hash, zor_boolean delete_entries, hash_delete_function delete_data)
    : key_(key ? key : hash_default_key),
      compare_(compare ? compare : hash_default_compare),
      getkey_(getkey ? getkey : hash_default_getkey),
      write_data_(write_data),
      hash_(hash ? hash : hash_default_hash),
      delete_data_(delete_data),
      testdoubles_(testdoubles),
      autoresize_(autoresize),
      delete_entries_(delete_entries),
      self_repair_rate_(self_repair_rate)
{
    if (size <= 0)
        size = hash_default_size;
    if (size > hash_maximum_size)
        size = hash_maximum_size;
    size_ = size;
    table_ = new Node*[static_cast<std::size_t>(size_)]();
}

hashtable_rec::~hashtable_rec()
{
    unlink_all(delete_entries_);
    delete[] table_;
}

int hashtable_rec::bucket_of(void* key) const
{
    unsigned long b = hash_(key_(key), size_);
    return static_cast<int>(b % static_cast<unsigned long>(size_));
}

void hashtable_rec::add(void* datum)
{
    if (autoresize_ && count_ >= 4 * static_cast<int64_t>(size_) && size_ < hash_growth_limit)
        resize(size_ > hash_growth_limit / 4 ? hash_growth_limit : size_ * 4);
    Node*& head = table_[bucket_of(key_of(datum))];
    head = new Node{datum, head};
    ++count_;
}

zor_boolean hashtable_rec::store(void* datum)
{
    if (testdoubles_ && is_present(datum))
        return false;
    add(datum);
    return true;
}

void* hashtable_rec::find(void* key)
{
    found_ = nullptr;
    for (Node* n = table_[bucket_of(key)]; n; n = n->next)
        if (compare_(key_of(n->datum), key) == 0) {
            found_ = n->datum;
            break;
        }
    return found_;
}

zor_boolean hashtable_rec::is_present(void* datum)
{
    void* key = key_of(datum);
    for (Node* n = table_[bucket_of(key)]; n; n = n->next)
        if (compare_(key_of(n->datum), key) == 0)
            return true;
    return false;
}

void* hashtable_rec::find_nth_duplicate(void* key, int n)
{
    if (n < 1)
        return nullptr;
    for (Node* node = table_[bucket_of(key)]; node; node = node->next)
        if (compare_(key_of(node->datum), key) == 0 && --n == 0)
            return node->datum;
    return nullptr;
}

zor_boolean hashtable_rec::remove(void* datum)
{
    for (Node** link = &table_[bucket_of(key_of(datum))]; *link; link = &(*link)->next) {
        Node* n = *link;
        if (n->datum != datum)
            continue;
        *link = n->next;
        delete n;
        --count_;
        if (found_ == datum)
            found_ = nullptr;
        if (delete_entries_ && delete_data_)
            delete_data_(datum);
        return true;
    }
    return false;
}

void hashtable_rec::traverse(hash_traverse_function fn, void* data)
{
    zor_cancel_stop_traverse();
    if (!fn)
        return;
    for (int b = 0; b < size_; ++b)
        for (Node* n = table_[b]; n;) {
            // The visit may remove the datum it is given.
            Node* next = n->next;
            fn(n->datum, data);
            if (traverse_stopped)
                return;
            n = next;
        }
}

void hashtable_rec::copy(const hashtable_rec& other)
{
    if (&other == this)
        return;
    unlink_all(delete_entries_);
    for (int b = 0; b < other.size_; ++b)
        for (Node* n = other.table_[b]; n; n = n->next)
            add(n->datum);
}

void hashtable_rec::intersect(hashtable_rec& other)
{
    if (&other == this)
        return;
    for (int b = 0; b < size_; ++b)
        for (Node** link = &table_[b]; *link;) {
            Node* n = *link;
            if (other.is_present(n->datum)) {
                link = &n->next;
                continue;
            }
            *link = n->next;
            if (found_ == n->datum)
                found_ = nullptr;
            if (delete_entries_ && delete_data_)
                delete_data_(n->datum);
            delete n;
            --count_;
        }
}

void hashtable_rec::clean() { unlink_all(delete_entries_); }

void hashtable_rec::write_for_debug() const
{
    mes_printf("Hashtable: array size=%d  stored datas=%d\n\n", size_, count_);
    for (int b = 0; b < size_; ++b) {
        mes_printf("table[%5d]: ", b);
        if (table_[b] == nullptr)
            mes_printf("(empty) \n");
        for (Node* n = table_[b]; n; n = n->next) {
            if (write_data_)
                write_data_(n->datum);
            mes_printf("\n");
        }
    }
    mes_flush();
}

void hashtable_rec::resize(int size)
{
    Node** old = table_;
    const int old_size = size_;
    table_ = new Node*[static_cast<std::size_t>(size)]();
    size_ = size;
    for (int b = 0; b < old_size; ++b)
        for (Node* n = old[b]; n;) {
            Node* next = n->next;
            Node*& head = table_[bucket_of(key_of(n->datum))];
            n->next = head;
            head = n;
            n = next;
        }
    delete[] old;
}

void hashtable_rec::unlink_all(zor_boolean release_data)
{
    for (int b = 0; b < size_; ++b) {
        Node* n = table_[b];
        table_[b] = nullptr;
        while (n) {
            Node* next = n->next;
            if (release_data && delete_data_)
                delete_data_(n->datum);
            delete n;
            n = next;
        }
    }
    count_ = 0;
    found_ = nullptr;
}
