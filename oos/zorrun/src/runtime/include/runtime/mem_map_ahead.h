#pragma once

// Maps the pages of huge-page blocks on a thread of its own while a large
// load fills the blocks before them. A fresh page costs the kernel the time
// to clear it (a quarter of a million-object load in a fresh process, more
// in a virtual machine); done ahead on another core it overlaps the reading.
//
// While one lives, mem_alloc_mapped hands out the blocks it made ready
// instead of mapping its own. It stays at most `window` bytes ahead of what
// was taken and stops once `bytes` were made ready; what was not taken is
// given back when it ends. One at a time: a second one made while another
// lives does nothing.

#include <cstddef>
#include <memory>

class mem_map_ahead {
public:
    explicit mem_map_ahead(std::size_t bytes, std::size_t window = std::size_t(32) << 20);
    ~mem_map_ahead();
    mem_map_ahead(const mem_map_ahead&) = delete;
    mem_map_ahead& operator=(const mem_map_ahead&) = delete;

    // Tells it how far the work that takes its blocks has come (0 to 1, as
    // a read's place in its file): from half way on, it makes no more than
    // what the blocks taken so far say the rest needs at the same rate, so
    // that the end of a large load leaves few blocks made for nothing at
    // its peak. A later call may let it make more again. Nothing for one
    // that does nothing.
    void progress(double done);

    // Blocks made ready so far, and those of them taken.
    std::size_t blocks_made() const;
    std::size_t blocks_taken() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

