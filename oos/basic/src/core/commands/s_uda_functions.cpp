// What the program of a user-defined action reaches besides the model: the
// symbols this_action and this_user of the procedure call in progress,
// the cursor shapes its move and drag procedures draw ("uda_functions")
// and the hand-over of candidates from its traverse_values_par_ procedure.
// The shapes are drawn through Basic_uda_cursor_interface, whose batch
// default draws nothing; outside a cursor procedure they refuse.

#include "basic_core/s_uda_run.h"

#include "s_uda_served.h"

#include "basic_core/v_uda_rec.h"
#include "basic_records/v_pattern.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_round.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// this_action: the action of the call in progress; this_user: its result.
void find_uda_symbol(const char* name, Kex_symbol_rec* result)
{
    // basic_uda_call_procedure puts the action here for the length of a call. With none there,
    // result is left as it came in, and so it is for a name that matches neither symbol.
    Zor_action* action = basic_uda_context().script_action;
    if (action == nullptr)
        return;
    // An action without a result leaves this_user unanswered instead of returning a null object.
    if (std::strcmp(name, "this_action") == 0)
        kex_return_object(result, &kex_zor_action_type, action);
    else if (std::strcmp(name, "this_user") == 0 && action->select_result() != nullptr)
        kex_return_object(result, &kex_zor_object_type, action->select_result());
}

using Shape = void (*)(Basic_uda_context& c, Basic_uda_cursor_interface& draw, int x, int y);

// A 6 by 6 square centred on the point: for (10, 20) it starts at (7, 17) and reaches (13, 23).
void marker(Basic_uda_context& c, Basic_uda_cursor_interface& draw, int x, int y)
{
    draw.draw_rectangle(c.display, c.window, c.gc, x - 3, y - 3, 6, 6);
}

void line(Basic_uda_context& c, Basic_uda_cursor_interface& draw, int x1, int y1, int x2, int y2)
{
    draw.draw_line(c.display, c.window, c.gc, x1, y1, x2, y2);
}

// The lines start at 0 and end at the fixed extents 1600 and 1200; the window's size is not asked
// for. The horizontal, vertical and lu_corner shapes use the same two figures, so a change here
// belongs there too.
void crosshair(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    line(c, d, 0, y, 1600, y);
    line(c, d, x, 0, x, 1200);
}
void horizontal(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    line(c, d, 0, y, 1600, y);
    marker(c, d, x, y);
}
void vertical(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    line(c, d, x, 0, x, 1200);
    marker(c, d, x, y);
}
// The arms reach 5 to each side and the marker only 3, so 2 of each arm stay visible outside the
// square.
void point(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    line(c, d, x - 5, y, x + 5, y);
    line(c, d, x, y - 5, x, y + 5);
    marker(c, d, x, y);
}
// The point is where both lines begin: they run towards larger x and larger y, which makes it the
// upper left corner of the area they enclose.
void lu_corner(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    line(c, d, x, y, 1600, y);
    line(c, d, x, y, x, 1200);
}
// The counterpart of lu_corner: the lines come from the 0 edges and end at the point.
void rb_corner(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    line(c, d, 0, y, x, y);
    line(c, d, x, 0, x, y);
}

// The press recorded for the display: 1 in this window, -1 in another, 0 none.
int press(Basic_uda_context& c, Basic_uda_cursor_interface& d, int* x0, int* y0)
{
    double px = 0;
    double py = 0;
    void* window = nullptr;
    if (!d.press(c.display, &px, &py, &window))
        return 0;
    *x0 = zor_round_to_int(px);
    *y0 = zor_round_to_int(py);
    // A press in another window has filled x0 and y0 as well, but with that window's coordinates.
    // Callers may use them only when the answer is 1.
    return window == c.window ? 1 : -1;
}

