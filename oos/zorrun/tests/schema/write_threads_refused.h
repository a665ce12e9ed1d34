#pragma once

// A fault for tests: no write-behind thread can be made while it lives, as
// when the system refuses a thread, so that the writers write themselves.

#include "runtime/fut_write_behind.h"

class Write_threads_refused {
public:
    explicit Write_threads_refused(bool refused = true) { Fut_write_behind::refuse_threads(refused); }
    ~Write_threads_refused() { Fut_write_behind::refuse_threads(false); }
    Write_threads_refused(const Write_threads_refused&) = delete;
    Write_threads_refused& operator=(const Write_threads_refused&) = delete;
};
