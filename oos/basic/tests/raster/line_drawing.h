#pragma once

// Black-and-white pictures for timing the tracer beside other tracers on the
// same pixels: the benchmark's line drawing, and PBM files (P1 or P4) read
// into and written from a two-colour image whose index 0 is the white paper
// and index 1 the black ink.

#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace raster_samples {

inline std::size_t at(const Zor_bitmap& image, int x, int y)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + static_cast<std::size_t>(x);
}

// A scanned line drawing, 4000 x 3000, black on white: in each cell of
// 200 x 200 pixels a rectangle, a circle and a slanted line, strokes two
// pixels wide.
inline Zor_bitmap line_drawing()
{
    Zor_bitmap image(4000, 3000, 8, 0, nullptr);
    auto ink = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < image.w && y < image.h)
            image.pic[at(image, x, y)] = 1;
    };
    for (int cy = 0; cy < 3000; cy += 200)
        for (int cx = 0; cx < 4000; cx += 200) {
            for (int t = 0; t < 2; ++t) {
                for (int x = cx + 20; x <= cx + 90; ++x) {
                    ink(x, cy + 20 + t);
                    ink(x, cy + 70 + t);
                }
                for (int y = cy + 20; y <= cy + 71; ++y) {
                    ink(cx + 20 + t, y);
                    ink(cx + 89 + t, y);
                }
                for (int x = cx + 20; x <= cx + 180; ++x)
                    ink(x, cy + 110 + (x - cx - 20) * 70 / 160 + t);
            }
            for (int y = cy + 10; y < cy + 100; ++y)
                for (int x = cx + 100; x < cx + 195; ++x) {
                    const double d = std::hypot(x - (cx + 145.0), y - (cy + 52.0));
                    if (d >= 38 && d < 40)
                        ink(x, y);
                }
        }
    image.r[0] = image.g[0] = image.b[0] = 255;
    return image;
}

// The line drawing as a scanner with dust on the glass delivers it: specks
// of one to three pixels everywhere and dropouts in the strokes, from a
// fixed seed (the same pixels on every run).
inline Zor_bitmap speckled_drawing()
{
    Zor_bitmap image = line_drawing();
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int k = 0; k < 60000; ++k) {
        const int x = static_cast<int>(next() % 4000), y = static_cast<int>(next() % 3000);
        const int size = static_cast<int>(next() % 3);
        const uint8_t value = next() % 4 == 0 ? 0 : 1;
        for (int dy = 0; dy < size + 1 && y + dy < image.h; ++dy)
            for (int dx = 0; dx < size + 1 && x + dx < image.w; ++dx)
                image.pic[at(image, x + dx, y + dy)] = value;
    }
    return image;
}

// FNV-1a over every chain's positions in order and over the image's pixels:
// equal digests are equal traces.
inline uint64_t trace_digest(const bitm_edge_array& edges, const Zor_bitmap& image)
{
    uint64_t digest = 14695981039346656037ull;
    auto mix = [&digest](int64_t value) {
        for (int k = 0; k < 8; ++k) {
            digest ^= static_cast<uint64_t>(value >> (8 * k)) & 0xff;
            digest *= 1099511628211ull;
        }
    };
    for (const auto& e : edges) {
        mix(-1);
        for (const bitm_vertex* v = e->first; v; v = v->next) {
            mix(v->x);
            mix(v->y);
        }
    }
    for (const uint8_t p : image.pic)
        mix(p);
    return digest;
}

// The image as a P4 file, every pixel of index 1 black; false when it
// cannot be written.
inline bool write_pbm(const Zor_bitmap& image, const std::string& path)
{
    std::string pbm = "P4\n" + std::to_string(image.w) + " " + std::to_string(image.h) + "\n";
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; x += 8) {
            unsigned char byte = 0;
            for (int k = 0; k < 8 && x + k < image.w; ++k)
                if (image.pic[at(image, x + k, y)] == 1)
                    byte = static_cast<unsigned char>(byte | (0x80 >> k));
            pbm.push_back(static_cast<char>(byte));
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(pbm.data(), 1, pbm.size(), f) == pbm.size();
    return std::fclose(f) == 0 && written;
}

