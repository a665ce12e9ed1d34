// The viewer's menus: saving the text as a file, the search dialog and its
// searches, and the help line.

#include "his_viewer_state.h"

#include "frame/win_startup.h"

#include "file_io/his_history.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_dynstring.h"

#include <Xm/CascadeB.h>
#include <Xm/FileSB.h>
#include <Xm/Label.h>
#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <string>

namespace {

constexpr KeySym menu_mnemonic = 64;

// The text comes back as an owning string, so callers may take c_str() of the result inside the
// same expression that builds an XmString. Keeping that pointer beyond the statement would leave
// it dangling.
std::string label(int number, const char* text)
{
    return mes_translate_message(nullptr, number, MES_LABEL, text);
}

// XmTextGetString hands out an allocated copy that the caller must release with XtFree, so the
// characters are copied into the string first. A null result becomes an empty string, which
// his_save_text treats as nothing to save.
std::string text_of(Widget w)
{
    char* t = XmTextGetString(w);
    std::string s = t != nullptr ? t : "";
    XtFree(t);
    return s;
}

// The entry's number travels in the callback's client data pointer itself, converted through
// intptr_t, so there is nothing to allocate or free.
void file_entry(Widget, XtPointer value, XtPointer) { his_file_menu(int(reinterpret_cast<intptr_t>(value))); }
void search_entry(Widget, XtPointer value, XtPointer) { his_search_menu(int(reinterpret_cast<intptr_t>(value))); }
void help_entry(Widget, XtPointer, XtPointer) { his_help_menu(); }

Widget entry(Widget menu, const std::string& text, XtCallbackProc callback, int value)
{
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    Widget b = XtVaCreateManagedWidget("entry", xmPushButtonWidgetClass, menu, XmNlabelString, s, XmNmnemonic,
                                       menu_mnemonic, nullptr);
    // The widget keeps its own copy of the label string, so it can be freed once the button
    // exists.
    XmStringFree(s);
    XtAddCallback(b, XmNactivateCallback, callback, reinterpret_cast<XtPointer>(intptr_t(value)));
    return b;
}

// A pulldown menu lives in a shell of its own. The application shell's visual, colormap and depth
// are handed over together, because X refuses a window whose colormap or depth does not match its
// visual. When the shell reports no visual, n stays 0 and the toolkit's defaults apply. The
// cascade button then ties the menu to the bar through its submenu resource.
Widget pulldown(Widget bar, const char* name, const std::string& text)
{
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    XtVaGetValues(glob_app_shell, XmNvisual, &visual, XmNcolormap, &colormap, XmNdepth, &depth, nullptr);
    Arg args[3];
    int n = 0;
    if (visual != nullptr) {
        XtSetArg(args[n], XmNvisual, visual); ++n;
        XtSetArg(args[n], XmNcolormap, colormap); ++n;
        XtSetArg(args[n], XmNdepth, depth); ++n;
    }
    Widget menu = XmCreatePulldownMenu(bar, const_cast<char*>(name), args, n);
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, bar, XmNsubMenuId, menu, XmNlabelString, s,
                            XmNmnemonic, menu_mnemonic, nullptr);
    XmStringFree(s);
    return menu;
}

