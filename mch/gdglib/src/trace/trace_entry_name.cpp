// Names of traced results, kept as parts where the tracer made them.
#include "gdglib/gdg_entry_name.h"

#include <charconv>
#include <cstring>

namespace {
// Keeps a name either as free text in text_ or as packed parts: a base from a table, a number and
// up to three suffix codes. The parts hold a table index plus one, so zero means none, and str()
// and size() decode them alike. Setting and appending keep to the parts while the tables cover the
// words and otherwise fall back to text. Once text_ is set, it alone decides the name.
constexpr const char* known_bases[] = {"Line", "SpecialLine", "Circle", "Box", "object"};
constexpr const char* known_suffixes[] = {"RESOLVED", "merged"};
constexpr int max_suffixes = 3;

int index_in(const char* s, const char* const* table, int n)
{
    for (int i = 0; i < n; ++i)
        if (std::strcmp(s, table[i]) == 0)
            return i;
    return -1;
}
} // namespace

GDGEntryName::GDGEntryName(const GDGEntryName& other)
    : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr), number_(other.number_),
      base_(other.base_), suffixes_(other.suffixes_), n_suffixes_(other.n_suffixes_)
{
}

GDGEntryName& GDGEntryName::operator=(const GDGEntryName& other)
{
    if (this != &other) {
        // The copy is complete before *this changes, so a failed allocation leaves the old name in
        // place.
        GDGEntryName copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::string GDGEntryName::str() const
{
    if (text_)
        return *text_;
    if (base_ == 0)
        return {};
    std::string s = known_bases[base_ - 1];
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number_).ptr;
    s.append("_").append(digits, end);
    for (int i = 0; i < n_suffixes_; ++i)
        s.append("_").append(known_suffixes[((suffixes_ >> (2 * i)) & 3) - 1]);
    return s;
}

std::size_t GDGEntryName::size() const
{
    if (text_)
        return text_->size();
    if (base_ == 0)
        return 0;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number_).ptr;
    // Has to stay in step with str(): Line_12 counts 4 + 1 + 2 = 7.
    std::size_t n = std::strlen(known_bases[base_ - 1]) + 1 + static_cast<std::size_t>(end - digits);
    for (int i = 0; i < n_suffixes_; ++i)
        n += 1 + std::strlen(known_suffixes[((suffixes_ >> (2 * i)) & 3) - 1]);
    return n;
}

void GDGEntryName::clear()
{
    text_.reset();
    number_ = 0;
    base_ = suffixes_ = n_suffixes_ = 0;
}

void GDGEntryName::assign(std::string text)
{
    clear();
    if (!text.empty())
        text_ = std::make_unique<std::string>(std::move(text));
}

void GDGEntryName::set_numbered(const char* base, int32_t number)
{
    const int k = index_in(base, known_bases, static_cast<int>(std::size(known_bases)));
    if (k < 0) {
        assign(std::string(base) + "_" + std::to_string(number));
        return;
    }
    clear();
    base_ = static_cast<uint8_t>(k + 1);
    number_ = number;
}

void GDGEntryName::to_text()
{
    // str() reads the parts before assign() clears them.
    if (!text_)
        assign(str());
}

void GDGEntryName::append(const char* prefix, const char* suffix)
{
    const int k = suffix ? index_in(suffix, known_suffixes, static_cast<int>(std::size(known_suffixes))) : -1;
    if (!prefix && k >= 0 && !text_ && base_ != 0 && n_suffixes_ < max_suffixes) {
        // Two bits per suffix: RESOLVED is 1 and merged is 2, so appending them in this order
        // gives 1 | 2 << 2 = 9.
        suffixes_ = static_cast<uint8_t>(suffixes_ | ((k + 1) << (2 * n_suffixes_)));
        ++n_suffixes_;
        return;
    }
    to_text();
    // An empty name still has no text here, because assign() stores none for an empty string.
    if (!text_)
        text_ = std::make_unique<std::string>();
    if (prefix)
        text_->insert(0, std::string(prefix) + "_");
    if (suffix)
        text_->append("_").append(suffix);
}
