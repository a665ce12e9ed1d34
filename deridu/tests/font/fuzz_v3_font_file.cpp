// The font-file reader on any bytes: a file is taken or refused, and a
// taken font measures and draws every glyph within its words.

#include "v3_font/v3_font.h"

#include "v3_plot/g2d_device.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Sends the input down two paths. The bytes go straight to font_parse_file, then the same bytes
// become font "F" in a temporary folder and are loaded, measured and drawn through the public
// calls. The font table and the drawing device are global, so the table is reset before and after
// the load, and the device gets callbacks that draw nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once per process and reused by later inputs, each of which overwrites "F".
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "v3fontfuzzXXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    if (folder.empty())
        return 0;
    font_tables tables;
    std::string reason;
    const bool taken = font_parse_file({data, size}, tables, reason);
    // 34 positions and 19 words need 8 + 136 + 38 = 182 bytes; tables larger than the input must
    // have come from elsewhere.
    if (taken && 8 + 4 * tables.index.size() + 2 * tables.words.size() > size)
        __builtin_trap();
    std::ofstream(folder + "/F", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                         static_cast<std::streamsize>(size));
    Mes_print_capture quiet;
    Mes_print_capture quiet_errors(Mes_stream::error);
    font_reset();
    g2d_current_device = g2d_device{};
    g2d_current_device.line = [](int, int, int, int, int) {};
    g2d_current_device.circle = [](int, int, double, int) {};
    g2d_current_device.arc_ccw = [](int, int, double, double, double, int, int, int) {};
    g2d_current_device.arc_cw = [](int, int, double, double, double, int, int, int) {};
    if (font_init(Font_script::chinese, folder)) {
        const std::uint16_t font = font_select("F");
        if (font != FONT_NOT_FOUND) {
            std::string all;
            // Byte 0 is in the string too, so the calls below pass its length.
            for (int b = 0; b < 256; ++b)
                all += static_cast<char>(b);
            font_text_length(all.data(), static_cast<int>(all.size()));
            int end[2] = {};
            for (int mode = 0; mode < 4; ++mode)
                font_draw_text_device(all.data(), static_cast<int>(all.size()), 0, 0, 0.6, 0.8, 35.0, 0, 0, 1, mode,
                                      font, end);
        }
    }
    font_reset();
    return 0;
}
