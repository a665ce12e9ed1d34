// Commands of the basic module as a batch program gives them: the scalar
// and group commands, and a KEX program run from a file, with its lines in
// the journal.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs one program over the scalar commands and a group. With a = 3 and b = 4 the sum is 7 and the
// inverse -4; 3 divided by 1e-300 is 3e+300, still within the range of a double. The divisor
// 1e-310 is subnormal and the quotient would overflow, so the engine has to report a division by
// zero and give back no valid object.
TEST(BasicCommands, ScalarAndGroupCommandsAnswerAProgram)
{
    clear_scratch();
    write_text("s.kex", "app = application\n"
                        "function sc(v)\n  s = new_object(app.o_scalar)\n  set_objval(s, \"val\", v)\n"
                        "  return (s)\nend\n"
                        "a = sc(3)\nb = sc(4)\n"
                        "`plus ` [calculate_objval(\"scalar_plus\", a, b)] nl\n"
                        "`invert ` [calculate_objval(\"scalar_invert\", b)] nl\n"
                        "`divided ` [calculate_objval(\"scalar_devide\", a, sc(1e-300))] nl\n"
                        "d = scalar_devide(a, sc(1e-310))\n"
                        "`by a subnormal ` [valid(d)] nl\n"
                        "g = group_create({a, b}, \"pair\")\n"
                        "`group ` [g.name] ` ` [len(g.list)] nl\n");
    // Each expectation below looks for its own piece of the output, so one failing command does
    // not hide the results of the others.
    const Engine_result r = run_engine({"-batch", "-start", "s.kex"});
    EXPECT_NE(r.out.find("plus 7\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("invert -4\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("divided 3e+300\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Division by zero recognized\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("by a subnormal false\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("group pair 2\n"), std::string::npos) << r.out;
}

// The program called from s.kex prints one line, and the journal holds only the pair of comments
// around the call. The call of the missing file returns an invalid result, and s.kex goes on to
// print that.
TEST(BasicCommands, AProgramRunFromAFileIsBracketedInTheJournalAndAMissingOneFails)
{
    clear_scratch();
    write_text("p.kex", "`inner program ran` nl\n");
    write_text("s.kex", "kex_outkex(\"p.kex\")\n"
                        "r = kex_outkex(\"missing.kex\")\n"
                        "`missing ran ` [valid(r)] nl\n");
    const Engine_result r = run_engine({"-batch", "-protocol", "j.kex", "-start", "s.kex"});
    EXPECT_NE(r.out.find("inner program ran\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("missing ran false\n"), std::string::npos) << r.out;
    // Compares the whole journal, so the failed call must leave nothing in it. The name appears as
    // "./p.kex" although the program gave "p.kex".
    EXPECT_EQ(read_text("j.kex"), "\n// Starting protocol of action : kex_outkex(\"./p.kex\")\n"
                                  "// End of protocol of action : kex_outkex(\"./p.kex\")\n\n");
}

namespace {

// Every object of the model with the layer it lies in, one line each.
const char* const list_layers = "for o in root.list_all do\n"
                                "  n = \"\"\n"
                                "  if valid(o.name) then n = o.name end\n"
                                "  `object ` [o.type.name] ` ` [n] ` in ` [o.layer.name] nl\n"
                                "end\n";

}  // namespace

// Builds three layers, moves objects and a layer between them, tries four things that must be
// refused, and lists the model at the end. The journal of that run, followed by the same listing,
// must then give the same model.
TEST(BasicCommands, LayersAreMadeMovedAndRefusedAndTheJournalReplaysTheMoves)
{
    clear_scratch();
    // The layer a program creates with a last argument of true becomes the active one, and new
    // objects and layers go there. So the scalars 1, 2 and their sum c lie in "here"; after the
    // switch to "other", the scalar 5, e and the layer "there" lie in "other". Moving e takes the
    // scalar 5 along, which gives two scalars in "there" and three in "here". The last move puts
    // "here" under "other".
    write_text("m.kex", std::string("app = application\n"
                                    "function sc(v)\n  s = new_object(app.o_scalar)\n"
                                    "  set_objval(s, \"val\", v)\n  return (s)\nend\n"
                                    "other = layer_create(false, \"other\", false)\n"
                                    "here = layer_create(false, \"here\", true)\n"
                                    "c = scalar_plus(sc(1), sc(2))\n"
                                    "layer_set_active(other)\n"
                                    "e = scalar_plus(c, sc(5))\n"
                                    "name(e, \"e\")\n"
                                    "there = layer_create(false, \"there\", false)\n"
                                    // e and the scalar made with it move; c, made in another layer, stays
                                    "layer_move_objects({e}, there)\n"
                                    "layer_move_objects({}, there)\n"
                                    "nameless = layer_create(false, \"\", false)\n"
                                    "`nameless layer ` [valid(nameless)] nl\n"
                                    "layer_move_sublayer(here, here)\n"
                                    "layer_move_sublayer(top, here)\n"
                                    "layer_move_sublayer(other, there)\n"
                                    "layer_move_sublayer(here, other)\n") +
                            list_layers);
    // The journal is written in this first run and read back for the replay further down, so the
    // order of the two runs matters.
    const Engine_result r = run_engine({"-batch", "-protocol", "j.kex", "-start", "m.kex"});
    // The start model holds the defaults of the module "d23bs" (those not
    // marked deleted are listed), the global objects of the module "d2con"
    // and, made right after them, the drawing module's named globals, before
    // the layers.
    const std::string expected = "object user std in std\n"
                                 "object nilprim  in std\n"
                                 "object angle zero_angle in std\n"
                                 "object prop one_prop in std\n"
                                 "object blstring empty_string in std\n"
                                 "object wcoord zero_coord in std\n"
                                 "object transformation C_ID_IDENTITY_TRANSFORMATION in std\n"
                                 "object globals d2con_globals in std\n"
                                 "object length zero_length in std\n"
                                 "object angle snap_angle in std\n"
                                 "object angle world_angle in std\n"
                                 "object angle  in std\n"
                                 "object angle hatch_angle in std\n"
                                 "object length hatch_dist in std\n"
                                 "object endcond bessel in std\n"
                                 "object length std_textheight in std\n"
                                 "object length std_bitmap_z in std\n"
                                 "object angle italic_angle in std\n"
                                 "object angle text_angle in std\n"
                                 "object angle auto_meas in std\n"
                                 "object prop text_prop in std\n"
                                 "object prop hframe_prop in std\n"
                                 "object wcoord  in std\n"
                                 "object angle  in std\n"
                                 "object number  in std\n"
                                 "object world first_world in std\n"
                                 "object point origin in std\n"
                                 "object user other in std\n"
                                 "object user there in other\n"
                                 "object scalar e in there\n"
                                 "object scalar  in there\n"
                                 "object user here in other\n"
                                 "object scalar  in here\n"
                                 "object scalar  in here\n"
                                 "object scalar  in here\n";
    // The listing begins with the layer std, and what the commands printed before it is cut off.
    // The comparison then runs to the end of the output, so nothing may be printed after the
    // listing, and an added default object of a module needs a new line in expected.
    const std::size_t listed = r.out.find("object user std");
    ASSERT_NE(listed, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(listed), expected);
    // One message for each refused step: a layer without a name, "here" into itself, the top layer
    // into "here", and "other" into "there", which lies inside it. The listing shows as well that
    // none of them changed the model.
    for (const char* refusal : {"No name was specified\nnameless layer false\n", "A layer can not be moved to itself\n",
                                "A top layer can not be moved\n",
                                "A layer can not be moved to one of its sublayers\n"})
        EXPECT_NE(r.out.find(refusal), std::string::npos) << refusal << "\n" << r.out;
    EXPECT_EQ(r.out.find("Dangerous traversal"), std::string::npos) << r.out;
    // The journal names the moved objects and layers, so that its replay
    // builds the same layers.
    write_text("replay.kex", read_text("j.kex") + list_layers);
    // Starts from an empty model without the first run's objects, so each layer and scalar found
    // here was rebuilt from the journal.
    const Engine_result replay = run_engine({"-batch", "-start", "replay.kex"});
    const std::size_t replayed = replay.out.find("object user std");
    ASSERT_NE(replayed, std::string::npos) << replay.out;
    // The journal is shown on failure, since a missing or wrongly named step in it is what makes
    // the two listings differ.
    EXPECT_EQ(replay.out.substr(replayed), expected) << read_text("j.kex");
}

// Two programs try the ways to delete a layer: the first with its content, the second with the
// content moved up to the parent. Both print where the objects are afterwards and whether they
// count as deleted.
TEST(BasicCommands, ALayerIsDeletedWithItsContentOrMovesItUpAndWhatOthersNeedStays)
{
    clear_scratch();
    const std::string scalars = "app = application\n"
                                "function sc(v)\n  s = new_object(app.o_scalar)\n"
                                "  set_objval(s, \"val\", v)\n  return (s)\nend\n";
    // x and alone lie in "a", the active layer at that time, and y = x + x = 2 lies in "keep".
    // Deleting "a" marks both scalars as deleted, but x is moved to std because y is built on it,
    // while alone stays where it was. Attempting the top layer first shows that the refusal does
    // not stop the program.
    write_text("delete.kex", scalars + "keep = layer_create(false, \"keep\", false)\n"
                                       "a = layer_create(false, \"a\", true)\n"
                                       "x = sc(1)\nalone = sc(4)\n"
                                       "layer_set_active(keep)\n"
                                       "y = scalar_plus(x, x)\n"
                                       "layer_delete(top, \"delete\")\n"
                                       "layer_delete(a, \"delete\")\n"
                                       // x, which y needs, went up into the model, deleted; y still has its value
                                       "`x ` [x.deleted] ` in ` [x.layer.name] nl\n"
                                       "`alone ` [alone.deleted] ` in ` [alone.layer.name] nl\n"
                                       "`y ` [y.deleted] ` is ` [calculate_objval(\"scalar_plus\", y, y)] nl\n");
    Engine_result r = run_engine({"-batch", "-start", "delete.kex"});
    EXPECT_NE(r.out.find("layer_delete : the top layer cannot be deleted (use 'model_close')\n"), std::string::npos)
        << r.out;
    // The last line adds y to itself: 2 + 2 = 4 proves that y can still be calculated after its
    // input x was deleted.
    EXPECT_NE(r.out.find("x true in std\nalone true in a\ny false is 4\n"), std::string::npos) << r.out;

    // Before the first deletion std holds "a", "a" holds x and "inner", and "inner" holds w, v and
    // the layer "b", because "b" was created without becoming active. With "move_with_substruct" x
    // and "inner" go up to std, and w stays in "inner". With plain "move" w and v go up to std as
    // well, and "b" is deleted along with "inner".
    write_text("move.kex", scalars + "a = layer_create(false, \"a\", true)\n"
                                     "x = sc(1)\n"
                                     "inner = layer_create(false, \"inner\", true)\n"
                                     "w = sc(2)\n"
                                     "b = layer_create(false, \"b\", false)\n"
                                     "v = sc(3)\n"
                                     "`active ` [active_layer.name] nl\n"
                                     // the inner layers stay, their content with them
                                     "layer_delete(a, \"move_with_substruct\")\n"
                                     "`x in ` [x.layer.name] `, w in ` [w.layer.name] `, inner in ` [inner.layer.name] nl\n"
                                     // it held the active layer: the parent takes over
                                     "`active ` [active_layer.name] nl\n"
                                     // every object comes up, the layers go
                                     "layer_delete(inner, \"move\")\n"
                                     "`w in ` [w.layer.name] `, v in ` [v.layer.name] `, b ` [b.deleted] nl\n"
                                     "e = layer_create(false, \"e\", false)\n"
                                     // an empty layer is deleted whatever mode a program gives
                                     "layer_delete(e, \"move\")\n"
                                     "`e ` [e.deleted] nl\n");
    r = run_engine({"-batch", "-start", "move.kex"});
    // The five lines are searched as one block, so their order counts and no other output may come
    // between them.
    EXPECT_NE(r.out.find("active inner\n"
                         "x in std, w in inner, inner in std\n"
                         "active std\n"
                         "w in std, v in std, b true\n"
                         "e true\n"),
              std::string::npos)
        << r.out;
}

// One program saves the user's configuration and then the site's, and it runs twice. In the first
// run the site's file cannot be written and the user's must survive; in the second the site's is
// written and the user's must be gone. Removing the user's file before the site's save had
// succeeded would lose the settings, and the first run would catch that.
TEST(BasicCommands, TheSitesConfigurationReplacesTheUsersOnlyOnceItIsWritten)
{
    clear_scratch();
    namespace fs = std::filesystem;
    const std::string here = fs::current_path().string();
    // As "-config_dir" is named here, engine_arguments adds none of its own, and both folders are
    // given as absolute paths.
    const std::vector<std::string> dirs{"-config_dir", here + "/site", "-config_dir_user", here + "/mine"};
    fs::create_directories("mine");
    // The site's file cannot be written where a directory stands in its place.
    fs::create_directories("site/d2con_config/d2con.cfg");
    write_text("save.kex", "config_save(\"user\", \"optionals_only\", \"internal_udx_no\", \"mine\")\n"
                           "r = config_save(\"system\", \"optionals_only\", \"internal_udx_no\", \"site\")\n"
                           "`site saved ` [valid(r)] nl\n");
    // The same arguments serve both runs, so the only difference between them is the directory
    // that blocks the site's file.
    std::vector<std::string> args{"-batch"};
    args.insert(args.end(), dirs.begin(), dirs.end());
    args.insert(args.end(), {"-start", "save.kex"});
    Engine_result r = run_engine(args);
    EXPECT_NE(r.out.find("site saved false\n"), std::string::npos) << r.out;
    // The first run must leave a regular file here, even though the site's save after it failed.
    EXPECT_TRUE(fs::is_regular_file("mine/d2con_config/d2con.cfg")) << r.out;
    // Written, it takes the user's place.
    fs::remove_all("site/d2con_config/d2con.cfg");
    // This run saves the user's configuration again before the site's, so the file missing at the
    // end was removed by the site's save and not merely left over.
    r = run_engine(args);
    EXPECT_NE(r.out.find("site saved true\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file("site/d2con_config/d2con.cfg"));
    EXPECT_FALSE(fs::exists("mine/d2con_config/d2con.cfg"));
}

// A model's object and a layer list their contents through the lists of
// their baskets (before, the lists read the object's value as a basket and
// the engine crashed).
TEST(BasicCommands, AModelAndALayerListTheObjectsTheyHold)
{
    clear_scratch();
    // The layer is active when the scalar is made, so x lies in "other" and not directly in the
    // model. The function names puts a space before each name and passes over objects without one,
    // which is why the expected texts carry spaces.
    write_text("m.kex", "app = application\n"
                        "l = layer_create(false, \"other\", true)\n"
                        "s = new_object(app.o_scalar)\n"
                        "set_objval(s, \"val\", 3)\n"
                        "name(s, \"x\")\n"
                        "function names(c)\n"
                        "  t = \"\"\n"
                        "  for o in c.list_all do\n"
                        "    if valid(o.name) then t = t + \" \" + o.name end\n"
                        "  end\n"
                        "  return (t)\n"
                        "end\n"
                        "`model` [names(model())] nl\n"
                        "`layer` [names(l)] nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "m.kex"});
    EXPECT_EQ(r.status, 0) << r.out;
    // The newline right after x makes this exact: x must be the only named object in the layer.
    EXPECT_NE(r.out.find("\nlayer x\n"), std::string::npos) << r.out;
    // The model's list holds its global objects, the layer and what the layer holds.
    const std::size_t model = r.out.find("\nmodel ");
    ASSERT_NE(model, std::string::npos) << r.out;
    // Cuts out the single line, without its newlines: with the match at 10 and the next newline at
    // 50, it takes 50 - 10 - 1 = 39 characters from position 11. Searching this line alone keeps
    // the layer's own line from satisfying the checks below.
    const std::string line = r.out.substr(model + 1, r.out.find('\n', model + 1) - model - 1);
    EXPECT_NE(line.find(" zero_length "), std::string::npos) << line;
    // Looks for the layer with x directly behind it, so the model's list has to go into the layer
    // right after naming it.
    EXPECT_NE(line.find(" other x"), std::string::npos) << line;
}
