// The construction of a bitmap object from a raster file, a point and a
// width: the file is read on the first execution and whenever its name
// changed; otherwise the image kept in the options is taken back.

#include "actions/common/a_action.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/s_globals.h"

#include "d23bs_core/o_blstring.h"

#include "basic_records/v_pattern.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_core/d2con_classes_actions_bitmap.h"

#include <cstring>

namespace {
void clear_file_read(Zor_action* action)
{
    if (D2con_bitmap_rec* r = zor_record_of<D2con_bitmap>(action->select_result()))
        r->file_read = false;
}

bool holds_image(const D2con_bitmap_rec& r)
{
    return r.data != nullptr && r.data_size > 0 && r.width > 0 && r.height > 0;
}
}  // namespace

// In a dialog the file is read as soon as it is named, so that the frame
// can follow the cursor; a script's name is read when the action runs.
void D2con_bitmap_load_filename::CHECK_PAR(Zor_action* action, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason == &dbm_check_for_kex) {
        ok = true;
        return;
    }
    if (reason != &dbm_check_for_dialog)
        return;
    D2con_bitmap_rec* r = zor_record_of<D2con_bitmap>(action != nullptr ? action->select_result() : nullptr);
    const Basic_dynstring* name = zor_record_of<D23bs_blstring>(get_object());
    if (r == nullptr) {
        ok = false;
        return;
    }
    ok = r->check_bitmap_file(name != nullptr ? name->data.content() : nullptr);
    if (ok)
        r->file_read = true;
}

void D2con_bitmap_load_filename::PRE_ACTION(Zor_action* action, const Dbm_reason*)
{
    clear_file_read(action);
}

void D2con_bitmap_load_point::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason == &dbm_check_for_dialog || reason == &dbm_check_for_kex)
        ok = true;
}

// The point hands world, owner and corner to the record at once, so that
// the frame of the width has its origin.
void D2con_bitmap_load_point::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || get_object() == nullptr)
        return;
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    D2con_bitmap_rec* r = zor_record_of<D2con_bitmap>(result);
    if (r == nullptr) {
        mes_print("ERROR: wrong call of function D2con_bitmap_rec::point_post_action_par.\n");
        return;
    }
    r->point_post_action_par(result, get_object());
}

void D2con_bitmap_load_width::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason == &dbm_check_for_dialog || reason == &dbm_check_for_kex)
        ok = true;
}

void D2con_bitmap_load::PRE_ACTION(const Dbm_reason*)
{
    clear_file_read(this);
}

void D2con_bitmap_load::POST_ACTION(const Dbm_reason*)
{
    clear_file_read(this);
}

void D2con_bitmap_load::EXECUTE(zor_boolean& ok)
{
    const Basic_dynstring* name = zor_record_of<D23bs_blstring>(select_obj_par(&n_d2con_bitmap_load_filename));
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_bitmap_load_point, ok);
    const double width = d2con_length_value(select_obj_par(&n_d2con_bitmap_load_width));
    if (ok && name == nullptr)
        d2con_report_wrong_type(ok);
    if (!ok || p == nullptr)
        return;
    D2con_result<D2con_bitmap> r{this};
    if (!r)
        return;
    Zor_object* self = select_result();
    // The record keeps the expanded name: a name that needs expanding is
    // read again on every execution.
    const bool must_read = first_exec_on() || std::strcmp(r->filename.content(), name->data.content()) != 0 ||
                           !holds_image(*r.get());
    r->copy_world(*p);
    r->owner = self;
    r->options.set_owner(self);
    Zor_dynstring extended(name->data);
    fut_extend_filename(extended);
    r->filename = extended;
    r->set_object_name(nullptr);
    r->ref = p->get_point();
    bool read = true;
    if (must_read) {
        read = r->file_read || d2con_read_raster_file(*r.get(), r->filename.content(), d2con_bitmap_max_size);
    } else {
        r->restore_base_image();
    }
    if (read) {
        r->wmm = width;
        if (must_read)
            r->options.set_base_image(r->data, r->data_size, r->colormap);
        ok = r->apply_options();
    } else {
        ok = false;
        mes_report_error(basic_application(), 55, MES_ERROR, "Could not extract bitmap from file '%s'.",
                         name->data.content());
    }
    r->file_read = false;
}
