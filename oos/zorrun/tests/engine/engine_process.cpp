/*
 * Starts programs as child processes in the current folder, waits for them under a time limit and
 * hands back their exit status and output. Control runs from start_program, which forks, redirects
 * and execs, to finish_program, which polls, kills on timeout, reaps the child and reads its two
 * output files; the engine wrappers build an argument vector for this pair. An in_child callable
 * runs between fork and exec, so engine_without_root and on_small_disks prepare folders in the
 * parent and return the rest as such a callable. Output files, "site" and temporaries are looked
 * up in the current folder, so clear_scratch belongs before them.
 */
#include "engine_process.h"

#include <algorithm>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

// Call this after the case has made its files: ownership changes for what exists now, and files
// root adds later stay root's. The output files of start_program are no obstacle, since the child
// opens them before this callable changes the user.
std::function<void()> engine_without_root()
{
    if (::geteuid() != 0)
        return [] {};
    constexpr uid_t nobody = 65534;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::current_path()))
        (void)::chown(e.path().c_str(), nobody, nobody);
    (void)::chown(fs::current_path().c_str(), nobody, nobody);
    // The unprivileged user must be able to pass through each parent folder to reach the scratch
    // directory: for /tmp/a/b this adds the execute bit for others on /tmp/a/b, /tmp/a and /tmp,
    // and stops before the root.
    for (fs::path p = fs::current_path(); p != p.root_path(); p = p.parent_path())
        fs::permissions(p, fs::perms::others_exec, fs::perm_options::add);
    return [] {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Status 126 keeps a failure here apart from the 127 of a failed exec.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(126);
    };
}

