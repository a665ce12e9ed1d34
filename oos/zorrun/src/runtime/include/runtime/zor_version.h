#pragma once

// The version and build dates of the program's files.

#include "runtime/zor_dynstring.h"

#include <vector>

struct Zor_version_list;

// A source file's version stamp. Every source file defines one static
// stamp; its constructor copies the three texts and puts the entry at the
// head of the process-wide source-version list:
//   static Zor_version version(__FILE__, __DATE__, __TIME__);
class Zor_version {
public:
    struct Entry {
        const char* file;
        const char* date; // "Nov 26 2009"
        const char* time; // "13:38:03"
        const Entry* next;
    };

    Zor_version(const char* file, const char* date, const char* time);
    // A stamp on a list of its own instead of the process-wide one.
    Zor_version(const char* file, const char* date, const char* time, Zor_version_list& list);
    const Entry* entry() const noexcept { return entry_; }

    // The head of the list (the latest registration), null when empty.
    static const Entry* first() noexcept;
    static int count() noexcept;

private:
    const Entry* entry_;
};

// A list of stamps apart from the process-wide one (the V3 system keeps
// its own). Constant-initialised, so that stamps of any static initialiser
// find it ready.
struct Zor_version_list {
    const Zor_version::Entry* head = nullptr;
    int count = 0;
};

// "file:date:time" for every stamp, in list order.
std::vector<Zor_dynstring> zor_version_list_strings();
std::vector<Zor_dynstring> zor_version_list_strings(const Zor_version_list& list);
// For every stamp the date as "%.2d%.2d%.2d" (year modulo 100, month, day)
// and the file name, in list order.
struct zor_version_date {
    Zor_dynstring date;
    Zor_dynstring file;
};
std::vector<zor_version_date> zor_version_list_dates();
// "%.2d%.2d%.2d" of a date text such as "Nov 26 2009"; "000000" when it cannot be read.
Zor_dynstring zor_version_date_digits(const char* date);
