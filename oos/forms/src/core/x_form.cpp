// Forms, their shells and the widget layer's display.
#include "core/forms_internal.h"
#include "core/x_engine_colours.h"

#include "frame/frame_toolkit.h"
#include "frame/win_startup.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>
#include <Xm/BulletinB.h>
#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/RowColumn.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The one record of the layer's display connection, filled either by for_kex_init or by
// for_init_from_widget. A null visual means that shells use the screen's default visual, and the
// colormap then stays 0.
struct Layer_state {
    bool initialised = false;
    Display* display = nullptr;
    XtAppContext context = nullptr;
    for_modal_runner runner = for_run_modal_loop;
    Visual* visual = nullptr;
    Colormap colormap = 0;
};
Layer_state layer;

// Newest first, as the records of the layer's lists.
std::vector<Widget> shell_list;
// The front is the newest window and the back the oldest. The Forms_Form constructor relies on
// this order when it picks the owner and the parent of a new shell.
std::vector<Widget> toplevel_shells;
// Pairs (owner, dialog shell).
std::vector<std::pair<Widget, Widget>> dialog_owners;

// Xt falls back on these lines when it finds no application defaults file for the class. The
// closing null ends the list.
const char* fallback_resources[] = {
    "Kex*fontList:-adobe-courier-medium-r-normal--12-120-75-75-m-70-iso8859-1",
    "Kex*background:#b4b4b4",
    "Kex*topShadowColor:grey90",
    "Kex*bottomShadowColor:grey50",
    "Kex*armColor:#ffff00",
    "Kex*selectColor:#ffff00",
    "Kex*borderColor:#000000",
    "Zor*highlightColor:#000000",
    nullptr,
};

// A widget that isn't in the list is ignored, so several destroy callbacks may name the same
// shell.
void remove_from(std::vector<Widget>& list, Widget w)
{
    auto found = std::find(list.begin(), list.end(), w);
    if (found != list.end())
        list.erase(found);
}

void shell_destroyed(Widget w, XtPointer, XtPointer)
{
    remove_from(shell_list, w);
    remove_from(toplevel_shells, w);
}

// The newest top-level window at the time a dialog was made went away:
// the dialogs made for it go too.
void owner_destroyed(Widget w, XtPointer, XtPointer)
{
    remove_from(shell_list, w);
    // The pairs are taken out before any dialog is destroyed. Destroying one can run
    // dialog_shell_gone, which erases from dialog_owners too and would invalidate an iterator
    // still walking it.
    std::vector<Widget> dialogs;
    for (auto it = dialog_owners.begin(); it != dialog_owners.end();) {
        if (it->first == w) {
            dialogs.push_back(it->second);
            it = dialog_owners.erase(it);
        } else {
            ++it;
        }
    }
    // An earlier round of this loop may already have taken a later dialog with it, so each one is
    // looked up again before it is destroyed.
    for (Widget dialog : dialogs)
        if (shell_list_contains(dialog))
            frm_destroy_widget(dialog);
}

// Accepts null, so a caller can test a list entry without a check of its own.
bool is_application_shell(Widget w)
{
    return w != nullptr && XtIsSubclass(w, applicationShellWidgetClass);
}

// Drops the pairs of a dialog that goes before its owner. Otherwise owner_destroyed would later
// find a pointer to a widget that no longer exists.
void dialog_shell_gone(Widget w, XtPointer, XtPointer)
{
    for (auto it = dialog_owners.begin(); it != dialog_owners.end();)
        it = it->second == w ? dialog_owners.erase(it) : it + 1;
}

} // namespace

// Climbs from w, which may itself be the shell, to the nearest dialog, top-level or application
// shell. Other shells, such as those of menus, are passed over, and null comes back when none is
// found. frm_find_shell, in contrast, stops at any shell.
Widget for_get_shell(Widget w)
{
    while (w != nullptr && !XtIsSubclass(w, xmDialogShellWidgetClass) && !XtIsSubclass(w, topLevelShellWidgetClass) &&
           !XtIsSubclass(w, applicationShellWidgetClass))
        w = XtParent(w);
    return w;
}

