#include "runtime/hashtable.h"
#include "runtime/mes_print.h"
#include "runtime/zor_out_of_memory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

zor_boolean zor_traverse_stop_request = false;

namespace {

// Group arrays of this size and more are mapped on their own, in huge pages
// where the system grants them: a table of millions of entries then costs a
// few TLB entries instead of one per 4 kB page it touches.
constexpr std::size_t mapped_bytes = std::size_t(4) << 20;

void* allocate_zeroed(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= mapped_bytes) {
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return nullptr;
#if defined(MADV_HUGEPAGE)
        ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
        return block;
    }
#endif
    // Groups are cache lines: the array starts on one.
    void* block = std::aligned_alloc(64, bytes);
    if (block != nullptr)
        std::memset(block, 0, bytes);
    return block;
}

void release_zeroed(void* block, std::size_t bytes)
{
    if (block == nullptr)
        return;
#if defined(__linux__)
    if (bytes >= mapped_bytes) {
        ::munmap(block, bytes);
        return;
    }
#endif
    std::free(block);
}

// The slot hash of a key number: all of its bits mixed, so that aligned
// pointers and consecutive numbers spread over the slots; never 0.
uint32_t mix(long key_number)
{
    auto n = static_cast<uint64_t>(key_number);
    n ^= n >> 30;
    n *= 0xbf58476d1ce4e5b9ull;
    n ^= n >> 27;
    n *= 0x94d049bb133111ebull;
    n ^= n >> 31;
    return static_cast<uint32_t>(n >> 32) | 1u;
}

constexpr std::size_t first_groups = 2;
}  // namespace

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

struct hashtable_rec::Ordered {
    struct Entry {
        int bucket;
        uint32_t age;
        void* datum;
    };
    std::vector<Entry> entries;
};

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
    plain_keys_ = key_ == hash_default_key && compare_ == hash_default_compare && getkey_ == hash_default_getkey &&
                  hash_ == hash_default_hash;
}

hashtable_rec::~hashtable_rec() { unlink_all(delete_entries_); }

uint32_t hashtable_rec::hash_of_key(void* key) const
{
    if (plain_keys_)
        return mix(static_cast<long>(reinterpret_cast<std::intptr_t>(key)));
    // With a hash routine of its own a table promises only that equal keys
    // fall into one bucket (their key numbers may differ, as those of equal
    // texts at two places do): the bucket among as many as an int counts
    // is then the number that equal keys share.
    if (hash_ != hash_default_hash)
        return mix(static_cast<long>(hash_(key_(key), INT32_MAX)));
    return mix(key_(key));
}

bool hashtable_rec::keys_equal(void* datum, void* key) const
{
    return plain_keys_ ? datum == key : compare_(getkey_(datum), key) == 0;
}

int hashtable_rec::bucket_of(void* key) const
{
    unsigned long b = hash_(key_(key), size_);
    return static_cast<int>(b % static_cast<unsigned long>(size_));
}

namespace {
// The slots of a group whose hash is `hash`, and those never used, as bit
// masks. Built without branches, so that a find whose datum sits in its
// first group takes only branches the processor foresees, and the next find
// can start before this one's line has come from memory.
struct Group_masks {
    unsigned match;
    unsigned empty;
};

template <class G>
Group_masks masks_of(const G& group, uint32_t hash)
{
#if defined(__SSE2__)
    const __m128i hashes = _mm_load_si128(reinterpret_cast<const __m128i*>(group.hash));
    const __m128i ages = _mm_load_si128(reinterpret_cast<const __m128i*>(group.age));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(hash));
    const __m128i unused = _mm_or_si128(hashes, ages);
    return {static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(hashes, wanted)))),
            static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(unused, _mm_setzero_si128()))))};
#else
    unsigned match = 0, empty = 0;
    for (int k = 0; k < 4; ++k) {
        match |= unsigned(group.hash[k] == hash) << k;
        empty |= unsigned((group.hash[k] | group.age[k]) == 0) << k;
    }
    return {match, empty};
#endif
}
}  // namespace

hashtable_rec::Place hashtable_rec::lookup(void* key, uint32_t hash, void* exact)
{
    Place best;
    if (groups_ == nullptr)
        return best;
    uint32_t best_age = 0;
    for (std::size_t g = home_of(hash);; g = (g + 1) & group_mask_) {
        Group& group = groups_[g];
        const Group_masks m = masks_of(group, hash);
        for (unsigned match = m.match; match != 0; match &= match - 1) {
            const int k = __builtin_ctz(match);
            if (exact != nullptr ? group.datum[k] != exact : !keys_equal(group.datum[k], key))
                continue;
            // Without two entries of equal keys the first match is the only one.
            if (!equal_keys_)
                return {&group, k};
            if (group.age[k] > best_age) {
                best = {&group, k};
                best_age = group.age[k];
            }
        }
        // No datum lies past a group that has never been full.
        if (m.empty != 0)
            return best;
    }
}

