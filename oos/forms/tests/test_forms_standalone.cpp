// The widgets with the frame, the raster images and the interpreter alone,
// as the standalone interpreter has them: this program links no object
// system, model files or script bindings, and its KEX dialogs still run on
// the display, events and errors included.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include <string>

namespace {

using forms_test::on_window;

class Standalone : public forms_test::At_depth {};

TEST_P(Standalone, AModalDialogRunsItsProceduresUntilAClickUnloadsIt)
{
    forms_test::start_in_background(on_window("Alone", "mousemove --window %1 40 55 click 1"));
    const auto r = forms_test::run(R"(
log = ""
function close(b) log = log + "clicked " + b.Caption  Dialog.Unload() end
f = FormDialog(220, 120)
Dialog = f
f.Caption = "Alone"
l = FormLabel(f, 10, 10, "no model here")
b = FormCommandButton(f, 10, 40, 100, 30, "Close")
b.Click = close
f.Show(1)
[log] nl
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.has("clicked Close\n")) << r.out;
}

TEST_P(Standalone, TheWidgetsReportTheirScriptErrorsThroughTheInterpreter)
{
    const auto r = forms_test::run(R"(
f = FormDialog(100, 80)
f.Caption = 3
f.Unload()
[f.Caption] nl
)");
    EXPECT_TRUE(r.has("Assigment for attribute of wrong type")) << r.out;
    EXPECT_TRUE(r.has("widget no longer exists")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Depths, Standalone, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

} // namespace
