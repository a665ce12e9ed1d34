// Command buttons.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/BulletinB.h>
#include <Xm/PushB.h>

#include <algorithm>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

Widget make_button(Widget parent, int left, int top, int width, int height, const char* caption)
{
    XmString label = XmStringCreateLtoR(const_cast<char*>(caption != nullptr ? caption : ""),
                                        const_cast<char*>(XmSTRING_DEFAULT_CHARSET));
    Widget w = XtVaCreateManagedWidget(caption != nullptr && *caption != '\0' ? caption : "button",
                                       xmPushButtonWidgetClass, parent, XmNlabelString, label, XtNx, left, XtNy, top,
                                       XtNwidth, std::max(width, 1), XtNheight, std::max(height, 1),
                                       XmNrecomputeSize, False, nullptr);
    XmStringFree(label);
    return w;
}

} // namespace

Forms_CommandButton::Forms_CommandButton(Forms_Form* form, Widget button) : Forms_Core(form)
{
    widget = button;
    set_own_type(&att_forms_CommandButton);
    delete_with_widget();
}

Forms_CommandButton::Forms_CommandButton(Forms_Frame* frame, int left, int top, int width, int height,
                                         const char* caption)
    : Forms_Core(frame->parent_form)
{
    widget = make_button(frame->widget, left, top, width, height, caption);
    set_own_type(&att_forms_CommandButton);
    delete_with_widget();
}

Forms_CommandButton::Forms_CommandButton(Forms_Form* form, int left, int top, int width, int height,
                                         const char*, const char* caption)
    : Forms_Core(form)
{
    widget = make_button(form->widget, left, top, width, height, caption);
    set_own_type(&att_forms_CommandButton);
    delete_with_widget();
}

bool Forms_CommandButton::get_role(const char* resource) const
{
    if (parent_form == nullptr || parent_form->widget == nullptr)
        return false;
    Widget role = nullptr;
    XtVaGetValues(parent_form->widget, resource, &role, nullptr);
    return role == widget;
}

void Forms_CommandButton::set_role(const char* resource, bool value)
{
    if (parent_form == nullptr || parent_form->widget == nullptr)
        return;
    if (value) {
        XtVaSetValues(parent_form->widget, resource, widget, nullptr);
        return;
    }
    // Only bulletin boards have these roles; stop at the shell.
    for (Widget w = parent_form->widget; w != nullptr && !XtIsShell(w); w = XtParent(w)) {
        if (!XtIsSubclass(w, xmBulletinBoardWidgetClass))
            continue;
        Widget role = nullptr;
        XtVaGetValues(w, resource, &role, nullptr);
        if (role == widget) {
            XtVaSetValues(w, resource, nullptr, nullptr);
            return;
        }
    }
}
