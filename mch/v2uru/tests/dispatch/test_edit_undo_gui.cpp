// An edit undone by the user's key on the test X servers (depth 8 and 24):
// the edit icon, the object type "circle", the hole picked in the viewport,
// its radius chosen in the column and typed anew (12 to 20), then Ctrl+Z
// while the text line still holds the value: the hole is drawn at its old
// radius again, the text line shows the old value, and the journal holds
// the edit and its taking back as two edits of the radius.

#include "click_fixture.h"

#include "v2p_prelude.h"

#include <regex>
#include <string>

namespace {

// A plate of 100 x 60 with a hole of radius 12 in its middle.
const std::string program = v2p_prelude + R"kex(ab = seg(pt(0, 0), pt(100, 0))
bc = seg(pt(100, 0), pt(100, 60))
cd = seg(pt(100, 60), pt(0, 60))
da = seg(pt(0, 60), pt(0, 0))
hole = circ(50, 30, 12)
`done` nl
)kex";

class V2uru_edit_undo_gui : public V2uru_click_gui {
protected:
    // The text line, where the value is typed.
    gui::Image text_line(const std::string& display, unsigned long window)
    {
        gui::Image shot;
        if (settled("the text line drawn")) {
            EXPECT_TRUE(gui::screenshot(display, window, shot));
        }
        return gui::crop(shot, 4, 50, 246, 26);
    }
};

bool same(const gui::Image& a, const gui::Image& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The pixels in which two pictures of one size differ.
int differing(const gui::Image& a, const gui::Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + b.width * b.height;
    int n = 0;
    for (std::size_t k = 0; k + 2 < a.rgb.size(); k += 3)
        n += a.rgb[k] != b.rgb[k] || a.rgb[k + 1] != b.rgb[k + 1] || a.rgb[k + 2] != b.rgb[k + 2] ? 1 : 0;
    return n;
}

// The text cursor blinks: the pixels it may cover or leave.
constexpr int text_cursor = 40;

TEST_P(V2uru_edit_undo_gui, CtrlZTakesBackARadiusTypedIntoAnEdit)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start_engine(display, program.c_str());
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");

    click(display, window, 188, 31);   // the edit icon
    click(display, window, 585, 182);  // circle
    click(display, window, 297, 596);  // the hole, on its right
    click(display, window, 707, 240);  // r
    const gui::Image before = viewport(display, window);
    const gui::Image asked = text_line(display, window);
    inputs(display, {{"type", "--delay", "60", "20"}, {"key", "Return"}});
    const gui::Image edited = viewport(display, window);
    EXPECT_FALSE(same(edited, before)) << "the radius typed changed nothing";
    EXPECT_GT(differing(text_line(display, window), asked), text_cursor) << "the text line shows no new radius";
    inputs(display, {{"key", "ctrl+z"}});
    const gui::Image undone = viewport(display, window);
    EXPECT_TRUE(same(undone, before)) << "the hole is not drawn at its old radius again";
    EXPECT_LT(differing(text_line(display, window), asked), text_cursor) << "the text line does not show the old radius";
    EXPECT_TRUE(gui::matches_reference(undone, std::string(ZOR_TEST_DATA) + "/references/edit_undone.png",
                                       "edit_undone_" + std::to_string(GetParam()), 532 / 4, 640 / 4));
    engine_.terminate();

    const std::string journal = gui::read_file("session.kex");
    std::smatch made;
    ASSERT_TRUE(std::regex_search(journal, made, std::regex(R"((e_\d+) = length_absolute \(12\.0\)\n)"))) << journal;
    const std::string radius = made[1].str();
    const std::size_t edit = journal.find("edit (" + radius + ", 20.0)\n");
    EXPECT_NE(edit, std::string::npos) << journal;
    EXPECT_NE(journal.find("edit (" + radius + ", 12.0)\n", edit), std::string::npos) << journal;
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_edit_undo_gui, ::testing::Values(24, 8));

}  // namespace
