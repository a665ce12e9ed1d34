/*
 * Runs a one-line Motif text field that shows a fixed prompt followed by text the user may edit.
 * set_text fills the field and, when asked to select, opens it for typing; the verify callbacks
 * then ask accepts_change about each edit or cursor move, and Enter posts the part after the
 * prompt as a text event. input_mode and prompt_length are the shared state: the first gates
 * changes, including the program's own, and the second marks where editable text begins.
 * clear_text empties the field and returns it to its insensitive state.
 */
#include "frame/zor_text_window.h"

#include "frame/frame_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/win_startup.h"
#include "window/win_handlers.h"

#include <X11/keysym.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstring>

Zor_text_window* glob_win_tw = nullptr;

namespace {

constexpr int max_length = 255;

// Posts nothing unless the window is taking input. The prompt is cut off by length, not by
// comparing text, so a field no longer than the prompt posts an empty string.
void activate_cb(Widget w, XtPointer data, XtPointer)
{
    auto* window = static_cast<Zor_text_window*>(data);
    if (!window->has_input())
        return;
    char* value = XmTextFieldGetString(w);
    Frame_event_args e;
    e.kind = Frame_event_kind::text;
    const std::string content = value != nullptr ? value : "";
    XtFree(value);
    const auto p = static_cast<std::size_t>(window->get_prompt_length());
    e.text = content.size() > p ? content.substr(p) : std::string();
    dwi_post_event(e);
}

void button_eh(Widget, XtPointer, XEvent* event, Boolean*)
{
    if (event->type != ButtonPress || event->xbutton.button != Button3)
        return;
    Frame_event_args e;
    e.kind = Frame_event_kind::temp_act;
    e.text = "option_keypad";
    dwi_post_event(e);
}

} // namespace

// Swaps in the Cyrillic font at most once per process, and only for the language "Ru" with no font
// chosen in the settings. Until it succeeds, taken stays false, so each set_text tries again. The
// result tells whether the font is in place.
zor_boolean win_take_cyrillic_font()
{
    static bool taken = false;
    if (taken || glob_win_tw == nullptr || glob_win_tw->get_widget() == nullptr || glob_app_shell == nullptr)
        return taken;
    Frame_settings_interface& settings = frame_settings();
    if (settings.text_window_font_chosen() || settings.language() != "Ru")
        return false;
    Display* display = XtDisplay(glob_app_shell);
    XFontStruct* font = XLoadQueryFont(display, "cyrillic_7x13");
    if (font == nullptr)
        return false;
    taken = true;
    XmFontList fonts = XmFontListCreate(font, const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    Widget field = glob_win_tw->get_widget();
    XtVaSetValues(field, XmNfontList, fonts, nullptr);
    // The widget keeps its own copy of the font list, so this one can be freed at once. The new
    // font may change the height the field needs, hence the geometry update that follows.
    XmFontListFree(fonts);
    glob_win_tw->update_size_and_position();
    XmProcessTraversal(field, XmTRAVERSE_CURRENT);
    return true;
}

// A cursor move has no start of a replaced range, so the new position serves for both arguments.
// Events other than key presses, or none at all, give a null key.
void dwi_text_motion_verify_cb(Widget, XtPointer data, XtPointer call_data)
{
    auto* window = static_cast<Zor_text_window*>(data);
    auto* cbs = static_cast<XmTextVerifyCallbackStruct*>(call_data);
    XKeyEvent* key = cbs->event != nullptr && cbs->event->type == KeyPress ? &cbs->event->xkey : nullptr;
    if (!window->accepts_change(cbs->newInsert, cbs->newInsert, key))
        cbs->doit = False;
}

void dwi_text_modify_verify_cb(Widget, XtPointer data, XtPointer call_data)
{
    auto* window = static_cast<Zor_text_window*>(data);
    auto* cbs = static_cast<XmTextVerifyCallbackStruct*>(call_data);
    XKeyEvent* key = cbs->event != nullptr && cbs->event->type == KeyPress ? &cbs->event->xkey : nullptr;
    if (!window->accepts_change(cbs->newInsert, cbs->startPos, key))
        cbs->doit = False;
}

// Picks the part after the prompt without its enclosing marks, so that typing replaces only the
// value. With a prompt of 6 characters, the 13 characters of File: "a.prt" give 7 to 12, which is
// a.prt. For a lone quote the start moves past it and the f < t test keeps the end from dropping
// below the start.
void win_text_selection(const std::string& content, int prompt_length, int* from, int* to)
{
    int f = prompt_length;
    int t = static_cast<int>(content.size());
    if (f < t && (content[f] == '"' || content[f] == '{' || content[f] == '-'))
        ++f;
    if (t > 0 && (content[t - 1] == '"' || content[t - 1] == '}') && f < t)
        --t;
    *from = f;
    *to = t;
}

// The state must equal Mod2Mask exactly, so Shift, Control or Caps Lock held as well makes this
// false. The keysym range covers the keypad operators, separators and digits, but not keypad
// Enter, which lies below it.
zor_boolean win_is_keypad_with_numlock(unsigned long keysym, unsigned int state)
{
    return state == Mod2Mask && keysym >= XK_KP_Multiply && keysym <= XK_KP_9;
}

zor_boolean dwi_is_keypad_key_with_numlock(XKeyEvent* event)
{
    if (event == nullptr)
        return false;
    char buffer[8];
    KeySym sym = NoSymbol;
    XLookupString(event, buffer, sizeof buffer, &sym, nullptr);
    return win_is_keypad_with_numlock(sym, event->state);
}

Zor_text_window::Zor_text_window(Zor_shell_window* parent_window, const char* name, zor_boolean x_rel, zor_dreal xd,
                                 zor_boolean y_rel, zor_dreal yd, zor_boolean w_rel, zor_dreal wd, zor_boolean h_rel,
                                 zor_dreal hd)
    : Zor_window(parent_window, x_rel, xd, y_rel, yd, w_rel, wd, h_rel, hd)
{
    if (parent == nullptr || parent->get_widget() == nullptr)
        return;
    widget = XtVaCreateManagedWidget(name != nullptr ? name : "text", xmTextFieldWidgetClass, parent->get_widget(),
                                     XmNcursorPositionVisible, False, XmNeditable, False, XmNmaxLength, max_length,
                                     XmNverifyBell, False, nullptr);
    register_widget(this, widget, true);
    // The field starts insensitive and not editable; set_text with select on is what opens it.
    XtSetSensitive(widget, False);
    XtAddCallback(widget, XmNactivateCallback, activate_cb, this);
    XtAddCallback(widget, XmNmodifyVerifyCallback, dwi_text_modify_verify_cb, this);
    XtAddCallback(widget, XmNmotionVerifyCallback, dwi_text_motion_verify_cb, this);
    // Ahead of the field's own handlers: it types Num Lock keypad keys itself.
    XtInsertEventHandler(widget, KeyPressMask, False, dwi_text_key_press_eh, this, XtListHead);
    XtAddEventHandler(widget, ButtonPressMask, False, button_eh, this);
    XtAddEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
    x_display = XtDisplay(widget);
    x_window = 0;
    update_size_and_position();
}

zor_boolean Zor_text_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_text_window") == 0) || Zor_window::is_a(class_name);
}

