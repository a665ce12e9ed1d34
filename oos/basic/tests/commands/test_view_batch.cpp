// The view and viewport commands in `engine -batch`, where no viewport
// exists: what they refuse and what they leave as it is, and the views that
// an added model brings.

#include "cmd_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An empty part counts as contained, since find then returns 0 and not npos.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ViewBatch : public ::testing::Test {
protected:
    void SetUp() override { clear_scratch(); }
};

TEST_F(ViewBatch, WithoutViewportsTheCommandsRefuseOrLeaveEverythingAsItWas)
{
    // Each command line prints its label first and then the validity of the result. A message
    // printed during the call therefore lands between the two, as in "propor box This box is too
    // small" followed by false.
    const Engine_result run =
        cmd_run_kex("views.kex",
                    "v = new_object(application.o_view)\n"
                    "`propor box ` [valid(viewport_propor(v, 50, 50, 50, 80))] nl\n"
                    "`propor inverted ` [valid(viewport_propor(v, 60, 10, 40, 90))] nl\n"
                    // No window can be made: the command says so.
                    "`propor ` [valid(viewport_propor(v, 0, 0, 100, 100))] nl\n"
                    "`window ` [valid(viewport_window(v, {\"NULL\", 0, 0, \"NULL\", 0, 0}))] nl\n"
                    "`display ` [valid(display_open(\":99\", v))] nl\n"
                    // Without a viewport the undo does nothing.
                    "`undo ` [valid(view_undo())] nl\n"
                    "`tile ` [valid(tile_vertical())] ` ` [valid(tile_horizontal())] ` ` [valid(cascade())] nl\n"
                    "viewport_redefine_propor(1, 2, 3, 4)\n"
                    "viewport_set_model(1, \"std\")\n"
                    "`quiet` nl\n"
                    "viewport_split_ver(5, {1, 2})\n");
    // The pieces include the line's end, so label, message and answer must stand directly
    // together. "propor false" with its newline can match only the full-range call, because the
    // two refused boxes print another word after "propor".
    for (const char* line : {"propor box This box is too small\nfalse\n", "propor inverted This box is too small\nfalse\n",
                             "propor false\n", "window false\n",
                             "display false\n", "undo true\n", "tile true true true\n"})
        EXPECT_TRUE(contains(run.out, line)) << line << run.out;
    // The functions with wrong arguments say nothing, except the split.
    const std::string tail = run.out.substr(run.out.find("tile true"));
    // With "quiet" directly on the line after the tile answers, the calls to
    // viewport_redefine_propor and viewport_set_model in between cannot have printed anything.
    EXPECT_TRUE(contains(tail, "tile true true true\nquiet\n")) << run.out;
    // The split comes last in the script, so its message is looked for only in the tail of the
    // output.
    EXPECT_TRUE(contains(tail, "Invalid parameter type : viewport_split_ver")) << run.out;
}

TEST_F(ViewBatch, AnAddedModelsNamedViewsAreNamedAfterItsLayer)
{
    // The source model holds three views: one named by the user, one whose name has the form
    // view_f5, and one without a name. It is saved to a file first because model_add takes its
    // input from there, and the target is saved so that its contents can be read back.
    const Engine_result run = cmd_run_kex("add.kex",
                                          "model_create(\"source\", \"d2\")\n"
                                          "m = model(\"source\")\n"
                                          "p = new_object(application.o_view)\n"
                                          "name(p, \"plan\")\n"
                                          "k = new_object(application.o_view)\n"
                                          "name(k, \"view_f5\")\n"
                                          "u = new_object(application.o_view)\n"
                                          "model_save(m, false, true, \"source.mod\", \"views\")\n"
                                          "model_create(\"target\", \"d2\")\n"
                                          "t = model(\"target\")\n"
                                          "`added ` [valid(model_add(\"source.mod\", t))] nl\n"
                                          "model_save(t, false, true, \"target.mod\", \"added\")\n");
    EXPECT_TRUE(contains(run.out, "added true\n")) << run.out;
    bool ok = false;
    const std::vector<Cmd_object> objects = cmd_read_model("target.mod", &ok);
    // The checks below depend on the objects read, so the case ends here when the file cannot be
    // read.
    ASSERT_TRUE(ok) << run.out;
    // The added model arrives as a layer that carries the source model's name.
    const Cmd_object* layer = cmd_find(objects, "source");
    ASSERT_NE(layer, nullptr) << run.out;
    ASSERT_TRUE(layer->layer);
    const std::vector<std::string>& inside = layer->inside;
    // The new name is the old one, an underscore and the layer's name: "plan" in layer "source"
    // becomes "plan_source", and the plain "plan" must be gone.
    EXPECT_NE(std::find(inside.begin(), inside.end(), "plan_source"), inside.end()) << ::testing::PrintToString(inside);
    EXPECT_EQ(std::find(inside.begin(), inside.end(), "plan"), inside.end()) << ::testing::PrintToString(inside);
    // A name of the form view_f5 gets no such ending, although that view came with the same model.
    EXPECT_EQ(std::find(inside.begin(), inside.end(), "view_f5_source"), inside.end())
        << ::testing::PrintToString(inside);
}

}  // namespace
