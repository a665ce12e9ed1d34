// The look of the viewport frames, set by name without a display.

#include <gtest/gtest.h>

#include "frame_mdi/zor_mdi_shell_window.h"

#include "runtime/mes_print.h"

#include <string>

namespace {

class Recording_sink : public Mes_print_sink {
public:
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    std::string text;
};

TEST(MdiLook, StylesSwitchTheLookAndAWrongOneChangesNothing)
{
    struct Case {
        const char* current;
        const char* style;
        const char* look;
        const char* printed;
    };
    const Case cases[] = {
        {"motif", "win", "win", ""},
        {"win", "win", "win", ""},
        {"win", "", "motif", ""},
        {"motif", "", "motif", ""},
        {"win", nullptr, "motif", ""},
        {"win", "motif", "motif", ""},
        {"win", "gtk", "win", "ERROR: Zor_mdi_shell_window::get_look_and_feel - wrong style 'gtk' specified.\n"},
        {"motif", "Win", "motif", "ERROR: Zor_mdi_shell_window::get_look_and_feel - wrong style 'Win' specified.\n"},
    };
    for (const Case& c : cases) {
        Forms_MDIChild::set_look_and_feel(c.current);
        Recording_sink sink;
        Mes_print_sink& previous = mes_set_print_sink(sink);
        Zor_mdi_shell_window::get_look_and_feel(c.style);
        mes_set_print_sink(previous);
        const std::string style = c.style != nullptr ? c.style : "(null)";
        EXPECT_STREQ(Zor_mdi_shell_window::get_look_and_feel_name(), c.look) << c.current << " -> " << style;
        EXPECT_EQ(sink.text, c.printed) << c.current << " -> " << style;
    }
    Forms_MDIChild::set_look_and_feel("motif");
}

} // namespace
