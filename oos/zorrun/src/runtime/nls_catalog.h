#pragma once

// The message catalogue of the national language texts.

#include <cstddef>
#include <ctime>
#include <string>

// A message catalogue read from its plain-text source: lines "$set N" start
// a set, lines "N text" give message N of the current set (set 0 before any
// "$set"), other lines are ignored. The source file name comes from NLSPATH
// ("%N" the catalogue name, "%L" the language from LANG), with a name that
// ends in ".cat" read as the same name ending in ".msf".
struct nls_message {
    int number = 0;
    char* text = nullptr; // unescaped; null when the copy could not be made
    nls_message* next = nullptr;
};

struct nls_set {
    int number = 0;
    nls_message* messages = nullptr; // newest first
    nls_set* next = nullptr;
    const char** index = nullptr;    // entry i: the text of message i, or null
    int index_size = 0;              // index has index_size + 1 entries
    int count = 0;

    void init(int number);
    void add_message(int number, const char* text);
    // Builds the index of this set and of the sets after it.
    void build_index();
};

class nls_catalog {
public:
    // Never fails: an unreadable source gives an empty catalogue.
    static nls_catalog* read(const char* name);
    ~nls_catalog();
    nls_catalog(const nls_catalog&) = delete;
    nls_catalog& operator=(const nls_catalog&) = delete;

    // The text of (set, number), or the default when there is none. An
    // empty text is a text.
    const char* get_message(int set, int number, const char* default_text) const;
    const char* find_message(int set, int number) const;
    void add_message(int set, int number, const char* text);
    bool is_valid() const noexcept { return check_ == created_; }
    // "***" when the name could not be copied.
    const char* name() const noexcept { return name_ != nullptr ? name_ : "***"; }
    const nls_set* sets() const noexcept { return sets_; }

private:
    explicit nls_catalog(const char* name);

    std::time_t created_ = 0;
    nls_set* sets_ = nullptr;
    std::time_t check_ = 0;
    char* name_ = nullptr;
};

// The source file name for a catalogue name, a language and a pattern, of
// any length; empty when the pattern or the language is missing.
std::string nls_catalog_path(const char* name, const char* language, const char* pattern);
// Backslash-n, -r and -t become newline, carriage return and tab (three
// passes, in that order) into a buffer of `size` bytes.
void nls_unescape(char* result, std::size_t size, const char* text);
// The text of message `number` in a message list, or null.
const char* nls_find_in_list(const nls_message* list, int number);
