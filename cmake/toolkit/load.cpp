// The late load of the toolkit in a program linked with its stub table
// (stubs.cmake): the libraries opened once, in the table's order (Motif
// first, so that its VendorShell wins over libXt's when the libraries bind
// to each other), then every function's slot and every variable filled.
// A library or name that is not there ends the program with a message:
// nothing of the display can work without it.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
// The generated table.
extern void* zor_toolkit_slots[];
extern const std::uint32_t zor_toolkit_function_count;
extern const char zor_toolkit_function_names[];
extern void** const zor_toolkit_variables[];
extern const char zor_toolkit_variable_names[];
extern const char zor_toolkit_libraries[];

// The frame's display opening and the resolver call it before the first
// use of the toolkit.
__attribute__((visibility("hidden"))) void zor_toolkit_load();
}

namespace {

[[noreturn]] void fail(const char* what, const char* name, const char* why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: cannot load the display %s %s: %s\n", program_invocation_short_name, what, name,
                 why != nullptr ? why : "not found");
    _exit(1);
}

void* find(const std::vector<void*>& libraries, const char* name)
{
    for (void* library : libraries)
        if (void* address = dlsym(library, name))
            return address;
    return nullptr;
}

void load_all()
{
    std::vector<void*> libraries;
    for (const char* name = zor_toolkit_libraries; *name != '\0'; name += std::strlen(name) + 1) {
        void* library = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
            fail("library", name, dlerror());
        libraries.push_back(library);
    }
    // The variables first: a thread that finds its function's slot filled
    // finds them filled as well.
    const char* name = zor_toolkit_variable_names;
    for (std::size_t i = 0; zor_toolkit_variables[i] != nullptr; ++i, name += std::strlen(name) + 1) {
        void* address = find(libraries, name);
        if (address == nullptr)
            fail("variable", name, dlerror());
        *zor_toolkit_variables[i] = *static_cast<void**>(address);
    }
    name = zor_toolkit_function_names;
    for (std::uint32_t i = 0; i < zor_toolkit_function_count; ++i, name += std::strlen(name) + 1) {
        void* address = find(libraries, name);
        if (address == nullptr)
            fail("function", name, dlerror());
        __atomic_store_n(&zor_toolkit_slots[i], address, __ATOMIC_RELEASE);
    }
}

} // namespace

void zor_toolkit_load()
{
    static std::once_flag loaded;
    std::call_once(loaded, load_all);
}
