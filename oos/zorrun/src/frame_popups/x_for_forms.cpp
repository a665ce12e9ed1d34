// The library state, the standard form dialog and its building blocks, and
// the local loop that shows a form until it is answered.

#include "for_state.h"

#include "frame/eve_messages.h"
#include "forms/forms_classes.h"
#include "forms/forms_events.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/SeparatoG.h>
#include <Xm/TextF.h>
#include <X11/Xatom.h>

#include <climits>
#include <cstring>

// Keeps one shared state, filled in by for_init, and builds form dialogs with its help. A popup
// creates its form, adds fields and buttons, sets a close action and then hands the form with a
// done flag to for_popup_and_wait, which calls the show routine held in the state. The default
// routine, for_run_form_loop, manages the form and dispatches events until a callback sets the
// flag. for_init comes first, since the parent, display, context and both routines are set there.
For_library_state& for_state()
{
    static For_library_state state;
    return state;
}

const char* for_label(int number, const char* text) { return mes_translate_message(nullptr, number, MES_LABEL, text); }

void For_dialog_interface::status_line(const char* text)
{
    if (text != nullptr)
        mes_printf("%s\n", text);
}
For_dialog_interface& for_dialog() { return zor_interface_slot<For_dialog_interface>().get(); }
For_dialog_interface* for_install_dialog(For_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<For_dialog_interface>().install(dialog, owner);
}

// Walks up to the nearest shell and passes on its visual, depth and colormap, so that a dialog
// made with them fits a parent on a non-default visual. The three go together because X refuses a
// window whose depth or colormap does not match its visual. Entries are written from args[0], so
// the array needs room for three; the answer is the number written, and 0 leaves the dialog to the
// defaults.
int for_shell_visual_args(Widget widget, Arg* args)
{
    Widget shell = widget;
    while (shell != nullptr && !XtIsShell(shell))
        shell = XtParent(shell);
    if (shell == nullptr)
        return 0;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = 0;
    XtVaGetValues(shell, XmNvisual, &visual, XmNdepth, &depth, XmNcolormap, &colormap, nullptr);
    if (visual == nullptr)
        return 0;  // the shell takes its parent's: so do we
    int n = 0;
    XtSetArg(args[n], XmNvisual, visual), ++n;
    XtSetArg(args[n], XmNdepth, depth), ++n;
    XtSetArg(args[n], XmNcolormap, colormap), ++n;
    return n;
}

// Places a form 15 right of and 40 below the parent's top left corner in root coordinates: a
// parent at 200, 100 gives 215, 140. An unrealized parent has no window to translate from, and the
// answer is then 15, 40.
void for_library_default_position(int* x, int* y)
{
    For_library_state& s = for_state();
    Position px = 0, py = 0;
    if (s.parent != nullptr && XtIsRealized(s.parent))
        XtTranslateCoords(s.parent, 0, 0, &px, &py);
    *x = px + 15;
    *y = py + 40;
}

