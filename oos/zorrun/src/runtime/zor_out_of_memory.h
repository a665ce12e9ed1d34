#pragma once

// Ends the program when memory cannot be had: there is no sound way on.
// `where` names the allocating service in the report.
[[noreturn]] void zor_out_of_memory(const char* where) noexcept;
