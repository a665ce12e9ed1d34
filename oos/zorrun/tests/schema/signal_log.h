#pragma once

// The signals a test object heard, in order. The first few stay in the
// object itself (signal numbers fit a byte), so that a model of a million
// test points that each hear one or two signals does not make two million
// heap blocks; a longer log, or a signal outside a byte, moves the whole
// log to the heap, so that the order is kept.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Signal_log {
public:
    void push_back(int signal)
    {
        if (!more_ && size_ < first_.size() && signal >= 0 && signal <= UINT8_MAX) {
            first_[size_++] = static_cast<uint8_t>(signal);
            return;
        }
        if (!more_) {
            more_ = std::make_unique<std::vector<int>>(first_.begin(), first_.begin() + size_);
            size_ = 0;
        }
        more_->push_back(signal);
    }
    void clear() noexcept
    {
        more_.reset();
        size_ = 0;
    }
    bool empty() const noexcept { return more_ ? more_->empty() : size_ == 0; }
    // The last signal heard; -1 when none was.
    int back() const noexcept
    {
        if (more_)
            return more_->empty() ? -1 : more_->back();
        return size_ == 0 ? -1 : first_[size_ - 1];
    }
    std::vector<int> all() const
    {
        return more_ ? *more_ : std::vector<int>(first_.begin(), first_.begin() + size_);
    }
    long count(int signal) const
    {
        if (more_)
            return std::count(more_->begin(), more_->end(), signal);
        return std::count(first_.begin(), first_.begin() + size_, signal);
    }

private:
    std::unique_ptr<std::vector<int>> more_;
    std::array<uint8_t, 7> first_{};
    uint8_t size_ = 0;
};
