/*
 * Records the last URL and file asked for and passes each on to Open, which answers the caller's
 * flag.
 */
#include "builtins/kex_www.h"

#include <string>

namespace {

std::string& stored_url()
{
    // The string is never destroyed, so it stays usable during program exit.
    static auto* url = new std::string;
    return *url;
}

std::string& stored_file()
{
    static auto* file = new std::string;
    return *file;
}

} // namespace

bool WWWBrowser::OpenURL(const char* url, bool use_browser)
{
    stored_url() = url ? url : "";
    return Open(stored_url().c_str(), use_browser);
}

bool WWWBrowser::OpenFile(const char* path, bool use_browser)
{
    std::string target = path ? path : "";
    if (target.compare(0, 5, "file:") != 0)
        target = "file://" + target;
    stored_file() = target;
    return Open(stored_file().c_str(), use_browser);
}

bool WWWBrowser::Open(const char*, bool use_browser) { return use_browser; }

// The pointer holds only until the next OpenURL changes the string.
const char* WWWBrowser::last_url() { return stored_url().c_str(); }
const char* WWWBrowser::last_file() { return stored_file().c_str(); }
