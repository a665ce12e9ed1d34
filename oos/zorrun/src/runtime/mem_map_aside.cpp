#include "runtime/mem_map_aside.h"

#include "runtime/fut_write_behind.h"
#include "runtime/mem.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Small enough that the end waits little for the piece under way.
constexpr std::size_t piece_bytes = std::size_t(256) << 10;

}  // namespace

struct mem_map_aside::State {
    struct Piece {
        char* start;
        std::size_t bytes;
        std::size_t from;  // from where the block's filling starts
        std::size_t unit;
    };
    std::mutex mutex;
    std::condition_variable idle;
    std::condition_variable permits;  // more permitted, or stopped
    std::size_t permitted = 0;
    std::vector<Piece> pieces;
    std::size_t next = 0;
    std::size_t mapped = 0;
    bool busy = false;
    bool stopped = false;
};

namespace {

// Shares the state: it may run on after the end, finding the stop.
void map_pieces(const std::shared_ptr<mem_map_aside::State>& state)
{
    std::unique_lock lock(state->mutex);
    while (!state->stopped && state->next < state->pieces.size()) {
        const mem_map_aside::State::Piece piece = state->pieces[state->next];
        if (piece.unit != 0 && piece.from / piece.unit > state->permitted) {
            // The filling has not come near it yet.
            state->permits.wait(lock);
            continue;
        }
        ++state->next;
        state->busy = true;
        lock.unlock();
        mem_map_pages_now(piece.start, piece.bytes);
        lock.lock();
        state->busy = false;
        ++state->mapped;
        state->idle.notify_all();
    }
}

}  // namespace

mem_map_aside::mem_map_aside(std::initializer_list<Block> blocks)
{
    auto state = std::make_shared<State>();
    for (std::size_t done = 0;; done += piece_bytes) {
        bool any = false;
        for (const Block& b : blocks) {
            if (b.start == nullptr || done >= b.bytes)
                continue;
            const std::size_t size = std::min(piece_bytes, b.bytes - done);
            char* start = static_cast<char*>(b.start) + (b.from_end ? b.bytes - done - size : done);
            state->pieces.push_back({start, size, done, b.unit});
            any = true;
        }
        if (!any)
            break;
    }
    if (state->pieces.empty())
        return;
    // Started as the file writers' threads are (the process's signals held
    // but the faults); without one the pages are mapped as they are first
    // written. Left to end by itself: the end must not wait for its start.
    std::thread thread;
    if (!fut_start_writing_thread(thread, [state] { map_pieces(state); }))
        return;
    thread.detach();
    state_ = std::move(state);
}

mem_map_aside::~mem_map_aside()
{
    if (!state_)
        return;
    std::unique_lock lock(state_->mutex);
    state_->stopped = true;
    state_->permits.notify_all();
    state_->idle.wait(lock, [this] { return !state_->busy; });
}

void mem_map_aside::permit(std::size_t units)
{
    if (!state_)
        return;
    std::lock_guard lock(state_->mutex);
    state_->permitted = units;
    state_->permits.notify_all();
}

std::size_t mem_map_aside::pieces_mapped() const
{
    if (!state_)
        return 0;
    std::lock_guard lock(state_->mutex);
    return state_->mapped;
}

std::size_t mem_map_aside::pieces() const { return state_ ? state_->pieces.size() : 0; }
