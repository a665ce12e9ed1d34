// Combo boxes: a Motif option menu whose pull-down pane holds one push
// button gadget per entry.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>

#include <algorithm>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Keeps the pane's current entry on the one just chosen.
void frm_combo_entry_tracker(Widget pane, XtPointer, XtPointer call_data)
{
    const auto* data = static_cast<XmRowColumnCallbackStruct*>(call_data);
    if (data != nullptr && data->widget != nullptr)
        XtVaSetValues(pane, XmNmenuHistory, data->widget, nullptr);
}

void frm_combo_focus_handler(Widget w, XtPointer, XEvent* event, Boolean*)
{
    if (event != nullptr && event->type != Expose)
        return;
    XmProcessTraversal(w, XmTRAVERSE_CURRENT);
    XmProcessTraversal(w, XmTRAVERSE_CURRENT);
    XtRemoveEventHandler(w, ExposureMask, False, frm_combo_focus_handler, nullptr);
}

Widget make_option_menu(Widget parent, Widget shell_of, int left, int top, int width, int height, bool in_frame)
{
    Visual* visual = nullptr;
    Cardinal depth = 0;
    Colormap colormap = 0;
    Widget shell = frm_find_shell(shell_of);
    if (shell == nullptr)
        shell = parent;
    XtVaGetValues(shell, XtNvisual, &visual, XtNdepth, &depth, XtNcolormap, &colormap, nullptr);
    if (visual == nullptr)
        visual = DefaultVisualOfScreen(XtScreen(shell));
    Arg args[10];
    Cardinal n = 0;
    XtSetArg(args[n], XtNdepth, depth); ++n;
    XtSetArg(args[n], XtNcolormap, colormap); ++n;
    XtSetArg(args[n], XtNvisual, visual); ++n;
    Widget pane = XmCreatePulldownMenu(parent, const_cast<char*>("pd"), args, n);
    const auto w = static_cast<Dimension>(std::max(width, 1));
    const auto h = static_cast<Dimension>(std::max(height, 1));
    n = 0;
    XtSetArg(args[n], XmNsubMenuId, pane); ++n;
    XtSetArg(args[n], XtNx, static_cast<Position>(left)); ++n;
    XtSetArg(args[n], XtNy, static_cast<Position>(top)); ++n;
    XtSetArg(args[n], XtNwidth, w); ++n;
    XtSetArg(args[n], XtNheight, h); ++n;
    if (in_frame) {
        XtSetArg(args[n], XmNresizeWidth, False); ++n;
        XtSetArg(args[n], XmNresizeHeight, False); ++n;
        XtSetArg(args[n], XtNdepth, depth); ++n;
        XtSetArg(args[n], XtNcolormap, colormap); ++n;
        XtSetArg(args[n], XtNvisual, visual); ++n;
    }
    Widget menu = XmCreateOptionMenu(parent, const_cast<char*>("ComboBox"), args, n);
    XtManageChild(menu);
    if (!in_frame)
        XtVaSetValues(menu, XmNresizeWidth, False, XmNresizeHeight, False, nullptr);
    XtAddCallback(pane, XmNentryCallback, frm_combo_entry_tracker, nullptr);
    return menu;
}

bool is_entry(Widget w)
{
    return XmIsPushButtonGadget(w) && !w->core.being_destroyed;
}

} // namespace

Forms_ComboBox::Forms_ComboBox(Forms_Frame* frame, int left, int top, int width, int height)
{
    parent_form = frame->parent_form;
    widget = make_option_menu(frame->widget, frame->widget, left, top, width, height, true);
    set_own_type(&att_forms_ComboBox);
    delete_with_widget();
}

Forms_ComboBox::Forms_ComboBox(Forms_Form* form, int left, int top, int width, int height)
{
    parent_form = form;
    widget = make_option_menu(form->widget, form->widget, left, top, width, height, false);
    set_own_type(&att_forms_ComboBox);
    delete_with_widget();
}

Widget Forms_ComboBox::pane() const
{
    Widget pane = nullptr;
    XtVaGetValues(widget, XmNsubMenuId, &pane, nullptr);
    return pane;
}

std::vector<Widget> Forms_ComboBox::entries() const
{
    std::vector<Widget> found;
    Widget p = pane();
    if (p == nullptr)
        return found;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(p, XtNchildren, &children, XtNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        if (is_entry(children[i]))
            found.push_back(children[i]);
    return found;
}

std::vector<std::string> Forms_ComboBox::get_List() const
{
    std::vector<std::string> texts;
    for (Widget entry : entries())
        texts.push_back(frm_get_label_string(entry));
    return texts;
}

void Forms_ComboBox::set_List(const std::vector<std::string>& texts)
{
    Widget p = pane();
    if (p == nullptr)
        return;
    for (Widget entry : entries())
        frm_destroy_widget(entry);
    for (const std::string& text : texts) {
        // An empty text makes no entry; the later ones move up.
        if (text.empty())
            continue;
        XmString label = XmStringCreate(const_cast<char*>(text.c_str()), const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
        XtVaCreateManagedWidget("push", xmPushButtonGadgetClass, p, XmNlabelString, label, XmNmultiClick,
                                XmMULTICLICK_DISCARD, nullptr);
        XmStringFree(label);
    }
}

int Forms_ComboBox::get_ListIndex() const
{
    Widget current = nullptr;
    if (Widget p = pane())
        XtVaGetValues(p, XmNmenuHistory, &current, nullptr);
    if (current == nullptr)
        return -1;
    const std::vector<Widget> all = entries();
    const auto at = std::find(all.begin(), all.end(), current);
    return at == all.end() ? -1 : static_cast<int>(at - all.begin()) + 1;
}

void Forms_ComboBox::set_ListIndex(int position)
{
    const std::vector<Widget> all = entries();
    if (position < 1 || position > static_cast<int>(all.size()))
        return;
    Widget entry = all[static_cast<std::size_t>(position - 1)];
    XtVaSetValues(pane(), XmNmenuHistory, entry, nullptr);
    // Through the option menu as well, so that its button shows the entry.
    XtVaSetValues(widget, XmNmenuHistory, entry, nullptr);
}

void Forms_ComboBox::set_Width(int value)
{
    Dimension height = 0, border = 0;
    XtVaGetValues(widget, XtNheight, &height, XtNborderWidth, &border, nullptr);
    XtResizeWidget(widget, static_cast<Dimension>(std::max(value, 1)), height, border);
}

void Forms_ComboBox::set_Height(int value)
{
    Dimension width = 0, border = 0;
    XtVaGetValues(widget, XtNwidth, &width, XtNborderWidth, &border, nullptr);
    XtResizeWidget(widget, width, static_cast<Dimension>(std::max(value, 1)), border);
}

void Forms_ComboBox::request_focus()
{
    XtAddEventHandler(widget, ExposureMask, False, frm_combo_focus_handler, nullptr);
}
