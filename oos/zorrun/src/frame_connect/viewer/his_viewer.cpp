// The viewer's window: the form with its main window, the picture in a
// scrolled drawing area (dragged with the pointer), the text under it and
// the OK/Cancel row; showing a text in it and closing it.

#include "his_viewer_state.h"

#include "frame/win_startup.h"

#include "file_io/his_history.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>
#include <X11/cursorfont.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Builds, fills and closes the single history window. his_text_viewer() is the centre: it refills
// the window or has create_viewer() build it, waits until it is on the screen and draws the
// picture; the file and history functions only prepare a text for it. All parts share his_state(),
// including the picture, which is lent for one call and which the expose and scroll callbacks read
// from there. A save target has to be set before the call that shows the text, because that call
// ends by clearing the editable flag.
constexpr int crosshair_shape = 34;
constexpr int fleur_shape = 52;

// The condition for showing anything: no batch run, an open display and an application shell.
// create_viewer() uses the last two without testing them again.
bool screen() { return !fut_batch && glob_display != nullptr && glob_app_shell != nullptr; }

// Gives the widget itself when it is a shell, and null when no shell is found above it.
Widget nearest_shell(Widget w)
{
    while (w != nullptr && !XtIsShell(w))
        w = XtParent(w);
    return w;
}

Widget top_level_shell(Widget w)
{
    Widget shell = nearest_shell(w);
    // Climbs from shell to shell until one has no parent. From the viewer's text that is first the
    // dialog's shell, then the application shell it was created under.
    while (shell != nullptr && XtParent(shell) != nullptr)
        shell = nearest_shell(XtParent(shell));
    return shell;
}

bool viewable(Widget w)
{
    // IsViewable also requires the ancestors to be mapped, so a shell inside an unmapped frame
    // does not count. The widget must be realized; wait_until_visible() checks that first.
    XWindowAttributes a{};
    return XGetWindowAttributes(XtDisplay(w), XtWindow(w), &a) != 0 && a.map_state == IsViewable;
}

