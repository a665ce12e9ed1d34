// The progress box of long operations, with its STOP check and time-out.

#include "for_state.h"

#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/DrawingA.h>
#include <Xm/MessageB.h>

#include <ctime>

namespace {

// Over all boxes of the process: the updates, the bar animation and its
// geometry, fixed at the first step.
long g_update_counter = 0;
// Moves on only when bar_step draws, and is shared by all boxes, so a new box carries the bar on
// from where the last one left it.
long g_animation_counter = 0;
struct Bar_geometry {
    bool fixed = false;
    int length = 0;
    int frame_width = 0;
    int step = 0;
};
Bar_geometry g_bar;

// Stands in for a null message in the constructor and for a null text in set_text.
constexpr const char* default_message = "Interrupt with 'STOP' \nif you want.";

} // namespace

long For_clock::now() { return static_cast<long>(std::time(nullptr)); }

For_clock& for_system_clock()
{
    static For_clock clock;
    return clock;
}

// Members are initialised in the order the class declares them, so message_ has to stand before
// text_, and clock_ before start_. message_ stays the fixed prefix for step, while text_ is what
// the box shows at the moment.
for_working_dialog::for_working_dialog(const char* message, int delay, int timeout, For_clock& clock)
    : message_(message != nullptr ? message : default_message),
      text_(message_),
      graphical_(!fut_batch && glob_frame_gc != nullptr && glob_main_widget != nullptr),
      clock_(clock),
      start_(clock_.now()),
      delay_(delay)
{
    // Without a display the message is held back for at least a minute, so short runs print
    // nothing: a delay of 5 becomes 60.
    if (!graphical_ && delay_ < 60)
        delay_ = 60;
    // Compared with the raised delay: in text mode a delay of 5 and a timeout of 30 give 60 and
    // then 1000, as 30 is below 60.
    timeout_ = timeout != 0 && timeout >= delay_ ? timeout : 1000;
    show_after_delay();
}

for_working_dialog::~for_working_dialog()
{
    if (graphical_) {
        hide();
        // The parent is the dialog shell that Motif made around the message box; destroying it
        // takes the box and the drawing area along.
        if (dialog_ != nullptr)
            XtDestroyWidget(XtParent(dialog_));
        // Has to follow hide(), which switches the button off: an interruptible operation still
        // running gets it back.
        for_dialog().show_stop_button(for_dialog().interruptible_running());
    }
}

void for_working_dialog::show_after_delay()
{
    if (!shown_ && clock_.now() - start_ >= delay_)
        show();
}

void for_working_dialog::show()
{
    shown_ = true;
    if (!graphical_) {
        mes_printf("%s\n", text_.c_str());
        return;
    }
    // The widgets are built at the first show only; hide() merely unmanages them.
    if (dialog_ == nullptr) {
        XmString title = XmStringCreateLocalized(const_cast<char*>(" "));
        Arg args[8];
        // The array has 8 places and two are filled below, so the visual arguments may take 6 at
        // most.
        int n = for_shell_visual_args(glob_main_widget, args);
        // The increment stays outside, because XtSetArg is a macro that evaluates its first
        // argument twice.
        XtSetArg(args[n], XmNdialogTitle, title), ++n;
        XtSetArg(args[n], XmNnoResize, True), ++n;
        dialog_ = XmCreateWorkingDialog(glob_main_widget, const_cast<char*>(message_.c_str()), args, n);
        XmStringFree(title);
        for (unsigned char child : {XmDIALOG_OK_BUTTON, XmDIALOG_CANCEL_BUTTON, XmDIALOG_HELP_BUTTON,
                                    XmDIALOG_SEPARATOR})
            XtUnmanageChild(XmMessageBoxGetChild(dialog_, child));
        drawing_area_ = XtVaCreateManagedWidget("draw", xmDrawingAreaWidgetClass, dialog_, XmNwidth, 600, XmNheight,
                                                50, nullptr);
    }
    // The text given at creation is only the widget's name. The label is set here, from text_,
    // which set_text may have changed before the box existed.
    show_text(text_);
    XtManageChild(dialog_);
    XtPopup(XtParent(dialog_), XtGrabNone);
    // Read after managing, when the box has its laid-out size.
    Dimension width = 0;
    XtVaGetValues(dialog_, XmNwidth, &width, nullptr);
    bar_width_ = static_cast<int>(width) - 15;
    // bar_step recolours this shared GC, so its own foreground is kept for putting back.
    XGCValues values;
    XGetGCValues(XtDisplay(dialog_), glob_frame_gc, GCForeground, &values);
    saved_foreground_ = values.foreground;
    if (Zor_colortable* colours = col_find_colortable(XtDisplay(dialog_))) {
        red_ = colours->get_x_pixel(255, 0, 0);
        blue_ = colours->get_x_pixel(0, 0, 255);
    }
    for_dialog().show_stop_button(true);
}

