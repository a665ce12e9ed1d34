#include "runtime/zor_library.h"

#include <dlfcn.h>

void* zor_library_open(const char* name, std::string* why)
{
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        *why = reason != nullptr ? reason : std::string(name) + " cannot be loaded";
    }
    return library;
}

void zor_library_close(void* library)
{
    if (library != nullptr)
        ::dlclose(library);
}

void* zor_library_symbol(void* library, const char* library_name, const char* symbol, std::string* why)
{
    void* address = library != nullptr ? ::dlsym(library, symbol) : nullptr;
    if (address == nullptr)
        *why = std::string(library_name) + " has no " + symbol;
    return address;
}
