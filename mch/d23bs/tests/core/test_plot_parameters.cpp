// The plot commands' parameters and the formats of the plot file types,
// with both modules registered in this process.

#include "act_fixture.h"

#include "d23bs_core/s_plot_support.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"

#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_sys_globals.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Drives the plot actions' parameters without a dialog: act_make_with hands each new action to a
// callback, which stores values and then fires PRE_ACTION or POST_ACTION by hand. The marker
// passed along, kex or dialog, tells the parameter code whether a script or a user is at work, and
// several expectations hang on that difference. Results are read back from the action and cast to
// their value class, a null meaning absent or of another class. Each test calls act_register
// first. The file being opened and the plot frame are process-wide state, so the first is cleared
// again after each use.
TEST(PlotParameters, EachPlotFileTypeNamesItsDriver)
{
    act_register();
    struct Case {
        const char* description;
        const char* format;
    };
    // The keys are the file type texts with their padding, including the blanks at the end.
    // Changing the spacing of a description therefore breaks the lookup just as a changed word
    // would.
    const Case cases[] = {
        {"Windows Bitmap file   (*.bmp) ", "Bitmap Clipboard"},
        {"HPGL file             (*.hpg) ", "hpgl"},
        {"PostScript file       (*.cps) ", "postscript"},
        {"PostScript file B/W   (*.ps)  ", "postscript_black_white"},
        {"CGM file              (*.cgm) ", "cgm"},
        {"Mokra Picture file   (*.pff) ", "picture_file"},
        {"GIF bitmap            (*.gif) ", "GIF"},
    };
    for (const Case& c : cases) {
        const char* format = d23bs_plot_format_of_file_type(c.description);
        // This has to stop the test, since building a std::string from a null pointer in the next
        // check would be undefined.
        ASSERT_NE(format, nullptr) << c.description;
        EXPECT_EQ(std::string(format), c.format);
    }
    // the description must match as a whole
    for (const char* other : {"", "CGM file (*.cgm)", "Model file            (*.mod) "})
        EXPECT_EQ(d23bs_plot_format_of_file_type(other), nullptr) << '"' << other << '"';
    // Null is a permitted argument and gives the same answer as an unknown description.
    EXPECT_EQ(d23bs_plot_format_of_file_type(nullptr), nullptr);
}

// The arguments are dropped by the send flag's POST_ACTION, so both values must be stored before
// it runs. Both plot commands are tried with the flag on and off: with it on, "-P laser1"
// survives, with it off the text becomes empty.
TEST(PlotParameters, APlotNotSentKeepsNoArgumentsForThePlotCommand)
{
    act_register();
    // Each command has its own nodes for the flag and the arguments, so they are picked to match
    // the action; a node of the other command would not belong to it.
    for (zor_node_rec* node : {&n_d23bs_output_plotscaled, &n_d23bs_output_plotformatt}) {
        zor_node_rec* sendit = node == &n_d23bs_output_plotscaled ? &n_d23bs_output_plotscaled_sendit
                                                                  : &n_d23bs_output_plotformatt_sendit;
        zor_node_rec* args =
            node == &n_d23bs_output_plotscaled ? &n_d23bs_output_plotscaled_args : &n_d23bs_output_plotformatt_args;
        for (const bool send : {true, false}) {
            SCOPED_TRACE(std::string(node->name) + (send ? " sent" : " kept"));
            // A failing ASSERT inside this callback leaves only the callback, not the test, which
            // is why the action and its values are checked again afterwards.
            Zor_action* action = act_make_with(node, [&](Zor_action* a) {
                Basic_dynstring words;
                words.data = "-P laser1";
                ASSERT_TRUE(a->store_value_par(&words, args));
                Basic_boolean flag;
                flag.data = send;
                ASSERT_TRUE(a->store_value_par(&flag, sendit));
                // The script marker is used here, so the clearing is shown to work outside the
                // dialog too.
                a->find_par(sendit)->POST_ACTION(a, &dbm_pre_or_post_for_kex);
            });
            ASSERT_NE(action, nullptr);
            zor_boolean found = false;
            const auto* kept = dynamic_cast<const Basic_dynstring*>(action->select_value_par(args, found));
            // Even for a plot not sent the parameter still has a value object; what is lost is its
            // text, not the value itself.
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(std::string(kept->data.content()), send ? "-P laser1" : "");
        }
    }
}

