/*
 * Builds a Motif editing window and serves its menus and dialogs through Xt callbacks. Menu
 * entries and dialogs carry an integer code as client data. A menu choice either acts on the text
 * widget at once or shows a prepared dialog, whose OK callback puts the typed value into the
 * shared state or passes it on, runs the operation and then hides the dialog. Widgets, file name
 * and search pattern live in one static state, so the window has to be built before the operations
 * do anything. File access, searching, line counting and tab expansion work on plain strings in
 * the text helpers; the code here moves text between them and the widget.
 */
#include "v2uru_editor/x_text_editor.h"

#include "v2uru_editor/s_editor_text.h"

#include "v2uru_core/s_application.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/MainW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <X11/Shell.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The editor in force; see x_text_editor.h.
struct Editor_state {
    // Identifies the window the state belongs to; the destroy callback compares against it before
    // dropping anything.
    Widget main_window = nullptr;
    // Null means no editor is in force, and the operations return without acting.
    Widget text = nullptr;
    // Slot 3 stays null because no dialog is made for code 303, so lookups must allow for an empty
    // slot.
    Widget dialogs[6] = {};  // by code - 300
    // Kept because its sensitivity changes after creation: grey until the first Cut or Copy.
    Widget paste = nullptr;
    Widget replace = nullptr;
    // Grey until a search has run with a non-empty pattern.
    Widget find_next = nullptr;
    // Set by the OK callback of the load, insert and save dialogs; loading and saving read it from
    // here and not from an argument.
    std::optional<std::string> file_name;
    // Outlives the search dialog so that Find next can repeat the search without a typed value.
    std::optional<std::string> pattern;
};

// Shared by the callbacks and the public operations, none of which takes an editor argument.
Editor_state editor;

// The code travels inside the pointer value itself, so nothing is allocated or freed for client
// data. Going through intptr_t matches the pointer's width before the cast, and code_of reverses
// it.
XtPointer code_data(int code) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(code)); }
int code_of(XtPointer data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

// A label of the module's message set 5; a '&' marks the next character as
// the mnemonic and is not shown.
struct Menu_label {
    std::string text;
    // NoSymbol means that the label has no mnemonic, and the resource is then left out when the
    // button is made.
    KeySym mnemonic = NoSymbol;
};

// Copies the message character by character, dropping the marker and keeping the character behind
// it. For "F&ile" the text becomes "File" and the mnemonic 'i'. Only the first marker counts: a
// later '&', or one at the very end with nothing after it, stays in the text.
Menu_label menu_label(int number, const char* default_text)
{
    const char* translated = mes_translate_message(v2uru_application(), number, 5, default_text);
    const std::string raw = translated != nullptr ? translated : default_text;
    Menu_label label;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&' && i + 1 < raw.size() && label.mnemonic == NoSymbol) {
            // Going through unsigned char keeps a character above 127 from turning into a negative
            // value and then a huge KeySym.
            label.mnemonic = static_cast<KeySym>(static_cast<unsigned char>(raw[i + 1]));
            continue;
        }
        label.text += raw[i];
    }
    return label;
}

// Dialog labels and names have no mnemonic, so only the text part is used; a marker in the
// translation is still removed.
std::string message_text(int number, const char* default_text) { return menu_label(number, default_text).text; }

// Owns a compound string.
class Xm_string {
public:
    // The compound string holds its own copy of the text, so a temporary std::string may be
    // passed.
    explicit Xm_string(const std::string& text) : s_(XmStringCreateLocalized(const_cast<char*>(text.c_str()))) {}
    // Copying is barred because two owners would free the same compound string twice.
    Xm_string(const Xm_string&) = delete;
    Xm_string& operator=(const Xm_string&) = delete;
    ~Xm_string() { XmStringFree(s_); }
    // Lends the string without giving it up. The object must outlive the widget creation or
    // XtVaSetValues call that reads it; Motif widgets keep their own copy afterwards.
    operator XmString() const { return s_; }

private:
    XmString s_;
};

// The visual, colormap and depth of the nearest shell, for the menus and
// dialogs; without a shell (or one that copies its parent's) they inherit.
struct Shell_look {
    // Null marks the whole look as absent; colormap and depth are then not used either.
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
};

