// Functions that change the model without running an action (the arrows
// of every measure, a user object's colour, the default length of new
// measures' positions): each change is journalled, and the journal,
// replayed in a fresh process, saves the same model byte for byte.

#include "afi_journal.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Change_case {
    const char* what;
    const char* program;
    // A statement the journal must hold.
    const char* journalled;
};

const std::string measure = "d = measure_plc1plc2({{\"digits\", 2}, \"first_point\", \"second_point\"}, \"\", {\"pnul\"}, \"\", "
                            "len(3.5), {1, 2}, pt(0, 0), pt(10, 5), {false, {4, 5, 0}}, 2)\n";
const std::string layer = "l = layer_create(false, \"upper\", true)\nlayer_set_active(m)\n";

}  // namespace

TEST(Afi_changes_replay, ChangesWithoutAnActionReplayToTheSameModel)
{
    const Change_case cases[] = {
        {"the arrows of the measures", "drawing_point_or_slash(\"slash_arrow\")\n",
         "\ndrawing_point_or_slash (\"slash_arrow\")\n"},
        {"a layer's colour by name", "color_layer(l, \"red\")\n", ", \"red\")\n"},
        {"a user object's colour as a group", "color(l, {0, 128, 255})\n", ", { 0, 128, 255 })\n"},
        {"the default length, made and then changed", "optional_posmeas(7.5)\noptional_posmeas(2.0)\n",
         "\noptional_posmeas (e_"},
    };
    for (const Change_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scratch();
        write_text("t.kex", afi_prelude + measure + layer + c.program +
                                "model_save(model(), false, true, \"made.mod\", \"made\")\n");
        const Engine_result made = run_engine({"-batch", "-protocol", "j0.kex", "-start", "t.kex"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        const std::string journal = read_text("j0.kex");
        EXPECT_NE(journal.find(c.journalled), std::string::npos) << journal;
        const std::string model = read_text("made.mod");
        ASSERT_FALSE(model.empty()) << made.out;

        std::remove("made.mod");
        const Engine_result replayed = run_engine({"-batch", "-protocol", "j1.kex", "-start", "j0.kex"});
        ASSERT_EQ(replayed.status, 0) << journal << replayed.out << replayed.err;
        EXPECT_EQ(read_text("j1.kex"), journal);
        const std::string again = read_text("made.mod");
        ASSERT_EQ(again.size(), model.size()) << journal;
        EXPECT_TRUE(saved_model_without_run(again) == saved_model_without_run(model))
            << "the replay saved another model:\n" << journal;
    }
}
