#include "v3_screen/v3_input.h"

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_key_bindings", __DATE__, __TIME__);

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

bool v3_parse_modifier(std::string_view word, int& bit)
{
    if (word.substr(0, 5) == "Shift") {
        bit = 0;
        return true;
    }
    if (word.substr(0, 7) == "Control") {
        bit = 2;
        return true;
    }
    if (word.size() >= 4 && word.substr(0, 3) == "Mod" && word[3] >= '1' && word[3] <= '5') {
        bit = 3 + (word[3] - '1');
        return true;
    }
    return false;
}

std::string v3_next_keysym_word(std::string_view text, std::size_t& consumed)
{
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && !blank(text[i]))
        ++i;
    std::string word(text.substr(start, i - start));
    for (std::string_view prefix : {"XK_", "apXK_", "SunXK_"})
        if (word.compare(0, prefix.size(), prefix) == 0) {
            word.erase(0, prefix.size());
            break;
        }
    while (i < text.size() && blank(text[i]))
        ++i;
    consumed = i;
    return word;
}

bool V3_key_bindings::add(std::string_view text, const V3_keysym_lookup& lookup)
{
    std::size_t used = 0;
    const std::string first = v3_next_keysym_word(text, used);
    text.remove_prefix(used);
    if (first.empty())
        return false;
    V3_key_binding entry;
    entry.produced = lookup(first);
    if (entry.produced == 0)
        return false;
    while (!text.empty()) {
        const std::string word = v3_next_keysym_word(text, used);
        text.remove_prefix(used);
        if (word.empty())
            break;
        int bit = 0;
        if (v3_parse_modifier(word, bit)) {
            entry.modifiers |= 1u << bit;
            continue;
        }
        const std::uint32_t key = lookup(word);
        if (key == 0)
            return false;
        entry.key = key;
    }
    entries_.insert(entries_.begin(), entry);
    return true;
}

std::optional<std::uint32_t> V3_key_bindings::find(std::uint32_t key, std::uint32_t state) const
{
    if (state & v3_lock_mask)
        state = (state & ~v3_lock_mask) | v3_shift_mask;
    // Only the bits a binding can name take part.
    state &= 0xFDu;
    for (const V3_key_binding& e : entries_)
        if (e.key != 0 && e.key == key && e.modifiers == state)
            return e.produced;
    return std::nullopt;
}

V3_key_bindings& v3_key_bindings()
{
    static V3_key_bindings bindings;
    return bindings;
}

char v3_button_letter(unsigned button)
{
    switch (button) {
    case 1: return 'b';
    case 2: return 'a';
    case 3: return 'c';
    default: return 0;
    }
}

bool v3_key_ends_wait(std::uint32_t keysym)
{
    if (keysym == 0)
        return false;
    if (keysym >= 0xFFE1 && keysym <= 0xFFEE)
        return false;
    if (keysym >= 0xFE01 && keysym <= 0xFE0F)
        return false;
    return keysym != 0xFF7E && keysym != 0xFF7F;
}
