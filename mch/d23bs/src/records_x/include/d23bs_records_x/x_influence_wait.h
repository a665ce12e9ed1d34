#pragma once

// The window of a long influence search: once the search has run for the
// delay, a small window " Choice " says "Selection will take some time"
// and offers "Cancel", which ends the search. While the search runs, each
// question whether it was cancelled first serves the pending timer and X
// events, so that the window appears and its button works.

#include "d23bs_core/s_iterate.h"

#include <X11/Intrinsic.h>

inline constexpr unsigned long d23bs_influence_wait_delay_ms = 5000;

class D23bs_influence_wait_window : public D23bs_influence_wait {
public:
    explicit D23bs_influence_wait_window(unsigned long delay_ms = d23bs_influence_wait_delay_ms)
        : delay_ms_(delay_ms)
    {
    }
    ~D23bs_influence_wait_window() override { end(); }
    D23bs_influence_wait_window(const D23bs_influence_wait_window&) = delete;
    D23bs_influence_wait_window& operator=(const D23bs_influence_wait_window&) = delete;

    // Starts the timer (nothing without the program's display).
    void begin() override;
    bool cancelled() override;
    // Removes the timer and the window.
    void end() override;
    // The window while it is open.
    Widget window() const { return form_; }

private:
    static void timer_fired(XtPointer client, XtIntervalId* id);
    static void cancel_pressed(Widget w, XtPointer client, XtPointer call);
    static void form_destroyed(Widget w, XtPointer client, XtPointer call);
    void open();

    unsigned long delay_ms_;
    XtIntervalId timer_ = 0;
    Widget form_ = nullptr;
    bool cancelled_ = false;
};
