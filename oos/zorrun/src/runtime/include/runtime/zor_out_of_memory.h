#pragma once

// Ends the program when memory cannot be had: there is no sound way on.
// `where` names the allocating service in the report.
[[noreturn]] void zor_out_of_memory(const char* where) noexcept;

// Makes a failing operator new end through the same fatal path instead of
// throwing std::bad_alloc past code that cannot handle it (nothrow forms
// included). Idempotent; fut_init and the allocator call it, so programs
// need not.
void zor_install_new_handler() noexcept;
