#include "dbm/dbm_number_index.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cstdlib>
#include <new>

template <class T>
Dbm_number_index<T>::~Dbm_number_index()
{
    std::free(links_);
}

template <class T>
void Dbm_number_index<T>::fit_links()
{
    const uint32_t room = order_.capacity;
    if (room <= link_room_ && room * uint64_t{2} + 16 >= link_room_)
        return;
    if (room == 0) {
        std::free(links_);
        links_ = nullptr;
        link_room_ = 0;
        return;
    }
    // Grown by realloc as the order is: the room a basket has not filled yet
    // takes no memory.
    void* grown = std::realloc(links_, std::size_t{room} * sizeof(Link));
    if (grown == nullptr)
        throw std::bad_alloc();
    links_ = static_cast<Link*>(grown);
    link_room_ = room;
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
    if (buckets > buckets_)
        relink(buckets, none);
}

template <class T>
void Dbm_number_index<T>::insert(T* element)
{
    const uint32_t place = element->order_place_;
    if (heads_ == nullptr || count_ > 2 * uint64_t{buckets_}) {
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
