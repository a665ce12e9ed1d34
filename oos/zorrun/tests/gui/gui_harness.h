#pragma once

// Helpers for tests that drive programs under an X server (Xvfb started by
// scripts/test): start a program on a display, wait for its window, send
// input through xdotool, read properties, take a screenshot and compare it
// coarsely with a reference picture. Layout and mean colours of regions are
// compared, not pixels, so that font differences between machines pass.

#include <gtest/gtest.h>

// After GoogleTest, whose headers cannot take the X macros (None, Bool).
#include <X11/Xlib.h>

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gui {

// While it lives, the case's deadline (the shared main's watchdog) names
// `what` as what the case waits for when it runs out; the wait before is
// named again when it goes.
class Waiting_for {
public:
    explicit Waiting_for(std::string what);
    ~Waiting_for();
    Waiting_for(const Waiting_for&) = delete;
    Waiting_for& operator=(const Waiting_for&) = delete;

private:
    std::string previous_;
};

// The display name of the test server of that depth: under CTest the
// server of that depth in the pair of the test's X-server slot; otherwise
// (by hand) DISPLAY for 24 and ZOR_DISPLAY_8 for 8. Empty when none is set.
std::string display_name_for_depth(int depth);
// The same, empty also when no server answers there. The test keeps a
// connection to it to its end, so that the server, left without clients,
// does not start again (and refuse connections) while the test runs.
std::string display_for_depth(int depth);
// Whether an X server accepts a connection at the display.
bool display_reachable(const std::string& display);
// A connection to the display, tried again for a while: a loaded server
// now and then refuses one. Null when it never answers.
Display* open_display(const std::string& display);

// Runs a tool to its end (killed after timeout_s) with DISPLAY set; its
// standard output goes into *out and its standard error into *err when
// given. Answers the exit status (128 + the signal that ended it, 127 when
// it could not be started), or -1 when it was killed for taking too long.
int run_tool(const std::vector<std::string>& argv, const std::string& display,
             std::string* out = nullptr, double timeout_s = 10.0, std::string* err = nullptr);
// What went wrong with a tool, for a message: "convert a.png ppm:- ended
// with status 1: <its standard error>" (or "... was killed after 60 s").
std::string tool_failure(const std::vector<std::string>& argv, int status, const std::string& err);

// A program started on a display; killed when the object goes.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts argv[0] (a path) with DISPLAY set and the extra "NAME=value"
    // entries added; its standard output and error go to log_path when given.
    // A keyboard focus left at None is given back to the pointer first.
    bool start(const std::vector<std::string>& argv, const std::string& display,
               const std::vector<std::string>& extra_env = {}, const std::string& log_path = {});
    pid_t pid() const { return pid_; }
    // Waits up to timeout_s for the end; the exit status (128 + signal when
    // killed by one), or nothing when it still runs.
    std::optional<int> wait_exit(double timeout_s);
    // Whether it ended within timeout_s, leaving its status for wait_exit.
    bool ended_within(double timeout_s);
    void kill_now();
    // Asks it to end (SIGTERM), then waits; killed when it does not end.
    void terminate(double timeout_s = 5);
    // Waits until the program is done with what it was given (a click, a
    // key, a pointer move: the events handled, the picture drawn): none of
    // its threads ran or waited to run for still_s while its X server kept
    // up with it (a request the server had not answered yet would wake it).
    // Fails, naming `what`, when that did not come within timeout_s or the
    // program ended.
    ::testing::AssertionResult wait_quiet(const std::string& what, double still_s = 0.2, double timeout_s = 20.0);

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The whole text of a file (a program's log); empty when it cannot be read.
std::string read_file(const std::string& path);
// The first line of the file at or after byte `from` that begins with
// `expect`, waited for up to timeout_s; "(no "expect" in the log)" when none came.
std::string wait_for_line(const std::string& path, const std::string& expect, std::size_t from,
                          double timeout_s = 10.0);

// The name of the program's main window with the model `model` active, as
// a pattern for wait_window: the program's title (" VORLIN Tarsel 2008
// [LINUX yymmdd]  ", the date being the build's) and "    Model : " with
// the model's name. `model` is a pattern itself ("first \\[Read_only\\]").
std::string main_window_name(const std::string& model);
// The program's title as the main window and "-version" show it, as a
// pattern of the same kind.
extern const char* const program_title_pattern;

// The first window whose name is exactly `name`, waited for up to timeout_s
// (xdotool search --sync); 0 when none appeared.
unsigned long wait_window(const std::string& display, const std::string& name, double timeout_s = 10.0);
// The program's popup (a form, a question, a dialog: any window but a main
// window, whose WM_CLASS instance is "Zor") that lies topmost at the screen
// point (x, y) and is none of `others` (popups already answered), once it
// kept its place and size for a moment (a popup is moved and grown while it
// is laid out); 0 when none came within timeout_s.
unsigned long wait_popup_at(const std::string& display, int x, int y, const std::vector<unsigned long>& others,
                            double timeout_s = 10.0);
// Types the keys (xdotool key syntax, for example "ctrl+q") into the window.
bool send_keys(const std::string& display, unsigned long window, const std::string& keys);
// Clicks a button at a position relative to the window.
bool click(const std::string& display, unsigned long window, int x, int y, int button = 1);
// The window manager's close of a top-level window (WM_DELETE_WINDOW); a
// failure to reach the display fails the case.
void close_window(const std::string& display, unsigned long window);
// Moves the pointer to a position relative to the window.
bool move_pointer(const std::string& display, unsigned long window, int x, int y);
// What xprop prints for one property of a window ("NAME = value" or "not found").
std::string read_property(const std::string& display, unsigned long window, const std::string& property);
// The owner window of a selection, 0 when it has none.
unsigned long selection_owner(const std::string& display, const std::string& selection);
// Sends a text as another client sends a text command: the text and its
// zero byte in ClientMessage events of format 8, 20 bytes each, of that
// message type, with `from` as the event's window. The server has taken
// every piece when it returns.
void send_text_pieces(Display* d, Window to, Window from, Atom type, const std::string& text);

// An RGB picture, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The part of a picture from (left, top) on, of that size; what lies beyond
// the picture is black.
Image crop(const Image& image, int left, int top, int width, int height);

// The window's contents as seen on the screen, at any visual (TrueColor or
// PseudoColor, whose pixels are looked up in the window's colormap).
bool screenshot(const std::string& display, unsigned long window, Image& image);
// A screenshot of a window that is still being drawn: taken again until it
// looks like the reference or timeout_s passed (at once without a
// reference); compare it with matches_reference afterwards.
bool screenshot_settled(const std::string& display, unsigned long window, const std::string& reference_png,
                        Image& image, double timeout_s = 5.0);
// Both through ImageMagick's convert; on failure *why (when given) says
// what failed: a missing file, the tool with its status and message, or
// what it wrote instead of a picture.
bool write_png(const Image& image, const std::string& path, std::string* why = nullptr);
bool read_png(const std::string& path, Image& image, std::string* why = nullptr);

// Compares two pictures of the same size as a grid of cells: each cell's
// mean colour must lie within `tolerance` per channel. The message names the
// cells that differ.
::testing::AssertionResult similar(const Image& actual, const Image& reference, int columns = 8,
                                   int rows = 8, int tolerance = 24);

// Whether the picture shows anything but its background (the colour at
// (background_x, background_y)) within four pixels of the window position
// a log gives for the name: a line "at <name> <x> <y>".
::testing::AssertionResult drawn_near(const Image& area, const std::string& log, const std::string& name,
                                      int background_x = 0, int background_y = 0);

// Compares a screenshot with the reference PNG under the test sources. On a
// mismatch (or a missing reference) the screenshot is kept under the build
// directory and the message says where; with ZOR_GUI_UPDATE_REFERENCES=1 the
// reference is written instead. The grid is that of `similar`: a finer one
// tells texts apart.
::testing::AssertionResult matches_reference(const Image& actual, const std::string& reference_png,
                                             const std::string& keep_name, int columns = 8, int rows = 8,
                                             int tolerance = 24);

// A file made a PNG by a command (Ghostscript, hp2xx), then compared as
// matches_reference compares a screenshot.
::testing::AssertionResult rendering_matches(const std::vector<std::string>& command, const std::string& png,
                                             const std::string& reference_png, const std::string& keep_name,
                                             int columns = 8, int rows = 8);

} // namespace gui

// Skips the test when no server of that depth is reachable.
#define ZOR_GUI_REQUIRE_DISPLAY(var, depth)                                                   \
    const std::string var = ::gui::display_for_depth(depth);                                  \
    if (var.empty())                                                                          \
    GTEST_SKIP() << "no X server of depth " << (depth)                                        \
                 << " reachable (scripts/test starts them; by hand: DISPLAY for 24, ZOR_DISPLAY_8 for 8)"
