#pragma once

// The stacks of an iterative walk over the object graph: a stack of small
// frames and one stack of the object lists those frames iterate over. Only
// the top frame takes a list, so its list always sits at the end of the
// list stack and is cut off when the frame is popped; no frame owns a
// vector of its own.
//
// Walks nest (a visit may start another walk), so each walk borrows a pair
// of stacks from a pool of its kind and gives it back empty with its
// capacity kept: walking a long chain again neither regrows nor faults in a
// fresh stack. A stack is kept up to 256 MB, which a chain of several
// million objects needs (a model that size takes gigabytes); a larger one
// is released.

#include <cstddef>
#include <memory>
#include <vector>

class Zor_object;

template <class Frame>
class Dbm_walk_stacks {
public:
    Dbm_walk_stacks() : stacks_(take()) {}
    ~Dbm_walk_stacks()
    {
        constexpr std::size_t kept_bytes = std::size_t{256} << 20;
        if (stacks_->frames.capacity() * sizeof(Frame) > kept_bytes)
            std::vector<Frame>().swap(stacks_->frames);
        if (stacks_->lists.capacity() * sizeof(Zor_object*) > kept_bytes)
            std::vector<Zor_object*>().swap(stacks_->lists);
        stacks_->frames.clear();
        stacks_->lists.clear();
        pool().push_back(std::move(stacks_));
    }
    Dbm_walk_stacks(const Dbm_walk_stacks&) = delete;
    Dbm_walk_stacks& operator=(const Dbm_walk_stacks&) = delete;

    std::vector<Frame>& frames() { return stacks_->frames; }
    std::vector<Zor_object*>& lists() { return stacks_->lists; }

private:
    struct Stacks {
        std::vector<Frame> frames;
        std::vector<Zor_object*> lists;
    };
    static std::vector<std::unique_ptr<Stacks>>& pool()
    {
        static std::vector<std::unique_ptr<Stacks>> stacks;
        return stacks;
    }
    static std::unique_ptr<Stacks> take()
    {
        auto& free = pool();
        if (free.empty())
            return std::make_unique<Stacks>();
        std::unique_ptr<Stacks> stacks = std::move(free.back());
        free.pop_back();
        return stacks;
    }

    std::unique_ptr<Stacks> stacks_;
};
