#include "v3_kexlib/v3_kexlib_text.h"

#include <cctype>

std::string v3_kexlib_substr(std::string_view text, int32_t from, std::optional<int32_t> to)
{
    // The start is clamped to the end: a copy from a position past the text
    // would read beyond its terminator.
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(from - 1), text.size());
    std::string_view rest = text.substr(start);
    if (to)
        rest = rest.substr(0, static_cast<std::size_t>(*to - from) + 1);
    return std::string(rest);
}

int32_t v3_kexlib_pos(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        return 0;
    const std::size_t at = text.find(pattern);
    return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

int32_t v3_kexlib_rpos(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        return 0;
    const std::size_t at = text.rfind(pattern);
    return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

V3_case_result v3_kexlib_change_case(std::string_view text, bool upper, std::optional<int32_t> from,
                                     std::optional<int32_t> to)
{
    std::size_t length = text.size();
    std::size_t first = 0;
    if (from) {
        if (*from < 0)
            return {std::nullopt, V3_case_refusal::second};
        first = std::min<std::size_t>(static_cast<std::size_t>(*from), length);
    }
    if (to) {
        if (*to < 0)
            return {std::nullopt, V3_case_refusal::third};
        length = std::min<std::size_t>(static_cast<std::size_t>(*to), length);
    }
    if (length < first)
        return {std::nullopt, V3_case_refusal::range};
    std::string result(text);
    // Offsets up to the length inclusive: the last one is the terminator,
    // which converting leaves as it is.
    for (std::size_t i = first; i <= length && i < result.size(); ++i) {
        const auto c = static_cast<unsigned char>(result[i]);
        result[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return {std::move(result), V3_case_refusal::none};
}

namespace {
// The texts outlive a run; an entry counts only while the run's flag for its
// byte is set, so every run starts with an empty table.
std::array<std::string, 256>& translation_texts()
{
    static std::array<std::string, 256> texts;
    return texts;
}
} // namespace

std::array<std::string, 256>& V3_translation_table::texts() { return translation_texts(); }
const std::array<std::string, 256>& V3_translation_table::texts() const { return translation_texts(); }

void V3_translation_table::clear()
{
    for (std::size_t i = 0; i < 256; ++i)
        set_[i] = 0;
}

void V3_translation_table::set(uint8_t code, std::string_view text)
{
    texts()[code] = std::string(text);
    set_[code] = 1;
}

std::string V3_translation_table::translate(std::string_view text) const
{
    std::string result;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (set_[code])
            result += texts()[code];
        else
            result += c;
        if (result.size() >= result_limit) {
            result.resize(result_limit);
            break;
        }
    }
    return result;
}
