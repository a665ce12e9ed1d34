// A model of every kind of figure the 2D viewport plots (lines of several
// styles and widths, circles with and without axes, an arc, an ellipse, a
// plane hatched round a hole, a variable) plotted by the plot command to
// PostScript and HP-GL: the files must be the same, byte for byte, as the
// checked-in ones, but for the folder, the user and the time the
// PostScript file names. A structure viewport is not plotted in a batch
// run. An object's drawing captured for a script ("drawinfo" and its kin)
// goes through a record of the script driver put in the place of the
// viewport's own, in world coordinates.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"
#include "d2_offscreen_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_hatch_cache.h"
#include "lavis_display/o_structure.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_draw_attributes.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "frame/g_strategy.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "zor_test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const mixed_model = R"kex(o = search_obj("origin", model())
z = search_obj("zero_length", model())
st = {"solid", 0.5}
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function side(a, b)
  return (line_pointpoint(z, st, "is_limited", a, b))
end
long = side(pt(0, 0), pt(100, 0))
dash = line_pointpoint(z, {"dashed", 0.25}, "is_limited", pt(0, 90), pt(90, 95))
dots = line_pointpoint(z, {"dashdotted", 0.35}, "is_limited", pt(5, 5), pt(95, 60))
a = pt(10, 10)
b = pt(50, 10)
c = pt(50, 50)
d = pt(10, 50)
hole = circle_centerradius(z, st, "no_axes", pt(30, 30), len(8))
square = plane_ofelements(z, "", {"hatch_single", false}, {side(a, b), side(b, c), side(c, d), side(d, a), hole}, len(4), angle_absolute(45))
ring = circle_centerradius(z, st, "with_axes", pt(80, 40), len(15))
bow = circle_points3(z, st, "no_axes", "is_arc", "over_p2", pt(60, 80), pt(70, 88), pt(80, 80))
oval = ellips_angle2lengths(z, st, "no_axes", pt(30, 75), angle_absolute(30), len(20), len(6))
width = variable_oflength(len(3), len(42), pt(60, 70), string_absolute("w"))
`made ` [valid(long)] [valid(dash)] [valid(dots)] [valid(square)] [valid(ring)] [valid(bow)] [valid(oval)] [valid(width)] nl
)kex";

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file with what names the run put in its place: the folder, the
// user and the time, in the PostScript header and in the page's label.
std::string without_run(std::string text, const fs::path& dir)
{
    for (std::size_t at = 0; (at = text.find(dir.string(), at)) != std::string::npos;)
        text.replace(at, dir.string().size(), "DIR");
    static const std::regex date("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}");
    static const std::regex creator("(%%Creator: .*    ).*");
    static const std::regex user("(Thel +[-0-9.]+ +[-0-9.]+ moveto \\().*(\\) show)");
    // The program's stamp carries the day it was built.
    static const std::regex built("\\[LINUX [0-9]{6}\\]");
    text = std::regex_replace(text, built, "[LINUX BUILT]");
    text = std::regex_replace(text, date, "DATE");
    text = std::regex_replace(text, creator, "$1USER");
    return std::regex_replace(text, user, "$1USER$2");
}

class PlotFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fut_batch = true;
        obj_register();
        pcl_link_units();
        grs_register_drivers();
        basic_display_install();
        d2con_connect_install();
        Zor_basket_rec* basket = dbm_get_active_basket();
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->set_deleted();
        testing::internal::CaptureStdout();
        const int status = kex_run_program_text(mixed_model);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0) << out;
        ASSERT_NE(out.find("made truetruetruetruetruetruetruetrue"), std::string::npos) << out;
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
        ASSERT_NE(view, nullptr);
        basic_view_link_make(view).user = basket->get_owner();
        // The model's square of 100 units in 400 x 400 pixels.
        vp_ = std::make_unique<D2_offscreen_viewport>(view, 400, 400, 4);
        basic_apply_default_vis_methods(vp_.get());
        std::string pattern = (fs::temp_directory_path() / "plot_files_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // A file that differed stays for a look.
        if (!HasFailure()) {
            std::error_code ignored;
            fs::remove_all(dir_, ignored);
        }
    }

    // The plot command over the whole window onto A4 landscape; the file
    // written.
    fs::path plot(const char* format, const char* name) { return plot_of(vp_.get(), format, name); }
    fs::path plot_of(Zor_viewport_window* vp, const char* format, const char* name, bool done = true)
    {
        Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_output_plotscaled);
        EXPECT_NE(a, nullptr);
        if (a == nullptr)
            return {};
        D23bs_size_rec size;
        size.set_code(14);
        a->store_value_par(&size, &n_d23bs_output_plotscaled_size);
        Basic_selection_rec pick;
        pick.press = {-10, -10, vp};
        pick.release = {410, 410, vp};
        a->store_value_par(&pick, &n_d23bs_output_plotscaled_leftup);
        a->store_value_par(&pick, &n_d23bs_output_plotscaled_rightbottom);
        D23bs_format_rec form;
        form.data = format;
        a->store_value_par(&form, &n_d23bs_output_plotscaled_form);
        Basic_filename file;
        file.set_path((dir_ / name).c_str());
        a->store_value_par(&file, &n_d23bs_output_plotscaled_name);
        Basic_boolean send;
        a->store_value_par(&send, &n_d23bs_output_plotscaled_sendit);
        Basic_dynstring words;
        a->store_value_par(&words, &n_d23bs_output_plotscaled_args);
        EXPECT_EQ(a->close(true, true), done) << format;
        return dir_ / name;
    }

    std::unique_ptr<D2_offscreen_viewport> vp_;
    fs::path dir_;
};

}  // namespace

TEST_F(PlotFiles, AMixedModelIsPlottedAsBeforeToPostScriptAndHpgl)
{
    struct Case {
        const char* format;
        const char* file;
    };
    for (const Case& c : {Case{"postscript", "plot_mixed.cps"}, Case{"hpgl", "plot_mixed.hpg"}}) {
        const fs::path written = plot(c.format, c.file);
        const std::string expected = read_file(fs::path(ZOR_TEST_DATA) / "references" / c.file);
        std::ofstream(written.string() + ".run") << without_run(read_file(written), dir_);
        if (expected.empty()) {
            ADD_FAILURE() << "no expected file " << c.file << ": see " << written;
            continue;
        }
        const std::string got = read_file(written);
        EXPECT_EQ(without_run(got, dir_), expected) << c.format << ": see " << written;
    }
}

// The hatch lines of a plane are kept from one plot to the next: a plot
// from kept lines is the plot made anew, and so is the plot after the
// hatch distance or the plane's boundary changed, which differs from the
// one before.
TEST_F(PlotFiles, HatchLinesKeptBetweenPlotsGiveTheFileMadeAnewAlsoAfterThePlaneChanged)
{
    Zor_object* square = nullptr;
    Zor_object* hole = nullptr;
    for (Zor_object* o = dbm_get_active_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        const Zor_action* made = o->get_is_created_by();
        if (o->deleted_on() || made == nullptr)
            continue;
        if (made->get_node() == &n_d2con_plane_ofelements)
            square = o;
        if (made->get_node() == &n_d2con_circle_centerradiu &&
            d2con_length_value(made->select_obj_par(&n_d2con_circle_centerradiu_r)) == 8.0)
            hole = o;
    }
    ASSERT_NE(square, nullptr);
    ASSERT_NE(hole, nullptr);
    // Each file under the same name, so that only the drawing can differ.
    const auto plotted = [&](bool keep) {
        d2con_use_hatch_cache(keep);
        return without_run(read_file(plot("postscript", "hatch.cps")), dir_);
    };
    const auto plotted_again = [&] { return without_run(read_file(plot("postscript", "hatch.cps")), dir_); };
    std::string before = plotted(false);
    EXPECT_EQ(d2con_kept_hatch_count(), 0u);
    EXPECT_EQ(plotted(true), before);
    EXPECT_GT(d2con_kept_hatch_count(), 0u);
    EXPECT_EQ(d2con_kept_hatch_uses(), 0u);
    EXPECT_EQ(plotted_again(), before);
    EXPECT_GT(d2con_kept_hatch_uses(), 0u);

    struct Change {
        const char* what;
        Zor_object* object;
        zor_node_rec* par;
        double value;
    };
    for (const Change& c : {Change{"the hatch distance", square, &n_d2con_plane_ofelements_d, 2.5},
                            Change{"the hole's radius", hole, &n_d2con_circle_centerradiu_r, 12.0}}) {
        SCOPED_TRACE(c.what);
        c.object->get_is_created_by()->store_object_par(obj_length(c.value), c.par);
        c.object->uneval(true);
        ASSERT_TRUE(square->eval());
        const std::size_t uses = d2con_kept_hatch_uses();
        const std::string after = plotted_again();
        EXPECT_EQ(d2con_kept_hatch_uses(), uses);
        EXPECT_NE(after, before);
        EXPECT_EQ(plotted(false), after);
        // Kept again for the next change.
        EXPECT_EQ(plotted(true), after);
        before = after;
    }
    d2con_use_hatch_cache(true);
}