// Gives the widget directly below the shell, the one to manage or unmanage when a form is shown or
// hidden. For a form built here the path is "ca", then "mw", whose parent is the shell, so "mw" is
// returned. Without a shell above it the topmost widget is returned, and null only for null.
Widget for_get_shell_child(Widget w)
{
    while (w != nullptr) {
        Widget parent = XtParent(w);
        if (parent == nullptr || XtIsSubclass(parent, xmDialogShellWidgetClass) ||
            XtIsSubclass(parent, topLevelShellWidgetClass))
            return w;
        w = parent;
    }
    return nullptr;
}

Widget frm_find_shell(Widget w)
{
    while (w != nullptr && !XtIsShell(w))
        w = XtParent(w);
    return w;
}

// Registers the shell around w, which may be any widget inside it. A shell already in the list is
// left alone, so its destroy callback is added here only once per registration.
void add_shell(Widget w)
{
    Widget shell = frm_find_shell(w);
    if (shell == nullptr || shell_list_contains(shell))
        return;
    shell_list.insert(shell_list.begin(), shell);
    XtAddCallback(shell, XtNdestroyCallback, frm_widget_destroyed, nullptr);
}

// Only the pointer is compared and the widget isn't touched, so the question may also be asked
// about a widget that has been destroyed.
bool shell_list_contains(Widget w)
{
    return std::find(shell_list.begin(), shell_list.end(), w) != shell_list.end();
}

int shell_list_count() { return static_cast<int>(shell_list.size()); }
int for_toplevel_shell_count() { return static_cast<int>(toplevel_shells.size()); }

void frm_widget_destroyed(Widget w, XtPointer, XtPointer)
{
    if (!shell_list_contains(w))
        return;
    remove_from(shell_list, w);
    Forms_Tooltip::remove(w);
    for_forget_font(w);
    frm_forget_width(w);
    frm_forget_height(w);
    // Xt finds a handler by its procedure and its client data together, so w must be the same
    // shell that the constructor passed when it added the handler on the parent.
    if (XtIsSubclass(w, topLevelShellWidgetClass) && XtParent(w) != nullptr)
        XtRemoveEventHandler(XtParent(w), StructureNotifyMask, False, frm_restore_size, w);
}

// Null until the layer is set up. Callers such as for_load_font have to test the result.
Display* for_get_display()
{
    if (!layer.initialised) {
        mes_print("ERROR: for_get_display was called before kex_init.\n");
        return nullptr;
    }
    return layer.display;
}

XtAppContext for_get_app_context() { return layer.context; }