namespace {

// The window covers the screen from its origin, so its coordinates are also root coordinates. It
// stays unmapped until for_grab_screen_area needs it.
void create_grab_window(For_library_state& s)
{
    XSetWindowAttributes attributes{};
    // Keeps the window manager from framing or moving the window, which would shift it against the
    // root.
    attributes.override_redirect = True;
    attributes.background_pixmap = None;  // shows what lies beneath
    Screen* screen = ScreenOfDisplay(s.display, s.screen);
    s.grab_window = XCreateWindow(s.display, RootWindowOfScreen(screen), 0, 0, WidthOfScreen(screen),
                                  HeightOfScreen(screen), 0, DefaultDepthOfScreen(screen), InputOutput,
                                  DefaultVisualOfScreen(screen), CWOverrideRedirect | CWBackPixmap, &attributes);
}

// Reads Motif's own question symbol out of a question dialog that is created but not managed, so
// nothing appears on the screen.
void create_question_pixmap(For_library_state& s)
{
    Arg args[4];
    const int n = for_shell_visual_args(s.parent, args);
    Widget question = XmCreateQuestionDialog(s.parent, const_cast<char*>("question"), args, n);
    Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
    XtVaGetValues(question, XmNsymbolPixmap, &pixmap, nullptr);
    s.question_pixmap = pixmap;
}

void focus_on_expose(Widget widget, XtPointer, XEvent* event, Boolean*)
{
    if (event->type != Expose)
        return;
    // Removed at the first Expose, or each later uncovering of the window would pull the focus
    // back. Xt finds the handler only by the same mask, procedure and client data that
    // for_set_focus_when_exposed gave.
    XtRemoveEventHandler(widget, ExposureMask, False, focus_on_expose, nullptr);
    // Twice: the first move may only reach the shell.
    XmProcessTraversal(widget, XmTRAVERSE_CURRENT);
    XmProcessTraversal(widget, XmTRAVERSE_CURRENT);
}

bool is_close_request_of(const XEvent& event, Widget form)
{
    if (event.type != ClientMessage)
        return false;
    Widget shell = XtParent(form);
    if (shell == nullptr || !XtIsShell(shell) || !XtIsRealized(shell))
        return false;
    Display* display = XtDisplay(form);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    return (event.xclient.message_type == delete_window || event.xclient.message_type == protocols) &&
           event.xclient.window == XtWindow(shell);
}

} // namespace

// A null routine or context falls back to for_run_form_loop, for_library_default_position or the
// parent's own application context. The parent must be a real widget, as its display is read at
// once.
void for_init(Widget parent, for_show_form_routine show_form, for_default_position_routine position,
              XtAppContext context, bool standalone)
{
    For_library_state& s = for_state();
    s.parent = parent;
    s.display = XtDisplay(parent);
    s.screen = DefaultScreen(s.display);
    s.show_form = show_form != nullptr ? show_form : for_run_form_loop;
    s.default_position = position != nullptr ? position : for_library_default_position;
    s.context = context != nullptr ? context : XtWidgetToApplicationContext(parent);
    s.standalone = standalone;
    // A repeated call on the same display keeps the grab window; the first call or a change of
    // display makes one.
    if (s.grab_window == 0 || s.grab_display != s.display) {
        create_grab_window(s);
        s.grab_display = s.display;
    }
    create_question_pixmap(s);
    s.error_box = nullptr;
    s.warning_box = nullptr;
    // The script forms that the popups build live under the same parent.
    for_init_from_widget(parent, nullptr, s.context);
}

bool for_is_initialised() { return for_state().parent != nullptr; }

// Handles events in a loop of its own, so the caller's stack, and an answer record on it, stays
// alive while the form is up. Returns true when the flag ended the wait; the loop then leaves the
// form managed and the caller takes it down. Returns false, with the form unmanaged, when one of
// the program's messages or the close test ended it.
bool for_run_form_loop(Widget form, unsigned char* done, int x, int y)
{
    For_library_state& s = for_state();
    // Only the pair -1, -1 asks for the default position; a single -1 is used as a coordinate.
    if (x == -1 && y == -1)
        s.default_position(&x, &y);
    XtVaSetValues(form, XmNx, static_cast<Position>(x), XmNy, static_cast<Position>(y), nullptr);
    XtManageChild(form);
    *done = 0;
    XEvent event;
    while (*done == 0) {
        XtAppNextEvent(s.context, &event);
        for_store_cursor_position(&event);
        if (event.type == ClientMessage &&
            eve_receive_message(event.xclient, nullptr, /*peek=*/true)) {
            // One of the program's own messages: the main loop takes it.
            XtUnmanageChild(form);
            // Goes back to the head of the queue, so it is the next event read once this loop has
            // returned.
            XPutBackEvent(XtDisplay(form), &event);
            return false;
        }
        // Worked out before the dispatch, because the callbacks that run there can change the
        // form.
        const bool close_request = is_close_request_of(event, form);
        XtDispatchEvent(&event);
        if (event.type == ClientMessage) {
            // A piece before a text's end: kept for the main loop.
            Zor_event* unused = nullptr;
            eve_receive_message(event.xclient, &unused);
        }
        // Tested ahead of the flag, so this path answers false even when the close action has set
        // *done.
        if (close_request) {
            // The form's close action has run; its window goes with the form.
            if (XtIsManaged(form))
                XtUnmanageChild(form);
            return false;
        }
    }
    return true;
}

