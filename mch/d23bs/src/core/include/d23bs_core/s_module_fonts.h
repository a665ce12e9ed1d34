#pragma once

// The output fonts and user line styles of every module, registered with
// the graphic output drivers at start-up: each file f of a module's folder
// "#/<module>/fonts" gives the fonts f + "Bold", f and f + "Light" (all
// reading that file); each line of "#/<module>/linestyles/dashlist.dlf"
// (read only when the fonts folder exists) gives a user line style.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The run lengths of a dash list line: alternately drawn ("-") and gap
// (blank) runs, starting with a drawn run (of length 0 when the line starts
// with a blank). An empty line gives no runs; a line with any other
// character is no dash list (none), except for the carriage return of a
// file with CR LF line ends, which is left out.
std::optional<std::vector<uint16_t>> d23bs_dash_runs(const std::string& line);

// Registers the fonts and line styles of every registered application, in
// application order.
void d23bs_register_module_fonts();
