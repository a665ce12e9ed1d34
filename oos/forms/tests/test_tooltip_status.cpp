// The shown tooltip text echoed in the status line, without a display.

#include <gtest/gtest.h>

#include "forms/forms_status_line.h"

#include <string>
#include <vector>

namespace {

class Recording_line : public Forms_status_line_interface {
public:
    bool get_text(std::string* text) override
    {
        *text = shown;
        return true;
    }
    void show_text(const char* text) override
    {
        shown = text;
        calls.push_back(text);
    }
    void clear() override
    {
        shown.clear();
        calls.push_back("(clear)");
    }
    std::string shown;
    std::vector<std::string> calls;
};

TEST(TooltipStatusLine, EchoesATextOnceAndClearsOnlyWhatItEchoed)
{
    Recording_line line;
    for_install_status_line(&line, "test");
    for_echo_tooltip_text("point A");
    for_echo_tooltip_text("point A");
    for_echo_tooltip_text("point B");
    // Cleared once for what was echoed; a text the line had of its own stays.
    for_clear_tooltip_echo();
    for_clear_tooltip_echo();
    line.shown = "Select a point";
    for_echo_tooltip_text("Select a point");
    for_clear_tooltip_echo();
    for_install_status_line(nullptr, nullptr);
    EXPECT_EQ(line.calls, (std::vector<std::string>{"point A", "point B", "(clear)"}));
    EXPECT_EQ(line.shown, "Select a point");
    // Without a status line nothing is shown, and nothing fails.
    for_echo_tooltip_text("point C");
    for_clear_tooltip_echo();
    EXPECT_EQ(line.calls.size(), 3u);
}

} // namespace
