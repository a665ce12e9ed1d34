#pragma once

// The text logic of a field edited one key at a time; the X layer draws
// what changed. The buffer is the caller's: NUL-terminated, room for `capacity`
// characters and the NUL; `length` and `cursor` kept by the caller.

#include <cstdint>
#include <string>
#include <vector>

namespace v3_key {
constexpr std::uint32_t backspace = 0xFF08;
constexpr std::uint32_t tab = 0xFF09;
constexpr std::uint32_t ret = 0xFF0D;
constexpr std::uint32_t escape = 0xFF1B;
constexpr std::uint32_t left = 0xFF51;
constexpr std::uint32_t up = 0xFF52;
constexpr std::uint32_t right = 0xFF53;
constexpr std::uint32_t down = 0xFF54;
constexpr std::uint32_t end = 0xFF57;
constexpr std::uint32_t begin = 0xFF58;
constexpr std::uint32_t undo = 0xFF65;
constexpr std::uint32_t cancel = 0xFF69;
constexpr std::uint32_t kp_enter = 0xFF8D;
constexpr std::uint32_t del = 0xFFFF;
} // namespace v3_key

struct V3_field_key_result {
    bool bell = false;
    bool returned = false; // Return or Enter: the event's key becomes Return
};

// Undo keeps the text the last Escape erased, at most this long.
constexpr int v3_undo_capacity = 259;

// `ch` is the key's character (v3_translate_key) for keys that insert;
// `visually_full` tells that the drawn text reaches the field's right edge.
// With `two_byte` (the Chinese mode) the cursor keys and deleting take a
// pair of bytes both above 0xA0 as one character.
V3_field_key_result v3_field_apply_key(std::uint32_t keysym, char ch, bool visually_full, int capacity, char* text,
                                       int& length, int& cursor, bool two_byte = false);

// A text cut into runs of one-byte characters and of two-byte ones (both
// bytes above 0xA0), whose codes are first byte x 94 + second - 15166.
struct V3_text_run {
    bool two_byte = false;
    std::string bytes;                // one-byte runs
    std::basic_string<std::uint16_t> codes; // two-byte runs
};

// The text an Undo would put back.
const std::string& v3_field_undo_text();
void v3_field_reset_undo();

// The character a key gives in a field: degree, plus-minus and the German
// letters give themselves, keypad keys their ASCII character, any other key
// itself when `keep_key` (a replayed key) or else the X key event's first
// character (`x_char`, 0 when none).
char v3_translate_key(std::uint32_t keysym, bool keep_key, char x_char);
std::vector<V3_text_run> v3_text_runs(const std::string& text);