Shell_look shell_look_of(Widget w)
{
    Shell_look look;
    Widget shell = text_editor_find_shell(w);
    if (shell == nullptr)
        return look;
    // The three values are fetched from one shell because X requires a window's visual, colormap
    // and depth to agree; mixing sources can end in a BadMatch error.
    XtVaGetValues(shell, XtNvisual, &look.visual, XtNcolormap, &look.colormap, XtNdepth, &look.depth, nullptr);
    // A shell that copies its parent's visual reports null here. Colormap and depth are cleared
    // with it, so that callers get all three values or none.
    if (look.visual == nullptr)
        look = Shell_look{};
    return look;
}

// Appends three arguments or none and returns the new count. The caller's array needs room for
// three more entries from n on.
Cardinal add_look(Arg* args, Cardinal n, const Shell_look& look)
{
    if (look.visual == nullptr)
        return n;
    XtSetArg(args[n], XmNvisual, look.visual), ++n;
    XtSetArg(args[n], XmNcolormap, look.colormap), ++n;
    XtSetArg(args[n], XmNdepth, look.depth), ++n;
    return n;
}

// The time of the event behind a callback, for the clipboard and the
// selection; the last one the toolkit saw when the callback came without.
Time event_time(Widget w, XtPointer call)
{
    // Motif callback structures begin with the reason and the event, so this common form fits the
    // callbacks of buttons and dialogs alike.
    const auto* any = static_cast<XmAnyCallbackStruct*>(call);
    if (any != nullptr && any->event != nullptr) {
        // Button and key events keep their time in different members of the event union, so the
        // type has to be checked before one is read.
        switch (any->event->type) {
        case ButtonPress:
        case ButtonRelease:
            return any->event->xbutton.time;
        case KeyPress:
        case KeyRelease:
            return any->event->xkey.time;
        default:
            break;
        }
    }
    return XtLastTimestampProcessed(XtDisplay(w));
}

std::string text_of_widget(Widget text)
{
    // XmTextGetString hands over an allocated copy that the caller must free. It is copied into a
    // std::string first, and XtFree accepts null.
    char* s = XmTextGetString(text);
    std::string copy = s != nullptr ? s : "";
    XtFree(s);
    return copy;
}

// The dialog's value as text; none when it has none.
std::optional<std::string> selection_value(XtPointer call)
{
    // The file selection callback structure starts with the same members as the selection box one,
    // so the value can be read this way for both kinds of dialog.
    const auto* data = static_cast<XmSelectionBoxCallbackStruct*>(call);
    if (data == nullptr || data->value == nullptr)
        return std::nullopt;
    char* s = nullptr;
    // The conversion yields a newly allocated C string on success, which is freed below after
    // copying. A failed conversion counts as no value, which differs from an empty value.
    if (!XmStringGetLtoR(data->value, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &s) || s == nullptr)
        return std::nullopt;
    std::string value = s;
    XtFree(s);
    return value;
}

void text_editor_add_cascade(Widget menu_bar, Widget pulldown, const Menu_label& label)
{
    Arg args[4];
    Cardinal n = 0;
    // Must stay alive until the button is created, since the argument list holds only the handle.
    const Xm_string shown(label.text);
    XtSetArg(args[n], XmNsubMenuId, pulldown), ++n;
    XtSetArg(args[n], XmNlabelString, static_cast<XmString>(shown)), ++n;
    if (label.mnemonic != NoSymbol)
        XtSetArg(args[n], XmNmnemonic, label.mnemonic), ++n;
    Widget cascade = XmCreateCascadeButton(menu_bar, const_cast<char*>(label.text.c_str()), args, n);
    XtManageChild(cascade);
}

// The accelerator text is what the entry displays, while the accelerator is the translation that
// binds the key. Either may be null and is then left out, so an entry with text alone shows a key
// hint and adds no binding of its own. The returned button matters only to callers that change its
// sensitivity later.
Widget text_editor_add_entry(Widget pulldown, const Menu_label& label, int code, const char* accelerator_text,
                             const char* accelerator)
{
    Arg args[5];
    Cardinal n = 0;
    const Xm_string shown(label.text);
    const Xm_string accelerator_shown(accelerator_text != nullptr ? accelerator_text : "");
    XtSetArg(args[n], XmNlabelString, static_cast<XmString>(shown)), ++n;
    if (label.mnemonic != NoSymbol)
        XtSetArg(args[n], XmNmnemonic, label.mnemonic), ++n;
    if (accelerator_text != nullptr)
        XtSetArg(args[n], XmNacceleratorText, static_cast<XmString>(accelerator_shown)), ++n;
    if (accelerator != nullptr)
        XtSetArg(args[n], XmNaccelerator, const_cast<char*>(accelerator)), ++n;
    Widget button = XmCreatePushButton(pulldown, const_cast<char*>(label.text.c_str()), args, n);
    // Entries share one callback, which tells them apart by the code.
    XtAddCallback(button, XmNactivateCallback, text_editor_menu_callback, code_data(code));
    XtManageChild(button);
    XtSetSensitive(button, True);
    return button;
}