// The toolkit's file selection for a new file of the pattern in the
// directory; empty when cancelled.
std::string toolkit_file_selection(const char* pattern, const char* directory)
{
    His_viewer_state& s = his_state();
    Arg args[2];
    const std::string dir_mask = std::string(directory) + pattern;
    XmString mask = XmStringCreateLocalized(const_cast<char*>(dir_mask.c_str()));
    XtSetArg(args[0], XmNdirMask, mask);
    XtSetArg(args[1], XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL);
    Widget dialog = XmCreateFileSelectionDialog(s.w.form, const_cast<char*>("save_text"), args, 2);
    XmStringFree(mask);
    // 0 means still waiting, 1 is OK and 2 is cancel. The callbacks write through the address of
    // this local, so the function must stay here until the dialog is finished with.
    int answer = 0;
    std::string name;
    auto done = [](Widget, XtPointer client, XtPointer) { *static_cast<int*>(client) = 1; };
    auto cancelled = [](Widget, XtPointer client, XtPointer) { *static_cast<int*>(client) = 2; };
    XtAddCallback(dialog, XmNokCallback, done, &answer);
    XtAddCallback(dialog, XmNcancelCallback, cancelled, &answer);
    XtUnmanageChild(XmFileSelectionBoxGetChild(dialog, XmDIALOG_HELP_BUTTON));
    XtManageChild(dialog);
    // A nested event loop makes the call wait for the user while the rest of the program keeps
    // redrawing. It also ends when the dialog is unmanaged without a button, for example closed
    // through the window manager; answer is then still 0 and the name stays empty, as after a
    // cancel.
    while (answer == 0 && XtIsManaged(dialog))
        XtAppProcessEvent(glob_app_context, XtIMAll);
    if (answer == 1) {
        // Both the compound string read from the dialog and the plain text made from it are
        // allocated for the caller, hence the two separate frees.
        XmString value = nullptr;
        XtVaGetValues(dialog, XmNtextString, &value, nullptr);
        char* chosen = nullptr;
        if (value != nullptr && XmStringGetLtoR(value, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &chosen)) {
            name = chosen;
            XtFree(chosen);
        }
        XmStringFree(value);
    }
    // The created widget is the selection box; its parent is the dialog shell made along with it.
    // Destroying the shell removes both, so repeated saves do not pile up shells.
    XtDestroyWidget(XtParent(dialog));
    return name;
}

// Called by his_file_menu for the two "Save as" entries; his_set_file_selection replaces it.
His_file_selection file_selection = toolkit_file_selection;

// The pattern field is not kept in the state. It is looked up by the name "dialog_s" among the
// children of the column that also holds the output field, so that name and the shared parent must
// stay as create_search_dialog makes them. Any non-null client data means forward.
void search_button(Widget, XtPointer forward, XtPointer)
{
    His_viewer_state& s = his_state();
    char* pattern = XmTextFieldGetString(XtNameToWidget(XtParent(s.w.search_output), "dialog_s"));
    his_search(pattern, forward != nullptr);
    XtFree(pattern);
}

void hide_search(Widget, XtPointer, XtPointer) { XtUnmanageChild(his_state().w.search_dialog); }

// Built at the first use, from his_search_menu or his_search, and then kept: its Cancel button
// merely unmanages it, so the pattern typed last is still there when it is shown again.
void create_search_dialog()
{
    His_viewer_state& s = his_state();
    XmString message = XmStringCreateLocalized(const_cast<char*>(label(175, "Search Pattern:").c_str()));
    XmString title = XmStringCreateLocalized(const_cast<char*>(" "));
    // The array has room for exactly the five settings below; a further one needs a larger array.
    Arg args[5];
    int n = 0;
    XtSetArg(args[n], XmNmessageString, message); ++n;
    XtSetArg(args[n], XmNdialogTitle, title); ++n;
    XtSetArg(args[n], XmNautoUnmanage, False); ++n;
    XtSetArg(args[n], XmNshadowThickness, 0); ++n;
    XtSetArg(args[n], XmNdialogStyle, XmDIALOG_MODELESS); ++n;
    Widget dialog = XmCreateMessageDialog(s.w.form, const_cast<char*>("search"), args, n);
    XmStringFree(message);
    XmStringFree(title);
    // The message box serves just as a frame with a prompt. Its own buttons and separator are
    // taken away because the column below brings its own.
    for (unsigned char child : {XmDIALOG_OK_BUTTON, XmDIALOG_CANCEL_BUTTON, XmDIALOG_HELP_BUTTON, XmDIALOG_SEPARATOR})
        XtUnmanageChild(XmMessageBoxGetChild(dialog, child));
    Widget column = XtVaCreateManagedWidget("row_col", xmRowColumnWidgetClass, dialog, nullptr);
    Widget field = XtVaCreateManagedWidget("dialog_s", xmTextFieldWidgetClass, column, nullptr);
    XmString hint =
        XmStringCreateLocalized(const_cast<char*>(label(176, "(Wildcard '*' and blanks are possible)").c_str()));
    XtVaCreateManagedWidget("hint", xmLabelWidgetClass, column, XmNlabelString, hint, nullptr);
    XmStringFree(hint);
    s.w.search_output = XtVaCreateManagedWidget("output", xmTextWidgetClass, column, XmNeditable, False,
                                                XmNcursorPositionVisible, False, XmNshadowThickness, 0, nullptr);
    // Pressing Return in the pattern field searches forward, like the first button.
    XtAddCallback(field, XmNactivateCallback, search_button, reinterpret_cast<XtPointer>(1));
    const struct {
        int number;
        const char* text;
        XtCallbackProc callback;
        XtPointer data;
    } buttons[] = {{178, "Search Forward      >>", search_button, reinterpret_cast<XtPointer>(1)},
                   {179, "Search Backward     <<", search_button, nullptr},
                   {187, "Cancel", hide_search, nullptr}};
    for (const auto& b : buttons) {
        XmString s_label = XmStringCreateLocalized(const_cast<char*>(label(b.number, b.text).c_str()));
        Widget w = XtVaCreateManagedWidget("button", xmPushButtonWidgetClass, column, XmNlabelString, s_label,
                                           nullptr);
        XmStringFree(s_label);
        XtAddCallback(w, XmNactivateCallback, b.callback, b.data);
    }
    s.w.search_dialog = dialog;
}

