// The main of every GoogleTest program. Every run of a program gets a
// scratch directory of its own, made new under the TMPDIR it starts with:
// CTest runs each case as a process of its own and the whole program beside
// them, all with the same TMPDIR, and no two of them ever share a
// directory. The run's directory is the working directory, the TMPDIR and
// (a home inside it) the HOME from the start, so that what environments and
// suites set up before the first case stays there too; each case then gets
// a sub-directory of its own, with a HOME of its own inside, as its working
// directory and TMPDIR.
//
// A run that passed leaves nothing behind (its process may keep paths into
// an earlier case's directory until it ends); a failed run keeps its
// directories and says where. Without TMPDIR (a program started by hand)
// the run's directory is a new one under /tmp.
//
// Listing the cases makes no directory; the child process of a death test
// stays in the directory of its case.
//
// ZOR_GUI_KEEP_DIR, unless set, becomes the build's folder for the
// screenshots of failed comparisons (the graphical harness reads it).
//
// --zor_case_timeout=N gives every case N seconds (zor_test_watch.h).
//
// The list of the cases (--gtest_list_tests) is what CTest's discovery
// names the tests from: a parameter's printed value stays beside a case
// only where the discovery turns it into the name's last part ("Case/0  #
// GetParam() = 24" becomes "Case/24") and the value holds no blank.
// Elsewhere the discovery would keep the whole comment in the test's name:
// CTest's cost file ("name runs seconds" a line) cannot hold a name with
// blanks, so such a test never started by its cost, and a printed pointer
// changed the name every run. There the name is GoogleTest's own.

#include <gtest/gtest.h>

#include "zor_test_paths.h"
#include "zor_test_watch.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Makes `dir` (with a home inside) the working directory, TMPDIR and HOME.
bool enter(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir / "home", ec);
    if (!ec)
        fs::current_path(dir, ec);
    if (ec)
        return false;
    ::setenv("TMPDIR", dir.c_str(), 1);
    ::setenv("HOME", (dir / "home").c_str(), 1);
    return true;
}

class Scratch_per_test : public ::testing::EmptyTestEventListener {
public:
    explicit Scratch_per_test(fs::path base) : base_(std::move(base)) {}

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::string leaf = std::string(info.test_suite_name()) + "." + info.name();
        // Parameterised names carry slashes.
        for (char& c : leaf)
            if (c == '/')
                c = '_';
        current_ = base_ / leaf;
        if (!enter(current_))
            ADD_FAILURE() << "no scratch directory " << current_;
    }

private:
    fs::path base_;
    fs::path current_;
};