// The labels both kinds of dialog carry; they live while the dialog is made.
struct Dialog_labels {
    // Built from the message set each time a dialog is made. The object has to live until the
    // creation call returns, because the arguments only borrow its strings.
    Xm_string selection{message_text(154, "Selection")};
    Xm_string cancel{message_text(153, "Cancel")};
    Xm_string help{message_text(152, "Help")};
};

// Appends exactly three arguments, after whatever add_look has put in. A file dialog thus uses at
// most 3 + 3 + 2 = 8 of its 10 slots, a prompt dialog at most 6 of 8.
Cardinal add_dialog_labels(Arg* args, Cardinal n, const Dialog_labels& labels)
{
    XtSetArg(args[n], XmNselectionLabelString, static_cast<XmString>(labels.selection)), ++n;
    XtSetArg(args[n], XmNcancelLabelString, static_cast<XmString>(labels.cancel)), ++n;
    XtSetArg(args[n], XmNhelpLabelString, static_cast<XmString>(labels.help)), ++n;
    return n;
}

// The dialog is not managed until its entry is chosen.
Widget finish_dialog(Widget dialog, int code)
{
    // The code given here is the dialog's (300 and up), not that of the menu entry (200 and up);
    // the OK and cancel callbacks switch on the dialog codes.
    XtAddCallback(dialog, XmNokCallback, text_editor_ok_callback, code_data(code));
    XtAddCallback(dialog, XmNcancelCallback, text_editor_cancel_callback, code_data(code));
    return dialog;
}

// Makes the entry and its dialog side by side without linking them. The link is the state: the
// menu callback looks the dialog up by its code, so the caller must store the returned widget in
// slot dialog_code - 300.
Widget text_editor_add_file_entry(Widget pulldown, const Menu_label& label, int code, int dialog_code,
                                  const std::string& dialog_name, const Shell_look& look)
{
    text_editor_add_entry(pulldown, label, code, nullptr, nullptr);
    const Dialog_labels labels;
    const Xm_string directories(message_text(155, "Directories"));
    const Xm_string files(message_text(156, "Files"));
    Arg args[10];
    Cardinal n = add_dialog_labels(args, add_look(args, 0, look), labels);
    XtSetArg(args[n], XmNdirListLabelString, static_cast<XmString>(directories)), ++n;
    XtSetArg(args[n], XmNlistLabelString, static_cast<XmString>(files)), ++n;
    return finish_dialog(XmCreateFileSelectionDialog(pulldown, const_cast<char*>(dialog_name.c_str()), args, n),
                         dialog_code);
}

// The prompt counterpart of text_editor_add_file_entry, with the same duty to store the result in
// the matching slot. It has no directory or file list, but its entry can take an accelerator.
Widget text_editor_add_prompt_entry(Widget pulldown, const Menu_label& label, int code, int dialog_code,
                                    const std::string& dialog_name, const char* accelerator_text,
                                    const char* accelerator, const Shell_look& look)
{
    text_editor_add_entry(pulldown, label, code, accelerator_text, accelerator);
    const Dialog_labels labels;
    Arg args[8];
    const Cardinal n = add_dialog_labels(args, add_look(args, 0, look), labels);
    return finish_dialog(XmCreatePromptDialog(pulldown, const_cast<char*>(dialog_name.c_str()), args, n),
                         dialog_code);
}

Widget create_pane(Widget menu_bar, const Shell_look& look)
{
    Arg args[3];
    const Cardinal n = add_look(args, 0, look);
    // Left unmanaged on purpose: the pane pops up through the cascade button that
    // text_editor_add_cascade attaches to it.
    return XmCreatePulldownMenu(menu_bar, const_cast<char*>("menu_pane"), args, n);
}

void add_separator(Widget pane) { XtManageChild(XmCreateSeparator(pane, const_cast<char*>("sep"), nullptr, 0)); }

