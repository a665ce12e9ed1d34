#include "runtime/mem_map_ahead.h"

#include "mem_internal.h"
#include "runtime/fut_write_behind.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

struct mem_map_ahead::State {
    std::condition_variable wake;
    std::deque<void*> ready;
    std::size_t bound = 0;   // blocks to make at most
    std::size_t total = 0;   // blocks to make as the work's progress tells
    std::size_t window = 1;  // blocks ready at most
    std::size_t made = 0;
    std::size_t taken = 0;
    std::size_t missed = 0;  // blocks asked for while none was ready
    bool stopping = false;
    std::thread thread;
};

namespace {

// Guards `active` and the state of the one that lives.
std::mutex ahead_mutex;
mem_map_ahead::State* active = nullptr;

void make_blocks(mem_map_ahead::State* state)
{
    std::unique_lock<std::mutex> lock(ahead_mutex);
    while (state->made < state->bound) {
        state->wake.wait(lock, [state] {
            return state->stopping || (state->ready.size() < state->window && state->made < state->total);
        });
        if (state->stopping)
            break;
        lock.unlock();
        void* block = mem_map_big_block();
        lock.lock();
        if (block == nullptr)
            break;
        state->ready.push_back(block);
        ++state->made;
    }
}

}  // namespace

mem_map_ahead::mem_map_ahead(std::size_t bytes, std::size_t window)
{
    const std::size_t blocks = bytes / mem_big_block_bytes;
    if (blocks == 0)
        return;
    std::lock_guard<std::mutex> lock(ahead_mutex);
    if (active != nullptr)
        return;
    auto state = std::make_unique<State>();
    state->bound = blocks;
    state->total = blocks;
    state->window = window / mem_big_block_bytes > 0 ? window / mem_big_block_bytes : 1;
    // Started as the file writers' threads are (the process's signals held
    // but the faults); without one the blocks are mapped as they are needed.
    if (!fut_start_writing_thread(state->thread, [s = state.get()] { make_blocks(s); }))
        return;
    active = state.get();
    state_ = std::move(state);
}

mem_map_ahead::~mem_map_ahead()
{
    if (!state_)
        return;
    {
        std::lock_guard<std::mutex> lock(ahead_mutex);
        state_->stopping = true;
        active = nullptr;
    }
    state_->wake.notify_one();
    state_->thread.join();
    for (void* block : state_->ready)
        std::free(block);
}

std::size_t mem_map_ahead::blocks_made() const
{
    std::lock_guard<std::mutex> lock(ahead_mutex);
    return state_ ? state_->made : 0;
}

std::size_t mem_map_ahead::blocks_taken() const
{
    std::lock_guard<std::mutex> lock(ahead_mutex);
    return state_ ? state_->taken : 0;
}

void* mem_take_mapped_ahead()
{
    std::lock_guard<std::mutex> lock(ahead_mutex);
    if (active == nullptr)
        return nullptr;
    if (active->ready.empty()) {
        ++active->missed;
        return nullptr;
    }
    void* block = active->ready.front();
    active->ready.pop_front();
    ++active->taken;
    active->wake.notify_one();
    return block;
}

void mem_map_ahead::progress(double done)
{
    // Too early, the rate of the first part says little of the rest.
    if (!state_ || !(done >= 0.5 && done <= 1))
        return;
    std::lock_guard<std::mutex> lock(ahead_mutex);
    State& s = *state_;
    // What the rest takes at the rate so far, its part of a block left out:
    // the block in use counts as taken, which errs by up to a block
    // towards more, and a block too few is only mapped when it is asked for.
    const double used = static_cast<double>(s.taken + s.missed);
    const auto rest = static_cast<std::size_t>(std::floor(used / done - used));
    s.total = std::min(s.bound, s.taken + rest);
    s.wake.notify_one();
}
