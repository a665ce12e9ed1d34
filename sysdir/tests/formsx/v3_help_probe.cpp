// A small program for the help window's graphical test: opens the V3
// window, draws the help page of a file into the graphic area as the help
// window does, logs where, and redraws it after a change until STOP.
//
// v3_help_probe [--size WxH] PAGE

#include "v3_formsx/v3_help_window.h"

#include "v3_screen/v3_windows.h"
#include "v3_xwin/v3_xwin.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void show(const std::vector<uint8_t>& bytes)
{
    const V3_window& g = v3_windows().graphic;
    const int x = help_window_origin(g.width, v3_help_width);
    const int y = help_window_origin(g.height, v3_help_height);
    const auto page = help_parse_page(bytes, x + 5, y + 5);
    help_show_page(*page, x, y, "Back", "Leave");
    std::printf("help at %d %d in graphic %d %d %d %d\n", x, y, g.x, g.y, g.width, g.height);
}

} // namespace

int main(int argc, char** argv)
{
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &v3_xwin_options().width, &v3_xwin_options().height);
        else
            path = a;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && bytes.empty()) {
        std::printf("cannot read %s\n", path.c_str());
        return 2;
    }
    if (!xwin_open_display()) {
        std::printf("start-up failed\n");
        return 2;
    }
    help_init_fonts();
    show(bytes);
    std::printf("ready\n");
    for (;;) {
        xwin_wait_event();
        V3_current_event& e = v3_current_event();
        if (e.window_class == v3_wc::changed)
            show(bytes);
        if (e.window_class == v3_wc::stop && e.character == 'B')
            break;
        v3_reset_pick_state();
    }
    xwin_restore_colormap();
    xwin_close_display();
    return 0;
}
