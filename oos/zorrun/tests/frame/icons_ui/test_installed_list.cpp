// The installation's list dialog, as the script functions popup_list,
// popup_largelist and popup_multiplelist call it: the strings shown with the
// preselected ones selected, and the chosen ones answered after clicks.

#include "forms_test_support.h"
#include "gui_harness.h"

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"

#include <string>
#include <vector>

#include "zor_test_paths.h"

namespace {

// Stores one string cell for each entry, in the vector's order; an empty vector leaves the group
// as the initialisation made it.
Kex_symbol_rec group_of(const std::vector<std::string>& strings)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    for (const std::string& s : strings) {
        Kex_symbol_rec cell;
        cell.set_string(s.c_str());
        kex_store_group_symbol(&group, &cell);
    }
    return group;
}

// Walks the group with the first/next cursor and skips cells that are not strings, so a cell of
// another type shows up as a missing string in the comparison.
std::vector<std::string> strings_of(const Kex_symbol_rec& group)
{
    std::vector<std::string> out;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(&group, &at); more; more = kex_group_next(&at))
        if (at->type() == symbol_string)
            out.push_back(at->get_string_value());
    return out;
}

class InstalledListAtDepth : public forms_test::At_depth {};

// The list's items are 20 pixels apart from the top of the 240-pixel
// list at (10, 10); OK and Cancel sit below it.
TEST_P(InstalledListAtDepth, PreselectedStringsAreShownAndTheChosenOnesAnswered)
{
    fut_set_install_dir(ZOR_INSTALL_TREE);
    struct Case {
        const char* what;
        bool multiple;
        std::vector<std::string> preselected;
        // Appended to an xdotool search, so %1 stands for the window that search found.
        std::string clicks;
        std::vector<std::string> chosen;
    };
    const std::string ok = "mousemove --window %1 65 276 click 1";
    const std::string cancel = "mousemove --window %1 195 276 click 1";
    // With rows of 20 pixels from y = 10, a click at y = 24 hits row (24 - 10) / 20 = 0, "alpha",
    // and one at y = 65 hits row 2, "gamma".
    const Case cases[] = {
        {"the preselection kept", false, {"beta"}, ok, {"beta"}},
        {"a click chooses one", false, {"beta"}, "mousemove --window %1 60 24 click 1 sleep 0.2 " + ok, {"alpha"}},
        {"several, each click adds one", true, {"alpha"}, "mousemove --window %1 60 65 click 1 sleep 0.2 " + ok,
         {"alpha", "gamma"}},
        {"several, a click takes one away", true, {"alpha", "beta"},
         "mousemove --window %1 60 24 click 1 sleep 0.2 " + ok, {"beta"}},
        {"cancel answers none", false, {"beta"}, cancel, {}},
    };
    for (const Case& c : cases) {
        Kex_program_area area("#/basic/kex/popup_list.kex");
        ASSERT_EQ(area.execute(0, nullptr), 0) << c.what;
        Kex_symbol_rec x, y, title, ok_text, cancel_text, multiple, answer;
        x.set_integer(0);
        y.set_integer(0);
        title.set_string("Choose one");
        ok_text.set_string("OK");
        cancel_text.set_string("cancel");
        multiple.set_boolean(c.multiple);
        Kex_symbol_rec preselected = group_of(c.preselected);
        Kex_symbol_rec strings = group_of({"alpha", "beta", "gamma"});
        // Started before the call because the dialog has to be answered while the call is running;
        // --sync makes xdotool wait until a window with exactly this title is visible.
        forms_test::start_in_background("xdotool search --sync --onlyvisible --name '^Choose one$' " + c.clicks);
        ASSERT_EQ(area.call("popup_list_form", &answer, &x, &y, &title, &ok_text, &cancel_text, &multiple,
                            &preselected, &strings, static_cast<Kex_symbol_rec*>(nullptr)),
                  0)
            << c.what;
        forms_test::wait_background();
        // Cancel has to answer a group as well, only an empty one.
        ASSERT_EQ(answer.type(), symbol_group) << c.what;
        EXPECT_EQ(strings_of(answer), c.chosen) << c.what;
        // The cases share one window title, so what is left of this dialog gets time to be handled
        // before the next search for that title.
        forms_test::process_events_for(0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, InstalledListAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
