#pragma once

// What the dialog tests read back from a journal file: its text, and how
// many edit statements it holds.

#include <fstream>
#include <sstream>
#include <string>

inline std::string dia_test_file_text(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int dia_test_edits_in_text(const std::string& journal)
{
    int n = 0;
    for (std::size_t at = journal.find("edit ("); at != std::string::npos; at = journal.find("edit (", at + 1))
        ++n;
    return n;
}

inline int dia_test_edits_in(const char* path) { return dia_test_edits_in_text(dia_test_file_text(path)); }
