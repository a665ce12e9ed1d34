// Menus on Motif: cascade entries with pull-down panes, items and popups.
#include "widgets/x_menu.h"

#include "kex/psr.h"
#include "runtime/zor_version.h"

#include <Xm/CascadeBG.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/SeparatoG.h>
#include <Xm/ToggleBG.h>

#include <cstring>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Both places that add this callback and the one that removes it must name this same function with
// the same object, because Xt matches a callback by that pair.
void menu_destroyed(Widget w, XtPointer object, XtPointer call)
{
    frm_object_destroyed(w, object, call);
}

// Panes take the visual of the shell that holds their parent, so that
// they work on a form whose shell has a visual other than the root's.
Widget make_pane(Widget parent, const char* name, Widget shell_of, bool popup)
{
    Widget shell = for_get_shell(shell_of);
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    if (shell != nullptr)
        XtVaGetValues(shell, XtNvisual, &visual, XtNcolormap, &colormap, XtNdepth, &depth, nullptr);
    // Depth, colormap and visual go in together at creation, since X refuses a window whose three
    // do not match and a shell's visual cannot be changed later. Without a shell n stays 0 and the
    // toolkit's defaults apply.
    Arg args[3];
    Cardinal n = 0;
    if (shell != nullptr) {
        XtSetArg(args[n], XtNdepth, depth); ++n;
        XtSetArg(args[n], XtNcolormap, colormap); ++n;
        XtSetArg(args[n], XtNvisual, visual); ++n;
    }
    char* pane_name = const_cast<char*>(name);
    return popup ? XmCreatePopupMenu(parent, pane_name, args, n) : XmCreatePulldownMenu(parent, pane_name, args, n);
}

// The pane has to exist before its entry, which is tied to it by XmNsubMenuId at creation.
Widget make_cascade(Widget parent, const std::string& name, Widget pane)
{
    return XtVaCreateManagedWidget(name.c_str(), xmCascadeButtonGadgetClass, parent, XmNsubMenuId, pane, nullptr);
}

void set_mnemonic(Widget w, bool found, int mnemonic)
{
    if (found)
        XtVaSetValues(w, XmNmnemonic, static_cast<KeySym>(mnemonic), nullptr);
}

} // namespace

// "Save &As" gives 'A' and "Save As"; "A&&B" gives '&' and "A&B", as only the first "&" goes.
// Without an "&" the mnemonic is not written, so callers set it beforehand.
bool for_split_mnemonic(int* mnemonic, std::string& caption)
{
    const std::string::size_type at = caption.find('&');
    if (at == std::string::npos)
        return false;
    *mnemonic = at + 1 < caption.size() ? static_cast<signed char>(caption[at + 1]) : 0;
    caption.erase(at, 1);
    return true;
}

// Reads the text from left to right: the Alt form first, then "+", then "^", then the key.
// "+^{F5}" becomes "Shift Ctrl <Key>F5:" with the label "Shift+Ctrl+F5". The order is fixed: in
// "^+" the plus is no longer a modifier but the key itself.
Forms_shortcut for_parse_shortcut(const char* text)
{
    Forms_shortcut out;
    const char* cursor = text != nullptr ? text : "";
    if (psr_parse_keyword(&cursor, "%")) {
        if (psr_parse_keyword(&cursor, "{") &&
            (psr_parse_keyword(&cursor, "BKSP") || psr_parse_keyword(&cursor, "Bksp") ||
             psr_parse_keyword(&cursor, "bksp")) &&
            psr_parse_keyword(&cursor, "}"))
            return {"Alt<Key>BackSpace:", "Alt+Bksp"};
    }
    if (psr_parse_keyword(&cursor, "+")) {
        out.translation += "Shift ";
        out.label += "Shift+";
    }
    if (psr_parse_keyword(&cursor, "^")) {
        out.translation += "Ctrl ";
        out.label += "Ctrl+";
    }
    // Kept because a match moves the cursor past the brace.
    const char* before_brace = cursor;
    if (psr_parse_keyword(&cursor, "{")) {
        const std::size_t rest = std::strlen(cursor);
        // The closing brace is looked for in at most 256 characters. If none is found the cursor
        // goes back and "{" itself becomes the key, so "{F5" gives "<Key>{:".
        const void* close = std::memchr(cursor, '}', rest < 256 ? rest : 256);
        if (close != nullptr) {
            const std::string name(cursor, static_cast<const char*>(close));
            out.translation += "<Key>" + name + ":";
            out.label += name;
            return out;
        }
        cursor = before_brace;
    }
    // A single key; blanks before it are skipped, what follows it is ignored.
    while (*cursor != '\0' && static_cast<unsigned char>(*cursor) <= ' ')
        ++cursor;
    out.translation += "<Key>";
    if (*cursor != '\0') {
        out.translation += *cursor;
        out.label += *cursor;
    }
    out.translation += ":";
    return out;
}