// The marker follows the pointer in every case; the line from the press is added only when the
// press was in this window.
void drag_line(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    int x0 = 0;
    int y0 = 0;
    if (press(c, d, &x0, &y0) == 1)
        line(c, d, x0, y0, x, y);
    marker(c, d, x, y);
}
// Three cases: no press yet draws the marker, a press in this window draws the rectangle between
// press and pointer, and a press in another window draws nothing.
void drag_rect(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    int x0 = 0;
    int y0 = 0;
    const int where = press(c, d, &x0, &y0);
    if (where == 0) {
        marker(c, d, x, y);
    } else if (where == 1) {
        // The rectangle is given by its smallest corner and non-negative extents, whichever way
        // the drag goes: press (50, 40) and pointer (20, 70) give corner (20, 40), width 30,
        // height 30.
        d.draw_rectangle(c.display, c.window, c.gc, x >= x0 ? x0 : x, y >= y0 ? y0 : y, std::abs(x - x0),
                         std::abs(y - y0));
    }
}
// The rectangle keeps the window's proportions: its width comes from the drag, its height from
// that width. The pointer's y only decides whether it extends up or down from the press.
void drag_prop_rect(Basic_uda_context& c, Basic_uda_cursor_interface& d, int x, int y)
{
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    // The width test guards the division below.
    if (press(c, d, &x0, &y0) == 1 && d.window_size(c.window, &width, &height) && width > 0) {
        const int w = std::abs(x - x0);
        // In a window of 800 by 600, a drag from x 100 to 180 gives w 80 and h 60. The conversion
        // to double keeps the quotient from being cut to an integer.
        const int h = zor_round_to_int(double(w) * height / width);
        // Going up, the top is the press less the derived height, not the pointer's y: press y 200
        // and h 60 start at 140.
        d.draw_rectangle(c.display, c.window, c.gc, x >= x0 ? x0 : x, y >= y0 ? y0 : y0 - h, w, h);
    }
    marker(c, d, x, y);
}

// The checks every cursor shape makes before it draws, in their order.
void cursor_function(const char* name, Shape shape, Kex_symbol_rec* args, int count)
{
    // The display doubles as the mark of scope: run_cursor_procedure sets it for the call and
    // clears it afterwards. The count is tested before args is read, so both elements exist by
    // then.
    Basic_uda_context& c = basic_uda_context();
    double x = 0;
    double y = 0;
    if (c.display == nullptr)
        kex_command_error(basic_application(), 17, 1, "%s : out of scope !", name);
    else if (count != 2)
        kex_command_error(basic_application(), 18, 1, "%s : invalid number of arguments --> (int x, int y) expected !",
                          name);
    else if (!kex_read_real(args[0].deref(), &x))
        kex_command_error(basic_application(), 19, 1, "%s : invalid first argument --> (int x, int y) expected !",
                          name);
    else if (!kex_read_real(args[1].deref(), &y))
        kex_command_error(basic_application(), 20, 1, "%s : invalid second argument --> (int x, int y) expected !",
                          name);
    else
        shape(c, basic_uda_cursor(), zor_round_to_int(x), zor_round_to_int(y));
}