// Stores the text even when there is no box yet, so that show() can use it later.
void for_working_dialog::show_text(const std::string& text)
{
    text_ = text;
    if (!graphical_) {
        mes_printf("%s\n", text_.c_str());
        return;
    }
    if (dialog_ == nullptr)
        return;
    XmString string = XmStringCreateLtoR(const_cast<char*>(text_.c_str()), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    XtVaSetValues(dialog_, XmNmessageString, string, nullptr);
    XmStringFree(string);
}

void for_working_dialog::hide()
{
    if (graphical_ && dialog_ != nullptr)
        XtUnmanageChild(dialog_);
    shown_ = false;
    for_dialog().show_stop_button(false);
}

// Counts from the construction, not from the first showing: a start at 100 with a timeout of 1000
// stops at 1100. A box that is not shown does not time out.
void for_working_dialog::check_timeout()
{
    if (!shown_ || clock_.now() < start_ + timeout_)
        return;
    stopped_ = true;
    hide();
    mes_printf("\nWARNING! Search stopped after timeout of %d seconds\n", timeout_);
}

// Returns true once the operation should end, and keeps that answer. With every = 10 the text or
// bar changes at counts 0, 10, 20; the count runs over all boxes, and 0 means no updates, just the
// stop checks.
bool for_working_dialog::step(const char* text, int every)
{
    if (stopped_)
        return true;
    show_after_delay();
    check_timeout();
    if (!shown_ || stopped_)
        return stopped_;
    if (every != 0 && g_update_counter++ % every == 0) {
        if (text != nullptr)
            show_text(graphical_ ? message_ + text : std::string(text));
        else
            bar_step();
    }
    // Asked on every call that gets here, even when nothing was redrawn, so a large every does not
    // delay STOP.
    if (graphical_)
        stopped_ = for_dialog().stop_pressed();
    return stopped_;
}

// Leaves message_ alone, so the next step with a text shows the constructor's message plus that
// text again.
void for_working_dialog::set_text(const char* text)
{
    if (stopped_ || !graphical_)
        return;
    show_text(text != nullptr ? text : default_message);
}

void for_working_dialog::bar_step()
{
    if (!graphical_ || drawing_area_ == nullptr || !XtIsRealized(drawing_area_))
        return;
    // The first box drawn sets the sizes for later ones: a bar_width_ of 600 gives length 564,
    // frame 580 and step 11.
    if (!g_bar.fixed) {
        g_bar.fixed = true;
        g_bar.length = bar_width_ - 36;
        g_bar.frame_width = bar_width_ - 20;
        g_bar.step = g_bar.length / 50;
    }
    if (g_bar.length <= 0)
        return;  // a box too narrow for a bar
    // Wraps at the full length: with length 564 and step 11, count 51 gives 561 and count 52 gives
    // 572 % 564 = 8.
    const int d = static_cast<int>((g_animation_counter++ * g_bar.step) % g_bar.length);
    Display* display = XtDisplay(drawing_area_);
    Window window = XtWindow(drawing_area_);
    // A wrap need not land on 0, so the blue ground that wipes the last run's red is repainted
    // over the whole start of a run.
    if (d < 100) {
        XDrawRectangle(display, window, glob_frame_gc, 5, 5, static_cast<unsigned>(g_bar.frame_width), 30);
        XSetForeground(display, glob_frame_gc, blue_);
        XFillRectangle(display, window, glob_frame_gc, 13, 14, static_cast<unsigned>(g_bar.length), 13);
    }
    XSetForeground(display, glob_frame_gc, red_);
    if (d > 0)
        XFillRectangle(display, window, glob_frame_gc, 13, 14, static_cast<unsigned>(d), 13);
    XSetForeground(display, glob_frame_gc, saved_foreground_);
}
