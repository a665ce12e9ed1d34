// One form with every widget kind built so far, on the screen at depth 8
// and 24, compared coarsely with a reference picture.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"

#include <string>

#include "zor_test_paths.h"

namespace {

// Builds one form by script at each depth, takes a screenshot of its window and compares that with
// the stored picture for the depth. The script ends without unloading the form, so the window is
// still there when the C++ part waits for it by its caption and captures it.
class FormPicture : public ::testing::TestWithParam<int> {};

TEST_P(FormPicture, EveryKindLooksAsBefore)
{
    std::string why;
    if (!forms_test::use_display(GetParam(), &why))
        GTEST_SKIP() << why;
    const auto r = forms_test::run(R"(
f = FormDialog(320, 180)
f.Caption = "Picture"
l = FormLabel(f, 10, 10, "A label")
b = FormCommandButton(f, 10, 40, 100, 28, "Button")
b.BackColor = {200, 60, 60}
t = FormTextBox(f, 10, 80, 140, 32)
t.Text = "text"
k = FormCheckBox(f, 10, 125, 120, 24, "Check")
k.Value = true
fr = FormFrame(f, 170, 10, 140, 100)
fr.BackColor = {90, 140, 220}
o1 = FormOptionBox(fr, 5, 5, 120, 24, "One")
o2 = FormOptionBox(fr, 5, 40, 120, 24, "Two")
o2.Value = true
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    // Show(0) returns at once and the script is over, so nothing handles X events unless the test
    // does. The form is drawn during these periods, and a capture without them could find it
    // unfinished.
    forms_test::process_events_for(0.5);
    const unsigned long window = gui::wait_window(forms_test::display(), "Picture");
    ASSERT_NE(window, 0u);
    forms_test::process_events_for(0.3);
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(forms_test::display(), window, image));
    EXPECT_TRUE(gui::matches_reference(image,
                                       std::string(ZOR_TEST_DATA) + "/references/form_depth" +
                                           std::to_string(GetParam()) + ".png",
                                       "form_depth" + std::to_string(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Depths, FormPicture, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
