// The late load of a group of libraries in a program linked with their
// stub table (stubs.cmake): the libraries opened once, in the table's
// order (for the toolkit Motif first, so that its VendorShell wins over
// libXt's when the libraries bind to each other), then every function's
// slot and every variable filled. A library or name that is not there ends
// the program with a message: nothing that needs it can work without it.
// The message goes to standard error itself: the load lies below the
// runtime, whose print service may answer through the very display this
// load is for.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
// A generated table. Name lists are strings one after another, ended by
// an empty one; the variables' list ends with a null.
struct Zor_stub_table {
    void** slots;
    const char* function_names;
    void** const* variables;
    const char* variable_names;
    const char* libraries;
    const char* what;
    std::uint32_t* loaded;
};

// Called by the resolver (resolve.S) and by each table's PREFIX_load.
__attribute__((visibility("hidden"))) void zor_stub_load(const Zor_stub_table* table);
}

namespace {

[[noreturn]] void fail(const Zor_stub_table& table, const char* kind, const char* name, const char* why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: cannot load the %s %s %s: %s\n", program_invocation_short_name, table.what, kind, name,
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

const char* next(const char* name) { return name + std::strlen(name) + 1; }

void load_all(const Zor_stub_table& table)
{
    std::vector<void*> libraries;
    for (const char* name = table.libraries; *name != '\0'; name = next(name)) {
        void* library = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
            fail(table, "library", name, dlerror());
        libraries.push_back(library);
    }
    // The variables first: a thread that finds its function's slot filled
    // finds them filled as well.
    const char* name = table.variable_names;
    for (std::size_t i = 0; table.variables[i] != nullptr; ++i, name = next(name)) {
        void* address = find(libraries, name);
        if (address == nullptr)
            fail(table, "variable", name, dlerror());
        *table.variables[i] = *static_cast<void**>(address);
    }
    name = table.function_names;
    for (std::size_t i = 0; *name != '\0'; ++i, name = next(name)) {
        void* address = find(libraries, name);
        if (address == nullptr)
            fail(table, "function", name, dlerror());
        __atomic_store_n(&table.slots[i], address, __ATOMIC_RELEASE);
    }
}

} // namespace

void zor_stub_load(const Zor_stub_table* table)
{
    if (__atomic_load_n(table->loaded, __ATOMIC_ACQUIRE) != 0)
        return;
    // One load at a time: a library's constructors may call into another
    // table's functions.
    static std::recursive_mutex loading;
    const std::lock_guard<std::recursive_mutex> lock(loading);
    if (*table->loaded == 0) {
        load_all(*table);
        __atomic_store_n(table->loaded, 1U, __ATOMIC_RELEASE);
    }
}