// The reverse of for_parse_shortcut, for the translations it builds: "Shift Ctrl <Key>F5:" gives
// "+^{F5}" and "Ctrl <Key>S:" gives "^S".
std::string for_shortcut_of_translation(const char* translation)
{
    if (translation == nullptr || *translation == '\0')
        return {};
    // The parser writes Alt for the backspace shortcut alone, so the prefix is enough to know it.
    if (std::strncmp(translation, "Alt", 3) == 0)
        return "%{BKSP}";
    std::string out;
    const char* key = std::strstr(translation, "<Key>");
    // Modifiers are looked for only before "<Key>", so that a key name containing "Shift" or
    // "Ctrl" is not taken for one. "+" is written before "^", the order the parser needs.
    const std::string modifiers(translation, key != nullptr ? key : translation + std::strlen(translation));
    if (modifiers.find("Shift") != std::string::npos)
        out += "+";
    if (modifiers.find("Ctrl") != std::string::npos)
        out += "^";
    if (key == nullptr)
        return out;
    key += 5;
    // The last colon ends the key, so that a colon can be the key: "<Key>::" gives ":".
    const char* end = std::strrchr(key, ':');
    const std::string name(key, end != nullptr ? end : key + std::strlen(key));
    out += name.size() == 1 ? name : "{" + name + "}";
    return out;
}

// Runs last in each constructor, as the callback needs the finished widget.
void Forms_Menu::install_destroy()
{
    set_own_type(&att_forms_Menu);
    XtAddCallback(widget, XtNdestroyCallback, menu_destroyed, this);
}

Forms_Menu::Forms_Menu(Forms_Form* form, const char* caption)
{
    std::string text = caption != nullptr ? caption : "";
    int mnemonic = 0;
    const bool found = for_split_mnemonic(&mnemonic, text);
    parent_form = form;
    Widget bar = form->get_menubar();
    sub_pane = make_pane(bar, "menu_pane", bar, false);
    kind = Kind::cascade;
    widget = make_cascade(bar, text, sub_pane);
    set_mnemonic(widget, found, mnemonic);
    install_destroy();
}

// The new entry goes into the parent's own widget if that is a popup, else into its sub-pane. The
// mnemonic is split off before the caption is looked at, so "&-" makes a separator too.
Forms_Menu::Forms_Menu(Forms_Menu* parent, const char* caption, bool checkable)
{
    std::string text = caption != nullptr ? caption : "";
    int mnemonic = 0;
    const bool found = for_split_mnemonic(&mnemonic, text);
    parent_form = parent->parent_form;
    // An item has no pane until it gets its first child. This must come before the pane is chosen
    // below, or sub_pane would still be null; later children find a cascade and share its pane.
    if (parent->kind == Kind::item)
        parent->make_cascade_of_item();
    Widget pane = parent->kind == Kind::popup ? parent->widget : parent->sub_pane;
    kind = Kind::item;
    if (!text.empty() && text[0] == '-')
        widget = XtVaCreateManagedWidget("sep", xmSeparatorGadgetClass, pane, nullptr);
    else if (checkable)
        widget = XtVaCreateManagedWidget(text.c_str(), xmToggleButtonGadgetClass, pane, XmNindicatorType,
                                         XmONE_OF_MANY, nullptr);
    else
        widget = XtVaCreateManagedWidget(text.c_str(), xmPushButtonGadgetClass, pane, nullptr);
    set_mnemonic(widget, found, mnemonic);
    install_destroy();
}

// The pane is created unmanaged and stays off the screen until show_popup manages it.
Forms_Menu::Forms_Menu(Forms_Base* owner)
{
    parent_form = owner->parent_form;
    kind = Kind::popup;
    widget = make_pane(owner->widget, "popup_menu", owner->widget, true);
    install_destroy();
}

