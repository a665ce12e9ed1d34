// What the construction module asks of the drawing module through the
// hooks its start-up installs: the profile adjustment running in the
// dialog, the name symbol that follows a renamed element, and the detail
// views made again from what lies inside their borders now.

#include "v2c_fixture.h"
#include "v2p_prelude.h"

#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include "dbm/zor_action.h"
#include "kex/kex_program.h"
#include "pcl/pcl_hooks.h"

#include <string>

namespace {

// Each test builds its elements by running program text and then calls the installed hooks
// directly. Objects stay in the model from one run to the next, so a later program can look them
// up by name.
class V2uru_annotation_hooks : public V2c_model {
protected:
    Zor_action* action_of(zor_node_rec* node) { return dbm_prepare_action(basket(), node, 0, true, nullptr, false); }
    // The prelude goes in front of each program, so helpers such as pt, seg and circ are defined
    // anew every time. A non-zero status is recorded as a non-fatal failure, and the caller still
    // receives what was printed.
    static std::string run(const std::string& program)
    {
        return v2c_printed([&] { EXPECT_EQ(kex_run_program_text((v2p_prelude + program).c_str()), 0); });
    }
};

// A dialog that runs the action given.
class Running_dialog : public Pcl_dialog_interface {
public:
    Zor_action* current_action() override { return running; }
    // Null stands for a dialog in which no action runs.
    Zor_action* running = nullptr;
};

// A display whose dialog edits an object.
class Editing_display : public D2con_core_display_interface {
public:
    bool dialog_edits() override { return true; }
};

TEST_F(V2uru_annotation_hooks, TheProfileAdjustmentAndTheNameSymbolAreTheModulesActions)
{
    Zor_action* adjust = action_of(&n_v2uru_adjust_profile);
    Zor_action* name = action_of(&n_v2uru_symbol_name);
    Zor_action* line = action_of(&n_d2con_line_pointpoint);
    ASSERT_NE(adjust, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(line, nullptr);
    D2con_annotation_hooks& hooks = d2con_annotation_hooks();
    EXPECT_TRUE(hooks.shows_name(name));
    EXPECT_FALSE(hooks.shows_name(line));
    EXPECT_FALSE(hooks.shows_name(adjust));
    EXPECT_FALSE(hooks.shows_name(nullptr));

    Running_dialog dialog;
    // The dialog lives on this test's stack, so the previous one has to be put back before the
    // test returns. The checks in between are EXPECT, not ASSERT, so a failed one cannot skip that
    // step.
    Pcl_dialog_interface* before = pcl_install_dialog(&dialog, "test");
    // The name symbol's action is the telling case: the hook must compare with the adjustment
    // itself, not accept whatever action a dialog happens to run.
    const struct {
        Zor_action* running;
        bool adjusts;
    } cases[] = {{nullptr, false}, {line, false}, {name, false}, {adjust, true}};
    for (const auto& c : cases) {
        dialog.running = c.running;
        EXPECT_EQ(hooks.is_adjust_profile(), c.adjusts) << (c.running ? c.running->get_node()->name : "none");
    }
    pcl_install_dialog(before, "test");
}

TEST_F(V2uru_annotation_hooks, ANameSymbolFollowsItsRenamedElementWhileTheDialogEdits)
{
    run("edge = seg(pt(0, 0), pt(40, 0))\nname(edge, \"edge\")\n"
        "s = symbol_name(\"Helvetica\", angle_absolute(0), prop_one(), len(3.5), edge, wc(0, 5))\n"
        "name(s, \"shown\")\n");
    // Renames the element, then prints the symbol's value without calling eval(), so a new name in
    // the output can only have come from the rename itself.
    const auto program = [](const char* from, const char* to) {
        return "name(search_obj(\"" + std::string(from) + "\", model()), \"" + to +
               "\")\ns = search_obj(\"shown\", model())\nv = s.value.tail\n`shown ` [v] nl\n";
    };
    // Outside an edit (a program, a model read) the symbol keeps what it
    // showed until it is evaluated again.
    EXPECT_NE(run(program("edge", "first")).find("{ name, triangle, 0, edge,"), std::string::npos);
    // The element is called "first" by now although the symbol still shows "edge", hence the
    // second program searches for "first".
    Editing_display editing;
    D2con_core_display_interface* before = d2con_install_core_display(&editing, "test");
    const std::string out = run(program("first", "second"));
    d2con_install_core_display(before, "test");
    EXPECT_NE(out.find("{ name, triangle, 0, second,"), std::string::npos) << out;
}

TEST_F(V2uru_annotation_hooks, ADetailViewTakesWhatWasDrawnInsideItsBorderWhenTheDetailsAreUpdated)
{
    // The group is looked up by name on every run, so the count is taken from B as it stands at
    // that moment.
    const std::string count = "function circles(g)\n  n = 0\n  for x in g.value do\n"
                              "    if x.type.name = \"circle\" then\n      n = n + 1\n    end\n  end\n"
                              "  return (n)\nend\n"
                              "`circles ` [circles(search_obj(\"B\", model()))] nl\n";
    std::string out = run("border = circ(0, 0, 10)\ninner = circ(2, 0, 3)\n"
                          "w = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(2))\n"
                          "r = group_detail(\"detail_window\", border, w, string_absolute(\"B\"), wc(15, 0), "
                          "string_absolute(\"DETAIL\"), string_absolute(\"\"), wc(0, -30))\n" +
                          count);
    // The border's copy and the inner circle.
    EXPECT_NE(out.find("circles 2\n"), std::string::npos) << out;
    // The first circle spans x from -5 to -1, inside the border of radius 10; the second starts at
    // x = 48, well outside. Drawing them leaves the view alone, so the count is still 2.
    out = run("later = circ(-3, 0, 2)\noutside = circ(50, 0, 2)\n" + count);
    EXPECT_NE(out.find("circles 2\n"), std::string::npos) << out;
    // Only this call brings the view up to date: the border's copy, the inner circle and the later
    // one make 3, while the circle at x = 50 stays out.
    d2con_annotation_hooks().update_details();
    out = run(count);
    EXPECT_NE(out.find("circles 3\n"), std::string::npos) << out;
}

}  // namespace