// A scaled plot started while the file selection opens a file takes the
// file, the format of its type and the other defaults; without a file
// being opened, or without a type, the parameters stay as they were.
TEST(PlotParameters, AScaledPlotFromTheFileSelectionTakesTheFileAndTheFormatOfItsType)
{
    act_register();
    struct Case {
        const char* description;  // "" for no type
        const char* format;       // nullptr: the parameters are left alone
    };
    // A type that is given but names no plot driver, such as the text file, still counts as a file
    // to plot and ends in "postscript". Only the empty type leaves the parameters alone.
    const Case cases[] = {
        {"HPGL file             (*.hpg) ", "hpgl"},
        {"CGM file              (*.cgm) ", "cgm"},
        {"GIF bitmap            (*.gif) ", "GIF"},
        {"Text file (*.txt)", "postscript"},
        {"", nullptr},
    };
    Basic_sys_globals& globals = glob_system_globals();
    // Five types with and without a file being opened make ten runs. Four of them, the typed ones
    // while opening, take the file over; the other six must keep what was stored.
    for (const bool opening : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.description) + (opening ? " opening" : " not opening"));
            Basic_filename file;
            file.set_path("/plots/part.hpg");
            file.file_desc = c.description;
            // The global points at the local file object, so it may stay set only while that
            // object lives.
            globals.opening_filename = opening ? &file : nullptr;
            Zor_action* action = act_make_with(&n_d23bs_output_plotscaled, [&](Zor_action* a) {
                D23bs_format_rec before;
                // "picture_file" is none of the formats expected in the table, so a format taken
                // from the file type can't be mistaken for the one stored before.
                before.data = "picture_file";
                ASSERT_TRUE(a->store_value_par(&before, &n_d23bs_output_plotscaled_form));
                D23bs_size_rec size;
                size.set_code(2);
                ASSERT_TRUE(a->store_value_par(&size, &n_d23bs_output_plotscaled_size));
                Basic_boolean send;
                send.data = true;
                ASSERT_TRUE(a->store_value_par(&send, &n_d23bs_output_plotscaled_sendit));
                Basic_dynstring words;
                words.data = "-P laser1";
                ASSERT_TRUE(a->store_value_par(&words, &n_d23bs_output_plotscaled_args));
                // PRE_ACTION comes after all four values are stored, so the test sees whether it
                // overwrites them. Run earlier, its defaults would be replaced by the stored
                // values.
                a->PRE_ACTION(&dbm_pre_or_post_for_dialog);
            });
            // Cleared before the assertions, since a failing one would leave the test with the
            // global pointing at a destroyed object.
            globals.opening_filename = nullptr;
            ASSERT_NE(action, nullptr);
            zor_boolean found = false;
            const auto* form =
                dynamic_cast<const D23bs_format_rec*>(action->select_value_par(&n_d23bs_output_plotscaled_form, found));
            const auto* size =
                dynamic_cast<const D23bs_size_rec*>(action->select_value_par(&n_d23bs_output_plotscaled_size, found));
            const auto* send =
                dynamic_cast<const Basic_boolean*>(action->select_value_par(&n_d23bs_output_plotscaled_sendit, found));
            const auto* words =
                dynamic_cast<const Basic_dynstring*>(action->select_value_par(&n_d23bs_output_plotscaled_args, found));
            const auto* name =
                dynamic_cast<const Basic_filename*>(action->select_value_par(&n_d23bs_output_plotscaled_name, found));
            // The name is left out here because no run stores one itself; it is required only
            // further down, where the file was taken over.
            ASSERT_TRUE(form != nullptr && size != nullptr && send != nullptr && words != nullptr);
            // All four stored values must come through together: a format kept with a size or send
            // flag reset would also be wrong.
            if (!opening || c.format == nullptr) {
                EXPECT_EQ(std::string(form->data.content()), "picture_file");
                EXPECT_EQ(size->get_code(), 2);
                EXPECT_TRUE(send->data);
                EXPECT_EQ(std::string(words->data.content()), "-P laser1");
                continue;
            }
            EXPECT_EQ(std::string(form->data.content()), c.format);
            // The expected size is whatever a freshly made D23bs_size_rec holds, so this check
            // follows the class if its default changes.
            EXPECT_EQ(size->get_code(), D23bs_size_rec().get_code());
            // Sending is switched off and its arguments emptied, although the flag was true and
            // the text "-P laser1" before.
            EXPECT_FALSE(send->data);
            EXPECT_EQ(std::string(words->data.content()), "");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::string(name->get_extended_name().content()), "/plots/part.hpg");
        }
}

