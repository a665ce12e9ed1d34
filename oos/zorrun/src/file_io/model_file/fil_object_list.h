#pragma once

// The list of objects a read keeps for the passes after its body and for
// the marks of what it made (see Fil_object_list), and the compact store
// of its entries.

#include "runtime/ptr_counts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Zor_object;

// Words each holding an address with marks in its three low bits, in the
// order they came. A read lists nearly every object of a large model, and
// what is made together lies together in the record arena: the objects of
// a model made of alike elements follow each other at one distance. Such
// entries are kept as a run (two words: the first entry with run_bit, then
// the distance and the count), so that a run of a million objects takes
// sixteen bytes; an entry that fits no run is a word of its own, as in a
// plain array.
class Fil_entry_runs {
public:
    static constexpr uintptr_t mark_bits = 7;

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    void reserve(std::size_t words) { words_.reserve(words); }

    uintptr_t back() const
    {
        const uintptr_t head = words_[last_];
        return (head & run_bit) == 0 ? head : (head & ~run_bit) + step(last_) * (length(last_) - 1);
    }
    void push_back(uintptr_t entry)
    {
        if (last_ != none && join(entry))
            return;
        before_last_ = last_;
        last_ = words_.size();
        words_.push_back(entry);
        ++count_;
    }
    // The last entry takes other marks (the same address).
    void set_back(uintptr_t entry)
    {
        pop_back();
        push_back(entry);
    }

    // Where a walk by index stands; valid while no entry was taken off.
    struct Position {
        std::size_t word = 0;
        std::size_t first = 0;  // the index of the entry at `word`
        uint64_t pops = 0;
    };
    // The entry at `index` (< size()), found from where `at` stands and
    // moved there: a walk by rising index costs a step an entry.
    uintptr_t at(std::size_t index, Position& at) const
    {
        if (at.pops != pops_ || at.word >= words_.size() || at.first > index)
            at = Position{0, 0, pops_};
        for (;;) {
            const std::size_t n = length(at.word);
            if (index < at.first + n)
                return entry(at.word, index - at.first);
            at.first += n;
            at.word += width(at.word);
        }
    }

    class iterator {
    public:
        iterator(const Fil_entry_runs* runs, std::size_t word) : runs_(runs), word_(word) {}
        uintptr_t operator*() const { return runs_->entry(word_, offset_); }
        iterator& operator++()
        {
            if (++offset_ == runs_->length(word_)) {
                word_ += runs_->width(word_);
                offset_ = 0;
            }
            return *this;
        }
        bool operator==(const iterator& other) const { return word_ == other.word_ && offset_ == other.offset_; }

    private:
        const Fil_entry_runs* runs_;
        std::size_t word_;
        std::size_t offset_ = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, words_.size()}; }

private:
    // User addresses leave the top bit free.
    static constexpr uintptr_t run_bit = uintptr_t(1) << 63;
    static constexpr int step_shift = 32;
    static constexpr uintptr_t count_mask = (uintptr_t(1) << step_shift) - 1;
    static constexpr std::size_t none = SIZE_MAX;

    bool is_run(std::size_t word) const { return (words_[word] & run_bit) != 0; }
    std::size_t width(std::size_t word) const { return is_run(word) ? 2 : 1; }
    std::size_t length(std::size_t word) const { return is_run(word) ? words_[word + 1] & count_mask : 1; }
    uintptr_t step(std::size_t run) const { return words_[run + 1] >> step_shift; }
    uintptr_t entry(std::size_t word, std::size_t offset) const
    {
        return is_run(word) ? (words_[word] & ~run_bit) + step(word) * offset : words_[word];
    }
    // Adds the entry to the last run, or makes a run of the last entry and
    // it: the same marks, the next address at the run's distance.
    bool join(uintptr_t entry)
    {
        const uintptr_t head = words_[last_];
        if ((head & run_bit) != 0) {
            const uintptr_t n = length(last_);
            if (entry != (head & ~run_bit) + step(last_) * n || n == count_mask)
                return false;
            ++words_[last_ + 1];
        } else {
            if (entry <= head || ((entry ^ head) & mark_bits) != 0 || entry - head > count_mask)
                return false;
            words_[last_] = head | run_bit;
            words_.push_back(((entry - head) << step_shift) | 2);
        }
        ++count_;
        return true;
    }
    void pop_back()
    {
        ++pops_;
        --count_;
        if (is_run(last_)) {
            if (length(last_) > 2) {
                --words_[last_ + 1];
            } else {
                words_[last_] &= ~run_bit;
                words_.pop_back();
            }
            return;
        }
        words_.pop_back();
        last_ = before_last_;
        before_last_ = none;
    }

    std::vector<uintptr_t> words_;
    std::size_t count_ = 0;
    std::size_t last_ = none;         // the word where the last entry or its run begins
    std::size_t before_last_ = none;  // the one before, where known
    uint64_t pops_ = 0;
};

// Objects a read lists for the passes after its body (the check of their
// properties, the state-change signal), each once a pass, and the objects
// the read made (which carry flag_read_fresh until it ends). One list
// serves all three: an entry is the object's address with its marks in
// its low bits, so an object the read made and closed at once costs one
// entry (its close finds the entry its making left last and adds the
// passes to it, where the entry would have stood anyway). An object the
// read made is listed for the passes at its first close, which nothing
// listed it before, and never again; only objects found in memory need
// the index (one key a pass). A basket embedded in the read has a list of
// its own for the passes; what the read makes there is listed in the
// read's.
struct Fil_object_list {
    static constexpr uintptr_t state_change = 1;
    static constexpr uintptr_t check = 2;
    static constexpr uintptr_t passes = state_change | check;
    static constexpr uintptr_t made_here = 4;
    static constexpr uintptr_t marks = passes | made_here;
    static_assert(marks == Fil_entry_runs::mark_bits);
    Fil_entry_runs entries;
    Zor_ptr_counts found;
    // Entries with made_here.
    std::size_t made_count = 0;
    // An object the read made.
    void add_made(Zor_object* o)
    {
        entries.push_back(reinterpret_cast<uintptr_t>(o) | made_here);
        ++made_count;
    }
    // `made`: the read made the object; `first_close`: its first close;
    // `wanted`: the passes it takes.
    void add(Zor_object* o, bool made, bool first_close, uintptr_t wanted)
    {
        const auto address = reinterpret_cast<uintptr_t>(o);
        uintptr_t taken = 0;
        if (made) {
            taken = first_close ? wanted : 0;
        } else {
            for (uintptr_t pass : {state_change, check})
                if ((wanted & pass) != 0 && found.insert(reinterpret_cast<const void*>(address | pass)))
                    taken |= pass;
        }
        if (taken == 0)
            return;
        if (made && !entries.empty() && entries.back() == (address | made_here))
            entries.set_back(address | made_here | taken);
        else
            entries.push_back(address | taken);
    }
    static Zor_object* object(uintptr_t entry) { return reinterpret_cast<Zor_object*>(entry & ~marks); }
};
