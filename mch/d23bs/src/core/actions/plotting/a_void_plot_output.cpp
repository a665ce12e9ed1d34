// The plot commands: a rectangle picked in a viewport, or a sheet placed at
// true scale around a picked point, is drawn through the output driver the
// format names into a file, which can go to the installation's plot
// command. For the time of the plot the view is zoomed and panned so that
// the plot frame fills the window; it is given back afterwards, also when
// the plot fails.

#include "d23bs_core/d23bs_classes_actions_output.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"
#include "d23bs_core/s_view_fit.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "file_io/loc_blob.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The parameters of a plot command.
struct Plot_request {
    const D23bs_size_rec* size = nullptr;
    const Basic_selection_rec* pick = nullptr;    // "leftup" or "window"
    const Basic_selection_rec* second = nullptr;  // "rightbottom"
    const D23bs_format_rec* format = nullptr;
    const Basic_filename* name = nullptr;
    bool send = false;
    std::string arguments;
};

// The change of the view for the plot, undone by restore().
struct View_change {
    Zor_viewport_window* window = nullptr;
    bool applied = false;
    double zoom = 1.0;
    double pan_x = 0.0;
    double pan_y = 0.0;

    // False when the viewport refused the zoom (beyond its zoom range):
    // the view is as it was.
    bool apply(double z, double px, double py)
    {
        D23bs_plot_view_interface& view = d23bs_plot_view();
        if (!view.is_2d(window))
            return true;
        const double before = view.world_to_viewport_length_x(window, 1.0);
        view.zoom(window, z);
        const double after = view.world_to_viewport_length_x(window, 1.0);
        if (before > 0.0 && !(std::fabs(after / before - z) <= 1e-6 * z)) {
            if (after != before)
                view.zoom(window, before / after);
            return false;
        }
        zoom = z;
        double x = 0.0, y = 0.0;
        view.world_to_viewport(window, px, py, &x, &y);
        pan(x, y);
        return true;
    }
    // Brings the window pixel (x, y) to the window's upper left corner.
    void pan(double x, double y)
    {
        d23bs_plot_view().pan(window, -x, y);
        pan_x = x;
        pan_y = y;
        applied = true;
    }
    void restore()
    {
        D23bs_plot_view_interface& view = d23bs_plot_view();
        if (applied) {
            view.pan(window, pan_x, -pan_y);
            if (zoom != 1.0)
                view.zoom(window, 1.0 / zoom);
            applied = false;
        }
        view.redraw_dependents(window);
        view.redraw(window);
    }
};

template <class Value>
const Value* value_of(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<const Value*>(action->select_value_par(node, found));
}

// A paper size that names a sheet: a size of the table, or a free size
// of a width and height above 0.
bool plottable_size(const D23bs_size_rec& size)
{
    if (!D23bs_size_rec::known_code(size.get_code()))
        return false;
    const double w = size.get_width();
    const double h = size.get_height();
    return std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0;
}

// What both commands check first; false (with a message) when the plot
// cannot start.
bool check_request(const Plot_request& r)
{
    if (r.size == nullptr || r.pick == nullptr || r.format == nullptr || r.name == nullptr) {
        mes_error_printf("Plot output: a parameter is missing\n");
        return false;
    }
    if (r.pick->press.viewport == nullptr) {
        mes_error_printf("Plot output: the picked position names no viewport\n");
        return false;
    }
    return true;
}

// What is checked after a structure viewport was let through.
bool check_plottable(const Plot_request& r)
{
    if (!plottable_size(*r.size)) {
        mes_error_printf("Plot output: the paper size %d names no sheet\n", r.size->get_code());
        return false;
    }
    if (!d23bs_plot_view().can_plot(static_cast<Zor_viewport_window*>(r.pick->press.viewport))) {
        mes_error_printf("Plot output: this viewport cannot be plotted\n");
        return false;
    }
    return true;
}

// The driver's configuration file, from the working folder, the home
// folder or the installation, in this order.
void set_config_path(grs_rec* driver)
{
    static std::string path;
    const char* config = driver->get_config_name();
    if (config == nullptr || *config == '\0')
        return;
    path.clear();
    for (const char* prefix : {"./", "~/"}) {
        Zor_dynstring candidate((std::string(prefix) + config).c_str());
        fut_extend_filename(candidate);
        if (loc_check_file_access(candidate.content(), 'r', false)) {
            path = candidate.content();
            break;
        }
    }
    if (path.empty()) {
        Zor_dynstring installed((std::string("#/d23bs/") + config).c_str());
        fut_extend_filename(installed);
        path = installed.content();
    }
    driver->set_config_path(path.c_str());
}

