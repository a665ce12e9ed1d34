#pragma once

#include "frame/ima_icon_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Every case starts from empty caches, the start-up icon properties and a
// headless drawing session; files go to the case's scratch directory.
class Icon_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A w x h icon (depth 8, white 0, black 1) with a black diagonal and
    // `mark` black pixels in the first row, so that icons differ.
    static Zor_bitmap icon(int w, int h, int mark);
    static std::vector<uint8_t> file_bytes(const std::string& path);
    static void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
    std::string scratch(const char* name) const { return (std::filesystem::current_path() / name).string(); }
};

// The fixture's helpers for code outside the fixture's members.
struct Icon_test_access : Icon_test {
    using Icon_test::icon;
};

// Same size and the same pixel values (colour maps aside).
bool same_pixels(const Zor_bitmap& a, const Zor_bitmap& b);

// Big-endian bytes.
void put_be(std::vector<uint8_t>& out, int32_t value, int bytes = 4);
