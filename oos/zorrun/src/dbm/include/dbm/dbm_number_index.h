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
// While every element was entered at the order's end under a number
// higher than those before it (a model read, or made, in the order of its
// numbers), the index keeps only each place's number, which then rise with
// the places, and searches them; the first element entered otherwise makes
// the chains (a close-up may go back to the numbers alone).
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
        if (rising_) {
            // A place left empty keeps its number: it answers none.
            const uint32_t end = end_ < order_.size ? end_ : order_.size;
            if (end == 0 || number > numbers_[end - 1] || number < numbers_[0])
                return nullptr;
            const uint32_t p = rising_place(number, end);
            return p != none ? order_.slots[p] : nullptr;
        }
        for (uint32_t p = count_ != 0 ? heads_[number % buckets_] : none; p != none; p = links_[p].next)
            if (links_[p].number == number)
                return order_.slots[p];
        return nullptr;
    }
    // find(number) where the element is expected at `place` (a reader that
    // names the elements in their order of entry knows where the next one
    // stands): while the numbers rise each has one place, so a number found
    // there is the answer without the search.
    T* find_at(uint32_t number, uint32_t place) const
    {
        if (rising_ && place < end_ && place < order_.size && numbers_[place] == number)
            return order_.slots[place];
        return find(number);
    }
    // Enters an element that already stands in the order; the chains grow
    // fourfold when they hold twice as many elements as buckets.
    void insert(T* element)
    {
        // Mostly the next place, above the last number, with room.
        const uint32_t place = element->order_place_;
        const uint32_t number = element->get_unique_nr();
        if (rising_ && place == end_ && place < number_room_ && place + uint64_t{1} == order_.size &&
            (place == 0 || number > numbers_[place - 1])) {
            numbers_[place] = number;
            end_ = place + 1;
            ++count_;
            return;
        }
        insert_other(element);
    }
    // False when the element is not entered.
    bool remove(T* element);
    // At least that many buckets (never fewer).
    void reserve(uint32_t buckets);
    // Makes the index again from the order's elements at their places.
    void rebuild();

    uint32_t count() const { return count_; }
    // None while the numbers alone are kept.
    uint32_t buckets() const { return rising_ ? 0 : buckets_; }
    // For the table's analysis: buckets in use, places chained and the
    // longest chain.
    void analyse(uint32_t& used, uint32_t& chained, uint32_t& longest) const;

private:
    static constexpr uint32_t none = UINT32_MAX;
    struct Link {
        uint32_t next;    // the next place of the chain, or none
        uint32_t number;  // the number of the element at this place
    };

    void insert_other(T* element);
    // Enters every element of the order but the one at `skip` into that
    // many buckets.
    void relink(uint32_t buckets, uint32_t skip);
    void link(uint32_t place);
    // Room in the array of links for every place of the order.
    void fit_links();
    // The place below `end` whose number that is, or none; the number lies
    // within the numbers there. Out of the way with the rare steps: the
    // load's loop over its records runs through code from many files, and
    // its lines must not crowd the same places of the instruction cache
    // (with it among that code, the load of a chain took a miss a function
    // a record).
    [[gnu::cold]] uint32_t rising_place(uint32_t number, uint32_t end) const;
    // Whether the element at the order's last place is entered at it in
    // the rising numbers.
    [[gnu::cold]] bool enter_rising(uint32_t place, uint32_t number);
    // From the rising numbers to the chains, every element but the one at
    // `skip` entered.
    [[gnu::cold]] void make_chains(uint32_t skip);
    // Room in the array of numbers for every place of the order.
    void fit_numbers();
    // The rising numbers of the order's elements, when they rise and the
    // order has no place left empty.
    [[gnu::cold]] bool take_rising();

    const Dbm_entry_order<T>& order_;
    std::unique_ptr<uint32_t[]> heads_;
    Link* links_ = nullptr;  // by place; realloc'd with the order's room
    uint32_t link_room_ = 0;
    uint32_t buckets_ = 0;
    uint32_t count_ = 0;
    // While the numbers rise: the numbers by place (realloc'd with the
    // order's room), the places entered below `end_`, and the buckets asked
    // for meanwhile.
    bool rising_ = true;
    uint32_t* numbers_ = nullptr;
    uint32_t number_room_ = 0;
    uint32_t end_ = 0;
    uint32_t reserved_ = 0;
};