void show_dialog(int code)
{
    // An empty slot is passed over in silence.
    if (Widget dialog = text_editor_dialog(code))
        XtManageChild(dialog);
}

void editor_gone(Widget w, XtPointer, XtPointer)
{
    // A second window may already have replaced the state when the first one is destroyed. Without
    // this test the late callback of the old window would wipe the state of the new one.
    if (editor.main_window == w)
        editor = Editor_state{};
}

}  // namespace

// Starts with the widget itself, so a shell passed in is its own answer. Other kinds of shell on
// the way, such as menu shells, are passed over.
Widget text_editor_find_shell(Widget widget)
{
    for (Widget w = widget; w != nullptr; w = XtParent(w))
        if (XmIsDialogShell(w) || XtIsApplicationShell(w))
            return w;
    return nullptr;
}

// Records the widget in the state, which is what lets the menu callbacks act. It comes back
// unmanaged, so the caller must manage it.
Widget text_editor_create_text(Widget parent)
{
    Arg args[8];
    Cardinal n = 0;
    XtSetArg(args[n], XmNrows, 24), ++n;
    XtSetArg(args[n], XmNcolumns, 40), ++n;
    // With both resize resources off, the widget does not ask to grow with its content; longer
    // text is reached by scrolling.
    XtSetArg(args[n], XmNresizeWidth, False), ++n;
    XtSetArg(args[n], XmNresizeHeight, False), ++n;
    XtSetArg(args[n], XmNscrollVertical, True), ++n;
    XtSetArg(args[n], XmNscrollHorizontal, True), ++n;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT), ++n;
    // The result is the text widget, not the scrolled window that Motif creates around it as its
    // parent.
    editor.text = XmCreateScrolledText(parent, const_cast<char*>("text"), args, n);
    return editor.text;
}

// Fills the state's dialog slots and the three buttons whose sensitivity changes. It must run
// before text_editor_create_window greys those buttons.
Widget text_editor_create_menu_bar(Widget main_window)
{
    const Shell_look look = shell_look_of(main_window);
    Widget menu_bar = XmCreateMenuBar(main_window, const_cast<char*>("menu_bar"), nullptr, 0);

    Widget file = create_pane(menu_bar, look);
    // The slot is the dialog code less 300, here 300 - 300 = 0; text_editor_dialog relies on this
    // for each slot filled below.
    editor.dialogs[0] = text_editor_add_file_entry(file, menu_label(134, "&Load from..."), text_editor_load,
                                                   text_editor_load_dialog,
                                                   message_text(157, "Load: file_selection"), look);
    editor.dialogs[1] = text_editor_add_file_entry(file, menu_label(135, "&Insert from..."), text_editor_insert,
                                                   text_editor_insert_dialog,
                                                   message_text(158, "Insert: file_selection"), look);
    editor.dialogs[2] = text_editor_add_file_entry(file, menu_label(136, "&Save as..."), text_editor_save,
                                                   text_editor_save_dialog,
                                                   message_text(159, "Save: file_selection"), look);
    text_editor_add_cascade(menu_bar, file, menu_label(133, "F&ile"));

    Widget edit = create_pane(menu_bar, look);
    text_editor_add_entry(edit, menu_label(138, "Cu&t"), text_editor_cut, "Shift+Del", "Shift<Key>Delete:");
    text_editor_add_entry(edit, menu_label(139, "&Copy"), text_editor_copy, "Ins", "<Key>Insert:");
    editor.paste =
        text_editor_add_entry(edit, menu_label(140, "&Paste"), text_editor_paste, "Shift+Ins", "Shift<Key>Insert:");
    text_editor_add_entry(edit, menu_label(141, "Cl&ear"), text_editor_clear, "Del", nullptr);
    add_separator(edit);
    editor.replace = text_editor_add_entry(edit, menu_label(142, "&Replace"), text_editor_replace, "Alt r", "Alt<Key>r:C");
    add_separator(edit);
    text_editor_add_entry(edit, menu_label(143, "&Tab to Blank"), text_editor_tab_blank, "T", nullptr);
    text_editor_add_cascade(menu_bar, edit, menu_label(137, "&Edit"));

    Widget view = create_pane(menu_bar, look);
    text_editor_add_entry(view, menu_label(145, "File &top"), text_editor_file_top, "Shift+Home", "Shift<Key>Home:");
    text_editor_add_entry(view, menu_label(146, "File &end"), text_editor_file_end, "Shift+End", "Shift<Key>End:");
    text_editor_add_entry(view, menu_label(147, "Page &up"), text_editor_page_up, "Pg up", nullptr);
    text_editor_add_entry(view, menu_label(148, "Page &down"), text_editor_page_down, "Pg dn", nullptr);
    add_separator(view);
    editor.dialogs[4] = text_editor_add_prompt_entry(view, menu_label(149, "&Jump to line"), text_editor_jump,
                                                     text_editor_jump_dialog,
                                                     message_text(160, "Jump: line_selection"), "Alt j",
                                                     "Alt<Key>j:", look);
    add_separator(view);
    // The capital letter in the displayed "Alt F" stands for Shift, matching its translation; Find
    // next below takes the same key without Shift.
    editor.dialogs[5] = text_editor_add_prompt_entry(view, menu_label(150, "&Find"), text_editor_find_dialog,
                                                     text_editor_search_dialog,
                                                     message_text(161, "Find: string_selection"), "Alt F",
                                                     "Shift Alt<Key>f:", look);
    editor.find_next =
        text_editor_add_entry(view, menu_label(151, "Find &next"), text_editor_find_next, "Alt f", "Alt<Key>f:");
    text_editor_add_cascade(menu_bar, view, menu_label(144, "&View"));

    // Help has no menu: it is only the menu bar's help entry.
    const std::string help_text = message_text(152, "Help");
    const Xm_string help_label(help_text);
    Widget help = XtVaCreateWidget(help_text.c_str(), xmCascadeButtonWidgetClass, menu_bar, XmNlabelString,
                                   static_cast<XmString>(help_label), nullptr);
    XtAddCallback(help, XmNactivateCallback, text_editor_menu_callback, code_data(text_editor_help));
    XtManageChild(help);
    // The menu bar sets the widget named here apart from the other entries, at its far end.
    XtVaSetValues(menu_bar, XmNmenuHelpWidget, help, nullptr);
    XtManageChild(menu_bar);
    return menu_bar;
}

