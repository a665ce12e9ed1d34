#pragma once

// A table of KEX statements run as one program by `engine -batch`: each
// statement is followed by the printing of an expression, and each printed
// value is looked for in the program's output.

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
