/*
 * Connects to the X server and builds the main window: application shell, main window widget, menu
 * bar and work area, with their visual, colormap, icon and geometry.
 * win_open_display_and_main_window() runs the steps in a fixed order and leaves the results in the
 * globals that the helpers and the rest of the frame read. The settings in win_startup, the titles
 * and the icon bitmap must be set before that call, for the shell takes them over while it is
 * being made. The geometry functions work on text and numbers alone and need no display.
 */
#include "frame/win_startup.h"

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/frame_toolkit.h"
#include "frame/ima_icon_cache.h"
#include "frame/win_events.h"
#include "frame/zor_color.h"
#include "xstart/win_default_icon.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_round.h"

#include <Xm/BulletinB.h>
#include <Xm/MainW.h>
#include <Xm/Protocols.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

Win_startup_settings win_startup;
XtAppContext glob_app_context = nullptr;
// Null until a connection has been opened; win_need_display() answers from it.
Display* glob_display = nullptr;
Widget glob_app_shell = nullptr;
Widget glob_main_widget = nullptr;
// Stays null when the caller gives no menu bar builder.
Widget glob_menu_bar = nullptr;
GC glob_frame_gc = nullptr;
// Made only after the shell is realized; shell_map_handler() tests it for null.
Zor_top_level_shell_window* glob_win_gw = nullptr;