// Dispatches events while the widget's shell is not yet on the screen and
// the program's top-level shell is; bounded, so that a shell that never
// shows cannot hang the program.
void wait_until_visible(Widget w)
{
    Widget shell = nearest_shell(w);
    Widget top = top_level_shell(w);
    if (shell == nullptr || top == nullptr || XtWindow(shell) == 0 || XtWindow(top) == 0)
        return;
    const auto start = std::chrono::steady_clock::now();
    // When the top shell itself is not viewable, for example iconified, its dialog cannot be
    // expected to appear, so the wait ends at once. The steady clock keeps the limit of five
    // seconds independent of changes to the system time.
    while (!viewable(shell) && viewable(top) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        // XtAppProcessEvent blocks when nothing is pending, which would defeat the time limit,
        // hence the short sleep instead. Dispatching runs callbacks, so an exposure can draw the
        // current picture during this wait.
        if (XtAppPending(glob_app_context) != 0)
            XtAppProcessEvent(glob_app_context, XtIMAll);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Handles the pending exposures now, so that the contents are painted before the caller goes
    // on.
    XmUpdateDisplay(top);
}

void set_text_rows(short rows) { XtVaSetValues(his_state().w.text, XmNrows, rows, nullptr); }

int scroll_value(Widget bar, int wanted)
{
    int minimum = 0, maximum = 0, slider = 0;
    XtVaGetValues(bar, XmNminimum, &minimum, XmNmaximum, &maximum, XmNsliderSize, &slider, nullptr);
    // With a range of 0 to 500 and a slider of 400 the highest value is 99: 150 becomes 99 and -20
    // becomes 0. The minimum is tested last, so a slider that fills the range, which gives -1
    // here, still ends at the minimum.
    if (wanted > maximum - slider - 1)
        wanted = maximum - slider - 1;
    if (wanted < minimum)
        wanted = minimum;
    return wanted;
}

void scroll_to(Widget bar, int value)
{
    int current = 0, slider = 0, increment = 0, page = 0;
    XmScrollBarGetValues(bar, &current, &slider, &increment, &page);
    // True makes the bar call its value-changed callbacks; without them the scrolled window would
    // not move the picture. An unchanged value is skipped to spare those callbacks.
    if (value != current)
        XmScrollBarSetValues(bar, value, slider, increment, page, True);
}

// A press starts the drag: the picture follows the pointer (the scroll bars
// move against it) until the button is released.
void drag(const XButtonEvent& press)
{
    His_viewer_state& s = his_state();
    Display* d = glob_display;
    const Cursor fleur = XCreateFontCursor(d, fleur_shape);
    XDefineCursor(d, s.draw_window, fleur);
    // The bars' values at the press. Each motion is computed from them and not from the step
    // before, so clamping at an edge does not add up to an offset. A missing bar leaves its
    // direction out.
    int h0 = 0, v0 = 0, slider = 0, increment = 0, page = 0;
    if (s.horizontal != nullptr)
        XmScrollBarGetValues(s.horizontal, &h0, &slider, &increment, &page);
    if (s.vertical != nullptr)
        XmScrollBarGetValues(s.vertical, &v0, &slider, &increment, &page);
    for (;;) {
        XEvent e;
        // Blocks until the drawing window gets one of these events. Xt dispatches nothing in the
        // meantime, so the rest of the program stands still until the button is released.
        XWindowEvent(d, s.draw_window, ButtonReleaseMask | ButtonMotionMask | PointerMotionMask, &e);
        if (e.type == ButtonRelease)
            break;
        if (e.type != MotionNotify)
            continue;
        // Skips to the newest queued motion, so that the picture does not lag behind the pointer.
        // The mask leaves out the release, which stays queued for the outer loop; when no motion
        // is left, e keeps the last one.
        while (XCheckWindowEvent(d, s.draw_window, ButtonMotionMask | PointerMotionMask, &e)) {
        }
        // Positions on the root: the drawing area itself moves under the pointer.
        const int dx = e.xmotion.x_root - press.x_root, dy = e.xmotion.y_root - press.y_root;
        // Against the pointer: from h0 = 100, a move of 30 pixels to the right asks for 70, which
        // shifts the picture to the right.
        if (s.horizontal != nullptr)
            scroll_to(s.horizontal, scroll_value(s.horizontal, h0 - dx));
        if (s.vertical != nullptr)
            scroll_to(s.vertical, scroll_value(s.vertical, v0 - dy));
    }
    const Cursor cross = XCreateFontCursor(d, crosshair_shape);
    XColor red{}, black{};
    red.red = 0xffff;
    XRecolorCursor(d, cross, &red, &black);
    XDefineCursor(d, s.draw_window, cross);
    // The server keeps a cursor for as long as a window uses it, so freeing the identifiers leaves
    // the crosshair in place.
    XFreeCursor(d, fleur);
    XFreeCursor(d, cross);
}

void picture_input(Widget, XtPointer, XtPointer call)
{
    auto* cb = static_cast<XmDrawingAreaCallbackStruct*>(call);
    // The input callback reports releases and keys as well; only a press starts a drag, and drag()
    // reads its release itself.
    if (cb != nullptr && cb->event != nullptr && cb->event->type == ButtonPress)
        drag(cb->event->xbutton);
}

// An exposure has lost its pixels and forces the drawing; a scroll leaves the decision to
// his_draw_picture().
void picture_expose(Widget, XtPointer, XtPointer) { his_draw_picture(true); }
void picture_scrolled(Widget, XtPointer, XtPointer) { his_draw_picture(false); }
void close_pressed(Widget, XtPointer, XtPointer) { his_close_viewer(); }
// Motion and visibility are only selected: the drag and the draw read them.
void no_handler(Widget, XtPointer, XEvent*, Boolean*) {}

void attach_scroll_callbacks(Widget bar)
{
    if (bar == nullptr)
        return;
    // While the slider is dragged, the bar reports through its drag callback and calls the
    // value-changed one at the end, so listening to the latter alone would leave gaps during the
    // movement.
    for (const char* name : {XmNvalueChangedCallback, XmNincrementCallback, XmNdecrementCallback, XmNdragCallback})
        XtAddCallback(bar, name, picture_scrolled, nullptr);
}

void create_viewer(XImage* picture)
{
    His_viewer_state& s = his_state();
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    // The dialog takes visual, colormap and depth together from the application shell, because X
    // refuses a window whose three do not match.
    XtVaGetValues(glob_app_shell, XmNvisual, &visual, XmNcolormap, &colormap, XmNdepth, &depth, nullptr);
    Screen* sc = XtScreen(glob_app_shell);
    Arg args[8];
    int n = 0;
    // Measured from the right edge: a screen 1920 pixels wide gives x = 1450.
    XtSetArg(args[n], XmNx, WidthOfScreen(sc) - 470); ++n;
    XtSetArg(args[n], XmNy, 140); ++n;
    // With the default position on, Motif would centre the dialog over its parent and ignore x and
    // y.
    XtSetArg(args[n], XmNdefaultPosition, False); ++n;
    // Otherwise Motif would unmanage the dialog by itself when a button is pressed; closing is
    // left to his_close_viewer(), which also releases what belongs to the window.
    XtSetArg(args[n], XmNautoUnmanage, False); ++n;
    if (visual != nullptr) {
        XtSetArg(args[n], XmNvisual, visual); ++n;
        XtSetArg(args[n], XmNcolormap, colormap); ++n;
        XtSetArg(args[n], XmNdepth, depth); ++n;
    }
    s.w = His_viewer_widgets{};
    s.w.form = XmCreateFormDialog(glob_app_shell, const_cast<char*>("history_viewer"), args, n);
    XtVaSetValues(XtParent(s.w.form), XmNtitle, "History", XmNdeleteResponse, XmDO_NOTHING, nullptr);

    // The OK/Cancel row at the bottom: both close the viewer.
    Widget row = XtVaCreateManagedWidget("ok_cancel", xmRowColumnWidgetClass, s.w.form, XmNorientation, XmHORIZONTAL,
                                         XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                         XmNrightAttachment, XmATTACH_FORM, nullptr);
    for (const char* name : {"OK", "Cancel"}) {
        Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, row, nullptr);
        XtAddCallback(b, XmNactivateCallback, close_pressed, nullptr);
    }
    // Created after the button row, since its lower edge is attached to that widget.
    s.main_window = XtVaCreateManagedWidget("main_window", xmMainWindowWidgetClass, s.w.form, XmNtopAttachment,
                                            XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                                            XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, row,
                                            nullptr);
    his_build_menus(s.main_window);
    Widget column = XtVaCreateManagedWidget("pix_row_col", xmRowColumnWidgetClass, s.main_window, XmNorientation,
                                            XmVERTICAL, nullptr);
    // No auto-drag: its scroll bars would be drop sites whose records Motif
    // keeps after the widget has gone (a later widget at the same address
    // is taken for them).
    s.w.picture_window = XtVaCreateWidget("pix_scroll", xmScrolledWindowWidgetClass, column, XmNscrollingPolicy,
                                          XmAUTOMATIC, XmNscrollBarDisplayPolicy, XmAS_NEEDED, XmNwidth, 400,
                                          XmNheight, 400, XmNautoDragModel, XmAUTO_DRAG_DISABLED, nullptr);
    const Dimension pw = picture != nullptr ? Dimension(picture->width) : 0;
    const Dimension ph = picture != nullptr ? Dimension(picture->height) : 0;
    // Without resizing, the area keeps the picture's size, and the scrolled window shows bars when
    // that exceeds its own.
    s.w.drawing_area = XtVaCreateManagedWidget("draw", xmDrawingAreaWidgetClass, s.w.picture_window, XmNwidth,
                                               pw, XmNheight, ph, XmNresizePolicy, XmRESIZE_NONE, nullptr);
    // The scrolled window was created unmanaged, so a text without a picture leaves no empty area
    // above it.
    if (picture != nullptr)
        XtManageChild(s.w.picture_window);
    Arg text_args[8];
    n = 0;
    XtSetArg(text_args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(text_args[n], XmNcolumns, 53); ++n;
    XtSetArg(text_args[n], XmNrows, picture != nullptr ? 11 : 40); ++n;
    XtSetArg(text_args[n], XmNeditable, s.editable ? True : False); ++n;
    XtSetArg(text_args[n], XmNscrollBarDisplayPolicy, XmSTATIC); ++n;
    XtSetArg(text_args[n], XmNautoDragModel, XmAUTO_DRAG_DISABLED); ++n;
    s.w.text = XmCreateScrolledText(column, const_cast<char*>("text_w"), text_args, n);
    XtManageChild(s.w.text);
    XtManageChild(s.w.form);
    // Windows exist only after this; the GC, the backing store and the cursor below need the
    // window's identifier.
    XtRealizeWidget(XtParent(s.w.form));

    Display* d = glob_display;
    s.draw_window = XtWindow(s.w.drawing_area);
    XGCValues gcv{};
    gcv.function = GXcopy;
    // Owned by the state and freed in his_close_viewer().
    s.gc = XCreateGC(d, s.draw_window, GCFunction, &gcv);
    XSetWindowAttributes wa{};
    // Asks the server to keep the contents where it supports that; his_draw_picture() makes the
    // same test to decide whether a scroll needs drawing.
    wa.backing_store = DoesBackingStore(sc) == NotUseful ? NotUseful : WhenMapped;
    XChangeWindowAttributes(d, s.draw_window, CWBackingStore, &wa);
    const Cursor cross = XCreateFontCursor(d, crosshair_shape);
    XColor red{}, black{};
    red.red = 0xffff;
    XRecolorCursor(d, cross, &red, &black);
    XDefineCursor(d, s.draw_window, cross);
    XFreeCursor(d, cross);
    // The bars belong to the scrolled window and may be null, which attach_scroll_callbacks() and
    // drag() allow for.
    XtVaGetValues(s.w.picture_window, XmNhorizontalScrollBar, &s.horizontal, XmNverticalScrollBar, &s.vertical,
                  nullptr);
    attach_scroll_callbacks(s.horizontal);
    attach_scroll_callbacks(s.vertical);
    XtAddCallback(s.w.drawing_area, XmNexposeCallback, picture_expose, nullptr);
    XtAddCallback(s.w.drawing_area, XmNinputCallback, picture_input, nullptr);
    XtAddEventHandler(s.w.drawing_area, ButtonMotionMask | VisibilityChangeMask, False, no_handler, nullptr);
    // Set last, because his_draw_picture() and his_viewer_widgets() take it as the sign that
    // window, GC and widgets are there.
    s.exists = true;
}

// The Save entry is there only for a viewer shown for editing.
void update_save_entry()
{
    His_viewer_state& s = his_state();
    if (s.w.save_entry == nullptr)
        return;
    // The target alone is not enough: it stays set after a text was shown, while the flag is
    // cleared. A later text for which no target was set is therefore read-only and has no Save
    // entry.
    if (!s.save_target.empty() && s.editable)
        XtManageChild(s.w.save_entry);
    else
        XtUnmanageChild(s.w.save_entry);
}

} // namespace

