/*
 * Shows a line of text in a label inside a frame and can lay a progress bar over it. Text changes
 * pass through set_label, which replaces the whole string and flushes the display. show_progress
 * writes the percentage and then fills the bar with a GC shared by the status windows, as is the
 * last percentage, so a repeated value is not drawn again. The GC is made on first need, remade
 * for another display and forgotten when its display closes.
 */
#include "frame/zor_status_window.h"

#include "frame/frame_display_life.h"
#include "frame/ima_props.h"
#include "frame/win_events.h"
#include "window/win_handlers.h"

#include "runtime/zor_round.h"

#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Starts at 0, so a first call of show_progress with 0 draws nothing.
int win_last_progress = 0;

namespace {
GC progress_gc = nullptr;
Display* progress_display = nullptr;

// The bar's GC goes with its display: one opened later at that address
// makes its own, and the old one is never freed on a closed connection.
void forget_progress_gc(Display* display)
{
    if (display != progress_display)
        return;
    if (progress_gc != nullptr)
        XFreeGC(display, progress_gc);
    progress_gc = nullptr;
    progress_display = nullptr;
}

// The widget hands out a copy of its string and XmStringUnparse allocates the text, so both are
// freed here. A label without a string gives an empty result.
std::string label_text(Widget label)
{
    XmString s = nullptr;
    XtVaGetValues(label, XmNlabelString, &s, nullptr);
    std::string result;
    if (s != nullptr) {
        char* text = static_cast<char*>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                        XmOUTPUT_ALL));
        if (text != nullptr) {
            result = text;
            XtFree(text);
        }
        XmStringFree(s);
    }
    return result;
}
} // namespace

// The number is padded to three places, so the text keeps its length from 0 to 99. From 100 on it
// is empty, which leaves the label blank when the work is done.
std::string win_progress_text(int percent)
{
    if (percent >= 100)
        return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "  %3d %%", percent);
    return buffer;
}

// Two pixels are kept back for the margins: a label of 102 at 50 percent gives 50. A label no
// wider than 2 gives zero or less, which show_progress does not draw.
int win_progress_bar_width(int percent, int label_width)
{
    return zor_round_to_int(percent / 100.0 * (label_width - 2));
}

Zor_status_window::Zor_status_window(Zor_shell_window* parent_window, const char* name, zor_boolean x_rel,
                                     zor_dreal xd, zor_boolean y_rel, zor_dreal yd, zor_boolean w_rel, zor_dreal wd,
                                     zor_boolean h_rel, zor_dreal hd)
    : Zor_window(parent_window, x_rel, xd, y_rel, yd, w_rel, wd, h_rel, hd)
{
    if (parent == nullptr || parent->get_widget() == nullptr)
        return;
    const char* n = name != nullptr ? name : "status";
    widget = XtVaCreateManagedWidget(n, xmFrameWidgetClass, parent->get_widget(), XmNshadowType, XmSHADOW_IN,
                                     XmNshadowThickness, 2, nullptr);
    XmString blank = XmStringCreateLocalized(const_cast<char*>(" "));
    // With XmNrecomputeSize off the label keeps its size when its text changes. The widget copies
    // the string, so blank can be freed right after.
    label_widget = XtVaCreateManagedWidget(n, xmLabelWidgetClass, widget, XmNalignment, XmALIGNMENT_BEGINNING,
                                           XmNrecomputeSize, False, XmNlabelString, blank, nullptr);
    XmStringFree(blank);
    register_widget(this, widget, true);
    register_widget(this, label_widget, true);
    x_display = XtDisplay(widget);
    x_window = 0;
    update_size_and_position();
    XtAddEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
}

Zor_status_window::~Zor_status_window()
{
    register_widget(this, label_widget, false);
    // The handler carries this object as its data and must not be called once it is gone.
    if (widget != nullptr)
        XtRemoveEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
    label_widget = nullptr;
}

zor_boolean Zor_status_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_status_window") == 0) ||
           Zor_window::is_a(class_name);
}

// Callers check label_widget first, as it is used here untested. The flush makes the text appear
// even while a long computation keeps the program from its event loop.
void Zor_status_window::set_label(const std::string& text)
{
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaSetValues(label_widget, XmNlabelString, s, nullptr);
    XmStringFree(s);
    XFlush(XtDisplay(label_widget));
}

// The copy comes from malloc and is the caller's to free. Null means that there is no label or no
// memory; an empty label gives an empty string.
char* Zor_status_window::get_label_text()
{
    if (label_widget == nullptr)
        return nullptr;
    const std::string text = label_text(label_widget);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A null text counts as empty: it blanks the label when replacing and leaves it as it is when
// appending. Appending reads the present text back from the widget, as no copy is kept here.
void Zor_status_window::set_text(const char* text, zor_boolean replace)
{
    if (label_widget == nullptr)
        return;
    const std::string t = text != nullptr ? text : "";
    set_label(replace ? t : label_text(label_widget) + t);
}

void Zor_status_window::clear_label()
{
    if (label_widget != nullptr)
        set_label("");
}

int Zor_status_window::show_progress(int percent)
{
    if (label_widget == nullptr)
        return 0;
    // Out-of-range values are pulled in, so 130 is shown and returned as 100.
    percent = std::clamp(percent, 0, 100);
    if (percent == win_last_progress)
        return percent;
    Display* display = XtDisplay(label_widget);
    const Window window = XtWindow(label_widget);
    if ((progress_gc == nullptr || progress_display != display) && window != 0) {
        Pixel highlight = 0, fg = 0, bg = 0;
        XtVaGetValues(label_widget, XmNhighlightColor, &highlight, XmNforeground, &fg, XmNbackground, &bg, nullptr);
        unsigned long candidate = highlight;
        // The bar must stand out from both text and background. The label's highlight colour is
        // tried first, then the display's two; as a last resort the pixel value is counted up, so
        // 5 with a foreground of 5 and a background of 6 becomes 7.
        if (candidate == fg || candidate == bg) {
            candidate = ima_display_state.highlight;
            if (candidate == fg || candidate == bg)
                candidate = ima_display_state.default_highlight;
            while (candidate == fg || candidate == bg)
                ++candidate;
        }
        XGCValues values;
        values.foreground = candidate;
        values.background = bg;
        // The former display is still open at this point, since forget_progress_gc clears both
        // variables when it closes.
        if (progress_gc != nullptr && progress_display != nullptr)
            XFreeGC(progress_display, progress_gc);
        progress_gc = XCreateGC(display, window, GCForeground | GCBackground, &values);
        progress_display = display;
        frame_on_display_close(forget_progress_gc);
        frame_watch_display(display);
    }
    // The text comes before the bar, because a changed label clears its window and would wipe the
    // bar out.
    set_label(win_progress_text(percent));
    if (window != 0) {
        Dimension w = 0, h = 0;
        XtVaGetValues(label_widget, XmNwidth, &w, XmNheight, &h, nullptr);
        // Finished work removes the bar instead of filling it completely.
        if (percent == 100) {
            XClearArea(display, window, 0, 0, w, h, False);
        } else if (progress_gc != nullptr) {
            const int bw = win_progress_bar_width(percent, w);
            const int bh = zor_round_to_int(h - 2.0);
            if (bw > 0 && bh > 0)
                XFillRectangle(display, window, progress_gc, 1, 1, static_cast<unsigned>(bw),
                               static_cast<unsigned>(bh));
        }
    }
    // Lets waiting events through, so that exposed windows are repainted while a long computation
    // reports its progress.
    win_process_pending_events();
    win_last_progress = percent;
    return percent;
}
