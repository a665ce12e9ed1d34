// A KEX program builds a form of 200 widgets, shows it and unloads it.

#include <benchmark/benchmark.h>

#include "forms_test_support.h"

#include <string>

namespace {

// Each of the 40 rounds adds five widgets, which makes the 200. Rounds 20 to 39 fill a second
// column at x = 190, and the last row starts at y = 5 + 19 * 28 = 537, inside the height of 590.
const char* const program = R"(
f = FormDialog(800, 600)
fr = FormFrame(f, 400, 0, 390, 590)
i = 0
while i < 40 do
  x = 0  r = i
  if i >= 20 then x = 190  r = i - 20 end
  y = 5 + r * 28
  FormLabel(f, x + 5, y, "label")
  FormCommandButton(f, x + 60, y, 60, 24, "button")
  FormTextBox(f, x + 125, y, 60, 24)
  FormCheckBox(fr, x + 5, y, 80, 24, "check")
  FormOptionBox(fr, x + 90, y, 80, 24, "option")
  i = i + 1
end
f.Show(0)
f.Unload()
)";

void BM_Form200WidgetsBuildShowDestroy(benchmark::State& state)
{
    std::string why;
    if (!forms_test::use_display(24, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // The display is chosen before the loop and not timed. Each pass runs the program from its
    // text.
    for (auto _ : state) {
        const auto r = forms_test::run(program);
        if (r.status != 0) {
            state.SkipWithError(r.out.c_str());
            return;
        }
    }
}
BENCHMARK(BM_Form200WidgetsBuildShowDestroy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