// The order matters: the state is cleared first, then the menu bar and the text fill it, and only
// then can the buttons be greyed. The parent remains the caller's; nothing here manages or
// destroys it.
Text_editor_window text_editor_create_window(Widget parent, const char* initial_text)
{
    // Only the record of an earlier window is dropped; its widgets are not destroyed here.
    editor = Editor_state{};
    XtVaSetValues(parent, XmNnoResize, True, nullptr);
    Widget main_window = XmCreateMainWindow(parent, const_cast<char*>("main"), nullptr, 0);
    XtVaSetValues(main_window, XmNshadowThickness, 0, nullptr);
    XtManageChild(main_window);
    editor.main_window = main_window;
    // Ties the state to the life of the window, so that no operation uses a text widget that has
    // been destroyed.
    XtAddCallback(main_window, XmNdestroyCallback, editor_gone, nullptr);
    text_editor_create_menu_bar(main_window);
    Widget text = text_editor_create_text(main_window);
    XtManageChild(text);
    XtSetSensitive(text, True);
    XmTextSetString(text, const_cast<char*>(initial_text != nullptr ? initial_text : ""));
    XtSetSensitive(editor.paste, False);
    XtSetSensitive(editor.find_next, False);
    XtSetSensitive(editor.replace, False);
    return {main_window, text};
}

// The range check guards the array index: 305 gives slot 5, the last one, and 306 gives null. Null
// also comes back for a slot that was never filled.
Widget text_editor_dialog(int code)
{
    if (code < text_editor_load_dialog || code > text_editor_search_dialog)
        return nullptr;
    return editor.dialogs[code - text_editor_load_dialog];
}

// The pointer looks into the state, so it holds only until the name is next set or the state is
// replaced; copy it to keep it longer.
const char* text_editor_file_name() { return editor.file_name ? editor.file_name->c_str() : nullptr; }

