#include "dbm/dbm_number_index.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// An array by place with room for every place of the order: grown by
// realloc as the order is, so that the room a basket has not filled yet
// takes no memory.
template <class E>
void fit(E*& array, uint32_t& room, uint32_t wanted)
{
    if (wanted <= room && wanted * uint64_t{2} + 16 >= room)
        return;
    if (wanted == 0) {
        std::free(array);
        array = nullptr;
        room = 0;
        return;
    }
    void* grown = std::realloc(array, std::size_t{wanted} * sizeof(E));
    if (grown == nullptr)
        throw std::bad_alloc();
    array = static_cast<E*>(grown);
    room = wanted;
}

// The buckets that insertions from none grow to for that many elements.
uint32_t grown_buckets(uint32_t count)
{
    uint64_t buckets = 4;
    while (count > 2 * buckets)
        buckets *= 4;
    return static_cast<uint32_t>(std::min<uint64_t>(buckets, UINT32_MAX));
}
}  // namespace

template <class T>
Dbm_number_index<T>::~Dbm_number_index()
{
    std::free(links_);
    std::free(numbers_);
}

template <class T>
void Dbm_number_index<T>::fit_links()
{
    fit(links_, link_room_, order_.capacity);
}

template <class T>
void Dbm_number_index<T>::fit_numbers()
{
    fit(numbers_, number_room_, order_.capacity);
}

template <class T>
uint32_t Dbm_number_index<T>::rising_place(uint32_t number, uint32_t end) const
{
    // The numbers rise by at least one a place, so how far the number lies
    // below the last bounds its place from below, and the numbers skipped
    // in all (few where they were given in order: sessions skip a few)
    // bound how far above that it can be. Within that window, halving
    // without branches on the numbers: the look-ups of a load find their
    // places at varying distances from the bound, which a branch per step
    // would mispredict.
    const uint32_t hi = end - 1;
    const uint32_t above = numbers_[hi] - number;
    const uint32_t lo = above < hi ? hi - above : 0;
    const uint32_t skipped = numbers_[hi] - numbers_[0] - hi;
    uint32_t length = std::min(skipped, hi - lo) + 1;
    const uint32_t* base = numbers_ + lo;
    while (length > 1) {
        const uint32_t half = length / 2;
        base = base[half] < number ? base + half : base;
        length -= half;
    }
    // The first number not below it, which may stand one past the window.
    const auto place = static_cast<uint32_t>(base - numbers_) + (*base < number ? 1 : 0);
    return place <= hi && numbers_[place] == number ? place : none;
}

template <class T>
bool Dbm_number_index<T>::enter_rising(uint32_t place, uint32_t number)
{
    // Only at the order's last place, at most one past the places entered
    // (the places from it on held elements that went since), above the
    // numbers below it.
    if (place + uint64_t{1} != order_.size || place > end_ || (place != 0 && number <= numbers_[place - 1]))
        return false;
    if (place >= number_room_)
        fit_numbers();
    numbers_[place] = number;
    end_ = place + 1;
    return true;
}

template <class T>
void Dbm_number_index<T>::make_chains(uint32_t skip)
{
    rising_ = false;
    std::free(numbers_);
    numbers_ = nullptr;
    number_room_ = 0;
    end_ = 0;
    relink(std::max(reserved_, grown_buckets(count_ + 1)), skip);
}

template <class T>
bool Dbm_number_index<T>::take_rising()
{
    for (uint32_t p = 0; p < order_.size; ++p)
        if (order_.slots[p] == nullptr ||
            (p != 0 && order_.slots[p]->get_unique_nr() <= order_.slots[p - 1]->get_unique_nr()))
            return false;
    fit_numbers();
    for (uint32_t p = 0; p < order_.size; ++p)
        numbers_[p] = order_.slots[p]->get_unique_nr();
    end_ = order_.size;
    count_ = order_.size;
    return true;
}

template <class T>
void Dbm_number_index<T>::rebuild()
{
    if (take_rising()) {
        if (!rising_) {
            reserved_ = buckets_;
            rising_ = true;
            heads_.reset();
            buckets_ = 0;
            std::free(links_);
            links_ = nullptr;
            link_room_ = 0;
        }
        return;
    }
    if (rising_)
        make_chains(none);
    else
        relink(buckets_, none);
}

template <class T>
void Dbm_number_index<T>::link(uint32_t place)
{
    const uint32_t number = order_.slots[place]->get_unique_nr();
    uint32_t& head = heads_[number % buckets_];
    links_[place] = {head, number};
    head = place;
}

template <class T>
void Dbm_number_index<T>::relink(uint32_t buckets, uint32_t skip)
{
    if (buckets != buckets_ || heads_ == nullptr) {
        heads_.reset(new uint32_t[buckets]);  // filled below
        buckets_ = buckets;
    }
    std::fill_n(heads_.get(), buckets_, none);
    fit_links();
    // Oldest first, each at the head of its chain: the newest ends first.
    count_ = 0;
    for (uint32_t p = 0; p < order_.size; ++p) {
        if (p == skip || order_.slots[p] == nullptr)
            continue;
        link(p);
        ++count_;
    }
}

template <class T>
void Dbm_number_index<T>::reserve(uint32_t buckets)
{
    if (rising_)
        reserved_ = std::max(reserved_, buckets);
    else if (buckets > buckets_)
        relink(buckets, none);
}

template <class T>
void Dbm_number_index<T>::insert_other(T* element)
{
    const uint32_t place = element->order_place_;
    if (rising_) {
        if (enter_rising(place, element->get_unique_nr())) {
            ++count_;
            return;
        }
        make_chains(place);
    } else if (heads_ == nullptr || count_ > 2 * uint64_t{buckets_}) {
        const uint64_t grown = std::max<uint64_t>(uint64_t{buckets_} * 4, 4);
        relink(static_cast<uint32_t>(std::min<uint64_t>(grown, UINT32_MAX)), place);
    }
    if (place >= link_room_)
        fit_links();
    link(place);
    ++count_;
}

template <class T>
bool Dbm_number_index<T>::remove(T* element)
{
    const uint32_t place = element->order_place_;
    if (count_ == 0 || place >= order_.size || order_.slots[place] != element)
        return false;
    if (rising_) {
        // The order empties the place next.
        if (place >= end_ || numbers_[place] != element->get_unique_nr())
            return false;
        --count_;
        return true;
    }
    for (uint32_t* at = &heads_[element->get_unique_nr() % buckets_]; *at != none; at = &links_[*at].next) {
        if (*at == place) {
            *at = links_[place].next;
            --count_;
            return true;
        }
    }
    return false;
}

template <class T>
void Dbm_number_index<T>::analyse(uint32_t& used, uint32_t& chained, uint32_t& longest) const
{
    used = chained = longest = 0;
    if (count_ == 0)
        return;
    if (rising_) {
        used = chained = count_;
        longest = 1;
        return;
    }
    for (uint32_t b = 0; b < buckets_; ++b) {
        uint32_t length = 0;
        for (uint32_t p = heads_[b]; p != none; p = links_[p].next)
            ++length;
        used += length > 0;
        chained += length;
        longest = std::max(longest, length);
    }
}

template class Dbm_number_index<Zor_object>;
template class Dbm_number_index<Zor_action>;