His_viewer_state& his_state()
{
    // Created at the first call and shared by the viewer's functions; his_close_viewer() resets
    // its contents, not the object, so references to it stay valid.
    static His_viewer_state state;
    return state;
}

His_viewer_widgets his_viewer_widgets()
{
    const His_viewer_state& s = his_state();
    return s.exists ? s.w : His_viewer_widgets{};
}

zor_boolean his_viewer_exists() { return his_state().exists; }

void his_set_save_target(const char* file_name)
{
    His_viewer_state& s = his_state();
    // Null and the empty string both clear the target and, with it, the permission to edit.
    s.save_target = file_name != nullptr ? file_name : "";
    s.editable = !s.save_target.empty();
}

// Only the pointer is kept, so the picture must stay valid until it is replaced or the viewer is
// closed.
void his_set_current_picture(XImage* picture) { his_state().picture = picture; }

void his_close_viewer()
{
    His_viewer_state& s = his_state();
    if (!s.exists)
        return;
    XtUnmanageChild(s.w.form);
    // The next viewer is built anew: this one goes with its search dialog
    // (Xt destroys it once the callback that closes it has returned).
    if (s.gc != nullptr)
        XFreeGC(XtDisplay(s.w.form), s.gc);
    XtDestroyWidget(XtParent(s.w.form));
    // Assigning a fresh state drops the widget pointers, the picture and the editable flag in one
    // step. The save target alone is carried over.
    const std::string target = s.save_target;
    s = His_viewer_state{};
    s.save_target = target;
}

