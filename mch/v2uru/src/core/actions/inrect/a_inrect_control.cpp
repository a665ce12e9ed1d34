// The control data of the dimensions in a rectangle (inrect_control): each
// dimension of the picked group takes the given control record, keeping its
// own kind; anything else in the group is reported and left alone.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_application.h"
#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_values/v_control_rec.h"

#include "basic_records/v_group_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

void V2uru_inrect_control::EXECUTE(zor_boolean& ok)
{
    Zor_par* control_par = find_par(&n_v2uru_inrect_control_control);
    Zor_par* list_par = find_par(&n_v2uru_inrect_control_elem_list);
    const auto* control = control_par != nullptr ? dynamic_cast<V2uru_control_rec*>(control_par->get_value()) : nullptr;
    const auto* list = list_par != nullptr ? dynamic_cast<Basic_group_rec*>(list_par->get_value()) : nullptr;
    if (!ok || control == nullptr || list == nullptr)
        return;
    for (Zor_object* o = list->first(); o != nullptr; o = list->get_next_object(o)) {
        auto* measure = dynamic_cast<V2uru_measure*>(o);
        if (measure == nullptr) {
            mes_report_error(v2uru_application(), 4, 2, "Wrong measure type");
            continue;
        }
        V2uru_control_rec record;
        record.data() = control->data();
        record.kind = measure->record()->kind;
        measure->SET_PROPERTY(&n_v2uru_measure_control, &record);
        measure->note_display_change();
    }
}