// Rejects codes outside 200 to 216 with a warning, then ignores valid ones while no editor is in
// force. Work that needs a typed value only shows a dialog here and is finished by
// text_editor_ok_callback.
void text_editor_menu_callback(Widget widget, XtPointer client, XtPointer call)
{
    const int code = code_of(client);
    if (code < text_editor_help || code > text_editor_tab_blank) {
        mes_error_print("Warning: in menu callback\n");
        return;
    }
    if (editor.text == nullptr)
        return;
    switch (code) {
    case text_editor_help:
    case text_editor_replace:
        break;
    case text_editor_load:
        show_dialog(text_editor_load_dialog);
        break;
    case text_editor_insert:
        show_dialog(text_editor_insert_dialog);
        break;
    case text_editor_save:
        if (Widget dialog = text_editor_dialog(text_editor_save_dialog)) {
            // Offers the current name, which may stem from a load or insert, each time the dialog
            // opens; without one the field starts empty.
            const Xm_string name(editor.file_name.value_or(""));
            XtVaSetValues(dialog, XmNtextString, static_cast<XmString>(name), nullptr);
            XtManageChild(dialog);
        }
        break;
    case text_editor_cut:
    case text_editor_copy: {
        // The clipboard and selection protocols order competing requests by the time of the user's
        // action, so the time of the event is passed on.
        const Time time = event_time(widget, call);
        if (code == text_editor_cut)
            XmTextCut(editor.text, time);
        else
            XmTextCopy(editor.text, time);
        // From the first Cut or Copy on, Paste stays available for the rest of the window's life.
        XtSetSensitive(editor.paste, True);
        break;
    }
    case text_editor_paste:
        XmTextPaste(editor.text);
        break;
    case text_editor_clear:
        // Deletes the selected text without putting it on the clipboard, unlike Cut.
        XmTextRemove(editor.text);
        break;
    case text_editor_file_top:
        XmTextSetTopCharacter(editor.text, 0);
        break;
    case text_editor_file_end:
        // Makes the end of the text the top of the view, and leaves the insertion cursor where it
        // is.
        XmTextSetTopCharacter(editor.text, XmTextGetLastPosition(editor.text));
        break;
    case text_editor_page_down:
        text_editor_page(true);
        break;
    case text_editor_page_up:
        text_editor_page(false);
        break;
    case text_editor_jump:
        show_dialog(text_editor_jump_dialog);
        break;
    case text_editor_find_dialog:
        show_dialog(text_editor_search_dialog);
        break;
    case text_editor_find_next:
        // With from_dialog false the null value does not clear the pattern; the remembered one is
        // searched again.
        text_editor_find(nullptr, false, event_time(widget, call));
        break;
    case text_editor_tab_blank:
        text_editor_tab_to_blank();
        break;
    default:
        break;
    }
}

// Takes the dialog's value, runs the operation and closes the dialog whether or not it succeeded.
// Load and insert share one path and differ only in the flag passed to text_editor_load_file.
void text_editor_ok_callback(Widget widget, XtPointer client, XtPointer call)
{
    const int code = code_of(client);
    const std::optional<std::string> value = selection_value(call);
    switch (code) {
    case text_editor_load_dialog:
    case text_editor_insert_dialog:
    case text_editor_save_dialog:
        // Must precede the calls below, which read the name from the state. A dialog without a
        // value clears it, and the operation then returns false.
        editor.file_name = value;
        if (code == text_editor_save_dialog) {
            // The result is not examined because text_editor_write_file prints its own warning
            // when a write fails.
            text_editor_save_file();
        } else if (!text_editor_load_file(code == text_editor_insert_dialog)) {
            // Both say so: a file that cannot be read is refused.
            mes_error_print("Warning: unable to open file\n");
        }
        break;
    case text_editor_unused_dialog:
        break;
    case text_editor_jump_dialog:
        text_editor_jump_to_line(value ? value->c_str() : nullptr);
        break;
    case text_editor_search_dialog:
        text_editor_find(value ? value->c_str() : nullptr, true, event_time(widget, call));
        break;
    default:
        mes_error_print("Warning: in accept callback\n");
        break;
    }
    // Hiding is left to the cancel path. An unknown code passes through it too and so prints both
    // warnings.
    text_editor_cancel_callback(widget, client, call);
}

void text_editor_cancel_callback(Widget, XtPointer client, XtPointer)
{
    const int code = code_of(client);
    switch (code) {
    case text_editor_load_dialog:
    case text_editor_insert_dialog:
    case text_editor_save_dialog:
    case text_editor_jump_dialog:
    case text_editor_search_dialog:
        // Unmanaging hides the dialog but keeps the widget, so the same one is shown again the
        // next time.
        if (Widget dialog = text_editor_dialog(code))
            XtUnmanageChild(dialog);
        break;
    case text_editor_unused_dialog:
        break;
    default:
        mes_error_print("Warning: in cancel callback\n");
        break;
    }
}

