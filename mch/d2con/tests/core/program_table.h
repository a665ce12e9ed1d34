#pragma once

// A table of KEX statements run as one program by `engine -batch`: each
// statement is followed by the printing of an expression, and each printed
// value is looked for in the program's output.

#include <initializer_list>
#include <string>
#include <vector>

struct Program_case {
    const char* statement;  // sets r
    const char* expression; // printed after it
    const char* printed;
};

// Runs the program (the functions and setup it needs, then the cases) in a
// cleared scratch directory and checks each case; what the program printed.
std::string run_program_table(const char* name, const std::string& program, const std::vector<Program_case>& cases);

// Runs `show` (which reads the model m) after the journal j.kex is replayed
// and after the saved model file is loaded, each in a fresh process, and
// looks for the expected output in both.
void expect_replayed_and_loaded(const std::string& prelude, const char* model_file, const std::string& show,
                                const std::string& expected);

// Runs make.kex (already written) with the journal j.kex, looks for the
// expected output and for each statement in the journal.
void expect_journalled_run(const std::string& expected, std::initializer_list<const char*> statements);
