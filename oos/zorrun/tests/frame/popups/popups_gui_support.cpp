// Helpers of the popup tests on the test X servers.

#include "popups_gui_support.h"

#include "frame_popups/for_popups.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <X11/Shell.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <vector>

#include "zor_test_paths.h"

XtAppContext g_context = nullptr;
Widget g_shell = nullptr;
std::string g_display;

namespace {
std::vector<std::unique_ptr<gui::Program>> g_tools;
} // namespace

static void fixed_position(int* x, int* y)
{
    *x = 60;
    *y = 50;
}

// A viewable widget of that name anywhere below the shell, popups included.
Widget find_shown(Widget w, const std::string& name)
{
    if (w == nullptr || w->core.being_destroyed)
        return nullptr;
    if (name == XtName(w) && XtIsManaged(w)) {
        Widget window_holder = XtIsWidget(w) ? w : XtParent(w);
        XWindowAttributes attrs;
        if (XtIsRealized(window_holder) &&
            XGetWindowAttributes(XtDisplayOfObject(w), XtWindow(window_holder), &attrs) &&
            attrs.map_state == IsViewable)
            return w;
    }
    if (XtIsWidget(w))
        for (Cardinal i = 0; i < w->core.num_popups; ++i)
            if (Widget found = find_shown(w->core.popup_list[i], name))
                return found;
    if (XtIsComposite(w)) {
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; ++i)
            if (Widget found = find_shown(children[i], name))
                return found;
    }
    return nullptr;
}

void run_tool_and_wait(const std::string& command)
{
    gui::Program tool;
    tool.start({"/bin/sh", "-c", command}, g_display);
    tool.wait_exit(20);
}

void run_tool(const std::string& command)
{
    g_tools.push_back(std::make_unique<gui::Program>());
    g_tools.back()->start({"/bin/sh", "-c", command}, g_display);
}

// Runs the step from inside the popup's local loop once the widget it
// needs is on the screen (tried again every 100 ms, for up to 10 s).
namespace {

struct Step {
    std::string widget;
    std::function<void(Widget)> act;
    int tries = 0;
};

void step_timer(XtPointer data, XtIntervalId*)
{
    auto* step = static_cast<Step*>(data);
    Widget w = find_shown(g_shell, step->widget);
    if (w == nullptr && ++step->tries < 100) {
        XtAppAddTimeOut(g_context, 100, step_timer, step);
        return;
    }
    std::unique_ptr<Step> owned(step);
    if (w == nullptr) {
        // The popup would wait for ever: end the case here.
        ADD_FAILURE() << "no shown widget " << step->widget;
        std::fflush(nullptr);
        std::_Exit(1);
    }
    // Let the exposures of the new popup be drawn first.
    XSync(XtDisplayOfObject(w), False);
    while (XtAppPending(g_context) & XtIMXEvent) {
        XEvent event;
        XtAppNextEvent(g_context, &event);
        XtDispatchEvent(&event);
    }
    step->act(w);
}

} // namespace

void when_shown(const std::string& widget, std::function<void(Widget)> act)
{
    XtAppAddTimeOut(g_context, 150, step_timer, new Step{widget, std::move(act)});
}

std::string centre_of(Widget w)
{
    // Asked of the server, not of Xt: on a loaded server a new shell may
    // still stand where Xt has not yet heard it went.
    int ox = w->core.width / 2, oy = w->core.height / 2;
    Widget windowed = w;
    if (!XtIsWidget(w)) {
        // A gadget draws in its parent's window, at its own offset.
        ox += w->core.x;
        oy += w->core.y;
        windowed = XtParent(w);
    }
    Display* d = XtDisplay(windowed);
    int x = 0, y = 0;
    Window child = 0;
    if (!XtIsRealized(windowed) ||
        !XTranslateCoordinates(d, XtWindow(windowed), DefaultRootWindow(d), ox, oy, &x, &y, &child)) {
        Position px = 0, py = 0;
        XtTranslateCoords(w, static_cast<Position>(w->core.width / 2), static_cast<Position>(w->core.height / 2),
                          &px, &py);
        x = px;
        y = py;
    }
    return std::to_string(x) + " " + std::to_string(y);
}

void click(Widget w) { run_tool("xdotool mousemove " + centre_of(w) + " click 1"); }

// What a window manager sends when the user closes the window.
void close_by_window_manager(Widget w)
{
    Widget shell = w;
    while (!XtIsShell(shell))
        shell = XtParent(shell);
    Display* d = XtDisplay(shell);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XtWindow(shell);
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, XtWindow(shell), False, NoEventMask, &event);
    XFlush(d);
}

Widget shell_of(Widget w)
{
    while (w != nullptr && !XtIsShell(w))
        w = XtParent(w);
    return w;
}

void expect_like_reference(Widget w, const std::string& name, int depth)
{
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(g_display, XtWindow(shell_of(w)), image));
    const std::string file = name + "_" + std::to_string(depth) + ".png";
    EXPECT_TRUE(gui::matches_reference(image, std::string(POPUP_REFERENCES) + "/" + file,
                                       name + "_" + std::to_string(depth)));
}


namespace {

// Where the pointer was when a case began; the case's clicks move it, and
// the keyboard focus follows it onto the next case's popups otherwise.
struct Pointer_at_start {
    Display* display = nullptr;
    int x = 0, y = 0;
};
Pointer_at_start pointer_at_start;

} // namespace

void Popups::SetUp()
{
    g_display = gui::display_for_depth(GetParam());
    if (g_display.empty())
        GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
    XtToolkitInitialize();
    g_context = XtCreateApplicationContext();
    // The harness tries again when a loaded server refuses at first.
    Display* d = gui::open_display(g_display);
    ASSERT_NE(d, nullptr);
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    pointer_at_start.display = d;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &pointer_at_start.x, &pointer_at_start.y, &wx, &wy, &mask);
    int argc = 0;
    XtDisplayInitialize(g_context, d, "popups", "Zor", nullptr, 0, &argc, nullptr);
    g_shell = XtVaAppCreateShell("popups", "Zor", applicationShellWidgetClass, d, XmNwidth, 120, XmNheight, 40,
                                 XmNx, 0, XmNy, 0, nullptr);
    XtRealizeWidget(g_shell);
    // Also makes the program load Motif before Xt, so that Motif's vendor
    // shell is the one in use.
    XmUpdateDisplay(g_shell);
    for_init(g_shell, nullptr, fixed_position, g_context, true);
}

void Popups::TearDown()
{
    for (auto& tool : g_tools)
        tool->wait_exit(20);
    g_tools.clear();
    if (Display* d = pointer_at_start.display) {
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, pointer_at_start.x, pointer_at_start.y);
        XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
        pointer_at_start.display = nullptr;
    }
}

void run_events_until(const std::function<bool()>& done, double seconds)
{
    for (int waited = 0; !done() && waited < seconds * 100; ++waited) {
        while (XtAppPending(g_context) != 0)
            XtAppProcessEvent(g_context, XtIMAll);
        usleep(10000);
    }
}