namespace {

// One bit per pixel, each row filled up to whole bytes. Empty means that the program has set no
// icon and set_shell_icon() has not yet filled in the built-in one.
std::vector<unsigned char> g_icon_bits;
int g_icon_width = 0;
int g_icon_height = 0;

// Falls back to "zor" when the command line has no first entry, so the toolkit gets a name in
// either case.
const char* program_name() { return fut_main_argc > 0 && fut_main_argv[0] != nullptr ? fut_main_argv[0] : "zor"; }

void shell_map_handler(Widget, XtPointer, XEvent* event, Boolean*)
{
    // StructureNotifyMask also delivers resizes, moves and unmaps; the redraw is wanted only when
    // the shell appears.
    if (event->type == MapNotify && glob_win_gw != nullptr)
        glob_win_gw->redraw();
}

// An 8-bit PseudoColor visual of the default screen, or null.
Visual* find_visual(Display* d, int depth, int visual_class)
{
    XVisualInfo info;
    if (XMatchVisualInfo(d, DefaultScreen(d), depth, visual_class, &info))
        return info.visual;
    return nullptr;
}

// The first TrueColor visual of the default screen, whatever its depth, or null.
Visual* find_true_color(Display* d)
{
    // Only the fields named in the mask of XGetVisualInfo() are compared, here the screen and the
    // class.
    XVisualInfo templ{};
    templ.screen = DefaultScreen(d);
    templ.c_class = TrueColor;
    int count = 0;
    XVisualInfo* list = XGetVisualInfo(d, VisualScreenMask | VisualClassMask, &templ, &count);
    Visual* v = count > 0 ? list[0].visual : nullptr;
    // This frees the list of descriptions; the visual itself belongs to the display and stays
    // valid.
    if (list != nullptr)
        XFree(list);
    return v;
}

void print_no_visual()
{
    mes_print("\n\nNo visual with 8 Bit PseudoColor available. \n");
    mes_print("Check the available visuals for the used display with xdpyinfo \n");
}

// The toolkit's connection to the server. A loaded server now and then
// refuses one: ask again a few times before telling the user it is not
// there. argc comes back as the toolkit left it.
Display* open_display(const char* display_name, int& argc)
{
    Display* opened = nullptr;
    // Without any display name there is no server to wait for.
    const int attempts = display_name == nullptr && std::getenv("DISPLAY") == nullptr ? 1 : 5;
    // With five attempts there are at most four pauses of 0.1 second. A probe that fails uses up
    // its attempt too.
    for (int attempt = 0; attempt < attempts && opened == nullptr; ++attempt) {
        if (attempt > 0) {
            usleep(100000);
            // Each failed XtOpenDisplay keeps a copy of the display's name:
            // after the first, ask the server with plain Xlib whether it
            // answers now, and give the toolkit only a server that does.
            Display* probe = XOpenDisplay(display_name);
            if (probe == nullptr)
                continue;
            XCloseDisplay(probe);
        }
        // The count is taken afresh for each attempt, since XtOpenDisplay lowers argc by the
        // options it takes.
        argc = fut_main_argc;
        opened = XtOpenDisplay(glob_app_context, display_name, program_name(), "Zor", nullptr, 0, &argc, fut_main_argv);
    }
    return opened;
}

// A server without backing store redraws a window each time a dialog
// over it closes: the user is told once at start.
void warn_no_backing_store()
{
    // The four messages form one running text, so their order matters: the first ends in "when it"
    // and the second goes on with " disappears". Each goes through "%s" so that a percent sign in
    // a translation is not read as a format.
    mes_printf("%s", mes_translate_message(nullptr, 89, MES_WARNING,
        "\n\n **** Warning : This monitor does not support 'backing store' ***\n\n\tEach time a dialog box is "
        "displayed on a window\n\tit will cause a redraw of the window when it"));
    mes_printf("%s", mes_translate_message(nullptr, 90, MES_WARNING,
        " disappears\n\tthis will make the system response time unacceptable when\n\tworking with large "
        "models.\n\n\tPlease contact your system administrator to activate the\n"));
    mes_printf("%s", mes_translate_message(nullptr, 91, MES_WARNING,
        "\tbacking store feature of your XServer (not all X Servers\n\tsupport this feature)\n\n"));
    mes_printf("%s", mes_translate_message(nullptr, 125, MES_WARNING,
        "The preview feature also won't work well.\n\n"));
}

// An 8-bit PseudoColor visual with a colormap of its own where the default
// visual is none; a true colour one where that is all there is and the
// user works interactively. False when neither is there.
bool choose_visual(int screen_number, Visual*& visual8, Colormap& colormap)
{
    // Off unless the fallback below turns it on, so that a value from an earlier call does not
    // remain.
    col_set_true_color_mode(false);
    Visual* default_visual = DefaultVisual(glob_display, screen_number);
    // When the default visual is PseudoColor of at most 8 bits, both outputs keep the caller's
    // null and 0, and the shell is made with the default visual.
    if (DefaultDepth(glob_display, screen_number) > 8 || default_visual->c_class != PseudoColor) {
        visual8 = find_visual(glob_display, 8, PseudoColor);
        if (visual8 == nullptr) {
            // A run that is not interactive gets no true colour fallback and fails here. The
            // visual found is only a test that one exists: visual8 stays null, so the shell takes
            // the default visual.
            if (!win_startup.interactive || find_true_color(glob_display) == nullptr) {
                print_no_visual();
                return false;
            }
            col_set_true_color_mode(true);
        } else {
            // X demands a colormap made for the same visual as the window; the default one does
            // not fit a visual other than the default. AllocNone leaves the cells to be allocated
            // later.
            colormap = XCreateColormap(glob_display, RootWindow(glob_display, screen_number), visual8, AllocNone);
        }
    }
    return true;
}

// Makes the shell in one of three ways: with the visual chosen by choose_visual(), with the
// default visual and a colormap of its own, or with all defaults. colormap is changed only in the
// second case; in the third it stays 0 if the caller passed 0.
Widget create_app_shell(int screen_number, Visual* visual8, Colormap& colormap)
{
    Visual* default_visual = DefaultVisual(glob_display, screen_number);
    const char* shell_name = !fut_application_title.is_empty() ? fut_application_title.content() : program_name();
    // Visual, colormap and depth are given together at creation, for the X server refuses a window
    // in which they do not match. The colormap is already the program's own here, so
    // private_colormap is not asked.
    if (visual8 != nullptr)
        return XtVaAppCreateShell(shell_name, "Zor", applicationShellWidgetClass, glob_display, XmNvisual,
                                  visual8, XmNcolormap, colormap, XmNdepth, 8, nullptr);
    if (win_startup.private_colormap) {
        colormap = XCreateColormap(glob_display, RootWindow(glob_display, screen_number), default_visual, AllocNone);
        return XtVaAppCreateShell(shell_name, "Zor", applicationShellWidgetClass, glob_display,
                                  XmNcolormap, colormap, nullptr);
    }
    return XtVaAppCreateShell(shell_name, "Zor", applicationShellWidgetClass, glob_display, nullptr);
}

// The shell's icon name and size, the geometry asked for, hidden in a
// batch run, iconic when asked.
void configure_app_shell(int width, int height)
{
    const char* icon_name = !fut_icon_name.is_empty() ? fut_icon_name.content() : program_name();
    XtVaSetValues(glob_app_shell, XmNiconName, icon_name, XmNwidth, static_cast<XtArgVal>(width), XmNheight,
                  static_cast<XtArgVal>(height), nullptr);
    if (win_startup.geometry_given) {
        // The shell reads the size from the text too: a width or height of
        // 0 would make it one pixel, not the screen's.
        static std::string shell_geometry;
        // The string is static because the shell reads the geometry when it is realized, after
        // this function has returned.
        shell_geometry = win_shell_geometry(win_startup.geometry.c_str(), width, height);
        XtVaSetValues(glob_app_shell, XmNgeometry, shell_geometry.c_str(), nullptr);
    }
    // The shell is still realized and has a window to work with, but it is not put on the screen.
    if (fut_batch)
        XtVaSetValues(glob_app_shell, XmNmappedWhenManaged, False, nullptr);
    // This is the state asked of the window manager for the first mapping, so it has to be set
    // before the shell is realized.
    if (win_startup.start_iconic)
        XtVaSetValues(glob_app_shell, XmNinitialState, IconicState, nullptr);
}

// The icon set by the program, else the built-in one.
void set_shell_icon(int screen_number)
{
    // The built-in icon needs 64 * 64 / 8 = 512 bytes. It is stored like one set by the program,
    // so a later call finds it ready.
    if (g_icon_bits.empty()) {
        g_icon_bits.resize(win_default_icon_size * win_default_icon_size / 8);
        win_default_icon_bits(g_icon_bits.data());
        g_icon_width = g_icon_height = win_default_icon_size;
    }
    // Set bits become white and the others black, in the depth of the default visual. The pixmap
    // is not freed here, as the shell goes on using it.
    const Pixmap icon = XCreatePixmapFromBitmapData(
        glob_display, RootWindow(glob_display, screen_number), reinterpret_cast<char*>(g_icon_bits.data()),
        static_cast<unsigned>(g_icon_width), static_cast<unsigned>(g_icon_height), WhitePixel(glob_display, screen_number),
        BlackPixel(glob_display, screen_number), static_cast<unsigned>(DefaultDepth(glob_display, screen_number)));
    XtVaSetValues(glob_app_shell, XmNiconPixmap, icon, nullptr);
}

// The frame's drawing context, in the work area's colours.
GC create_frame_gc(Widget work)
{
    // The work area must be realized by now: the context is made for its window, which does not
    // exist before.
    Pixel foreground = 0, background = 0;
    XtVaGetValues(work, XmNforeground, &foreground, XmNbackground, &background, nullptr);
    XGCValues values;
    values.foreground = foreground;
    values.background = background;
    return XCreateGC(glob_display, XtWindow(work), GCForeground | GCBackground, &values);
}

} // namespace

