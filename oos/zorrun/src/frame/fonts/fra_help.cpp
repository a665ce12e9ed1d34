/*
 * Keeps numbered pairs of texts in memory, where they can be added, replaced, looked up by number
 * or cleared together.
 */
#include "frame/zor_font_table.h"

#include <list>
#include <string>

namespace {

struct Help_entry {
    int number;
    std::string first;
    std::string second;
};

// In the order they were added.
std::list<Help_entry>& entries()
{
    // Never deleted, so the list stays usable while static objects are destroyed at exit.
    static auto* list = new std::list<Help_entry>;
    return *list;
}

} // namespace

void fra_help_init(zor_boolean) { entries().clear(); }

// If the number is not found, both output strings stay untouched.
zor_boolean fra_get_help_entry(int number, Zor_dynstring* first, Zor_dynstring* second)
{
    for (const Help_entry& e : entries())
        if (e.number == number) {
            *first = e.first.c_str();
            *second = e.second.c_str();
            return true;
        }
    return false;
}

void fra_set_help_entry(const char* first, const char* second, int number)
{
    for (Help_entry& e : entries())
        if (e.number == number) {
            e.first = first != nullptr ? first : "";
            e.second = second != nullptr ? second : "";
            return;
        }
    fra_add_help_entry(first, second, number);
}

// Does not look for an existing number. With duplicates, lookup and replacement reach only the one
// added first.
void fra_add_help_entry(const char* first, const char* second, int number)
{
    entries().push_back({number, first != nullptr ? first : "", second != nullptr ? second : ""});
}
