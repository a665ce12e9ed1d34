#pragma once

// What the system tells of this process's threads, for tests of the threads
// the program starts: which there are and which signals one holds.

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <thread>

inline std::set<long> threads_here()
{
    std::set<long> ids;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                ids.insert(std::strtol(entry->d_name, nullptr, 10));
        ::closedir(dir);
    }
    return ids;
}

// A line of a thread's status, from its text on.
inline std::string thread_status_line(long thread, const std::string& start)
{
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(start, 0) == 0)
            return line.substr(start.size());
    return {};
}

// The signals a thread of this process holds, once it waits: a thread
// starts with all of them held until it takes its creator's mask.
inline unsigned long long held_once_waiting(long thread)
{
    for (int i = 0; i < 5000 && thread_status_line(thread, "State:").find('S') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::stoull(thread_status_line(thread, "SigBlk:"), nullptr, 16);
}

inline bool holds(unsigned long long mask, int signal) { return (mask >> (signal - 1)) & 1u; }