void hashtable_rec::rehash(std::size_t entries)
{
    // At most three quarters full, so that most data sit in their first group.
    std::size_t slots = 4 * first_groups;
    while (entries * 4 > slots * 3)
        slots *= 2;
    const std::size_t old_count = groups_ != nullptr ? group_mask_ + 1 : 0;
    // A rehash that only clears removed slots must leave room to grow.
    if (slots == 4 * old_count && entries * 8 > slots * 5)
        slots *= 2;
    Group* old = groups_;
    const std::size_t count = slots / 4;
    auto* fresh = static_cast<Group*>(allocate_zeroed(count * sizeof(Group)));
    if (fresh == nullptr)
        zor_out_of_memory("hash table");
    groups_ = fresh;
    group_mask_ = count - 1;
    used_slots_ = 0;
    for (std::size_t g = 0; g < old_count; ++g)
        for (int k = 0; k < 4; ++k)
            if (old[g].hash[k] != 0)
                insert_slot(old[g].datum[k], old[g].hash[k], old[g].age[k], false, nullptr);
    release_zeroed(old, old_count * sizeof(Group));
}

void hashtable_rec::renumber_ages()
{
    std::vector<uint32_t*> live;
    live.reserve(static_cast<std::size_t>(count_));
    for (std::size_t g = 0; groups_ != nullptr && g <= group_mask_; ++g)
        for (int k = 0; k < 4; ++k)
            if (groups_[g].hash[k] != 0)
                live.push_back(&groups_[g].age[k]);
    std::sort(live.begin(), live.end(), [](const uint32_t* a, const uint32_t* b) { return *a < *b; });
    uint32_t age = 1;
    for (uint32_t* a : live)
        *a = age++;
    next_age_ = age;
}

void hashtable_rec::insert_slot(void* datum, uint32_t hash, uint32_t age, bool fresh, void* key)
{
    // The datum takes the first free slot of its probe sequence; the
    // sequence is still followed to its end, where an entry of an equal key
    // may lie that a lookup must then weigh against this one.
    Group* target = nullptr;
    int slot = 0;
    for (std::size_t g = home_of(hash);; g = (g + 1) & group_mask_) {
        Group& group = groups_[g];
        const Group_masks m = masks_of(group, hash);
        if (fresh && !equal_keys_)
            for (unsigned match = m.match; match != 0; match &= match - 1)
                if (keys_equal(group.datum[__builtin_ctz(match)], key))
                    equal_keys_ = true;
        if (target == nullptr)
            for (int k = 0; k < 4; ++k)
                if (group.hash[k] == 0) {
                    target = &group;
                    slot = k;
                    break;
                }
        if (m.empty != 0)
            break;
    }
    if (target->age[slot] == 0)
        ++used_slots_;
    target->hash[slot] = hash;
    target->age[slot] = age;
    target->datum[slot] = datum;
}

void hashtable_rec::erase_slot(Place place)
{
    Group& group = *place.group;
    // A group with a never used slot was never passed by a probe, so the
    // removed slot can be free again; else it stays marked as removed (its
    // age stays).
    group.hash[place.slot] = 0;
    group.datum[place.slot] = nullptr;
    if (masks_of(group, 0).empty != 0) {
        group.age[place.slot] = 0;
        --used_slots_;
    }
}

void hashtable_rec::add(void* datum)
{
    if (autoresize_ && count_ >= 4 * static_cast<int64_t>(size_) && size_ < hash_growth_limit)
        size_ = size_ > hash_growth_limit / 4 ? hash_growth_limit : size_ * 4;
    if (groups_ == nullptr || (used_slots_ + 1) * 4 > (group_mask_ + 1) * 4 * 3)
        rehash(static_cast<std::size_t>(count_) + 1);
    void* key = getkey_(datum);
    insert_slot(datum, hash_of_key(key), next_age_++, true, key);
    ++count_;
    if (next_age_ == UINT32_MAX)
        renumber_ages();
}

void hashtable_rec::prefetch_place(void* datum) const
{
    if (groups_ != nullptr)
        __builtin_prefetch(&groups_[home_of(hash_of_key(getkey_(datum)))], 1);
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
    if (count_ == 0)
        return nullptr;
    const uint32_t hash = hash_of_key(key);
    if (equal_keys_) {
        if (Place p = lookup(key, hash, nullptr); p.group != nullptr)
            found_ = p.group->datum[p.slot];
        return found_;
    }
    // The common table, without two entries of equal keys: the first match
    // is the one, and the way there is kept short.
    for (std::size_t g = home_of(hash);; g = (g + 1) & group_mask_) {
        const Group& group = groups_[g];
        const Group_masks m = masks_of(group, hash);
        for (unsigned match = m.match; match != 0; match &= match - 1) {
            void* datum = group.datum[__builtin_ctz(match)];
            if (keys_equal(datum, key))
                return found_ = datum;
        }
        if (m.empty != 0)
            return nullptr;
    }
}

zor_boolean hashtable_rec::is_present(void* datum)
{
    if (count_ == 0)
        return false;
    void* key = getkey_(datum);
    return lookup(key, hash_of_key(key), nullptr).group != nullptr;
}

