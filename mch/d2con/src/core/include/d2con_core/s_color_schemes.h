#pragma once

// The colour schemes of the 2D construction module. At start-up the module
// takes "boy", "girl" and "screendump" out of the process's list and
// appends its ten schemes; a selected "screendump" stays selected (now the
// module's), a selected "boy" or "girl" leaves no selection, so the first
// scheme of the list is the one in force.

#include <string>
#include <vector>

class options_class;

// The names of the module's schemes, in the order they are appended.
const std::vector<std::string>& d2con_color_scheme_names();
// The X resource lines of one of them (empty for another name).
std::vector<std::string> d2con_color_scheme_lines(const std::string& name);
// The edit of the start-up on the process's list and the selection.
void d2con_install_color_schemes(options_class& options);