// Draws the window through the format's driver into the file of the name;
// false (with a message) when nothing was written.
bool write_plot(Zor_action* action, const Plot_request& r, Zor_viewport_window* window, double scale,
                std::string* written)
{
    // The program may not have drawn through any driver yet.
    grs_register_drivers();
    grs_rec* saved = grs_set_device();
    const std::string saved_name = saved != nullptr ? saved->get_name() : "";
    grs_rec* driver = grs_set_device(r.format->data.content());
    const auto give_back_driver = [&saved_name] {
        if (!saved_name.empty())
            grs_set_device(saved_name.c_str());
    };
    if (driver == nullptr) {
        give_back_driver();
        mes_error_printf("Plot output: there is no output driver \"%s\"\n", r.format->data.content());
        return false;
    }
    const double matrix[9] = {scale, 0, 0, 0, scale, 0, 0, 0, 1};
    Basic_filename target;
    target.COPY(r.name, 0);
    if (target.extension.is_empty())
        target.extension = driver->get_short_name();
    d23bs_set_plot_extension(target.extension.content());
    const std::string path = target.get_extended_name().content();
    d23bs_plot_before();
    set_config_path(driver);
    glob_applic_array().send_node_event(action->get_node(), driver);
    const bool opened = driver->open(path.c_str(), d23bs_plot_frame_height(), d23bs_plot_frame_width(), matrix, scale,
                                     0, r.send ? 1 : 0, r.arguments.c_str());
    // The driver reports a file it could not finish itself.
    if (opened) {
        d23bs_plot_view().draw_plot(window, driver);
        driver->close();
    }
    d23bs_plot_after();
    give_back_driver();
    if (!opened) {
        mes_error_printf("Plot output: the file %s could not be written\n", path.c_str());
        return false;
    }
    *written = path;
    return true;
}

// The output after the frame: the file, the view given back, the file sent.
void finish_plot(Zor_action* action, const Plot_request& r, View_change& change, double scale, zor_boolean& ok)
{
    std::string path;
    const bool written = write_plot(action, r, change.window, scale, &path);
    change.restore();
    if (!written) {
        ok = false;
        return;
    }
    if (r.send)
        d23bs_send_plot_file(path, r.arguments);
}

Plot_request fetch(const Zor_action* action, zor_node_rec* size, zor_node_rec* pick, zor_node_rec* second,
                   zor_node_rec* format, zor_node_rec* name, zor_node_rec* sendit, zor_node_rec* args)
{
    Plot_request r;
    r.size = value_of<D23bs_size_rec>(action, size);
    r.pick = value_of<Basic_selection_rec>(action, pick);
    if (second != nullptr)
        r.second = value_of<Basic_selection_rec>(action, second);
    r.format = value_of<D23bs_format_rec>(action, format);
    r.name = value_of<Basic_filename>(action, name);
    const auto* send = value_of<Basic_boolean>(action, sendit);
    r.send = send != nullptr && send->data;
    const auto* words = value_of<Basic_dynstring>(action, args);
    if (words != nullptr && words->data.content() != nullptr)
        r.arguments = words->data.content();
    return r;
}

// A structure viewport is not plotted in batch mode; the command counts as
// done.
bool structure_in_batch(Zor_viewport_window* window)
{
    if (!fut_batch || !d23bs_plot_view().is_structure(window))
        return false;
    mes_report_error(d23bs_application(), 109, MES_WARNING,
                     "Structure viewport: plot output not allowed in batch mode");
    return true;
}

// The window to plot; none when the command ends here (`ok` then tells
// whether it failed). The plot frame becomes the paper.
Zor_viewport_window* start_plot(const Plot_request& r, bool one_window, zor_boolean& ok)
{
    if (!ok)
        return nullptr;
    if (!check_request(r)) {
        ok = false;
        return nullptr;
    }
    auto* window = static_cast<Zor_viewport_window*>(r.pick->press.viewport);
    if (structure_in_batch(window))
        return nullptr;
    if (!check_plottable(r)) {
        ok = false;
        return nullptr;
    }
    if (one_window && r.pick->release.viewport != r.pick->press.viewport) {
        ok = false;
        return nullptr;
    }
    d23bs_set_plot_frame(r.size->get_width(), r.size->get_height());
    return window;
}

// The window's drawing area in pixels; false (with a message) when it has
// none.
bool drawing_area(Zor_viewport_window* window, double* width, double* height)
{
    d23bs_plot_view().size(window, width, height);
    if (*width > 0.0 && *height > 0.0)
        return true;
    mes_error_printf("Plot output: the viewport has no drawing area\n");
    return false;
}