// Both the new cursor position and the start of the change must lie at or after the prompt, so a
// deletion reaching back into it is refused whole. With a prompt of 6, position 6 passes and 5
// does not.
zor_boolean Zor_text_window::accepts_change(long position, long start, XKeyEvent* key) const
{
    if (!input_mode)
        return false;
    if (position < prompt_length || start < prompt_length)
        return false;
    return !dwi_is_keypad_key_with_numlock(key);
}

void Zor_text_window::set_text(const char* prompt, const char* text, zor_boolean select)
{
    if (widget == nullptr)
        return;
    const std::string p = prompt != nullptr ? prompt : "";
    if (p.size() > static_cast<std::size_t>(max_length))
        return;
    win_take_cyrillic_font();
    std::string content = p;
    const std::string t = text != nullptr ? text : "";
    // Prompt and text together may hold 255 characters. After a prompt of 10, a text of 245 fits,
    // while one of 246 is left out entirely instead of being shortened.
    if (t.size() < 256 - p.size())
        content += t;
    // Storing the string runs the verify callbacks, which refuse every change while input_mode is
    // 0, so it must be on first, even for text that is only shown.
    input_mode = 1;
    XmTextFieldSetString(widget, const_cast<char*>(content.c_str()));
    // Set after the string is stored: that change starts at position 0 and would be refused under
    // a nonzero prompt length.
    prompt_length = static_cast<int>(p.size());
    XmTextFieldSetInsertionPosition(widget, static_cast<XmTextPosition>(content.size()));
    XtVaSetValues(widget, XmNcursorPositionVisible, True, nullptr);
    if (!select) {
        input_mode = 0;
        return;
    }
    int from = 0, to = 0;
    win_text_selection(content, prompt_length, &from, &to);
    XmTextFieldSetSelection(widget, from, to, XtLastTimestampProcessed(XtDisplay(widget)));
    XtVaSetValues(widget, XmNeditable, True, XmNnavigationType, XmTAB_GROUP, nullptr);
    XtSetSensitive(widget, True);
    XmProcessTraversal(widget, XmTRAVERSE_CURRENT);
}

// Splits the content at prompt_length; with a length of 8, "Length: 12" gives "Length: " and "12".
// Both buffers need 256 bytes, as up to 255 characters and a terminator are copied. Without a
// widget no output is written; with an empty field both strings are empty and input is still set.
zor_boolean Zor_text_window::get_text(char* prompt, char* text, zor_boolean* input)
{
    if (widget == nullptr)
        return false;
    *input = input_mode != 0;
    char* value = XmTextFieldGetString(widget);
    const std::string s = value != nullptr ? value : "";
    XtFree(value);
    if (s.empty()) {
        prompt[0] = '\0';
        text[0] = '\0';
        return false;
    }
    const auto n = static_cast<std::size_t>(prompt_length);
    const std::string after = s.size() > n ? s.substr(n, 255) : std::string();
    const std::string before = s.substr(0, std::min<std::size_t>(n, 255));
    std::memcpy(text, after.c_str(), after.size() + 1);
    std::memcpy(prompt, before.c_str(), before.size() + 1);
    return true;
}

void Zor_text_window::clear_text()
{
    if (widget != nullptr) {
        prompt_length = 0;
        char* value = XmTextFieldGetString(widget);
        const bool empty = value == nullptr || value[0] == '\0';
        XtFree(value);
        if (!empty) {
            // Focus moves on while the field is still sensitive. input_mode then goes on, even if
            // it was off, so that the callbacks let the emptying through; the zero prompt length
            // set above is needed for the same reason.
            if (input_mode)
                XmProcessTraversal(widget, XmTRAVERSE_NEXT_TAB_GROUP);
            input_mode = 1;
            XtVaSetValues(widget, XmNcursorPositionVisible, False, XmNeditable, False, nullptr);
            XmTextFieldSetString(widget, const_cast<char*>(""));
            XtVaSetValues(widget, XtNsensitive, False, XmNnavigationType, XmNONE, nullptr);
        }
    }
    input_mode = 0;
}
