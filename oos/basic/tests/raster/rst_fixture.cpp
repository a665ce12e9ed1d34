/*
 * Turns small images into text and back, so that a test can state pixels as rows of digits, and
 * handles the scratch files and commands around them. rst_image and rst_rows are inverses for the
 * indices 0 to 35, written 0-9 and a-z. The file helpers report no errors: a file that cannot be
 * opened reads as an empty vector.
 */
#include "rst_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

Zor_bitmap rst_image(const std::vector<std::string>& rows)
{
    Zor_bitmap image;
    // The first row sets the width, so all rows must be equally long; an empty list makes at()
    // throw.
    const int w = static_cast<int>(rows.at(0).size()), h = static_cast<int>(rows.size());
    std::vector<uint8_t> pixels;
    for (const std::string& row : rows)
        for (char c : row)
            pixels.push_back(static_cast<uint8_t>(c >= 'a' ? c - 'a' + 10 : c - '0'));
    image.set(w, h, 8, 0, pixels.data());
    for (int i = 0; i < 256; ++i) {
        // The products wrap at 256: index 9 gets (90, 180, 14), since 270 - 256 = 14.
        image.r[i] = static_cast<uint8_t>(10 * i);
        image.g[i] = static_cast<uint8_t>(20 * i);
        image.b[i] = static_cast<uint8_t>(30 * i);
    }
    return image;
}

std::vector<std::string> rst_rows(const Zor_bitmap& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.h; ++y) {
        std::string row;
        for (int x = 0; x < image.w; ++x) {
            const int v = image.pic[static_cast<std::size_t>(y * image.w + x)];
            row.push_back(static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10));
        }
        rows.push_back(row);
    }
    return rows;
}

Zor_bitmap rst_pattern(int w, int h, int colours)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // colours must be at least 1. With 5 colours, pixel (3, 2) gets (1 + 1 + 6) % 5 = 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] = static_cast<uint8_t>((x / 3 + y / 2 + x * y) % colours);
    Zor_bitmap image(w, h, 8, 0, pixels.data());
    for (int i = 0; i < 256; ++i) {
        image.r[i] = static_cast<uint8_t>(i * 37 % 256);
        image.g[i] = static_cast<uint8_t>(i * 91 % 256);
        // This channel alone makes all 256 entries distinct.
        image.b[i] = static_cast<uint8_t>(255 - i);
    }
    return image;
}

std::string rst_path(const std::string& name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

std::vector<uint8_t> rst_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void rst_write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string rst_run(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int rc = pclose(pipe);
    // This is the raw value of pclose, a wait status: 0 means success, but an exit code has to be
    // taken out with WEXITSTATUS.
    if (status)
        *status = rc;
    return output;
}
