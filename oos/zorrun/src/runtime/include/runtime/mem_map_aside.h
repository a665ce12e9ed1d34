#pragma once

// Maps the pages of a large block on a thread of its own while the caller
// does other work before it fills the block: a fresh page costs the kernel
// the time to clear it (dear in a virtual machine), and done on another
// core that time overlaps the caller's. The block is mapped a piece at a
// time from its start; nothing changes in what it holds, and a page the
// caller writes first is mapped by its own fault as before.
//
// The end stops the mapping: no piece is begun after it, and it waits only
// for the piece under way (never for a thread that did not get a processor
// yet), so the block may be freed once it ended. Without a thread (none
// could be made) nothing is mapped ahead.

#include <cstddef>
#include <memory>

class mem_map_aside {
public:
    mem_map_aside(void* block, std::size_t bytes);
    ~mem_map_aside();
    mem_map_aside(const mem_map_aside&) = delete;
    mem_map_aside& operator=(const mem_map_aside&) = delete;

    // Pieces the thread mapped so far, and how many there are (none
    // without a thread).
    std::size_t pieces_mapped() const;
    std::size_t pieces() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
