#include "v3_screen/v3_field.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstring>

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_field", __DATE__, __TIME__);

std::string undo_text;

void erase_at(char* text, int& length, int at, int count = 1)
{
    std::memmove(text + at, text + at + count, static_cast<std::size_t>(length - at - count + 1));
    length -= count;
}

bool high(char c)
{
    return static_cast<unsigned char>(c) > 0xA0;
}

// The width in bytes of the character at or before the cursor.
int width_at(const char* text, int length, int at, bool two_byte)
{
    return two_byte && at + 1 < length && high(text[at]) && high(text[at + 1]) ? 2 : 1;
}

int width_before(const char* text, int at, bool two_byte)
{
    return two_byte && at >= 2 && high(text[at - 1]) && high(text[at - 2]) ? 2 : 1;
}
} // namespace

const std::string& v3_field_undo_text()
{
    return undo_text;
}

void v3_field_reset_undo()
{
    undo_text.clear();
}

char v3_translate_key(std::uint32_t keysym, bool keep_key, char x_char)
{
    switch (keysym) {
    case 176: case 177: case 196: case 214: case 220: case 223: case 228: case 246: case 252:
        return static_cast<char>(keysym);
    default:
        break;
    }
    if (keysym >= 0xFF80 && keysym <= 0xFFBD)
        return static_cast<char>(keysym & 0x7F);
    return keep_key ? static_cast<char>(keysym) : x_char;
}

V3_field_key_result v3_field_apply_key(std::uint32_t keysym, char ch, bool visually_full, int capacity, char* text,
                                       int& length, int& cursor, bool two_byte)
{
    V3_field_key_result r;
    capacity = std::max(capacity, 0);
    length = std::clamp(length, 0, capacity);
    cursor = std::clamp(cursor, 0, length);
    switch (keysym) {
    case v3_key::right:
        r.bell = cursor >= length;
        if (!r.bell)
            cursor += width_at(text, length, cursor, two_byte);
        return r;
    case v3_key::left:
        r.bell = cursor <= 0;
        if (!r.bell)
            cursor -= width_before(text, cursor, two_byte);
        return r;
    case v3_key::end:
        r.bell = cursor >= length;
        cursor = length;
        return r;
    case v3_key::begin:
        r.bell = cursor <= 0;
        cursor = 0;
        return r;
    case v3_key::backspace:
        r.bell = cursor <= 0;
        if (!r.bell) {
            const int w = width_before(text, cursor, two_byte);
            cursor -= w;
            erase_at(text, length, cursor, w);
        }
        return r;
    case v3_key::del:
        r.bell = cursor >= length;
        if (!r.bell)
            erase_at(text, length, cursor, width_at(text, length, cursor, two_byte));
        return r;
    case v3_key::tab:
        r.bell = true;
        return r;
    case v3_key::ret:
    case v3_key::kp_enter:
        length = cursor;
        text[length] = '\0';
        r.returned = true;
        return r;
    case v3_key::escape:
        undo_text.assign(text, static_cast<std::size_t>(std::min(length, v3_undo_capacity)));
        length = cursor = 0;
        text[0] = '\0';
        return r;
    case v3_key::undo: {
        // The erased text may come from a larger field: cut to this one.
        const int n = std::min(static_cast<int>(undo_text.size()), capacity);
        std::memcpy(text, undo_text.data(), static_cast<std::size_t>(n));
        text[n] = '\0';
        length = n;
        cursor = 0;
        return r;
    }
    default:
        break;
    }
    if (keysym >= 0xFF00 && keysym <= 0xFFFF)
        return r;
    if (visually_full) {
        r.bell = true;
        return r;
    }
    if (length >= capacity || ch == 0)
        return r;
    std::memmove(text + cursor + 1, text + cursor, static_cast<std::size_t>(length - cursor + 1));
    text[cursor++] = ch;
    ++length;
    return r;
}

std::vector<V3_text_run> v3_text_runs(const std::string& text)
{
    std::vector<V3_text_run> runs;
    for (std::size_t i = 0; i < text.size();) {
        const bool pair = i + 1 < text.size() && high(text[i]) && high(text[i + 1]);
        if (runs.empty() || runs.back().two_byte != pair)
            runs.push_back({pair, {}, {}});
        if (pair) {
            const int code = static_cast<unsigned char>(text[i]) * 94 + static_cast<unsigned char>(text[i + 1]) - 15166;
            runs.back().codes.push_back(static_cast<std::uint16_t>(code));
            i += 2;
        } else {
            runs.back().bytes += text[i];
            ++i;
        }
    }
    return runs;
}