// The drawing order of the viewport is kept from one plot to the next (the
// plot command's own action changes nothing the viewport shows) and gives
// the file the order made anew gives; a line made or deleted makes it
// anew, and the file shows the change; the line deleted again, the file is
// the first one.
TEST_F(PlotFiles, ASecondPlotTakesTheKeptDrawingOrderAndAChangedModelANewOne)
{
    D2con_display_list& list = vp_->display_list();
    const auto plotted = [&] { return without_run(read_file(plot("postscript", "order.cps")), dir_); };
    const std::string first = plotted();
    std::string before = first;
    EXPECT_TRUE(plotted() == before) << "the second plot differs";
    EXPECT_TRUE(list.last_order_kept());
    list.forget();
    EXPECT_TRUE(plotted() == before) << "the plot of the order made anew differs";
    EXPECT_FALSE(list.last_order_kept());

    for (const char* change : {"o = search_obj(\"origin\", model())\n"
                               "e = line_pointpoint(search_obj(\"zero_length\", model()), {\"solid\", 0.5}, \"is_limited\", "
                               "point_relative(o, length_absolute(20), length_absolute(70)), "
                               "point_relative(o, length_absolute(90), length_absolute(20)))\n"
                               "name(e, \"extra\")\n",
                               "delete(search_obj(\"extra\", model()))\n"}) {
        SCOPED_TRACE(change);
        testing::internal::CaptureStdout();
        const int status = kex_run_program_text(change);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0) << out;
        const std::string after = plotted();
        EXPECT_FALSE(list.last_order_kept());
        EXPECT_TRUE(after != before) << "the plot is the one before the change";
        EXPECT_TRUE(plotted() == after) << "the plot of the kept order differs";
        EXPECT_TRUE(list.last_order_kept());
        before = after;
    }
    // The line deleted again: the file of the model without it.
    EXPECT_TRUE(before == first) << "the plot after the deletion differs from the first";
}