bool text_editor_load_file(bool insert)
{
    if (editor.text == nullptr || !editor.file_name)
        return false;
    // Read into a separate string first, so that a failed read returns before the widget is
    // touched.
    std::string content;
    if (!text_editor_read_file(editor.file_name->c_str(), content))
        return false;
    if (insert) {
        XmTextPosition at = 0;
        XtVaGetValues(editor.text, XmNcursorPosition, &at, nullptr);
        // Equal start and end positions replace nothing, which makes this a pure insertion: with
        // the cursor at 5, the content goes in before position 5.
        XmTextReplace(editor.text, at, at, content.data());
    } else {
        XmTextSetString(editor.text, content.data());
    }
    return true;
}

// Needs a name in the state, which the OK callback sets just before. The temporary copy of the
// text lives until the write returns, so the helper may work on a view of it.
bool text_editor_save_file()
{
    if (editor.text == nullptr || !editor.file_name)
        return false;
    return text_editor_write_file(editor.file_name->c_str(), text_of_widget(editor.text));
}

// A dialog call first replaces the remembered pattern, or drops it when there is no value; Find
// next goes straight on with the old one. An empty pattern ends the search before any button or
// selection changes.
void text_editor_find(const char* dialog_value, bool from_dialog, Time time)
{
    if (editor.text == nullptr)
        return;
    if (from_dialog) {
        if (dialog_value != nullptr)
            editor.pattern = dialog_value;
        else
            editor.pattern.reset();
    }
    if (!editor.pattern || editor.pattern->empty())
        return;
    // Enabled as soon as there is a pattern to repeat, even if this search finds nothing.
    XtSetSensitive(editor.find_next, True);
    XmTextPosition cursor = 0;
    XtVaGetValues(editor.text, XmNcursorPosition, &cursor, nullptr);
    // The helper searches from the cursor and then once more from the start. In "ab cd" with the
    // cursor at 3, "ab" is not found ahead, so the second pass returns position 0.
    const Text_find_result found = text_editor_find_from(text_of_widget(editor.text), cursor, *editor.pattern);
    switch (found.outcome) {
    case Text_find_outcome::nothing:
        break;
    case Text_find_outcome::not_found:
        mes_print("pattern not found\n");
        break;
    case Text_find_outcome::found: {
        const auto at = static_cast<XmTextPosition>(found.position);
        // XmTextSetSelection also moves the insertion cursor to the end of the selection. A
        // two-character match at 3 selects 3 to 5 and leaves the cursor at 5, so Find next goes on
        // behind it.
        XmTextSetSelection(editor.text, at, at + static_cast<XmTextPosition>(editor.pattern->size()), time);
        XmTextShowPosition(editor.text, at);
        break;
    }
    }
}

void text_editor_jump_to_line(const char* dialog_value)
{
    if (editor.text == nullptr || dialog_value == nullptr)
        return;
    const auto at = static_cast<XmTextPosition>(text_editor_line_position(text_of_widget(editor.text), dialog_value));
    // Moving the cursor and not just the view makes typing, inserting a file and the next search
    // start from this line.
    XmTextSetInsertionPosition(editor.text, at);
    XmTextShowPosition(editor.text, at);
}

void text_editor_page(bool down)
{
    if (editor.text == nullptr)
        return;
    // XmNrows is a short resource, and XtVaGetValues writes it through the pointer at that size,
    // so the type has to match.
    short rows = 0;
    XtVaGetValues(editor.text, XmNrows, &rows, nullptr);
    // A positive count moves towards the end of the text. With 24 rows, paging down scrolls 23
    // lines, so the line that was last stays in view as the first.
    XmTextScroll(editor.text, down ? rows - 1 : -(rows + 1));
}

void text_editor_tab_to_blank()
{
    if (editor.text == nullptr)
        return;
    // This calls the overload from the text helpers that takes a string, so it does not recurse.
    // Tab stops are 8 columns apart and counted afresh on each line: in "a\tb" the tab at column 1
    // becomes 7 blanks and 'b' lands in column 8.
    const std::string blanks = text_editor_tab_to_blank(text_of_widget(editor.text));
    // Replaces the whole text, since expanding a tab can shift every position after it.
    XmTextSetString(editor.text, const_cast<char*>(blanks.c_str()));
}
