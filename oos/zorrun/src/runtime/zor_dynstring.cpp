#include "runtime/zor_dynstring.h"
#include "runtime/zor_out_of_memory.h"

#include <cstdlib>
#include <cstring>
#include <utility>

// One heap block: the header, then the characters and their zero.
struct Zor_dynstring::Rep {
    int refs;
    std::size_t length;
    std::size_t capacity; // characters that fit, not counting the zero
    char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
};

namespace {

std::size_t text_length(const char* text) noexcept { return text ? std::strlen(text) : 0; }

} // namespace

Zor_dynstring::Rep* Zor_dynstring::new_rep(std::size_t capacity)
{
    void* block = std::malloc(sizeof(Rep) + capacity + 1);
    if (!block)
        zor_out_of_memory("Zor_dynstring");
    auto* rep = static_cast<Rep*>(block);
    rep->refs = 1;
    rep->length = 0;
    rep->capacity = capacity;
    rep->chars()[0] = '\0';
    return rep;
}

Zor_dynstring::Zor_dynstring(const char* text) : Zor_dynstring(text, text_length(text)) {}

Zor_dynstring::Zor_dynstring(const char* text, std::size_t length)
{
    if (length > 0)
        append(text, length);
}

Zor_dynstring::Zor_dynstring(const Zor_dynstring& other) noexcept : rep_(other.rep_)
{
    if (rep_)
        ++rep_->refs;
}

Zor_dynstring::Zor_dynstring(Zor_dynstring&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }

Zor_dynstring::~Zor_dynstring() { release(); }

void Zor_dynstring::release() noexcept
{
    if (rep_ && --rep_->refs == 0)
        std::free(rep_);
    rep_ = nullptr;
}

Zor_dynstring& Zor_dynstring::operator=(const char* text)
{
    // The text may point into this very string.
    Zor_dynstring copy(text);
    return *this = std::move(copy);
}

Zor_dynstring& Zor_dynstring::operator=(const Zor_dynstring& other) noexcept
{
    if (rep_ != other.rep_) {
        release();
        rep_ = other.rep_;
        if (rep_)
            ++rep_->refs;
    }
    return *this;
}

Zor_dynstring& Zor_dynstring::operator=(Zor_dynstring&& other) noexcept
{
    if (this != &other) {
        release();
        rep_ = other.rep_;
        other.rep_ = nullptr;
    }
    return *this;
}

Zor_dynstring& Zor_dynstring::assign(const char* text, int start, int length)
{
    const int total = static_cast<int>(text_length(text));
    if (start < 0)
        start = 0;
    if (start > total)
        start = total;
    if (length < 0 || length > total - start)
        length = total - start;
    Zor_dynstring part(text ? text + start : nullptr, static_cast<std::size_t>(length));
    return *this = std::move(part);
}

Zor_dynstring& Zor_dynstring::strncpy(const char* text, int n)
{
    return assign(text, 0, n < 0 ? 0 : n);
}

char* Zor_dynstring::make_writable(std::size_t capacity)
{
    if (rep_ && rep_->refs == 1 && rep_->capacity >= capacity)
        return rep_->chars();
    std::size_t grown = rep_ ? rep_->capacity * 2 : 15;
    if (grown < capacity)
        grown = capacity;
    Rep* fresh = new_rep(grown);
    if (rep_) {
        std::memcpy(fresh->chars(), rep_->chars(), rep_->length + 1);
        fresh->length = rep_->length;
    }
    release();
    rep_ = fresh;
    return rep_->chars();
}

void Zor_dynstring::append(const char* text, std::size_t length)
{
    if (length == 0)
        return;
    // Text from inside this very buffer: keep it alive across a regrowth.
    Zor_dynstring keep;
    if (rep_ && text >= rep_->chars() && text <= rep_->chars() + rep_->length)
        keep = *this;
    const std::size_t old = rep_ ? rep_->length : 0;
    char* chars = make_writable(old + length);
    std::memmove(chars + old, text, length);
    rep_->length = old + length;
    chars[rep_->length] = '\0';
}

Zor_dynstring& Zor_dynstring::operator+=(const char* text)
{
    append(text, text_length(text));
    return *this;
}

Zor_dynstring& Zor_dynstring::operator+=(const Zor_dynstring& other)
{
    if (other.rep_)
        append(other.rep_->chars(), other.rep_->length);
    return *this;
}

Zor_dynstring& Zor_dynstring::operator+=(char c)
{
    append(&c, 1);
    return *this;
}

int Zor_dynstring::strlen() const noexcept { return rep_ ? static_cast<int>(rep_->length) : 0; }

char Zor_dynstring::operator[](int index) const noexcept
{
    if (!rep_ || index < 0 || static_cast<std::size_t>(index) >= rep_->length)
        return '\0';
    return rep_->chars()[index];
}

void Zor_dynstring::trunc(int length)
{
    if (length < 0 || length >= strlen())
        return;
    char* chars = make_writable(rep_->capacity);
    rep_->length = static_cast<std::size_t>(length);
    chars[length] = '\0';
}

int Zor_dynstring::strchr(char c) const noexcept
{
    for (int i = 0, n = strlen(); i < n; ++i)
        if (rep_->chars()[i] == c)
            return i;
    return -1;
}

int Zor_dynstring::strrchr(char c) const noexcept
{
    for (int i = strlen() - 1; i >= 0; --i)
        if (rep_->chars()[i] == c)
            return i;
    return -1;
}

const char* Zor_dynstring::content() const noexcept { return rep_ ? rep_->chars() : ""; }

bool Zor_dynstring::copy_to(char* buffer, std::size_t size) const noexcept
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = '\0';
    return append_to(buffer, size);
}

bool Zor_dynstring::append_to(char* buffer, std::size_t size) const noexcept
{
    if (!buffer || size == 0)
        return false;
    const std::size_t used = ::strnlen(buffer, size - 1);
    const std::size_t room = size - 1 - used;
    const std::size_t length = static_cast<std::size_t>(strlen());
    const std::size_t n = length < room ? length : room;
    std::memcpy(buffer + used, content(), n);
    buffer[used + n] = '\0';
    return n == length;
}

bool operator==(const Zor_dynstring& a, const Zor_dynstring& b) noexcept
{
    if (a.shares_with(b))
        return true;
    return a.strlen() == b.strlen() && std::memcmp(a.content(), b.content(), static_cast<std::size_t>(a.strlen())) == 0;
}

bool operator==(const Zor_dynstring& a, const char* b) noexcept
{
    const char* text = b ? b : "";
    const std::size_t n = std::strlen(text);
    return static_cast<std::size_t>(a.strlen()) == n && std::memcmp(a.content(), text, n) == 0;
}

Zor_dynstring operator+(const Zor_dynstring& a, const Zor_dynstring& b)
{
    Zor_dynstring r(a);
    r += b;
    return r;
}

Zor_dynstring operator+(const Zor_dynstring& a, const char* b)
{
    Zor_dynstring r(a);
    r += b;
    return r;
}

Zor_dynstring operator+(const char* a, const Zor_dynstring& b)
{
    Zor_dynstring r(a);
    r += b;
    return r;
}

Zor_dynstring operator+(const Zor_dynstring& a, char c)
{
    Zor_dynstring r(a);
    r += c;
    return r;
}
