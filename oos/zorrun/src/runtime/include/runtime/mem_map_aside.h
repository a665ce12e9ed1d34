#pragma once

// Maps the pages of large blocks on a thread of its own while the caller
// does other work before it fills them: a fresh page costs the kernel the
// time to clear it (dear in a virtual machine), and done on another core
// that time overlaps the caller's. Each block is mapped a piece at a time
// from its start (or from its end, for one filled backwards), a piece of
// each block in turn, so that blocks filled side by side are mapped ahead
// of their filling. Nothing changes in what they hold; a page the caller
// writes first is mapped by its own fault as before.
//
// A block with a unit is mapped only as far as the caller permits, in
// units from where its filling starts, so that a block given more room
// than its filling may need is not mapped beyond what it gets: the caller
// permits more as it fills.
//
// The end stops the mapping: no piece is begun after it, and it waits only
// for the piece under way (never for a thread that did not get a processor
// yet), so the blocks may be freed once it ended. Without a thread (none
// could be made) nothing is mapped ahead.

#include <cstddef>
#include <initializer_list>
#include <memory>

class mem_map_aside {
public:
    struct Block {
        void* start = nullptr;
        std::size_t bytes = 0;
        bool from_end = false;
        std::size_t unit = 0;  // bytes; none: mapped whole
    };
    explicit mem_map_aside(std::initializer_list<Block> blocks);
    ~mem_map_aside();
    mem_map_aside(const mem_map_aside&) = delete;
    mem_map_aside& operator=(const mem_map_aside&) = delete;

    // The blocks with a unit may be mapped as far as this many of their
    // units (none at the start).
    void permit(std::size_t units);

    // Pieces the thread mapped so far, and how many there are (none
    // without a thread).
    std::size_t pieces_mapped() const;
    std::size_t pieces() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