// A P1 or P4 file as a two-colour image; null for anything else.
inline std::unique_ptr<Zor_bitmap> read_pbm(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    char magic[3] = {};
    int w = 0, h = 0;
    bool ok = std::fscanf(f, "%2s %d %d", magic, &w, &h) == 3 && w > 0 && h > 0 && w <= 100000 && h <= 100000;
    const bool plain = ok && std::strcmp(magic, "P1") == 0;
    ok = ok && (plain || std::strcmp(magic, "P4") == 0);
    std::unique_ptr<Zor_bitmap> image;
    if (ok) {
        image = std::make_unique<Zor_bitmap>(w, h, 8, 0, nullptr);
        image->r[0] = image->g[0] = image->b[0] = 255;
        image->r[1] = image->g[1] = image->b[1] = 0;
        std::fgetc(f); // the one white space after the header
        if (plain) {
            // Digits with any white space between them, read in blocks. The
            // pixels are written through a pointer of their own: a store
            // through the vector's would make every digit load its bounds
            // again.
            std::vector<char> block(std::size_t{1} << 16);
            uint8_t* const pixels = image->pic.data();
            const std::size_t count = image->pic.size();
            std::size_t k = 0;
            while (k < count) {
                const std::size_t got = std::fread(block.data(), 1, block.size(), f);
                if (got == 0)
                    break;
                const char* const digits = block.data();
                std::size_t i = 0;
                while (i < got && k < count) {
                    // A run of digits up to the next white space (a row, as
                    // written) is converted in one pass the compiler does
                    // many digits at a time; anything else is passed over
                    // one character at a time.
                    const std::size_t room = std::min(got - i, count - k);
                    const void* newline = std::memchr(digits + i, '\n', room);
                    const std::size_t run =
                        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - (digits + i)) : room;
                    // Eight characters a word: all are digits when no bit
                    // but the lowest differs from '0', and then taking '0'
                    // from each byte borrows nothing.
                    constexpr uint64_t zeros = 0x3030303030303030ull, lowest = 0x0101010101010101ull;
                    uint64_t other = 0;
                    std::size_t j = 0;
                    for (; j + 8 <= run; j += 8) {
                        uint64_t word = 0;
                        std::memcpy(&word, digits + i + j, sizeof word);
                        other |= (word ^ zeros) & ~lowest;
                    }
                    for (; j < run; ++j)
                        other |= (static_cast<unsigned char>(digits[i + j]) ^ unsigned{'0'}) & ~1u;
                    if (other == 0) {
                        for (j = 0; j + 8 <= run; j += 8) {
                            uint64_t word = 0;
                            std::memcpy(&word, digits + i + j, sizeof word);
                            word -= zeros;
                            std::memcpy(pixels + k + j, &word, sizeof word);
                        }
                        for (; j < run; ++j)
                            pixels[k + j] = static_cast<uint8_t>(digits[i + j] - '0');
                        k += run;
                    } else {
                        for (std::size_t j = 0; j < run && k < count; ++j) {
                            const char c = digits[i + j];
                            if (c == '0' || c == '1')
                                pixels[k++] = c == '1';
                        }
                    }
                    i += run + (newline ? 1 : 0);
                }
            }
            ok = k == count;
        } else {
            std::vector<unsigned char> row(static_cast<std::size_t>((w + 7) / 8));
            for (int y = 0; y < h && ok; ++y) {
                ok = std::fread(row.data(), 1, row.size(), f) == row.size();
                uint8_t* out = image->pic.data() + at(*image, 0, y);
                for (int x = 0; x < w && ok; x += 8) {
                    const unsigned byte = row[static_cast<std::size_t>(x / 8)];
                    if (byte == 0)
                        continue; // the image starts white
                    for (int k = 0; k < 8 && x + k < w; ++k)
                        out[x + k] = (byte >> (7 - k)) & 1;
                }
            }
        }
    }
    std::fclose(f);
    return ok ? std::move(image) : nullptr;
}

}  // namespace raster_samples
