/*
 * Blocks signals in the calling thread for as long as an object lives. The constructors save the
 * earlier mask in previous_ and the destructor puts it back, so an object must end in the thread
 * that made it, and nested ones in reverse order.
 */
#include "runtime/fut_signals_held.h"

#include <pthread.h>

namespace {
// `signals` alone, or with `all` every signal but them.
sigset_t set_of(bool all, std::initializer_list<int> signals)
{
    sigset_t set;
    if (all)
        sigfillset(&set);
    else
        sigemptyset(&set);
    for (const int s : signals) {
        if (all)
            sigdelset(&set, s);
        else
            sigaddset(&set, s);
    }
    return set;
}
}  // namespace

Fut_signals_held::Fut_signals_held(const sigset_t* held) { pthread_sigmask(SIG_BLOCK, held, &previous_); }

Fut_signals_held::Fut_signals_held(std::initializer_list<int> signals)
{
    const sigset_t held = set_of(false, signals);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

Fut_signals_held Fut_signals_held::all_except(std::initializer_list<int> kept)
{
    const sigset_t held = set_of(true, kept);
    // The object is built directly in the caller's place, so the mask is restored once, when the
    // caller's object ends.
    return Fut_signals_held(&held);
}

// Setting the whole mask, rather than unblocking the held signals, keeps those blocked that were
// blocked before.
Fut_signals_held::~Fut_signals_held() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