// Reads the size at the start of a geometry text. A part that is missing, zero or above 65535
// leaves its output as it was, so the caller puts its defaults there first. With 1280 and 1024
// preset, "800x600+10+20" gives 800 and 600, and "0x600" gives 1280 and 600.
void win_parse_geometry(const char* geometry, int* width, int* height)
{
    if (geometry == nullptr || *geometry == 0)
        return;
    char* end = nullptr;
    const long w = std::strtol(geometry, &end, 10);
    // Sizes are 16-bit numbers in the X protocol, hence the limit of 65535.
    if (end != geometry && w > 0 && w <= 65535)
        *width = static_cast<int>(w);
    // Without a first number, or with nothing after it, there is no separator to step over;
    // stepping on could pass the end of the text.
    if (end == geometry || *end == 0)
        return;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end != rest && h > 0 && h <= 65535)
        *height = static_cast<int>(h);
}

// Puts the given size in place of the one in the text and keeps the position. With 1280 and 1024,
// "0x0-5+5" becomes "1280x1024-5+5".
std::string win_shell_geometry(const char* geometry, int width, int height)
{
    if (geometry == nullptr)
        return {};
    // A text that does not begin with a digit, such as "+10+20", carries no size to replace and is
    // returned as it is.
    if (*geometry < '0' || *geometry > '9')
        return geometry;
    char* end = nullptr;
    std::strtol(geometry, &end, 10);
    if (*end != 0) {
        const char* rest = end + 1;
        char* after = nullptr;
        std::strtol(rest, &after, 10);
        // Now end points behind the height, at the position or at the closing zero.
        if (after != rest)
            end = after;
    }
    return std::to_string(width) + "x" + std::to_string(height) + end;
}