// The first call opens the display and chooses a visual; every successful call creates a further
// application shell and makes it the newest. If the display can't be opened the result is null and
// initialised stays false, so the next call starts over.
Widget for_kex_init()
{
    if (!layer.initialised) {
        frame_load_toolkit();
        XtToolkitInitialize();
        layer.context = XtCreateApplicationContext();
        // The fallbacks must be in place before the display is opened, because that is when Xt
        // builds the resource database.
        XtAppSetFallbackResources(layer.context, const_cast<String*>(fallback_resources));
        // Xt keeps the argument vector: it must outlive the display.
        static char name[] = "kex";
        static char* fallback_argv[] = {name, nullptr};
        // The program's own arguments are used if there is at least one; otherwise a vector with
        // just the name stands in, so argv[0] is there in both cases.
        int argc = fut_main_argc > 0 && fut_main_argv[0] != nullptr ? fut_main_argc : 1;
        char** argv = fut_main_argc > 0 && fut_main_argv[0] != nullptr ? fut_main_argv : fallback_argv;
        // A loaded server now and then refuses a connection: ask again a few times.
        for (int attempt = 0; attempt < 5 && layer.display == nullptr; ++attempt) {
            // There is no wait before the first attempt and 0.1 s before each of the other four,
            // so a refused connection costs at most 0.4 s of sleeping.
            if (attempt > 0)
                usleep(100000);
            // The count is passed by address and may be changed by the call. A fresh copy lets
            // each attempt start with the full number.
            int count = argc;
            layer.display = for_open_display(layer.context, nullptr, name, "Kex", nullptr, 0, &count, argv);
        }
        if (layer.display == nullptr) {
            mes_print("ERROR: for_kex_init - unable to open display.\n");
            return nullptr;
        }
        if (win_startup.synchronous) {
            // In synchronous mode Xlib waits for the server after each request, so an X error is
            // reported at the call that caused it. This is slow and meant for debugging.
            XSynchronize(layer.display, True);
            if (fut_verbose)
                mes_print("INFO: x_form/for_kex_init() - switch on synchron mode.\n");
        }
        Screen* screen = DefaultScreenOfDisplay(layer.display);
        // Looks for an 8-bit PseudoColor visual only where the default isn't one already. On a
        // 24-bit TrueColor screen that also offers such a visual, the layer's shells use it; if
        // the screen has none, they keep the default visual.
        if (DefaultDepthOfScreen(screen) > 8 && DefaultVisualOfScreen(screen)->c_class != PseudoColor) {
            XVisualInfo wanted{};
            wanted.screen = XScreenNumberOfScreen(screen);
            wanted.depth = 8;
            wanted.c_class = PseudoColor;
            int count = 0;
            // The mask limits the search to screen, depth and class, the three fields filled
            // above. The array is freed below, but the Visual it points to belongs to the display
            // and stays valid.
            XVisualInfo* found = XGetVisualInfo(layer.display, VisualScreenMask | VisualDepthMask | VisualClassMask,
                                                &wanted, &count);
            if (found != nullptr && count > 0) {
                layer.visual = found[0].visual;
                // The default colormap belongs to the default visual. A window with another visual
                // needs a colormap made for that visual, or the server rejects it with BadMatch.
                layer.colormap = XCreateColormap(layer.display, RootWindowOfScreen(screen), layer.visual, AllocNone);
            }
            if (found != nullptr)
                XFree(found);
        }
    }
    Widget shell = nullptr;
    // Visual, colormap and depth have to be given together when the shell is created, since the
    // visual and depth of a window can't be changed later.
    if (layer.visual != nullptr)
        shell = XtVaAppCreateShell("shell", "Kex", applicationShellWidgetClass, layer.display, XtNvisual,
                                   layer.visual, XtNcolormap, layer.colormap, XtNdepth, 8, nullptr);
    else
        shell = XtAppCreateShell("shell", "Kex", applicationShellWidgetClass, layer.display, nullptr, 0);
    // The colour table needs a shell, so this last part of the setup waits until the first one
    // exists.
    if (!layer.initialised) {
        layer.initialised = true;
        for_make_kex_colortable(shell, layer.colormap);
    }
    toplevel_shells.insert(toplevel_shells.begin(), shell);
    XtAddCallback(shell, XtNdestroyCallback, shell_destroyed, nullptr);
    return shell;
}

// Joins a display and a context that the host program already has, instead of opening one.
// Afterwards for_kex_init skips its own setup, and new forms find a top-level window to belong to.
// A null runner selects the layer's own modal loop.
void for_init_from_widget(Widget shell, for_modal_runner runner, XtAppContext context)
{
    layer.initialised = true;
    layer.display = XtDisplay(shell);
    toplevel_shells.insert(toplevel_shells.begin(), shell);
    layer.runner = runner != nullptr ? runner : for_run_modal_loop;
    layer.context = context;
}

// ---- Forms ------------------------------------------------------------------

void Forms_Form::init_common()
{
    // Each constructor calls this last, after widget has been set.
    delete_with_widget();
    set_own_type(&att_forms_Form);
}

// The board isn't managed here, so it stays invisible until someone manages it.
Forms_Form::Forms_Form(Widget parent)
{
    widget = XtVaCreateWidget("dummy", xmBulletinBoardWidgetClass, parent, nullptr);
    area = kex_get_active_program_area();
    init_common();
}

