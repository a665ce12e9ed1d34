#pragma once

// Running KEX programs on a fresh model, in process, on the basic module
// with the geometry application "geo" beside it.

#include "geo_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Program_run {
    std::string output;   // what was printed, then "status <n>"
    std::string journal;  // the journal written, when asked for
    Zor_object* model = nullptr;
};

// Runs a program text (or file) on a fresh model; the folder of a file is
// left out of error lines. With `journal` the run writes a journal.
Program_run run_kex_text(const std::string& text, bool journal = false, bool batch = true);
Program_run run_kex_file(const std::string& path, bool journal = false, bool batch = true);

// The folder of the test's fixture programs.
std::string programs_folder();
std::string read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& text);

// Runs the test runner in a process of its own with the arguments, its
// standard output into the file; the exit status, -1 when it could not be
// started.
// The home directory the runner is started with (made when missing).
std::string runner_home();
int run_runner(const std::vector<std::string>& arguments, const std::string& output);
