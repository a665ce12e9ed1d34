/*
 * Starts programs and command-line tools as child processes, drives their windows on X servers
 * through Xlib and xdotool, and judges the pictures they draw. Both run_tool and Program go
 * through spawn, which gives the child a process group of its own; run_tool stays until the tool
 * is done, while a Program object owns its pid until the end of the process is collected or
 * forced. Waits note in one shared string what they wait for, so the watchdog can tell it when a
 * case hangs. Pictures travel as packed RGB rows: screenshot or read_png fills them, similar
 * compares averaged cells, and matches_reference keeps the picture that failed.
 */
#include "gui_harness.h"

#include "zor_test_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

// POSIX leaves this declaration to the program; child_environment reads the array as it stands at
// the moment of the call.
extern char** environ;

// A program of its own main (a benchmark) has no case deadline to tell.
__attribute__((weak)) void zor_test_waiting_for(const char*) {}

namespace gui {
namespace {

using Clock = std::chrono::steady_clock;

// What the running case waits for, as the watchdog was last told.
std::string& current_wait()
{
    // One string for the whole process, empty until the first note. The watchdog is handed a
    // pointer into it, so each change must be followed by telling the watchdog again.
    static std::string what;
    return what;
}

// The child's environment: ours with DISPLAY and the variables the extras
// name replaced by theirs. A name must not stand twice: getenv answers the
// first entry, so an extra appended after ours would be ignored.
std::vector<std::string> child_environment(const std::string& display, const std::vector<std::string>& extra)
{
    // With display ":1", the extra "A=2" and an inherited "DISPLAY=:0", "A=1", "HOME=/h", the
    // child gets "HOME=/h", "DISPLAY=:1", "A=2".
    std::vector<std::string> replaced{"DISPLAY=" + display};
    replaced.insert(replaced.end(), extra.begin(), extra.end());
    // An entry without '=' counts as a name as a whole, since substr then takes everything up to
    // npos.
    const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string name = name_of(*e);
        if (std::none_of(replaced.begin(), replaced.end(),
                         [&](const std::string& r) { return name_of(r) == name; }))
            env.emplace_back(*e);
    }
    env.insert(env.end(), replaced.begin(), replaced.end());
    return env;
}

// The pointers borrow the strings' own storage: the vector passed in must outlive the result and
// stay unchanged meanwhile. The closing null pointer is how exec finds the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Forks and execs; the child's stdout goes to out_fd (or /dev/null when -1),
// stderr to err_fd (or /dev/null).
pid_t spawn(std::vector<std::string> argv, const std::string& display, const std::vector<std::string>& extra_env,
            int out_fd, int err_fd)
{
    // All the memory is prepared before the fork. In a process with several threads the child may
    // find the allocator's lock held by a thread that doesn't exist there, so it should allocate
    // nothing before exec.
    std::vector<std::string> env = child_environment(display, extra_env);
    std::vector<char*> args = c_strings(argv);
    std::vector<char*> envp = c_strings(env);
    const pid_t pid = fork();
    // The parent leaves here with the pid, or with -1 when the fork failed; what follows runs in
    // the child.
    if (pid != 0)
        return pid;
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(out_fd >= 0 ? out_fd : null_fd, 1);
    dup2(err_fd >= 0 ? err_fd : null_fd, 2);
    // Its own process group, so that a kill reaches what it starts too.
    setpgid(0, 0);
    // The search for args[0] follows this process's PATH, not a PATH set in envp. The call returns
    // only when it failed.
    execvpe(args[0], args.data(), envp.data());
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or be written twice. 127 is the status tool_failure words as "could not be
    // started".
    _exit(127);
}

// Folds a wait status into one number as a shell does: exit(3) gives 3, death by signal 9 gives
// 128 + 9 = 137. A program that itself exits with 137 can't be told from a killed one.
int decode_status(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// The steady clock keeps timeouts right when the system's time is set during a test.
double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

// Tries up to 20 times with 100 ms between, so a server that is just starting again gets about two
// seconds. The caller owns the connection and must close it; null means that no try succeeded or
// the name was empty.
Display* open_display(const std::string& display)
{
    if (display.empty())
        return nullptr;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (Display* d = XOpenDisplay(display.c_str()))
            return d;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

// A server that is not there costs the full two seconds of open_display before the answer is
// false.
bool display_reachable(const std::string& display)
{
    Display* d = open_display(display);
    if (d == nullptr)
        return false;
    XCloseDisplay(d);
    return true;
}

// Names the display without trying to reach it; an empty string means that none is configured.
// display_for_depth adds the check that the server answers.
std::string display_name_for_depth(int depth)
{
    // CTest hands a graphical test one pair of the servers scripts/test
    // started: CTEST_RESOURCE_GROUP_0_X_SERVERS is "id:d<n24>_<n8>,slots:k".
    const char* groups = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
    const char* slot = std::getenv("CTEST_RESOURCE_GROUP_0_X_SERVERS");
    // The slot given by CTest goes before the plain environment variables, so that tests running
    // side by side use the servers assigned to them.
    if (groups != nullptr && slot != nullptr) {
        unsigned n24 = 0, n8 = 0;
        // Both numbers must be there, whichever depth is asked for. "id:d101_102,slots:1" gives
        // ":102" for depth 8 and ":101" for any other depth.
        if (std::sscanf(slot, "id:d%u_%u,", &n24, &n8) != 2)
            return {};
        return ":" + std::to_string(depth == 8 ? n8 : n24);
    }
    const char* name = std::getenv(depth == 8 ? "ZOR_DISPLAY_8" : "DISPLAY");
    return name != nullptr ? name : "";
}

namespace {

// Opens a connection to the display that stays open as long as the test
// runs. A test server that loses its last client starts again and refuses
// the connections that come meanwhile; without this one, every close of a
// probe, a tool or the program under test could be that last client's.
bool hold_open(const std::string& display)
{
    // Never freed: reachable to the leak check, closed when the test ends.
    static auto* held = new std::vector<std::pair<std::string, Display*>>;
    // One connection for a display name is enough; a second call for the same name returns without
    // touching the server.
    for (const auto& h : *held)
        if (h.first == display)
            return true;
    // A failure is not remembered, so the next call for this display tries again from the start.
    Display* d = open_display(display);
    if (d == nullptr)
        return false;
    held->emplace_back(display, d);
    return true;
}

} // namespace

// Answers a display that is reachable and held open from now on, or an empty string when there is
// none. Outside a CTest slot the empty answer leaves it to the caller what to do without a server;
// inside one the test is marked as failed as well.
std::string display_for_depth(int depth)
{
    const std::string name = display_name_for_depth(depth);
    if (name.empty() || !hold_open(name)) {
        // A server of the test's own slot must answer: a test that skipped
        // here would hide servers that did not start.
        if (std::getenv("CTEST_RESOURCE_GROUP_0_X_SERVERS") != nullptr)
            ADD_FAILURE() << "the X server of depth " << depth << " of this test's slot ("
                          << std::getenv("CTEST_RESOURCE_GROUP_0_X_SERVERS") << ") does not answer";
        return {};
    }
    return name;
}

// Notes nest: the outer text is moved into previous_ before the body overwrites it, and the
// destructor puts it back. The objects must therefore end in the reverse order of their creation,
// as local variables do.
Waiting_for::Waiting_for(std::string what) : previous_(std::move(current_wait()))
{
    // Store first, then tell: the pointer passed on must be that of the shared string, which
    // outlives this call, and not of the parameter.
    current_wait() = std::move(what);
    zor_test_waiting_for(current_wait().c_str());
}

Waiting_for::~Waiting_for()
{
    // The move may change where the text lies, so the watchdog needs the new pointer even though
    // it has seen these words before.
    current_wait() = std::move(previous_);
    zor_test_waiting_for(current_wait().c_str());
}

// Runs a tool to its end and gives its decoded status, or -1 when it could not be forked, its pipe
// could not be made or its time ran out. *out gets what was read by then, also after a timeout.
int run_tool(const std::vector<std::string>& argv, const std::string& display, std::string* out, double timeout_s,
             std::string* err)
{
    int pipe_fd[2] = {-1, -1};
    if (pipe(pipe_fd) != 0)
        return -1;
    // Standard error into a file of its own: read after the end, it never
    // holds up the tool, whatever it writes.
    std::FILE* err_file = err != nullptr ? std::tmpfile() : nullptr;
    // Without a file for standard error, because the caller wants none or tmpfile failed, -1 sends
    // it to /dev/null.
    const pid_t pid = spawn(argv, display, {}, pipe_fd[1], err_file != nullptr ? fileno(err_file) : -1);
    // The parent's copy of the write end must go, or the read below would never meet the end of
    // the output: that comes once the last holder has closed it.
    close(pipe_fd[1]);
    if (pid < 0) {
        close(pipe_fd[0]);
        if (err_file != nullptr)
            std::fclose(err_file);
        return -1;
    }
    std::string text;
    const auto start = Clock::now();
    bool timed_out = false;
    for (;;) {
        // The limit covers the whole run, not a single read: a tool that keeps writing is stopped
        // in time too.
        const double left = timeout_s - seconds_since(start);
        if (left <= 0) {
            timed_out = true;
            break;
        }
        pollfd p{pipe_fd[0], POLLIN, 0};
        // The cast cuts to whole milliseconds, so one is added: with 0.4 ms left poll waits 1 ms
        // instead of spinning with a timeout of 0.
        const int r = poll(&p, 1, static_cast<int>(left * 1000) + 1);
        if (r < 0 && errno == EINTR)
            continue;
        // Nothing came in time; the check at the top of the loop then decides that the limit is
        // reached.
        if (r <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(pipe_fd[0], buf, sizeof buf);
        // Zero bytes mean that the write end is closed everywhere, the normal way out of the loop.
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(pipe_fd[0]);
    // The negative pid addresses the process group spawn's child made, so helpers of the tool die
    // with it.
    if (timed_out)
        ::kill(-pid, SIGKILL);
    int status = 0;
    // Collects the child after a kill too, so that no zombie is left behind.
    waitpid(pid, &status, 0);
    if (out != nullptr)
        *out = text;
    if (err_file != nullptr) {
        err->clear();
        // The child wrote through the same open file and moved the offset they share to the end;
        // reading has to begin at the start again.
        std::rewind(err_file);
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, err_file)) > 0)
            err->append(buf, n);
        std::fclose(err_file);
    }
    // A timeout is reported as -1 and not as the 137 that the kill itself would decode to.
    return timed_out ? -1 : decode_status(status);
}

// Builds one line for a test's message: {"convert", "a.ppm", "b.png"} with status 1 and the error
// "no space\n" gives "convert a.ppm b.png ended with status 1: no space".
std::string tool_failure(const std::vector<std::string>& argv, int status, const std::string& err)
{
    std::string text;
    for (const std::string& arg : argv)
        text += (text.empty() ? "" : " ") + arg;
    if (status == -1)
        text += " was killed for taking too long";
    else if (status == 127)
        text += " could not be started (status 127)";
    else
        text += " ended with status " + std::to_string(status);
    std::string message = err;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (!message.empty())
        text += ": " + message;
    return text;
}

// A case that leaves early, by a failed assertion for example, must not leave its program running
// on the shared server. After wait_exit has collected the program this does nothing.
Program::~Program() { kill_now(); }

// True says that the fork worked, not that the program runs: a file that can't be executed shows
// up later as exit status 127. An object whose program still runs must not be started again, as
// pid_ is overwritten here.
bool Program::start(const std::vector<std::string>& argv, const std::string& display,
                    const std::vector<std::string>& extra_env, const std::string& log_path)
{
    // The keyboard focus as a fresh server has it (following the pointer),
    // whatever an earlier case of the process left: a program that set the
    // focus to a window of its own and ended leaves it at None, and every
    // later program then gets no keys at all. Only then: a change of the
    // focus would reach the windows that have it now.
    if (!display.empty())
        if (Display* d = open_display(display)) {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(d, &focus, &revert);
            if (focus == None) {
                XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
                // Waits until the server has handled the change, so that the focus is in place
                // before the program starts.
                XSync(d, False);
            }
            XCloseDisplay(d);
        }
    // With no path, or a log that can't be opened, -1 sends both outputs to /dev/null. An existing
    // log is emptied, so offsets into it from an earlier start no longer hold.
    int log_fd = -1;
    if (!log_path.empty())
        log_fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Kept for wait_quiet, which makes its round trips to the same server.
    display_ = display;
    // Output and errors share one descriptor and thus one file offset, so they follow each other
    // in the log instead of overwriting each other.
    pid_ = spawn(argv, display, extra_env, log_fd, log_fd);
    if (log_fd >= 0)
        close(log_fd);
    return pid_ > 0;
}

// Gives the decoded status once and forgets the process. No value means that no program is held,
// that waitpid failed or that the time ran out; after a timeout the pid is kept, so the call can
// be repeated.
std::optional<int> Program::wait_exit(double timeout_s)
{
    if (pid_ <= 0)
        return std::nullopt;
    const Waiting_for note("the end of process " + std::to_string(pid_));
    const auto start = Clock::now();
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // Once collected, the number may be given to another process; a later kill must not
            // use it.
            pid_ = -1;
            return decode_status(status);
        }
        if (r < 0)
            return std::nullopt;
        // The time is checked after the look, so that a timeout of 0 still looks once.
        if (seconds_since(start) > timeout_s)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Only watches: WNOWAIT leaves the ended child to be collected, so wait_exit can still give its
// status afterwards. No program at all counts as ended.
bool Program::ended_within(double timeout_s)
{
    if (pid_ <= 0)
        return true;
    const auto start = Clock::now();
    for (;;) {
        // Must be zeroed: when nothing has ended yet, waitid succeeds as well, and si_pid staying
        // 0 is what tells the two apart.
        siginfo_t info{};
        // An error here means that there is no such child to wait for any more, which counts as
        // ended.
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return true;
        if (info.si_pid == pid_)
            return true;
        if (seconds_since(start) > timeout_s)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Asks the program itself with SIGTERM, giving it time to clean up, and forces the whole group
// only when it is still there after timeout_s.
void Program::terminate(double timeout_s)
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    if (!wait_exit(timeout_s))
        kill_now();
}

namespace {

// What the process's threads have used of the processors so far: the
// nanoseconds they ran and waited to run, added up; nothing when the
// process is gone. *running says whether a thread is running or ready to.
std::optional<std::uint64_t> processor_time(pid_t pid, bool* running)
{
    namespace fs = std::filesystem;
    // With an error code the constructor yields an empty listing for a process that is gone, where
    // it would otherwise throw.
    std::error_code ec;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::uint64_t sum = 0;
    bool any = false;
    *running = false;
    for (const auto& task : fs::directory_iterator(tasks, ec)) {
        std::ifstream sched(task.path() / "schedstat");
        std::uint64_t ran = 0, waited = 0;
        // A thread can end between the listing and the read; it is left out of the sum.
        if (!(sched >> ran >> waited))
            continue;
        sum += ran + waited;
        any = true;
        std::ifstream stat(task.path() / "stat");
        const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The state follows the command's name, which ends at the last ')'.
        const std::size_t close = line.rfind(')');
        // In "12 (a) b) R 1" the last ')' stands before " R", so the state is two characters on.
        // Searching for the first ')' would be misled by the one in the name.
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'R')
            *running = true;
    }
    // Tells a process without readable threads from one whose threads have used no time yet, whose
    // sum is a true 0.
    if (!any)
        return std::nullopt;
    return sum;
}

} // namespace

::testing::AssertionResult Program::wait_quiet(const std::string& what, double still_s, double timeout_s)
{
    // Quiet means that no thread is running and the processor time stands still for still_s. The
    // look is repeated about every 20 ms; a single change starts the still period anew.
    if (pid_ <= 0)
        return ::testing::AssertionFailure() << "no program runs to take " << what;
    const Waiting_for note("process " + std::to_string(pid_) + " to be done with " + what);
    // A program waiting for its server's answer uses no processor either: a
    // round trip of our own before each look lets the server catch up with
    // what the program asked of it, whose answer then wakes the program.
    Display* server = display_.empty() ? nullptr : open_display(display_);
    const auto start = Clock::now();
    auto still_since = start;
    // Empty at first, so the first look differs from it and begins the still period rather than
    // ending it.
    std::optional<std::uint64_t> last;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    for (;;) {
        if (server != nullptr)
            XSync(server, False);
        bool running = false;
        const std::optional<std::uint64_t> now = processor_time(pid_, &running);
        // A process that has ended but isn't collected keeps its /proc entry, so processor_time
        // alone could take it for a quiet one; ended_within(0) finds it and leaves the status for
        // wait_exit.
        if (!now || ended_within(0)) {
            result = ::testing::AssertionFailure() << "process " << pid_ << " ended before it was done with " << what;
            break;
        }
        if (running || now != last)
            still_since = Clock::now();
        else if (seconds_since(still_since) >= still_s)
            break;
        last = now;
        // Stands after the test for quiet, so a program that falls quiet at the last look still
        // succeeds.
        if (seconds_since(start) > timeout_s) {
            result = ::testing::AssertionFailure() << "process " << pid_ << " still busy with " << what << " after "
                                                   << timeout_s << " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The loop is left by break and not by return so that the connection is closed on each way
    // out.
    if (server != nullptr)
        XCloseDisplay(server);
    return result;
}

void Program::kill_now()
{
    // Below, both the group and the process are signalled: a child killed right after the fork may
    // not have made its group yet, and then only the plain pid reaches it.
    if (pid_ <= 0)
        return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    // SIGKILL can't be caught or ignored, so this wait without a limit ends once the system has
    // taken the process down.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// A regular expression for xdotool, hence the escaped brackets; the six digits may be any.
// wait_window anchors it at both ends, so the spaces, the two at the end included, must match
// exactly.
const char* const program_title_pattern = " VORLIN Tarsel 2008 \\[LINUX [0-9]{6}\\]  ";

// The model becomes part of the regular expression as it is: a '.' in it matches any character,
// and brackets need escaping by the caller.
std::string main_window_name(const std::string& model)
{
    return std::string(program_title_pattern) + "    Model : " + model + "  ";
}

// Returns the window's id, or 0 when none with that name turned up in time. The name must match
// the whole title, not a part of it.
unsigned long wait_window(const std::string& display, const std::string& name, double timeout_s)
{
    const Waiting_for note("the window \"" + name + "\" on " + display);
    const auto start = Clock::now();
    // A loaded server now and then refuses xdotool's connection, which then
    // fails at once: ask again until the time is up.
    for (;;) {
        // The rest of the time is the limit for xdotool itself, which with --sync waits for a
        // match; repeated tries together stay near timeout_s.
        const double left = timeout_s - seconds_since(start);
        if (left <= 0)
            return 0;
        // xdotool prints one id on a line; strtoul stops at the first line's end, so of several
        // matches the first is taken.
        std::string out;
        // The name is a regular expression to xdotool: anchor it.
        if (run_tool({"xdotool", "search", "--sync", "--name", "^" + name + "$"}, display, &out, left) == 0)
            return std::strtoul(out.c_str(), nullptr, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

namespace {

// One look at a popup; window 0 means that none was found. Comparing all fields lets wait_popup_at
// notice a move or a new size as well as another window.
struct Placed {
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Placed&) const = default;
};

// The topmost viewable child of the root that holds the point, when it is
// not a main window (WM_CLASS instance "Zor") and none of `others`.
Placed popup_at(Display* d, int x, int y, const std::vector<unsigned long>& others)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Placed found;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0)
        return found;
    // XQueryTree lists the children bottom to top.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) == 0 || a.map_state != IsViewable)
            continue;
        // The right and lower edges are outside: a window at x 100 with width 50 holds 100 to 149.
        if (x < a.x || y < a.y || x >= a.x + a.width || y >= a.y + a.height)
            continue;
        // A window without a class hint isn't taken for a popup, since popup stays false.
        XClassHint hint{};
        bool popup = false;
        if (XGetClassHint(d, children[i], &hint) != 0) {
            popup = hint.res_name != nullptr && std::strcmp(hint.res_name, "Zor") != 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (popup && std::find(others.begin(), others.end(), children[i]) == others.end())
            found = {children[i], a.x, a.y, a.width, a.height};
        // The first viewable window under the point decides, popup or not. Going on would find
        // windows that are covered there and can't be clicked.
        break;
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

} // namespace

// Waits until a popup has stopped moving or growing, so that a click computed from its place hits
// it. Answers 0 when there is no server or nothing held still in time.
unsigned long wait_popup_at(const std::string& display, int x, int y, const std::vector<unsigned long>& others,
                            double timeout_s)
{
    Display* d = open_display(display);
    if (d == nullptr)
        return 0;
    const Waiting_for note("a popup at (" + std::to_string(x) + ", " + std::to_string(y) + ") on " + display);
    const auto start = Clock::now();
    Placed last;
    int steady = 0;
    while (seconds_since(start) < timeout_s) {
        const Placed now = popup_at(d, x, y, others);
        // Counts the looks equal to the one before. Reaching 2 takes three equal looks in a row,
        // over at least 200 ms; a change or a missing popup sets it back to 0.
        steady = now.window != 0 && now == last ? steady + 1 : 0;
        last = now;
        if (steady == 2)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(d);
    return steady == 2 ? last.window : 0;
}

// The keys go to xdotool as one argument, such as "ctrl+s". True says that xdotool ended with 0,
// not that the program has acted on the key.
bool send_keys(const std::string& display, unsigned long window, const std::string& keys)
{
    return run_tool({"xdotool", "key", "--window", std::to_string(window), keys}, display) == 0;
}

// Sends the close request a window manager sends, so the program may save, ask or refuse. It
// doesn't wait for the window to go.
void close_window(const std::string& display, unsigned long window)
{
    Display* d = open_display(display);
    // On failure this returns from the function, which gtest allows only because it returns void.
    ASSERT_NE(d, nullptr);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib read the data as longs, which is why the l member is filled.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
}

// The position is relative to the window, but the click itself names no window: it goes to
// whatever lies under the pointer, so the window must not be covered there.
bool click(const std::string& display, unsigned long window, int x, int y, int button)
{
    return run_tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x),
                     std::to_string(y), "click", std::to_string(button)},
                    display) == 0;
}

// The same motion without a button, for what reacts to the pointer alone.
bool move_pointer(const std::string& display, unsigned long window, int x, int y)
{
    return run_tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x),
                     std::to_string(y)},
                    display) == 0;
}

// Gives the line as xprop prints it, with the property's name and type before the value, less the
// trailing line end. The tool's status is not looked at.
std::string read_property(const std::string& display, unsigned long window, const std::string& property)
{
    std::string out;
    run_tool({"xprop", "-id", std::to_string(window), property}, display, &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// 0 stands alike for an unreachable server, an unknown selection and one that nobody owns.
unsigned long selection_owner(const std::string& display, const std::string& selection)
{
    Display* d = open_display(display);
    if (d == nullptr)
        return 0;
    // True asks for an existing atom only. A name the server has never seen can have no owner, and
    // the query doesn't create it.
    const Atom atom = XInternAtom(d, selection.c_str(), True);
    const Window owner = atom != None ? XGetSelectionOwner(d, atom) : None;
    XCloseDisplay(d);
    return owner;
}

// A client message of format 8 holds 20 bytes, so longer text is cut into several. The terminating
// NUL is sent too and tells the receiver where the text ends: 45 characters make 46 bytes, in
// messages of 20, 20 and 6.
void send_text_pieces(Display* d, Window to, Window from, Atom type, const std::string& text)
{
    const std::string bytes = text + '\0';
    for (std::size_t at = 0; at < bytes.size(); at += 20) {
        // Zeroed for every piece, so the unused rest of the last message is zero and not a
        // leftover of the one before.
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = from;
        ev.xclient.message_type = type;
        ev.xclient.format = 8;
        bytes.copy(ev.xclient.data.b, 20, at);
        XSendEvent(d, to, False, 0, &ev);
    }
    XSync(d, False);
}

// Reads a window's pixels into 8-bit RGB whatever its visual. False means no server, a window that
// isn't viewable or a failed read; the image is then left as it was.
bool screenshot(const std::string& display, unsigned long window, Image& image)
{
    Display* d = open_display(display);
    if (d == nullptr)
        return false;
    bool ok = false;
    XWindowAttributes attrs;
    // XGetImage on a window that isn't viewable is a protocol error, which by default ends the
    // process; hence the check.
    if (XGetWindowAttributes(d, window, &attrs) && attrs.map_state == IsViewable) {
        XImage* xi = XGetImage(d, window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
        if (xi != nullptr) {
            image.width = attrs.width;
            image.height = attrs.height;
            image.rgb.assign(static_cast<std::size_t>(attrs.width) * attrs.height * 3, 0);
            const Visual* v = attrs.visual;
            // For these visuals a pixel is an index into the colormap; for the others it carries
            // the colour in bit fields given by the masks.
            const bool indexed = v->c_class == PseudoColor || v->c_class == StaticColor ||
                                 v->c_class == GrayScale || v->c_class == StaticGray;
            std::vector<XColor> map;
            if (indexed) {
                // Asks for the whole colormap in one request rather than for a colour per pixel.
                map.resize(static_cast<std::size_t>(v->map_entries));
                for (std::size_t i = 0; i < map.size(); ++i) {
                    map[i].pixel = i;
                    map[i].flags = DoRed | DoGreen | DoBlue;
                }
                XQueryColors(d, attrs.colormap, map.data(), static_cast<int>(map.size()));
            }
            // Scales a bit field to 0..255. For mask 0xF800 and pixel 0x8000 the shift is 11, the
            // largest value 31 and the field 16, which gives 16 * 255 / 31 = 131.
            auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint8_t {
                // A mask without a set bit would keep the loop below from ending and make the
                // divisor 0.
                if (mask == 0)
                    return 0;
                int shift = 0;
                while (((mask >> shift) & 1u) == 0)
                    ++shift;
                const unsigned long max = mask >> shift;
                return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
            };
            for (int y = 0; y < attrs.height; ++y)
                for (int x = 0; x < attrs.width; ++x) {
                    const unsigned long p = XGetPixel(xi, x, y);
                    std::uint8_t* o = &image.rgb[(static_cast<std::size_t>(y) * attrs.width + x) * 3];
                    if (indexed) {
                        // An index beyond the colormap takes its last entry instead of reading
                        // past the vector.
                        const XColor& c = map[std::min<std::size_t>(p, map.size() - 1)];
                        // XColor holds 16 bits a channel; the upper byte is the 8-bit value.
                        o[0] = static_cast<std::uint8_t>(c.red >> 8);
                        o[1] = static_cast<std::uint8_t>(c.green >> 8);
                        o[2] = static_cast<std::uint8_t>(c.blue >> 8);
                    } else {
                        o[0] = channel(p, v->red_mask);
                        o[1] = channel(p, v->green_mask);
                        o[2] = channel(p, v->blue_mask);
                    }
                }
            XDestroyImage(xi);
            ok = true;
        }
    }
    XCloseDisplay(d);
    return ok;
}

// Returns false with the reason in *why, where why may be null. The folder of path must exist
// already, as the PPM is written beside the PNG.
bool write_png(const Image& image, const std::string& path, std::string* why)
{
    auto fail = [&](const std::string& text) {
        if (why != nullptr)
            *why = text;
        return false;
    };
    // ImageMagick writes the PNG from a binary PPM.
    const std::string ppm = path + ".ppm";
    std::FILE* f = std::fopen(ppm.c_str(), "wb");
    if (f == nullptr)
        return fail("cannot write " + ppm + ": " + std::strerror(errno));
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    const bool written = std::fwrite(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
    // The close is checked as well: buffered bytes may reach the disk only then, and a full disk
    // shows only there.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(ppm.c_str());
        return fail("cannot write " + ppm);
    }
    const std::vector<std::string> argv{"convert", ppm, path};
    std::string err;
    const int status = run_tool(argv, "", nullptr, 60, &err);
    // The intermediate file goes whether or not the conversion worked.
    std::remove(ppm.c_str());
    if (status != 0)
        return fail(tool_failure(argv, status, err));
    return true;
}

// Lets ImageMagick decode the file to a binary PPM on its standard output and takes the pixels
// from there. Width and height are set before they are checked, so the image must not be used
// after a false.
bool read_png(const std::string& path, Image& image, std::string* why)
{
    auto fail = [&](const std::string& text) {
        if (why != nullptr)
            *why = text;
        return false;
    };
    if (!std::filesystem::exists(path))
        return fail("no reference " + path);
    // A depth of 8 gives one byte a channel even for a PNG of 16 bits, which is the only layout
    // accepted below.
    const std::vector<std::string> argv{"convert", path, "-depth", "8", "ppm:-"};
    std::string ppm, err;
    const int status = run_tool(argv, "", &ppm, 60, &err);
    if (status != 0)
        return fail(tool_failure(argv, status, err));
    std::istringstream in(ppm);
    std::string magic;
    int max = 0;
    in >> magic >> image.width >> image.height >> max;
    // Exactly one whitespace character ends the header. Skipping more would eat pixels whose value
    // happens to be that of a space or line end.
    in.get();
    if (magic != "P6" || max != 255 || image.width <= 0 || image.height <= 0)
        return fail(tool_failure(argv, status, err) + ", but wrote no 8-bit PPM (" + std::to_string(ppm.size()) +
                    " bytes)");
    const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 3;
    // For "P6\n2 1\n255\n" the pixels start at 11 and take 2 * 1 * 3 = 6 bytes, so at least 17 are
    // needed.
    const std::size_t offset = static_cast<std::size_t>(in.tellg());
    if (ppm.size() < offset + size)
        return fail(tool_failure(argv, status, err) + ", but its " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " PPM is cut short (" + std::to_string(ppm.size()) + " bytes)");
    image.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(offset),
                     ppm.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return true;
}

// The rectangle may reach beyond the image; what lies outside stays black. With left -2 and width
// 5, columns 0 to 2 of the image land in columns 2 to 4 of the part.
Image crop(const Image& image, int left, int top, int width, int height)
{
    Image part;
    part.width = width;
    part.height = height;
    part.rgb.assign(std::size_t(width) * height * 3, 0);
    for (int y = std::max(top, 0); y < top + height && y < image.height; ++y)
        for (int x = std::max(left, 0); x < left + width && x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                part.rgb[(std::size_t(y - top) * width + (x - left)) * 3 + c] =
                    image.rgb[(std::size_t(y) * image.width + x) * 3 + c];
    return part;
}

::testing::AssertionResult drawn_near(const Image& area, const std::string& log, const std::string& name,
                                      int background_x, int background_y)
{
    // The space after the name keeps "w1" from matching "w10". The first mention in the log
    // counts.
    const std::size_t at = log.find("at " + name + " ");
    double x = 0, y = 0;
    // The 4 is "at " and the space after the name: for "at ok 12.5 30" reading starts at offset 6,
    // at "12.5 30".
    if (at == std::string::npos || std::sscanf(log.c_str() + at + 4 + name.size(), "%lf %lf", &x, &y) != 2)
        return ::testing::AssertionFailure() << "no window position of " << name << " in the log";
    if (background_x < 0 || background_y < 0 || background_x >= area.width || background_y >= area.height)
        return ::testing::AssertionFailure() << "the background's pixel lies outside the picture";
    const std::uint8_t* background =
        area.rgb.data() + (std::size_t(background_y) * std::size_t(area.width) + std::size_t(background_x)) * 3;
    int drawn = 0;
    // Looks at a square of 9 by 9 pixels around the position, cut to whole numbers: x 12.5 covers
    // columns 8 to 16. Places outside the picture are passed over.
    for (int py = int(y) - 4; py <= int(y) + 4; ++py)
        for (int px = int(x) - 4; px <= int(x) + 4; ++px) {
            if (px < 0 || py < 0 || px >= area.width || py >= area.height)
                continue;
            const std::uint8_t* c = area.rgb.data() + (std::size_t(py) * std::size_t(area.width) + std::size_t(px)) * 3;
            // A pixel counts once when any of its channels differs from the background.
            drawn += c[0] != background[0] || c[1] != background[1] || c[2] != background[2] ? 1 : 0;
        }
    if (drawn == 0)
        return ::testing::AssertionFailure() << "nothing drawn near " << name << " at " << x << " " << y;
    return ::testing::AssertionSuccess() << drawn << " pixels drawn near " << name;
}

::testing::AssertionResult similar(const Image& actual, const Image& reference, int columns, int rows, int tolerance)
{
    // Cells are compared by position, so pictures of different size can't be matched at all.
    if (actual.width != reference.width || actual.height != reference.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", reference "
                                             << reference.width << "x" << reference.height;
    std::ostringstream bad;
    int bad_cells = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Computing the limits from the cell's number leaves no gap or overlap when the size
            // doesn't divide evenly: width 10 in 4 columns gives the limits 0, 2, 5, 7, 10.
            const int x0 = actual.width * c / columns, x1 = actual.width * (c + 1) / columns;
            const int y0 = actual.height * r / rows, y1 = actual.height * (r + 1) / rows;
            double sum_a[3] = {0, 0, 0}, sum_r[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * actual.width + x) * 3;
                    for (int k = 0; k < 3; ++k) {
                        sum_a[k] += actual.rgb[i + k];
                        sum_r[k] += reference.rgb[i + k];
                    }
                }
            // With more cells than pixels some are empty; the 1 avoids a division by 0, and such a
            // cell passes with 0 against 0.
            const double n = std::max(1, (x1 - x0) * (y1 - y0));
            // Comparing averages forgives small differences at edges and in text but catches a
            // changed area. The break counts a cell once, naming its first bad channel.
            for (int k = 0; k < 3; ++k)
                if (std::abs(sum_a[k] / n - sum_r[k] / n) > tolerance) {
                    ++bad_cells;
                    bad << " cell (" << c << "," << r << ") channel " << k << ": " << static_cast<int>(sum_a[k] / n)
                        << " vs " << static_cast<int>(sum_r[k] / n) << ";";
                    break;
                }
        }
    if (bad_cells != 0)
        return ::testing::AssertionFailure() << bad_cells << " cells differ:" << bad.str();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult matches_reference(const Image& actual, const std::string& reference_png,
                                             const std::string& keep_name, int columns, int rows, int tolerance)
{
    // Set to exactly "1", the variable makes the picture the new reference and the check succeeds
    // without comparing.
    const char* update = std::getenv("ZOR_GUI_UPDATE_REFERENCES");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        std::string why;
        if (!write_png(actual, reference_png, &why))
            return ::testing::AssertionFailure() << "cannot write the reference " << reference_png << ": " << why;
        return ::testing::AssertionSuccess() << "reference written";
    }
    Image reference;
    std::string why;
    ::testing::AssertionResult result = read_png(reference_png, reference, &why)
                                            ? similar(actual, reference, columns, rows, tolerance)
                                            : ::testing::AssertionFailure() << why;
    // Reached for a missing or unreadable reference as well as for a difference, so the kept
    // picture can be looked at in either case.
    if (!result) {
        // The test program's main names the build's folder; otherwise the
        // case's scratch directory.
        const char* keep_dir = std::getenv("ZOR_GUI_KEEP_DIR");
        const std::string dir = keep_dir != nullptr && *keep_dir != '\0' ? keep_dir : "gui-screenshots";
        // A folder that can't be made doesn't throw here; write_png then fails and its reason ends
        // up in the message.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string kept = std::filesystem::absolute(dir).string() + "/" + keep_name + ".png";
        if (write_png(actual, kept, &why))
            result << " (screenshot kept in " << kept << ")";
        else
            result << " (the screenshot could not be kept: " << why << ")";
    }
    return result;
}

::testing::AssertionResult rendering_matches(const std::vector<std::string>& command, const std::string& png,
                                             const std::string& reference_png, const std::string& keep_name,
                                             int columns, int rows)
{
    // The command itself has to write png; it runs without a display and has 60 seconds.
    std::string err;
    const int status = run_tool(command, "", nullptr, 60.0, &err);
    if (status != 0)
        return ::testing::AssertionFailure() << tool_failure(command, status, err);
    Image image;
    std::string why;
    if (!read_png(png, image, &why))
        return ::testing::AssertionFailure() << why;
    return matches_reference(image, reference_png, keep_name, columns, rows);
}

} // namespace gui

namespace gui {

// A missing file reads as empty, which lets wait_for_line ask for a log that isn't there yet.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the first complete line at or after offset from that begins with expect: "size" finds
// "size 10 20" as a whole. Passing the log's earlier length as from skips lines of previous steps.
std::string wait_for_line(const std::string& path, const std::string& expect, std::size_t from, double timeout_s)
{
    const Waiting_for note("a line \"" + expect + "\" in " + path);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(timeout_s)) {
        const std::string log = read_file(path);
        // A match in the middle of a line is passed over, going on one character further.
        for (std::size_t at = log.find(expect, from); at != std::string::npos; at = log.find(expect, at + 1)) {
            const std::size_t end = log.find('\n', at);
            // Without its line end the line may still be in the writing, so it is left for the
            // next look.
            if ((at == 0 || log[at - 1] == '\n') && end != std::string::npos)
                return log.substr(at, end - at);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A text rather than an empty string, so that a comparison in the test prints what was
    // missing.
    return "(no \"" + expect + "\" in the log)";
}

// Repeats the screenshot until it resembles the reference, for windows that are still drawing.
// True says only that image holds a picture: when time runs out the last one is handed over, and
// the caller has to compare it.
bool screenshot_settled(const std::string& display, unsigned long window, const std::string& reference_png,
                        Image& image, double timeout_s)
{
    Image reference;
    const bool have_reference = read_png(reference_png, reference);
    const Waiting_for note("a picture of window " + std::to_string(window) + " like " + reference_png);
    const auto start = Clock::now();
    for (;;) {
        if (!screenshot(display, window, image))
            return false;
        // Without a readable reference there is nothing to wait for, and the first picture is
        // taken.
        if (!have_reference || similar(image, reference) || seconds_since(start) >= timeout_s)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

} // namespace gui