// Wraps a widget that already exists. The widget below its shell becomes the newest window; it is
// first removed from the list so that wrapping it twice doesn't list it twice.
Forms_Form::Forms_Form(Widget w, Kex_program_area* program_area)
{
    widget = w;
    area = program_area;
    Widget child = for_get_shell_child(w);
    if (child != nullptr) {
        remove_from(toplevel_shells, child);
        toplevel_shells.insert(toplevel_shells.begin(), child);
        XtAddCallback(child, XtNdestroyCallback, shell_destroyed, nullptr);
    }
    init_common();
}

// Builds the shell, the form "mw" and the board "ca" that holds the controls. The first form of a
// process gets the layer's application shell; later ones get a popup shell, either top-level or
// dialog. Sizes below 1 are raised to 1, as X has no empty windows.
Forms_Form::Forms_Form(int width, int height, bool toplevel)
{
    area = kex_get_active_program_area();
    Widget shell = nullptr;
    Widget mw = nullptr;
    const Dimension w = static_cast<Dimension>(std::max(width, 1));
    const Dimension h = static_cast<Dimension>(std::max(height, 1));
    if (toplevel_shells.empty()) {
        shell = for_kex_init();
        // Without a display the constructor ends here: no widget is created and init_common isn't
        // run.
        if (shell == nullptr)
            return;
        mw = XtVaCreateManagedWidget("mw", xmFormWidgetClass, shell, nullptr);
        widget = XtVaCreateManagedWidget("ca", xmBulletinBoardWidgetClass, mw, XmNresizePolicy, XmRESIZE_NONE,
                                         XtNwidth, w, XtNheight, h, XmNmarginHeight, 0, XmNmarginWidth, 0,
                                         XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                         XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                                         nullptr);
    } else {
        Widget newest = toplevel_shells.front();
        // A list entry may be the child of a shell, put there by the constructor for existing
        // widgets, so the shell is looked up from it.
        Widget newest_shell = for_get_shell(newest);
        Visual* visual = nullptr;
        Colormap colormap = 0;
        int depth = 0;
        // The new shell takes visual, colormap and depth from the newest window, so both show the
        // same colours and the three values match each other.
        XtVaGetValues(newest_shell, XtNvisual, &visual, XtNcolormap, &colormap, XtNdepth, &depth, nullptr);
        // The parent is the oldest window unless the second newest is an application shell. With
        // the list N, D, A, where D is a dialog and A the oldest, it is A; with N, A2, A1 it is
        // A2.
        Widget parent = toplevel_shells.back();
        if (toplevel_shells.size() > 1 && is_application_shell(toplevel_shells[1]))
            parent = toplevel_shells[1];
        Arg args[8];
        int n = 0;
        XtSetArg(args[n], XtNallowShellResize, True); ++n;
        XtSetArg(args[n], XtNwidth, w); ++n;
        XtSetArg(args[n], XtNheight, h); ++n;
        XtSetArg(args[n], XtNcolormap, colormap); ++n;
        XtSetArg(args[n], XtNdepth, depth); ++n;
        if (visual != nullptr) {
            XtSetArg(args[n], XtNvisual, visual); ++n;
        }
        shell = XtCreatePopupShell("shell", toplevel ? topLevelShellWidgetClass : xmDialogShellWidgetClass, parent,
                                   args, static_cast<Cardinal>(n));
        // The owner is the newest window, which needn't be the widget parent. Xt destroys a popup
        // with its parent only, so this pair is what ties the dialog to its owner.
        dialog_owners.emplace_back(newest, shell);
        XtAddCallback(shell, XtNdestroyCallback, dialog_shell_gone, nullptr);
        // "mw" is left unmanaged because managing the child of a dialog shell puts the dialog on
        // the screen, which is left to Show. With default positioning off Motif doesn't centre it
        // over its parent, and without auto-unmanage a button press doesn't close it.
        mw = XtVaCreateWidget("mw", xmFormWidgetClass, shell, XmNdialogStyle, XmDIALOG_MODELESS,
                              XmNdefaultPosition, False, XmNautoUnmanage, False, nullptr);
        widget = XtVaCreateManagedWidget("ca", xmBulletinBoardWidgetClass, mw, XtNwidth, w, XtNheight, h,
                                         XmNresizePolicy, XmRESIZE_NONE, XmNmarginHeight, 0, XmNmarginWidth, 0,
                                         XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                         XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                                         nullptr);
        // Only once per owner: every dialog of it is found in the pairs.
        if (std::count_if(dialog_owners.begin(), dialog_owners.end(),
                          [newest](const auto& p) { return p.first == newest; }) == 1)
            XtAddCallback(newest, XtNdestroyCallback, owner_destroyed, nullptr);
    }
    // for_kex_init has already added this callback to the first form's shell. A second run is
    // harmless, as it finds nothing left to remove.
    XtAddCallback(shell, XtNdestroyCallback, shell_destroyed, nullptr);
    if (toplevel) {
        // An application shell has no parent, so only popup shells watch one.
        if (XtParent(shell) != nullptr)
            XtAddEventHandler(XtParent(shell), StructureNotifyMask, False, frm_restore_size, shell);
        XtAddEventHandler(shell, StructureNotifyMask, False, frm_remember_size, shell);
        frm_store_width(shell, w);
        frm_store_height(shell, h);
    }
    add_shell(shell);
    init_common();
}

