// The text arithmetic of the popups: the choice text's message and labels,
// entries copied into fixed buffers, centred titles.

#include "frame_popups/for_popups.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Works on plain strings, coordinates and pixel values and calls no widget routine, so each result
// depends only on the arguments. The choice popup takes its message and buttons from the parser
// here, and the centred title label takes its padded text from the title function. The screen grab
// pieces first turn two corners into a limited rectangle, then pack its pixels, which they read
// through a callback. Null strings are accepted and treated as empty.
For_choice_text for_parse_choice_text(const char* text)
{
    For_choice_text result;
    if (text == nullptr)
        return result;
    const char* p = text;
    for (; *p != '\0'; ++p) {
        if (*p == '\\' && p[1] == '[') {
            result.message += '[';  // the escape: a literal bracket
            ++p;
        } else if (*p == '[') {
            break;
        } else {
            result.message += *p;
        }
    }
    // An empty pair "[]" still gives an empty label and counts towards the limit.
    while (*p == '[' && static_cast<int>(result.labels.size()) < c_max_choice) {
        const char* start = p + 1;
        const char* end = std::strchr(start, ']');
        if (end == nullptr)
            end = start + std::strlen(start);  // an unclosed last label runs to the end
        result.labels.emplace_back(start, end);
        // At an unclosed label p stays on the terminator, which ends the loop.
        p = *end == '\0' ? end : end + 1;
        while (*p != '\0' && *p != '[')
            ++p;
    }
    return result;
}

bool for_copy_entry(const char* entry, char* buffer, int size)
{
    const std::size_t length = entry != nullptr ? std::strlen(entry) : 0;
    // The terminator needs its byte too.
    if (buffer == nullptr || size <= 0 || length >= static_cast<std::size_t>(size))
        return false;
    // A null entry arrives here with length 0 and leaves an empty string in the buffer.
    std::memcpy(buffer, entry != nullptr ? entry : "", length);
    buffer[length] = '\0';
    return true;
}

std::string mot_title_text(const char* reference, const char* text)
{
    const long n = reference != nullptr ? static_cast<long>(std::strlen(reference)) : 0;
    const std::string body = text != nullptr ? text : "";
    // Signed arithmetic, so a text much longer than the reference gives a negative room. Reference
    // 10 and text 4 give room 11 and 5 blanks on each side.
    const long room = n - static_cast<long>(body.size()) + 5;
    if (room <= 0)
        return body;
    const std::string pad(static_cast<std::size_t>(room / 2), ' ');
    return pad + body + pad;
}

For_grab_rectangle for_grab_rectangle(int x1, int y1, int x2, int y2, int max_width, int max_height)
{
    For_grab_rectangle r;
    r.x = std::min(x1, x2);
    r.y = std::min(y1, y2);
    // The limit cuts at the right and bottom: corners 50 and 20 with maximum 16 give x 20, width
    // 16.
    r.width = std::max(0, std::min(std::abs(x2 - x1), max_width));
    r.height = std::max(0, std::min(std::abs(y2 - y1), max_height));
    return r;
}

std::vector<unsigned char> for_pack_grab_bits(int width, int height, unsigned long (*pixel)(void*, int, int),
                                              void* picture)
{
    if (width <= 0 || height <= 0)
        return {};
    const int row_bytes = (width + 7) / 8;
    std::vector<unsigned char> bits(static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(height), 0);
    // The early return above guarantees that pixel (0, 0) exists.
    const unsigned long background = pixel(picture, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixel(picture, x, y) != background)
                bits[static_cast<std::size_t>(y) * row_bytes + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
    return bits;
}