void his_draw_picture(zor_boolean force)
{
    His_viewer_state& s = his_state();
    if (!s.exists || s.picture == nullptr || s.draw_window == 0)
        return;
    Display* d = glob_display;
    // Where the screen has no backing store, each call draws, because scrolled-in parts come up
    // empty.
    bool draw = force || DoesBackingStore(XtScreen(s.w.drawing_area)) == NotUseful;
    XEvent e;
    // Otherwise a scroll draws only if a queued visibility notice says that the window has become
    // fully unobscured. At most one notice is taken from the queue per call.
    if (!draw && XCheckTypedWindowEvent(d, s.draw_window, VisibilityNotify, &e))
        draw = e.xvisibility.state == VisibilityUnobscured;
    if (draw)
        XPutImage(d, s.draw_window, s.gc, s.picture, 0, 0, 0, 0, unsigned(s.picture->width),
                  unsigned(s.picture->height));
}

void his_text_viewer(const char* text, XImage* picture)
{
    His_viewer_state& s = his_state();
    if (!screen()) {
        // Cleared on each way out: the permission to edit holds for one call, even when nothing
        // could be shown.
        s.editable = false;
        return;
    }
    if (text == nullptr || *text == 0) {
        his_close_viewer();
        s.editable = false;
        return;
    }
    XImage* const previous = s.picture;
    // Set before any waiting, because exposures dispatched meanwhile draw the picture found in the
    // state.
    s.picture = picture;
    if (s.exists) {
        XmTextSetString(s.w.text, const_cast<char*>(text));
        XtVaSetValues(s.w.text, XmNeditable, s.editable ? True : False, nullptr);
        if (picture != nullptr) {
            // The area gets the new picture's size before it is managed and drawn, so the scroll
            // bars fit the new picture and not the one shown before.
            XtVaSetValues(s.w.drawing_area, XmNwidth, Dimension(picture->width), XmNheight,
                          Dimension(picture->height), nullptr);
            set_text_rows(11);
            XtManageChild(s.w.picture_window);
            XtManageChild(s.w.drawing_area);
            wait_until_visible(s.w.drawing_area);
            his_draw_picture(true);
        } else {
            XtUnmanageChild(s.w.picture_window);
            set_text_rows(40);
        }
        // The form may have been closed by the window manager's close.
        XtManageChild(s.w.form);
        wait_until_visible(s.w.text);
        update_save_entry();
    } else {
        // Reads the editable flag for the new text widget, so the flag may not be cleared before
        // this.
        create_viewer(picture);
        XmTextSetString(s.w.text, const_cast<char*>(text));
        update_save_entry();
        wait_until_visible(s.w.text);
        // Needs no test for a picture: the function returns at once when the state has none.
        his_draw_picture(true);
    }
    // Puts the former pointer back, so that later exposures do not read a picture the caller may
    // have destroyed.
    s.picture = previous;
    s.editable = false;
}