// The end is inclusive while XmTextSetHighlight wants the position after the last character, so a
// match from 4 to 6 is highlighted from 4 to 7. The whole text is set back to normal first,
// otherwise earlier matches would stay marked.
void show_match(int start, int end)
{
    His_viewer_state& s = his_state();
    const XmTextPosition length = XmTextGetLastPosition(s.w.text);
    XmTextSetHighlight(s.w.text, 0, length, XmHIGHLIGHT_NORMAL);
    XmTextSetHighlight(s.w.text, start, end + 1, XmHIGHLIGHT_SELECTED);
}

} // namespace

// The numbers given to the entries are the values his_file_menu and his_search_menu branch on, so
// a renumbered entry needs the same change there. The save target and the editable flag must be in
// the state before this runs, since they decide here whether a Save entry is made at all.
void his_build_menus(Widget main_window)
{
    His_viewer_state& s = his_state();
    Widget bar = XmCreateMenuBar(main_window, const_cast<char*>("menubar"), nullptr, 0);
    Widget file = pulldown(bar, "filemenu", label(180, "File"));
    entry(file, label(182, "Save as textfile (UNIX)"), file_entry, 0);
    entry(file, label(183, "Save as textfile (Windows)"), file_entry, 1);
    // Only a viewer made for editing a file has Save; its visibility
    // follows every later call.
    s.w.save_entry = !s.save_target.empty() && s.editable ? entry(file, "Save", file_entry, 2) : nullptr;
    entry(file, label(187, "Cancel"), file_entry, 3);
    Widget search = pulldown(bar, "searchmenu", label(181, "Search"));
    entry(search, label(184, "Search"), search_entry, 0);
    entry(search, label(185, "To top of file"), search_entry, 1);
    entry(search, label(186, "To bottom of file"), search_entry, 2);
    Widget help = pulldown(bar, "helpmenu", label(27, "Help"));
    entry(help, label(27, "Help"), help_entry, 0);
    XtManageChild(bar);
}

// Null brings back the toolkit's dialog, so file_selection can be called without a test.
void his_set_file_selection(His_file_selection selection)
{
    file_selection = selection != nullptr ? selection : toolkit_file_selection;
}

