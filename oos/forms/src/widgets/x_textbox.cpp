// One-line text boxes.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/Text.h>

#include <algorithm>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

// The box is placed relative to the frame's widget, while the base class gets the form that the
// frame belongs to. Xt does not accept windows of zero size, so width and height are raised to at
// least 1.
Forms_TextBox::Forms_TextBox(Forms_Frame* frame, int left, int top, int width, int height)
    : Forms_Core(frame->parent_form)
{
    widget = XtVaCreateManagedWidget("Textbox", xmTextWidgetClass, frame->widget, XtNx, left, XtNy, top, XtNwidth,
                                     std::max(width, 1), XtNheight, std::max(height, 1), nullptr);
    set_own_type(&att_forms_TextBox);
    delete_with_widget();
}

// Places the box directly on the form. The last parameter is not used.
Forms_TextBox::Forms_TextBox(Forms_Form* form, int left, int top, int width, int height, const char*)
    : Forms_Core(form)
{
    widget = XtVaCreateManagedWidget("Textbox", xmTextWidgetClass, form->widget, XtNx, left, XtNy, top, XtNwidth,
                                     std::max(width, 1), XtNheight, std::max(height, 1), nullptr);
    set_own_type(&att_forms_TextBox);
    delete_with_widget();
}

std::string Forms_TextBox::get_Text() const
{
    // Motif returns an allocated copy, which must go back through XtFree after it is copied.
    char* text = XmTextGetString(widget);
    std::string result = text != nullptr ? text : "";
    XtFree(text);
    return result;
}

void Forms_TextBox::set_Text(const char* text)
{
    // Null empties the box.
    XtVaSetValues(widget, XmNvalue, text != nullptr ? text : "", nullptr);
}