// Builds for example "Shop    Model : a  " from "Shop" and "a", when the label is not translated.
// An empty or null application title gives way to the program's name, and a null model name leaves
// its place empty.
std::string win_main_title_text(const char* application_title, const char* model_name)
{
    std::string title = application_title != nullptr && *application_title != 0 ? application_title : program_name();
    title += mes_translate_message(nullptr, 158, MES_LABEL, "    Model : ");
    title += model_name != nullptr ? model_name : "";
    title += "  ";
    // The title buffer holds 260 bytes with its zero.
    if (title.size() > 259)
        title.resize(259);
    return title;
}

const char* win_get_application_title() { return fut_application_title.content(); }
// Null is stored as an empty text, which makes the users of the title fall back to the program's
// name. A window that is already there changes only with the next win_set_main_title().
void win_set_application_title(const char* title) { fut_application_title = title != nullptr ? title : ""; }
const char* win_get_icon_name() { return fut_icon_name.content(); }
void win_set_icon_name(const char* name) { fut_icon_name = name != nullptr ? name : ""; }

// The bits are copied, so the caller may release them. A row takes whole bytes: with a width of 20
// it is (20 + 7) / 8 = 3 bytes, and 20 rows are 60. Null bits or a size of 0 or less leave the
// previous icon in place.
void win_set_icon_bitmap(const unsigned char* bits, int width, int height)
{
    if (bits == nullptr || width <= 0 || height <= 0)
        return;
    g_icon_bits.assign(bits, bits + static_cast<std::size_t>((width + 7) / 8) * height);
    g_icon_width = width;
    g_icon_height = height;
}

// Works before and after the display is opened: the setting is kept for the opening, and an open
// display is switched at once.
void win_set_synchronize(zor_boolean on)
{
    win_startup.synchronous = on;
    if (glob_display != nullptr)
        XSynchronize(glob_display, on ? True : False);
}

void win_set_main_title(const char* model_name)
{
    if (glob_app_shell == nullptr)
        return;
    // A local string will do, as the shell keeps its own copy of the title.
    const std::string title = win_main_title_text(fut_application_title.content(), model_name);
    XtVaSetValues(glob_app_shell, XmNtitle, title.c_str(), nullptr);
}

void win_wm_close_callback(Widget, XtPointer, XtPointer)
{
    // The user is asked about changed models first, and the geometry and the file names are stored
    // while the program still runs; shutdown() therefore comes last.
    Frame_program_interface& program = frame_program();
    program.save_changed_models_question();
    program.store_geometry();
    program.write_filename_memory();
    program.shutdown();
}