// Takes the text from the widget, so changes the user typed are included. Without a viewer, a file
// name or any text it returns false and writes no file and no message.
zor_boolean his_save_text(const char* file_name, zor_boolean windows)
{
    His_viewer_state& s = his_state();
    if (!s.exists || file_name == nullptr || *file_name == 0)
        return false;
    const std::string text = text_of(s.w.text);
    if (text.empty())
        return false;
    // The copy already holds the text for the UNIX case; just the Windows case runs it through the
    // conversion.
    Zor_dynstring converted(text.c_str());
    if (windows)
        fut_convert_to_windows_text(text.c_str(), &converted);
    if (!fut_write_file(file_name, converted.content(), int32_t(converted.strlen()))) {
        // Said as the other writers say it; the text stays in the viewer,
        // to be saved again or elsewhere.
        mes_report_error(nullptr, 1, MES_ERROR, "File  %s  cannot be opened for write access", file_name);
        return false;
    }
    mes_printf(windows ? "Written history information on (Windows-)textfile '%s' \n"
                       : "Written history information on (UNIX-)textfile '%s' \n",
               file_name);
    // Said at once, like the file services' messages: output into a file
    // or a pipe is buffered, and the user waits on the line.
    mes_flush();
    return true;
}

void his_file_menu(int value)
{
    His_viewer_state& s = his_state();
    if (!s.exists)
        return;
    if (value == 0 || value == 1) {
        // An empty name stands for a cancelled selection, and nothing is written then.
        const std::string name = file_selection("*.txt", "./");
        if (!name.empty())
            his_save_text(name.c_str(), value == 1);
    } else if (value == 2) {
        // Save does not ask for the format: it is the Windows one whenever fut_is_unix_file denies
        // that the target is a UNIX file.
        if (!s.save_target.empty())
            his_save_text(s.save_target.c_str(), !fut_is_unix_file(s.save_target.c_str()));
    } else {
        // Reached by the Cancel entry's 3 and by every other value not handled above.
        his_close_viewer();
    }
}

void his_search_menu(int value)
{
    His_viewer_state& s = his_state();
    if (!s.exists)
        return;
    if (value == 0) {
        if (s.w.search_dialog == nullptr)
            create_search_dialog();
        XtManageChild(s.w.search_dialog);
    } else if (value == 1) {
        XmTextSetInsertionPosition(s.w.text, 0);
    } else {
        // The bottom is one position before the end of the text: with 100 characters the cursor
        // goes to 99. An empty text keeps it at 0 instead of -1.
        const XmTextPosition last = XmTextGetLastPosition(s.w.text);
        XmTextSetInsertionPosition(s.w.text, last > 0 ? last - 1 : 0);
    }
}

void his_help_menu()
{
    mes_report_error(nullptr, 133, MES_WARNING, "This viewer shows:\n- File preview\n- File history\n- Other informations\n");
}

// Reads the pattern's match from his_search_forward or his_search_backward, starting at the text
// cursor, and shows the outcome in the text or in the dialog's output field.
void his_search(const char* pattern, zor_boolean forward)
{
    His_viewer_state& s = his_state();
    if (!s.exists)
        return;
    // The output field belongs to the dialog, so the dialog must exist before the field is
    // written, even when the search was not started from it. It is created here but not shown.
    if (s.w.search_dialog == nullptr)
        create_search_dialog();
    // Clears a "Not found" left by the previous search.
    XmTextSetString(s.w.search_output, const_cast<char*>(""));
    const std::string text = text_of(s.w.text);
    const int insertion = int(XmTextGetInsertionPosition(s.w.text));
    int start = 0, end = 0;
    const bool found = forward ? his_search_forward(text, insertion, pattern, &start, &end)
                               : his_search_backward(text, insertion, pattern, &start, &end);
    if (!found) {
        // A failed search also removes the highlight of the last match, so no old match looks like
        // the answer.
        XmTextSetHighlight(s.w.text, 0, XmTextGetLastPosition(s.w.text), XmHIGHLIGHT_NORMAL);
        XmTextSetString(s.w.search_output, const_cast<char*>(label(174, "Not found").c_str()));
        return;
    }
    show_match(start, end);
    // The cursor is the memory between searches. After a match from 4 to 6 a forward search leaves
    // it at 7 and a backward one at 4, so repeating the search continues beyond this match in the
    // same direction.
    XmTextSetInsertionPosition(s.w.text, forward ? end + 1 : start);
}