// Outside standalone use the title is blank unless force_title is set: "editor" shows as " " when
// both are false and as "editor" when either is true. The form comes back unmanaged inside its own
// dialog shell, so XtParent(form) is the widget to destroy when the dialog goes.
Widget for_create_named_form(Widget parent, const char* name, const char* title, bool force_title)
{
    const For_library_state& s = for_state();
    const char* shown = !s.standalone && !force_title ? " " : (title != nullptr ? title : " ");
    XmString dialog_title = XmStringCreateLocalized(const_cast<char*>(shown));
    // Up to three visual entries and the six set below use at most 9 of the 12 slots.
    Arg args[12];
    int n = for_shell_visual_args(parent, args);
    XtSetArg(args[n], XmNdialogStyle, XmDIALOG_MODELESS), ++n;
    XtSetArg(args[n], XmNshadowThickness, 0), ++n;
    // Otherwise Motif would centre the dialog over its parent and override the x and y that the
    // loop sets.
    XtSetArg(args[n], XmNdefaultPosition, False), ++n;
    XtSetArg(args[n], XmNnoResize, True), ++n;
    // Otherwise a button press would take the form down by itself, even when its callback wants
    // the form to stay open for another try.
    XtSetArg(args[n], XmNautoUnmanage, False), ++n;
    XtSetArg(args[n], XmNdialogTitle, dialog_title), ++n;
    Widget form = XmCreateFormDialog(parent, const_cast<char*>(name), args, n);
    XmStringFree(dialog_title);
    // The close button does what the caller's close action says, nothing else.
    XtVaSetValues(XtParent(form), XmNdeleteResponse, XmDO_NOTHING, nullptr);
    return form;
}

Widget for_create_form(Widget parent, const char* title, bool force_title)
{
    return for_create_named_form(parent, "form", title, force_title);
}

// The form must be the direct child of its dialog shell, as for_create_named_form makes it. Since
// the shell's own delete response is to do nothing, the callback has to end the wait or leave that
// to the loop.
void for_set_close_action(Widget form, XtCallbackProc callback, XtPointer client_data)
{
    Widget shell = XtParent(form);
    const Atom delete_window = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, delete_window, callback, client_data);
}

namespace {

Widget position_button(Widget form, const char* name, const char* label, int left, int right)
{
    XmString text = XmStringCreateLocalized(const_cast<char*>(label));
    Widget button = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, form, XmNlabelString, text,
                                            XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, left,
                                            XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, right,
                                            XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, nullptr);
    XmStringFree(text);
    return button;
}

// The row is built from the bottom up: the buttons hang on the form's lower edge, the separator on
// a button and the widget above on the separator. A widget above that is also attached at its top
// therefore takes up extra height.
Widget separator_above(Widget form, Widget button, Widget above)
{
    Widget separator = XtVaCreateManagedWidget(
        "sep", xmSeparatorGadgetClass, form, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
        XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, button, XmNbottomOffset, 4, nullptr);
    if (above != nullptr)
        XtVaSetValues(above, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, separator, XmNbottomOffset, 4,
                      nullptr);
    return separator;
}

} // namespace

void for_ok_cancel_button(Widget form, Widget above, Widget* separator, Widget* ok, Widget* cancel)
{
    XtVaSetValues(form, XmNfractionBase, 100, nullptr);
    *ok = position_button(form, "OK", mes_get_ok_string(), 4, 48);
    *cancel = position_button(form, "Cancel", for_label(2, "Cancel"), 52, 96);
    XtVaSetValues(form, XmNdefaultButton, *ok, XmNcancelButton, *cancel, nullptr);
    *separator = separator_above(form, *cancel, above);
}

