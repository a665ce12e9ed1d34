// A small program on the V3 window layer for the graphical tests: opens
// the V3 window, cuts it into its rectangles, writes the text and status
// windows, then answers events (keys edit a field in the text window;
// the right button in the graphic area opens a question, whose field a
// click answers) until STOP is clicked. It logs the rectangles, the pixels of the colour
// indices and every answer on its standard output.
//
// v3_xwin_probe [--size WxH] [--record FILE] [--replay FILE] [--batch]

#include "v3_xwin/v3_xwin.h"

#include "v3_screen/v3_activity.h"
#include "v3_screen/v3_field.h"

#include "v3_base/v3_startup_flags.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
int replies_awaited = 0;
} // namespace

// Counts the requests that wait on the server: every reply Xlib reads
// passes here before the library's own.
extern "C" Status _XReply(Display* d, void* reply, int extra, Bool discard)
{
    using Real = Status (*)(Display*, void*, int, Bool);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_XReply"));
    ++replies_awaited;
    return real(d, reply, extra, discard);
}

namespace {

void log_rect(const char* name, const V3_window& w)
{
    std::printf("rect %s %d %d %d %d\n", name, w.x, w.y, w.width, w.height);
}

void log_layout()
{
    const V3_window_table& t = v3_windows();
    log_rect("top", t.top);
    log_rect("graphic", t.graphic);
    log_rect("text", t.text);
    log_rect("status", t.status);
    log_rect("panel", t.panel);
    log_rect("column1", t.column[0]);
    log_rect("column4", t.column[3]);
    log_rect("stop", t.stop);
    log_rect("global1", t.global[0]);
    std::printf("colors %d truecolor %d monochrome %d\n", xwin_color_count(), xwin_true_color() ? 1 : 0,
                xwin_monochrome() ? 1 : 0);
    for (int i = 0; i < 64; ++i)
        std::printf("pixel %d %lu\n", i, xwin_pixel(i));
}

} // namespace

int main(int argc, char** argv)
{
    std::string record, replay;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &v3_xwin_options().width, &v3_xwin_options().height);
        else if (a == "--record" && i + 1 < argc)
            record = argv[++i];
        else if (a == "--replay" && i + 1 < argc)
            replay = argv[++i];
        else if (a == "--batch")
            v3_flags().batch = true;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!xwin_open_display()) {
        std::printf("start-up failed\n");
        return 2;
    }
    if (v3_flags().batch) {
        std::printf("interactive %d\n", xwin_interactive_system_present() ? 1 : 0);
        xwin_close_display();
        return 0;
    }
    std::printf("start-up replies %d\n", replies_awaited);
    log_layout();
    if (!record.empty() && !xwin_record_to(record))
        return 3;
    if (!replay.empty()) {
        if (!xwin_replay_from(replay))
            return 4;
        v3_event_replay().step_mode = false;
    }

    // A black icon in column 1's first row and in its eleventh, which the
    // column's bottom cuts.
    const std::vector<unsigned char> black(48 * 48 / 8, 0xFF);
    xwin_draw_icon_data(v3_windows().column[0], black.data(), 1);
    xwin_draw_icon_data(v3_windows().column[0], black.data(), 11);
    xwin_draw_icon_data(v3_windows().column[0], black.data(), 12);

    xwin_clear_text_window();
    xwin_write_text_window("> ");
    xwin_show_text_cursor(true);
    xwin_switch_show_activity(true);
    xwin_show_percent(40);
    std::printf("ready\n");

    char field[32] = {};
    int length = 0, cursor = 0;
    bool replaying = v3_event_replay().on();
    const char* const question = "stop ?%< yes >  [ no ]%";
    V3_popup_grid popup;
    for (;;) {
        xwin_wait_event();
        V3_current_event& e = v3_current_event();
        std::printf("event %s %d %d %u %d\n", v3_window_class_label(e.window_class), e.x, e.y, e.key,
                    static_cast<int>(static_cast<unsigned char>(e.character)));
        if (e.window_class == v3_wc::changed) {
            const V3_window& g = v3_windows().graphic;
            const V3_window& t = v3_windows().text;
            std::printf("layout graphic %d %d %d %d text %d %d %d %d\n", g.x, g.y, g.width, g.height, t.x, t.y,
                        t.width, t.height);
        }
        if (e.key != 0)
            xwin_edit_field_key(v3_windows().text, e.key, static_cast<int>(sizeof field) - 1, field, length, cursor, ' ');
        if (e.window_class == v3_wc::stop && e.character == 'B')
            break;
        if (!popup.record && e.window_class == v3_wc::graphic && e.character == 'C') {
            const int answer = xwin_text_popup(100, 100, question, v3_windows().graphic.drawable, popup);
            std::printf("popup default %d\n", answer);
        } else if (popup.record && e.window_class == popup.record->window_class && e.character == 'B') {
            std::printf("popup field %d\n", xwin_popup_text_hit(question, popup));
            xwin_close_popup(popup);
        }
        if (replaying && v3_event_replay().remaining() == 0) {
            replaying = false;
            std::printf("field %s\nreplay done\n", field);
        }
        v3_reset_pick_state();
    }
    std::printf("field %s\nstopped\n", field);
    xwin_record_to("");
    xwin_restore_colormap();
    xwin_close_display();
    return 0;
}
