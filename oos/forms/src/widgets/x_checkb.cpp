// Check boxes and option boxes: toggles, the latter in a radio frame.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <algorithm>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

Widget make_toggle(Widget parent, int left, int top, int width, int height, const char* caption, bool check,
                   Widget colours_of)
{
    XmString label = XmStringCreateLtoR(const_cast<char*>(caption != nullptr ? caption : ""),
                                        const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
    Arg args[10];
    Cardinal n = 0;
    XtSetArg(args[n], XmNlabelString, label); ++n;
    XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
    XtSetArg(args[n], XtNx, left); ++n;
    XtSetArg(args[n], XtNy, top); ++n;
    // A size of 0 lets the toggle take the size of its caption.
    if (width > 0) {
        XtSetArg(args[n], XtNwidth, width); ++n;
    }
    if (height > 0) {
        XtSetArg(args[n], XtNheight, height); ++n;
    }
    if (check) {
        XtSetArg(args[n], XmNindicatorType, XmN_OF_MANY); ++n;
    }
    Colormap colormap = 0;
    int depth = 0;
    if (colours_of != nullptr) {
        XtVaGetValues(colours_of, XtNcolormap, &colormap, XtNdepth, &depth, nullptr);
        XtSetArg(args[n], XtNcolormap, colormap); ++n;
        XtSetArg(args[n], XtNdepth, depth); ++n;
    }
    Widget w = XtCreateManagedWidget(caption != nullptr && *caption != '\0' ? caption : "toggle",
                                     xmToggleButtonWidgetClass, parent, args, n);
    XmStringFree(label);
    return w;
}

} // namespace

Forms_CheckBox::Forms_CheckBox(Forms_Frame* frame, int left, int top, int width, int height, const char* caption)
    : Forms_Core(frame->parent_form)
{
    widget = make_toggle(frame->widget, left, top, width, height, caption, true, nullptr);
    set_own_type(&att_forms_CheckBox);
    delete_with_widget();
}

Forms_CheckBox::Forms_CheckBox(Forms_Form* form, int left, int top, int width, int height, const char*,
                               const char* caption)
    : Forms_Core(form)
{
    widget = make_toggle(form->widget, left, top, width, height, caption, true, form->widget);
    set_own_type(&att_forms_CheckBox);
    delete_with_widget();
}

Forms_OptionBox::Forms_OptionBox(Forms_Frame* group, int left, int top, int width, int height, const char* caption,
                                 const char*)
{
    parent_form = group->parent_form;
    frame = group->own_value;
    XtVaSetValues(group->widget, XmNradioBehavior, True, nullptr);
    widget = make_toggle(group->widget, left, top, width, height, caption, false, nullptr);
    set_own_type(&att_forms_OptionBox);
    delete_with_widget();
}
