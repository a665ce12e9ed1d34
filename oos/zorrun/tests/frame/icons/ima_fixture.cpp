/*
 * Puts the global icon state into a known start before each case and makes the images and bytes
 * that the cases compare. SetUp empties the caches before it sets sizes and display state and
 * starts the headless session, so no slot or size of an earlier case is seen.
 */
#include "ima_fixture.h"

#include "frame_connect/ima_model_files.h"

#include <fstream>
#include <iterator>

void Icon_test::SetUp()
{
    ima_reset_all_caches();
    ima_props = ima_props_rec(48, 48, 24, 24, 2, 2, 1, 1, false);
    ima_display_state = ima_display_state_rec{};
    ima_install_interfaces();
    ima_install_model_files();
    Zor_icon_cache::init_session_headless(24, 24, true);
}

void Icon_test::TearDown() { ima_reset_all_caches(); }

Zor_bitmap Icon_test::icon(int w, int h, int mark)
{
    Zor_bitmap image(w, h, 8, 0, nullptr);
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[1] = image.g[1] = image.b[1] = 0;
    for (int i = 0; i < w && i < h; ++i)
        image.draw_point(i, i, 1);
    // The marks run leftwards from the right corner of row 0, away from the diagonal's start at
    // (0, 0).
    for (int i = 0; i < mark && i < w; ++i)
        image.draw_point(w - 1 - i, 0, 1);
    return image;
}

std::vector<uint8_t> Icon_test::file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Icon_test::write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put_be(std::vector<uint8_t>& out, int32_t value, int bytes)
{
    // Highest byte first: 2000 in two bytes becomes 07 D0.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

bool same_pixels(const Zor_bitmap& a, const Zor_bitmap& b)
{
    return a.w == b.w && a.h == b.h && a.depth == b.depth && a.pic == b.pic;
}
