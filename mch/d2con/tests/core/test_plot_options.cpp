// A plot command to PostScript with the module registered: the page of the
// file follows the plot properties' portrait and DIN A4 options.

#include "obj_fixture.h"

#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d2con_values/v_plot_props_rec.h"

#include "d23bs_core/s_plot_view.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"

#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "grs/grs_drivers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A window of 800 x 600 pixels that draws nothing.
struct Empty_view : D23bs_plot_view_interface {
    // The object's own address serves as the window handle. It is only compared and passed on here
    // and never used as a real window, which makes it a unique identity without a window being
    // opened.
    Zor_viewport_window* window() { return reinterpret_cast<Zor_viewport_window*>(this); }
    bool can_plot(Zor_viewport_window* w) override { return w == window(); }
    bool is_2d(Zor_viewport_window*) override { return false; }
    void redraw(Zor_viewport_window*) override {}
    void size(Zor_viewport_window*, double* w, double* h) override
    {
        *w = 800;
        *h = 600;
    }
};

// Sets the properties as confirming a dialog would: a parameter is built from its specification,
// filled, marked as set and passed to its post action without an action. The plot is later given
// no options of its own, so the effect must outlast this parameter, which is freed on return.
void set_plot_props(bool portrait, bool din_a4)
{
    std::unique_ptr<Zor_par> par(dbm_par_spec(&n_d2con_set_plotprops_plot_props)
                                     ->make_inst(&n_d2con_set_plotprops_plot_props));
    par->set_kind(dbm_par_kind_bits(dbm_node_par_kind(&n_d2con_set_plotprops_plot_props)));
    auto* props = static_cast<D2con_plot_props_rec*>(dbm_new_value(&n_d2con_plot_props_rec));
    props->set_portrait(portrait);
    props->set_din_a4(din_a4);
    par->set_content(props);
    par->set_value_set(true);
    par->POST_ACTION(static_cast<Zor_action*>(nullptr), &dbm_pre_or_post_for_dialog);
}

std::string plot_a3_turned(Empty_view& view, const fs::path& file)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_output_plotformatt);
    EXPECT_NE(a, nullptr);
    // An expectation does not end the function, and an assertion cannot be used in one that
    // returns a value, hence the explicit return. The empty text then fails both searches in the
    // caller.
    if (a == nullptr)
        return "";
    D23bs_size_rec size;
    size.set_code(13);
    a->store_value_par(&size, &n_d23bs_output_plotformatt_size);
    Basic_selection_rec pick;
    // Press and release share one position, a click in the middle of the 800 x 600 window, and
    // carry the handle that can_plot accepts.
    pick.press = pick.release = {400, 300, view.window()};
    a->store_value_par(&pick, &n_d23bs_output_plotformatt_window);
    D23bs_format_rec format;
    a->store_value_par(&format, &n_d23bs_output_plotformatt_form);
    Basic_filename name;
    name.set_path(file.c_str());
    a->store_value_par(&name, &n_d23bs_output_plotformatt_name);
    Basic_boolean send;
    a->store_value_par(&send, &n_d23bs_output_plotformatt_sendit);
    Basic_dynstring words;
    a->store_value_par(&words, &n_d23bs_output_plotformatt_args);
    // Closing runs the command, so all parameters have to be stored before it; the file is read
    // only afterwards.
    EXPECT_TRUE(a->close(true, true));
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(D2con_plot_options, ThePostScriptPageIsTurnedAndScaledToDinA4AsThePlotPropertiesSay)
{
    obj_register();
    grs_register_drivers();
    Empty_view view;
    D23bs_plot_view_interface* previous = d23bs_install_plot_view(&view, "test");
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of the string,
    // which afterwards holds the name of the directory.
    std::string pattern = (fs::temp_directory_path() / "plot_options_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    // Portrait swaps the sides of the box and turns the drawing by 90 degrees. DIN A4 scales by
    // 0.7071, one over the root of 2: 842 becomes 595 and 1191 becomes 842. The searches are
    // literal, so the spacing inside the strings counts.
    const struct {
        bool portrait, din_a4;
        const char* box;
        const char* page;
    } options[] = {
        {false, false, "%%BoundingBox: 0  0   1191  842\n", "0.0 0 translate     0.0000 rotate     1.0000     1.0000 scale"},
        {true, false, "%%BoundingBox: 0  0   842  1191\n", "90.0000 rotate     1.0000     1.0000 scale"},
        {true, true, "%%BoundingBox: 0  0   595  842\n", "90.0000 rotate     0.7071     0.7071 scale"},
    };
    for (const auto& o : options) {
        SCOPED_TRACE(std::string(o.portrait ? "portrait" : "landscape") + (o.din_a4 ? " on DIN A4" : ""));
        set_plot_props(o.portrait, o.din_a4);
        const std::string text = plot_a3_turned(view, dir / "sheet.cps");
        EXPECT_NE(text.find(o.box), std::string::npos) << text.substr(0, 300);
        EXPECT_NE(text.find(o.page), std::string::npos) << text.substr(0, 1200);
    }
    // The view is a local object, so the previous one is put back before it goes out of scope.
    d23bs_install_plot_view(previous, "test");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
