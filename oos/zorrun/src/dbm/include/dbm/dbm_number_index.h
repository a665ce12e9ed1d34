#pragma once

// A basket's elements (objects or actions) by unique number.
//
// A chained hash table by `number % buckets` whose entries are places in the
// basket's array of the order of entry, not element addresses: a bucket
// holds the place of its chain's first element, and an array beside the
// order's (indexed by place) holds each place's number and the next place
// of its chain. The elements carry no link for it; a look-up compares the
// numbers there and reads the order only for the element it answers, so a
// number that is not there (every fresh one a load asks for) costs the
// bucket and the links of its chain, as a chain through the elements did.
//
// Invariants:
//  - the places entered are those of the order's elements (every element
//    of the order, between the basket's steps);
//  - a chain runs newest first (the latest place first), so that of the
//    elements that share a number a look-up finds the newest;
//  - when the order closes up its holes, the places move and the chains are
//    made again from the order (which keeps the newest first).

#include <cstdint>
#include <memory>

template <class T>
struct Dbm_entry_order;

template <class T>
class Dbm_number_index {
public:
    explicit Dbm_number_index(const Dbm_entry_order<T>& order) : order_(order) {}
    Dbm_number_index(const Dbm_number_index&) = delete;
    Dbm_number_index& operator=(const Dbm_number_index&) = delete;
    ~Dbm_number_index();

    // The newest element of that number, or none.
    T* find(uint32_t number) const
    {
        for (uint32_t p = count_ != 0 ? heads_[number % buckets_] : none; p != none; p = links_[p].next)
            if (links_[p].number == number)
                return order_.slots[p];
        return nullptr;
    }
    // Enters an element that already stands in the order; the chains grow
    // fourfold when they hold twice as many elements as buckets.
    void insert(T* element);
    // False when the element is not entered.
    bool remove(T* element);
    // At least that many buckets (never fewer).
    void reserve(uint32_t buckets);
    // Makes the chains again from the order's elements at their places.
    void rebuild() { relink(buckets_, none); }

    uint32_t count() const { return count_; }
    uint32_t buckets() const { return buckets_; }
    // For the table's analysis: buckets in use, places chained and the
    // longest chain.
    void analyse(uint32_t& used, uint32_t& chained, uint32_t& longest) const;

private:
    static constexpr uint32_t none = UINT32_MAX;
    struct Link {
        uint32_t next;    // the next place of the chain, or none
        uint32_t number;  // the number of the element at this place
    };

    // Enters every element of the order but the one at `skip` into that
    // many buckets.
    void relink(uint32_t buckets, uint32_t skip);
    void link(uint32_t place);
    // Room in the array of links for every place of the order.
    void fit_links();

    const Dbm_entry_order<T>& order_;
    std::unique_ptr<uint32_t[]> heads_;
    Link* links_ = nullptr;  // by place; realloc'd with the order's room
    uint32_t link_room_ = 0;
    uint32_t buckets_ = 0;
    uint32_t count_ = 0;
};
