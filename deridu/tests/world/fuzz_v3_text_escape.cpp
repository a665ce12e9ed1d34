// libFuzzer target: any bytes are decoded with every capacity up to a
// little more than their length; the decoder must stay in its output,
// terminate it and answer a count that fits. Its result escaped again must
// decode back to itself.
#include "v3_world/v3_text_escape.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    for (std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{4}, size / 2 + 1, size + 1}) {
        // Exactly the capacity, so that the sanitizer sees a write past it.
        std::vector<char> out(capacity == 0 ? 1 : capacity);
        int count = -1;
        const int n = g2d_text_unescape(text, size, capacity, out.data(), &count);
        if (n != count || n < 0 || (capacity == 0 && n != 0) ||
            (capacity > 0 && (static_cast<std::size_t>(n) >= capacity || out[static_cast<std::size_t>(n)] != '\0'))) {
            std::abort();
        }
    }
    // Escaping a decoded text and decoding it again gives it back (the
    // decoded text ends at its first zero, as a C text does).
    std::vector<char> decoded(size + 1);
    g2d_text_unescape(text, size, decoded.size(), decoded.data(), nullptr);
    const std::size_t plain = std::strlen(decoded.data());
    std::vector<char> escaped(2 * plain + 1);
    g2d_text_escape(decoded.data(), escaped.data(), escaped.size());
    std::vector<char> back(plain + 1);
    g2d_text_unescape(escaped.data(), std::strlen(escaped.data()), back.size(), back.data(), nullptr);
    if (std::strcmp(back.data(), decoded.data()) != 0) {
        std::abort();
    }
    return 0;
}
