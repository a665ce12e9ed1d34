// The viewport side of the plot and view commands: the basic module's
// viewport geometry, no drawing through a driver.

#include "d23bs_core/s_plot_view.h"

#include "basic_core/s_view_ui.h"

D23bs_plot_view_interface::~D23bs_plot_view_interface() = default;

bool D23bs_plot_view_interface::is_2d(Zor_viewport_window* window) { return basic_view_ui().is_2d(window); }

// With this answer d23bs_formatted_plot_frame takes the branch for plane and other views; only a
// view that answers true gets the frame fitted to its own size.
bool D23bs_plot_view_interface::is_structure(Zor_viewport_window*) { return false; }

void D23bs_plot_view_interface::size(Zor_viewport_window* window, double* width, double* height)
{
    // A view without a size counts as 0 by 0, which d23bs_formatted_plot_frame refuses for a
    // structure view.
    if (!basic_view_ui().size(window, width, height))
        *width = *height = 0.0;
}

void D23bs_plot_view_interface::viewport_to_world(Zor_viewport_window* window, double px, double py, double* x,
                                                  double* y)
{
    // Starts as zeros, so a call that writes nothing yields the origin; the third coordinate is
    // dropped.
    double world[3] = {};
    basic_view_ui().viewport_to_world(window, px, py, world);
    *x = world[0];
    *y = world[1];
}

void D23bs_plot_view_interface::world_to_viewport(Zor_viewport_window* window, double x, double y, double* px,
                                                  double* py)
{
    // A plot point lies in the plane z = 0.
    const double world[3] = {x, y, 0.0};
    *px = *py = 0.0;
    basic_view_ui().world_to_viewport(window, world, px, py);
}

// Maps the origin and a point at the given length and takes the difference, so the viewport's
// offset cancels and only its scale remains: 100 and 350 give 250.
double D23bs_plot_view_interface::world_to_viewport_length_x(Zor_viewport_window* window, double length)
{
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    world_to_viewport(window, 0.0, 0.0, &x0, &y0);
    world_to_viewport(window, length, 0.0, &x1, &y1);
    return x1 - x0;
}

double D23bs_plot_view_interface::world_to_viewport_length_y(Zor_viewport_window* window, double length)
{
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    world_to_viewport(window, 0.0, 0.0, &x0, &y0);
    world_to_viewport(window, 0.0, length, &x1, &y1);
    // Subtracted the other way round than in x, so a length comes out positive where viewport y
    // grows downwards: 400 and 150 give 250.
    return y0 - y1;
}

void D23bs_plot_view_interface::zoom(Zor_viewport_window* window, double factor)
{
    basic_view_ui().zoom(window, factor);
}

void D23bs_plot_view_interface::pan(Zor_viewport_window* window, double dx, double dy)
{
    basic_view_ui().pan(window, dx, dy);
}

void D23bs_plot_view_interface::redraw_dependents(Zor_viewport_window*) {}

void D23bs_plot_view_interface::redraw(Zor_viewport_window* window) { basic_view_ui().redraw(window); }

// Asks the slot on each call instead of keeping the reference, since d23bs_install_plot_view may
// put in another view.
D23bs_plot_view_interface& d23bs_plot_view() { return zor_interface_slot<D23bs_plot_view_interface>().get(); }

D23bs_plot_view_interface* d23bs_install_plot_view(D23bs_plot_view_interface* view, const char* owner)
{
    return zor_interface_slot<D23bs_plot_view_interface>().install(view, owner);
}

// Computes the frame a formatted plot takes in this viewport. It returns false only for a
// structure view with an unusable size or paper, and then leaves width and height untouched.
bool d23bs_formatted_plot_frame(Zor_viewport_window* window, double paper_width, double paper_height, double* width,
                                double* height)
{
    D23bs_plot_view_interface& view = d23bs_plot_view();
    if (view.is_structure(window)) {
        double view_w = 0.0, view_h = 0.0;
        view.size(window, &view_w, &view_h);
        // Written as negated comparisons so that NaN is refused along with zero and negative
        // sizes, before the divisions below.
        if (!(view_w > 0.0) || !(view_h > 0.0) || !(paper_width > 0.0) || !(paper_height > 0.0))
            return false;
        // The shorter side of the view is taken whole and the other follows the paper's ratio: a
        // view of 300 by 400 with paper 200 by 100 gives 300 by 150.
        const bool narrow = view_w < view_h;
        *width = narrow ? view_w : paper_width / paper_height * view_h;
        *height = narrow ? paper_height / paper_width * view_w : view_h;
        return true;
    }
    // In a 2D view the paper measures are world lengths and are converted to viewport lengths;
    // otherwise they pass unchanged.
    const bool plane = view.is_2d(window);
    *width = plane ? view.world_to_viewport_length_x(window, paper_width) : paper_width;
    *height = plane ? view.world_to_viewport_length_y(window, paper_height) : paper_height;
    return true;
}