std::function<void()> on_small_disks(const std::vector<Small_disk>& disks)
{
    for (const Small_disk& disk : disks)
        fs::create_directories(disk.folder);
    // Taken in the parent and captured, because inside a new user namespace without a map the ids
    // read as the overflow id, not the real one.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return [disks, uid, gid] {
        // The kernel takes an id map in one single write, so a short write counts as failure and
        // is not continued.
        const auto write_file = [](const char* path, const std::string& text) {
            const int fd = ::open(path, O_WRONLY);
            const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        // Root needs just the mount namespace. Another user becomes root of a new user namespace,
        // which gives the right to mount: uid 1000 writes "0 1000 1", one id mapped from 0 inside
        // to 1000 outside. setgroups must be denied before gid_map, or the kernel refuses an
        // unprivileged group map.
        bool ready = uid == 0 ? ::unshare(CLONE_NEWNS) == 0
                              : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
                                    write_file("/proc/self/setgroups", "deny") &&
                                    write_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                                    write_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        // The mounts stay in this namespace.
        ready = ready && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        for (const Small_disk& disk : disks) {
            const std::string size = "size=" + std::to_string(disk.bytes);
            // A disk's bytes should be above 0, since tmpfs reads size=0 as no limit. After the
            // first failure ready stays false, so the remaining disks are neither mounted nor
            // filled.
            ready = ready && ::mount("tmpfs", disk.folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
            const std::string fill = disk.folder + "/fill";
            const int fd = ready ? ::open(fill.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : -1;
            const std::string bytes(static_cast<std::size_t>(disk.filled), 'f');
            // With bytes 8192 and filled 4096, one page is taken and one is left. A filled larger
            // than the disk ends in a short write and so in the refusal below; 0 leaves an empty
            // fill file.
            ready = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            if (fd >= 0)
                ::close(fd);
        }
        // The program is never executed then, and the caller sees small_disks_refused as the exit
        // status in Engine_result.
        if (!ready)
            ::_exit(small_disks_refused);
    };
}

void clear_scratch()
{
    // With the error code, a folder that cannot be opened gives an empty loop, and an entry that
    // cannot be removed is left behind without an exception.
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path(), error))
        fs::remove_all(e.path(), error);
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A missing file gives an empty string, the same as an empty file, so a test that must tell them
// apart has to check for existence itself.
std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

Engine_process start_program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                             const std::function<void()>& in_child)
{
    // Numbers the runs of this test process, so that run1.out and run2.out of programs alive at
    // the same time do not collide. The paths are absolute and made before the fork, so parent and
    // child agree on them.
    static int counter = 0;
    const std::string base = (fs::current_path() / ("run" + std::to_string(++counter))).string();
    Engine_process process;
    process.out_path = base + ".out";
    process.err_path = base + ".err";
    const std::string home = fs::current_path().string();
    process.pid = ::fork();
    if (process.pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("DISPLAY");
        // Applied after HOME and DISPLAY, so an entry can override both. The split is at the first
        // '=': "A=b=c" sets A to "b=c", and "A=" sets it empty, while "A" removes it.
        for (const std::string& e : env) {
            const auto eq = e.find('=');
            if (eq == std::string::npos)
                ::unsetenv(e.c_str());
            else
                ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        // Files take the output instead of pipes: the parent reads nothing until the program has
        // ended, and a full pipe would block the child. Standard input from /dev/null gives end of
        // file at once.
        const int out = ::open(process.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(process.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::dup2(null, 0);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // Runs last before the exec, with output already redirected, so that limits or a changed
        // user apply to the program and not to the setup above. execv does not search PATH, so
        // argv[0] has to be a path.
        if (in_child)
            in_child();
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return process;
}

// Call it once per process, since it reaps the child and the status is gone afterwards. A child
// that ended earlier is picked up by the first waitpid without any sleep.
Engine_result finish_program(const Engine_process& process, double timeout_s)
{
    Engine_result result;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    while (::waitpid(process.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(timeout_s)) {
            ::kill(process.pid, SIGKILL);
            ::waitpid(process.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Exit 3 gives 3; a run killed at the timeout gives 128 + 9 = 137. The files are read only
    // now, when the program can write no more to them.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_text(process.out_path);
    result.err = read_text(process.err_path);
    return result;
}

Engine_result run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env, double timeout_s,
                          const std::function<void()>& in_child)
{
    return finish_program(start_program(argv, env, in_child), timeout_s);
}

std::vector<std::string> temporaries_of(const std::string& target)
{
    // For the target "m.mod" this matches ".m.mod.part-abc123"; a name shorter than the prefix
    // compares unequal. The order of the result is that of the directory and not sorted.
    const std::string prefix = "." + target + ".part-";
    std::vector<std::string> found;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path(), error)) {
        const std::string name = e.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0)
            found.push_back(name);
    }
    return found;
}

Interrupted_write interrupt_engine_write(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
                                        const std::string& target, int signal_number, double timeout_s, double after_s)
{
    // The signals the engine handles reach it whatever this process ignores.
    const Engine_process process = start_program(engine_arguments(arguments), env, [] {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
    });
    Interrupted_write interrupted;
    const auto start = std::chrono::steady_clock::now();
    // Asked without reaping: finish_program takes the status.
    const auto running = [&] {
        // With WNOHANG waitid also returns 0 when nothing has happened, leaving si_pid at 0, which
        // here means still running. WNOWAIT leaves the exit status in place for finish_program.
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    };
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(timeout_s) && running()) {
        if (temporaries_of(target).empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            continue;
        }
        if (after_s > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(after_s));
        ::kill(process.pid, SIGSTOP);
        // The stop takes effect some time after kill returns (a rename under
        // way completes first): the file is looked at once it has.
        const auto asked = std::chrono::steady_clock::now();
        siginfo_t stopped{};
        while (std::chrono::steady_clock::now() - asked < std::chrono::seconds(5)) {
            // Cleared before each call, so that a non-zero si_pid can only come from this call. An
            // exit ends the wait too, as an engine that finished before the stop would never
            // report one.
            stopped = siginfo_t{};
            if (::waitid(P_PID, static_cast<id_t>(process.pid), &stopped, WSTOPPED | WEXITED | WNOHANG | WNOWAIT) !=
                    0 ||
                stopped.si_pid != 0)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Stopped: the temporary file still there means the write is not over.
        interrupted.signalled = stopped.si_code == CLD_STOPPED;
        // If the file has gone by the time of the stop, the write was over and caught stays false,
        // though signalled is true. The signal sent to the stopped engine stays pending until
        // SIGCONT lets it act; an engine that has ended is not yet reaped, so its pid cannot
        // belong to another process.
        interrupted.caught = interrupted.signalled && !temporaries_of(target).empty();
        ::kill(process.pid, signal_number);
        ::kill(process.pid, SIGCONT);
        break;
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time already used comes off the limit: 60 with 12 spent leaves 48. At least one second
    // remains for the engine to react to the signal.
    interrupted.result = finish_program(process, std::max(1.0, timeout_s - spent));
    return interrupted;
}

Engine_process start_engine(const std::vector<std::string>& arguments, const std::vector<std::string>& env)
{
    return start_program(engine_arguments(arguments), env, {});
}

Engine_result run_engine(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
                         const std::function<void()>& in_child)
{
    return run_program(engine_arguments(arguments), env, 60, in_child);
}

// {"-batch"} becomes the engine path, "-config_dir", the absolute path of "site", "-batch". The
// option is looked for as a whole argument, so "-config_dir_user" alone does not count as naming
// one. Without it the call also creates "site" in the current folder.
std::vector<std::string> engine_arguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{ENGINE_PATH};
    if (std::find(arguments.begin(), arguments.end(), "-config_dir") == arguments.end()) {
        argv.push_back("-config_dir");
        argv.push_back(scratch_site());
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

std::string scratch_site()
{
    std::filesystem::create_directories("site");
    return (std::filesystem::current_path() / "site").string();
}

Engine_result run_engine_as_given(const std::vector<std::string>& arguments, const std::vector<std::string>& env)
{
    std::vector<std::string> argv{ENGINE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_program(argv, env, 60);
}

// Turn i makes a line from (i, 0) to (i, 10), for i from 0 to lines - 1. The "saved" after the
// save shows in the output whether the program got past it.
std::string big_save_program(const std::string& save, int lines)
{
    return "o = search_obj(\"origin\", model())\n"
           "z = search_obj(\"zero_length\", model())\n"
           "i = 0\n"
           "while i < " + std::to_string(lines) + " do\n"
           "  a = point_relative(o, length_absolute(i), length_absolute(0))\n"
           "  b = point_relative(o, length_absolute(i), length_absolute(10))\n"
           "  l = line_pointpoint(z, {\"solid\", 0.5}, \"is_limited\", a, b)\n"
           "  i = i + 1\n"
           "end\n" +
           save + "\n`saved` nl\n";
}

std::string writes_of(const std::string& out)
{
    std::string lines;
    // "Writing " counts anywhere in a line, and the text before it is dropped. A last line without
    // a newline is taken to the end of the output and gets one.
    for (std::size_t at = out.find("Writing "); at != std::string::npos; at = out.find("Writing ", at + 1))
        lines += out.substr(at, out.find('\n', at) - at) + "\n";
    return lines;
}

std::string saved_model_without_run(std::string bytes)
{
    // The time is matched in a copy with each byte XORed with 0xA5. That keeps length and offsets,
    // so a match at a position in plain is blanked at the same position in bytes.
    std::string plain = bytes;
    for (char& ch : plain)
        ch = static_cast<char>(static_cast<unsigned char>(ch) ^ 0xA5u);
    static const std::regex saved("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}");
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), saved); it != std::sregex_iterator(); ++it)
        bytes.replace(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()),
                      static_cast<std::size_t>(it->length()), '\0');
    // The host word comes from the machine running the test, so the sessions of a model written on
    // another host stay as they are.
    const auto host = static_cast<uint32_t>(gethostid()) & 0x0fffffffu;
    for (const bool big_endian : {true, false}) {
        std::string word(4, '\0');
        for (int i = 0; i < 4; ++i)
            word[static_cast<std::size_t>(i)] = static_cast<char>(host >> (8 * (big_endian ? 3 - i : i)));
        // Both byte orders are tried: host 0x01234567 is searched as 01 23 45 67 and as 67 45 23
        // 01. The word itself stays, the eight bytes after it become zero, and the search goes on
        // behind them. Zeroing instead of cutting keeps the size, so a difference in length still
        // shows in a comparison.
        for (std::size_t at = bytes.find(word); at != std::string::npos && at + 12 <= bytes.size();
             at = bytes.find(word, at + 12))
            bytes.replace(at + 4, 8, 8, '\0');
    }
    return bytes;
}
