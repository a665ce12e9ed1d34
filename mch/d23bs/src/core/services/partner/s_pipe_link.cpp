// The pipe link to partner programs: the child table, the private FIFOs
// and the two sides' channels.

#include "d23bs_core/s_pipe_link.h"

#include "services/partner/s_pipe_messages.h"
#include "services/partner/s_pipe_process.h"

#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const first_variable = "TKVPIPENAME1";
const char* const second_variable = "TKVPIPENAME2";
// How long a closed partner may take to end before it is stopped.
constexpr double end_grace_seconds = 2.0;

struct Pipe_child {
    std::string name; // cut to d23bs_pipe_name_length
    int pid = -1;
    int write_fd = -1; // the first FIFO: the system writes
    int read_fd = -1;  // the second FIFO: the partner writes
    std::string folder, first_fifo, second_fifo;
};

enum class Mode { none, parent, child };

struct Link_state {
    Mode mode = Mode::none;
    std::vector<Pipe_child> children;
    // Child mode: the one pair, the roles swapped.
    int child_read_fd = -1;
    int child_write_fd = -1;
    std::string child_first_fifo, child_second_fifo;
    double start_wait = 30.0;
    double read_wait = 30.0;
};

Link_state& state()
{
    static Link_state s;
    return s;
}

std::string cut_name(const char* name)
{
    std::string text = name != nullptr ? name : "";
    if (text.size() > d23bs_pipe_name_length)
        text.resize(d23bs_pipe_name_length);
    return text;
}

Pipe_child* find_child(const char* name)
{
    const std::string key = cut_name(name);
    for (Pipe_child& c : state().children)
        if (c.name == key)
            return &c;
    return nullptr;
}

void close_fd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Closes the channels, ends the process and removes the FIFOs and their
// folder.
void release(Pipe_child& child, double grace)
{
    // The partner sees the end of its input first, and may end by itself.
    close_fd(child.write_fd);
    close_fd(child.read_fd);
    d23bs_process_end(child.pid, grace);
    for (const std::string* path : {&child.first_fifo, &child.second_fifo})
        if (!path->empty())
            ::unlink(path->c_str());
    if (!child.folder.empty())
        ::rmdir(child.folder.c_str());
}

std::string temporary_base()
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp");
}

void pause_briefly()
{
    const timespec step{0, 10 * 1000 * 1000};
    ::nanosleep(&step, nullptr);
}

// Opens the first FIFO for writing once the partner has opened it for
// reading; gives up when the partner has ended or the wait is over.
int open_for_partner(Pipe_child& child)
{
    const std::time_t started = std::time(nullptr);
    while (true) {
        const int fd = ::open(child.first_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
                ::close(fd);
                return -1;
            }
            return fd;
        }
        if (errno != ENXIO && errno != EINTR)
            return -1;
        if (!d23bs_process_running(child.pid))
            return -1;
        if (std::difftime(std::time(nullptr), started) > state().start_wait)
            return -1;
        pause_briefly();
    }
}

// The child of the name with both channels open, or none and the code.
Pipe_child* channels_of(const char* name, int& code)
{
    if (name == nullptr || *name == '\0') {
        code = d23bs_pipe_bad_arguments;
        return nullptr;
    }
    Pipe_child* child = find_child(name);
    if (child == nullptr) {
        code = d23bs_pipe_unknown_child;
        return nullptr;
    }
    if (child->write_fd < 0 || child->read_fd < 0) {
        code = d23bs_pipe_closed;
        return nullptr;
    }
    return child;
}

int fail_start(Pipe_child& child, int code)
{
    release(child, 0);
    return code;
}

}  // namespace

double d23bs_pipe_set_start_wait(double seconds)
{
    const double previous = state().start_wait;
    state().start_wait = seconds;
    return previous;
}

double d23bs_pipe_set_read_wait(double seconds)
{
    const double previous = state().read_wait;
    state().read_wait = seconds;
    return previous;
}

