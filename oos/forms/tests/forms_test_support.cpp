#include "forms_test_support.h"

#include "gui_harness.h"

#include "forms/forms.h"
#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace forms_test {

namespace {

std::string chosen_display;
std::unique_ptr<gui::Program> background;

// A modal form whose input went astray (a click sent before a loaded server
// had posted what it was meant for) would wait for ever: once the input
// program has ended, the form gets a while to answer, then the test program
// stops with a message instead of running into CTest's time limit.
constexpr double modal_grace_s = 30;
std::chrono::steady_clock::time_point driver_ended;
bool driver_seen_ended = false;
XtIntervalId watchdog_timer = 0;
std::string modal_what;
int modal_depth = 0;

void watchdog(XtPointer, XtIntervalId*)
{
    watchdog_timer = 0;
    if (background && background->ended_within(0)) {
        const auto now = std::chrono::steady_clock::now();
        if (!driver_seen_ended) {
            driver_seen_ended = true;
            driver_ended = now;
        } else if (std::chrono::duration<double>(now - driver_ended).count() > modal_grace_s) {
            std::fprintf(stderr, "the form still waits %.0f s after its input was all sent (%s): stopped\n",
                         modal_grace_s, modal_what.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    if (XtAppContext context = for_get_app_context())
        watchdog_timer = XtAppAddTimeOut(context, 500, watchdog, nullptr);
}

// The input that start_when_shown keeps until its window is shown.
struct Pending_input {
    std::string title;
    std::string actions;
    XtWorkProcId id = 0;
};
std::unique_ptr<Pending_input> pending;

bool shown_top_level(Display* d, const std::string& title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0)
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) == 0 || a.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
            found = title == name;
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Called by the toolkit whenever its event loop has nothing to do.
Boolean start_pending_input(XtPointer)
{
    Display* d = for_get_display();
    if (!pending || d == nullptr)
        return True;
    if (!shown_top_level(d, pending->title))
        return False;
    const std::string command = on_window(pending->title, pending->actions);
    pending.reset();
    start_in_background(command);
    return True;
}

} // namespace

Modal_wait::Modal_wait(const std::string& what)
{
    if (modal_depth++ > 0)
        return;
    modal_what = what;
    driver_seen_ended = false;
    if (XtAppContext context = for_get_app_context())
        watchdog_timer = XtAppAddTimeOut(context, 500, watchdog, nullptr);
}

Modal_wait::~Modal_wait()
{
    if (--modal_depth > 0)
        return;
    if (watchdog_timer != 0) {
        XtRemoveTimeOut(watchdog_timer);
        watchdog_timer = 0;
    }
}

void start_when_shown(const std::string& title, const std::string& actions)
{
    XtAppContext context = for_get_app_context();
    if (context == nullptr) {
        ADD_FAILURE() << "no widget layer to show \"" << title << "\"";
        return;
    }
    if (pending && pending->id != 0)
        XtRemoveWorkProc(pending->id);
    pending = std::make_unique<Pending_input>(Pending_input{title, actions, 0});
    pending->id = XtAppAddWorkProc(context, start_pending_input, nullptr);
}

bool use_display(int depth, std::string* why)
{
    chosen_display = gui::display_for_depth(depth);
    if (chosen_display.empty()) {
        *why = "no X server of depth " + std::to_string(depth);
        return false;
    }
    // The widget layer keeps the display it opened first for the rest of the
    // process: a case at the other depth would make its forms there while
    // xdotool acted on this server, and a modal Show would wait for ever.
    if (for_get_app_context() != nullptr && for_get_display() != nullptr &&
        !for_display_names_equal(DisplayString(for_get_display()), chosen_display.c_str())) {
        *why = std::string("the widget layer of this process runs on ") + DisplayString(for_get_display()) +
               ", not on the server of depth " + std::to_string(depth);
        return false;
    }
    setenv("DISPLAY", chosen_display.c_str(), 1);
    forms_install();
    return true;
}

const std::string& display() { return chosen_display; }

Run run(const std::string& program)
{
    forms_install();
    Run r;
    Mes_print_capture captured;
    {
        const Modal_wait modal("the forms of a KEX program");
        const gui::Waiting_for note("the end of a KEX program that builds forms");
        r.status = kex_run_program_text(program.c_str());
    }
    r.out = captured.text();
    return r;
}

void start_in_background(const std::string& command)
{
    background = std::make_unique<gui::Program>();
    background->start({"/bin/sh", "-c", command}, chosen_display);
}

void wait_background()
{
    if (pending) {
        // Never shown: the input goes with the case.
        if (pending->id != 0)
            XtRemoveWorkProc(pending->id);
        pending.reset();
    }
    if (background) {
        background->wait_exit(20);
        background.reset();
    }
}

void process_events_for(double seconds)
{
    XtAppContext context = for_get_app_context();
    if (context == nullptr)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        while (XtAppPending(context) != 0)
            XtAppProcessEvent(context, XtIMAll);
        XSync(for_get_display(), False);
    }
}

} // namespace forms_test

// Under the sanitizers: Motif's drop site manager keeps receiver records of
// widgets it has already let go, a leak inside the toolkit. Matching it by
// name needs full stacks at allocation (Motif has no frame pointers).
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:_XmSetDragReceiverInfo\n";
}
