#include "core/x_shell_modal.h"

#include "runtime/mes_print.h"

#include <Xm/Xm.h>

bool shell_rec::is_modal() const
{
    if (widget == nullptr)
        return false;
    unsigned char style = XmDIALOG_MODELESS;
    XtVaGetValues(widget, XmNdialogStyle, &style, nullptr);
    switch (style) {
    case XmDIALOG_MODELESS:
        return false;
    case XmDIALOG_PRIMARY_APPLICATION_MODAL:
    case XmDIALOG_FULL_APPLICATION_MODAL:
    case XmDIALOG_SYSTEM_MODAL:
        return true;
    default:
        mes_printf("ERROR: shell_rec::is_modal - dialog style '%d' not yet implemented.\n", static_cast<int>(style));
        return false;
    }
}