zor_boolean his_text_viewer_file(const char* file_name)
{
    char* content = nullptr;
    int32_t length = 0;
    // An empty file counts as not read, and the viewer keeps what it showed.
    const bool read = fut_read_file(file_name, &content, &length) && length > 0;
    // Copying by length adds the terminating null that the viewer needs; text after a null byte
    // inside the file is not shown. The temporary string lives until the call has returned.
    if (read)
        his_text_viewer(std::string(content, std::size_t(length)).c_str(), nullptr);
    // Also reached after a failed read; deleting a null pointer does nothing.
    delete[] content;
    return read;
}

void his_show_history(const char* file_name, zor_boolean preview, const char* leading, const char* version)
{
    // "12" gives 12; a text without a leading number gives 0, the same value as no version at all.
    const int32_t up_to = version != nullptr && *version != 0 ? int32_t(std::atoi(version)) : 0;
    const bool quiet = leading != nullptr && *leading != 0;
    Zor_dynstring text;
    // The backup pictures of versions are the basic module's: none here.
    if (glob_zor_history.history_view_text(file_name, up_to, leading, preview, text)) {
        his_text_viewer(text.content(), nullptr);
        return;
    }
    // Without a history the leading text is shown alone. The message below appears only when there
    // is neither, so a caller that passes a leading text does not get it.
    if (quiet) {
        his_text_viewer(leading, nullptr);
        return;
    }
    mes_report_error(nullptr, 242, MES_ERROR,
                     "This model was saved with an Tarsel version\nwhich didn't support the file history yet.\n"
                     "The history will start with the next saving\nof the model");
}