Forms_Form::~Forms_Form()
{
    // A modal wait on this form ends with it.
    wait->done = true;
}

// Made on first use and then reused. The board was attached to the top of the form; it is now
// attached to the bar, so the controls move down by the bar's height instead of lying under it.
Widget Forms_Form::get_menubar()
{
    if (menu_bar != nullptr)
        return menu_bar;
    Widget mw = XtParent(widget);
    menu_bar = XmCreateMenuBar(mw, const_cast<char*>("menu_bar"), nullptr, 0);
    XtVaSetValues(menu_bar, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    XtVaSetValues(widget, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, menu_bar, nullptr);
    XtManageChild(menu_bar);
    return menu_bar;
}

// Also true for application shells, whose class derives from the top-level one; false for dialogs.
bool Forms_Form::is_ToplevelChild(Widget w)
{
    Widget shell = for_get_shell(w);
    return shell != nullptr && XtIsSubclass(shell, topLevelShellWidgetClass);
}

// While the form is managed the shell is asked, since the user may have moved the window.
// Otherwise the stored value counts: after set_Left(40) on a hidden form the answer is 40. The
// value -1 means not known yet and makes the shell be asked in any case.
int Forms_Form::get_Left()
{
    Widget shell = for_get_shell(widget);
    if (shell != nullptr && (left == -1 || XtIsManaged(for_get_shell_child(widget)))) {
        Position x = 0;
        XtVaGetValues(shell, XtNx, &x, nullptr);
        left = x;
    }
    return left;
}

void Forms_Form::set_Left(int value)
{
    Widget shell = for_get_shell(widget);
    if (shell != nullptr)
        XtVaSetValues(shell, XtNx, static_cast<Position>(value), nullptr);
    left = value;
}

// Follows the same rule as get_Left, with -1 as the unknown value.
int Forms_Form::get_Top()
{
    Widget shell = for_get_shell(widget);
    if (shell != nullptr && (top == -1 || XtIsManaged(for_get_shell_child(widget)))) {
        Position y = 0;
        XtVaGetValues(shell, XtNy, &y, nullptr);
        top = y;
    }
    return top;
}

void Forms_Form::set_Top(int value)
{
    Widget shell = for_get_shell(widget);
    if (shell != nullptr)
        XtVaSetValues(shell, XtNy, static_cast<Position>(value), nullptr);
    top = value;
}

// This is the size of the board, so a menu bar above it isn't counted.
int Forms_Form::get_Width() const
{
    Dimension value = 0;
    XtVaGetValues(widget, XtNwidth, &value, nullptr);
    return value;
}

int Forms_Form::get_Height() const
{
    Dimension value = 0;
    XtVaGetValues(widget, XtNheight, &value, nullptr);
    return value;
}

// For a top-level window the form and the shell are set along with the board, and the new width is
// stored. In a dialog only the board is set.
void Forms_Form::set_Width(int value)
{
    const Dimension d = static_cast<Dimension>(value);
    XtVaSetValues(widget, XtNwidth, d, nullptr);
    if (is_ToplevelChild(widget)) {
        XtVaSetValues(for_get_shell_child(widget), XtNwidth, d, nullptr);
        XtVaSetValues(for_get_shell(widget), XtNwidth, d, nullptr);
        frm_store_width(for_get_shell(widget), value);
    }
}

void Forms_Form::set_Height(int value)
{
    const Dimension d = static_cast<Dimension>(value);
    XtVaSetValues(widget, XtNheight, d, nullptr);
    if (is_ToplevelChild(widget)) {
        XtVaSetValues(for_get_shell_child(widget), XtNheight, d, nullptr);
        XtVaSetValues(for_get_shell(widget), XtNheight, d, nullptr);
        frm_store_height(for_get_shell(widget), value);
    }
}

// The title still belongs to the shell, so it is copied into the returned string and not freed.
std::string Forms_Form::get_Caption() const
{
    Widget shell = for_get_shell(widget);
    if (shell == nullptr)
        return {};
    String title = nullptr;
    XtVaGetValues(shell, XtNtitle, &title, nullptr);
    return title != nullptr ? title : "";
}

void Forms_Form::set_Caption(const char* text)
{
    Widget shell = for_get_shell(widget);
    if (shell == nullptr)
        return;
    XtVaSetValues(shell, XtNtitle, text, nullptr);
    // Dialog shells have no icon name; only top-level shells carry that resource.
    if (is_ToplevelChild(widget))
        XtVaSetValues(shell, XtNiconName, text, nullptr);
}

// 1 stands for a fixed size and 2 for a resizable window. set_BorderStyle treats every value but 2
// as fixed, so a 0 or 3 set there is read back as 1.
int Forms_Form::get_BorderStyle() const
{
    Boolean no_resize = False;
    XtVaGetValues(for_get_shell_child(widget), XmNnoResize, &no_resize, nullptr);
    return no_resize ? 1 : 2;
}

void Forms_Form::set_BorderStyle(int value)
{
    XtVaSetValues(for_get_shell_child(widget), XmNnoResize, value != 2 ? True : False, nullptr);
}

// Style 0 shows the form and returns once it is visible; style 1 returns when the modal wait is
// over. Any other style is refused before anything changes.
bool Forms_Form::Show(int style)
{
    if (style != 0 && style != 1)
        return false;
    // These calls also refresh the members left and top, which the geometry text below uses.
    const int l = get_Left();
    const int t = get_Top();
    Widget w = for_get_shell_child(widget);
    if (is_ToplevelChild(widget)) {
        // Two int values need at most 25 bytes here, signs and closing zero included, so 32 are
        // enough.
        char geometry[32];
        std::snprintf(geometry, sizeof geometry, "+%d+%d", left, top);
        // The shell copies the text.
        XtVaSetValues(for_get_shell(widget), XtNgeometry, geometry, nullptr);
    }
    if (style == 0) {
        // The hold is made at the first modeless Show and kept for later ones.
        if (program_hold == nullptr && area != nullptr)
            program_hold = std::make_unique<Kex_area_hold>(area);
        for_show_modeless(w, *wait, l, t);
        // Until the shell is on the screen.
        Widget shell = for_get_shell(w);
        XtAppContext context = XtWidgetToApplicationContext(w);
        // An event handled in the loop may delete the form. This reference keeps the wait state
        // alive, so the loop can still read done.
        std::shared_ptr<Forms_wait_state> state = wait;
        // Events are handled here until the window is viewable. The loop also ends if the form is
        // hidden or deleted meanwhile, if the shell isn't realized, or if the server can't
        // describe the window.
        while (!state->done && XtIsRealized(shell)) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(XtDisplay(shell), XtWindow(shell), &attributes) ||
                attributes.map_state == IsViewable)
                break;
            XEvent event;
            XtAppNextEvent(context, &event);
            XtDispatchEvent(&event);
        }
        return true;
    }
    // The form may have been deleted when the runner returns, so no member is used after this
    // call.
    layer.runner(w, wait, l, t);
    return true;
}