// The item keeps its object but gets a new widget, a cascade entry at the
// end of its pane; bindings, shortcut and mnemonic go with the old widget.
void Forms_Menu::make_cascade_of_item()
{
    // Child entries added from now on go to sub_pane, and click_callback names the cascade's
    // callback instead of the item's.
    kind = Kind::cascade;
    // The caption lives only in the old widget, so it is read before that is destroyed. Its "&"
    // was already removed when the item was made.
    const std::string caption = frm_get_label_string(widget);
    Widget holder = XtParent(widget);
    sub_pane = make_pane(holder, XtName(holder), holder, false);
    Widget old = widget;
    widget = make_cascade(holder, caption, sub_pane);
    XtUnmanageChild(old);
    // The object outlives its old widget: with the callback still in place, destroying that widget
    // would report the object itself as destroyed. The new widget takes the callback over.
    XtRemoveCallback(old, XtNdestroyCallback, menu_destroyed, this);
    frm_destroy_widget(old);
    XtAddCallback(widget, XtNdestroyCallback, menu_destroyed, this);
}

bool Forms_Menu::show_popup()
{
    if (kind != Kind::popup)
        return false;
    Display* display = XtDisplay(widget);
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, RootWindowOfScreen(XtScreen(widget)), &root, &child, &root_x, &root_y, &x, &y, &mask);
    // XmMenuPosition takes the place from a button event's root coordinates. There may be no such
    // event here, so one is made up from the pointer's present position.
    XButtonPressedEvent event{};
    event.type = ButtonPress;
    event.display = display;
    event.root = root;
    event.x_root = root_x;
    event.y_root = root_y;
    event.button = Button3;
    // Position first, then manage: managing is what posts the popup.
    XmMenuPosition(widget, &event);
    XtManageChild(widget);
    return true;
}

// False for whatever is not a toggle, including a checkable item that has become a cascade by
// getting children.
bool Forms_Menu::get_Checked() const
{
    return XmIsToggleButtonGadget(widget) && XmToggleButtonGadgetGetState(widget);
}

void Forms_Menu::set_Checked(bool value)
{
    // The last argument keeps the toggle from calling its value-changed callback, the one
    // click_callback names for toggles, so a change made by the program does not count as a click.
    if (XmIsToggleButtonGadget(widget))
        XmToggleButtonGadgetSetState(widget, value ? True : False, False);
}

std::string Forms_Menu::get_Shortcut() const
{
    // The toolkit hands out a copy of the accelerator, which is ours to free.
    char* translation = nullptr;
    // A widget without this resource, such as a separator, leaves the pointer null; the result is
    // then an empty text, and XtFree accepts null.
    XtVaGetValues(widget, XmNaccelerator, &translation, nullptr);
    std::string shortcut = for_shortcut_of_translation(translation);
    XtFree(translation);
    return shortcut;
}

void Forms_Menu::set_Shortcut(const char* text)
{
    // Separators, panes and popups have no accelerator.
    if (!XmIsPushButtonGadget(widget) && !XmIsToggleButtonGadget(widget))
        return;
    // A managed gadget whose accelerator text changes makes its pane adjust
    // the margins of every item while the gadget's own cache is being
    // updated, which frees memory the toolkit still uses: change it
    // unmanaged.
    const bool managed = XtIsManaged(widget);
    // The earlier state is remembered so that an item that was hidden is not shown by the change.
    if (managed)
        XtUnmanageChild(widget);
    if (text == nullptr || *text == '\0') {
        // An empty label rather than none: the toolkit frees the old label
        // only when it is given a new one.
        XmString none = XmStringCreateLocalized(const_cast<char*>(""));
        XtVaSetValues(widget, XmNaccelerator, nullptr, XmNacceleratorText, none, nullptr);
        XmStringFree(none);
    } else {
        const Forms_shortcut shortcut = for_parse_shortcut(text);
        XmString label = XmStringCreateLtoR(const_cast<char*>(shortcut.label.c_str()),
                                            const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
        // Translation and label are set in one call so that the key that works and the text shown
        // stay in step. The label can be freed afterwards because Motif keeps its own copy.
        XtVaSetValues(widget, XmNaccelerator, shortcut.translation.c_str(), XmNacceleratorText, label, nullptr);
        XmStringFree(label);
    }
    if (managed)
        XtManageChild(widget);
}

// The kind is asked first, then the widget's class, since plain, checkable and separator entries
// are all of kind item. Separators and popups give null, which callers must check before adding a
// callback.
const char* Forms_Menu::click_callback() const
{
    if (kind == Kind::cascade)
        return XmNcascadingCallback;
    if (XmIsToggleButtonGadget(widget))
        return XmNvalueChangedCallback;
    if (XmIsPushButtonGadget(widget))
        return XmNactivateCallback;
    return nullptr;
}