// The kept drawing order after each change that could leave it stale: the
// plot of the order kept (or followed) from the plot before, the plot of
// the same order again and the plot of an order made anew give the same
// file, to PostScript (the ascending order) and to HP-GL (the descending
// one); and the change shows in it. A highlighted object comes last in the
// ascending order, a layer hidden leaves it with its objects.
TEST_F(PlotFiles, EveryPlotOfTheKeptOrderIsThePlotOfAnOrderMadeAnew)
{
    Zor_basket_rec* model = dbm_get_active_basket();
    D2con_display_list& list = vp_->display_list();
    const auto run = [](const char* program) {
        testing::internal::CaptureStdout();
        const int status = kex_run_program_text(program);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0) << out;
    };
    const auto named = [&](const char* name) {
        Zor_object* found = nullptr;
        for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (!o->deleted_on() && o->get_name() != nullptr && std::string(o->get_name()) == name)
                found = o;
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    // The mixed model's first line (along the bottom) and third one.
    std::vector<Zor_object*> lines;
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && o->get_main_type() == &n_d2con_line)
            lines.push_back(o);
    ASSERT_GE(lines.size(), 3u);
    lines[0]->set_name("long");
    lines[2]->set_name("dots");
    const auto plot_of = [&](const char* format) {
        return without_run(read_file(plot(format, format[0] == 'p' ? "kept.cps" : "kept.hpg")), dir_);
    };
    // What the plot is lent is the drawing order's objects in its order.
    const auto expect_lent_order_is_drawing_order = [&](bool descending) {
        const uint16_t flags = vp_->output().flags;
        vp_->output().flags = static_cast<uint16_t>(descending ? flags | d2con_out_descending
                                                               : flags & ~d2con_out_descending);
        std::vector<Zor_object*> drawn, lent;
        for (const D2con_draw_item& item : list.drawing_order(vp_.get(), model))
            drawn.push_back(item.object);
        {
            const D2con_display_list::Lent_order order(list, vp_.get(), model);
            for (const D2con_draw_item& item : order.items())
                lent.push_back(item.object);
        }
        EXPECT_TRUE(list.last_order_kept());
        EXPECT_EQ(lent, drawn);
        vp_->output().flags = flags;
    };
    Zor_object* layer = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a line highlighted", [&] { gra_set_marked(named("long")); }},
        {"a circle made on a level of its own",
         [&] {
             run("o = search_obj(\"origin\", model())\n"
                 "up = length_absolute(2)\n"
                 "name(up, \"up\")\n"
                 "top = circle_centerradius(up, {\"solid\", 0.7}, \"no_axes\", "
                 "point_relative(o, length_absolute(30), length_absolute(30)), length_absolute(12))\n"
                 "name(top, \"top\")\n");
         }},
        {"its level moved below the others",
         [&] {
             auto* up = dynamic_cast<D23bs_length*>(named("up"));
             ASSERT_NE(up, nullptr);
             up->record()->set_value(-1);
             up->uneval(true);
             ASSERT_TRUE(named("top")->eval());
         }},
        {"a layer made with a line in it",
         [&] {
             layer = dbm_create_object(model, &n_basic_user);
             ASSERT_NE(layer, nullptr);
             layer->get_user_rec()->pick_through = true;
             layer->set_name("sheet");
             layer->close(true, true);
             ASSERT_TRUE(layer->is_layer());
             gra_set_owner_visible(layer, vp_.get());
             Zor_basket_rec* before = dbm_set_active_basket(layer->get_user_rec());
             run("o = search_obj(\"origin\", model())\n"
                 "line_pointpoint(search_obj(\"zero_length\", model()), {\"solid\", 1}, \"is_limited\", "
                 "point_relative(o, length_absolute(0), length_absolute(100)), "
                 "point_relative(o, length_absolute(100), length_absolute(50)))\n");
             dbm_set_active_basket(before);
         }},
        {"a line moved into the layer",
         [&] { ASSERT_TRUE(named("dots")->move_to_layer(layer->get_user_rec(), false, nullptr)); }},
        {"the layer hidden", [&] { gra_set_owner_not_visible(layer, vp_.get()); }},
        {"the highlighted line deleted", [&] { run("delete(search_obj(\"long\", model()))\n"); }},
    };
    std::string before[2] = {plot_of("postscript"), plot_of("hpgl")};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        ASSERT_FALSE(HasFatalFailure());
        for (int f = 0; f < 2; ++f) {
            const char* format = f == 0 ? "postscript" : "hpgl";
            SCOPED_TRACE(format);
            const std::string after = plot_of(format);
            EXPECT_TRUE(after != before[f]) << "the plot is the one before the change";
            // The objects a plot draws a first time write their state words
            // then: the third plot at the latest takes the kept order.
            EXPECT_TRUE(plot_of(format) == after) << "the second plot differs";
            EXPECT_TRUE(plot_of(format) == after) << "the plot of the kept order differs";
            EXPECT_TRUE(list.last_order_kept());
            expect_lent_order_is_drawing_order(f == 1);
            list.forget();
            EXPECT_TRUE(plot_of(format) == after) << "the plot of the order made anew differs";
            EXPECT_FALSE(list.last_order_kept());
            before[f] = after;
        }
    }
}

