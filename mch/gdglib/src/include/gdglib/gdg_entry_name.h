#pragma once

// The name of a traced result. Almost every result is named by the tracer
// itself, "Line_12" or "SpecialLine_7_RESOLVED": such a name is kept as its
// parts (a base of the tracer's own, a number and up to three suffixes of
// its own) and written out when asked for, so a trace of half a million
// results keeps no text for them. Any other name is kept as text.

#include <cstdint>
#include <memory>
#include <string>

class GDGEntryName {
public:
    GDGEntryName() = default;
    GDGEntryName(const GDGEntryName& other);
    GDGEntryName& operator=(const GDGEntryName& other);
    GDGEntryName(GDGEntryName&&) noexcept = default;
    GDGEntryName& operator=(GDGEntryName&&) noexcept = default;

    bool empty() const { return !text_ && base_ == 0; }
    std::string str() const;
    std::size_t size() const;
    void clear();
    void assign(std::string text);
    // base + "_" + number.
    void set_numbered(const char* base, int32_t number);
    // prefix + "_" + name, name + "_" + suffix (either may be null).
    void append(const char* prefix, const char* suffix);

    friend bool operator==(const GDGEntryName& a, const std::string& b) { return a.str() == b; }

private:
    void to_text();

    std::unique_ptr<std::string> text_; // set: the name is this text
    int32_t number_ = 0;
    uint8_t base_ = 0;     // 0: no name; else 1 + index into the known bases
    uint8_t suffixes_ = 0; // two bits a suffix, 1 + index into the known suffixes
    uint8_t n_suffixes_ = 0;
};