int d23bs_pipe_start_child(const char* name, const char* program, const std::vector<std::string>& arguments)
{
    if (state().mode == Mode::child)
        return d23bs_pipe_needs_parent;
    if (name == nullptr || *name == '\0' || program == nullptr || *program == '\0')
        return d23bs_pipe_no_start;
    d23bs_pipe_close_child(name);

    Pipe_child child;
    child.name = cut_name(name);
    std::string pattern = temporary_base() + "/zor-pipe.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return d23bs_pipe_no_temporary;
    child.folder = pattern;
    // The folder is the owner's alone (mkdtemp makes it 0700); the FIFOs
    // are the owner's as well, whatever the umask lets through.
    for (auto [path, file] : {std::pair{&child.first_fifo, "/to_partner"}, std::pair{&child.second_fifo, "/from_partner"}}) {
        const std::string fifo = child.folder + file;
        if (::mkfifo(fifo.c_str(), 0600) != 0)
            return fail_start(child, d23bs_pipe_no_fifo);
        *path = fifo;
    }
    // The read end is held before the partner starts, so that the
    // partner's open for writing never waits, and a partner that ends is
    // seen as the end of the data.
    child.read_fd = ::open(child.second_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (child.read_fd < 0)
        return fail_start(child, d23bs_pipe_not_opened);
    std::vector<std::string> environment;
    try {
        environment = d23bs_process_environment({std::string(first_variable) + "=" + child.first_fifo,
                                                 std::string(second_variable) + "=" + child.second_fifo});
    } catch (const std::bad_alloc&) {
        return fail_start(child, d23bs_pipe_no_environment);
    }
    child.pid = d23bs_process_start(program, arguments, environment);
    if (child.pid < 0) {
        mes_printf("ERROR: d23bs_pipe_start_child - %s: %s\n", program, std::strerror(errno));
        return fail_start(child, d23bs_pipe_no_start);
    }
    child.write_fd = open_for_partner(child);
    if (child.write_fd < 0)
        return fail_start(child, d23bs_pipe_not_opened);
    try {
        state().children.push_back(child);
    } catch (const std::bad_alloc&) {
        return fail_start(child, d23bs_pipe_not_registered);
    }
    state().mode = Mode::parent;
    return d23bs_pipe_ok;
}

int d23bs_pipe_open_from_environment()
{
    Link_state& s = state();
    const char* first = std::getenv(first_variable);
    const char* second = std::getenv(second_variable);
    if (first == nullptr || *first == '\0' || second == nullptr || *second == '\0')
        return d23bs_pipe_no_variable;
    close_fd(s.child_read_fd);
    close_fd(s.child_write_fd);
    // The parent opens the first for writing and holds the second for
    // reading: these opens find their partners.
    s.child_read_fd = ::open(first, O_RDONLY | O_CLOEXEC);
    if (s.child_read_fd < 0)
        return d23bs_pipe_not_opened;
    s.child_write_fd = ::open(second, O_WRONLY | O_CLOEXEC);
    if (s.child_write_fd < 0) {
        close_fd(s.child_read_fd);
        return d23bs_pipe_not_opened;
    }
    s.child_first_fifo = first;
    s.child_second_fifo = second;
    s.mode = Mode::child;
    return d23bs_pipe_ok;
}

int d23bs_pipe_send(const char* name, const char* data, int32_t length)
{
    Link_state& s = state();
    if (data == nullptr || length <= 0)
        return d23bs_pipe_bad_arguments;
    if (length > d23bs_pipe_max_message)
        return d23bs_pipe_too_long;
    if (s.mode == Mode::child)
        return d23bs_write_message(s.child_write_fd, data, length);
    int code = d23bs_pipe_ok;
    Pipe_child* child = channels_of(name, code);
    return child != nullptr ? d23bs_write_message(child->write_fd, data, length) : code;
}

int d23bs_pipe_receive(const char* name, std::vector<char>& data)
{
    Link_state& s = state();
    data.clear();
    if (s.mode == Mode::child)
        return d23bs_read_message(s.child_read_fd, data, {}, s.read_wait);
    int code = d23bs_pipe_ok;
    Pipe_child* child = channels_of(name, code);
    if (child == nullptr)
        return code;
    // A partner that ended before it ever opened its end for writing
    // leaves no end of data to see: its end is asked for instead.
    return d23bs_read_message(child->read_fd, data, [child] { return !d23bs_process_running(child->pid); },
                              s.read_wait);
}

void d23bs_pipe_close_child(const char* name)
{
    Link_state& s = state();
    if (s.mode == Mode::child) {
        close_fd(s.child_read_fd);
        close_fd(s.child_write_fd);
        for (const std::string* path : {&s.child_first_fifo, &s.child_second_fifo})
            if (!path->empty())
                ::unlink(path->c_str());
        s.child_first_fifo.clear();
        s.child_second_fifo.clear();
        return;
    }
    if (name == nullptr || *name == '\0')
        return;
    const std::string key = cut_name(name);
    for (auto it = s.children.begin(); it != s.children.end(); ++it)
        if (it->name == key) {
            release(*it, end_grace_seconds);
            s.children.erase(it);
            return;
        }
}

void d23bs_pipe_close_all()
{
    Link_state& s = state();
    if (s.mode == Mode::child) {
        d23bs_pipe_close_child(nullptr);
        return;
    }
    for (Pipe_child& child : s.children)
        release(child, end_grace_seconds);
    s.children.clear();
}

D23bs_pipe_child_info d23bs_pipe_child(const char* name)
{
    D23bs_pipe_child_info info;
    if (const Pipe_child* child = find_child(name)) {
        info.pid = child->pid;
        info.folder = child->folder;
        info.first_fifo = child->first_fifo;
        info.second_fifo = child->second_fifo;
    }
    return info;
}