// Ends the program when a case runs past its deadline: a case that hangs
// (a modal wait whose input went astray, a program that never answers)
// fails at once with its name and what it waited for, instead of taking
// the whole run into CTest's limit. A thread of its own, since the case's
// thread is the one that hangs; it only sleeps between cases.
class Case_watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Case_watchdog(double seconds) : limit_(seconds), thread_([this] { watch(); }) {}
    ~Case_watchdog() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void OnTestStart(const ::testing::TestInfo& info) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            name_ = std::string(info.test_suite_name()) + "." + info.name();
            waiting_for_.clear();
            deadline_ = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(limit_));
            armed_ = true;
        }
        wake_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
    }

    void note(const char* what)
    {
        // A death test's child (a fork) may find the lock taken by a thread
        // it does not have: the note is a diagnostic, never worth a hang.
        // The watchdog itself holds the lock for a moment after each case's
        // start: a few short tries, so that the note is not lost to it.
        std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
        for (int tries = 0; tries < 200 && !lock.try_lock(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (lock.owns_lock())
            waiting_for_ = what != nullptr ? what : "";
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (!armed_) {
                wake_.wait(lock);
                continue;
            }
            if (wake_.wait_until(lock, deadline_) != std::cv_status::timeout || !armed_ || stop_)
                continue;
            if (std::chrono::steady_clock::now() < deadline_)
                continue;
            std::string text = "\n[  FAILED  ] " + name_ + ": the case ran past its deadline of " +
                               std::to_string(static_cast<long>(limit_)) + " s";
            text += waiting_for_.empty() ? " (no wait of the harness was open)"
                                         : "; it waited for " + waiting_for_;
            text += "\n";
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fflush(stderr);
            std::fflush(stdout);
            std::_Exit(1);
        }
    }

    double limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string name_;
    std::string waiting_for_;
    std::chrono::steady_clock::time_point deadline_{};
    bool armed_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Case_watchdog* watchdog = nullptr;

// A line of GoogleTest's list of cases as the discovery should read it
// (see the top of the file).
std::string listed_for_discovery(const std::string& line)
{
    static const std::string marker = "  # GetParam() = ";
    const std::size_t at = line.find(marker);
    if (at == std::string::npos || line.compare(0, 2, "  ") != 0)
        return line;
    const std::string name = line.substr(0, at);
    const std::string value = line.substr(at + marker.size());
    const std::size_t slash = name.rfind('/');
    const std::string last = slash == std::string::npos ? "" : name.substr(slash + 1);
    const bool index = !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
    const bool plain = !value.empty() && value.find_first_of(" \t#;[]") == std::string::npos;
    return index && plain ? line : name;
}

// The list of the cases, each line as listed_for_discovery gives it.
int list_cases()
{
    std::fflush(stdout);
    const int capture = ::memfd_create("zor_case_list", 0);
    const int saved = capture < 0 ? -1 : ::dup(STDOUT_FILENO);
    if (saved < 0 || ::dup2(capture, STDOUT_FILENO) < 0) {
        if (capture >= 0)
            ::close(capture);
        if (saved >= 0)
            ::close(saved);
        return RUN_ALL_TESTS();
    }
    const int status = RUN_ALL_TESTS();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string text;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(capture, buffer, sizeof buffer, at);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    ::close(capture);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = text.size();
        std::string line = listed_for_discovery(text.substr(from, end - from));
        if (ended)
            line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        from = end + 1;
    }
    std::fflush(stdout);
    return status;
}

// --zor_case_timeout=N (seconds) taken out of the arguments; 0 without it.
double take_case_timeout(int& argc, char** argv)
{
    static const char flag[] = "--zor_case_timeout=";
    double seconds = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0) {
            char* end = nullptr;
            const double value = std::strtod(argv[i] + sizeof flag - 1, &end);
            if (end != nullptr && *end == '\0' && value > 0)
                seconds = value;
            else
                std::cerr << "ignored: " << argv[i] << " (seconds expected)\n";
            continue;
        }
        argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    argc = kept;
    return seconds;
}

} // namespace

void zor_test_waiting_for(const char* what)
{
    if (watchdog != nullptr)
        watchdog->note(what);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const double case_timeout = take_case_timeout(argc, argv);
    ::setenv("ZOR_GUI_KEEP_DIR", ZOR_GUI_KEEP_DIR, 0);
    // The child of a death test goes on in the directory of its case.
    if (GTEST_FLAG_GET(list_tests))
        return list_cases();
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        return RUN_ALL_TESTS();

    const char* tmp = std::getenv("TMPDIR");
    const bool given = tmp != nullptr && *tmp != '\0';
    const fs::path parent = given ? fs::absolute(tmp) : fs::path("/tmp");
    std::string pattern = (parent / (given ? "run.XXXXXX" : "zor_tests.XXXXXX")).string();
    // Open to the other users that cases run programs as (reservations
    // between two logins): what cases write is no secret.
    if (::mkdtemp(pattern.data()) == nullptr || ::chmod(pattern.c_str(), 0755) != 0 || !enter(pattern)) {
        std::cerr << "no scratch directory under " << parent << "\n";
        return 1;
    }
    const fs::path base = pattern;
    if (!given)
        std::cerr << "scratch directories in " << base.string() << "\n";

    ::testing::UnitTest::GetInstance()->listeners().Append(new Scratch_per_test(base));
    if (case_timeout > 0) {
        watchdog = new Case_watchdog(case_timeout);
        ::testing::UnitTest::GetInstance()->listeners().Append(watchdog);
    }
    const int status = RUN_ALL_TESTS();

    std::error_code ignored;
    fs::current_path(parent, ignored);
    if (status != 0)
        std::cerr << "the scratch directories of the run are kept in " << base.string() << "\n";
    else
        fs::remove_all(base, ignored);
    return status;
}
