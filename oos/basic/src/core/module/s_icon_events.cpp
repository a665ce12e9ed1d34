// The events of the icon bar: each has its icon do the icon's command, as
// when the icon is pressed (the icon asks the applications in turn; the
// module answers the file, view and window icons with their dialogs and
// programs). Without a display nothing happens.

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_event_dialog.h"

#define BASIC_ICON_EVENT(cls) \
    void cls::EXECUTE() { basic_event_dialog().icon_action(get_node()); }

BASIC_ICON_EVENT(Basic_new_event)
BASIC_ICON_EVENT(Basic_save_event)
BASIC_ICON_EVENT(Basic_print_event)
BASIC_ICON_EVENT(Basic_cut_event)
BASIC_ICON_EVENT(Basic_copy_event)
BASIC_ICON_EVENT(Basic_paste_event)
BASIC_ICON_EVENT(Basic_viewrotate_event)
BASIC_ICON_EVENT(Basic_zoomin_event)
BASIC_ICON_EVENT(Basic_zoomall_event)
BASIC_ICON_EVENT(Basic_zoomout_event)
BASIC_ICON_EVENT(Basic_pan_event)
BASIC_ICON_EVENT(Basic_dynzoom_event)
BASIC_ICON_EVENT(Basic_zoomobject_event)
BASIC_ICON_EVENT(Basic_zoomundo_event)
BASIC_ICON_EVENT(Basic_viewface_event)
BASIC_ICON_EVENT(Basic_viewske_event)
BASIC_ICON_EVENT(Basic_wire_event)
BASIC_ICON_EVENT(Basic_hidden_event)
BASIC_ICON_EVENT(Basic_shaded_event)
BASIC_ICON_EVENT(Basic_winhori_event)
BASIC_ICON_EVENT(Basic_winvert_event)
BASIC_ICON_EVENT(Basic_winoverlap_event)
BASIC_ICON_EVENT(Basic_winstandard_event)
BASIC_ICON_EVENT(Basic_logo_event)
