#include "runtime/fut_signals_held.h"

#include <pthread.h>

namespace {
sigset_t only(std::initializer_list<int> signals)
{
    sigset_t set;
    sigemptyset(&set);
    for (const int s : signals)
        sigaddset(&set, s);
    return set;
}

sigset_t all_but(std::initializer_list<int> kept)
{
    sigset_t set;
    sigfillset(&set);
    for (const int s : kept)
        sigdelset(&set, s);
    return set;
}
}  // namespace

Fut_signals_held::Fut_signals_held(const sigset_t* held) { pthread_sigmask(SIG_BLOCK, held, &previous_); }

Fut_signals_held::Fut_signals_held(std::initializer_list<int> signals)
{
    const sigset_t held = only(signals);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

Fut_signals_held Fut_signals_held::all_except(std::initializer_list<int> kept)
{
    const sigset_t held = all_but(kept);
    return Fut_signals_held(&held);
}

Fut_signals_held::~Fut_signals_held() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