void for_ok_cancel_filter_button(Widget form, Widget above, Widget* separator, Widget* ok, Widget* cancel,
                                 Widget* filter)
{
    XtVaSetValues(form, XmNfractionBase, 100, nullptr);
    *ok = position_button(form, "OK", mes_get_ok_string(), 4, 33);
    *cancel = position_button(form, "Cancel", for_label(2, "Cancel"), 36, 64);
    *filter = position_button(form, "Filter", for_label(3, "Filter"), 68, 96);
    // Filter is the default button here, so Return activates it rather than OK.
    XtVaSetValues(form, XmNdefaultButton, *filter, XmNcancelButton, *cancel, nullptr);
    *separator = separator_above(form, *ok, above);
}

// Stacks a label and its field under the widget above, or at the form's top when that is null. The
// returned field can serve as the widget above for the next pair or for the button row.
Widget for_label_and_text_field(Widget form, const char* label, Widget above, int max_length, const char* initial)
{
    XmString text = XmStringCreateLocalized(const_cast<char*>(label != nullptr ? label : ""));
    Widget label_widget = XtVaCreateManagedWidget(
        "label", xmLabelGadgetClass, form, XmNlabelString, text, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 4,
        XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 4, nullptr);
    XmStringFree(text);
    if (above != nullptr)
        XtVaSetValues(label_widget, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, 4,
                      nullptr);
    else
        XtVaSetValues(label_widget, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4, nullptr);
    Widget field = XtVaCreateManagedWidget(
        "name", xmTextFieldWidgetClass, form, XmNcolumns, 20, XmNmaxLength, max_length, XmNtopAttachment,
        XmATTACH_WIDGET, XmNtopWidget, label_widget, XmNtopOffset, 4, XmNleftAttachment, XmATTACH_FORM,
        XmNleftOffset, 4, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 4, nullptr);
    // XmNmaxLength limits typing only, so an initial text longer than max_length is still shown
    // whole.
    if (initial != nullptr)
        XmTextFieldSetString(field, const_cast<char*>(initial));
    return field;
}

// The done flag, and whatever record the form's callbacks write to, must stay valid until this
// returns.
bool for_popup_and_wait(Widget form, unsigned char* done, int x, int y)
{
    return for_state().show_form(form, done, x, y);
}

bool for_get_default_position(int* x, int* y)
{
    for_state().default_position(x, y);
    return true;
}

// A widget can take the focus only once it is visible, so the traversal waits for the first
// Expose.
void for_set_focus_when_exposed(Widget widget)
{
    XtAddEventHandler(widget, ExposureMask, False, focus_on_expose, nullptr);
}

void for_get_pointer_position(int* x, int* y)
{
    const For_library_state& s = for_state();
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    *x = *y = 0;
    XQueryPointer(s.display, RootWindow(s.display, s.screen), &root, &child, x, y, &wx, &wy, &mask);
}

// Measures with the first entry of the font list only. Answers 0 for a missing list or text and
// also for a font set, since XTextWidth needs a single font; 0 can thus mean "not measurable" as
// well as "empty".
int for_text_width(XmFontList font_list, const char* text)
{
    if (font_list == nullptr || text == nullptr)
        return 0;
    XmFontContext context;
    if (!XmFontListInitFontContext(&context, font_list))
        return 0;
    XmFontListEntry entry = XmFontListNextEntry(context);
    // The entry belongs to the font list, not to the context, so it can still be used afterwards.
    XmFontListFreeFontContext(context);
    if (entry == nullptr)
        return 0;
    XmFontType type;
    XtPointer font = XmFontListEntryGetFont(entry, &type);
    if (font == nullptr || type != XmFONT_IS_FONT)
        return 0;
    return XTextWidth(static_cast<XFontStruct*>(font), text, static_cast<int>(std::strlen(text)));
}

// The caller frees the text with XtFree. Only the first segment with the default tag is read; a
// string without one is logged and gives null.
char* for_xmstring_to_text(XmString string)
{
    char* text = nullptr;
    if (string == nullptr || !XmStringGetLtoR(string, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text) ||
        text == nullptr) {
        fau_severe_error("error translating motif string");
        return nullptr;
    }
    return text;
}
