#pragma once

// Signals held back in the calling thread for a while: around a thread's
// start, so that the new thread inherits the mask and leaves the signals to
// the thread that starts it, or around a step that the signal handler must
// not interrupt. The mask from before comes back when the holder ends,
// whatever threw meanwhile.

#include <csignal>
#include <initializer_list>

class Fut_signals_held {
public:
    // Holds just these signals.
    explicit Fut_signals_held(std::initializer_list<int> signals);
    // Holds every signal but these (those a thread raises itself, which
    // must act where they are raised).
    static Fut_signals_held all_except(std::initializer_list<int> kept);
    ~Fut_signals_held();
    Fut_signals_held(const Fut_signals_held&) = delete;
    Fut_signals_held& operator=(const Fut_signals_held&) = delete;

private:
    explicit Fut_signals_held(const sigset_t* held);
    sigset_t previous_{};
};