// Wraps a shape as a KEX function. The function's own name becomes the text in its error messages,
// so it should equal the name listed in uda_functions.
#define BASIC_UDA_CURSOR(function, shape)                                                                      \
    void function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)                          \
    {                                                                                                           \
        cursor_function(#function, shape, args, count);                                                        \
    }

BASIC_UDA_CURSOR(insensitive_cursor, crosshair)
BASIC_UDA_CURSOR(crosshair_cursor, crosshair)
BASIC_UDA_CURSOR(horizontal_cursor, horizontal)
BASIC_UDA_CURSOR(vertical_cursor, vertical)
BASIC_UDA_CURSOR(point_cursor, point)
BASIC_UDA_CURSOR(lu_corner_cursor, lu_corner)
BASIC_UDA_CURSOR(rb_corner_cursor, rb_corner)
BASIC_UDA_CURSOR(drag_line_cursor, drag_line)
BASIC_UDA_CURSOR(drag_rect_cursor, drag_rect)
BASIC_UDA_CURSOR(drag_prop_rect_cursor, drag_prop_rect)

void traverse_values_function(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec*)
{
    // The action argument is only checked for its type; the value goes to the traversal found in
    // the context, together with that traversal's data.
    Basic_uda_context& c = basic_uda_context();
    Zor_application* basic = basic_application();
    void* action = nullptr;
    // Read ahead of the checks, hence the guard on count: args[1] is touched only when there are
    // two arguments.
    Zor_value* value = count == 2 ? pcl_read_value(&args[1]) : nullptr;
    if (c.traversal == nullptr)
        pcl_runtime_error(basic, 15, 1,
                          "traverse_values_function : can only be called in scope of function 'traverse_values_par'");
    else if (count != 2)
        pcl_runtime_error(basic, 14, 1, "traverse_values_function : invalid number of arguments : action, value expected");
    else if (!kex_read_object(args[0].deref(), &action, &kex_zor_action_type))
        pcl_runtime_error(basic, 12, 1, "traverse_values_function : invalid first argument : action expected");
    else if (value == nullptr)
        pcl_runtime_error(basic, 13, 1, "traverse_values_function : invalid second argument : value expected");
    else
        c.traversal(value, c.traversal_data);
}

// The pair of null pointers ends the table; new entries go before it.
const kex_func_rec uda_functions[] = {
    {"insensitive_cursor", insensitive_cursor},
    {"crosshair_cursor", crosshair_cursor},
    {"horizontal_cursor", horizontal_cursor},
    {"vertical_cursor", vertical_cursor},
    {"point_cursor", point_cursor},
    {"lu_corner_cursor", lu_corner_cursor},
    {"rb_corner_cursor", rb_corner_cursor},
    {"drag_line_cursor", drag_line_cursor},
    {"drag_rect_cursor", drag_rect_cursor},
    {"drag_prop_rect_cursor", drag_prop_rect_cursor},
    {"traverse_values_function", traverse_values_function},
    {nullptr, nullptr},
};

}  // namespace

// Fetched from the slot at each use, so cursor_function draws through whatever is installed at
// that moment.
Basic_uda_cursor_interface& basic_uda_cursor() { return zor_interface_slot<Basic_uda_cursor_interface>().get(); }

Basic_uda_cursor_interface* basic_install_uda_cursor(Basic_uda_cursor_interface* cursor, const char* owner)
{
    return zor_interface_slot<Basic_uda_cursor_interface>().install(cursor, owner);
}

namespace {
// Lends display, window and gc to the cursor functions through the shared context, then calls the
// procedure named by prefix and parameter name. Without a cursor parameter nothing is called.
void run_cursor_procedure(const char* prefix, _XDisplay* display, unsigned long window, _XGC* gc, double x, double y)
{
    Basic_uda_context& c = basic_uda_context();
    if (c.cursor_par == nullptr)
        return;
    c.display = display;
    // The context keeps the window as a pointer, the form in which press compares it with the
    // window of the recorded press.
    c.window = reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
    c.gc = gc;
    Basic_uda_call_args args;
    // A parameter without a value, with a cursor prefix, makes basic_uda_call_procedure pass six
    // arguments: action, parameter, viewport, x, y and reason.
    args.par = c.cursor_par;
    args.viewport = c.cursor_viewport;
    args.x = x;
    args.y = y;
    basic_uda_call_procedure(c.cursor_action, c.cursor_record, prefix, basic_uda_par_name(c.cursor_par), args);
    // The scope of the cursor functions ends with the procedure.
    c.display = nullptr;
}
}  // namespace

// The prefix must stay as basic_uda_call_procedure tests for it, since it also selects the
// argument list there; the same holds for the drag prefix.
void basic_uda_move_cursor(_XDisplay* display, unsigned long window, _XGC* gc, double x, double y, void*)
{
    run_cursor_procedure("move_cursor_par_", display, window, gc, x, y);
}

void basic_uda_drag_cursor(_XDisplay* display, unsigned long window, _XGC* gc, double x, double y, void*)
{
    run_cursor_procedure("drag_cursor_par_", display, window, gc, x, y);
}

// Both objects are local statics: built by the first call and kept until the program ends, so a
// further call adds nothing.
void basic_register_uda_run()
{
    static Kex_symbol_source source("UDA", find_uda_symbol);
    static Kex_function_table table("uda_functions", uda_functions);
}
