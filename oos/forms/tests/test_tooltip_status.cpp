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
    std::string shown;
    std::vector<std::string> calls;
};

TEST(TooltipStatusLine, EchoesATextOnceWhileTheLineShowsIt)
{
    Recording_line line;
    for_install_status_line(&line, "test");
    for_echo_tooltip_text("point A");
    for_echo_tooltip_text("point A");
    for_echo_tooltip_text("point B");
    for_install_status_line(nullptr, nullptr);
    EXPECT_EQ(line.calls, (std::vector<std::string>{"point A", "point B"}));
    // Without a status line nothing is shown, and nothing fails.
    for_echo_tooltip_text("point C");
    EXPECT_EQ(line.calls.size(), 2u);
}

} // namespace
