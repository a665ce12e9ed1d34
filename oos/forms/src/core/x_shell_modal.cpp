/*
 * Decides whether a form's dialog is modal by asking its widget for the Motif dialog style; a
 * style the switch does not know is reported and counts as not modal.
 */
#include "core/x_shell_modal.h"

#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

bool shell_rec::is_modal() const
{
    if (widget == nullptr)
        return false;
    // Preset because Xt leaves the variable untouched when the widget has no such resource.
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