namespace {

// A structure window of the structure view without an X window, showing
// the view.
class Structure_viewport : public Lavis_structure {
public:
    Structure_viewport(Basic_view* view, double width, double height)
        : Lavis_structure(nullptr, "Lavis_structure", false, &n_lavis_structure, false, 0, false, 0, false, width,
                          false, height)
    {
        corresponding_view = view;
        set_view_size(width, height);
    }
};

}  // namespace

// A structure viewport is not plotted in a batch run: the plot command
// reports it and counts as done, and no file is written.
TEST_F(PlotFiles, AStructureViewportIsNotPlottedInABatchRun)
{
    Structure_viewport structure(vp_->get_corresponding_view(), 400, 400);
    Mes_print_capture errors(Mes_stream::error);
    Mes_print_capture printed;
    const fs::path file = plot_of(&structure, "postscript", "structure.cps", true);
    EXPECT_NE((errors.text() + printed.text()).find("Structure viewport: plot output not allowed in batch mode"),
              std::string::npos)
        << errors.text() << printed.text();
    EXPECT_FALSE(fs::exists(file));
    // The viewport of the same view that is none is plotted.
    EXPECT_TRUE(fs::exists(plot("postscript", "plain.cps")));
}

namespace {

struct Line_call {
    double x1, y1, x2, y2;
};

// The "d_line" items of a captured drawing, and how many items it has.
std::vector<Line_call> captured_lines(const Kex_symbol_rec& drawing, int* items)
{
    std::vector<Line_call> lines;
    *items = 0;
    element_pointer call = nullptr;
    for (bool more = kex_group_get_first(&drawing, &call); more; more = kex_group_next(&call)) {
        ++*items;
        element_pointer part = nullptr;
        const char* name = nullptr;
        if (!kex_group_get_first(call, &part) || !kex_read_string(part, &name) || std::string(name) != "d_line")
            continue;
        double v[4] = {};
        int n = 0;
        while (n < 4 && kex_group_next(&part) && kex_read_real(part, &v[n]))
            ++n;
        if (n == 4)
            lines.push_back({v[0], v[1], v[2], v[3]});
    }
    return lines;
}

}  // namespace

// Each object mode draws a line once (a line answers no line style of its
// own) in world units; the viewport's record and scale and the current
// driver are what they were.
TEST_F(PlotFiles, AnObjectIsCapturedInWorldUnitsThroughARecordOfTheScriptDriver)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    ASSERT_NE(origin, nullptr);
    Zor_object* line = d2con_create_line_pointpoint(d2con_create_point_relative(origin, 10, 20, false),
                                                    d2con_create_point_relative(origin, 60, 20, false), nullptr,
                                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    gra_set_visible(line, vp_.get());
    ASSERT_NE(grs_set_device("cgm"), nullptr);
    grs_rec* screen = vp_->output().driver;
    const uint16_t flags = vp_->output().flags;
    const double scale = vp_->get_scale();
    for (D23bs_capture_mode mode : {D23bs_capture_mode::object, D23bs_capture_mode::object_described,
                                    D23bs_capture_mode::object_hidden}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Kex_symbol_rec drawing;
        d23bs_capture_drawing(&drawing, vp_.get(), line, mode);
        int items = 0;
        const std::vector<Line_call> lines = captured_lines(drawing, &items);
        ASSERT_EQ(lines.size(), 1u) << items << " items";
        EXPECT_NEAR(lines[0].x1, 10, 1e-9);
        EXPECT_NEAR(lines[0].y1, 20, 1e-9);
        EXPECT_NEAR(lines[0].x2, 60, 1e-9);
        EXPECT_NEAR(lines[0].y2, 20, 1e-9);
        EXPECT_EQ(vp_->output().driver, screen);
        EXPECT_EQ(vp_->output().flags, flags);
        EXPECT_DOUBLE_EQ(vp_->get_scale(), scale);
        EXPECT_STREQ(grs_set_device()->get_name(), "cgm");
    }
}
