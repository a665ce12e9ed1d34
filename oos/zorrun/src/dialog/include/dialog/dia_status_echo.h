#pragma once

// What the program prints while its windows are up (the save's and the
// plot's reports, the messages of the libraries, a script's output) is
// also shown in the status line, a line at a time: a user without a
// terminal sees it there. The terminal keeps getting everything.

#include "runtime/mes_print.h"

#include <cstddef>
#include <string>
#include <vector>

// Turns printed bytes into the lines the status line shows: runs of blanks
// become one blank, a line's ends are trimmed and empty lines dropped; an
// indented line that follows a line ending in "..." finishes that line
// (the save's "Writing ... ..." and its "    Done.").
class Dia_status_lines {
public:
    // The lines that these bytes complete, in order.
    std::vector<std::string> add(const char* data, std::size_t size);

private:
    std::string partial_;  // printed since the last line feed, as printed
    std::string open_;     // the last line shown, when it ends in "..."
};

// Echoes both print streams into the status line from now on (once; the
// sinks in force before keep getting every byte).
void dia_echo_prints_in_status();