// A position is set only if both values are 0 or more; otherwise the shell's own is left alone.
void for_show_modeless(Widget w, Forms_wait_state& wait, int left, int top)
{
    Widget shell = XtParent(w);
    if (left >= 0 && top >= 0 && shell != nullptr)
        XtVaSetValues(shell, XtNx, static_cast<Position>(left), XtNy, static_cast<Position>(top), nullptr);
    // Cleared before the window appears. An earlier Hide has left it true, and a modal loop would
    // otherwise end at once.
    wait.done = false;
    if (shell == nullptr)
        return;
    if (XtParent(shell) == nullptr) {
        // The application shell of the layer's own display.
        XtManageChild(w);
        // The child is managed first so that the shell takes its size from it when realized.
        // Mapping is explicit because Hide only unmaps this shell, and realizing it a second time
        // does nothing.
        XtRealizeWidget(shell);
        XtMapWidget(shell);
    } else if (XtIsSubclass(shell, xmDialogShellWidgetClass)) {
        // A dialog shell pops itself up when its child is managed; the other popup shells below
        // need XtPopup.
        XtManageChild(w);
    } else {
        XtManageChild(w);
        XtPopup(shell, XtGrabNone);
    }
}

void for_run_modal_loop(Widget w, const std::shared_ptr<Forms_wait_state>& wait, int left, int top)
{
    // Our own reference: the form and its wait state may go while we wait.
    std::shared_ptr<Forms_wait_state> state = wait;
    XtAppContext context = XtWidgetToApplicationContext(w);
    for_show_modeless(w, *state, left, top);
    while (!state->done) {
        XEvent event;
        XtAppNextEvent(context, &event);
        // Pointer record and tooltips see the event before it is dispatched, because a callback
        // run by the dispatch may destroy the widget it concerns.
        for_store_cursor_position(&event);
        Forms_Tooltip::pick_and_show_tooltip(&event);
        XtDispatchEvent(&event);
    }
    // A form unloaded from its own callback goes now that the callback is over.
    for_destroy_deferred_widgets();
}

