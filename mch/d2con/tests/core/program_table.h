#pragma once

// A table of KEX statements run as one program by `engine -batch`: each
// statement is followed by the printing of an expression, and each printed
// value is looked for in the program's output.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct Program_case {
    const char* statement;  // sets r
    const char* expression; // printed after it
    const char* printed;
};

// Runs the program (the functions and setup it needs, then the cases) in a
// cleared scratch directory and checks each case; what the program printed.
std::string run_program_table(const char* name, const std::string& program, const std::vector<Program_case>& cases);

// The program's output holds the message text exactly that many times.
void expect_message_count(const std::string& out, const char* text, std::size_t times);

// What a statement reports stands between the line printed before it and
// its own: each case's message there, or no message line for "".
void expect_case_messages(const std::string& out, const std::vector<const char*>& messages);

// A statement that sets r, what the expression prints after it, and the
// message it gives ("" for none).
struct Message_case {
    const char* statement;
    const char* printed;
    const char* message;
};

// Runs the cases as run_program_table does, each printing `expression`,
// then checks their messages; what the program printed.
std::string run_message_cases(const char* name, const std::string& program, const char* expression,
                              const std::vector<Message_case>& cases);

// Each statement run alone prints `printed` for `expression` and reports
// its messages in the order given.
struct Program_refusal {
    const char* statement;
    std::vector<const char*> messages;
};
void expect_refusals(const std::string& program, const char* expression, const char* printed,
                     const std::vector<Program_refusal>& refusals);

// Runs `make` (which saves a model) and then, in a fresh engine, `load`
// (which reads it back), each in the same cleared scratch directory, and
// looks for each line in what they printed; both outputs.
std::pair<std::string, std::string> run_saved_and_loaded(const std::string& make, const std::vector<std::string>& made,
                                                         const std::string& load,
                                                         const std::vector<std::string>& loaded);

// Runs `show` (which reads the model m) after the journal j.kex is replayed
// and after the saved model file is loaded, each in a fresh process, and
// looks for the expected output in both.
void expect_replayed_and_loaded(const std::string& prelude, const char* model_file, const std::string& show,
                                const std::string& expected);

// Runs make.kex (already written) with the journal j.kex, looks for the
// expected output and for each statement in the journal.
void expect_journalled_run(const std::string& expected, std::initializer_list<const char*> statements);
