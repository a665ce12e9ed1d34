#include "runtime/zor_version.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Constant-initialised, so stamps of any static initialiser find it ready.
constinit Zor_version_list process_list;

} // namespace

Zor_version::Zor_version(const char* file, const char* date, const char* time)
    : Zor_version(file, date, time, process_list)
{
}

Zor_version::Zor_version(const char* file, const char* date, const char* time, Zor_version_list& list)
{
    // Entries live as long as the process: they are never unlinked. Each is
    // one block, the entry followed by its three texts (a start-up makes
    // a few hundred).
    const char* texts[3] = {file ? file : "", date ? date : "", time ? time : ""};
    std::size_t lengths[3];
    std::size_t bytes = sizeof(Entry);
    for (int i = 0; i < 3; ++i)
        bytes += (lengths[i] = std::strlen(texts[i]) + 1);
    void* block = ::operator new(bytes);
    char* text = static_cast<char*>(block) + sizeof(Entry);
    const char* copies[3];
    for (int i = 0; i < 3; ++i) {
        std::memcpy(text, texts[i], lengths[i]);
        copies[i] = text;
        text += lengths[i];
    }
    auto* e = ::new (block) Entry{copies[0], copies[1], copies[2], list.head};
    list.head = e;
    ++list.count;
    entry_ = e;
}

const Zor_version::Entry* Zor_version::first() noexcept { return process_list.head; }
int Zor_version::count() noexcept { return process_list.count; }

std::vector<Zor_dynstring> zor_version_list_strings() { return zor_version_list_strings(process_list); }

std::vector<Zor_dynstring> zor_version_list_strings(const Zor_version_list& versions)
{
    std::vector<Zor_dynstring> list;
    for (const Zor_version::Entry* e = versions.head; e; e = e->next) {
        Zor_dynstring s(e->file);
        s += ':';
        s += e->date;
        s += ':';
        s += e->time;
        list.push_back(s);
    }
    return list;
}

Zor_dynstring zor_version_date_digits(const char* date)
{
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char month[4] = {};
    int day = 0;
    int year = 0;
    int number = 0;
    if (date && std::sscanf(date, "%3s %d %d", month, &day, &year) == 3 && std::strlen(month) == 3)
        if (const char* at = std::strstr(months, month); at && (at - months) % 3 == 0)
            number = static_cast<int>(at - months) / 3 + 1;
    char text[16];
    if (number == 0 || day < 0 || day > 99 || year < 0)
        std::snprintf(text, sizeof text, "000000");
    else
        std::snprintf(text, sizeof text, "%.2d%.2d%.2d", year % 100, number, day);
    return text;
}

std::vector<zor_version_date> zor_version_list_dates()
{
    std::vector<zor_version_date> list;
    for (const Zor_version::Entry* e = process_list.head; e; e = e->next)
        list.push_back({zor_version_date_digits(e->date), e->file});
    return list;
}
