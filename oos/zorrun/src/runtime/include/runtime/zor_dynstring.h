#pragma once

// A growable string.

#include <cstddef>

// The text type of names, paths and messages throughout the system.
//
// Copies share one counted representation; a change to a shared string first
// makes it a private copy (copy on write). A default-constructed string holds
// no representation at all; it still reads as "" through every accessor, and
// a null character pointer given to it counts as the empty text, so an empty
// and a never-assigned string compare equal. Lengths are kept, so embedded
// bytes never shorten a string, but the characters are always followed by a
// terminating zero and `content` is never null.
class Zor_dynstring {
public:
    Zor_dynstring() noexcept = default;
    Zor_dynstring(const char* text);
    Zor_dynstring(const char* text, std::size_t length);
    Zor_dynstring(const Zor_dynstring& other) noexcept;
    Zor_dynstring(Zor_dynstring&& other) noexcept;
    ~Zor_dynstring();

    Zor_dynstring& operator=(const char* text);
    Zor_dynstring& operator=(const Zor_dynstring& other) noexcept;
    Zor_dynstring& operator=(Zor_dynstring&& other) noexcept;

    // Assigns `length` characters of `text` from `start` (clamped to the text).
    Zor_dynstring& assign(const char* text, int start, int length);

    Zor_dynstring& operator+=(const char* text);
    Zor_dynstring& operator+=(const Zor_dynstring& other);
    Zor_dynstring& operator+=(char c);
    Zor_dynstring& strcat(const char* text) { return *this += text; }
    Zor_dynstring& strchrcat(char c) { return *this += c; }
    // Replaces the content with at most n characters of the text.
    Zor_dynstring& strncpy(const char* text, int n);

    int strlen() const noexcept;
    bool is_empty() const noexcept { return strlen() == 0; }
    // The character at an index; 0 at and beyond the end, and for a negative index.
    char operator[](int index) const noexcept;
    // Cuts to `length` characters; a negative length or one beyond the end does nothing.
    void trunc(int length);
    // Index of the first / last occurrence of a character, -1 when absent.
    int strchr(char c) const noexcept;
    int strrchr(char c) const noexcept;

    const char* content() const noexcept;
    // The characters themselves, valid while the string lives unchanged.
    const char* content_dangerous() const noexcept { return content(); }
    operator const char*() const noexcept { return content(); }

    // Copies the characters with their terminating zero into a caller's buffer
    // of `size` bytes, or appends them to the text already there; false (and a
    // cut, terminated text) when they do not fit.
    bool copy_to(char* buffer, std::size_t size) const noexcept;
    bool append_to(char* buffer, std::size_t size) const noexcept;

    // True when both strings share one representation (cheap identity test).
    bool shares_with(const Zor_dynstring& other) const noexcept { return rep_ && rep_ == other.rep_; }

private:
    struct Rep;
    static Rep* new_rep(std::size_t capacity);
    void release() noexcept;
    char* make_writable(std::size_t capacity);
    void append(const char* text, std::size_t length);

    Rep* rep_ = nullptr;
};

bool operator==(const Zor_dynstring& a, const Zor_dynstring& b) noexcept;
bool operator==(const Zor_dynstring& a, const char* b) noexcept;
inline bool operator==(const char* a, const Zor_dynstring& b) noexcept { return b == a; }
inline bool operator!=(const Zor_dynstring& a, const Zor_dynstring& b) noexcept { return !(a == b); }
inline bool operator!=(const Zor_dynstring& a, const char* b) noexcept { return !(a == b); }
inline bool operator!=(const char* a, const Zor_dynstring& b) noexcept { return !(b == a); }

Zor_dynstring operator+(const Zor_dynstring& a, const Zor_dynstring& b);
Zor_dynstring operator+(const Zor_dynstring& a, const char* b);
Zor_dynstring operator+(const char* a, const Zor_dynstring& b);
Zor_dynstring operator+(const Zor_dynstring& a, char c);