// Zooms and pans the view so that the frame of frame_w x frame_h pixels
// from the corner fills the window, plots and gives the view back.
void plot_frame(Zor_action* action, const Plot_request& r, Zor_viewport_window* window, double frame_w,
                double frame_h, double corner_px, double corner_py, zor_boolean& ok)
{
    D23bs_plot_view_interface& view = d23bs_plot_view();
    double view_w = 0.0, view_h = 0.0;
    if (!drawing_area(window, &view_w, &view_h))
        return void(ok = false);
    const double zx = view_w / frame_w;
    const double zy = view_h / frame_h;
    double corner_x = 0.0, corner_y = 0.0;
    view.viewport_to_world(window, corner_px, corner_py, &corner_x, &corner_y);
    View_change change;
    change.window = window;
    if (!change.apply(std::min(zx, zy), corner_x, corner_y)) {
        change.restore();
        mes_error_printf("Plot output: the view cannot be zoomed to the sheet\n");
        return void(ok = false);
    }
    // Millimetres of paper a pixel of the zoomed view.
    const double scale = zy > zx ? r.size->get_width() / view_w : r.size->get_height() / view_h;
    view.redraw_dependents(window);
    finish_plot(action, r, change, scale, ok);
}

// A structure viewport keeps its zoom: the sheet's frame fills the
// window's shorter side, is centred at the pick, and is panned to the
// window's corner. The frame's pixels are drawn onto the sheet, whose size
// stays the paper's.
void plot_structure_frame(Zor_action* action, const Plot_request& r, Zor_viewport_window* window, zor_boolean& ok)
{
    D23bs_plot_view_interface& view = d23bs_plot_view();
    double view_w = 0.0, view_h = 0.0;
    if (!drawing_area(window, &view_w, &view_h))
        return void(ok = false);
    const double paper_w = r.size->get_width();
    const double paper_h = r.size->get_height();
    const bool narrow = view_w < view_h;
    double frame_w = 0.0, frame_h = 0.0;
    if (!d23bs_formatted_plot_frame(window, paper_w, paper_h, &frame_w, &frame_h))
        return void(ok = false);
    // Millimetres of paper a pixel of the frame.
    const double scale = narrow ? paper_w / frame_w : paper_h / frame_h;
    View_change change;
    change.window = window;
    change.pan(zor_round_to_int(r.pick->press.x - frame_w / 2), zor_round_to_int(r.pick->press.y - frame_h / 2));
    view.redraw_dependents(window);
    finish_plot(action, r, change, scale, ok);
}

}  // namespace

void D23bs_output_plotscaled::EXECUTE(zor_boolean& ok)
{
    const Plot_request r =
        fetch(this, &n_d23bs_output_plotscaled_size, &n_d23bs_output_plotscaled_leftup,
              &n_d23bs_output_plotscaled_rightbottom, &n_d23bs_output_plotscaled_form, &n_d23bs_output_plotscaled_name,
              &n_d23bs_output_plotscaled_sendit, &n_d23bs_output_plotscaled_args);
    Zor_viewport_window* window = start_plot(r, true, ok);
    if (window == nullptr)
        return;
    const double paper_h = r.size->get_height();
    const double paper_w = r.size->get_width();
    const D23bs_pixel_point first{r.pick->press.x, r.pick->press.y};
    D23bs_pixel_point second{r.pick->release.x, r.pick->release.y};
    if (zor_round_to_int(second.x) == zor_round_to_int(first.x)) {
        if (r.second == nullptr) {
            mes_error_printf("Plot output: the rectangle has no second corner\n");
            return void(ok = false);
        }
        second = {r.second->press.x, r.second->press.y};
    }
    second = d23bs_paper_aspect_corner(first, second, paper_h, paper_w);
    const double span_x = std::fabs(second.x - first.x);
    const double span_y = std::fabs(second.y - first.y);
    if (span_x <= 0.0 || span_y <= 0.0) {
        mes_error_printf("Plot output: the rectangle to plot is empty\n");
        return void(ok = false);
    }
    plot_frame(this, r, window, span_x, span_y, std::min(first.x, second.x), std::min(first.y, second.y), ok);
}

void D23bs_output_plotformatt::EXECUTE(zor_boolean& ok)
{
    const Plot_request r = fetch(this, &n_d23bs_output_plotformatt_size, &n_d23bs_output_plotformatt_window, nullptr,
                                 &n_d23bs_output_plotformatt_form, &n_d23bs_output_plotformatt_name,
                                 &n_d23bs_output_plotformatt_sendit, &n_d23bs_output_plotformatt_args);
    Zor_viewport_window* window = start_plot(r, false, ok);
    if (window == nullptr)
        return;
    D23bs_plot_view_interface& view = d23bs_plot_view();
    if (view.is_structure(window))
        return plot_structure_frame(this, r, window, ok);
    // The sheet at 1:1 in world millimetres, centred at the pick.
    double frame_w = 0.0, frame_h = 0.0;
    d23bs_formatted_plot_frame(window, r.size->get_width(), r.size->get_height(), &frame_w, &frame_h);
    if (!(frame_w > 0.0) || !(frame_h > 0.0)) {
        mes_error_printf("Plot output: the sheet cannot be placed in this viewport\n");
        return void(ok = false);
    }
    plot_frame(this, r, window, frame_w, frame_h, zor_round_to_int(r.pick->press.x - frame_w / 2),
               zor_round_to_int(r.pick->press.y - frame_h / 2), ok);
}
