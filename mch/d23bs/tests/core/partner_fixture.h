#pragma once

// The partner stand-in (partner_standin.cpp) started by the tests in this
// process: a script of its lines in the case's directory, the record it
// keeps beside it.

#include <string>
#include <vector>

// The stand-in program.
const char* standin_program();
// Writes the script and answers the stand-in's argument list (argument
// zero first) that follows it and records into "record.txt".
std::vector<std::string> standin_arguments(const std::string& script);
// The stand-in's record so far, its lines.
std::vector<std::string> standin_record();
// Whether the line is in the record.
bool standin_recorded(const std::string& line);
// The entries of the directory whose names begin with the prefix.
std::vector<std::string> entries_starting(const std::string& directory, const std::string& prefix);
// True when no process of the id exists any more (reaped, not a zombie).
bool process_gone(int pid);
// Waits until the process has ended (it may still wait to be reaped).
void await_process_end(int pid);
