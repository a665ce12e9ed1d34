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
// plain array. The last entry waits apart, since a read most often gives it
// other marks at once (a made object's at its close), and the run it would
// join is kept open in words of its own: adding an entry that continues it
// costs a few instructions.
class Fil_entry_runs {
public:
    static constexpr uintptr_t mark_bits = 7;

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    void reserve(std::size_t words) { words_.reserve(words); }
    // The words the closed runs and single entries take.
    std::size_t words() const { return words_.size(); }

    uintptr_t back() const { return last_; }
    [[gnu::always_inline]] void push_back(uintptr_t entry)
    {
        if (last_ == open_next_ && open_count_ >= 2) [[likely]] {
            // The entry before continues the open run.
            ++open_count_;
            open_next_ += open_step_;
            if (open_count_ == count_mask)
                close_open();
        } else if (count_ != 0) {
            commit(last_);
        }
        last_ = entry;
        ++count_;
    }
    // The last entry takes other marks (the same address).
    void set_back(uintptr_t entry) { last_ = entry; }

    // Reads the entries by rising index from the first. Entries may be
    // added while it reads: none but the last ever changes, and that one is
    // read as it is when the reader gets there.
    class Reader {
    public:
        explicit Reader(const Fil_entry_runs& runs) : runs_(&runs) {}
        // The next entry; there must be one.
        uintptr_t next()
        {
            if (left_ == 0) [[unlikely]]
                return runs_->enter(*this);
            --left_;
            ++index_;
            const uintptr_t e = value_;
            value_ += step_;
            return e;
        }

    private:
        friend class Fil_entry_runs;
        const Fil_entry_runs* runs_;
        std::size_t index_ = 0;  // the index of the next entry
        uintptr_t value_ = 0;    // the next entry of the run being read
        uintptr_t step_ = 0;
        std::size_t left_ = 0;   // the entries of that run still to read
        std::size_t word_ = 0;   // the closed run or entry holding entries from `first_`
        std::size_t first_ = 0;
    };

    class iterator {
    public:
        iterator(const Fil_entry_runs* runs, std::size_t index) : reader_(*runs), index_(index)
        {
            if (index_ < runs->size())
                entry_ = reader_.next();
        }
        uintptr_t operator*() const { return entry_; }
        iterator& operator++()
        {
            if (++index_ < reader_.runs_->size())
                entry_ = reader_.next();
            return *this;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        Reader reader_;
        std::size_t index_;
        uintptr_t entry_ = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, count_}; }

private:
    // User addresses leave the top bit free.
    static constexpr uintptr_t run_bit = uintptr_t(1) << 63;
    static constexpr int step_shift = 32;
    static constexpr uintptr_t count_mask = (uintptr_t(1) << step_shift) - 1;

    bool is_run(std::size_t word) const { return (words_[word] & run_bit) != 0; }
    std::size_t length(std::size_t word) const { return is_run(word) ? words_[word + 1] & count_mask : 1; }

    // The reader's next entry, and the rest of its run for the entries
    // after it.
    [[gnu::noinline]] uintptr_t enter(Reader& r) const
    {
        const std::size_t index = r.index_++;
        if (index + 1 == count_)
            return last_;
        if (index >= closed_) {
            const std::size_t in_open = index - closed_;
            r.step_ = open_step_;
            r.left_ = open_count_ - in_open - 1;
            r.value_ = open_first_ + open_step_ * (in_open + 1);
            return open_first_ + open_step_ * in_open;
        }
        while (index >= r.first_ + length(r.word_)) {
            r.first_ += length(r.word_);
            r.word_ += is_run(r.word_) ? 2 : 1;
        }
        if (!is_run(r.word_))
            return words_[r.word_];
        const std::size_t offset = index - r.first_;
        const uintptr_t first = words_[r.word_] & ~run_bit;
        r.step_ = words_[r.word_ + 1] >> step_shift;
        r.left_ = length(r.word_) - offset - 1;
        r.value_ = first + r.step_ * (offset + 1);
        return first + r.step_ * offset;
    }
    // The entry before the last joins the open run, or closes it and opens
    // the next. Out of line: the adding that continues a run is inlined
    // where a read lists its objects, and only it.
    [[gnu::noinline]] void commit(uintptr_t entry)
    {
        if (open_count_ == 1 && entry > open_first_ && ((entry ^ open_first_) & mark_bits) == 0 &&
            entry - open_first_ <= count_mask) {
            open_step_ = entry - open_first_;
            open_count_ = 2;
            open_next_ = entry + open_step_;
            return;
        }
        close_open();
        open_first_ = entry;
        open_count_ = 1;
    }
    void close_open()
    {
        if (open_count_ == 1) {
            words_.push_back(open_first_);
        } else if (open_count_ > 1) {
            words_.push_back(open_first_ | run_bit);
            words_.push_back((open_step_ << step_shift) | open_count_);
        }
        closed_ += open_count_;
        open_count_ = 0;
        open_next_ = 0;
    }

    std::vector<uintptr_t> words_;  // the closed runs and single entries
    std::size_t closed_ = 0;        // the entries they hold
    uintptr_t open_first_ = 0;      // the open run: the entries after the closed ones
    uintptr_t open_step_ = 0;
    uintptr_t open_next_ = 0;       // the entry that would continue it (while it has two)
    std::size_t open_count_ = 0;
    uintptr_t last_ = 0;  // the last entry, after the open run
    std::size_t count_ = 0;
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