// A format chosen in the dialog proposes a file of its driver's extension,
// named after the top model when no name was given, for writing; a name
// given already is kept as the proposal but asked for again. A script's
// choice changes nothing.
TEST(PlotParameters, AFormatChosenInTheDialogProposesAFileOfItsKind)
{
    act_register();
    Zor_object* top = dbm_get_top_model_object(dbm_get_active_basket());
    ASSERT_NE(top, nullptr);
    // An unnamed top model is compared as an empty base name, which also avoids building a string
    // from null.
    const std::string model = top->get_name() != nullptr ? top->get_name() : "";
    struct Case {
        zor_node_rec* action;
        zor_node_rec* form;
        zor_node_rec* name;
    };
    for (const Case& c : {Case{&n_d23bs_output_plotscaled, &n_d23bs_output_plotscaled_form, &n_d23bs_output_plotscaled_name},
                          Case{&n_d23bs_output_plotformatt, &n_d23bs_output_plotformatt_form,
                               &n_d23bs_output_plotformatt_name}})
        for (const char* given : {"", "/plots/plan.cps"}) {
            // The trace names the command and the given path, as four runs share the same
            // assertions.
            SCOPED_TRACE(std::string(c.action->name) + " '" + given + "'");
            Zor_action* action = act_make_with(c.action, [&](Zor_action* a) {
                if (*given != '\0') {
                    Basic_filename name;
                    name.set_path(given);
                    ASSERT_TRUE(a->store_value_par(&name, c.name));
                }
                D23bs_format_rec format;
                // The format's extension "hpg" differs from the "cps" of the given path, so the
                // proposal shows plainly whether the extension was replaced.
                format.data = "hpgl";
                ASSERT_TRUE(a->store_value_par(&format, c.form));
                // The script's choice goes first on the same action, so that its lack of effect
                // can be checked before the dialog changes the name.
                a->find_par(c.form)->POST_ACTION(a, &dbm_pre_or_post_for_kex);
                Zor_par* name = a->find_par(c.name);
                const auto* before = name != nullptr ? dynamic_cast<const Basic_filename*>(name->get_value()) : nullptr;
                // Three outcomes count as unchanged: no name value at all, a name without
                // extension, or the given name with its "cps". An "hpg" here would mean the
                // script's choice had made a proposal.
                EXPECT_TRUE(before == nullptr || before->extension.is_empty() ||
                            std::string(before->extension.content()) == "cps")
                    << "a script's choice proposes nothing";
                a->find_par(c.form)->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
                // Looked up again because the earlier lookup may have found nothing when no name
                // was given; after the dialog's choice there must be one.
                name = a->find_par(c.name);
                ASSERT_NE(name, nullptr);
                const auto* proposed = dynamic_cast<const Basic_filename*>(name->get_value());
                ASSERT_NE(proposed, nullptr);
                EXPECT_EQ(std::string(proposed->extension.content()), "hpg");
                EXPECT_EQ(std::string(proposed->reason.content()), "w");
                // "/plots/plan.cps" keeps its base name and becomes a proposal of "plan" with
                // extension "hpg", while an empty name takes the top model's.
                EXPECT_EQ(std::string(proposed->basename.content()), *given != '\0' ? "plan" : model);
                // The two cases are opposite: a name made from the model counts as set, while a
                // name the user had given is left unset with the new proposal as its value.
                EXPECT_EQ(name->is_set(), *given == '\0') << "a given name is asked for again";
            });
            ASSERT_NE(action, nullptr);
        }
}

