// Vectorising a bitmap: its image is traced into lines and arcs of the
// bitmap's model in the bitmap's world. The command keeps nothing itself;
// the objects it made belong to the model and the journal. A bitmap that
// cannot be traced fails the command and changes nothing.

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_bitmap.h"
#include "d2con_core/o_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"

#include "basic_core/s_display.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"

void D2con_bitm_vectorize::EXECUTE(zor_boolean& ok)
{
    auto* bitmap = dynamic_cast<D2con_bitmap*>(select_obj_par(&n_d2con_bitm_vectorize_bitmap));
    (void)d2con_drawable_par<D2con_bitmap>(this, &n_d2con_bitm_vectorize_bitmap, ok);
    if (!ok || bitmap == nullptr)
        return;
    // The journal holds the objects the tracing makes, not the command: a
    // replay needs no tracer, and later statements can refer to them.
    set_flag(flag_already_protocolled, true);
    Zor_group_rec made;
    Zor_key key;
    D2con_bitmap_rec* record = bitmap->access_geo(key);
    ok = record != nullptr && record->vectorize(&made);
    bitmap->update_geo(key, false);
    if (!ok)
        return;
    basic_display().reeval_or_draw_first_time(bitmap);
    for (int i = 0; i < made.count(); ++i)
        basic_display().reeval_or_draw_first_time(made.at(i));
}
