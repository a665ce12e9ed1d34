#include "partner_fixture.h"

#include "zor_test_paths.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

const char* standin_program() { return PARTNER_STANDIN; }

std::vector<std::string> standin_arguments(const std::string& script)
{
    const fs::path dir = fs::current_path();
    // The temporary stream closes at the semicolon, so the script is on disk before any start.
    std::ofstream(dir / "script.txt") << script;
    return {"partner_standin", (dir / "script.txt").string(), (dir / "record.txt").string()};
}

std::vector<std::string> standin_record()
{
    std::ifstream in(fs::current_path() / "record.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool standin_recorded(const std::string& line)
{
    for (const std::string& l : standin_record())
        if (l == line)
            return true;
    return false;
}

std::vector<std::string> entries_starting(const std::string& directory, const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a directory that cannot be opened yields an empty list instead of
    // throwing.
    for (const fs::directory_entry& e : fs::directory_iterator(directory, error)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

// Signal 0 only probes; a zombie still counts as existing.
bool process_gone(int pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

void await_process_end(int pid)
{
    // An ended child that nobody reaped is a zombie: state 'Z'.
    for (int i = 0; i < 1000; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        std::getline(stat, text);
        // The name in parentheses may itself hold ")", so the last one counts: in "7 (a) b) Z 1"
        // the state is two characters on.
        const std::size_t paren = text.rfind(')');
        if (text.empty() || (paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] == 'Z'))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
