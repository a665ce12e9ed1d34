#pragma once

// The V3 source-version list, apart from the system's own.

#include <string>
#include <vector>

// Every V3 source file registers itself once from its static initialiser,
// with its path and the compiler's date and time texts; the list runs from
// the latest registration to the first. The first argument names the
// caller's registration record and is not used.
void v3_register_source_version(const void* list_identity, const char* file, const char* date, const char* time);
// The stamp of one source file: `const V3_source_version version("name",
// __DATE__, __TIME__);` at namespace scope.
struct V3_source_version {
    V3_source_version(const char* file, const char* date, const char* time)
    {
        v3_register_source_version(this, file, date, time);
    }
};
// "file:date:time" for every entry, in list order (the V3 interpreter's
// version group is made of them).
std::vector<std::string> v3_source_version_texts();
