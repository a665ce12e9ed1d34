// Labels, and the label strings that labels, buttons and toggles share.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/Label.h>
#include <Xm/ToggleB.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

std::string frm_get_label_string(Widget w)
{
    XmString label = nullptr;
    XtVaGetValues(w, XmNlabelString, &label, nullptr);
    if (label == nullptr)
        return {};
    // Every segment, with a line break for each separator between them.
    XmString separator = XmStringSeparatorCreate();
    Arg args[4];
    Cardinal n = 0;
    XtSetArg(args[n], XmNincludeStatus, XmINSERT); ++n;
    XtSetArg(args[n], XmNsubstitute, separator); ++n;
    XtSetArg(args[n], XmNpattern, const_cast<char*>("\n")); ++n;
    XtSetArg(args[n], XmNpatternType, XmCHARSET_TEXT); ++n;
    XmParseMapping mapping = XmParseMappingCreate(args, n);
    XmStringFree(separator);
    auto* text = static_cast<char*>(
        XmStringUnparse(label, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, &mapping, 1, XmOUTPUT_ALL));
    XmParseMappingFree(mapping);
    std::string result = text != nullptr ? text : "";
    XtFree(text);
    XmStringFree(label);
    return result;
}

void frm_set_label_string(Widget w, const char* text)
{
    XmString label = XmStringCreateLtoR(const_cast<char*>(text != nullptr ? text : ""),
                                        const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
    XtVaSetValues(w, XmNlabelString, label, nullptr);
    XmStringFree(label);
}

bool frm_get_toggle(Widget w)
{
    return XmToggleButtonGetState(w);
}

void frm_set_toggle(Widget w, bool value)
{
    // Without notify: a program's assignment raises no Click.
    XmToggleButtonSetState(w, value, False);
}

namespace {

Widget make_label(Widget parent, int left, int top, const char* caption, bool fixed_size)
{
    XmString label = XmStringCreateLtoR(const_cast<char*>(caption != nullptr ? caption : ""),
                                        const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
    Arg args[5];
    Cardinal n = 0;
    XtSetArg(args[n], XmNlabelString, label); ++n;
    XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
    XtSetArg(args[n], XtNx, left); ++n;
    XtSetArg(args[n], XtNy, top); ++n;
    if (fixed_size) {
        XtSetArg(args[n], XmNrecomputeSize, False); ++n;
    }
    Widget w = XtCreateManagedWidget(caption != nullptr && *caption != '\0' ? caption : "label", xmLabelWidgetClass,
                                     parent, args, n);
    XmStringFree(label);
    return w;
}

} // namespace

Forms_Label::Forms_Label(Forms_Frame* frame, int left, int top, int, int, const char* caption)
    : Forms_Core(frame->parent_form)
{
    widget = make_label(frame->widget, left, top, caption, true);
    set_own_type(&att_forms_Label);
    delete_with_widget();
}

Forms_Label::Forms_Label(Forms_Form* form, int left, int top, int, int, const char*, const char* caption)
    : Forms_Core(form)
{
    widget = make_label(form->widget, left, top, caption, false);
    set_own_type(&att_forms_Label);
    delete_with_widget();
}