// The rectangle of a scaled plot grows to the paper's aspect, never
// shrinks: 100 x 50 pixels on A4 turned (297 x 210) become 100 x 70.7.
TEST(PlotParameters, ThePickedRectangleGrowsToThePapersAspect)
{
    act_register();
    // The picked width of 100 is kept and the height follows the paper: 100 * 210 / 297 is about
    // 70.707.
    const double grown = 100.0 * 210.0 / 297.0;
    // Stores a pick as its press and release points. Equal points stand for a click, different
    // ones for a drag, and the corner code treats the two differently.
    const auto pick = [](Zor_action* a, zor_node_rec* node, double x1, double y1, double x2, double y2) {
        Basic_selection_rec r;
        r.press = {x1, y1, nullptr};
        r.release = {x2, y2, nullptr};
        return a->store_value_par(&r, node) != 0;
    };
    // The paper size is stored before the picks, because the POST_ACTION fired inside them needs
    // it to work out the aspect.
    const auto run = [&](const std::function<void(Zor_action*)>& picks) {
        return act_make_with(&n_d23bs_output_plotscaled, [&](Zor_action* a) {
            D23bs_size_rec size;
            // This code gives the frame of 297 by 210 that the first run checks below.
            size.set_code(14);
            ASSERT_TRUE(a->store_value_par(&size, &n_d23bs_output_plotscaled_size));
            picks(a);
        });
    };
    const auto value = [](Zor_action* a, zor_node_rec* node) {
        zor_boolean found = false;
        return dynamic_cast<const Basic_selection_rec*>(a->select_value_par(node, found));
    };
    // Dragged: the release corner grows, the second corner takes its place.
    run([&](Zor_action* a) {
        // At 100 by 50 the rectangle has a ratio of 2 against the paper's 1.41, so it is too flat
        // and only its height may grow.
        ASSERT_TRUE(pick(a, &n_d23bs_output_plotscaled_leftup, 0, 0, 100, 50));
        a->find_par(&n_d23bs_output_plotscaled_leftup)->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
        const Basic_selection_rec* leftup = value(a, &n_d23bs_output_plotscaled_leftup);
        const Basic_selection_rec* second = value(a, &n_d23bs_output_plotscaled_rightbottom);
        ASSERT_TRUE(leftup != nullptr && second != nullptr);
        EXPECT_NEAR(leftup->release.y, grown, 1e-9);
        EXPECT_EQ(leftup->release.x, 100);
        EXPECT_EQ(leftup->press.y, 0);
        // The second corner was never picked in this run; the POST_ACTION creates it from the
        // grown release point, (100, 70.7).
        EXPECT_NEAR(second->press.y, grown, 1e-9);
        EXPECT_EQ(second->press.x, 100);
        // Handling the pick also sets the process-wide plot frame to the paper's measures.
        EXPECT_EQ(d23bs_plot_frame_width(), 297);
        EXPECT_EQ(d23bs_plot_frame_height(), 210);
    });
    // Clicked corners: the second one grows, in both its positions.
    run([&](Zor_action* a) {
        ASSERT_TRUE(pick(a, &n_d23bs_output_plotscaled_leftup, 0, 0, 0, 0));
        ASSERT_TRUE(pick(a, &n_d23bs_output_plotscaled_rightbottom, 100, 50, 100, 50));
        // The POST_ACTION is fired on the corner picked last, and that is the corner that moves;
        // the first one stays at (0, 0).
        a->find_par(&n_d23bs_output_plotscaled_rightbottom)->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
        const Basic_selection_rec* corner = value(a, &n_d23bs_output_plotscaled_rightbottom);
        ASSERT_NE(corner, nullptr);
        EXPECT_NEAR(corner->press.y, grown, 1e-9);
        EXPECT_NEAR(corner->release.y, grown, 1e-9);
        EXPECT_EQ(corner->press.x, 100);
    });
    // The first corner clicked after the second: it moves away from it.
    run([&](Zor_action* a) {
        // The order is turned round so that the opposite corner already exists when the first one
        // is handled.
        ASSERT_TRUE(pick(a, &n_d23bs_output_plotscaled_rightbottom, 100, 50, 100, 50));
        ASSERT_TRUE(pick(a, &n_d23bs_output_plotscaled_leftup, 0, 0, 0, 0));
        a->find_par(&n_d23bs_output_plotscaled_leftup)->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
        const Basic_selection_rec* corner = value(a, &n_d23bs_output_plotscaled_leftup);
        ASSERT_NE(corner, nullptr);
        // The fixed corner lies at y = 50, so a height of 70.7 puts this one at about -20.7: it
        // moves below zero rather than pushing the other corner up.
        EXPECT_NEAR(corner->press.y, 50 - grown, 1e-9);
        EXPECT_NEAR(corner->release.y, 50 - grown, 1e-9);
        EXPECT_EQ(corner->press.x, 0);
    });
}
