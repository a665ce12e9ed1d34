// The plot commands' parameters and the formats of the plot file types,
// with both modules registered in this process.

#include "act_fixture.h"

#include "d23bs_core/s_plot_support.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlotParameters, EachPlotFileTypeNamesItsDriver)
{
    act_register();
    struct Case {
        const char* description;
        const char* format;
    };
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
        ASSERT_NE(format, nullptr) << c.description;
        EXPECT_EQ(std::string(format), c.format);
    }
    // the description must match as a whole
    for (const char* other : {"", "CGM file (*.cgm)", "Model file            (*.mod) "})
        EXPECT_EQ(d23bs_plot_format_of_file_type(other), nullptr) << '"' << other << '"';
    EXPECT_EQ(d23bs_plot_format_of_file_type(nullptr), nullptr);
}

TEST(PlotParameters, APlotNotSentKeepsNoArgumentsForThePlotCommand)
{
    act_register();
    for (zor_node_rec* node : {&n_d23bs_output_plotscaled, &n_d23bs_output_plotformatt}) {
        zor_node_rec* sendit = node == &n_d23bs_output_plotscaled ? &n_d23bs_output_plotscaled_sendit
                                                                  : &n_d23bs_output_plotformatt_sendit;
        zor_node_rec* args =
            node == &n_d23bs_output_plotscaled ? &n_d23bs_output_plotscaled_args : &n_d23bs_output_plotformatt_args;
        for (const bool send : {true, false}) {
            SCOPED_TRACE(std::string(node->name) + (send ? " sent" : " kept"));
            Zor_action* action = act_make_with(node, [&](Zor_action* a) {
                Basic_dynstring words;
                words.data = "-P laser1";
                ASSERT_TRUE(a->store_value_par(&words, args));
                Basic_boolean flag;
                flag.data = send;
                ASSERT_TRUE(a->store_value_par(&flag, sendit));
                a->find_par(sendit)->POST_ACTION(a, &dbm_pre_or_post_for_kex);
            });
            ASSERT_NE(action, nullptr);
            zor_boolean found = false;
            const auto* kept = dynamic_cast<const Basic_dynstring*>(action->select_value_par(args, found));
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(std::string(kept->data.content()), send ? "-P laser1" : "");
        }
    }
}
