#pragma once

// A shared library loaded while the program runs, for what few runs need:
// its mapping and relocation then cost only the runs that use it. The
// caller binds the functions it calls by name into a table of its own; a
// loaded library stays for the rest of the process.

#include <string>

// Opens the library by its run-time name, found as the dynamic linker finds
// the program's own libraries; null with the reason in *why.
void* zor_library_open(const char* name, std::string* why);
// Closes a library that no table holds functions of.
void zor_library_close(void* library);
// The address of a symbol of an open library; null with the reason.
void* zor_library_symbol(void* library, const char* library_name, const char* symbol, std::string* why);

// Binds one function of the library into *slot; false with the reason.
template <typename F>
bool zor_library_bind(void* library, const char* library_name, const char* symbol, F* slot, std::string* why)
{
    void* address = zor_library_symbol(library, library_name, symbol, why);
    if (address == nullptr)
        return false;
    *slot = reinterpret_cast<F>(address);
    return true;
}