zor_boolean win_open_display_and_main_window(win_menu_bar_builder menu_bar, win_post_realize_hook post_realize,
                                             win_app_context_hook app_context_hook)
{
    // "bitm" images and the bitmap script functions reach the icon caches
    // from here on (the model files' side: frame_connect_model()).
    ima_install_interfaces();
    // Must come before the first toolkit call below: where the toolkit is loaded late, it is not
    // there until this has run.
    frame_load_toolkit();
    XtToolkitInitialize();
    glob_app_context = XtCreateApplicationContext();
    // The hook runs before a display is opened in the context, in time for settings that the
    // opening itself reads, such as fallback resources.
    if (app_context_hook != nullptr)
        app_context_hook(glob_app_context);

    // A null name makes Xlib take the display from the DISPLAY variable.
    const char* display_name = win_startup.display_given ? win_startup.display_name.c_str() : nullptr;
    int argc = fut_main_argc;
    glob_display = open_display(display_name, argc);
    // The batch run's first connection has served.
    win_close_batch_connection();
    if (glob_display == nullptr) {
        // The hints are for a user who wanted the main window; a batch run
        // goes on without a display.
        if (!fut_batch) {
            mes_printf("\n\n Unable to connect to XServer on display \"%s\".   \n\n", XDisplayName(display_name));
            mes_print("       please check if XServer is running              \n");
            mes_print("       and if the XServer runs on a remote host,       \n");
            mes_print("       please run xhost on the remote host to check if \n");
            mes_print("       the local machine is in the access control list \n");
        }
        return false;
    }
    // The shorter count is taken over only after success, when the toolkit has removed its options
    // from fut_main_argv as well.
    fut_main_argc = argc;
    win_install_x_error_handlers();
    col_set_default_display(glob_display);

    Screen* screen = DefaultScreenOfDisplay(glob_display);
    const int screen_number = DefaultScreen(glob_display);
    // A batch run shows no window, so the question does not arise there. An interactive run sets
    // the flag but prints no warning.
    if (!fut_batch && DoesBackingStore(screen) == NotUseful) {
        fut_no_backing_store = true;
        if (!win_startup.interactive)
            warn_no_backing_store();
    }
    if (win_startup.synchronous)
        XSynchronize(glob_display, True);

    // The screen's size is the default; a geometry may replace the width, the height or both.
    int width = WidthOfScreen(screen), height = HeightOfScreen(screen);
    if (win_startup.geometry_given)
        win_parse_geometry(win_startup.geometry.c_str(), &width, &height);

    // Null and 0 stand for the default visual and no colormap of the program's own; the helpers
    // change them only where needed.
    Visual* visual8 = nullptr;
    Colormap colormap = 0;
    if (!choose_visual(screen_number, visual8, colormap))
        return false;
    glob_app_shell = create_app_shell(screen_number, visual8, colormap);
    new Zor_colortable(glob_app_shell, colormap);
    // Before XtRealizeWidget(), which acts on the size, the geometry, the initial state and the
    // mapping set here.
    configure_app_shell(width, height);

    glob_main_widget = XtVaCreateManagedWidget("main_widget", xmMainWindowWidgetClass, glob_app_shell, nullptr);
    glob_menu_bar = menu_bar != nullptr ? menu_bar(glob_main_widget) : nullptr;
    Widget work = XtVaCreateManagedWidget("win_gw", xmBulletinBoardWidgetClass, glob_main_widget, XmNwidth,
                                          static_cast<XtArgVal>(width), XmNheight, static_cast<XtArgVal>(height),
                                          XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    XmMainWindowSetAreas(glob_main_widget, glob_menu_bar, nullptr, nullptr, nullptr, work);
    // The widgets have windows only from here on. The event receiver, the window object and the
    // drawing context all need the work area realized, so they come after it.
    XtRealizeWidget(glob_app_shell);
    set_shell_icon(screen_number);

    eve_init_receiver(glob_display, XtWindow(work));
    glob_win_gw = new Zor_top_level_shell_window(work);

    // With this protocol the window manager's close command arrives as a message, and so as a call
    // of win_wm_close_callback(), instead of cutting the connection.
    const Atom delete_window = XmInternAtom(glob_display, const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(glob_app_shell, delete_window, win_wm_close_callback, nullptr);

    // Events that are already waiting are handled before the handler for later mappings is added.
    win_process_pending_events();
    XtAddEventHandler(glob_app_shell, StructureNotifyMask, False, shell_map_handler, nullptr);
    if (post_realize != nullptr)
        post_realize(glob_win_gw);

    glob_frame_gc = create_frame_gc(work);
    glob_cursor_controller.init_cursor_controller_for_display(glob_display);
    // Set only when the window, its colours and its context are there. The X error handlers clear
    // it again so that a crash is printed, not shown in a box.
    fau_graphic_available = true;
    win_process_pending_events();
    return true;
}
