#pragma once

#include <cstdint>
#include <vector>

// A font file's bytes (n and m as given, else the counts): n, m, the positions and the words, big-endian.
inline std::vector<std::uint8_t> font_bytes(const std::vector<std::int32_t>& index,
                                            const std::vector<std::int16_t>& words, std::int32_t n = INT32_MIN,
                                            std::int32_t m = INT32_MIN)
{
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(u >> shift));
    };
    put32(n == INT32_MIN ? static_cast<std::int32_t>(index.size()) : n);
    put32(m == INT32_MIN ? static_cast<std::int32_t>(words.size()) : m);
    for (auto v : index)
        put32(v);
    for (auto w : words) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8));
        out.push_back(static_cast<std::uint8_t>(w & 0xff));
    }
    return out;
}
