#pragma once

// Reading what a KEX program run by the engine printed, and replaying a
// journal in a fresh process.

#include "d23_programs.h"
#include "engine_process.h"

#include <string>

// The run's output between the marker lines "<name>" and "</name>".
inline std::string between(const std::string& out, const std::string& name)
{
    const auto from = out.find("<" + name + ">\n");
    const auto to = out.find("</" + name + ">", from);
    if (from == std::string::npos || to == std::string::npos)
        return "(no " + name + " in the output)";
    return out.substr(from + name.size() + 3, to - from - name.size() - 3);
}

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The journal alone in a fresh scratch folder, run by `check` (a program
// that starts with kex("j.kex") and has the value functions).
inline Engine_result replay_journal(const std::string& journal, const std::string& check)
{
    clear_scratch();
    write_text("j.kex", journal);
    write_text("check.kex", std::string(value_functions) + "kex(\"j.kex\")\n" + check);
    return run_engine({"-batch", "-start", "check.kex"});
}

// A table file with a nested table named relative to it ("!sub.tab"),
// whose rows M12 and M22 refer to the lines 12 and 22 of the nested one.
inline const char* const nested_sub_file = "-----------------------\n"
                                           "| int a    | flt k    |\n"
                                           "|          |          |\n"
                                           "|          |          |\n"
                                           "-----------------------\n"
                                           "|       12 |      1.5 |\n"
                                           "|       22 |      2.5 |\n"
                                           "-----------------------\n";
inline const char* const nested_main_file = "-----------------------\n"
                                            "| str n    | tab s    |\n"
                                            "|          | !sub.tab |\n"
                                            "|          | int a    |\n"
                                            "-----------------------\n"
                                            "| M12      |       12 |\n"
                                            "| M22      |       22 |\n"
                                            "-----------------------\n";