// Undoes for_show_modeless in the way that fits each kind of shell: unmap, unmanage or pop down.
// Setting done first releases a modal loop that waits for this form, even if there is no shell to
// hide.
void Forms_Form::Hide()
{
    wait->done = true;
    Widget w = for_get_shell_child(widget);
    Widget shell = XtParent(w);
    if (shell == nullptr)
        return;
    if (XtParent(shell) == nullptr) {
        if (XtIsRealized(shell))
            XtUnmapWidget(shell);
    } else if (XtIsSubclass(shell, xmDialogShellWidgetClass)) {
        XtUnmanageChild(w);
    } else {
        XtPopdown(shell);
    }
}

void Forms_Form::Unload()
{
    wait->done = true;
    Widget shell = for_get_shell(widget);
    // Inside a callback the widgets may still be in use, so the window only disappears now and its
    // destruction can wait. for_run_modal_loop destroys the deferred widgets after its loop has
    // ended.
    if (for_in_widget_callback())
        Hide();
    // Destroying the shell destroys the form's widgets and with them this
    // object: nothing of it is touched afterwards.
    for_destroy_when_safe(shell != nullptr ? shell : widget);
}

// The cast is made only when the stored value is exactly of the frame type; anything else, or no
// value at all, gives null.
Forms_Frame* for_option_frame(Forms_Form* form)
{
    Kex_object_type* type = nullptr;
    Forms_Base* frame = Forms_Base::from_value(&form->option_frame, &type);
    return frame != nullptr && type == &att_forms_Frame ? static_cast<Forms_Frame*>(frame) : nullptr;
}
