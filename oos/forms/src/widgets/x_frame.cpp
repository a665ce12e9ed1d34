// Frames: row columns that group widgets of a form.
#include "core/forms_internal.h"
#include "runtime/zor_version.h"

#include <Xm/RowColumn.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

Forms_Frame::Forms_Frame(Forms_Form* form, int left, int top, int width, int height, const char*)
    : Forms_Core(form)
{
    if (width < 0 || height < 0) {
        // Sizes itself to its children.
        widget = XtVaCreateManagedWidget("Frame", xmRowColumnWidgetClass, form->widget, XtNx, left, XtNy, top,
                                         XmNpacking, XmPACK_NONE, nullptr);
    } else {
        widget = XtVaCreateManagedWidget("Frame", xmRowColumnWidgetClass, form->widget, XtNborderWidth, 1, XtNx,
                                         left, XtNy, top, XtNwidth, width, XtNheight, height, XmNresizeWidth,
                                         False, XmNresizeHeight, False, XmNpacking, XmPACK_NONE, nullptr);
    }
    set_own_type(&att_forms_Frame);
    delete_with_widget();
}
