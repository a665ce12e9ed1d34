#pragma once

// The contour test tool: reads a segment fixture and prints the chain that
// an offset, a rounding or a cut of it gives.
//   offset D [R1 [R2]] FILE
//   round R FILE
//   cut FILE              (every segment an element, "@ X Y" its pick)

#include <string>
#include <vector>

// Answers the exit status; the printed text goes to *out, messages to *err.
int contour_tool_run(const std::vector<std::string>& args, std::string* out, std::string* err);