void* hashtable_rec::find_nth_duplicate(void* key, int n)
{
    if (n < 1 || count_ == 0)
        return nullptr;
    const std::vector<void*> equal = find_duplicates(key);
    return static_cast<std::size_t>(n) <= equal.size() ? equal[static_cast<std::size_t>(n) - 1] : nullptr;
}

std::vector<void*> hashtable_rec::find_duplicates(void* key)
{
    if (count_ == 0)
        return {};
    const uint32_t hash = hash_of_key(key);
    struct Equal {
        uint32_t age;
        void* datum;
    };
    std::vector<Equal> equal;
    for (std::size_t g = home_of(hash);; g = (g + 1) & group_mask_) {
        const Group& group = groups_[g];
        const Group_masks m = masks_of(group, hash);
        for (unsigned match = m.match; match != 0; match &= match - 1) {
            const int k = __builtin_ctz(match);
            if (keys_equal(group.datum[k], key))
                equal.push_back({group.age[k], group.datum[k]});
        }
        if (m.empty != 0)
            break;
    }
    std::sort(equal.begin(), equal.end(), [](const Equal& a, const Equal& b) { return a.age > b.age; });
    std::vector<void*> data;
    data.reserve(equal.size());
    for (const Equal& e : equal)
        data.push_back(e.datum);
    return data;
}

zor_boolean hashtable_rec::remove(void* datum)
{
    if (count_ == 0)
        return false;
    void* key = getkey_(datum);
    const Place p = lookup(key, hash_of_key(key), datum);
    if (p.group == nullptr)
        return false;
    erase_slot(p);
    --count_;
    if (found_ == datum)
        found_ = nullptr;
    if (delete_entries_ && delete_data_)
        delete_data_(datum);
    return true;
}

void hashtable_rec::ordered(Ordered& out) const
{
    out.entries.clear();
    out.entries.reserve(static_cast<std::size_t>(count_));
    for (std::size_t g = 0; groups_ != nullptr && g <= group_mask_; ++g)
        for (int k = 0; k < 4; ++k)
            if (groups_[g].hash[k] != 0)
                out.entries.push_back(
                    {bucket_of(getkey_(groups_[g].datum[k])), groups_[g].age[k], groups_[g].datum[k]});
    std::sort(out.entries.begin(), out.entries.end(), [](const Ordered::Entry& a, const Ordered::Entry& b) {
        return a.bucket != b.bucket ? a.bucket < b.bucket : a.age > b.age;
    });
}

void hashtable_rec::traverse(hash_traverse_function fn, void* data)
{
    zor_cancel_stop_traverse();
    if (!fn || count_ == 0)
        return;
    Ordered order;
    ordered(order);
    for (const Ordered::Entry& e : order.entries) {
        // A datum that an earlier visit took out is not visited.
        void* key = getkey_(e.datum);
        if (lookup(key, hash_of_key(key), e.datum).group == nullptr)
            continue;
        fn(e.datum, data);
        if (zor_traverse_stop_request)
            return;
    }
}

void hashtable_rec::copy(const hashtable_rec& other)
{
    if (&other == this)
        return;
    unlink_all(delete_entries_);
    Ordered order;
    other.ordered(order);
    for (const Ordered::Entry& e : order.entries)
        add(e.datum);
}

void hashtable_rec::intersect(hashtable_rec& other)
{
    if (&other == this || count_ == 0)
        return;
    std::vector<void*> dropped;
    for (std::size_t g = 0; g <= group_mask_; ++g)
        for (int k = 0; k < 4; ++k)
            if (groups_[g].hash[k] != 0 && !other.is_present(groups_[g].datum[k]))
                dropped.push_back(groups_[g].datum[k]);
    for (void* datum : dropped)
        remove(datum);
}

void hashtable_rec::clean() { unlink_all(delete_entries_); }

void hashtable_rec::write_for_debug() const
{
    mes_printf("Hashtable: array size=%d  stored datas=%d\n\n", size_, count_);
    Ordered order;
    ordered(order);
    std::size_t next = 0;
    for (int b = 0; b < size_; ++b) {
        mes_printf("table[%5d]: ", b);
        if (next == order.entries.size() || order.entries[next].bucket != b)
            mes_printf("(empty) \n");
        for (; next < order.entries.size() && order.entries[next].bucket == b; ++next) {
            if (write_data_)
                write_data_(order.entries[next].datum);
            mes_printf("\n");
        }
    }
    mes_flush();
}

void hashtable_rec::unlink_all(zor_boolean release_data)
{
    // The table is empty before the first datum is released, so that a
    // release that looks into the table finds nothing.
    Group* old = groups_;
    const std::size_t old_count = old != nullptr ? group_mask_ + 1 : 0;
    groups_ = nullptr;
    group_mask_ = 0;
    used_slots_ = 0;
    count_ = 0;
    found_ = nullptr;
    equal_keys_ = false;
    next_age_ = 1;
    if (release_data && delete_data_)
        for (std::size_t g = 0; g < old_count; ++g)
            for (int k = 0; k < 4; ++k)
                if (old[g].hash[k] != 0)
                    delete_data_(old[g].datum[k]);
    release_zeroed(old, old_count * sizeof(Group));
}
